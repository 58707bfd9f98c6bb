// The main frame's command map: its own messages, the registered messages of the application,
// the document and the libraries, the pane and view commands, help, and the window procedure.
#include "mainframehandlers.h"

#include <algorithm>
#include <map>
#include <optional>

#include "mainframe.h"
#include "platform/base/appbase.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/textutil.h"
#include "platform/base/usagecounter.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/dbutil.h"
#include "src/command/commandhelper.h"
#include "src/command/commandinputedit.h"
#include "src/common/commandids.h"
#include "src/common/regmsgs.h"
#include "src/common/webhelpurl.h"
#include "src/frame/applook.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/ribbontooltipctrl.h"
#include "src/frame/tooltiphelper.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/grenderview.h"
#include "src/print/blackiceprintmgr.h"
#include "src/tools/autoverifier.h"
#include "src/tools/regressionutil.h"
#include "src/trees/checkerworksctrl.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinprtsubjectdlg.h"
#include "src/workflow/tavrinmodedlgs.h"

namespace {

// Commands of the frame that only its map knows.
constexpr UINT ID_WINDOW_CUSTOMIZE = 32771;
constexpr UINT ID_USER_TOOLBAR_FIRST = 32797;
constexpr UINT ID_USER_TOOLBAR_LAST = 32813;
constexpr UINT ID_CUSTOMIZE_TOOLBAR = 33825;
constexpr UINT ID_FILE_EXPLORER = 34138;
constexpr UINT ID_SHOW_COMMAND_BAR = kCmdShowCommandPane;
constexpr UINT ID_HIDE_COMMAND_BAR = 502;
constexpr UINT ID_FOCUS_COMMAND_LINE = kCmdFocusCommandPane;
constexpr UINT ID_GOTO_COMMAND_LINE = 34473;
constexpr UINT ID_FOCUS_COMMAND_LINE2 = 34571;
constexpr UINT ID_CAPTION_VIEW = 33745;
constexpr UINT ID_ACTIVATE_MODEL_VIEW = 34913;
constexpr UINT ID_MEMBER_SELECT = 34600;
constexpr UINT ID_UPDATE_CURRENT_MODEL_VIEW = 34680;
constexpr UINT ID_RUN_WQMVIEW_FOR_TEST = 32982;
constexpr UINT ID_IMPORT_WYK_FILE = 32831;
constexpr UINT ID_TAVRIN = 33831;
constexpr UINT ID_BATCH_OUTPUT = 34233;
constexpr UINT ID_ANALYSIS_START = 34687;
constexpr UINT ID_ANALYSIS_END_SUCCESS = 34688;
constexpr UINT ID_ANALYSIS_END_FAILED = 34689;
constexpr UINT ID_DESIGN_END_SUCCESS = 34690;
constexpr UINT ID_EMPTY_1 = 32817;
constexpr UINT ID_EMPTY_2 = 32818;
constexpr UINT ID_EMPTY_3 = 32826;
constexpr UINT ID_ALWAYS_ENABLED_1 = 34311;
constexpr UINT ID_ALWAYS_ENABLED_2 = 34410;
constexpr UINT ID_FIT_TO_WINDOW = 33118;
constexpr UINT ID_SHOW_RIBBON_BAR = 33664;
constexpr UINT ID_HIDE_RIBBON_BAR = 33665;
constexpr UINT ID_STORY_INFORMATION = 34719;
constexpr WPARAM GRID_CMD_STORY_INFORMATION = 700;

// The addresses of the maker's sites.
constexpr const char* kArchitectureSite = "https://building.example.com/";
constexpr const char* kArchitectureServicePage = "https://building.example.com/service/intro";
constexpr const char* kSupportSite = "https://support.example.com";

// Help and support links: the command, its address and the key its use is counted under.
struct T_HELP_LINK {
  UINT nID;
  std::string address;
  const char* usageKey;  // null: not counted
};

const std::vector<T_HELP_LINK>& HelpLinks() {
  static const std::vector<T_HELP_LINK> links = {
      {34681, FormatC("%s/M_main_menu/M10_Vocabulary/가.htm", (std::string(kOnlineManualAddress) + "100").c_str()),
       "HLPDICT"},
      {34682, kArchitectureSite, nullptr},
      {34686, std::string(kSupportSite) + "/hc/ko", nullptr},
      {34684, std::string(kSupportSite) + "/hc/ko/categories/19132794001049-이벤트", "HLPEDU"},
      {35020, kArchitectureServicePage, "HLPGUID"},
      {34928, std::string(kSupportSite) + "/hc/ko/categories/15196210467609", "HLPGUID"},
      {34683, std::string(kSupportSite) + "/hc/ko/p/gate_product_overview", "HLPPROD"},
      {34685, std::string(kSupportSite) + "/hc/ko/p/gate_requests", "HLPSPT"},
  };
  return links;
}

// The record that the in-process sender hands over, only for the length of its send.
const T_DISP_FONTS* g_pSendingDispFonts = nullptr;

template <class T>
class SendingGuard {
 public:
  SendingGuard(const T*& slot, const T* p) : m_slot(slot), m_saved(slot) { slot = p; }
  ~SendingGuard() { m_slot = m_saved; }

 private:
  const T*& m_slot;
  const T* m_saved;
};

// A captured file's name is taken only when it is a plain text of a sensible length.
bool IsAcceptablePrinterFileName(const std::string& name) {
  if (name.find('\0') != std::string::npos) return false;
  // Characters, not bytes: UTF-8 continuation bytes do not count.
  const size_t chars = static_cast<size_t>(
      std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
  return chars <= PRINTER_NOTIFY_MAX_NAME;
}

CAppBase* App() { return dynamic_cast<CAppBase*>(AfxGetApp()); }

// The 3-D model mode for the views made within a scope; always off again at its end.
struct T3DModelMode {
  T3DModelMode() { GRenderView::Set3DModelModeST(TRUE); }
  ~T3DModelMode() { GRenderView::Set3DModelModeST(FALSE); }
};

// The parent frame of the first view of the class on the document whose title contains the text.
CFrameWnd* FindBuildingViewFrame(const CRuntimeClass* pClass, CDocument* pDoc, const std::string& text) {
  if (!pClass || !pDoc || !pClass->IsDerivedFrom(RUNTIME_CLASS(GRenderView))) return nullptr;
  for (CView* v : pDoc->GetViews())
    if (v->IsKindOf(pClass) && v->GetWindowTitleName().find(text) != std::string::npos) return v->GetParentFrame();
  return nullptr;
}

// A dialog of the program, run modally.
int RunDialog(const std::string& kind, std::map<std::string, std::string> params = {}) {
  ModalRequest req;
  req.kind = kind;
  req.params = std::move(params);
  return RunModal(req).code;
}

void OpenHelpAddress(const std::string& address) {
  if (!address.empty()) calyra::OpenWithDesktop(address);  // a failure reports nothing
}

}  // namespace

CMainFrameLinks& CMainFrameLinks::Get() {
  static CMainFrameLinks links;
  return links;
}

LRESULT SendApplyDispFonts(HWND hFrame, T_DISP_FONTS* pFonts) {
  SendingGuard<T_DISP_FONTS> guard(g_pSendingDispFonts, pFonts);
  return ::SendMessage(hFrame, WM_APPLY_DISP_FONTS, 0, reinterpret_cast<LPARAM>(pFonts));
}

bool GetStartFileArgument(const std::vector<std::string>& args, std::string& file) {
  if (args.size() != 2) return false;
  file = calyra::Trim(args[1]);
  return !file.empty();
}

std::string GetCheckRecordFile(const CDBDoc& doc) {
  if (doc.GetPathName().empty()) return {};
  return CDBLib::MakeFileNameWithNewExt(doc.GetPathName(), ".bck");
}

namespace {

// The model check has ended: tell the listeners, keep the check record beside the model and
// warn about results that need further review.
void OnCheckingEnd(const CRegressionUtil* pRegression) {
  // A regression run checks models on its own.
  if (pRegression && pRegression->IsRunning()) return;
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  // The check record, its preparation and the progress dialog come with the checker.
  T_UPDATE_HINT hint;
  hint.strHint = "FINISH_CHECKING";
  pDoc->UpdateAllViews(nullptr, UPDATE_STEP_FINISHED, &hint);

  CMainFrameLinks& links = CMainFrameLinks::Get();
  // A model that has no file yet has no place for the record beside it.
  if (const std::string file = GetCheckRecordFile(*pDoc); !file.empty() && links.saveCheckRecord)
    links.saveCheckRecord(file);
  if (links.existNoGoodResult && links.existNoGoodResult()) AfxMessageBox(kCheckNeedsReviewText, MB_OK);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The map

void CMainFrame::InitMessageMap() {
  auto doc = [] { return CDBDoc::m_pDBDoc; };
  auto checkVisible = [](CCmdUI* p, const MDockingControlBar* bar) { p->SetCheck(bar && bar->IsVisible() ? 1 : 0); };
  auto toggle = [this](MDockingControlBar* bar, bool bActivateOnlyWhenLoose) {
    if (bar) TogglePane(*bar, bActivateOnlyWhenLoose);
  };
  // The command pane comes up (when hidden) and its prompt takes the keys.
  auto focusCommandLine = [this](UINT) {
    CCommandBar* bar = GetCommandBar();
    if (!bar) return;
    if (!bar->IsVisible()) {
      bar->ShowControlBar(true, false, true);
      RecalcLayout(TRUE);
    }
    bar->SetFocusToPrompt();
  };
  auto runKeyword = [](const char* keyword) {
    CCommandHelper* h = CCommandHelper::GetInstance();
    h->EndCommand(TRUE, FALSE);
    h->OnCommandLineInput(keyword, FALSE);
  };
  // A new building view of the model, beside the one the model opened with.
  auto newBuildingView = [](bool b3DModel) {
    CAppBase* app = App();
    if (!app) return;
    std::optional<T3DModelMode> mode;
    if (b3DModel) mode.emplace();
    if (app->GetView(RUNTIME_CLASS(GKVWView))) app->CreateOrActivateFrame(RUNTIME_CLASS(GKVWView), true);
  };

  std::vector<CommandEntry> commands = {
      {ID_WINDOWS_DIALOG, ID_WINDOWS_DIALOG, [](UINT) { RunDialog("WindowsDialog"); }},
      {ID_WINDOW_CUSTOMIZE, ID_WINDOW_CUSTOMIZE,
       [](UINT) {
         RunDialog("ToolbarCustomize", {{"userToolbars", "1"}});
       }},
      {ID_CUSTOMIZE_TOOLBAR, ID_CUSTOMIZE_TOOLBAR, [runKeyword](UINT) { runKeyword("CUSTOMIZE"); }},
      // The look command (the other looks of the menu stay unrouted).
      {ID_VIEW_APPLOOK_2000, ID_VIEW_APPLOOK_2000, [this](UINT n) { OnApplicationLook(n); }},
      {ID_FILE_EXPLORER, ID_FILE_EXPLORER, [runKeyword](UINT) { runKeyword("DIR"); }},
      // The toolbar list of the toolbar menu: shows or hides the toolbar of that place.
      {ID_USER_TOOLBAR_FIRST, ID_USER_TOOLBAR_LAST, [this](UINT n) { m_wndToolBars.OnListCommand(n); }},
      {ID_VIEW_WORKSPACE, ID_VIEW_WORKSPACE, [this, toggle](UINT) { toggle(GetWorkSpaceBar(), false); }},
      {ID_VIEW_GROUPING, ID_VIEW_GROUPING, [this, toggle](UINT) { toggle(GetGroupBar(), false); }},
      {ID_VIEW_FIGURE, ID_VIEW_FIGURE, [this, toggle](UINT) { toggle(GetFigureBar(), true); }},
      {ID_VIEW_FIGURE_BASIC, ID_VIEW_FIGURE_BASIC, [this, toggle](UINT) { toggle(GetFigureBasicBar(), true); }},
      {ID_VIEW_DESIGN, ID_VIEW_DESIGN, [this, toggle](UINT) { toggle(GetDesignBar(), true); }},
      {ID_VIEW_NONLINEAR, ID_VIEW_NONLINEAR, [this, toggle](UINT) { toggle(GetNonlinearBar(), true); }},
      {ID_VIEW_CHECKER, ID_VIEW_CHECKER,
       [this](UINT) {
         // Only hides: the checker shows the pane itself when it has results.
         if (CCheckerWndBar* bar = GetCheckerBar()) bar->ShowControlBar(false, false, false);
         RecalcLayout(TRUE);
       }},
      {ID_VIEW_MEMB_ATTR, ID_VIEW_MEMB_ATTR,
       [this](UINT) {
         CMembAttrWndBar* bar = GetMembAttrBar();
         if (bar) bar->ShowControlBar(true, false, true);
         RecalcLayout(TRUE);
         if (bar) bar->UpdatePropList();
       }},
      {ID_VIEW_OUTPUT, ID_VIEW_OUTPUT,
       [this](UINT) {
         CCommandBar* bar = GetCommandBar();
         if (!bar) return;
         const bool wasHidden = !bar->IsVisible();
         TogglePane(*bar, false);
         if (wasHidden) bar->SetFocusToPrompt();
       }},
      {ID_SHOW_COMMAND_BAR, ID_SHOW_COMMAND_BAR,
       [this](UINT) {
         CCommandBar* bar = GetCommandBar();
         if (!bar || bar->IsVisible()) return;
         bar->ShowControlBar(true, false, false);
         RecalcLayout(TRUE);
       }},
      {ID_HIDE_COMMAND_BAR, ID_HIDE_COMMAND_BAR,
       [this](UINT) {
         CCommandBar* bar = GetCommandBar();
         if (!bar || !bar->IsVisible()) return;
         bar->ShowControlBar(false, false, true);
         RecalcLayout(TRUE);
       }},
      {ID_FOCUS_COMMAND_LINE, ID_FOCUS_COMMAND_LINE, focusCommandLine},
      {ID_GOTO_COMMAND_LINE, ID_GOTO_COMMAND_LINE, focusCommandLine},
      {ID_FOCUS_COMMAND_LINE2, ID_FOCUS_COMMAND_LINE2, focusCommandLine},
      {ID_VIEW_DLGBAR, ID_VIEW_DLGBAR,
       [this](UINT) {
         CDockDlgBarImpl& bar = CDockDlgBarImpl::GetInstance();
         bar.ShowControlBar(!bar.IsVisible(), false, bar.IsAutoHideMode());
         RecalcLayout(TRUE);
       }},
      {ID_VIEW_TOOLBOX, ID_VIEW_TOOLBOX, [this, toggle](UINT) { toggle(GetToolBox(), false); }},
      {ID_NEW_PLAN_VIEW, ID_NEW_PLAN_VIEW, [newBuildingView](UINT) { newBuildingView(false); }},
      {ID_NEW_STORY_VIEW, ID_NEW_STORY_VIEW, [newBuildingView](UINT) { newBuildingView(true); }},
      {ID_CAPTION_VIEW, ID_CAPTION_VIEW,
       [](UINT) {
         CAppBase* app = App();
         if (!app) return;
         CFrameWnd* pFrame = nullptr;
         {
           T3DModelMode mode;
           if (!app->GetView(RUNTIME_CLASS(GKVWView))) return;
           pFrame = app->CreateOrActivateFrame(RUNTIME_CLASS(GKVWView), true);
           if (!pFrame) return;
           // The small overview keeps its own title, which the title refresh leaves alone.
           if (CView* v = pFrame->GetActiveView())
             v->SetWindowTitleName(CMsgDll::pfuncLoadStr("IDS_GR_RenderEngine__ViewTitle_Caption"));
           if (auto* child = dynamic_cast<CChildFrame*>(pFrame)) child->SetTopMost();
         }
         pFrame->ShowWindow(SW_SHOWNORMAL);
         if (CView* v = pFrame->GetActiveView()) v->PostMessage(WM_COMMAND, ID_FIT_TO_WINDOW, 0);
         IUsageCounter::Use("SKYVIEW", 1);
       }},
      {ID_ACTIVATE_MODEL_VIEW, ID_ACTIVATE_MODEL_VIEW,
       [this](UINT) {
         CFrameWnd* f = FindBuildingViewFrame(RUNTIME_CLASS(GKVWView), CDBDoc::m_pDBDoc,
                                              CMsgDll::pfuncLoadStr("IDS_GR_RenderEngine__ViewTitle_Model"));
         if (auto* child = dynamic_cast<CMDIChildWnd*>(f)) MDIActivate(child);
       }},
      // The tracer's choice of the story or result view by check mode comes with the checker;
      // until then the member selection opens a story view.
      {ID_MEMBER_SELECT, ID_MEMBER_SELECT,
       [doc, newBuildingView](UINT) {
         if (doc()) newBuildingView(true);
       }},
      // Re-applies the display settings of the views; they come with the display options.
      {ID_UPDATE_CURRENT_MODEL_VIEW, ID_UPDATE_CURRENT_MODEL_VIEW, [](UINT) {}},
      {ID_RUN_WQMVIEW_FOR_TEST, ID_RUN_WQMVIEW_FOR_TEST,
       [](UINT) {
         CAppBase* app = App();
         if (!app) return;
         if (auto* child = dynamic_cast<CChildFrame*>(app->CreateOrActivateFrame(RUNTIME_CLASS(GKVWView), false)))
           child->SetFrameTitle("TEST POST VIEW");
       }},
      {ID_IMPORT_WYK_FILE, ID_IMPORT_WYK_FILE,
       [this](UINT) {
         // Only into the new model: a New that was cancelled or failed leaves the open one alone.
         if (!CDBDoc::MadeNewModelByFileNew(this)) return;
         if (IDBUtil* util = IDBUtil::Instance()) util->ImportWYKFileWithDialog();
       }},
      {ID_TAVRIN, ID_TAVRIN,
       [](UINT) {
         static bool s_bOpen = false;  // the practice-subject dialog is up
         if (s_bOpen || g_pCurrentTavrinDlg || g_pCurrentTavrinPrtSubjectDlg || IsTavrinModeDlgOpen()) return;
         s_bOpen = true;
         RunDialog("CTavrinPrtSubjectDlg", {{"option", "0"}});
         s_bOpen = false;
       }},
      {ID_BATCH_OUTPUT, ID_BATCH_OUTPUT,
       [](UINT) {
         RunDialog("CBatchOutputDlg", {{"initPos", "1,0,0"}});
       }},
      {ID_AUTO_VERIFY_RESULTS, ID_AUTO_VERIFY_RESULTS,
       [](UINT) {
         const CAppBase* app = dynamic_cast<CAppBase*>(AfxGetApp());
         const std::string name = app ? app->GetAutoVerifyFile() : std::string();
         // The run the program was started for ends it unasked; a run chosen from the menu asks
         // before the program ends.
         static bool s_bStartRunDone = false;
         CAutoVerifierHost host(nullptr, name.empty() || s_bStartRunDone);
         s_bStartRunDone = true;
         CAutoVerifier(&host).Run(name);
       }},
      {ID_ANALYSIS_START, ID_ANALYSIS_START,
       [this](UINT) {
         if (m_pRegressionUtil) m_pRegressionUtil->OnAnalysisStarted();
       }},
      {ID_ANALYSIS_END_SUCCESS, ID_ANALYSIS_END_SUCCESS,
       [this](UINT) {
         if (m_pRegressionUtil) m_pRegressionUtil->OnAnalysisSucceeded();
       }},
      {ID_ANALYSIS_END_FAILED, ID_ANALYSIS_END_FAILED,
       [this](UINT) {
         if (m_pRegressionUtil) m_pRegressionUtil->OnAnalysisFailed();
       }},
      {ID_DESIGN_END_SUCCESS, ID_DESIGN_END_SUCCESS,
       [this](UINT) {
         if (m_pRegressionUtil) m_pRegressionUtil->OnDesignSucceeded();
       }},
      {ID_EMPTY_1, ID_EMPTY_1, [](UINT) {}},
      {ID_EMPTY_2, ID_EMPTY_2, [](UINT) {}},
      {ID_EMPTY_3, ID_EMPTY_3, [](UINT) {}},
  };
  for (const T_HELP_LINK& link : HelpLinks())
    commands.push_back({link.nID, link.nID, [&link](UINT) {
                          CWebHelpURL::Instance();
                          OpenHelpAddress(link.address);
                          if (link.usageKey) IUsageCounter::Use(link.usageKey, 1);
                        }});
  AddCommandMap(std::move(commands));

  // Update rules.
  auto needDoc = [doc](CCmdUI* p) { p->Enable(doc() ? TRUE : FALSE); };
  // Result panes: only in result mode; leaving it hides them.
  auto resultPaneUpdate = [this, doc, checkVisible](CCmdUI* p, MDockingControlBar* bar) {
    CDBDoc* d = doc();
    if (!d) {
      p->Enable(FALSE);
    } else if (!d->IsPostMode()) {
      if (bar && bar->IsVisible()) {
        bar->ShowControlBar(false, false, bar->IsAutoHideMode() || !bar->IsTabbed());
        RecalcLayout(TRUE);
      }
      p->Enable(FALSE);
    }
    checkVisible(p, bar);
  };
  AddUpdateMap({
      {ID_VIEW_WORKSPACE, ID_VIEW_WORKSPACE,
       [this, needDoc, checkVisible](CCmdUI* p) {
         needDoc(p);
         checkVisible(p, GetWorkSpaceBar());
       }},
      {ID_VIEW_TOOLBOX, ID_VIEW_TOOLBOX,
       [this, needDoc, checkVisible](CCmdUI* p) {
         needDoc(p);
         checkVisible(p, GetToolBox());
       }},
      {ID_VIEW_OUTPUT, ID_VIEW_OUTPUT,
       [this, needDoc, checkVisible](CCmdUI* p) {
         needDoc(p);
         checkVisible(p, GetCommandBar());
       }},
      {ID_VIEW_GROUPING, ID_VIEW_GROUPING,
       [this, needDoc, checkVisible](CCmdUI* p) {
         needDoc(p);
         checkVisible(p, GetGroupBar());
       }},
      {ID_VIEW_MEMB_ATTR, ID_VIEW_MEMB_ATTR,
       [this, doc, checkVisible](CCmdUI* p) {
         p->Enable(doc() && doc()->IsPreMode() ? TRUE : FALSE);
         checkVisible(p, GetMembAttrBar());
       }},
      {ID_VIEW_FIGURE, ID_VIEW_FIGURE, [this, resultPaneUpdate](CCmdUI* p) { resultPaneUpdate(p, GetFigureBar()); }},
      {ID_VIEW_FIGURE_BASIC, ID_VIEW_FIGURE_BASIC,
       [this, resultPaneUpdate](CCmdUI* p) { resultPaneUpdate(p, GetFigureBasicBar()); }},
      {ID_VIEW_NONLINEAR, ID_VIEW_NONLINEAR,
       [this, resultPaneUpdate](CCmdUI* p) { resultPaneUpdate(p, GetNonlinearBar()); }},
      {ID_VIEW_CHECKER, ID_VIEW_CHECKER,
       [this, doc, checkVisible](CCmdUI* p) {
         const auto& enable = CMainFrameLinks::Get().isCheckerResultEnable;
         p->Enable(doc() && enable && enable() ? TRUE : FALSE);
         checkVisible(p, GetCheckerBar());
       }},
      {ID_VIEW_DLGBAR, ID_VIEW_DLGBAR, [checkVisible](CCmdUI* p) { checkVisible(p, &CDockDlgBarImpl::GetInstance()); }},
      {ID_NEW_PLAN_VIEW, ID_NEW_PLAN_VIEW,
       [doc](CCmdUI* p) { p->Enable(doc() && !doc()->IsPostMode() ? TRUE : FALSE); }},
      {ID_NEW_STORY_VIEW, ID_NEW_STORY_VIEW, needDoc},
      {ID_CAPTION_VIEW, ID_CAPTION_VIEW, needDoc},
      {ID_CUSTOMIZE_TOOLBAR, ID_CUSTOMIZE_TOOLBAR, needDoc},
      {ID_FILE_EXPLORER, ID_FILE_EXPLORER, needDoc},
      {ID_WINDOW_CUSTOMIZE, ID_WINDOW_CUSTOMIZE, [](CCmdUI* p) { p->Enable(TRUE); }},
      {ID_IMPORT_WYK_FILE, ID_IMPORT_WYK_FILE, [](CCmdUI* p) { p->Enable(TRUE); }},
      {ID_ALWAYS_ENABLED_1, ID_ALWAYS_ENABLED_1, [](CCmdUI* p) { p->Enable(TRUE); }},
      {ID_ALWAYS_ENABLED_2, ID_ALWAYS_ENABLED_2, [](CCmdUI* p) { p->Enable(TRUE); }},
      // A place of the toolbar list: checked while its toolbar shows, disabled past the list.
      {ID_USER_TOOLBAR_FIRST, ID_USER_TOOLBAR_LAST,
       [this](CCmdUI* p) {
         const COvraToolBar* bar = m_wndToolBars.FromListCommand(p->m_nID);
         p->Enable(bar ? TRUE : FALSE);
         p->SetCheck(bar && bar->IsVisible() ? 1 : 0);
       }},
      {ID_EMPTY_1, ID_EMPTY_1, [](CCmdUI*) {}},
      {ID_EMPTY_2, ID_EMPTY_2, [](CCmdUI*) {}},
      {ID_EMPTY_3, ID_EMPTY_3, [](CCmdUI*) {}},
      {ID_VIEW_DESIGN, ID_VIEW_DESIGN, [](CCmdUI*) {}},
  });

  // Messages.
  // The start-up messages: registered ids exist only inside this process, so they come from the
  // application's own start-up, and they act only on the program's own command line.
  auto startRegression = [this](WPARAM, LPARAM) -> LRESULT {
    std::string file;
    CWinApp* app = AfxGetApp();
    if (app && GetStartFileArgument(app->m_args, file) && m_pRegressionUtil) m_pRegressionUtil->StartRegression(file);
    return 0;
  };
  AddMessageMap({
      {CDocBase::WM_AFTER_OPEN_DOCUMENT,
       [this, doc](WPARAM, LPARAM) -> LRESULT {
         if (doc() && !doc()->IsPostMode()) PostMessage(WM_COMMAND, ID_NEW_STORY_VIEW, 0);
         // The model has its path now: the check tree looks for the check record beside it. A
         // tree not made yet is not made for it: the record is looked for without it.
         if (auto* pChecker = dynamic_cast<CCheckerWorksCtrl*>(GetCheckerBar()->GetMadeHostedCtrl()))
           pChecker->OnUpdate(nullptr, CCheckerWorksCtrl::kUpdateCheckReload, nullptr);
         else if (doc())
           CCheckerWorksCtrl::ReloadCheckFilesWithoutTree(doc());
         return 0;
       }},
      // After a new model: a story view beside the plan view, then the plan view in front.
      {WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW,
       [this, newBuildingView](WPARAM, LPARAM) -> LRESULT {
         newBuildingView(true);
         SendMessage(WM_MDINEXT, 0, 0);
         return 0;
       }},
      {WM_START_WITH_BATCH_REGRESS, startRegression},
      {WM_START_WITH_OVRA_REGRESSION, startRegression},
      {WM_START_WITH_WYK_FILE,
       [this](WPARAM, LPARAM) -> LRESULT {
         std::string file;
         CWinApp* app = AfxGetApp();
         if (!app || !GetStartFileArgument(app->m_args, file)) return 0;
         SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
         if (IDBUtil* util = IDBUtil::Instance()) util->ImportWYKFile(file, 0);
         return 0;
       }},
      // The member-creation dialog follows the view mode; it comes with the creation commands.
      {WM_UPDATE_VIEW_MODE, [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      {WM_PROP_SECT_LIST,
       [](WPARAM w, LPARAM l) -> LRESULT {
         return CCommandHelper::GetInstance()->StartSectItemCommand(static_cast<int>(w), static_cast<int>(l));
       }},
      {DMSG_DESIGNCOMMAND_REGRESSION, [](WPARAM w, LPARAM l) -> LRESULT { return HandleRegressionRequest(w, l); }},
      {DMSG_DESIGNCOMMAND_SET, [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      // The design library's ends: the grouping, the optimum reports and the pre-sections come
      // with that library; the save after a design is the frame's.
      {RegisterWindowMessage(mainframemsg::kDesignEnd),
       [this](WPARAM, LPARAM) -> LRESULT {
         SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
         return 0;
       }},
      {RegisterWindowMessage(mainframemsg::kCheckingEnd),
       [this](WPARAM, LPARAM) -> LRESULT {
         OnCheckingEnd(m_pRegressionUtil.get());
         return 0;
       }},
      {RegisterWindowMessage(mainframemsg::kOptimalDesignEnd), [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      {RegisterWindowMessage(mainframemsg::kPreDesignEnd), [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      {RegisterWindowMessage(mainframemsg::kFndPreDesignEnd), [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      {RegisterWindowMessage(mainframemsg::kCommandOvraGrid),
       [this](WPARAM w, LPARAM) -> LRESULT {
         // The grid manager's other commands come with the grid manager.
         if (w == GRID_CMD_STORY_INFORMATION) PostMessage(WM_COMMAND, ID_STORY_INFORMATION, 0);
         return 0;
       }},
      {RegisterWindowMessage(mainframemsg::kShowRibbonBar),
       [this](WPARAM, LPARAM) -> LRESULT {
         SendMessage(WM_COMMAND, ID_SHOW_RIBBON_BAR, 0);
         return 0;
       }},
      {RegisterWindowMessage(mainframemsg::kHideRibbonBar),
       [this](WPARAM, LPARAM) -> LRESULT {
         SendMessage(WM_COMMAND, ID_HIDE_RIBBON_BAR, 0);
         return 0;
       }},
      // The close button of a pane: the dialog docking pane closes its dialog by hiding.
      {RegisterWindowMessage(mainframemsg::kPressCloseButton),
       [this](WPARAM, LPARAM l) -> LRESULT {
         CDockDlgBarImpl& bar = CDockDlgBarImpl::GetInstance();
         if (l != reinterpret_cast<LPARAM>(static_cast<MDockingControlBar*>(&bar)) || !bar.HasWindow()) return 0;
         bar.ShowControlBar(false, false, false);
         RecalcLayout(TRUE);
         return 1;
       }},
      // The toolbar menu and reset come with the toolbars.
      {RegisterWindowMessage(mainframemsg::kToolbarMenu), [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      {RegisterWindowMessage(mainframemsg::kResetToolbar), [](WPARAM, LPARAM) -> LRESULT { return 0; }},
      {WM_PRINTER_NOTIFY,
       [](WPARAM w, LPARAM l) -> LRESULT {
         // Only the record of an in-process send is read; anything else is dropped.
         const T_PRINTER_NOTIFY* pSending = GetSendingPrinterNotify();
         if (w == 0 || w != reinterpret_cast<WPARAM>(pSending)) return 0;
         const T_PRINTER_NOTIFY& n = *pSending;
         I_BlackIcePrintMgr_LNKVLX* mgr = I_BlackIcePrintMgr_LNKVLX::Instance();
         if (!mgr) return 0;
         switch (n.nKind) {
           case 3:
             if (IsAcceptablePrinterFileName(n.fileName)) mgr->AddFileFromNotice3(n.fileName);
             break;
           case 4:
             if (IsAcceptablePrinterFileName(n.fileName)) mgr->AddFileFromNotice4(n.fileName);
             break;
           case 7:
             if (l != 0) mgr->ApplyCaptureSettings(reinterpret_cast<CCaptureSettings*>(l));
             break;
           default:
             break;
         }
         return 0;
       }},
      {WM_APPLY_DISP_FONTS,
       [this](WPARAM, LPARAM l) -> LRESULT {
         T_DISP_FONTS* pFonts = nullptr;
         if (l != 0) {
           if (l != reinterpret_cast<LPARAM>(g_pSendingDispFonts)) return 0;
           pFonts = reinterpret_cast<T_DISP_FONTS*>(l);
         } else if (CDBDoc::m_pDBDoc) {
           pFonts = CDBDoc::m_pDBDoc->GetDispOptFonts();
         }
         if (!pFonts) return 0;
         CFontUtil* fu = CFontUtil::GetInstance();
         pFonts->dlg.nSize = std::clamp(pFonts->dlg.nSize, CFontUtil::kMinDlgSize, CFontUtil::kMaxDlgSize);
         fu->SetName_dlg(pFonts->dlg.strFaceName);
         fu->SetSize_dlg(pFonts->dlg.nSize);
         if (fu->IsCopyPending()) {
           pFonts->second = pFonts->dlg;
           fu->SetCopyPending(false);
         }
         pFonts->ribbon.nSize = std::clamp(pFonts->ribbon.nSize, CFontUtil::kMinRibbonSize, CFontUtil::kMaxRibbonSize);
         fu->SetName_Ribbon(pFonts->ribbon.strFaceName);
         fu->SetSize_Ribbon(pFonts->ribbon.nSize);
         fu->SetMVisualFont();
         // The panes' controls and the ribbon redraw with the new fonts when laid out again.
         RecalcLayout(TRUE);
         return 0;
       }},
      // Activates the next child frame after the given one (0: the active one), or the previous
      // one when lParam is not 0.
      {WM_MDINEXT,
       [this](WPARAM w, LPARAM l) -> LRESULT {
         const std::vector<CMDIChildWnd*>& children = GetChildren();
         if (children.empty()) return 0;
         CMDIChildWnd* from = MDIGetActive();
         if (w != 0)
           for (CMDIChildWnd* c : children)
             if (c->GetSafeHwnd() == static_cast<HWND>(w)) from = c;
         auto it = std::find(children.begin(), children.end(), from);
         const size_t n = children.size();
         size_t i = 0;  // without a reference child: the first one
         if (it != children.end()) {
           const size_t at = static_cast<size_t>(it - children.begin());
           i = l == 0 ? (at + 1) % n : (at + n - 1) % n;
         }
         MDIActivate(children[i]);
         return 0;
       }},
  });
}

void CMainFrame::TogglePane(MDockingControlBar& bar, bool bActivateOnlyWhenLoose) {
  const bool bActivate = !bActivateOnlyWhenLoose || bar.IsAutoHideMode() || !bar.IsTabbed();
  bar.ShowControlBar(!bar.IsVisible(), false, bActivate);
  RecalcLayout(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Help

void CMainFrame::OnHelp() {
  // The frame itself: its resource id is its help id.
  WinHelp(HID_BASE_RESOURCE + m_nIDResource, 1);
}

void CMainFrame::WinHelp(DWORD dwData, UINT /*nCmd*/) {
  const DWORD now = GetTickCount();
  // F1 over a control asks twice: first with the control's context, then with the frame's
  // default one. The second request is dropped when it follows within 1.5 s. Context 0 means
  // no request was made yet.
  if (m_nLastHelpContext != 0 && now - m_nLastHelpClock <= 1500 && m_nLastHelpContext != HELP_CONTEXT_DEFAULT &&
      dwData == HELP_CONTEXT_DEFAULT)
    return;

  CWebHelpURL* pTable = CWebHelpURL::Instance();
  std::string page;
  // F1 while a ribbon or toolbar tooltip is on screen: the page of that tooltip's command.
  if (m_pShownTooltip && g_bRibbonTooltipShown &&
      CToolTipHelper::Instance().GetHelpAddress(g_nRibbonTooltipCmdID, page)) {
    if (!page.empty()) OpenHelpAddress(page);
  } else {
    if (!pTable || !pTable->GetHelpURL(dwData, page))
      page = std::string(kOnlineManualAddress) + "100" + "/M_main_menu/M00_Mainpage/Intro.htm";
    OpenHelpAddress(page);
  }
  m_nLastHelpClock = now;
  m_nLastHelpContext = dwData;
}

// ---------------------------------------------------------------------------------------------
// Window procedure and closing

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A close from inside the frame while the report editor is in front closes the editor's
  // frame, not the program; the program's own Exit always closes the program.
  if (message == WM_CLOSE) {
    const CAppBase* app = dynamic_cast<CAppBase*>(AfxGetApp());
    CView* pView = GetActiveView();
    const auto& takesClose = CMainFrameLinks::Get().reportEditorTakesClose;
    if (!(app && app->IsExiting()) && pView && pView->IsKindOf(RUNTIME_CLASS(CAMRWordView)) && takesClose &&
        takesClose()) {
      if (CFrameWnd* pFrame = pView->GetParentFrame()) {
        pFrame->SendMessage(WM_CLOSE, 0, 0);
        return 0;
      }
    }
  }
  return CMainFrameBase::WindowProc(message, wParam, lParam);
}

void CMainFrame::OnClose() {
  // Not under the start page's waiting script: closed once it has its answer.
  if (IsStartPageScriptWaiting()) {
    g_pStartPageView->DeferClose(this);
    return;
  }
  CMainFrameBase::OnClose();
}
