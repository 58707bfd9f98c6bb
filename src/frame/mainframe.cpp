/*
 * Builds the program's main frame and ties its panes, caption and reactions to model changes
 * together. The constructor settles the look, the image ids and process-wide hooks; LoadFrame then
 * runs OnCreate, which makes ribbon, toolbars, panes, toolbox, status bar and tables in that order
 * and gives up with -1 when one of them fails. Later, OnUpdate turns model hints into pane, view
 * and caption changes. PinCommandBar records the command bar's state and RestoreCommandBar puts it
 * back, so the two belong together around a run. The destructor takes the hooks out again.
 */
#include "mainframe.h"

#include <unistd.h>

#include <chrono>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/productinfo.h"
#include "platform/base/testenv.h"
#include "platform/db/dbdoc.h"
#include "src/dialogs/mainvdrawdlg.h"
#include "src/frame/crashsave.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/mainframehandlers.h"
#include "src/frame/msgprinterimpl.h"
#include "src/frame/statusbar70.h"
#include "src/frame/viewclasses.h"
#include "src/print/analgraphdlg.h"
#include "src/tools/regressioninterface.h"
#include "src/tools/regressionlink.h"
#include "src/tools/regressionsockettransport.h"
#include "src/tools/regressionutil.h"
#include "src/trees/checkerworksctrl.h"

// Get compares the main window with this record before it casts.
const CRuntimeClass CMainFrame::classCMainFrame{"CMainFrame", RUNTIME_CLASS(CMainFrameBase), nullptr};

namespace {

// The analysis graph window's dialog of the frame: built with the frame (no parent), gone with it;
// its window is made when a run asks for the graph.
std::unique_ptr<CAnalGraphDlg>& FrameAnalGraphDlg() {
  // The holder itself is never destroyed: a frame that goes with the application's statics at
  // exit (after a model given at start was refused) still finds it alive.
  static auto* s_pDlg = new std::unique_ptr<CAnalGraphDlg>;
  return *s_pDlg;
}

// Empty unless SetClockForTest has filled it; GetTickCount then falls back on the steady clock.
std::function<DWORD()>& Clock() {
  static std::function<DWORD()> c;
  return c;
}

constexpr DWORD kPaneStyleLeft = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT | CBRS_FLOAT_MULTI;
constexpr DWORD kPaneStyleRight =
    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_RIGHT | CBRS_FLOAT_MULTI;
constexpr DWORD kPaneStyleBottom = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
constexpr DWORD kControlBarStyle = 15;
constexpr int kDockMethodTab = 5;
constexpr DWORD kTableStyle =
    WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_BOTTOM | CBRS_FLOAT_MULTI | CBRS_FLYBY;

// The document's name in the caption: its path, or its title when it has no path.
std::string DocName(const CDocument* pDoc) {
  if (!pDoc) return {};
  return pDoc->GetPathName().empty() ? pDoc->GetTitle() : pDoc->GetPathName();
}

}  // namespace

// OnCreate pairs these rows with its array of bars by index, so a row moved here needs its bar
// moved there, or a pane gets another pane's caption, id and icon. The last number of a row is an
// index into m_ImageIds, with -1 for no icon: 47 is the works tree's, bitmap 988 in the new skin
// and 14252 in the old.
const std::array<T_MAINFRAME_PANE, 9>& GetMainFramePanes() {
  static const std::array<T_MAINFRAME_PANE, 9> panes = {{
      {"m_wndWorkSpaceBar", true, "IDS_MAIN_MAINFRM_WORKS", ID_VIEW_WORKSPACE, 260, 200, kPaneStyleLeft, 32, 47,
       "Failed at Create_WorkTree()"},
      {"m_wndGroupBar", false, "그룹핑", ID_VIEW_GROUPING, 100, 100, kPaneStyleLeft, 32, 44,
       "Failed at Create_Grouping()"},
      {"m_wndFigureBar", true, "IDS_MAIN_MAINFRM_FIGURE", ID_VIEW_FIGURE, 100, 100, kPaneStyleRight, 32, -1,
       "Failed at Create_Figure()"},
      {"m_wndFigureBasicBar", true, "IDS_MAIN_MAINFRM_FIGURE_BASIC", ID_VIEW_FIGURE_BASIC, 100, 100, kPaneStyleRight,
       32, 43, "Failed at Create_FigureBasic()"},
      {"m_wndCheckerBar", true, "IDS_MAIN_MAINFRM_CHECKER", ID_VIEW_CHECKER, 100, 100, kPaneStyleRight | CBRS_FLYBY,
       32, 41, "Failed at Create_Checker()"},
      {"m_wndCommandBar", true, "IDS_MAIN_COMMAND_MESSAGE_TAB", ID_VIEW_OUTPUT, 100, 100, kPaneStyleBottom, 64, 45,
       "Failed at Create_Output()"},
      {"m_wndMembAttrBar", false, "속성", ID_VIEW_MEMB_ATTR, 260, 200, kPaneStyleLeft | CBRS_FLYBY, 32, 46,
       "Failed at Create_MembAttr()"},
      // The result-mode trees: their panes show when a result mode asks for them.
      {"m_wndDesignBar", true, "IDS_MAIN_MAINFRM_DESIGN", ID_VIEW_DESIGN, 100, 100, kPaneStyleLeft, 32, -1,
       "Failed at Create_Design()"},
      {"m_wndNonlinearBar", true, "IDS_MAIN_MAINFRM_NONLINEAR", ID_VIEW_NONLINEAR, 100, 100, kPaneStyleLeft, 32, -1,
       "Failed at Create_Nonlinear()"},
  }};
  return panes;
}

CMainFrame::CMainFrame() {
  m_pRegressionUtil = std::make_unique<CRegressionUtil>();
  // The holder owns the dialog; the base class is handed the bare pointer.
  FrameAnalGraphDlg() = std::make_unique<CAnalGraphDlg>();
  CAnalGraphDlgBase::SetInstance(FrameAnalGraphDlg().get());
  CCrashSave::Install();
  m_nAppLook = 33071;
  m_bUpPanelCaption = 0;
  m_bUndoListShown = FALSE;
  m_wndDockView_preTable_memb_dt.SetInitData(ID_MEMB_DETAIL_TABLE, 86);
  m_wndDockView_preTable_pont_dt.SetInitData(ID_PONT_DETAIL_TABLE, 85);
  m_wndDockView_preTable_checker.SetInitData(ID_CHECK_MODE_TABLE, 161);
  m_bCmdBarWasVisible = m_bCmdBarWasAutoHide = FALSE;
  m_nLastHelpContext = m_nLastHelpClock = 0;
  m_pShownTooltip = nullptr;
  {
    // The defaults set above go in through locals and come back, so a value the call leaves alone
    // keeps its default.
    int nLook = static_cast<int>(m_nAppLook);
    int nCaption = m_bUpPanelCaption;
    ReadApplicationLook(nLook, nCaption);
    m_nAppLook = static_cast<UINT>(nLook);
    m_bUpPanelCaption = nCaption;
  }
  InitImageIds();
  InitMessageMap();
  // The check tree shows and hides its bar through the frame.
  CCheckerWorksCtrl::SetShowCheckerBarHandler([this](BOOL bShow, BOOL bForce) { ShowCheckerBar(bShow, bForce); });
  // The checker pane can be opened while the model has checker results.
  CMainFrameLinks::Get().isCheckerResultEnable = [] {
    // The document is looked up at each call, so a model opened after the frame was built is seen;
    // without a model the answer is false.
    CDBDoc* pDoc = CDBDoc::m_pDBDoc;
    return pDoc && CCheckerCtrl::GetChekCtrl(pDoc)->IsCheckerResultEnable();
  };
}

// Undoes the process-wide settings of the constructor and OnCreate. The check tree's handler goes
// first because its lambda captures this frame and must not run once the frame is being taken
// apart. The regression connection and listener are stopped before the three regression callbacks
// are cleared.
CMainFrame::~CMainFrame() {
  CCheckerWorksCtrl::SetShowCheckerBarHandler(nullptr);
  CMainFrameLinks::Get().isCheckerResultEnable = nullptr;
  CMsgPrinterImpl::DestroyInstance();
  m_pRegressionUtil.reset();
  if (IRegressionInterface::m_pInstance) IRegressionInterface::m_pInstance->Disconnect();
  StopRegressionListener();
  SetRegressionOutputClearer(nullptr);
  SetRegressionCommandBarPin(nullptr);
  SetRegressionWaitPump(nullptr);
  FrameAnalGraphDlg().reset();
  ReleaseStatusBar70(*this);
}

// Null when there is no main window or when it is of another class, so callers have to test the
// result.
CMainFrame* CMainFrame::Get() {
  CFrameWnd* p = AfxGetMainWnd();
  return (p && p->IsKindOf(RUNTIME_CLASS(CMainFrame))) ? static_cast<CMainFrame*>(p) : nullptr;
}

void CMainFrame::SetClockForTest(std::function<DWORD()> fn) { Clock() = std::move(fn); }

DWORD CMainFrame::GetTickCount() {
  if (Clock()) return Clock()();
  using namespace std::chrono;
  // Cut to a 32-bit DWORD, the count wraps after about 49.7 days. Unsigned subtraction still gives
  // the right span over one wrap: from 4294967000 to 200 is 496 ms.
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::string CMainFrame::BuildTitle() {
  std::string version;
  // The version text brings its own leading blank and the format below adds another, so two blanks
  // stand before "Ver"; with the version hidden the title ends in one blank.
  if (CProduct::GetTestEnvValue("Hide Version") != "yes") version = FormatC(" Ver %s", "100");
  return FormatC("%s%s %s", "velor CALYRA", "", version.c_str());
}

// ---------------------------------------------------------------------------------------------
// Creation

BOOL CMainFrame::LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) {
  if (!CMainFrameBase::LoadFrame(nIDResource, dwStyle, pParent)) return FALSE;
  // The window exists by now, so a failed OnCreate has to take it down before FALSE is returned.
  if (OnCreate() == -1) {
    CMainFrameBase::DestroyWindow();
    return FALSE;
  }
  // FALSE keeps this start-up hiding from being saved over the user's stored layout.
  HideDockBars(FALSE);
  return TRUE;
}

BOOL CMainFrame::CreatePane(MDockingControlBar& bar, const T_MAINFRAME_PANE& row) {
  T_PANE_CREATE create;
  // Rows hold either a message key or the caption itself; bCaptionIsKey tells which, and only a
  // key is looked up.
  create.strCaption = row.bCaptionIsKey ? CMsgDll::pfuncLoadStr(row.caption) : row.caption;
  create.nID = row.nID;
  create.right = row.width;
  create.bottom = row.height;
  create.dwStyle = row.dwStyle;
  create.dwTabbedStyle = row.dwTabbedStyle;
  create.dwBarStyle = kControlBarStyle;
  // The sign is tested before the cast, because -1 as a size_t would be a huge index.
  create.nIconImage = row.nIconEntry >= 0 ? m_ImageIds[static_cast<size_t>(row.nIconEntry)] : 0;
  if (bar.Create(create)) return TRUE;
  AfxMessageBox(row.failureText, MB_OK);
  return FALSE;
}

int CMainFrame::OnCreate() {
  // Taken before anything is built, since the splash delay at the end is measured from here.
  m_nCreateStart = GetTickCount();

  // The look is read again and applied before the ribbon is made.
  int nLook = static_cast<int>(m_nAppLook);
  int nCaption = 1;
  ReadApplicationLook(nLook, nCaption);
  OnApplicationLook(static_cast<UINT>(nLook));

  if (CreateRibbonBar() == -1) return -1;
  if (!CreateToolBars()) {
    AfxMessageBox("Failed at Create_ToolBar()", MB_OK);
    return -1;
  }

  // Must keep the order of the rows in GetMainFramePanes, nine of each. CreatePane shows the row's
  // own failure text, so the loop below just returns.
  MDockingControlBar* panes[] = {&m_wndWorkSpaceBar, &m_wndGroupBar,   &m_wndFigureBar,   &m_wndFigureBasicBar,
                                 &m_wndCheckerBar,   &m_wndCommandBar, &m_wndMembAttrBar, &m_wndDesignBar,
                                 &m_wndNonlinearBar};
  const auto& rows = GetMainFramePanes();
  for (size_t i = 0; i < rows.size(); ++i)
    if (!CreatePane(*panes[i], rows[i])) return -1;

  if (!CreateToolBox()) {
    AfxMessageBox("Failed at Create_ToolBox()", MB_OK);
    return -1;
  }
  SetToolBarNames();
  EnableBarDocking();
  if (IFrameWindow* w = GetWindow()) w->Activate();
  if (!CreateStatusBar()) {
    AfxMessageBox("Failed at CreateBar_StatusBar()", MB_OK);
    return -1;
  }
  // Needs the panes, toolbars and toolbox to exist, as it docks their windows. The dialog bar and
  // the tables made below take no part: they dock themselves when DockAndShowImpl first shows
  // them.
  DockBars();

  // The dialog docking pane: hidden until a command shows a dialog in it.
  T_PANE_CREATE dlg;
  dlg.strCaption = CMsgDll::pfuncLoadStr("IDS_MAIN_MAINFRM_DIALOG");
  dlg.nID = ID_VIEW_DLGBAR;
  dlg.right = 260;
  dlg.bottom = 200;
  dlg.dwStyle = WS_CHILD | CBRS_RIGHT;
  dlg.dwTabbedStyle = 32;
  dlg.dwBarStyle = kControlBarStyle;
  // Entry 42 is the dialog pane's icon: 983 in the new skin, 14247 in the old.
  dlg.nIconImage = m_ImageIds[42];
  if (!CDockDlgBarImpl::GetInstance().Create(dlg)) {
    AfxMessageBox("Failed to create workspace bar", MB_OK);
    return -1;
  }
  // The drawing control is made once in a throw-away dialog; where it cannot be, creation goes on.
  CMainVdrawDlg::HostOnce();

  // The docked tables; a failure ends the creation like every other one.
  struct Table {
    CDockView_PreTableImpl* bar;
    const char* key;
    UINT id;
    const char* failure;
  } tables[] = {
      {&m_wndDockView_preTable_memb_dt, "IDS_MAIN_MAINFRM_MEMBERDETAIL", ID_MEMB_DETAIL_TABLE,
       "Failed to create m_wndDockView_preTable_memb_dt"},
      {&m_wndDockView_preTable_pont_dt, "IDS_MAIN_MAINFRM_POINTDETAIL", ID_PONT_DETAIL_TABLE,
       "Failed to create m_wndDockView_preTable_pont_dt"},
      {&m_wndDockView_preTable_checker, "IDS_CHK_CHECK_MODE", ID_CHECK_MODE_TABLE,
       "Failed to create m_wndDockView_preTable_checker"},
  };
  for (const Table& t : tables) {
    T_PANE_CREATE c;
    c.strCaption = CMsgDll::pfuncLoadStr(t.key);
    c.nID = t.id;
    c.right = c.bottom = 200;
    // This style lacks WS_VISIBLE, so a table is made hidden and waits for DockAndShowImpl.
    c.dwStyle = kTableStyle;
    c.dwTabbedStyle = 32;
    c.dwBarStyle = kControlBarStyle;
    if (!t.bar->Create(c)) {
      AfxMessageBox(t.failure, MB_OK);
      return -1;
    }
  }

  CMsgPrinterImpl::Instance(this);
  // A restore copy of an unsaved model now and then.
  if (IFrameWindow* w = GetWindow()) w->StartTimer(CCrashSave::kRestorePeriodMs, [] { CCrashSave::OnRestoreTimer(); });
  // Set before the listener below is started with it; the process id keeps programs running side
  // by side apart.
  SetRegressionProgramId(static_cast<DWORD>(getpid()));
  // This callback and the two after it look the main window up when called and capture nothing, so
  // they do nothing when the main window is gone or is not this class.
  SetRegressionOutputClearer([] {
    if (auto* f = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) f->ClearMessageWnd(0);
  });
  SetRegressionCommandBarPin([] {
    if (auto* f = dynamic_cast<CMainFrame*>(AfxGetMainWnd())) f->PinCommandBar();
  });
  SetRegressionWaitPump([] {
    if (auto* f = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
      if (IFrameWindow* w = f->GetWindow()) w->PumpPaints();
  });
  // A wizard can reach a program that has a window.
  if (GetWindow()) StartRegressionListener(GetRegressionProgramId());

  m_strTitle = BuildTitle();
  SetWindowText(m_strTitle);

  // The splash stays up until 3.2 s after the creation began.
  const DWORD elapsed = GetTickCount() - m_nCreateStart;
  // Compared before subtracting because DWORD is unsigned: 1200 ms leaves 2000, while 5000 ms
  // gives 0 and not a wrapped, huge delay.
  m_nSplashHideDelay = elapsed >= 3200 ? 0 : 3200 - elapsed;
  return 0;
}

void CMainFrame::EnableBarDocking() {}

void CMainFrame::DockBars() {
  // The panes are docked and grouped in many steps and then put where the saved layout has them:
  // laid out once, at the end.
  IFrameWindow* pWindow = GetWindow();
  // Every hold needs its release; the one at the end of this method is reached because nothing in
  // between returns.
  if (pWindow) pWindow->HoldLayout(true);
  m_wndToolBars.DockBars();
  for (MDockingControlBar* bar : {static_cast<MDockingControlBar*>(&m_wndWorkSpaceBar),
                                  static_cast<MDockingControlBar*>(&m_wndFigureBasicBar),
                                  static_cast<MDockingControlBar*>(&m_wndFigureBar),
                                  static_cast<MDockingControlBar*>(&m_wndCheckerBar),
                                  static_cast<MDockingControlBar*>(&m_wndMembAttrBar),
                                  static_cast<MDockingControlBar*>(&m_wndGroupBar),
                                  static_cast<MDockingControlBar*>(&m_wndDesignBar),
                                  static_cast<MDockingControlBar*>(&m_wndNonlinearBar)})
    if (IPaneWindow* w = bar->GetPaneWindow()) w->DockInFrame();
  // One tab group on the left: groups, basic figures, figures, checker, attributes, design and
  // nonlinear trees join the works tree.
  auto attach = [](MDockingControlBar& bar, MDockingControlBar& target) {
    IPaneWindow* w = bar.GetPaneWindow();
    IPaneWindow* t = target.GetPaneWindow();
    // A pair with either window missing is passed over, and that bar stays docked in the frame as
    // the loop above left it.
    if (w && t) w->AttachToTabWnd(t, kDockMethodTab, false);
  };
  // The first three calls form a chain: the group bar joins the works tree, basic figures join the
  // group bar, figures join basic figures. Their order matters, because a target has to be in the
  // tab group before the next bar is attached to it.
  attach(m_wndGroupBar, m_wndWorkSpaceBar);
  attach(m_wndFigureBasicBar, m_wndGroupBar);
  attach(m_wndFigureBar, m_wndFigureBasicBar);
  attach(m_wndCheckerBar, m_wndWorkSpaceBar);
  attach(m_wndMembAttrBar, m_wndWorkSpaceBar);
  attach(m_wndDesignBar, m_wndWorkSpaceBar);
  attach(m_wndNonlinearBar, m_wndWorkSpaceBar);
  // The command bar and the toolbox stay out of the tab group and dock on their own.
  if (IPaneWindow* w = m_wndCommandBar.GetPaneWindow()) w->DockInFrame();
  if (IPaneWindow* w = m_wndToolBox.GetPaneWindow()) w->DockInFrame();
  // Where the user left the panes last time.
  if (pWindow) {
    // The saved places are applied over the default docking above, and the hold is released only
    // then, so the defaults are not laid out first.
    pWindow->LoadLayout();
    pWindow->HoldLayout(false);
  }
}

BOOL CMainFrame::DestroyWindow() {
  for (MDockingControlBar* bar : {static_cast<MDockingControlBar*>(&m_wndWorkSpaceBar),
                                  static_cast<MDockingControlBar*>(&m_wndGroupBar),
                                  static_cast<MDockingControlBar*>(&m_wndFigureBar),
                                  static_cast<MDockingControlBar*>(&m_wndFigureBasicBar),
                                  static_cast<MDockingControlBar*>(&m_wndCheckerBar),
                                  static_cast<MDockingControlBar*>(&m_wndCommandBar),
                                  static_cast<MDockingControlBar*>(&m_wndMembAttrBar),
                                  static_cast<MDockingControlBar*>(&m_wndDesignBar),
                                  static_cast<MDockingControlBar*>(&m_wndNonlinearBar),
                                  static_cast<MDockingControlBar*>(&m_wndToolBox),
                                  static_cast<MDockingControlBar*>(&m_wndDockView_preTable_memb_dt),
                                  static_cast<MDockingControlBar*>(&m_wndDockView_preTable_pont_dt),
                                  static_cast<MDockingControlBar*>(&m_wndDockView_preTable_checker)})
    bar->DestroyPaneWindow();
  // This bar belongs to the process and not to the frame, so the list of members above does not
  // cover it.
  CDockDlgBarImpl::GetInstance().DestroyPaneWindow();
  return CMainFrameBase::DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Title

bool CMainFrame::ComposeTitleForDocument(const std::string& docName, CDocument* pDoc, std::string& text) {
  // On a refusal text keeps its old content, which lets ComposeFrameTitle fall back on an earlier
  // result.
  if (!pDoc || !pDoc->IsKindOf(RUNTIME_CLASS(CDocBase))) return false;
  std::string name = docName;
  if (CTestEnvMgr::IsTestEnvST("HideTitleDocName", "yes")) name.clear();
  const auto* pDBDoc = dynamic_cast<const CDBDoc*>(pDoc);
  const std::string product = pDBDoc ? pDBDoc->GetProductInfo() : std::string();
  // Stays 0, and so out of the caption, unless one of the document's views sits in the active
  // frame and that frame has a number.
  int nWindow = 0;
  CFrameWnd* pActive = GetActiveFrame();
  for (CView* v : pDoc->GetViews())
    if (CFrameWnd* f = v->GetParentFrame(); f && f == pActive) nWindow = f->m_nWindow;
  text.clear();
  // For a title "T", name "a", product text " P" and window 2, the prefix style gives "a P:2 - T";
  // the other gives "T P - [a]:2", or "T P - [a *]:2" when the document is modified.
  if (GetStyle() & FWS_PREFIXTITLE) {
    if (!name.empty()) {
      text = name + product;
      if (nWindow > 0) text += FormatC(":%d", nWindow);
      text += " - ";
    }
    text += m_strTitle;
  } else {
    text = m_strTitle + product;
    if (!name.empty()) {
      text += " - [" + name;
      if (pDoc->IsModified()) text += " *";
      text += "]";
      if (nWindow > 0) text += FormatC(":%d", nWindow);
    }
  }
  return true;
}

void CMainFrame::SetTitleForDocument(const std::string& docName, CDocument* pDoc) {
  std::string text;
  // The result is tested first because text is not composed on a refusal; an unchanged caption is
  // not set again.
  if (ComposeTitleForDocument(docName, pDoc, text) && text != GetWindowText()) SetWindowText(text);
}

std::string CMainFrame::ComposeFrameTitle(BOOL bAddToTitle) {
  std::string caption;
  bool bComposed = false;
  CMDIChildWnd* pChild = MDIGetActive();
  CDocument* pDoc = GetActiveDocument();
  // First as the class library titles an MDI frame, then, with a child in front, for the
  // document of the child's view; the later pass decides.
  if (bAddToTitle && pChild && !pChild->IsZoomed() && (pDoc || pChild->GetActiveDocument())) {
    CDocument* d = pDoc ? pDoc : pChild->GetActiveDocument();
    bComposed = ComposeTitleForDocument(DocName(d), d, caption);
  } else {
    // Without a child d is null, ComposeTitleForDocument refuses it, and the program's own title
    // is returned at the end.
    CDocument* d = pChild ? pChild->GetActiveDocument() : nullptr;
    bComposed = ComposeTitleForDocument(pChild ? pChild->m_strTitle : std::string(), d, caption);
  }
  if (pChild) {
    CView* pView = pChild->GetActiveView();
    CDocument* pViewDoc = pView ? pView->GetDocument() : nullptr;
    std::string name;
    if (pViewDoc) {
      // The title is cut at its first dot, so "Tower.v2.x" gives "Tower"; without a dot find
      // answers npos and substr keeps the whole title.
      name = pViewDoc->GetPathName().empty() ? pViewDoc->GetTitle().substr(0, pViewDoc->GetTitle().find('.'))
                                             : pViewDoc->GetPathName();
    }
    std::string text;
    // A refusal here leaves the caption of the first pass standing.
    if (ComposeTitleForDocument(name, pChild->GetActiveDocument(), text)) {
      caption = text;
      bComposed = true;
    }
  }
  // No model in front (no child, or only the start page): the program's title alone.
  return bComposed ? caption : m_strTitle;
}

void CMainFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
  // Without this style the caption is left alone altogether.
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  // The caption is set once, and only when its text changes.
  const std::string caption = ComposeFrameTitle(bAddToTitle);
  if (caption != GetWindowText()) SetWindowText(caption);
}

// ---------------------------------------------------------------------------------------------
// Model changes

void CMainFrame::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  // Hints can arrive while the frame has no live window; nothing below could act on them.
  if (!IsWindowAlive()) return;
  switch (lHint) {
    case UPDATE_MODELLING_MODE:
      m_wndFigureBar.CloseDetailTab(FALSE);
      m_wndFigureBasicBar.CloseDetailTab(FALSE);
      // Posted and not sent, so the new view is opened after the current round of updates has
      // returned.
      PostMessage(WM_COMMAND, ID_NEW_STORY_VIEW, 0);
      break;
    case UPDATE_RESULT_MODE:
      KeepOneBuildingView();
      break;
    case UPDATE_RUN_FINISHED:
      RestoreCommandBar();
      break;
    case UPDATE_POST_SLAB_DETAIL:
      if (CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->IsPostSlabDetailMode()) {
        m_wndFigureBar.CloseDetailTab(FALSE);
        m_wndFigureBasicBar.CloseDetailTab(FALSE);
      }
      break;
    case UPDATE_VIEW_TITLES:
    case UPDATE_CURRENT_STORY:
      RefreshBuildingViewTitles();
      break;
    default:
      break;
  }
}

void CMainFrame::KeepOneBuildingView() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  // Collected first, because destroying frames below changes the document's own list of views.
  std::vector<CView*> views;
  for (CView* v : pDoc->GetViews())
    if (v->IsKindOf(GKVWView::GetThisClass())) views.push_back(v);
  if (views.empty()) return;
  // The first view is the fallback; the first one in plane view mode replaces it. Of A, B and C
  // with B and C in plane mode, B is kept and the frames of A and C are destroyed.
  CView* kept = views.front();
  for (CView* v : views)
    if (static_cast<GKVWView*>(v)->IsKVWPlaneViewMode()) {
      kept = v;
      break;
    }
  // The kept frame is brought to the front before the others go.
  if (auto* f = dynamic_cast<CMDIChildWnd*>(kept->GetParentFrame())) MDIActivate(f);
  for (CView* v : views)
    if (v != kept)
      if (CFrameWnd* f = v->GetParentFrame()) f->DestroyWindow();
}

void CMainFrame::RefreshBuildingViewTitles() {
  if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
    const std::string caption = CMsgDll::pfuncLoadStr("IDS_GR_RenderEngine__ViewTitle_Caption");
    // Loops over a copy, so a change to the document's views during the retitling cannot upset the
    // iteration.
    for (CView* v : std::vector<CView*>(pDoc->GetViews()))
      if (v->IsKindOf(GKVWView::GetThisClass()) && v->GetWindowTitleName() != caption)
        static_cast<GKVWView*>(v)->SetWindowTitleNameMySelf();
  }
  // Runs without a model too, when the caption falls back to the program's title.
  OnUpdateFrameTitle(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Services

void CMainFrame::PrintMessage(int nReserved, int nMode, const std::string& text) {
  m_wndCommandBar.OutputMessage(nReserved, nMode, text);
  // With the pump on, waiting paints are handled at once, so the message appears even while a long
  // run keeps the event loop from turning.
  if (m_bPaintPump)
    if (IFrameWindow* w = GetWindow()) w->PumpPaints();
}

void CMainFrame::ClearMessageWnd(int /*nReserved*/) { m_wndCommandBar.ClearHistory(); }

// Answers the previous setting, so a caller can put it back when its run is over.
BOOL CMainFrame::SetPaintPump(BOOL bOn) {
  const BOOL old = m_bPaintPump;
  m_bPaintPump = bOn;
  return old;
}

void CMainFrame::FocusCommandLine() { m_wndCommandBar.SetFocusToPrompt(); }

void CMainFrame::PinCommandBar() {
  // Both flags are read before the pane is touched, since leaving auto-hide mode below would
  // change what they report.
  m_bCmdBarWasVisible = m_wndCommandBar.IsVisible() ? TRUE : FALSE;
  m_bCmdBarWasAutoHide = m_wndCommandBar.IsAutoHideMode() ? TRUE : FALSE;
  if (IPaneWindow* w = m_wndCommandBar.GetPaneWindow()) {
    w->SetFocusToPane();
    w->SetAutoHideMode(false);
  }
  if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->CloseDialogsForLongRun();
  RecalcLayout(TRUE);
}

void CMainFrame::RestoreCommandBar() {
  // The skip holds for one time only: it is used up here, and the next finished run restores the
  // bar again.
  if (CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->GetPostCtrl()->IsSkipRestoreOnce()) {
    CDBDoc::m_pDBDoc->GetPostCtrl()->SetSkipRestoreOnce(FALSE);
    return;
  }
  // Flips the mode instead of setting it, which relies on the pane still being pinned as
  // PinCommandBar left it.
  if (m_bCmdBarWasAutoHide)
    if (IPaneWindow* w = m_wndCommandBar.GetPaneWindow()) w->SetAutoHideMode(!w->IsAutoHideMode());
  m_wndCommandBar.ShowControlBar(m_bCmdBarWasVisible != FALSE, false, false);
  RecalcLayout(TRUE);
}

void CMainFrame::HideDockBars(BOOL bSaveState) {
  MDockingControlBar* bars[] = {&m_wndCommandBar, &m_wndWorkSpaceBar,  &m_wndGroupBar,    &m_wndFigureBar,
                                &m_wndFigureBasicBar, &m_wndCheckerBar, &m_wndMembAttrBar, &m_wndToolBox};
  for (MDockingControlBar* bar : bars) bar->ShowControlBar(false, true, false);
  // Saving follows the hiding, so the stored layout is the one with the bars hidden.
  if (bSaveState)
    if (IFrameWindow* w = GetWindow()) w->SaveLayout();
  RecalcLayout(TRUE);
}

void CMainFrame::ShowDockBars() {
  MDockingControlBar* bars[] = {&m_wndWorkSpaceBar, &m_wndGroupBar,    &m_wndFigureBar,   &m_wndFigureBasicBar,
                                &m_wndCheckerBar,   &m_wndMembAttrBar, &m_wndCommandBar, &m_wndToolBox};
  // A bar in auto-hide mode is left as it is, so showing the bars does not unfold what was
  // collapsed.
  for (MDockingControlBar* bar : bars)
    if (!bar->IsAutoHideMode() && !bar->IsVisible()) bar->ShowControlBar(true, true, false);
  RecalcLayout(TRUE);
}

void CMainFrame::ShowPaneByRule(MDockingControlBar& bar, BOOL bShow, bool bActivateShow,
                                bool bActivateHideOnlyLoose, bool bActivateShowOnlyLoose) {
  // Loose means auto-hidden or outside a tab group. For a show, bActivateShowOnlyLoose makes this
  // decide and bActivateShow is ignored; for a hide, only a loose bar is activated, and only when
  // asked. With false, true, true, as the design bar passes, a tabbed bar is not activated either
  // way and a loose one is both times.
  const bool loose = bar.IsAutoHideMode() || !bar.IsTabbed();
  const bool activate = bShow ? (bActivateShowOnlyLoose ? loose : bActivateShow) : (bActivateHideOnlyLoose && loose);
  bar.ShowControlBar(bShow != FALSE, false, activate);
  RecalcLayout(TRUE);
}

void CMainFrame::ShowWorkSpaceBar() {
  m_wndWorkSpaceBar.ShowControlBar(true, false, true);
  RecalcLayout(TRUE);
}

void CMainFrame::ShowGroupBar(BOOL bShow) {
  // A request for the present state ends here, without a new layout or a change of the active tab.
  if (m_wndGroupBar.IsVisible() == (bShow != FALSE)) return;
  ShowPaneByRule(m_wndGroupBar, bShow, true, true, false);
}

void CMainFrame::ShowFigureBar(BOOL bShow) {
  if (m_wndFigureBar.IsVisible() == (bShow != FALSE)) return;
  ShowPaneByRule(m_wndFigureBar, bShow, true, true, false);
}

void CMainFrame::ShowFigureBasicBar(BOOL bShow) {
  if (m_wndFigureBasicBar.IsVisible() == (bShow != FALSE)) return;
  ShowPaneByRule(m_wndFigureBasicBar, bShow, true, true, false);
}

void CMainFrame::ShowDesignBar(BOOL bShow) {
  if (m_wndDesignBar.IsVisible() == (bShow != FALSE)) return;
  // Unlike the group and figure bars, this one is activated on showing only when loose, so within
  // a tab group it does not take over the front tab.
  ShowPaneByRule(m_wndDesignBar, bShow, false, true, true);
}

void CMainFrame::ShowNonlinearBar(BOOL bShow) {
  if (m_wndNonlinearBar.IsVisible() == (bShow != FALSE)) return;
  ShowPaneByRule(m_wndNonlinearBar, bShow, false, true, true);
}

void CMainFrame::ShowCheckerBar(BOOL bShow, BOOL bForce) {
  // A forced call passes by both the visibility test and the activation rule, so a bar already
  // visible is activated as well.
  if (bForce) {
    m_wndCheckerBar.ShowControlBar(bShow != FALSE, false, true);
    RecalcLayout(TRUE);
    return;
  }
  if (m_wndCheckerBar.IsVisible() == (bShow != FALSE)) return;
  ShowPaneByRule(m_wndCheckerBar, bShow, false, true, true);
}

void CMainFrame::ShowMembAttrBar(BOOL bShow, BOOL bForce) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // Showing needs a model in pre mode; hiding works in either mode but still needs a model.
  if (!pDoc || (bShow && !pDoc->IsPreMode())) return;
  if (bForce) {
    m_wndMembAttrBar.ShowControlBar(bShow != FALSE, false, true);
    RecalcLayout(TRUE);
  } else if (m_wndMembAttrBar.IsVisible() != (bShow != FALSE)) {
    ShowPaneByRule(m_wndMembAttrBar, bShow, false, true, true);
  }
  // Done even when the visibility did not change, so a repeated call still refreshes the list.
  m_wndMembAttrBar.UpdatePropList();
}
