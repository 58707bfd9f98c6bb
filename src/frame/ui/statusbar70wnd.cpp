/*
 * Builds the status bar window, with its snap buttons, coordinate text and divided-snap slot, and
 * registers the function that makes it for a main frame. The states live in the CStatusBar70
 * object and its snap dialog: clicks are passed on to the dialog, and ShowStates copies states
 * back into the controls. Idle time updates the bar and follows the coordinate text. The controls
 * are plain children laid over the status bar's fields, so PlaceChildren has to run again whenever
 * the fields move.
 */
#include "statusbar70wnd.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/statusbar.h"
#include "src/frame/ui/stylepainter.h"

namespace {

// The snap buttons' height, in pixels.
constexpr int kSnapHeight = 20;
constexpr int kPadding = 12;

// Links the bar object to its window without owning it through a plain pointer. Both references
// are weak and turn null when wx destroys the window, for instance with its parent, after which
// the calls do nothing.
class CStatusBar70Window : public IStatusBar70Window {
 public:
  CStatusBar70Window(CStatusBar70Wnd* pWnd, CMainFrameWnd* pHost) : m_pWnd(pWnd), m_pHost(pHost) {}
  ~CStatusBar70Window() override {
    // The host lets go of the bar before it is destroyed, or it would keep a dangling pointer. A
    // different bar set since then is left alone.
    if (m_pHost && m_pWnd && m_pHost->GetStatusBar() == m_pWnd) m_pHost->SetStatusBar(nullptr);
    if (m_pWnd) m_pWnd->Destroy();
  }
  void Refresh() override {
    if (m_pWnd) m_pWnd->ShowStates();
  }
  void Show(bool bShow) override {
    if (!m_pWnd) return;
    m_pWnd->Show(bShow);
    // Makes the frame lay itself out again, as its client area grows or shrinks with the bar.
    if (m_pHost) m_pHost->SendSizeEvent();
  }
  bool IsShown() const override { return m_pWnd && m_pWnd->IsShown(); }

 private:
  wxWeakRef<CStatusBar70Wnd> m_pWnd;
  wxWeakRef<CMainFrameWnd> m_pHost;
};

}  // namespace

CStatusBar70Wnd::CStatusBar70Wnd(wxWindow* pParent, CMainFrame* pFrame, CStatusBar70& bar)
    : wxStatusBar(pParent, wxID_ANY, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP), m_pFrame(pFrame), m_bar(bar) {
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  // The snap-button group: six push-like check buttons side by side.
  m_pSnapPanel = new wxPanel(this, wxID_ANY);
  CStatusSnapDlg* pDlg = bar.GetSnapDlg();
  int x = 0;
  for (size_t i = 0; pDlg && i < pDlg->GetButtons().size(); ++i) {
    const CStatusSnapDlg::T_BUTTON& b = pDlg->GetButtons()[i];
    auto* button = new wxToggleButton(m_pSnapPanel, wxID_ANY, wxString::FromUTF8(b.text), wxPoint(x, 0), wxDefaultSize,
                                      wxBU_EXACTFIT);
    // A click leaves the keyboard where it was (the command line or the model view).
    button->SetCanFocus(false);
    const int w = button->GetBestSize().GetWidth();
    button->SetSize(x, 0, w, kSnapHeight);
    x += w;
    // The dialog is looked up at each click instead of being captured. The index i stands for the
    // same button in the dialog and in m_buttons, so both lists must keep one order.
    button->Bind(wxEVT_TOGGLEBUTTON, [this, i](wxCommandEvent&) {
      if (CStatusSnapDlg* d = m_bar.GetSnapDlg()) d->OnClickButton(i);
    });
    m_buttons.push_back(button);
  }
  m_pSnapPanel->SetSize(x, kSnapHeight);
  m_bar.SetPaneWidth(CStatusBar70::kSnapPaneID, x);

  m_pCoordinate = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  // The width comes from a template text, not the current one, so the field does not change size
  // as the pointer moves.
  m_bar.SetPaneWidth(kStatusCoordinateID, dc.GetTextExtent(kStatusCoordinateTemplate).GetWidth() + kPadding);

  // The divided-snap slot, with the fix-snap toggle at its left.
  m_pDivideSnap = new wxPanel(this, wxID_ANY);
  m_pFixSnap = new CFixSnapButton(m_pDivideSnap, wxID_ANY);

  std::vector<int> widths;
  // Read only after the pane widths above are set. A pane 75 wide gets a field of 79, leaving 2
  // pixels on either side of the snap panel; a width of 0 or less becomes -1, which wx treats as a
  // share of the remaining space.
  for (const CStatusBar70::T_PANE& p : m_bar.GetPanes()) widths.push_back(p.nWidth > 0 ? p.nWidth + 4 : -1);
  SetFieldsCount(static_cast<int>(widths.size()), widths.data());
  SetMinHeight(kSnapHeight + 4);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    PlaceChildren();
  });
  Bind(wxEVT_IDLE, &CStatusBar70Wnd::OnIdle, this);
  ShowStates();
}

void CStatusBar70Wnd::PlaceChildren() {
  wxRect rc;
  // Fields 1, 2 and 3 are taken by number, so the order of the bar's panes must match. The panel
  // is centred: a field 24 high puts it (24 - 20) / 2 = 2 pixels down, and max keeps it from
  // starting above a lower field.
  if (GetFieldRect(1, rc)) m_pSnapPanel->Move(rc.x + 2, rc.y + std::max(0, (rc.height - kSnapHeight) / 2));
  if (GetFieldRect(2, rc)) {
    const int h = m_pCoordinate->GetBestSize().GetHeight();
    m_pCoordinate->SetSize(rc.x, rc.y + std::max(0, (rc.height - h) / 2), rc.width, h);
  }
  if (GetFieldRect(3, rc)) {
    m_pDivideSnap->SetSize(rc);
    const wxSize fix = m_pFixSnap->GetBestSize();
    m_pFixSnap->SetSize(0, std::max(0, (rc.height - fix.GetHeight()) / 2), fix.GetWidth(),
                        std::min(fix.GetHeight(), rc.height));
  }
}

void CStatusBar70Wnd::ShowStates() {
  CStatusSnapDlg* pDlg = m_bar.GetSnapDlg();
  for (size_t i = 0; pDlg && i < m_buttons.size() && i < pDlg->GetButtons().size(); ++i) {
    const CStatusSnapDlg::T_BUTTON& b = pDlg->GetButtons()[i];
    if (m_buttons[i]->IsEnabled() != b.bEnabled) m_buttons[i]->Enable(b.bEnabled);
    // SetValue sends no toggle event, so this does not come back as a click. The comparisons here
    // spare needless repaints.
    if (m_buttons[i]->GetValue() != b.bChecked) m_buttons[i]->SetValue(b.bChecked);
  }
  m_pFixSnap->Enable(CDBDoc::m_pDBDoc != nullptr);
  // The pointer's coordinates as the render views write them, while a model is open.
  const wxString text =
      wxString::FromUTF8(m_pFrame && CDBDoc::m_pDBDoc ? m_pFrame->GetStatusBar().GetCoordinateText() : std::string());
  if (m_pCoordinate->GetLabel() != text) m_pCoordinate->SetLabel(text);
  PlaceChildren();
}

void CStatusBar70Wnd::OnIdle(wxIdleEvent& evt) {
  evt.Skip();
  if (!IsShown()) return;
  m_bar.OnIdleUpdate();
  const std::string coordinate =
      m_pFrame && CDBDoc::m_pDBDoc ? m_pFrame->GetStatusBar().GetCoordinateText() : std::string();
  // Only the coordinate text is compared here; a changed button state alone does not lead to
  // ShowStates from this place.
  if (m_pCoordinate->GetLabel() != wxString::FromUTF8(coordinate)) ShowStates();
}

void RegisterStatusBar70Window() {
  CStatusBar70::SetWindowMaker([](CMainFrame* pFrame, CStatusBar70& bar) -> std::unique_ptr<IStatusBar70Window> {
    auto* host = pFrame ? dynamic_cast<CMainFrameWnd*>(pFrame->GetWindow()) : nullptr;
    // Without a main frame window to sit in, no status bar window is made and the caller gets
    // null.
    if (!host) return nullptr;
    // The host is the wx parent of the window; the returned object owns only the link, whose
    // destructor takes the window down if it still exists.
    auto* wnd = new CStatusBar70Wnd(host, pFrame, bar);
    host->SetStatusBar(wnd);
    return std::make_unique<CStatusBar70Window>(wnd, host);
  });
}
