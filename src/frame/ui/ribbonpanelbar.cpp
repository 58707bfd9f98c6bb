#include "ribbonpanelbar.h"

#include <wx/dcclient.h>
#include <wx/ribbon/art.h>

#include <algorithm>

#include "platform/ui/wxbridge.h"
#include "src/frame/ovraribbonbutton.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribbonicons.h"
#include "src/frame/ui/ribbonlistpopup.h"

CRibbonPanelBar::CRibbonPanelBar(wxWindow* pParent, CRibbonBarWnd& owner, const T_RIBBON_PANEL& panel, UINT nSmallStrip,
                                 UINT nLargeStrip, bool bPictures)
    : TCachedDefaultLook(pParent, wxID_ANY), m_owner(owner), m_nSmallStrip(nSmallStrip) {
  m_buttons.reserve(panel.elements.size());
  const wxBitmap blankLarge = CRibbonIcons::MakeBlank(CRibbonIcons::kLarge);
  const wxBitmap blankSmall = CRibbonIcons::MakeBlank(CRibbonIcons::kSmall);
  for (const T_RIBBON_ELEMENT& e : panel.elements) {
    m_buttons.push_back({e, kAddedState});
    const int id = static_cast<int>(m_buttons.size());
    const bool bLarge = e.nLargeImage >= 0;
    const wxBitmap large = bLarge && bPictures
                               ? CRibbonIcons::GetIconOrBlank(e.nID, nLargeStrip, e.nLargeImage, CRibbonIcons::kLarge)
                               : blankLarge;
    const wxBitmap small =
        bPictures ? CRibbonIcons::GetIconOrBlank(e.nID, nSmallStrip, e.nSmallImage, CRibbonIcons::kSmall) : blankSmall;
    // A button is a toggle of the kit so that an update handler's check mark can show on it.
    const wxRibbonButtonKind kind =
        e.kind == ERibbonElementKind::DropDown ? wxRIBBON_BUTTON_DROPDOWN : wxRIBBON_BUTTON_TOGGLE;
    AddButton(id, ToWx(e.caption), large, small, wxNullBitmap, wxNullBitmap, kind, wxEmptyString);
    // An element keeps its size and caption: one without a large picture is small, the others
    // large. (A narrow page folds whole panels instead; the kit's folding of single buttons
    // misjudges the columns of small ones.)
    const wxRibbonButtonBarButtonState sizeClass =
        bLarge ? wxRIBBON_BUTTONBAR_BUTTON_LARGE : wxRIBBON_BUTTONBAR_BUTTON_MEDIUM;
    SetButtonMaxSizeClass(id, sizeClass);
    SetButtonMinSizeClass(id, sizeClass);
  }
  // The kit stacks up to four elements shown small in a column, whatever the height of the
  // large ones beside them: the bar is made high enough for such a column.
  const auto nSmall = std::count_if(panel.elements.begin(), panel.elements.end(),
                                    [](const T_RIBBON_ELEMENT& e) { return e.nLargeImage < 0; });
  if (wxRibbonArtProvider* art = GetArtProvider(); art && nSmall > 0) {
    wxClientDC dc(this);
    wxSize size;
    wxRect normal, dropdown;
    if (art->GetButtonBarButtonSize(dc, this, wxRIBBON_BUTTON_DROPDOWN, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM,
                                    ToWx(panel.elements.front().caption), 0,
                                    wxSize(CRibbonIcons::kLarge, CRibbonIcons::kLarge),
                                    wxSize(CRibbonIcons::kSmall, CRibbonIcons::kSmall), &size, &normal, &dropdown))
      m_nStackHeight = static_cast<int>(std::min<long>(nSmall, 4)) * size.y;
  }
  Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CRibbonPanelBar::OnClicked, this);
  Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CRibbonPanelBar::OnDropDown, this);
  Bind(wxEVT_MOTION, &CRibbonPanelBar::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &CRibbonPanelBar::OnLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CRibbonPanelBar::OnMouseDown, this);
}

wxSize CRibbonPanelBar::DoGetBestSize() const {
  wxSize best = wxRibbonButtonBar::DoGetBestSize();
  // The kit centres the column as if it were as high as the large elements: the bar leaves room
  // for what hangs below them.
  if (m_nStackHeight > best.y) best.y = 2 * m_nStackHeight - best.y;
  return best;
}

CRibbonPanelBar::Button* CRibbonPanelBar::ButtonOf(int nWxID) {
  if (nWxID < 1 || static_cast<size_t>(nWxID) > m_buttons.size()) return nullptr;
  return &m_buttons[static_cast<size_t>(nWxID) - 1];
}

const CRibbonPanelBar::Button* CRibbonPanelBar::ButtonOf(int nWxID) const {
  return const_cast<CRibbonPanelBar*>(this)->ButtonOf(nWxID);
}

int CRibbonPanelBar::FindButton(UINT nCmdID) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].element.nID == nCmdID) return static_cast<int>(i) + 1;
  return wxNOT_FOUND;
}

const T_RIBBON_ELEMENT* CRibbonPanelBar::GetElement(int nWxID) const {
  const Button* b = ButtonOf(nWxID);
  return b ? &b->element : nullptr;
}

T_RIBBON_CMD_STATE CRibbonPanelBar::GetButtonState(int nWxID) const {
  const Button* b = ButtonOf(nWxID);
  return b ? b->state : T_RIBBON_CMD_STATE{};
}

void CRibbonPanelBar::ApplyState(int nWxID, Button& b, const T_RIBBON_CMD_STATE& state) {
  if (state.bEnabled != b.state.bEnabled) EnableButton(nWxID, state.bEnabled);
  const bool bChecked = state.nCheck == 1;
  if (b.element.kind != ERibbonElementKind::DropDown && bChecked != (b.state.nCheck == 1))
    ToggleButton(nWxID, bChecked);
  b.state = state;
}

void CRibbonPanelBar::UpdateStates() {
  CMainFrameBase* pFrame = m_owner.GetFrame();
  for (size_t i = 0; i < m_buttons.size(); ++i)
    ApplyState(static_cast<int>(i) + 1, m_buttons[i], QueryRibbonCommand(pFrame, m_buttons[i].element.nID));
}

void CRibbonPanelBar::UpdateWindowUI(long /*flags*/) {
  // Only what is on screen; a page's bars are asked again when it comes to the front.
  if (IsShownOnScreen()) UpdateStates();
}

void CRibbonPanelBar::OnClicked(wxRibbonButtonBarEvent& evt) {
  Button* b = ButtonOf(evt.GetId());
  if (!b) return;
  m_owner.TrackTooltip(nullptr);
  // The kit flipped the toggle; the mark stays what the update handler says.
  if (b->element.kind != ERibbonElementKind::DropDown) ToggleButton(evt.GetId(), b->state.nCheck == 1);
  if (!b->state.bEnabled) return;
  SendRibbonCommand(m_owner.GetFrame(), b->element.nID);
}

void CRibbonPanelBar::OnDropDown(wxRibbonButtonBarEvent& evt) {
  const int id = evt.GetId();
  const Button* b = ButtonOf(id);
  if (!b) return;
  m_owner.TrackTooltip(nullptr);
  if (!b->state.bEnabled) return;
  // The list is made anew each time, of copies of the items labelled with their shortcuts.
  CMainFrameBase* pFrame = m_owner.GetFrame();
  auto* list = new CRibbonListPopup(m_owner, COvraRibbonButton::GetListItems(b->element), m_nSmallStrip,
                                    [pFrame](UINT nID) { SendRibbonCommand(pFrame, nID); });
  const wxRect rc = GetItemRect(id);
  list->ShowBelow(wxRect(ClientToScreen(rc.GetTopLeft()), rc.GetSize()));
}

void CRibbonPanelBar::OnMotion(wxMouseEvent& evt) {
  evt.Skip();
  const wxPoint pt = evt.GetPosition();
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const wxRect rc = GetItemRect(static_cast<int>(i) + 1);
    if (!rc.Contains(pt)) continue;
    const T_RIBBON_ELEMENT& e = m_buttons[i].element;
    if (e.tooltipTitle.empty() && e.tooltipDescription.empty()) break;
    T_TOOLTIP_TARGET target;
    target.nRibbonElementID = e.nID;
    target.rcScreen = wxRect(ClientToScreen(rc.GetTopLeft()), rc.GetSize());
    // Below the whole ribbon, where it hides no other element.
    const wxRect ribbon = m_owner.GetScreenRect();
    if (ribbon.Contains(target.rcScreen.GetTopLeft())) {
      target.rcScreen.SetTop(ribbon.GetTop());
      target.rcScreen.SetBottom(ribbon.GetBottom());
    }
    target.title = e.tooltipTitle;
    target.description = e.tooltipDescription;
    m_owner.TrackTooltip(&target);
    return;
  }
  m_owner.TrackTooltip(nullptr);
}

void CRibbonPanelBar::OnLeave(wxMouseEvent& evt) {
  evt.Skip();
  m_owner.TrackTooltip(nullptr);
}

void CRibbonPanelBar::OnMouseDown(wxMouseEvent& evt) {
  evt.Skip();
  m_owner.TrackTooltip(nullptr);
}
