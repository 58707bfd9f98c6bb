/*
 * Connects the step list, its bar and the windows with the main program. Attach installs the hooks
 * through which the model refills the bar and refreshes images; OnInitDialog then measures the
 * window and loads the items of the current mode. Bar and page actions arrive as item indices or
 * command words and end in a page, a help address or a command posted to the main window. Model
 * changes arrive through OnUpdate and redraw step images or close the dialog.
 */
#include "tavrindlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbutil.h"
#include "src/common/regmsgs.h"
#include "src/common/webhelpurl.h"
#include "src/workflow/class2menuidmapper.h"
#include "src/workflow/menuavailability.h"
#include "src/workflow/menufinderbypath.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinminidlg.h"
#include "src/workflow/tavrinsteprunner.h"
#include "src/workflow/urlonceopener.h"

CTavrinDlg::CTavrinDlg() { g_pCurrentTavrinDlg = this; }

CTavrinDlg::~CTavrinDlg() {
  // A newer dialog may have recorded itself meanwhile; its pointer must stay.
  if (g_pCurrentTavrinDlg == this) g_pCurrentTavrinDlg = nullptr;
}

// Must run before OnInitDialog, which needs the window and, through the loaders, the hooks. The
// hooks capture this object; the model holding them is its member. A mini dialog that already
// exists is kept on a second call.
void CTavrinDlg::Attach(ITavrinDlgWnd* pWnd, ITavrinMiniWnd* pMini) {
  m_pWnd = pWnd;
  if (pWnd) m_bar.SetTree(pWnd->GetTree());
  if (pMini && !m_pMiniDlg) m_pMiniDlg = std::make_unique<CTavrinMiniDlg>(pMini);
  m_model.m_fnFillStepTree = [this] { m_bar.FillStepTree(); };
  m_model.m_fnUpdateStepImages = [this] { UpdateStepImages(nullptr); };
}

void CTavrinDlg::OnInitDialog() {
  if (!m_pWnd) return;
  std::string title = kTitle;
  const std::string key = GetTavrinHotKeyText();
  if (!key.empty()) title += " [ " + key + " ]";
  m_pWnd->SetWndTitle(title);

  int nViewWidth = 0, nViewHeight = 0;
  if (!m_pWnd->GetViewClientSize(nViewWidth, nViewHeight)) return;  // no page view: an empty frame

  const std::string& folder = GetTavrinContentFolder();
  int x = 0, y = 0;
  if (m_pWnd->GetViewAreaOrigin(x, y)) {
    const T_TAVRIN_RECT rect = m_pWnd->GetWindowRect();
    int nPageWidth = nViewWidth, nPageHeight = nViewHeight;
    ReadTavrinPageSize(folder, &nPageWidth, &nPageHeight, nViewWidth, nViewHeight);
    // The window grows by the difference between wanted page and present view, so frame and pane
    // keep their size: a window 900 wide with a view of 600 and a page of 700 becomes 1000.
    const int nWidth = rect.Width() + (nPageWidth - nViewWidth);
    const int nHeight = rect.Height() + (nPageHeight - nViewHeight);
    m_pWnd->MoveWindow({x + 2, y + 2, x + 2 + nWidth, y + 2 + nHeight});
  }
  const T_TAVRIN_RECT rect = m_pWnd->GetWindowRect();
  // Everything beside the pane, frame included: a window of 1000 with a pane of 250 gives 750. It
  // has to be measured while the pane is still unfolded, hence before practice mode folds it
  // below; ToggleStepTree computes both its widths from it.
  m_nPageWidth = rect.Width() - m_pWnd->GetPaneRect().Width();
  m_nDlgHeight = rect.Height();

  const int nMode = GetTavrinMode();
  if (nMode == TAVRIN_MODE_PRACTICE) {
    ToggleStepTree();
    m_pWnd->SetWndTitle(CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_TRAINING_GUIDE"));
  } else if (nMode == TAVRIN_MODE_PROJECT) {
    m_pWnd->SetWndTitle(CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_TECHNICAL_GUIDE"));
  }
  // The menu tree must be ready before the practice items load, since loading them triggers
  // UpdateStepImages, which uses it.
  m_menuTree.Build(CMenuFinderByPath::kMenuID);
  if (nMode == TAVRIN_MODE_PRACTICE)
    LoadPracticeItems(folder);
  else if (nMode == TAVRIN_MODE_PROJECT)
    LoadProjectItems(folder);
}

// The members are cleared before the window goes, so code reached during its destruction finds no
// window. DestroyWnd must not lead to OnWindowDestroyed here, because both functions delete the
// object. Callers may not use the object afterwards.
void CTavrinDlg::DestroyWindow() {
  ITavrinDlgWnd* pWnd = m_pWnd;
  m_pWnd = nullptr;
  m_bar.SetTree(nullptr);
  if (pWnd) pWnd->DestroyWnd();  // the mini window goes with it
  delete this;
}

void CTavrinDlg::OnWindowDestroyed() {
  m_pWnd = nullptr;
  m_bar.SetTree(nullptr);
  delete this;
}

void CTavrinDlg::ShowAndActivate() {
  if (!m_pWnd) return;
  m_pWnd->ShowWnd(true);
  m_pWnd->Activate();
}

void CTavrinDlg::Toggle() {
  if (!m_pWnd) return;
  ITavrinMiniWnd* pMini = m_pMiniDlg ? m_pMiniDlg->GetWnd() : nullptr;
  // The order of the tests matters: a shown mini window means the dialog is folded, so it comes
  // back; a covered dialog is raised; what remains is a visible dialog, which is folded.
  if (pMini && pMini->IsWndShown()) {
    pMini->HideWnd();
    m_pWnd->ShowWnd(true);
    m_pWnd->EnableWnd();
    return;
  }
  if (m_pWnd->IsCovered()) {
    m_pWnd->BringToTop();
    return;
  }
  const bool bWasActive = m_pWnd->IsWndActive();
  const T_TAVRIN_RECT rect = m_pWnd->GetWindowRect();
  // The main window takes over the activation before the dialog is hidden, but only if the dialog
  // had it; otherwise the active window is left alone.
  if (bWasActive) m_pWnd->ActivateMainWindow();
  m_pWnd->ShowWnd(false);
  if (pMini) {
    m_pMiniDlg->MoveToIfUnmoved(rect.left, rect.top);
    pMini->ShowNoActivate();
  }
}

// With a pane of 250 and a page part of 750, folding saves 250, sets the pane's width to 0 and the
// dialog's to 750; unfolding gives 250 + 750 = 1000 again. The top left corner stays, and the
// height comes from OnInitDialog, not from the present window.
void CTavrinDlg::ToggleStepTree() {
  if (!m_pWnd) return;
  const T_TAVRIN_RECT dlg = m_pWnd->GetWindowRect();
  T_TAVRIN_RECT pane = m_pWnd->GetPaneRect();
  int nWidth = 0;
  if (m_bTreeFolded) {
    pane.right = pane.left + m_nSavedPaneWidth;
    m_bTreeFolded = false;
    m_pWnd->MovePane(pane);
    nWidth = m_nSavedPaneWidth + m_nPageWidth;
  } else {
    m_nSavedPaneWidth = pane.Width();
    pane.right = pane.left;
    m_bTreeFolded = true;
    m_pWnd->MovePane(pane);
    nWidth = m_nPageWidth;
  }
  m_pWnd->MoveWindow({dlg.left, dlg.top, dlg.left + nWidth, dlg.top + m_nDlgHeight});
  m_pWnd->RecalcLayout();
}

// The words for customizing, stepping and help are posted to the bar as commands and so run after
// this call has returned; the others act at once. An unknown word does nothing.
void CTavrinDlg::RunTavrinWord(const std::string& word) {
  if (word == "Customize") {
    ::PostMessage(m_bar.GetSafeHwnd(), WM_COMMAND, CTavrinBar::ID_CUSTOMIZE);
  } else if (word == "Step") {
    ::PostMessage(m_bar.GetSafeHwnd(), WM_COMMAND, CTavrinBar::ID_MOVE_TO_STEP);
  } else if (word == "TreeOn") {
    if (m_bTreeFolded) ToggleStepTree();  // a shown pane stays as it is
  } else if (word == "TreeOff") {
    if (!m_bTreeFolded) ToggleStepTree();  // a folded pane keeps the width it is to come back with
  } else if (word == "Prev") {
    m_bar.SelectPrevStep();
  } else if (word == "Next") {
    m_bar.SelectNextStep();
  } else if (word == "Help") {
    ::PostMessage(m_bar.GetSafeHwnd(), WM_COMMAND, CTavrinBar::ID_HELP_FOR_COMMAND);
  } else if (word == "Hide") {
    ToggleTavrinDlg();
  }
}

void CTavrinDlg::ShowStepPage(int nItem) {
  const T_TAVRIN_ITEM& item = m_model.m_items.at(static_cast<size_t>(nItem));
  if (m_pWnd && !item.strPage.empty()) m_pWnd->ShowPage(m_model.m_strContentFolder + item.strPage);
  // The current key is recorded even for an item without a page.
  SetTavrinCurrentItemKey(item.strItem);
}

void CTavrinDlg::RunStep(int nItem) {
  const T_TAVRIN_ITEM& item = m_model.m_items.at(static_cast<size_t>(nItem));
  UINT nID = 0;
  // In project info mode the item's own menu id is the command. The other modes look up its
  // function path, and the three marker words between # signs stand for no command.
  if (GetTavrinMode() == TAVRIN_MODE_PROJECT_INFO) {
    if (item.nMenuID > 0) nID = static_cast<UINT>(item.nMenuID);
  } else if (!item.strFunction.empty() && item.strFunction != "#None#" && item.strFunction != "#Info#" &&
             item.strFunction != "#Plan#") {
    nID = FindMenuIdByPath(item.strFunction);
  }
  if (nID == 0) return;
  if (item.nMenuID > 0 && !IsMenuCommandAvailable(static_cast<UINT>(item.nMenuID))) {
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_CANNOT_EXECUTE_MENU", MB_OK);
    return;
  }
  ExecuteMenuCommand(nID);
}

void CTavrinDlg::ShowStepHelp(int nItem) {
  if (!m_pWnd) return;
  const T_TAVRIN_ITEM& item = m_model.m_items.at(static_cast<size_t>(nItem));
  CUrlOnceOpener::OpenUrlOnce(item.strHelp.empty() ? std::string(CWebHelpURL::kDefaultManualAddress) : item.strHelp);
}

void CTavrinDlg::GoToStep(int nItem) {
  // A copy, so the later steps do not depend on the item list staying unchanged while the import
  // and the commands run.
  const T_TAVRIN_ITEM item = m_model.m_items.at(static_cast<size_t>(nItem));
  if (item.strStep.empty()) return;
  IDBUtil* pUtil = IDBUtil::Instance();
  if (!AfxGetMainWndHandle() || !pUtil) return;
  // A STEP that is no plain file name replays nothing; the rest of the step still runs, as it
  // does after a failed import.
  const std::string path = CTavrinStepRunner::GetStepFilePath(m_model.m_strContentFolder, item.strStep);
  if (!path.empty()) pUtil->ImportWYKFile(path, 1);
  // The order is import, command list, menu command, message. The menu command is only posted, so
  // the message box can appear before it has run.
  CTavrinStepRunner::RunCommandList(item.strStepCmd);
  if (const UINT nID = FindMenuIdByPath(item.strStepMenu)) ExecuteMenuCommand(nID);
  if (!item.strStepMsg.empty()) AfxMessageBox(item.strStepMsg, MB_OK);
}

void CTavrinDlg::GetNeighbourItemKey(int nItem, int nWhich, std::string& key) const {
  key.clear();
  const int nTarget = nWhich == 1 ? nItem - 1 : nWhich == 2 ? nItem + 1 : nItem;
  // With three items, index 2 and "after" give target 3, which is past the end, so the key stays
  // empty. Index -1 with "after" would give the valid target 0; the test of nItem itself refuses
  // that.
  if (nItem < 0 || nTarget < 0 || static_cast<size_t>(nTarget) >= m_model.m_items.size()) return;
  key = m_model.m_items[static_cast<size_t>(nTarget)].strItem;
}

void CTavrinDlg::ExecuteMenuCommand(UINT nID) {
  // An open modal dialog blocks the command, so the request is refused with a message and nothing
  // is posted.
  if (ExistModalDlg()) {
    AfxMessageBoxKey("IDS_MAIN_MODAL_DIALOG_EXIST_ERROR", MB_OK);
    return;
  }
  // As a menu choice: the main window is activated (from this dialog), then gets the command.
  constexpr UINT kWmActivate = 0x0006;  // WM_ACTIVATE
  constexpr WPARAM kWaActive = 1;
  // The three messages are posted in the order activation, command, notice to this dialog. The
  // caller returns before the command runs and learns nothing of its outcome.
  if (m_pWnd) m_pWnd->ActivateMainWindow();
  ::PostMessage(AfxGetMainWndHandle(), kWmActivate, kWaActive, static_cast<LPARAM>(GetSafeHwnd()));
  ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, nID, 0);
  ::PostMessage(GetSafeHwnd(), RWM_ON_AFTER_EXECMENU, 0, 0);
}

UINT CTavrinDlg::FindMenuIdByPath(const std::string& path) const {
  if (path.empty()) return 0;
  CMenuFinderByPath* pFinder = CMenuFinderByPath::GetInstance();
  const int nFound = pFinder ? pFinder->FindMenuId(path) : 0;
  return nFound > 0 ? static_cast<UINT>(nFound) : 0;
}

// A null pIds means no restriction by id. Without a document the database pointer passed on is
// null. The free function of the same name needs its global qualifier, as the member would hide
// it.
void CTavrinDlg::UpdateStepImages(const std::set<UINT>* pIds) {
  std::vector<T_TAVRIN_STEP_REF> steps;
  steps.reserve(m_model.m_items.size());
  for (const T_TAVRIN_ITEM& item : m_model.m_items) steps.push_back({item.strItem, item.nMenuID});
  const DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
  ::UpdateStepImages(steps, pIds, pDB, m_menuTree, m_bar);
  m_bar.RefreshGrey();
}

void CTavrinDlg::LoadProjectItems(const std::string& folder) { m_model.LoadProjectItems(folder); }

void CTavrinDlg::LoadPracticeItems(const std::string& folder) { m_model.LoadPracticeItems(folder); }

void CTavrinDlg::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  const int nMode = GetTavrinMode();
  // The range test relies on the numeric order of the mode constants; modes outside it ignore all
  // updates.
  if (nMode < TAVRIN_MODE_PROJECT || nMode > TAVRIN_MODE_REVIEW) return;
  switch (lHint) {
    case UPDATE_FULL_RELOAD:
      if (nMode == TAVRIN_MODE_PRACTICE) UpdateStepImages(nullptr);
      break;
    // A commit redraws just the steps whose menu ids the changed records map to, and in practice
    // mode only.
    case UPDATE_RECORDS_COMMITTED: {
      std::set<UINT> ids;
      if (nMode == TAVRIN_MODE_PRACTICE &&
          CClass2MenuIDMapper::GetInstance()->CollectMenuIds(dynamic_cast<T_UPDATE_DBCHANGES*>(pHint), ids))
        UpdateStepImages(&ids);
      break;
    }
    // A switch of mode can affect any step, so the images are updated without an id filter.
    case UPDATE_MODELLING_MODE:
    case UPDATE_RESULT_MODE:
      UpdateStepImages(nullptr);
      break;
    case UPDATE_DOCUMENT_DETACHED:
      // The document is still telling its listeners: the dialog goes once that is over.
      ::PostMessage(GetSafeHwnd(), WM_CLOSE);
      break;
    default:
      break;
  }
}

LRESULT CTavrinDlg::WindowProc(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // DestroyWindow has deleted the object when it returns, so no member may be used after this
  // line.
  if (message == WM_CLOSE) DestroyWindow();
  return 0;  // RWM_ON_AFTER_EXECMENU is answered with 0 too
}
