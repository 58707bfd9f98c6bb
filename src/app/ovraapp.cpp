#include "ovraapp.h"

#include <algorithm>
#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/base/textutil.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "src/graphic/reportfigurewqm.h"
#include "src/app/doctemplates.h"
#include "src/app/imagefileinfo.h"
#include "src/app/foundationexport.h"
#include "src/app/neutralexport.h"
#include "src/app/ovracmdlineinfo.h"
#include "src/app/productinfoimpl.h"
#include "src/app/serviceagencydgn.h"
#include "src/app/serviceagencymain.h"
#include "src/app/textmodeltargets.h"
#include "src/app/treeworkshostimpl.h"
#include "src/app/viewcmdhost.h"
#include "src/attr/membattrwndbar.h"
#include "src/attr/selectcombo.h"
#include "src/attr/undobutton.h"
#include "src/command/commandhelper.h"
#include "src/command/commandtool.h"
#include "src/common/regmsgs.h"
#include "src/common/webhelpurl.h"
#include "src/dialogs/filefinderdlg.h"
#include "src/frame/convertaccelidtostring.h"
#include "src/frame/crashsave.h"
#include "src/frame/dockdlgbarimpl.h"
#include "src/frame/graphviewimpl.h"
#include "src/frame/loadwordlib.h"
#include "src/frame/mainframe.h"
#include "src/frame/modaldlghotkeyimpl.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/viewpreview.h"
#include "src/print/blackiceprintmgr.h"
#include "src/trees/wndbars.h"
#include "src/truss/trusseditmemb.h"
#include "src/workflow/menupathtool.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinmodulemgr.h"
#include "src/workflow/tavrinstephost.h"

COvraApp* GetOvraApp() { return dynamic_cast<COvraApp*>(AfxGetApp()); }

COvraApp::COvraApp() {
  m_moduleMgr.Initialize(31);
  // The guided workflow keeps its services in the application's modules and resolves menu paths
  // with the interpreter's tool.
  SetTavrinModuleMgr(&m_moduleMgr);
  IMenuPathTool::SetMaker([] { return std::make_unique<CCommandTool>(); });
  CTavrinStepHost::Install([](const std::string& line) { CCommandHelper::GetInstance()->OnCommandLineInput(line, TRUE); });
  AddCommandMap({
      {ID_APP_ABOUT, ID_APP_ABOUT, [this](UINT) { OnAppAbout(); }},
      {ID_SHOW_START_PAGE, ID_SHOW_START_PAGE, [this](UINT) { OnShowStartPage(); }},
      {ID_FILE_OPEN, ID_FILE_OPEN, [this](UINT) { OnFileOpen(); }},
      {ID_FILE_NEW, ID_FILE_NEW, [this](UINT) { CAppBase::OnFileNew(); }},
      {ID_FILE_PRINT_SETUP, ID_FILE_PRINT_SETUP, [this](UINT) { OnFilePrintSetup(); }},
      {ID_HELP, ID_HELP, [this](UINT) { OnHelp(); }},
      {ID_APP_EXIT, ID_APP_EXIT, [this](UINT) { OnAppExit(); }},
  });
}

COvraApp::~COvraApp() {
  CloseAllDocuments();
  if (m_pMainWnd == m_pMainFrame.get()) m_pMainWnd = nullptr;
  m_pMainFrame.reset();
  SetTavrinModuleMgr(nullptr);
}

void COvraApp::RegisterDocTemplates() {
  CDocTemplate::SetResourceMenu(IDR_STARTPAGE, IDR_STARTPAGE);
  CDocTemplate* pFirst = nullptr;
  for (const auto& row : GetModelTemplateRows()) {
    CDocTemplate* t = pFirst
                          ? static_cast<CDocTemplate*>(new CSharedMultiDocTemplate(
                                row.nIDResource, row.pDocClass, row.pFrameClass, row.pViewClass, pFirst))
                          : new CExtMultiDocTemplate(row.nIDResource, row.pDocClass, row.pFrameClass, row.pViewClass);
    t->SetDocString(kModelDocString);
    AddDocTemplate(t);
    if (!pFirst) pFirst = t;
  }
  if (CTestEnvMgr::IsTestEnvYes("SkipStartPage")) return;
  const auto& row = GetStartPageTemplateRow();
  auto* t = new CSharedMultiDocTemplate(row.nIDResource, row.pDocClass, row.pFrameClass, row.pViewClass, pFirst);
  t->SetDocString(kStartDocString);
  AddDocTemplate(t);
  m_pStartPageTemplate = t;
}

namespace {

// The selection toolbar holds the point, member and story combos (the line and area combos have
// no place on it); the undo toolbar the two list buttons.
void RegisterSelectionBarButtons() {
  for (const char* name : {"CSelectPontComboBox", "CSelectMembComboBox", "CSelectStoryComboBox"})
    if (const T_SELECT_COMBO_BUTTON* b = FindSelectComboButton(name))
      RegisterToolBarButtonClass(b->nID, EToolBarButtonKind::ComboBox, b->className);
  for (UINT nID : {CUndoButton::kUndoID, CUndoButton::kRedoID})
    RegisterToolBarButtonClass(nID, EToolBarButtonKind::UndoButton, "CUndoButton");
}

}  // namespace

BOOL COvraApp::InitInstance() {
  m_pszAppName = "Calyra";
  SetRegistryKey("VELOR");
  LoadStdProfileSettings(16);

  CBlackIcePrintMgr_VLX::GetInstance();

  // No saved window layout yet: the first start comes up maximised.
  std::vector<std::string> subKeys;
  if (!CRegistry::GetAllSubKey(GetAppRegistryKey() + "\\" + kWorkspaceSection, subKeys) || subKeys.empty())
    m_nCmdShow = SW_SHOWMAXIMIZED;

  RegisterDocTemplates();
  RegisterSelectionBarButtons();
  RegisterNeutralFileExport();
  RegisterFoundationFileExport();

  // A model named on the command line is read while the window is made.
  COvraCmdLineInfo cmdInfo;
  ParseCommandLine(cmdInfo, m_args);
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen && !cmdInfo.m_strFileName.empty())
    CDBDoc::ReadModelFileAhead(cmdInfo.m_strFileName);

  auto pFrame = std::make_unique<CMainFrame>();
  if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, nullptr)) {
    AfxMessageBox("Failed to load the main frame", MB_OK);
    return FALSE;
  }
  m_pMainFrame = std::move(pFrame);
  m_pMainWnd = m_pMainFrame.get();
  AfxSetMainWndHandle(m_pMainWnd->GetSafeHwnd());
  m_pMainWnd->DragAcceptFiles(TRUE);

  // A plain start shows the start page instead of an empty model, or first offers what a
  // program that did not end cleanly left of its model.
  std::string leftover;
  if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
    cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
    leftover = CCrashSave::FindLeftoverRestoreFile();
    if (leftover.empty()) m_pMainWnd->PostMessage(WM_COMMAND, ID_SHOW_START_PAGE, 0);
  }

  // Bars that a saved layout may have opened, closed in one layout before the window is shown:
  // a page that comes to the front of its group only on the way is not made, nor the page a
  // group shows until then (the window's showing makes the content of the pages on screen).
  IFrameWindow* pWindow = m_pMainFrame->GetWindow();
  if (pWindow) pWindow->HoldLayout(true);
  for (MDockingControlBar* bar : std::initializer_list<MDockingControlBar*>{
           m_pMainFrame->GetGroupBar(), m_pMainFrame->GetFigureBar(), m_pMainFrame->GetFigureBasicBar(),
           m_pMainFrame->GetDesignBar(), m_pMainFrame->GetMembAttrBar(), m_pMainFrame->GetNonlinearBar()})
    CNonlinearWndBar::CloseBar(bar);
  if (pWindow) pWindow->HoldLayout(false);

  m_pMainWnd->ShowWindow(m_nCmdShow);
  m_pMainWnd->UpdateWindow();
  CLoadingStatus::SendCmdToSplash("DONE");

  switch (cmdInfo.m_nShellCommand) {
    case SHELL_START_WITH_WYK:
      m_pMainWnd->PostMessage(WM_START_WITH_WYK_FILE, 0, 0);
      break;
    case SHELL_BATCH_REGRESS:
      m_pMainWnd->PostMessage(WM_START_WITH_BATCH_REGRESS, 0, 0);
      break;
    case SHELL_AUTO_VERIFY:
      m_strAutoVerifyFile = cmdInfo.m_strFileName;
      m_pMainWnd->PostMessage(WM_COMMAND, ID_AUTO_VERIFY_RESULTS, 0);
      break;
    default:
      if (!ProcessShellCommand(cmdInfo)) return FALSE;
      break;
  }

  if (!leftover.empty() && !OfferLeftoverRestoreFile(leftover))
    m_pMainWnd->PostMessage(WM_COMMAND, ID_SHOW_START_PAGE, 0);

  if (CTestEnvMgr::IsTestEnvST("[Ovra]OpenRecentFile", "yes")) {
    const std::string file =
        calyra::Trim(CRegistry::GetProfileStringW("Software\\VELOR\\Calyra\\Recent File List", "File1", ""));
    std::error_code ec;
    if (!file.empty() && std::filesystem::exists(file, ec)) OpenDocumentFile(file);
  }
  return TRUE;
}

BOOL COvraApp::OfferLeftoverRestoreFile(const std::string& path) {
  const int nAnswer = AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_OFFER_RESTORE_FILE_s"), path),
                                    MB_YESNOCANCEL | MB_ICONQUESTION);
  if (nAnswer == IDCANCEL) return FALSE;
  // Taken as this program's own copy either way: kept while the model it holds is unsaved.
  const std::string own = CCrashSave::ClaimLeftoverRestoreFile(path);
  if (own.empty()) return FALSE;
  if (nAnswer == IDYES && OpenDocumentAsNew(own)) return TRUE;
  if (nAnswer == IDNO) CCrashSave::RemoveOwnRestoreFile();
  return FALSE;
}

int COvraApp::ExitInstance() {
  CCrashSave::RemoveOwnRestoreFile();
  CWebHelpURL::Release();
  if (CDBLib::Restart()) {
    CDBLib::SetRestart(0);
    calyra::StartProcess({CProduct::GetProgramFile().string()});
  }
  return CAppBase::ExitInstance();
}

BOOL COvraApp::PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYF1) {
    m_nHelpRequested = 1;
    if (m_pMainWnd) m_pMainWnd->PostMessage(WM_COMMAND, ID_HELP, 0);
  }
  return CAppBase::PreTranslateMessage(message, wParam, lParam);
}

BOOL COvraApp::CheckDocumentFile(const std::string& path) {
  return CDBDoc::CheckModelFile(path, GetModelDocument() == nullptr);
}

void COvraApp::OnCheckedDocumentFileDone() { CDBDoc::ForgetCheckedModel(); }

void COvraApp::OnHelp() {
  if (!m_nHelpRequested) return;
  m_nHelpRequested = 0;
  if (m_pMainWnd) m_pMainWnd->OnHelp();
}

void COvraApp::OnAppExit() {
  m_bExiting = 1;
  if (auto* pFrame = dynamic_cast<CMainFrameBase*>(m_pMainWnd)) pFrame->OnClose();
}

void COvraApp::OnAppAbout() {
  ModalRequest req;
  req.kind = "CAboutDlg";
  req.caption = m_pszAppName;
  RunModal(req);
}

void COvraApp::OnFilePrintSetup() {
  ModalRequest req;
  req.kind = "PrintSetup";
  RunModal(req);
}

void COvraApp::OnFileOpen() {
  // OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT
  constexpr DWORD kFlags = 0x4 | 0x2;
  CMainFileFinderNewDlg dlg(TRUE, "tvlq", "*.tvlq", kFlags, "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||");
  if (dlg.DoModal() == IDOK) OpenDocumentFile(dlg.GetPathName());
}

CFrameWnd* COvraApp::GetStartPageFrame() {
  if (!m_pStartPageTemplate) return nullptr;
  CDocument* pDoc = m_pStartPageTemplate->GetDocuments().empty() ? m_pStartPageTemplate->OpenDocumentFile(nullptr, TRUE)
                                                                 : m_pStartPageTemplate->GetDocuments().front();
  if (!pDoc || pDoc->GetViews().empty()) return nullptr;
  return pDoc->GetViews().front()->GetParentFrame();
}

void COvraApp::OnShowStartPage() {
  if (CTestEnvMgr::IsTestEnvYes("SkipStartPage")) return;
  // Once the main frame began to close, no page is made for it.
  if (auto* pMainFrame = dynamic_cast<CMainFrameBase*>(m_pMainWnd); pMainFrame && pMainFrame->IsClosing()) return;
  // A page made now loads in its first update; only a page that was already there loads again.
  const bool bWasShown = m_pStartPageTemplate && !m_pStartPageTemplate->GetDocuments().empty();
  CFrameWnd* pFrame = GetStartPageFrame();
  if (!pFrame) return;
  auto* pMain = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
  auto* pChild = dynamic_cast<CMDIChildWnd*>(pFrame);
  if (pMain && pChild) {
    pMain->MDIActivate(pChild);
    pChild->ActivateFrame();
  }
  CDocument* pDoc = pFrame->GetActiveDocument();
  if (!pDoc || pDoc->GetViews().empty()) return;
  CView* pView = pDoc->GetViews().front();
  if (bWasShown && pView->IsKindOf(RUNTIME_CLASS(CStartPageViewNew)))
    static_cast<CStartPageViewNew*>(pView)->RefreshPage();
}

namespace {
// The static start of the program, before the application's start-up runs: the splash status,
// the messages, the dialog docking bar and the graph-view callback, the hot keys of modal
// dialogs and the product information, the text loader, then the service agency and the model
// file's preview picture.
struct InitStatics {
  InitStatics() {
    static CLoadingStatus loadingStatus("Calyra.exe");
    RegisterProgramMessages();
    CDockDlgBarImpl::GetInstance();
    static CGraphViewImpl graphView;
    CModalDlgHotKeyImpl::MakeInstance();
    // The workflow's titles and tooltip show the shortcuts of its two commands.
    SetTavrinAccelLookup([](UINT nCmd) {
      std::string text;
      GetAccelIDToString()->Lookup(nCmd, text);
      return text;
    });
    CProductInfoImpl::MakeInstance();
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CServiceAgencyMain::Register();
    // No design engine yet: the design service answers no to every request.
    CServiceAgencyDgn::Register();
    CImageFileInfo::InstallModelFileHooks();
    // The preview picture is the current model view's.
    CImageFileInfo::SetSnapshotSource(&MakeModelPreviewPng);
    CViewCmdHostImpl::Install();
    CTextModelTargets::Install();
    CTreeWorksHostImpl::Install();
    CTrussEditMemb::InstallAttrTrussHost();
    CLoadWordLib::InstallReportEditorHost();
    // The calculation report's plan and load pages draw through the model's figure generator.
    CReportFigureWQM::Register();
  }
} g_initStatics;
}  // namespace
