/*
 * Shows a COvraStatusBar on screen and sends user input back to it. A click on a snap toggle goes
 * to the bar as a command id and idle time asks the bar to update its states, while Refresh copies
 * the bar's states into the child controls and places them. The bar holds the state and the
 * controls only mirror it. The bar reaches its window through the IStatusBarWindow wrapper, which
 * the registered maker returns and which tolerates the toolkit destroying the window or the host
 * frame first.
 */
#include "statusbarwnd.h"

#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/weakref.h>

#include <algorithm>

#include "platform/ui/mainframewnd.h"
#include "src/frame/ui/stylepainter.h"

namespace {

constexpr int kDivideSnapWidth = 120;
constexpr int kPadding = 12;

class CStatusBarWindow : public IStatusBarWindow {
 public:
  CStatusBarWindow(CStatusBarWnd* pWnd, CMainFrameWnd* pHost) : m_pWnd(pWnd), m_pHost(pHost) {}
  ~CStatusBarWindow() override {
    // The frame must drop its pointer before the window is destroyed, or it would go on laying out
    // a dead status bar. The comparison leaves alone another status bar that the frame may have
    // been given since.
    if (m_pHost && m_pWnd && m_pHost->GetStatusBar() == m_pWnd) m_pHost->SetStatusBar(nullptr);
    if (m_pWnd) m_pWnd->Destroy();
  }
  void Refresh() override {
    if (m_pWnd) m_pWnd->Refresh();
  }
  void Show(bool bShow) override {
    if (!m_pWnd) return;
    m_pWnd->Show(bShow);
    // Showing or hiding the bar does not by itself lay the frame out again; the size event makes
    // it give the bar's strip away or take it back.
    if (m_pHost) m_pHost->SendSizeEvent();
  }
  bool IsShown() const override { return m_pWnd && m_pWnd->IsShown(); }

 private:
  // Weak references turn null when the toolkit deletes the window or the frame, so each method
  // tests them before use.
  wxWeakRef<CStatusBarWnd> m_pWnd;
  wxWeakRef<CMainFrameWnd> m_pHost;
};

// The toolkit takes window ids below 32767 only; larger ids of ours are kept by the bar itself.
int WindowIdOf(UINT nID) { return nID < 32767 ? static_cast<int>(nID) : wxID_ANY; }

}  // namespace

CStatusBarWnd::CStatusBarWnd(wxWindow* pParent, COvraStatusBar& bar)
    : wxStatusBar(pParent, WindowIdOf(bar.GetID()), wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP), m_bar(bar) {
  SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  m_pProgress = new wxGauge(this, wxID_ANY, 100);
  m_pProgress->Hide();
  int nButtonsWidth = 0;
  for (const T_STATUS_SNAP_BUTTON& b : GetStatusSnapButtons()) {
    // The command ids lie above the toolkit's window ids: the click handler carries the command.
    auto* button = new wxToggleButton(this, wxID_ANY, wxString::FromUTF8(b.text), wxDefaultPosition,
                                      wxDefaultSize, wxBU_EXACTFIT);
    // A click leaves the keyboard where it was (the command line or the model view): typed
    // keywords and Enter still go there, and Enter never toggles the button.
    button->SetCanFocus(false);
    const UINT nID = b.nID;
    button->Bind(wxEVT_TOGGLEBUTTON, [this, nID](wxCommandEvent&) {
      m_bar.OnClickButton(nID);
      // The toolkit has already flipped the button by now. Refresh sets it back to the state the
      // bar reports, so a command that changed nothing leaves the toggle as it was.
      Refresh();
    });
    nButtonsWidth += button->GetBestSize().GetWidth();
    m_buttons.push_back(button);
  }
  m_pCoordinate = new wxStaticText(this, static_cast<int>(kStatusCoordinateID), wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  // The width comes from the template text, not from the current coordinates, so the pane keeps
  // its size while the numbers change.
  const int nCoordWidth = dc.GetTextExtent(kStatusCoordinateTemplate).GetWidth() + kPadding;
  m_pDivideSnap = new wxPanel(this, wxID_ANY);
  m_pFixSnap = new CFixSnapButton(m_pDivideSnap, wxID_ANY);

  // The order must match the FIELD_ enum, as GetPartRect uses the part number as an index. The -1
  // marks the part that takes the remaining width.
  const int widths[FIELD_COUNT] = {-1, nButtonsWidth + kPadding, nCoordWidth, kDivideSnapWidth};
  // One field of the toolkit's own: the four parts are laid out here, from their widths.
  m_widths.assign(widths, widths + FIELD_COUNT);
  SetFieldsCount(1);
  int nHeight = 0;
  for (wxToggleButton* b : m_buttons) nHeight = std::max(nHeight, b->GetBestSize().GetHeight());
  SetMinHeight(nHeight + 4);
  Bind(wxEVT_SIZE, &CStatusBarWnd::OnSize, this);
  Bind(wxEVT_IDLE, &CStatusBarWnd::OnIdle, this);
  // Refresh uses every child control and m_widths, so it has to come after all of them are made.
  Refresh();
}

bool CStatusBarWnd::GetPartRect(int nPart, wxRect& rc) const {
  if (nPart < 0 || nPart >= static_cast<int>(m_widths.size())) return false;
  const wxSize client = GetClientSize();
  // With widths of -1, 300, 150 and 120 in a client width of 800, the fixed sum is 570. The first
  // part gets 230, and the coordinate part starts at 230 + 300 = 530. In a client narrower than
  // 570 the first part shrinks to 0 and the others run past the edge.
  int nFixed = 0;
  for (int w : m_widths)
    if (w > 0) nFixed += w;
  int x = 0;
  for (int i = 0; i < static_cast<int>(m_widths.size()); ++i) {
    const int w = m_widths[i] > 0 ? m_widths[i] : std::max(0, client.GetWidth() - nFixed);
    if (i == nPart) {
      rc = wxRect(x, 0, w, client.GetHeight());
      return true;
    }
    x += w;
  }
  return false;
}

void CStatusBarWnd::PlaceChildren() {
  wxRect rc;
  if (GetPartRect(FIELD_MAIN, rc)) m_pProgress->SetSize(rc.Deflate(1));
  if (GetPartRect(FIELD_BUTTONS, rc)) {
    int x = rc.x;
    for (wxToggleButton* b : m_buttons) {
      const int w = b->GetBestSize().GetWidth();
      b->SetSize(x, rc.y, w, rc.height);
      x += w;
    }
  }
  if (GetPartRect(FIELD_COORDINATE, rc)) {
    const int h = m_pCoordinate->GetBestSize().GetHeight();
    m_pCoordinate->SetSize(rc.x, rc.y + std::max(0, (rc.height - h) / 2), rc.width, h);
  }
  if (GetPartRect(FIELD_DIVIDE_SNAP, rc)) {
    m_pDivideSnap->SetSize(rc);
    const wxSize fix = m_pFixSnap->GetBestSize();
    m_pFixSnap->SetSize(0, std::max(0, (rc.height - fix.GetHeight()) / 2), fix.GetWidth(),
                        std::min(fix.GetHeight(), rc.height));
  }
}

void CStatusBarWnd::OnSize(wxSizeEvent& evt) {
  evt.Skip();
  PlaceChildren();
}

void CStatusBarWnd::OnIdle(wxIdleEvent& evt) {
  evt.Skip();
  if (IsShown()) m_bar.UpdateStates();
}

void CStatusBarWnd::Refresh(bool bEraseBackground, const wxRect* pRect) {
  // Changing the children below can lead back into this override; the flag ends such a nested call
  // at once.
  if (m_bInRefresh) return;
  m_bInRefresh = true;
  const T_STATUS_ELEMENT* pProgress = m_bar.FindElement("Progress");
  m_pProgress->Show(pProgress && pProgress->bVisible);
  m_pProgress->SetRange(std::max(1, m_bar.GetProgressRange()));
  // The gauge needs a range of at least 1 and a value within it: range 0 with position 5 is shown
  // as value 1 of 1.
  m_pProgress->SetValue(std::clamp(m_bar.GetProgressPos(), 0, std::max(1, m_bar.GetProgressRange())));
  const T_STATUS_ELEMENT* pGroup = m_bar.FindElement("ButtonGroup");
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    const T_STATUS_CMD_STATE& s = m_bar.GetButtonState(i);
    m_buttons[i]->Show(pGroup && pGroup->bVisible);
    m_buttons[i]->Enable(s.bEnabled);
    // A check state other than 1 is shown as not pressed.
    m_buttons[i]->SetValue(s.nCheck == 1);
  }
  m_pCoordinate->Enable(m_bar.IsCoordinateEnabled());
  const wxString text = wxString::FromUTF8(m_bar.GetCoordinateDisplayText());
  // Setting the label only when the text differs avoids needless repainting of the pane.
  if (m_pCoordinate->GetLabel() != text) m_pCoordinate->SetLabel(text);
  const T_STATUS_ELEMENT* pSnap = m_bar.FindElement("DivideSnap");
  m_pDivideSnap->Show(pSnap && pSnap->bVisible);
  PlaceChildren();
  wxStatusBar::Refresh(bEraseBackground, pRect);
  m_bInRefresh = false;
}

void RegisterStatusBarWindow() {
  COvraStatusBar::SetWindowMaker([](CMainFrameBase* pFrame, COvraStatusBar& bar) -> std::unique_ptr<IStatusBarWindow> {
    auto* host = pFrame ? dynamic_cast<CMainFrameWnd*>(pFrame->GetWindow()) : nullptr;
    // Without a real frame window there is nothing to attach to, and the bar gets no window.
    if (!host) return nullptr;
    auto* wnd = new CStatusBarWnd(host, bar);
    host->SetStatusBar(wnd);
    return std::make_unique<CStatusBarWindow>(wnd, host);
  });
}
