/*
 * Lays out the road-map pane and the page view in an area managed by wxAuiManager, above a status
 * bar, and controls the pane's width. SetPaneWidth stores the wanted width and ApplyPaneWidth
 * tries to reach it; while that is pending, each resize of the area queues another try.
 */
#include "mymainframe.h"

#include <algorithm>

#include <wx/sizer.h>

#include "platform/base/docview.h"
#include "platform/ui/wxbridge.h"
#include "src/workflow/tavrinbar.h"
#include "src/workflow/ui/tavrinbarwnd.h"
#include "src/workflow/ui/tavrinhtmlview.h"
#include "src/workflow/urlonceopener.h"

namespace {
constexpr const char* kPaneName = "TavrinRoadMap";
constexpr UINT HELP_CONTEXT = 0x0001;
}  // namespace

// Members are initialised in the order of their declaration, so m_pArea must stay declared before
// m_pBarWnd, which takes it as parent.
CMyMainFrame::CMyMainFrame(wxWindow* parent, CTavrinBar* pBar)
    : wxPanel(parent, wxID_ANY), m_pArea(new wxPanel(this, wxID_ANY)), m_pBarWnd(new CTavrinBarWnd(m_pArea, pBar)),
      m_pStatus(new wxStatusBar(this, wxID_ANY, 0)) {
  m_aui.SetManagedWindow(m_pArea);
  // The pane's id (34553) is above what the toolkit takes: the pane is known by its name.
  m_aui.AddPane(m_pBarWnd, wxAuiPaneInfo()
                               .Name(kPaneName)
                               .Caption(ToWx(CTavrinBar::kCaption))
                               .Left()
                               .BestSize(200, 600)
                               .MinSize(40, -1)
                               .CloseButton(false)
                               .Floatable(true)
                               .Gripper(false));
  m_pView = calyra::MakeWebView(m_pArea);
  // Without a web view the centre stays empty, and GetView and GetHtmlView return null.
  if (m_pView) {
    m_pView->EnableContextMenu(false);
    m_pHtml = std::make_unique<CTavrinHtmlView>(m_pView, CTavrinPageLink::OWNER_TAVRIN_DLG);
    m_aui.AddPane(m_pView->GetWindow(), wxAuiPaneInfo().Name("TavrinPage").CenterPane());
  }
  m_aui.Update();
  m_pStatus->SetFieldsCount(1);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pArea, 1, wxEXPAND);
  sizer->Add(m_pStatus, 0, wxEXPAND);
  SetSizer(sizer);
  m_pArea->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    // Deferred so that the resize is finished before ApplyPaneWidth lays out the area again.
    if (m_bPaneWidthPending) CallAfter([this] { ApplyPaneWidth(); });
  });
}

// The manager must let go of m_pArea while that window still exists; the child windows are
// destroyed only later, by the base class.
CMyMainFrame::~CMyMainFrame() { m_aui.UnInit(); }

void CMyMainFrame::SetPaneWidth(int nWidth) {
  // A negative width counts as 0 and hides the pane.
  m_nPaneWidth = std::max(nWidth, 0);
  m_bPaneWidthPending = true;
  ApplyPaneWidth();
}

void CMyMainFrame::ApplyPaneWidth() {
  wxAuiPaneInfo& pane = m_aui.GetPane(kPaneName);
  if (!pane.IsOk()) return;
  if (m_nPaneWidth == 0) {
    pane.Hide();
    m_aui.Update();
    m_bPaneWidthPending = false;
    return;
  }
  // The dock keeps the width it was last forced to: force it by the least width, then free it.
  pane.Show().BestSize(m_nPaneWidth, -1).MinSize(m_nPaneWidth, -1);
  m_aui.Update();
  // Back to the small minimum, so the user can drag the pane narrower again.
  m_aui.GetPane(kPaneName).MinSize(40, -1);
  m_aui.Update();
  // Up to 8 pixels short counts as reached: for 200, a width of 192 ends the retries and 191 keeps
  // them going.
  if (m_pBarWnd->GetSize().GetWidth() >= m_nPaneWidth - 8) m_bPaneWidthPending = false;
}

void CMyMainFrame::OnCommandHelp() {
  if (m_nHelpId == 0) return;
  // A help id of 5 is passed on as 0x20005.
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->WinHelp(m_nHelpId + kHelpContextBase, HELP_CONTEXT);
}

bool CMyMainFrame::OpenUrlOnce(const std::string& url) { return CUrlOnceOpener::OpenUrlOnce(url); }
