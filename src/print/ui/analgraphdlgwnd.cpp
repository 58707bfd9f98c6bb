/*
 * Shows the graph of a CAnalGraphDlg in a modeless dialog and lets that object drive the window
 * through IAnalGraphWnd. The registered maker creates the window and returns a CAnalGraphWndLink
 * to it. Calls go both ways: the rules act on the window through the link, while the symbols box,
 * the close button and the close event call the rules. The link refers to the window weakly, since
 * the toolkit may destroy it first; after that the window calls do nothing or answer false.
 */
#include "analgraphdlgwnd.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "platform/ui/wxbridge.h"
#include "platform/ui/wxcanvas.h"

namespace {

using D = CAnalGraphDlg;

// What the rules ask of the window, on a window that may be gone.
class CAnalGraphWndLink : public IAnalGraphWnd {
 public:
  explicit CAnalGraphWndLink(CAnalGraphDlgWnd* pWnd) : m_pWnd(pWnd) {}
  ~CAnalGraphWndLink() override {
    // Destroy is used in place of delete because the toolkit puts off deleting a top-level window
    // until its pending events are done.
    if (m_pWnd) m_pWnd->Destroy();
  }
  bool HasGraphView() const override { return m_pWnd && m_pWnd->GetView(); }
  void CreateGraphView() override {
    if (m_pWnd) m_pWnd->CreateView();
  }
  void RedrawGraph() override {
    if (!HasGraphView()) return;
    m_pWnd->GetView()->Refresh();
    // Refresh only marks the view for painting. Update paints before returning, so the new state
    // is on screen if the caller then pauses.
    m_pWnd->GetView()->Update();
  }
  void SetCaption(const std::string& text) override {
    if (m_pWnd) m_pWnd->SetTitle(ToWx(text));
  }
  void SetSymbolsCheck(bool b) override {
    // SetValue sends no check box event, so the rules are not called back from their own change.
    if (m_pWnd) m_pWnd->GetSymbols()->SetValue(b);
  }
  bool GetSymbolsCheck() const override { return m_pWnd && m_pWnd->GetSymbols()->GetValue(); }
  void ShowHideBox(bool bShow, bool bChecked) override {
    if (!m_pWnd) return;
    m_pWnd->GetHide()->Show(bShow);
    m_pWnd->GetHide()->SetValue(bChecked);
  }
  bool GetHideCheck() const override { return m_pWnd && m_pWnd->GetHide()->GetValue(); }
  void Show() override {
    if (m_pWnd) m_pWnd->Show();
  }
  void Hide() override {
    if (m_pWnd) m_pWnd->Hide();
  }
  // Blocks the thread without handling events, and works even when the window is gone.
  void Pause(int nMilliseconds) override { wxMilliSleep(static_cast<unsigned long>(nMilliseconds)); }

 private:
  wxWeakRef<CAnalGraphDlgWnd> m_pWnd;
};

}  // namespace

CAnalGraphViewWnd::CAnalGraphViewWnd(wxWindow* parent, const wxRect& rect, const CAnalGraph& graph)
    : wxWindow(parent, static_cast<int>(D::IDC_GRAPH_FRAME), rect.GetPosition(), rect.GetSize()), m_graph(graph) {
  // Stops the toolkit from erasing the background first, which would flicker; the bitmap covers
  // the whole client area anyway.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
    // Made before the size test because a paint handler has to create its wxPaintDC even when it
    // draws nothing.
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    // The bitmap is reused between paints and made again only when the client size differs.
    if (!m_back.IsOk() || m_back.GetSize() != size) m_back.Create(size, 24);
    {
      // The inner block ends the canvas before m_back is drawn to the window.
      CWxCanvas canvas(m_back);
      m_graph.Draw(canvas);
    }
    dc.DrawBitmap(m_back, 0, 0);
    ++m_nPaints;
  });
}

CAnalGraphDlgWnd::CAnalGraphDlgWnd(wxWindow* parent, CAnalGraphDlg& dlg)
    : wxDialog(parent, static_cast<int>(D::IDD), wxEmptyString, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_dlg(dlg) {
  SetFont(calyra::ui::GetProgramFont());
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_pFrame = new wxPanel(this, wxID_ANY, wxDefaultPosition, ConvertDialogToPixels(wxSize(280, 240)), wxBORDER_STATIC);
  top->Add(m_pFrame, 1, wxEXPAND | wxALL, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_pSymbols = new wxCheckBox(this, static_cast<int>(D::IDC_SYMBOLS), ToWx("심볼보기"));
  m_pHide = new wxCheckBox(this, static_cast<int>(D::IDC_HIDE_GRAPH), ToWx("그래프 감추기"));
  row->Add(m_pSymbols, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->Add(m_pHide, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  row->AddStretchSpacer();
  row->Add(new wxButton(this, static_cast<int>(D::IDC_CLOSE), ToWx("닫기")), 0, wxALL, 4);
  top->Add(row, 0, wxEXPAND);
  SetSizerAndFit(top);

  // IDC_HIDE_GRAPH gets no handler here; its state is read through GetHideCheck.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_dlg.OnSymbolsButton(); }, static_cast<int>(D::IDC_SYMBOLS));
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_dlg.OnCloseButton(); }, static_cast<int>(D::IDC_CLOSE));
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& evt) {
    // A forced close goes on to the default handling. An ordinary one is not skipped, so the
    // window lives on and the rules decide what happens.
    if (!evt.CanVeto()) {
      evt.Skip();
      return;
    }
    m_dlg.OnClose();
  });
  // The graph's view follows its frame.
  m_pFrame->Bind(wxEVT_SIZE, [this](wxSizeEvent& evt) {
    // Sizes can arrive before CreateView has run, hence the test. A margin of 2 turns a 400 x 300
    // client area into a view of 396 x 296.
    if (m_pView) m_pView->SetSize(wxRect(wxPoint(0, 0), m_pFrame->GetClientSize()).Deflate(2));
    evt.Skip();
  });
}

// Calling it again keeps the first view. The frame is the view's parent and deletes it, so m_pView
// does not own it.
void CAnalGraphDlgWnd::CreateView() {
  if (m_pView) return;
  m_pView = new CAnalGraphViewWnd(m_pFrame, wxRect(wxPoint(0, 0), m_pFrame->GetClientSize()).Deflate(2), m_dlg.GetGraph());
}

void RegisterAnalGraphWindow() {
  CAnalGraphDlg::SetWindowMaker([](CAnalGraphDlg& dlg, CWnd*) -> std::unique_ptr<IAnalGraphWnd> {
    // Owned by the main window in the toolkit, so that the program ends with it.
    auto* pWnd = new CAnalGraphDlgWnd(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, dlg);
    // The caller owns only the link, but dropping the link also destroys the window.
    return std::make_unique<CAnalGraphWndLink>(pWnd);
  });
}
