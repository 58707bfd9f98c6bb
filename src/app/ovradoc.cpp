/*
 * Ties a model document to the main frame, its panel trees and its views. Creating or opening a
 * model attaches the trees, lets the base class bring the model in, fills the trees and then tells
 * the views; closing tells the views first, then detaches the trees and hides the panels before
 * the base class lets the document go. One shared tree state records which document the trees
 * follow, so that a tree made late can catch up. The remaining code finds or creates titled view
 * frames, passes figure calls to the current figure generator, closes checker tables and starts
 * the drawing program.
 */
#include "ovradoc.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/base/appbase.h"
#include "platform/base/dockviewbase.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/db/engine/linearstaticengine.h"
#include "platform/db/modeltables.h"
#include "platform/db/newmodeltemplate.h"
#include "src/app/ovraapp.h"
#include "src/app/ovraview.h"
#include "src/command/commandhelper.h"
#include "src/common/regmsgs.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "src/frame/workspacebar.h"
#include "src/graphic/wqmfigure.h"
#include "src/print/dlgstatectrl.h"
#include "src/trees/wndbars.h"
#include "src/workflow/tavrin.h"
#include "src/worktree/worksctrlbase.h"

const CRuntimeClass COvraDoc::classCOvraDoc{"COvraDoc", RUNTIME_CLASS(CDBDoc),
                                            []() -> CObject* { return new COvraDoc; }};

namespace {

// A bar's tree when it is made. A tree is made when its pane is first shown or its control
// first asked for; one made while a model is open catches up with it then (OnTreeMade).
CWorksCtrlBase* MadeTreeOf(MDockingControlBar* pBar) {
  // A null bar and a hosted control of another class both give null, so callers need only one
  // test.
  return pBar ? dynamic_cast<CWorksCtrlBase*>(pBar->GetMadeHostedCtrl()) : nullptr;
}

// The seven panel trees, in their order.
std::vector<MDockingControlBar*> TreeBars(CMainFrame& frame) {
  return {frame.GetWorkSpaceBar(), frame.GetFigureBar(),  frame.GetFigureBasicBar(), frame.GetDesignBar(),
          frame.GetNonlinearBar(), frame.GetCheckerBar(), frame.GetGroupBar()};
}

// The trees that fill themselves from a model once it is in.
std::vector<MDockingControlBar*> FilledTreeBars(CMainFrame& frame) {
  // These four are also among the seven above, so a tree is attached before it is told to fill.
  return {frame.GetWorkSpaceBar(), frame.GetGroupBar(), frame.GetCheckerBar(), frame.GetNonlinearBar()};
}

bool Holds(const std::vector<MDockingControlBar*>& bars, const MDockingControlBar* pBar) {
  return std::find(bars.begin(), bars.end(), pBar) != bars.end();
}

// The document the trees follow, and whether its model is in.
struct T_TREES_STATE {
  const COvraDoc* pDoc = nullptr;
  // False from AttachTrees(1) until FillTrees, while the model is still coming in. A tree made in
  // that span is only attached; FillTrees fills it afterwards.
  bool bFilled = false;
};

// One state serves the whole program, and each AttachTrees call replaces it. The destructor and
// OnCloseDocument therefore clear it only when it names their own document.
T_TREES_STATE& TreesState() {
  static T_TREES_STATE s;
  return s;
}

// A tree takes up the current document when its window is made; it follows only the document
// the trees are attached to, and none while that one is being closed (hiding a pane can show,
// and so make, another tree of its tab group then).
void OnTreeMade(MDockingControlBar* pBar) {
  const T_TREES_STATE& state = TreesState();
  CMainFrame* pFrame = CMainFrame::Get();
  CWorksCtrlBase* tree = MadeTreeOf(pBar);
  if (!pFrame || !tree || !Holds(TreeBars(*pFrame), pBar)) return;
  // Attaching comes before filling. Once the model is in, a group tree made late gets both calls,
  // while a design tree gets only the attach because its bar is not among the filled ones.
  tree->AttachDocument(state.pDoc ? 1 : 0);
  if (state.pDoc && state.bFilled && Holds(FilledTreeBars(*pFrame), pBar)) tree->OnDocumentReady();
}

// Text without a tab comes back whole, since find then gives npos; "Undo\tCtrl+Z" gives "Undo".
std::string CutAtTab(const std::string& s) { return s.substr(0, s.find('\t')); }

}  // namespace

COvraDoc::COvraDoc() {
  AddDocCommandMap();
  AddDocLabelCommandMap();
  AddDocDisplayCommandMap();
  AddDocExportMap();
  AddDocResultFixtureMap();
  AddDocUpdateMap();
  AddCommandMap({{ID_CHECKER_CLOSE_TABLE, ID_CHECKER_CLOSE_TABLE, [this](UINT) { OnCheckerCloseTable(); }}});
  // Analysis runs solve the model linearly; design has no engine yet.
  GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, std::make_shared<CLinearStaticEngine>());
  // The document owns the generator, and members are destroyed before the base class part, so the
  // generator goes before the CDBDoc it got its database through.
  m_pFigure = std::make_unique<CWQMFigure>();
  m_pFigure->SetModelDB(GetMDBCtrl()->GetDB());
}

COvraDoc::~COvraDoc() {
  // Also covers a document destroyed without OnCloseDocument: a tree made later must not attach on
  // its account.
  if (TreesState().pDoc == this) TreesState() = {};
  // The batch print's remembered options go with the model.
  CDlgStateCtrl::ReleaseDoc(this);
  // The menu gets its Undo and Redo texts back.
  if (CMainFrame* pFrame = CMainFrame::Get()) {
    std::string dummy;
    // This call only asks whether the menu still has the item; the text it reads is dropped.
    if (pFrame->GetMenuItemText(ID_EDIT_UNDO, dummy)) {
      pFrame->SetMenuItemText(ID_EDIT_UNDO, m_strUndoBase);
      pFrame->SetMenuItemText(ID_EDIT_REDO, m_strRedoBase);
    }
  }
  m_strUndoBase.clear();
  m_strRedoBase.clear();
}

void COvraDoc::AttachTrees(int nAttach) {
  // The state is replaced even without a main frame, and the filled mark always starts false. The
  // handler is set on attach and not removed on detach; with no document in the state it passes 0
  // to a new tree.
  TreesState() = {nAttach == 1 ? this : nullptr, false};
  if (nAttach == 1) MDockingControlBar::SetContentMadeHandler(&OnTreeMade);
  CMainFrame* pFrame = CMainFrame::Get();
  if (!pFrame) return;
  for (MDockingControlBar* bar : TreeBars(*pFrame))
    if (CWorksCtrlBase* tree = MadeTreeOf(bar)) tree->AttachDocument(nAttach);
}

void COvraDoc::FillTrees() {
  // Set before the loop, so that OnTreeMade fills trees made from now on. This must follow
  // AttachTrees(1), which resets the mark.
  TreesState().bFilled = true;
  if (CMainFrame* pFrame = CMainFrame::Get())
    for (MDockingControlBar* bar : FilledTreeBars(*pFrame))
      if (CWorksCtrlBase* tree = MadeTreeOf(bar)) tree->OnDocumentReady();
}

void COvraDoc::SetTitle(const std::string& title) {
  // The base class takes the title first, because the frames are asked to refresh their own titles
  // right after it.
  CDBDoc::SetTitle(title);
  for (CView* v : GetViews())
    if (v->IsKindOf(RUNTIME_CLASS(GRenderView)))
      if (CFrameWnd* f = v->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
}

BOOL COvraDoc::OnNewDocument() {
  CMainFrame* pFrame = CMainFrame::Get();
  if (pFrame) pFrame->ShowDockBars();
  // Trees made while the bars were being shown are reached by the loop in AttachTrees, later ones
  // by the handler it sets.
  AttachTrees(1);
  if (!CDBDoc::OnNewDocument()) {
    // The trees must not keep a document that is about to go.
    AttachTrees(0);
    return FALSE;
  }
  // A new model starts with materials, sections and thicknesses for every creation command.
  CNewModelTemplate::Apply(GetMDBCtrl()->GetDB());
  // The works tree shows the new model now that it is the current one.
  FillTrees();
  // The start page closes only once the new model has succeeded; the failure path above leaves it
  // open.
  CloseStartPageView();
  // The listeners that follow the current model (the selection bars, the attribute panel) take
  // it up.
  UpdateAllViews(nullptr, UPDATE_DOCUMENT_ATTACHED);
  // Posted rather than sent, so that the frame handles it from its message queue and not in the
  // middle of this function.
  if (pFrame) pFrame->PostMessage(WM_CREATE_STOR_VIEW_ACTIVE_PLAN_VIEW, 0, 0);
  CCommandHelper::GetInstance()->EndCommand(TRUE, TRUE);
  return TRUE;
}

BOOL COvraDoc::OnOpenDocument(const std::string& path) {
  CMainFrame* pFrame = CMainFrame::Get();
  if (pFrame) pFrame->ShowDockBars();
  AttachTrees(1);
  if (!CDBDoc::OnOpenDocument(path)) {
    // A failed open takes back both earlier steps: the trees let go of the document and the bars
    // are hidden again.
    AttachTrees(0);
    if (pFrame) pFrame->HideDockBars(TRUE);
    return FALSE;
  }
  // The trees fill before the broadcast, so listeners that react to the attached model find them
  // already filled.
  FillTrees();
  UpdateAllViews(nullptr, UPDATE_DOCUMENT_ATTACHED);
  if (pFrame) pFrame->PostMessage(CDocBase::WM_AFTER_OPEN_DOCUMENT, 0, 0);
  CCommandHelper::GetInstance()->EndCommand(TRUE, TRUE);
  CloseStartPageView();
  return TRUE;
}

void COvraDoc::OnCloseDocument() {
  // The listeners forget the model before it goes.
  if (CDBDoc::m_pDBDoc == this) UpdateAllViews(nullptr, UPDATE_DOCUMENT_DETACHED);
  CMainFrame* pFrame = CMainFrame::Get();
  // Cleared before any pane is touched: a tree made while the panes are closed or hidden then gets
  // AttachDocument(0) from OnTreeMade.
  if (TreesState().pDoc == this) TreesState() = {};
  if (pFrame) {
    if (CWorksCtrlBase* t = MadeTreeOf(pFrame->GetWorkSpaceBar())) t->AttachDocument(0);
    // The detail tab is closed whether or not the bar's tree was ever made, so the two steps are
    // tested separately.
    if (CFigureWndBar* bar = pFrame->GetFigureBar()) {
      if (CWorksCtrlBase* t = MadeTreeOf(bar)) t->AttachDocument(0);
      bar->CloseDetailTab(TRUE);
    }
    if (CFigureBasicWndBar* bar = pFrame->GetFigureBasicBar()) {
      if (CWorksCtrlBase* t = MadeTreeOf(bar)) t->AttachDocument(0);
      bar->CloseDetailTab(TRUE);
    }
    if (CDesignWndBar* bar = pFrame->GetDesignBar()) {
      if (CWorksCtrlBase* t = MadeTreeOf(bar)) t->AttachDocument(0);
      bar->CloseDetailDlg();
    }
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (MDockingControlBar* bar : {static_cast<MDockingControlBar*>(pFrame->GetNonlinearBar()),
                                    static_cast<MDockingControlBar*>(pFrame->GetCheckerBar()),
                                    static_cast<MDockingControlBar*>(pFrame->GetGroupBar())})
      if (CWorksCtrlBase* t = MadeTreeOf(bar)) t->AttachDocument(0);
  }
  // Searches this document's views, so it has to run before the base class closes the document.
  CloseFigureQvView();
  CDockViewBase::CloseDockViewAll();
  SetTavrinMode(0);
  CloseTavrinDlg();
  if (pFrame) pFrame->HideDockBars(TRUE);

  CDocument::OnCloseDocument();  // the document is gone after this

  // Only the global and the local frame pointer are used here, because members can no longer be
  // touched. The start page is asked for only when none is open.
  if (!g_pStartPageView && pFrame) pFrame->SendMessage(WM_COMMAND, ID_SHOW_START_PAGE, 0);
}

BOOL COvraDoc::CanCloseFrame(CFrameWnd* pFrame) {
  if (!CDBDoc::CanCloseFrame(pFrame)) return FALSE;
  // A child frame with a non-zero close lock stays open even when the base class agrees. The class
  // test must stay ahead of the static_cast.
  if (pFrame && pFrame->IsKindOf(RUNTIME_CLASS(CChildFrame)) && static_cast<CChildFrame*>(pFrame)->m_nCloseLock != 0)
    return FALSE;
  return TRUE;
}

void COvraDoc::ReadUndoRedoMenuTexts() {
  CMainFrame* pFrame = CMainFrame::Get();
  if (!pFrame) return;
  std::string undo, redo;
  const bool hasUndo = pFrame->GetMenuItemText(ID_EDIT_UNDO, undo);
  const bool hasRedo = pFrame->GetMenuItemText(ID_EDIT_REDO, redo);
  // When neither item is found, the texts captured earlier are kept.
  if (!hasUndo && !hasRedo) return;
  m_strUndoBase = CutAtTab(undo);
  m_strRedoBase = CutAtTab(redo);
}

std::string COvraDoc::GetCheckerCloseHint(UINT n) {
  struct Range {
    UINT first, last;
    const char* hint;
  };
  // Both ends of a range belong to it, and the ranges do not overlap, so their order does not
  // matter. For example, 34543 falls in 34542 to 34546 and gives "FINISH_MBTB_TABLE", while 34605
  // matches nothing and gives an empty string. The tracer table, 34600, has no entry because
  // OnCheckerCloseTable handles it before asking for a hint.
  static const Range kRanges[] = {
      {32861, 32861, "FINISH_MBTB_TABLE"},     {34542, 34546, "FINISH_MBTB_TABLE"},
      {34714, 34714, "FINISH_MBTB_TABLE"},     {34930, 34933, "FINISH_MBTB_TABLE"},
      {34940, 34940, "FINISH_MBTB_TABLE"},     {33009, 33009, "FINISH_STSR_TABLE"},
      {33014, 33014, "FINISH_OVTN_TABLE"},     {33015, 33015, "FINISH_STTIC_TABLE"},
      {33016, 33016, "FINISH_STSIC_TABLE"},    {33018, 33018, "FINISH_STCIC_TABLE"},
      {33064, 33064, "FINISH_LNLD_TABLE"},     {33112, 33112, "FINISH_MODE_TABLE"},
      {33152, 33152, "FINISH_STMASS_TABLE"},   {33154, 33154, "FINISH_STDRFT_TABLE"},
      {33177, 33177, "FINISH_BNDR_OFFS_TABLE"}, {33687, 33687, "FINISH_SBLA_TABLE"},
      {33789, 33789, "FINISH_FORCE_FRAME_TABLE"}, {33818, 33818, "FINISH_MAXFCT_TABLE"},
      {34601, 34604, "FINISH_MAXFCT_TABLE"},   {33826, 33826, "FINISH_STAB_TABLE"},
      {33828, 33828, "FINISH_YIELD_TABLE"},    {34128, 34128, "FINISH_S02Q_TABLE"},
  };
  for (const Range& r : kRanges)
    if (n >= r.first && n <= r.last) return r.hint;
  return {};
}

void COvraDoc::OnCheckerCloseTable() {
  if (!CDBDoc::m_pDBDoc) return;
  const UINT nTable = GetTableID4Checker();
  if (nTable == 0) return;
  // The tracer table has its own ending: its mode stops and the isometric view command is sent,
  // but no step name is broadcast.
  if (nTable == CHECKER_TRACER_TABLE) {
    EndTracerMode();
    if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->SendMessage(WM_COMMAND, ID_VIEW_ISOMETRIC, 0);
    InitTableID4Checker();
    return;
  }
  T_UPDATE_HINT hint;
  // An id outside the table still broadcasts, with an empty step name. The stored id is reset only
  // afterwards, so views can still read it during the update.
  hint.strHint = GetCheckerCloseHint(nTable);
  CDBDoc::m_pDBDoc->UpdateAllViews(nullptr, UPDATE_STEP_FINISHED, &hint);
  InitTableID4Checker();
}

BOOL COvraDoc::IsPost3DTimeHistoryMode() const {
  // The answer comes from record 1 of the current document's table, which need not be this
  // document's. A missing document, database, table or record gives FALSE.
  if (!IsPost3DMode() || !CDBDoc::m_pDBDoc) return FALSE;
  CMDBCtrl* pCtrl = CDBDoc::m_pDBDoc->GetMDBCtrl();
  DB_CDataBase* pDB = pCtrl ? pCtrl->GetDB() : nullptr;
  CClassActl* pActl = pDB ? pDB->GetTable<CClassActl>() : nullptr;
  if (!pActl) return FALSE;
  T_ACTL_D rec;
  if (!pActl->Get(1, rec)) return FALSE;
  return rec.bTimeHistory != 0 ? TRUE : FALSE;
}

std::string COvraDoc::GetPellarPath() {
  // The ".." is folded as text, without looking at the disk: a program path of "/opt/app" gives
  // "/opt/velor Pellar/pellar".
  return (std::filesystem::path(CDBDoc::GetProgramPath()) / ".." / "velor Pellar" / "pellar").lexically_normal().string();
}

void COvraDoc::LaunchPellar() {
  const std::string program = GetPellarPath();
  std::error_code ec;
  // With the error code, a failed lookup counts as a missing file and shows the message instead of
  // throwing.
  if (!std::filesystem::exists(program, ec)) {
    AfxMessageBox(FormatC("Error : Can't run %s", program.c_str()), MB_OK);
    return;
  }
  // An unsaved model has no file the drawing program could import.
  if (GetPathName().empty()) {
    AfxMessageBoxKey("IDS_MAIN_PELLAR_NEEDS_SAVED_MODEL", MB_OK);
    return;
  }
  if (!calyra::StartProcess({program, "/IMPORTFILE=" + GetPathName()}))
    AfxMessageBox(FormatC("Error: Can't run %s.", program.c_str()), MB_OK);
}

// ---------------------------------------------------------------------------------------------
// View and figure callbacks

CFrameWnd* FindTitledViewFrame(const CRuntimeClass* pViewClass, CDocument* pDoc, const std::string& title) {
  if (!pDoc || !pViewClass || !pViewClass->IsDerivedFrom(CTitleCtrlView::GetThisClass())) return nullptr;
  // Views of derived classes match too, and with equal titles the first in the document's view
  // order wins.
  for (CView* v : pDoc->GetViews())
    if (v->IsKindOf(pViewClass) && v->GetWindowTitleName() == title) return v->GetParentFrame();
  return nullptr;
}

CFrameWnd* FindTitledQvViewFrame(const CRuntimeClass* pViewClass, CDocument* pDoc, const std::string& title) {
  // The same search, but the class must derive from CQvView; any other class gives null before a
  // view is looked at.
  if (!pDoc || !pViewClass || !pViewClass->IsDerivedFrom(CQvView::GetThisClass())) return nullptr;
  for (CView* v : pDoc->GetViews())
    if (v->IsKindOf(pViewClass) && v->GetWindowTitleName() == title) return v->GetParentFrame();
  return nullptr;
}

// Goes through the generator's static pointer, not m_pFigure; without a generator the result is 0.
int COvraDoc::MakeMatFigureDWG() { return CWQMFigure::m_pMyself ? CWQMFigure::m_pMyself->MakeDWG_Mat() : 0; }

int COvraDoc::IsFigureQvViewOpen(const std::string& title) {
  return FindTitledQvViewFrame(CWQMQvView::GetThisClass(), this, title) ? 1 : 0;
}

CView* COvraDoc::OpenTitledView(const CRuntimeClass* pViewClass, const std::string& title, bool bSearch,
                                bool bSkipEmpty, int nShowNew) {
  // With bSearch, a view of the class with this title is reused; otherwise the application
  // supplies the frame. With bSkipEmpty, untitled views never match, so an empty title reuses
  // nothing in OpenFigureQvView but can reuse an untitled view in OpenWQMGraphView.
  CFrameWnd* pFrame = nullptr;
  if (bSearch) {
    for (CView* v : GetViews())
      if (v->IsKindOf(pViewClass) && !(bSkipEmpty && v->GetWindowTitleName().empty()) &&
          v->GetWindowTitleName() == title) {
        pFrame = v->GetParentFrame();
        break;
      }
  }
  if (pFrame) {
    pFrame->ActivateFrame(-1);
  } else {
    auto* app = dynamic_cast<CAppBase*>(AfxGetApp());
    // Titled views get a frame of their own for every title.
    pFrame = app ? app->CreateOrActivateFrame(pViewClass, bSearch) : nullptr;
    if (!pFrame) return nullptr;
    // Applies only to a frame the application supplied; a negative value, as the plain graph views
    // pass, skips this step.
    if (nShowNew >= 0) pFrame->ShowWindow(nShowNew);
  }
  CView* pView = pFrame->GetActiveView();
  if (!pView) return nullptr;
  // The title is what later searches compare, so a new view must get it here; on a reused view it
  // already matches.
  pView->SetWindowTitleName(title);
  pFrame->ShowWindow(SW_SHOW);
  UpdateFrameCounts();
  return pView;
}

CView* COvraDoc::OpenFigureQvView(const std::string& title) {
  return OpenTitledView(CWQMQvView::GetThisClass(), title, true, true, SW_SHOWMAXIMIZED);
}

CView* COvraDoc::OpenWQMGraphView(const std::string& title) {
  return OpenTitledView(CWQMGraphView::GetThisClass(), title, true, false, SW_SHOWMAXIMIZED);
}

CView* COvraDoc::OpenGraphView(const std::string& title) {
  return OpenTitledView(CGraphView::GetThisClass(), title, false, false, -1);
}

CView* COvraDoc::OpenXYGraphView(const std::string& title) {
  return OpenTitledView(CXYGraphView::GetThisClass(), title, false, false, -1);
}

CFrameWnd* COvraDoc::OpenTabedXYGraphView(const std::string& /*title*/) {
  auto* app = dynamic_cast<CAppBase*>(AfxGetApp());
  // The title is ignored: the class alone selects the frame, and no view is titled.
  CFrameWnd* pFrame = app ? app->CreateOrActivateFrame(CTabedXYGraphView::GetThisClass()) : nullptr;
  if (!pFrame) return nullptr;
  pFrame->ShowWindow(SW_SHOW);
  UpdateFrameCounts();
  return pFrame;
}

CFrameWnd* COvraDoc::OpenGraphFrame(const std::string& /*title*/) {
  auto* app = dynamic_cast<CAppBase*>(AfxGetApp());
  // Unlike OpenGraphView, this returns the frame itself and leaves its view's title alone.
  CFrameWnd* pFrame = app ? app->CreateOrActivateFrame(CGraphView::GetThisClass()) : nullptr;
  if (!pFrame) return nullptr;
  pFrame->ShowWindow(SW_SHOW);
  UpdateFrameCounts();
  return pFrame;
}

void COvraDoc::CloseFigureQvView() {
  CWQMFigure* pFig = CWQMFigure::m_pMyself;
  if (!pFig || !pFig->m_pFigureWnd) return;
  CFrameWnd* pWndFrame = pFig->m_pFigureWnd->GetParentFrame();
  if (!pWndFrame || !pWndFrame->IsWindowAlive()) return;
  const std::string title = pFig->m_pFigureWnd->GetWindowTitleName();
  // The frame to destroy is looked up again by title among this document's views, so a figure
  // window with no matching view here is left open.
  if (CFrameWnd* pFrame = FindTitledQvViewFrame(CWQMQvView::GetThisClass(), this, title)) pFrame->DestroyWindow();
}

void COvraDoc::DrawFigureBasicForMembTypes(std::vector<int>& membTypes, UINT a, UINT b) {
  // The list is passed on by reference, so changes the generator makes reach the caller; without a
  // generator nothing happens.
  if (CWQMFigure::m_pMyself) CWQMFigure::m_pMyself->DrawFigureBasicForMembTypes(membTypes, a, b);
}

void COvraDoc::DrawFigureBasicForBaseStory(int a, int b) {
  if (CWQMFigure::m_pMyself) CWQMFigure::m_pMyself->DrawFigureBasicForBaseStory(a, b);
}

void COvraDoc::DrawFigurePilotiGuide(UINT a, UINT b, int c) {
  if (CWQMFigure::m_pMyself) CWQMFigure::m_pMyself->DrawFigurePilotiGuide(a, b, c);
}
