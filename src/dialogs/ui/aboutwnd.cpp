/*
 * Shows the about box: a logo, a column of texts and links, and an OK button. The texts come from
 * CAboutDlg, while each link window leaves its state, colour and click to a CHyperLink and only
 * passes mouse events in and paints the colour that comes back. The registered handler builds the
 * window on the stack for one modal run. The constructor publishes it through Shown(), and the
 * handler clears that pointer before the window is destroyed.
 */
#include "aboutwnd.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include <filesystem>

#include "platform/base/testenv.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/aboutdlg.h"

namespace {


// Returns a reference to the one stored pointer, so the constructor and the modal handler can
// assign through the call.
CAboutWnd*& Shown() {
  static CAboutWnd* p = nullptr;
  return p;
}

// The red part is in the lowest byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255).
wxColour Colour(DWORD c) { return wxColour(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

DWORD FromColour(const wxColour& c) { return CHyperLink::Colour(c.Red(), c.Green(), c.Blue()); }

// The logo (picture 1002): white is transparent.
wxBitmap LoadLogo() {
  const std::filesystem::path file = std::filesystem::path(CProduct::GetProgramPath()) / "res" / "icons" / "1002_0.svg";
  std::error_code ec;
  // The error_code overload does not throw, so a missing or unreachable file just yields an
  // invalid bitmap, which the picture control accepts.
  if (!std::filesystem::exists(file, ec)) return wxBitmap();
  const wxBitmapBundle bundle = wxBitmapBundle::FromSVGFile(file.string(), wxSize(96, 96));
  return bundle.IsOk() ? bundle.GetBitmap(wxSize(96, 96)) : wxBitmap();
}

}  // namespace

// ---------------------------------------------------------------------------------------------

CHyperLinkWnd::CHyperLinkWnd(wxWindow* parent, wxWindowID id, const std::string& text, const std::string& target)
    : wxStaticText(parent, id, wxEmptyString) {
  // The hover colour follows the system's highlight colour instead of a fixed one.
  m_link.m_crHover = FromColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  m_link.SetLinkTarget(target);
  SetLabel(ToWx(m_link.PreSubclassWindow(text)));
  wxFont font = GetFont();
  font.SetUnderlined(m_link.m_bUnderline != FALSE);
  SetFont(font);
  SetCursor(wxCursor(wxCURSOR_HAND));
  SetToolTip(ToWx(m_link.GetLinkTarget()));
  ApplyColour();
  Bind(wxEVT_MOTION, &CHyperLinkWnd::OnMotion, this);
  // A fast pointer can leave the window without a last motion event inside it, so leaving also
  // ends the hover state.
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& e) {
    if (m_link.OnMouseMove(false)) ApplyColour();
    e.Skip();
  });
  Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) { Click(); });
}

void CHyperLinkWnd::SetLinkTarget(const std::string& target) {
  m_link.SetLinkTarget(target);
  // The window is fitted to the label, which stays as it is; only the target and the tooltip
  // change here.
  FitWindowToText();
  SetToolTip(ToWx(target));
}

void CHyperLinkWnd::FitWindowToText() {
  const wxSize text = GetTextExtent(GetLabel());
  const wxRect r = GetRect();
  const long style = GetWindowStyle();
  const CHyperLink::EAlign align = (style & wxALIGN_CENTRE_HORIZONTAL) ? CHyperLink::ALIGN_CENTER
                                   : (style & wxALIGN_RIGHT)          ? CHyperLink::ALIGN_RIGHT
                                                                      : CHyperLink::ALIGN_LEFT;
  // CHyperLink works with edges, not sizes: x 10 and width 50 go in as left 10 and right 60, and
  // the fitted edges are turned back into a size below.
  const T_LINK_RECT fitted =
      m_link.FitWindowToText({r.x, r.y, r.x + r.width, r.y + r.height}, text.x, text.y, align, false);
  SetSize(fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
}

void CHyperLinkWnd::ApplyColour() {
  SetForegroundColour(Colour(m_link.GetTextColour()));
  Refresh();
  // Repaints at once instead of waiting for the next paint event.
  Update();
}

void CHyperLinkWnd::OnMotion(wxMouseEvent& event) {
  // The event position is relative to the client area, so the rectangle to test starts at (0, 0).
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  if (m_link.OnMouseMove(inside)) ApplyColour();
  event.Skip();
}

int CHyperLinkWnd::Click() {
  const int nResult = m_link.OnLinkClicked();
  // Results up to 32 ring the bell; 33 is the first that stays silent.
  if (nResult <= 32) wxBell();
  // The text colour is taken from the link again, since it depends on the state the click may have
  // changed.
  ApplyColour();
  return nResult;
}

// ---------------------------------------------------------------------------------------------

CTransparentStaticWnd::CTransparentStaticWnd(wxWindow* parent, wxWindowID id, const wxBitmap& bitmap)
    : wxWindow(parent, id, wxDefaultPosition, bitmap.IsOk() ? bitmap.GetSize() : wxSize(1, 1)) {
  if (bitmap.IsOk()) {
    wxImage image = bitmap.ConvertToImage();
    if (image.HasAlpha()) image.ClearAlpha();
    // Only exact white is masked out; a near-white pixel such as (254, 255, 255) is still drawn.
    image.SetMaskColour(255, 255, 255);
    m_bitmap = wxBitmap(image);
  }
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    // The paint DC is made even without a bitmap, because on Windows a paint handler that creates
    // none leaves the area invalid and is called again and again.
    wxPaintDC dc(this);
    if (m_bitmap.IsOk()) dc.DrawBitmap(m_bitmap, 0, 0, true);
  });
}

// ---------------------------------------------------------------------------------------------

CAboutWnd::CAboutWnd(wxWindow* parent) : wxDialog(parent, 100, wxEmptyString) {
  SetFont(calyra::ui::GetProgramFont());
  const T_ABOUT_TEXTS t = CAboutDlg::MakeTexts(CAboutDlg::GetBuildDate());
  SetTitle(ToWx(t.strTitle));
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new CTransparentStaticWnd(this, 1818, LoadLogo()), 0, wxALL, 12);
  auto* col = new wxBoxSizer(wxVERTICAL);
  auto line = [&](int id, const std::string& text) {
    col->Add(new wxStaticText(this, id, ToWx(text)), 0, wxBOTTOM, 4);
  };
  line(1813, t.strVersion);
  line(1817, t.strEngine);
  line(1814, t.strBuild);
  col->AddSpacer(8);
  line(17014, t.strUser);
  line(17015, t.strCompany);
  col->AddSpacer(8);
  line(1815, t.strNotice);
  line(1816, t.strMaker);
  m_pSupport = new CHyperLinkWnd(this, 1811, t.strSupportText, t.strSupportTarget);
  col->Add(m_pSupport, 0, wxBOTTOM, 4);
  m_pMail = new CHyperLinkWnd(this, 1812, t.strMailText, t.strMailTarget);
  col->Add(m_pMail, 0, wxBOTTOM, 4);
  // A hidden window takes no room in the sizer, so the box is fitted below as if the mail link
  // were not there.
  m_pMail->Hide();
  top->Add(col, 1, wxTOP | wxRIGHT | wxBOTTOM, 12);
  auto* all = new wxBoxSizer(wxVERTICAL);
  all->Add(top, 1, wxEXPAND);
  all->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALIGN_RIGHT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(all);
  // There is no Cancel button, so Escape presses OK.
  SetEscapeId(wxID_OK);
  CentreOnParent();
  Shown() = this;
}

CAboutWnd* CAboutWnd::GetShown() { return Shown(); }

void RegisterAboutWindow() {
  RegisterModalDialog(CAboutDlg::kClassName, [](const ModalRequest&) {
    ModalResult r;
    {
      CAboutWnd wnd(calyra::ui::GetDialogParent());
      wnd.ShowModal();
      // Cleared while the window still exists, so GetShown never returns a destroyed window after
      // this block.
      Shown() = nullptr;
    }
    r.code = IDOK;
    return r;
  });
}
