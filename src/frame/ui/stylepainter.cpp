/*
 * Applies the loaded visual style to toolkit windows: it colours the controls in docking dialogs,
 * draws notebook tabs and the fix-snap button, and supplies the look of the grouping pane.
 * RegisterStyleWindows installs the hooks that start this. The pane decorator colours a new pane
 * and checks it again at idle time, and the style-changed hook empties the picture cache and
 * applies the look to all decorated windows. Static tables remember the windows concerned and the
 * colours set on them, and destroy handlers remove a window's entries. Without a loaded style the
 * colours set here are given back and drawing falls to the toolkit.
 */
#include "stylepainter.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <typeindex>
#include <typeinfo>

#include "platform/ui/mainframewnd.h"
#include "platform/ui/panewnd.h"
#include "src/frame/statusbar70.h"
#include "src/trees/groupdesignlook.h"

namespace {

const T_OVRA_STYLE& Style() { return CVisualManagerOvra2014::Get().GetStyle(); }
bool StyleOn() { return CVisualManagerOvra2014::Get().IsStyleLoaded(); }

// The colours this file set, per window: only those are given back to the toolkit or changed, so
// that a colour the window's own code chose (before or after) survives every change of look.
struct T_SET_COLOURS {
  wxColour back;
  wxColour fore;
};
std::map<const wxWindow*, T_SET_COLOURS>& SetColours() {
  static std::map<const wxWindow*, T_SET_COLOURS> m;
  return m;
}

// Destroy events also travel up from child windows, so the entry to erase is that of the event's
// object, not of the window the handler is bound to.
void Forget(wxWindowDestroyEvent& evt) {
  evt.Skip();
  SetColours().erase(static_cast<const wxWindow*>(evt.GetEventObject()));
}

T_SET_COLOURS& Track(wxWindow* w) {
  // The destroy handler is bound only when the entry is new, so repeated colouring does not pile
  // up handlers. The returned reference stays valid while other windows are added, as map nodes do
  // not move.
  auto [it, bNew] = SetColours().try_emplace(w);
  if (bNew) w->Bind(wxEVT_DESTROY, &Forget);
  return it->second;
}

// Sets (or, for an invalid colour, gives back) one colour of a window unless the window's own
// code set it: bUsed says whether the window has a colour of its own, current is that colour.
template <class FnSet>
void SetColour(wxWindow* w, wxColour T_SET_COLOURS::*member, bool bUsed, const wxColour& current,
               const wxColour& clr, FnSet fnSet) {
  auto it = SetColours().find(w);
  // A colour counts as ours only while the window still shows exactly the one recorded. If red was
  // set here and the window's code later chose blue, current differs from the record and the blue
  // is kept.
  bool bOurs = it != SetColours().end() && (it->second.*member).IsOk() && bUsed && current == it->second.*member;
  if (bUsed && !bOurs && (it == SetColours().end() || !(it->second.*member).IsOk()) && w->GetParent()) {
    // A window made below one the style coloured takes the parent's colour as its own.
    auto parent = SetColours().find(w->GetParent());
    bOurs = parent != SetColours().end() && (parent->second.*member).IsOk() && current == parent->second.*member;
    if (bOurs) {
      // The inherited colour is recorded as ours, so that it can be changed or given back later
      // like one set directly.
      Track(w).*member = current;
      it = SetColours().find(w);
    }
  }
  if (bUsed && !bOurs) return;
  if (!clr.IsOk()) {
    if (bOurs) {
      // A null colour clears the window's own colour, so bUsed is false at the next call and the
      // style can colour the window again.
      fnSet(wxNullColour);
      it->second.*member = wxColour();
      w->Refresh();
    }
    return;
  }
  // Setting the same colour again is skipped, which spares a repaint each time the look is applied
  // to the tree.
  if (bOurs && current == clr) return;
  fnSet(clr);
  Track(w).*member = clr;
  w->Refresh();
}

void SetBack(wxWindow* w, const wxColour& clr) {
  SetColour(w, &T_SET_COLOURS::back, w->UseBackgroundColour(), w->GetBackgroundColour(), clr,
            [w](const wxColour& c) { w->SetBackgroundColour(c); });
}

void SetFore(wxWindow* w, const wxColour& clr) {
  SetColour(w, &T_SET_COLOURS::fore, w->UseForegroundColour(), w->GetForegroundColour(), clr,
            [w](const wxColour& c) { w->SetForegroundColour(c); });
}

// Edits and combos follow their state: focus and the pointer change it.
std::set<const wxWindow*>& StateWatched() {
  static std::set<const wxWindow*> s;
  return s;
}

// The edits and combos under the pointer (their hot state).
std::set<const wxWindow*>& HotWindows() {
  static std::set<const wxWindow*> s;
  return s;
}

void ApplyOne(wxWindow* w);

void WatchState(wxWindow* w) {
  // ApplyOne comes here each time it colours an edit or combo; the failed insert keeps the
  // handlers from being bound twice.
  if (!StateWatched().insert(w).second) return;
  auto again = [w](wxEvent& e) {
    e.Skip();
    if (e.GetEventType() == wxEVT_ENTER_WINDOW) HotWindows().insert(w);
    if (e.GetEventType() == wxEVT_LEAVE_WINDOW) HotWindows().erase(w);
    // The colouring waits until the current event has been handled, so that FindFocus then reports
    // the new focus and not the one being left.
    w->CallAfter([w] { ApplyOne(w); });
  };
  for (const auto& type : {wxEVT_SET_FOCUS, wxEVT_KILL_FOCUS}) w->Bind(type, [again](wxFocusEvent& e) { again(e); });
  for (const auto& type : {wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) w->Bind(type, [again](wxMouseEvent& e) { again(e); });
  w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
    e.Skip();
    // A child's destroy event reaches this handler too and must not end the watch on w itself.
    if (e.GetEventObject() != w) return;
    StateWatched().erase(w);
    HotWindows().erase(w);
  });
}

bool IsHot(const wxWindow* w) { return HotWindows().count(w) != 0; }

wxColour Colour(COLORREF clr) { return StyleColour(clr); }

void ApplyOne(wxWindow* w) {
  if (!w || w->IsBeingDeleted()) return;
  // With the style off, each branch passes an invalid colour, which makes SetColour give back what
  // was set earlier. The same walk therefore both applies and removes the look.
  const bool bOn = StyleOn();
  const T_OVRA_STYLE& s = Style();
  const CKitColors k = GetToolkitColors();
  const bool bDisabled = !w->IsEnabled();
  if (auto* edit = wxDynamicCast(w, wxTextCtrl)) {
    WatchState(edit);
    CEditFlags f;
    f.bDisabled = bDisabled;
    f.bReadOnly = !edit->IsEditable();
    f.bHighlighted = IsHot(edit);
    f.bFocused = wxWindow::FindFocus() == edit;
    SetBack(edit, bOn ? Colour(GetEditBackBrush(s, k, f).clr) : wxColour());
    SetFore(edit, bOn ? Colour(GetEditTextColor(s, k, f)) : wxColour());
  } else if (wxDynamicCast(w, wxComboBox) || wxDynamicCast(w, wxChoice)) {
    WatchState(w);
    const EStyleComboState e = GetComboState(bDisabled, false, IsHot(w), wxWindow::FindFocus() == w);
    SetBack(w, bOn ? Colour(GetComboBackBrush(s, k, e).clr) : wxColour());
    SetFore(w, bOn ? Colour(GetComboTextColor(s, k, e)) : wxColour());
  } else if (wxDynamicCast(w, wxStaticBox)) {
    SetFore(w, bOn ? Colour(GetGroupTextColor(s, k)) : wxColour());
  } else if (wxDynamicCast(w, wxCheckBox) || wxDynamicCast(w, wxRadioButton)) {
    SetFore(w, bOn ? Colour(GetCheckTextColor(s, k, bDisabled)) : wxColour());
  } else if (wxDynamicCast(w, wxStaticText)) {
    // Static texts get a text colour but no back colour of their own.
    SetFore(w, bOn ? Colour(GetStaticTextColor(s, k, bDisabled)) : wxColour());
  } else if (wxDynamicCast(w, wxPanel)) {
    // No fallback: an unset back colour keeps the toolkit's own.
    SetBack(w, bOn ? Colour(s.clrDlgBack) : wxColour());
  }
}

// The windows to colour below a docking dialog's panel, their count and enabled states kept so
// that content made or enabled later is coloured at the next idle time.
size_t Signature(wxWindow* w) {
  size_t n = 1;
  // A window without children yields 1. With one enabled leaf it yields 1 * 31 + 1 + 1 = 33, and
  // with that leaf disabled 34, so both adding a child and switching its state change the result.
  // Overflow merely wraps, as the type is unsigned.
  for (wxWindow* c : w->GetChildren()) n = n * 31 + Signature(c) + (c->IsEnabled() ? 1 : 2);
  return n;
}

// Once a window belongs to a docking dialog, everything below it is coloured without asking again.
// Outside one, the walk goes on without colouring, to find dialogs deeper down. Top-level children
// are left out, as they are windows of their own.
void ApplyTree(wxWindow* w, bool bInDialog) {
  if (bInDialog) ApplyOne(w);
  for (wxWindow* c : w->GetChildren())
    if (!c->IsTopLevel()) ApplyTree(c, bInDialog || IsInDockingDialog(c));
}

// The windows the pane decorator has handled. ApplyLookToAll goes through them, so an entry must
// go when its window is destroyed.
std::set<const wxWindow*>& Decorated() {
  static std::set<const wxWindow*> s;
  return s;
}

std::set<CFixSnapButton*>& FixButtons() {
  static std::set<CFixSnapButton*> s;
  return s;
}

// Whole picture files by path, with a separate entry for the flipped form. The style-changed hook
// empties the cache.
std::map<std::string, wxImage>& ImageCache() {
  static std::map<std::string, wxImage> m;
  return m;
}

// Picture nIndex of a renderer of the loaded look; an invalid bitmap without one.
wxBitmap RendererPicture(const CStyleRenderer& r, int nIndex) {
  const std::string path = CVisualManagerOvra2014::Get().GetImagePath(r);
  if (path.empty()) return wxBitmap();
  const std::string key = path + (r.bFlipped ? "#flipped" : "");
  auto it = ImageCache().find(key);
  if (it == ImageCache().end()) {
    wxImage img;
    // Silences the toolkit's error message for a missing or unreadable file; the caller gets an
    // invalid bitmap instead.
    wxLogNull quiet;
    // Mirror(false) swaps top and bottom, not left and right.
    if (img.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG) && r.bFlipped) img = img.Mirror(false);
    // A failed load is stored as well, as an invalid image, so the file is not tried again at each
    // paint.
    it = ImageCache().emplace(key, img).first;
  }
  if (!it->second.IsOk()) return wxBitmap();
  CStyleRect rc;
  // The file may hold several pictures; this finds the rectangle of the one asked for from the
  // sheet's size and the index.
  if (!GetRendererPicture(r, it->second.GetWidth(), it->second.GetHeight(), nIndex, rc)) return wxBitmap();
  return wxBitmap(it->second.GetSubImage(wxRect(rc.x, rc.y, rc.cx, rc.cy)));
}

void DrawPicture(wxDC& dc, const wxBitmap& bmp, const wxRect& rc) {
  if (!bmp.IsOk() || rc.IsEmpty()) return;
  if (bmp.GetSize() == rc.GetSize()) {
    dc.DrawBitmap(bmp, rc.GetTopLeft(), true);
    return;
  }
  // A picture of another size is stretched as a whole, its edges included, to fill the rectangle.
  dc.DrawBitmap(wxBitmap(bmp.ConvertToImage().Scale(rc.width, rc.height, wxIMAGE_QUALITY_HIGH)), rc.GetTopLeft(), true);
}

}  // namespace

wxColour StyleColour(COLORREF clr) {
  if (clr == kStyleNoColor) return wxColour();
  // The lowest byte is red and the third is blue: 0x00FF8040 gives red 64, green 128 and blue 255.
  return wxColour(static_cast<unsigned char>(clr & 0xFF), static_cast<unsigned char>((clr >> 8) & 0xFF),
                  static_cast<unsigned char>((clr >> 16) & 0xFF));
}

COLORREF ToStyleColor(const wxColour& clr) {
  // An invalid colour becomes kStyleNoColor, the reverse of StyleColour, so the absence of a
  // colour survives the trip both ways.
  return clr.IsOk() ? StyleRGB(clr.Red(), clr.Green(), clr.Blue()) : kStyleNoColor;
}

CKitColors GetToolkitColors() {
  // The toolkit's colours, handed to the style's colour functions along with the style. They are
  // read anew at each call, so a change of system colours is picked up the next time something is
  // coloured or drawn.
  CKitColors k;
  k.clrText = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  k.clrTextDisabled = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  k.clrTextHighlighted = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  k.clrTextPushed = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  k.clrTextChecked = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
  k.clrBorder = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
  k.clrGroupLine = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
  k.clrOuterBack = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  k.clrPlainBorder = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWFRAME));
  k.clrItemBrush = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  k.clrComboBrush = ToStyleColor(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  return k;
}

// ---------------------------------------------------------------------------------------------
// Docking dialogs

bool CStyleWindow::HasHandle() const { return m_pWnd && !m_pWnd->IsBeingDeleted(); }

IStyleWindow::EKind CStyleWindow::GetKind() const {
  if (!m_pWnd) return OTHER;
  // Windows are told apart by their toolkit name, so a pane, form view or tree dialog must keep
  // the name it was created with to be styled.
  const wxString name = m_pWnd->GetName();
  if (name == kPanePanelName && wxDynamicCast(m_pWnd, wxPanel)) return CONTROL_BAR;
  if (name == kFormViewName) return FORM_VIEW;
  if (name == kTreeChildDlgName) return TREE_CHILD_DLG;
  return OTHER;
}

const IStyleWindow* CStyleWindow::GetParentWindow() const {
  if (!m_pWnd || !m_pWnd->GetParent()) return nullptr;
  // The wrapper of the parent is made on first request and owned by this one, so a pointer
  // returned from here is valid only as long as this object.
  if (!m_pParent) m_pParent = std::make_unique<CStyleWindow>(m_pWnd->GetParent());
  return m_pParent.get();
}

bool IsInDockingDialog(const wxWindow* pWnd) {
  const CStyleWindow w(pWnd);
  return CVisualManagerOvra2014::IsInDockingDialog(&w);
}

void ApplyLookToWindow(wxWindow* pWnd) {
  if (!pWnd) return;
  const CStyleWindow w(pWnd);
  // The window may itself be a docking dialog or lie inside one; in both cases the colouring
  // starts with the window itself, otherwise further down.
  ApplyTree(pWnd, w.GetKind() != IStyleWindow::OTHER || IsInDockingDialog(pWnd));
}

void ApplyLookToAll() {
  for (const wxWindow* p : Decorated()) {
    auto* w = const_cast<wxWindow*>(p);
    // A notebook needs only a repaint, because its tab art looks up the style each time it draws.
    if (auto* book = wxDynamicCast(w, wxAuiNotebook))
      book->Refresh();
    else
      ApplyLookToWindow(w);
  }
  for (CFixSnapButton* b : FixButtons()) b->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Styled tabs

wxColour COvraTabArt::GetTextColour(bool bActive, bool bHighlighted) {
  // An invalid colour tells the caller that the style has no say.
  if (!StyleOn()) return wxColour();
  return StyleColour(GetTabTextColor(Style(), GetToolkitColors(), bActive, bHighlighted));
}

void COvraTabArt::DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) {
  const T_OVRA_STYLE& s = Style();
  if (!StyleOn()) {
    wxAuiGenericTabArt::DrawBackground(dc, wnd, rect);
    return;
  }
  // The style's picture comes first, then its dialog back colour, and last the system's button
  // face.
  const wxBitmap area = RendererPicture(s.ctrlTabAreaBack, 0);
  if (area.IsOk()) {
    DrawPicture(dc, area, rect);
    return;
  }
  const wxColour back = s.clrDlgBack != kStyleNoColor ? StyleColour(s.clrDlgBack)
                                                      : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(back));
  dc.DrawRectangle(rect);
  dc.SetPen(wxPen(StyleColour(GetToolkitColors().clrBorder)));
  // A line leaves out its end point, hence the + 1 to reach the rectangle's last pixel.
  dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
}

namespace {

// The measures of tab texts, by font, text, the kind of device and the window's scale: a tab
// group measures the captions of all of its tabs whenever a tab is added, removed or chosen, and
// each measure lays the text out anew.
using TabTextKey = std::tuple<wxString, wxString, std::type_index, double>;
std::map<TabTextKey, wxSize>& TabTextSizes() {
  static std::map<TabTextKey, wxSize> sizes;
  return sizes;
}

// The text's measure in the font; on pDC (which is left with the font), or on a device of the
// window's when it is null and the text is new.
wxSize MeasureTabText(wxDC* pDC, wxWindow* wnd, const wxFont& font, const wxString& text) {
  // The font is set even when the size is found in the cache, since DrawTab draws its caption with
  // the font left here.
  if (pDC) pDC->SetFont(font);
  const std::type_index device = pDC ? std::type_index(typeid(*pDC)) : std::type_index(typeid(wxClientDC));
  TabTextKey key{font.GetNativeFontInfoDesc(), text, device, wnd ? wnd->GetDPIScaleFactor() : 1.0};
  auto& sizes = TabTextSizes();
  if (auto it = sizes.find(key); it != sizes.end()) return it->second;
  wxSize size;
  if (pDC) {
    pDC->GetTextExtent(text, &size.x, &size.y);
  } else {
    wxClientDC dc(wnd);
    dc.SetFont(font);
    dc.GetTextExtent(text, &size.x, &size.y);
  }
  // The cache is simply emptied at 1024 entries, which bounds its size when captions keep
  // changing; the sizes are measured again as needed.
  if (sizes.size() >= 1024) sizes.clear();
  sizes.emplace(std::move(key), size);
  return size;
}

}  // namespace

wxSize COvraTabArt::GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                               bool active, int closeButtonState, int* xExtent) {
  if (!StyleOn())
    return wxAuiGenericTabArt::GetTabSize(dc, wnd, caption, bitmap, active, closeButtonState, xExtent);
  return StyledTabSize(&dc, wnd, caption, bitmap, active, xExtent);
}

int COvraTabArt::GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages, const wxSize& requiredBmpSize) {
  if (!StyleOn() || !wnd) return wxAuiGenericTabArt::GetBestTabCtrlSize(wnd, pages, requiredBmpSize);
  // The toolkit's measure: each tab as the chosen one with the same text, so that a tab's
  // caption does not make the strip higher; a styled tab's height does not depend on its picture.
  if (pages.IsEmpty()) return 2;
  int nExtent = 0;
  // The sample caption goes through the same calculation as a real tab, so the strip's height
  // agrees with the height GetTabSize reports, plus 2 pixels.
  return StyledTabSize(nullptr, wnd, "ABCDEFGHIj", wxBitmapBundle(), true, &nExtent).y + 2;
}

wxSize COvraTabArt::StyledTabSize(wxDC* pDC, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                                  bool active, int* xExtent) {
  const T_OVRA_STYLE& s = Style();
  // An empty caption is measured as Xj to give the tab a normal text height, while its text width
  // counts as 0.
  const wxSize text = MeasureTabText(pDC, wnd, active ? m_selectedFont : m_normalFont,
                                     caption.IsEmpty() ? wxString("Xj") : caption);
  const wxCoord w = caption.IsEmpty() ? 0 : text.x;
  const wxCoord h = text.y;
  // Padding is at least 3 pixels on each side. A 50 by 14 text with no style padding and a minimum
  // width of 80 gives max(56, 80) = 80 by 20, and with a gap of 2 the extent is 82.
  const wxSize pad(std::max(s.sizeTabPadding.cx, 3), std::max(s.sizeTabPadding.cy, 3));
  int nWidth = std::max(w + 2 * pad.x, s.nTabMinWidth);
  if (s.bTabIconOnly && bitmap.IsOk()) nWidth = std::max(bitmap.GetPreferredLogicalSizeFor(wnd).x + 2 * pad.x, s.nTabMinWidth);
  const int nHeight = h + 2 * pad.y;
  // The gap belongs to the extent, the distance to the next tab, and not to the width that is
  // drawn.
  if (xExtent) *xExtent = nWidth + std::max(s.nTabGap, 0);
  return wxSize(nWidth, nHeight);
}

void COvraTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& rect,
                          int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) {
  if (!StyleOn()) {
    wxAuiGenericTabArt::DrawTab(dc, wnd, page, rect, closeButtonState, outTabRect, outButtonRect, xExtent);
    return;
  }
  const T_OVRA_STYLE& s = Style();
  const wxSize size = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
  // The width is the measured one, but the height is that of the strip, so the tab fills it from
  // top to bottom.
  const wxRect tab(rect.x, rect.y, size.x, rect.height);
  const bool bBottom = (m_flags & wxAUI_NB_BOTTOM) != 0;
  const CStyleRenderer& back = bBottom ? s.ctrlTabBackFlipped : s.ctrlTabBack;
  const wxBitmap picture = RendererPicture(back, GetTabImageIndex(page.active, page.hover, false));
  if (picture.IsOk()) {
    DrawPicture(dc, picture, tab);
  } else {
    const wxColour face = s.clrDlgBack != kStyleNoColor ? StyleColour(s.clrDlgBack)
                                                        : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetPen(wxPen(StyleColour(GetToolkitColors().clrBorder)));
    // Without a picture the chosen tab takes the window colour and the others a slightly darkened
    // face, a little lighter under the pointer.
    dc.SetBrush(wxBrush(page.active ? wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)
                                    : face.ChangeLightness(page.hover ? 97 : 92)));
    dc.DrawRectangle(tab);
  }
  // A tab without a picture shows its caption even in icon-only mode, so it is never blank for
  // want of an icon.
  if (!s.bTabIconOnly || !page.bitmap.IsOk()) {
    const wxSize text = MeasureTabText(&dc, wnd, page.active ? m_selectedFont : m_normalFont, page.caption);
    dc.SetTextForeground(GetTextColour(page.active, page.hover));
    dc.DrawText(page.caption, tab.x + (tab.width - text.x) / 2, tab.y + (tab.height - text.y) / 2);
  } else {
    const wxBitmap bmp = page.bitmap.GetBitmapFor(wnd);
    dc.DrawBitmap(bmp, tab.x + (tab.width - bmp.GetWidth()) / 2, tab.y + (tab.height - bmp.GetHeight()) / 2, true);
  }
  if (outTabRect) *outTabRect = tab;
  // Styled tabs draw no close button, and the empty rectangle leaves nothing to hit.
  if (outButtonRect) *outButtonRect = wxRect();
}

// ---------------------------------------------------------------------------------------------
// The fix-snap button

CFixSnapButton::CFixSnapButton(wxWindow* pParent, wxWindowID nID)
    : TCachedDefaultLook(pParent, nID, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  // The buffered paint DC in OnPaint needs this background style, and it must be set for the
  // button to paint its whole area itself without flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  // Registered so that ApplyLookToAll can repaint the button after a change of style; the destroy
  // handler takes it out again.
  FixButtons().insert(this);
  Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
    e.Skip();
    if (e.GetEventObject() == this) FixButtons().erase(this);
  });
  Bind(wxEVT_PAINT, &CFixSnapButton::OnPaint, this);
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW})
    Bind(type, &CFixSnapButton::OnMouse, this);
}

void CFixSnapButton::SetValue(bool bChecked) {
  // Setting the value from code sends no toggle event; one is sent only for a click, in OnMouse.
  if (m_bChecked == bChecked) return;
  m_bChecked = bChecked;
  Refresh();
}

int CFixSnapButton::GetImageIndex() const {
  const CStyleRenderer& r = Style().ctrlFixButton;
  // The -1 sends OnPaint to the native push button when there is no style or it names no picture.
  if (!StyleOn() || CVisualManagerOvra2014::Get().GetImagePath(r).empty()) return -1;
  return GetFixButtonImageIndex(!IsEnabled(), m_bPressed, m_bChecked, m_bHighlighted);
}

wxSize CFixSnapButton::DoGetBestSize() const {
  const wxBitmap picture = RendererPicture(Style().ctrlFixButton, 0);
  // The picture gets 2 pixels of room on each side: a 16 by 16 picture gives a 20 by 20 button.
  if (StyleOn() && picture.IsOk()) return picture.GetSize() + wxSize(4, 4);
  return FromDIP(wxSize(20, 20));
}

void CFixSnapButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect rc(GetClientSize());
  // The area is filled with the parent's colour first, so that transparent parts of the picture
  // blend in with the slot.
  dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour()));
  dc.Clear();
  const int nIndex = GetImageIndex();
  const wxBitmap picture = nIndex >= 0 ? RendererPicture(Style().ctrlFixButton, nIndex) : wxBitmap();
  if (picture.IsOk()) {
    DrawPicture(dc, picture, rc);
    return;
  }
  int flags = 0;
  if (!IsEnabled()) flags |= wxCONTROL_DISABLED;
  // The native push button has no separate checked look here, so a checked button is drawn as held
  // down.
  if (m_bPressed || m_bChecked) flags |= wxCONTROL_PRESSED;
  if (m_bHighlighted) flags |= wxCONTROL_CURRENT;
  wxRendererNative::Get().DrawPushButton(this, dc, rc, flags);
}

void CFixSnapButton::OnMouse(wxMouseEvent& evt) {
  evt.Skip();
  if (evt.Entering()) m_bHighlighted = true;
  if (evt.Leaving()) m_bHighlighted = m_bPressed = false;
  if (evt.LeftDown() && IsEnabled()) {
    m_bPressed = true;
    CaptureMouse();
  }
  if (evt.LeftUp()) {
    if (HasCapture()) ReleaseMouse();
    // The release counts as a click only if the press began on this button, no leave event dropped
    // it since, and the pointer is still inside.
    const bool bClick = m_bPressed && wxRect(GetClientSize()).Contains(evt.GetPosition());
    m_bPressed = false;
    if (bClick) {
      // The new state is stored before the event goes out, so a handler that asks the button sees
      // the same value as the event's integer.
      m_bChecked = !m_bChecked;
      wxCommandEvent toggled(wxEVT_TOGGLEBUTTON, GetId());
      toggled.SetEventObject(this);
      toggled.SetInt(m_bChecked ? 1 : 0);
      ProcessWindowEvent(toggled);
    }
  }
  Refresh();
}

// ---------------------------------------------------------------------------------------------

void RegisterStyleWindows() {
  // The grouping pane's separator band and design panel.
  CGroupDesignLook::SetProvider([] {
    T_GROUP_DESIGN_LOOK look;
    const CVisualManagerOvra2014& vm = CVisualManagerOvra2014::Get();
    // The grouping pane is styled only when all four conditions hold; otherwise the look goes back
    // with its default values and bStyled false.
    look.bStyled = IsMakerVisualStyle() &&
                   CVisualManagerOvra2014::GetDefaultManager() == CVisualManagerOvra2014::MANAGER_STANDARD &&
                   !vm.IsClassic() && vm.IsStyleLoaded();
    if (!look.bStyled) return look;
    const T_OVRA_STYLE& s = vm.GetStyle();
    const CKitColors k = GetToolkitColors();
    const wxBitmap band = RendererPicture(s.ctrlTreeSeparator, 0);
    // A height of 0 stands for a missing band picture.
    look.nSeparatorHeight = GetTreeSeparatorHeight(s, band.IsOk() ? band.GetHeight() : 0);
    look.clrSepTop = GetTreeSeparatorTopColor(s, k);
    look.clrSepBottom = GetTreeSeparatorBottomColor(s, k);
    look.clrOuterTop = vm.GetGroupDesignOuterTopColor(k);
    look.clrOuterBottom = vm.GetGroupDesignOuterBottomColor(k);
    look.clrDlgBack = vm.GetGroupDesignDlgBackColor(k);
    look.clrDlgTop = vm.GetGroupDesignDlgTopColor(k);
    return look;
  });
  SetPaneDecorator([](wxWindow* w) {
    if (!w) return;
    // A pane's panel decorated before takes the look again for the content made in it since.
    if (!Decorated().insert(w).second) {
      // A notebook is passed over here, as its tab art was installed the first time.
      if (!wxDynamicCast(w, wxAuiNotebook)) ApplyLookToWindow(w);
      return;
    }
    w->Bind(wxEVT_DESTROY, [w](wxWindowDestroyEvent& e) {
      e.Skip();
      if (e.GetEventObject() == w) Decorated().erase(w);
    });
    if (auto* book = wxDynamicCast(w, wxAuiNotebook)) {
      // The notebook takes ownership of the art provider and deletes it.
      book->SetArtProvider(new COvraTabArt);
      return;
    }
    ApplyLookToWindow(w);
    // Content made, removed, enabled or disabled later takes the look at the next idle time.
    auto signature = std::make_shared<size_t>(Signature(w));
    w->Bind(wxEVT_IDLE, [w, signature](wxIdleEvent& e) {
      e.Skip();
      const size_t n = Signature(w);
      if (n == *signature) return;
      *signature = n;
      ApplyLookToWindow(w);
    });
  });
  CVisualManagerOvra2014::SetStyleChangedHook([] {
    // The cache goes first: pictures are stored by path, and a path that both looks share would
    // otherwise still give the old picture when the windows are redrawn.
    ImageCache().clear();
    ApplyLookToAll();
  });
}
