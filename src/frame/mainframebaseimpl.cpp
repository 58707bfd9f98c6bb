/*
 * Carries service calls to one of three places, looking the main frame up anew in each method, so
 * no frame or panel pointer outlives a call. Panel calls take a bar from the frame, then use the
 * bar's own methods or the local helpers that reach the tree hosted in it. Command calls use the
 * frame only as a test that the program window exists, then go to the CCommandHelper singleton.
 * The view queries combine the current I_ModelBase state with the class of the active view.
 */
#include "mainframebaseimpl.h"

#include "platform/base/updatebus.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/frame/mainframe.h"
#include "src/frame/viewclasses.h"
#include "src/trees/wndbars.h"
#include "src/worktree/worksctrlbase.h"

namespace {

// Null for a null bar, for a bar that hosts nothing and for one whose hosted control is not a
// CWorksCtrlBase, so callers need a single test.
CWorksCtrlBase* TreeOf(const MDockingControlBar* pBar) {
  return pBar ? dynamic_cast<CWorksCtrlBase*>(pBar->GetHostedCtrl()) : nullptr;
}

// Closes a result panel as its close button does, then disables and hides its tree's items.
void CloseResultBar(MDockingControlBar* pBar) {
  if (!pBar) return;
  CNonlinearWndBar::CloseBar(pBar);
  // A bar without such a tree is still closed; only this step is skipped.
  if (CWorksCtrlBase* pTree = TreeOf(pBar)) pTree->HideAllItems(TRUE);
}

// Accepts a null bar, because TreeOf turns it into a null tree; the bar's visibility is not looked
// at.
void RebuildTree(MDockingControlBar* pBar) {
  if (CWorksCtrlBase* pTree = TreeOf(pBar)) pTree->ShowAndRebuild();
}

// The active view of the main frame's active child frame, tested against a class.
int IsActiveViewOf(CMainFrame* pFrame, const CRuntimeClass* pClass) {
  CMDIChildWnd* pChild = pFrame->MDIGetActive();
  CView* pView = pChild ? pChild->GetActiveView() : nullptr;
  return pView && pView->IsKindOf(pClass) ? 1 : 0;
}

}  // namespace

void I_MainFrameBaseImpl::CancelCommand() {
  // Same effect as EndCommand(1, 1) below.
  if (CMainFrame::Get()) CCommandHelper::GetInstance()->EndCommand(TRUE, TRUE);
}

CWorkspaceBar* I_MainFrameBaseImpl::GetWorkSpaceBarImpl() {
  CMainFrame* pFrame = CMainFrame::Get();
  return pFrame ? pFrame->GetWorkSpaceBar() : nullptr;
}

int I_MainFrameBaseImpl::IsToolbarButtonCheckedImpl(UINT nID) {
  CMainFrame* pFrame = CMainFrame::Get();
  return pFrame ? pFrame->IsViewModeCommandOn(nID) : 0;
}

void I_MainFrameBaseImpl::SetCheckToolbarButtonImpl(UINT nID, BOOL bOn) {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->ApplyViewModeCommand(nID, bOn);
}

void I_MainFrameBaseImpl::ResetSelectMode() {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->PostResetSelectMode();
}

// Counterpart of RestoreAfterAnalysisRun: this one pins the command bar, that one restores it.
void I_MainFrameBaseImpl::PrepareAnalysisRun() {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->PinCommandBar();
}

void I_MainFrameBaseImpl::RestoreAfterAnalysisRun() {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->RestoreCommandBar();
}

void I_MainFrameBaseImpl::RebuildFigureTree() {
  if (CMainFrame* pFrame = CMainFrame::Get()) RebuildTree(pFrame->GetFigureBar());
}

void I_MainFrameBaseImpl::CloseFigureBar() {
  if (CMainFrame* pFrame = CMainFrame::Get()) CloseResultBar(pFrame->GetFigureBar());
}

void I_MainFrameBaseImpl::OpenFigureDetailTab() {
  CMainFrame* pFrame = CMainFrame::Get();
  // The conditional folds a missing frame and a missing bar into one null, so one test covers
  // both.
  if (CFigureWndBar* pBar = pFrame ? pFrame->GetFigureBar() : nullptr) pBar->OpenDetailTab();
}

void I_MainFrameBaseImpl::CloseFigureDetailTab(BOOL bDestroyWindow) {
  CMainFrame* pFrame = CMainFrame::Get();
  if (CFigureWndBar* pBar = pFrame ? pFrame->GetFigureBar() : nullptr) pBar->CloseDetailTab(bDestroyWindow);
}

// The argument has no effect: ShowFigureBar(0) and ShowFigureBar(1) do the same.
void I_MainFrameBaseImpl::ShowFigureBar(int /*nIgnored*/) {
  if (CMainFrame* pFrame = CMainFrame::Get()) CWorkspaceBar::ShowBar(pFrame->GetFigureBar());
}

BOOL I_MainFrameBaseImpl::IsFigureBarVisible() {
  CMainFrame* pFrame = CMainFrame::Get();
  CFigureWndBar* pBar = pFrame ? pFrame->GetFigureBar() : nullptr;
  // A missing bar counts as not visible.
  return pBar && pBar->IsVisible() ? TRUE : FALSE;
}

void I_MainFrameBaseImpl::ShowWorkSpaceBar(int /*nIgnored*/) {
  if (CMainFrame* pFrame = CMainFrame::Get()) CWorkspaceBar::ShowBar(pFrame->GetWorkSpaceBar());
}

void I_MainFrameBaseImpl::RebuildFigureBasicTree() {
  if (CMainFrame* pFrame = CMainFrame::Get()) RebuildTree(pFrame->GetFigureBasicBar());
}

void I_MainFrameBaseImpl::CloseFigureBasicBar() {
  if (CMainFrame* pFrame = CMainFrame::Get()) CloseResultBar(pFrame->GetFigureBasicBar());
}

void I_MainFrameBaseImpl::OpenFigureBasicDetailTab() {
  CMainFrame* pFrame = CMainFrame::Get();
  if (CFigureBasicWndBar* pBar = pFrame ? pFrame->GetFigureBasicBar() : nullptr) pBar->OpenDetailTab();
}

void I_MainFrameBaseImpl::CloseFigureBasicDetailTab(BOOL bDestroyWindow) {
  CMainFrame* pFrame = CMainFrame::Get();
  if (CFigureBasicWndBar* pBar = pFrame ? pFrame->GetFigureBasicBar() : nullptr) pBar->CloseDetailTab(bDestroyWindow);
}

void I_MainFrameBaseImpl::ShowFigureBasicBar(int /*nIgnored*/) {
  if (CMainFrame* pFrame = CMainFrame::Get()) CWorkspaceBar::ShowBar(pFrame->GetFigureBasicBar());
}

BOOL I_MainFrameBaseImpl::IsFigureBasicBarVisible() {
  CMainFrame* pFrame = CMainFrame::Get();
  CFigureBasicWndBar* pBar = pFrame ? pFrame->GetFigureBasicBar() : nullptr;
  return pBar && pBar->IsVisible() ? TRUE : FALSE;
}

void I_MainFrameBaseImpl::CloseDesignBar() {
  if (CMainFrame* pFrame = CMainFrame::Get()) CloseResultBar(pFrame->GetDesignBar());
}

// The design bar's details are a dialog, where the two figure bars use a tab.
void I_MainFrameBaseImpl::OpenDesignDetailDlg() {
  CMainFrame* pFrame = CMainFrame::Get();
  if (CDesignWndBar* pBar = pFrame ? pFrame->GetDesignBar() : nullptr) pBar->OpenDetailDlg();
}

void I_MainFrameBaseImpl::CloseDesignDetailDlg() {
  CMainFrame* pFrame = CMainFrame::Get();
  if (CDesignWndBar* pBar = pFrame ? pFrame->GetDesignBar() : nullptr) pBar->CloseDetailDlg();
}

void I_MainFrameBaseImpl::CloseNonlinearBar() {
  if (CMainFrame* pFrame = CMainFrame::Get()) CloseResultBar(pFrame->GetNonlinearBar());
}

int I_MainFrameBaseImpl::RunVdrawDialog(int nKind, int nValue) {
  CMainFrame* pFrame = CMainFrame::Get();
  // A 0 can also mean that there was no frame, so it does not prove that the dialog ran.
  return pFrame ? pFrame->DoModalVdrawDlg(nKind, nValue) : 0;
}

void I_MainFrameBaseImpl::NotifyMainDBChanged() {
  if (!CMainFrame::Get() || !CDBDoc::m_pDBDoc) return;
  CMDBCtrl* pMDB = CDBDoc::m_pDBDoc->GetMDBCtrl();
  // The current database is tested first, so IsDBMain is not asked without one. While a database
  // other than the main one is current, no update goes out.
  if (pMDB->GetCurrentDB() && pMDB->IsDBMain()) CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_MAIN_DB_VIEW, nullptr);
}

int I_MainFrameBaseImpl::IsKVWPlaneViewActive() {
  CMainFrame* pFrame = CMainFrame::Get();
  I_ModelBase* pModel = I_ModelBase::GetCurMySelfST();
  // The mode alone is not enough: with plane-view mode on but a CQvView active, the class test
  // below still gives 0.
  if (!pFrame || !pModel || !pModel->IsKVWPlaneViewMode()) return 0;
  return IsActiveViewOf(pFrame, RUNTIME_CLASS(GKVWView));
}

int I_MainFrameBaseImpl::IsQvViewActive() {
  CMainFrame* pFrame = CMainFrame::Get();
  // Only the existence of the model state counts here; its plane-view mode is not asked, unlike in
  // IsKVWPlaneViewActive.
  if (!pFrame || !I_ModelBase::GetCurMySelfST()) return 0;
  return IsActiveViewOf(pFrame, RUNTIME_CLASS(CQvView));
}

void I_MainFrameBaseImpl::ShowMembAttrBar(BOOL bShow) {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->ShowMembAttrBar(bShow, TRUE);
}

int I_MainFrameBaseImpl::IsCommandActive() {
  // Without a frame the answer is the same as for an idle interpreter.
  if (!CMainFrame::Get()) return 0;
  return CCommandHelper::GetInstance()->IsCommandActive() ? 1 : 0;
}

// Does not end a running command first, as the runKeyword lambda in CMainFrame::InitMessageMap
// does; a caller that needs a fresh start calls EndCommand before it.
int I_MainFrameBaseImpl::RunCommandKeyword(const std::string& line) {
  if (!CMainFrame::Get()) return 0;
  return CCommandHelper::GetInstance()->OnCommandLineInput(line, FALSE);
}

// Both flags pass through unchanged, so the caller can choose what CancelCommand fixes:
// EndCommand(1, 0) cancels without asking for the selection to be cleared.
void I_MainFrameBaseImpl::EndCommand(int nCancel, int nUnselect) {
  if (CMainFrame::Get()) CCommandHelper::GetInstance()->EndCommand(nCancel, nUnselect);
}

std::string I_MainFrameBaseImpl::GetCommandText() {
  if (!CMainFrame::Get()) return {};
  return CCommandHelper::GetInstance()->GetCommandText();
}

// Without a frame the text is dropped, not kept for later.
void I_MainFrameBaseImpl::PrintMessage(const std::string& text) {
  if (CMainFrame* pFrame = CMainFrame::Get()) pFrame->PrintMessage(0, 0, text);
}
