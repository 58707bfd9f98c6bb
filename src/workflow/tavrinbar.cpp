/*
 * Turns the dialog's item list into the step tree, and tree events back into calls on the dialog.
 * FillStepTree inserts the steps and records them twice: m_stepMap leads from a key to its tree
 * item, for parents, neighbours and image updates, and m_treeItems from a tree item to its record
 * index, for greying. Those indices refer to the list as it was when filled, so a changed list
 * needs a new fill. Mode and last page come from the process-wide workflow state.
 */
#include "tavrinbar.h"

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "src/workflow/menuavailability.h"
#include "src/workflow/menufinderbypath.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrindlg.h"

namespace {

int RunModeDialog(const std::string& kind, std::map<std::string, std::string> params) {
  ModalRequest req;
  req.kind = kind;
  req.params = std::move(params);
  return RunModal(req).code;
}

// Mode 4's pictures of the review codes.
int ReviewImage(int c) {
  // Plain command ids are positive and fall to the default, the form picture; run and table
  // commands were already sorted out by GetStepImage.
  switch (c) {
    case 0:
    case T_TAVRIN_ITEM::MENU_ID_EMPTY:
      return TAVRIN_IMAGE_FOLDER;
    case T_TAVRIN_ITEM::MENU_ID_INFO:
    case T_TAVRIN_ITEM::MENU_ID_NONE:
      return TAVRIN_IMAGE_COMMAND;
    case -3:
      return TAVRIN_IMAGE_PLATES;
    case -4:
      return TAVRIN_IMAGE_GREY_PLATES;
    case -5:
      return TAVRIN_IMAGE_DARK_GREEN;
    default:
      return TAVRIN_IMAGE_FORM;
  }
}

}  // namespace

// The order of the tests matters: the summary item "0" wins in any mode, an unknown mode gives the
// folder, and a run command looks the same in all four modes. Only then does the mode decide. A
// table command, for example, gets the table picture in modes 1, 2 and 4 but the folder in mode 3.
int CTavrinBar::GetStepImage(const T_TAVRIN_ITEM& item, int nMode, const CTavrinMenuTree& menuTree) {
  if (item.strItem == "0") return TAVRIN_IMAGE_SUMMARY;
  const int c = item.nMenuID;
  // Zero and negative codes are markers, not commands; cast to UINT, a negative one would be
  // looked up as a huge id.
  const int k = c > 0 ? menuTree.GetCommandKind(static_cast<UINT>(c)) : CTavrinMenuTree::KIND_NONE;
  if (nMode < TAVRIN_MODE_PROJECT_INFO || nMode > TAVRIN_MODE_REVIEW) return TAVRIN_IMAGE_FOLDER;
  if (k == CTavrinMenuTree::KIND_RUN) return TAVRIN_IMAGE_RUN;
  switch (nMode) {
    case TAVRIN_MODE_PROJECT_INFO:
      if (k == CTavrinMenuTree::KIND_TABLE) return TAVRIN_IMAGE_TABLE;
      return c != 0 ? TAVRIN_IMAGE_FORM : TAVRIN_IMAGE_FOLDER;
    case TAVRIN_MODE_PROJECT:
      if (k == CTavrinMenuTree::KIND_TABLE) return TAVRIN_IMAGE_TABLE;
      if (c == T_TAVRIN_ITEM::MENU_ID_INFO) return TAVRIN_IMAGE_COMMAND;
      if (c == T_TAVRIN_ITEM::MENU_ID_EMPTY) return TAVRIN_IMAGE_FOLDER;
      return TAVRIN_IMAGE_FORM;
    case TAVRIN_MODE_PRACTICE:
      // The reverse of the other modes: a step with a code gets the folder, one with code 0 or
      // MENU_ID_INFO the command picture.
      return c != 0 && c != T_TAVRIN_ITEM::MENU_ID_INFO ? TAVRIN_IMAGE_FOLDER : TAVRIN_IMAGE_COMMAND;
    default:
      if (k == CTavrinMenuTree::KIND_TABLE) return TAVRIN_IMAGE_TABLE;
      return ReviewImage(c);
  }
}

TAVRIN_HITEM CTavrinBar::GetStepImage(const T_TAVRIN_ITEM& item, int* pImage, int nMode) const {
  if (pImage) *pImage = GetStepImage(item, nMode, m_menuTree);
  return item.strParent.empty() ? nullptr : FindStep(item.strParent);
}

TAVRIN_HITEM CTavrinBar::FindStep(const std::string& key) const {
  auto it = m_stepMap.find(key);
  return it == m_stepMap.end() ? nullptr : it->second;
}

// Both indexes are emptied together with the tree, even when the fill then stops for want of a
// dialog, so that no handle of a deleted item stays behind.
void CTavrinBar::FillStepTree() {
  m_stepMap.clear();
  m_treeItems.clear();
  if (m_pTree) m_pTree->DeleteAllItems();
  // Built before the loop, because choosing each step's image asks it for the command's kind.
  m_menuTree.Build(CMenuFinderByPath::kMenuID);
  if (!g_pCurrentTavrinDlg || !m_pTree || !m_pDlg) return;
  const int nMode = GetTavrinMode();
  const std::vector<T_TAVRIN_ITEM>& items = m_pDlg->GetItems();
  for (size_t i = 0; i < items.size(); ++i) {
    int nImage = TAVRIN_IMAGE_FOLDER;
    const TAVRIN_HITEM hParent = GetStepImage(items[i], &nImage, nMode);
    const TAVRIN_HITEM hItem = m_pTree->InsertItem(hParent, items[i].strTitle, nImage, static_cast<int>(i));
    // A step that could not be inserted gets no entry, so its children go to the top unless an
    // earlier step had the same key.
    if (!hItem) continue;
    m_treeItems.emplace_back(hItem, static_cast<int>(i));
    m_stepMap[items[i].strItem] = hItem;  // a later step of the same key takes the entry over
  }
  RefreshGrey();
  const TAVRIN_HITEM hFirst = m_pTree->GetFirstTopItem();
  if (hFirst) {
    if (nMode == TAVRIN_MODE_PROJECT)
      m_pTree->Expand(hFirst);
    else
      m_pTree->ExpandBranch(hFirst);
  }
  // The remembered key may not occur in the new list; the first top item is then selected instead.
  // Selecting comes last, when all steps are in place.
  const std::string key = GetTavrinCurrentItemKey();
  const TAVRIN_HITEM hCurrent = key.empty() ? nullptr : FindStep(key);
  const TAVRIN_HITEM hSelect = hCurrent ? hCurrent : hFirst;
  if (hSelect) m_pTree->SelectItem(hSelect);
}

int CTavrinBar::GetSelectedIndex() const {
  if (!m_pTree || !m_pDlg) return -1;
  const TAVRIN_HITEM hItem = m_pTree->GetSelection();
  if (!hItem) return -1;
  const int nIndex = m_pTree->GetItemData(hItem);
  // The stored index is checked against the present list, so callers can use a result of 0 or more
  // directly: 12 in a list of 10 gives -1.
  return nIndex >= 0 && static_cast<size_t>(nIndex) < m_pDlg->GetItems().size() ? nIndex : -1;
}

void CTavrinBar::SelectNextStep() {
  const int nIndex = GetSelectedIndex();
  // An index of 0 or more also proves that the tree and the dialog exist, so neither is tested
  // again below.
  if (nIndex < 0) return;
  std::string key;
  // The 2 asks for the next step and the 1 in SelectPrevStep for the previous one; a key left
  // empty keeps the selection. The move goes by key, so where two steps share the next key, the
  // later of them is selected.
  m_pDlg->GetNeighbourItemKey(nIndex, 2, key);
  if (const TAVRIN_HITEM hItem = key.empty() ? nullptr : FindStep(key)) m_pTree->SelectItem(hItem);
}

void CTavrinBar::SelectPrevStep() {
  const int nIndex = GetSelectedIndex();
  if (nIndex < 0 || m_pTree->GetSelection() == m_pTree->GetFirstTopItem()) return;
  std::string key;
  m_pDlg->GetNeighbourItemKey(nIndex, 1, key);
  if (const TAVRIN_HITEM hItem = key.empty() ? nullptr : FindStep(key)) m_pTree->SelectItem(hItem);
}

// Steps with a zero or negative code are not greyed, as they name no command. A function given to
// SetAvailability replaces the normal test entirely; the normal test reads the document's state
// anew for each step it is asked about.
void CTavrinBar::RefreshGrey() {
  if (!m_pTree || !m_pDlg) return;
  const std::vector<T_TAVRIN_ITEM>& items = m_pDlg->GetItems();
  for (const auto& [hItem, nIndex] : m_treeItems) {
    const int nID = items[static_cast<size_t>(nIndex)].nMenuID;
    bool bGrey = false;
    if (g_pCurrentTavrinDlg && nID > 0)
      bGrey = !(m_fnAvailable ? m_fnAvailable(static_cast<UINT>(nID)) : IsMenuCommandAvailable(static_cast<UINT>(nID)));
    // Also called with false, which clears the grey of a step whose command has become available
    // again.
    m_pTree->SetItemGrey(hItem, bGrey);
  }
}

void CTavrinBar::SetStepImage(void* pItem, int nImage) {
  // A null item is ignored, so the result of FindStepItem can be passed on untested.
  if (m_pTree && pItem) m_pTree->SetItemImage(pItem, nImage);
}

void CTavrinBar::OnSelChanged(TAVRIN_HITEM hItem) {
  if (!m_pTree || !m_pDlg || !hItem) return;
  // The index comes from the item passed in, not from the tree's current selection.
  const int nIndex = m_pTree->GetItemData(hItem);
  if (nIndex >= 0 && static_cast<size_t>(nIndex) < m_pDlg->GetItems().size()) m_pDlg->ShowStepPage(nIndex);
}

void CTavrinBar::OnDblClk() {
  // While a modal dialog is open, a double click must not start another step.
  if (ExistModalDlg()) return;
  const int nIndex = GetSelectedIndex();
  if (nIndex >= 0) m_pDlg->RunStep(nIndex);
}

void CTavrinBar::OnHelpForCommand() {
  if (GetTavrinMode() != TAVRIN_MODE_PROJECT) return;
  const int nIndex = GetSelectedIndex();
  if (nIndex >= 0) m_pDlg->ShowStepHelp(nIndex);
}

void CTavrinBar::OnMoveToStep() {
  if (GetTavrinMode() != TAVRIN_MODE_PRACTICE) return;
  const int nIndex = GetSelectedIndex();
  if (nIndex >= 0) m_pDlg->GoToStep(nIndex);
}

// Static because it outlives the pane: pDlg serves only to send the close, and the rest works with
// locals and process-wide state.
void CTavrinBar::Customize(CTavrinDlg* pDlg) {
  // The dialog, this pane with it, is gone after the close: only the workflow state is used.
  const int nMode = GetTavrinMode();
  // SendMessage returns only once the close has been handled, so the mode's dialog does not start
  // before that.
  if (pDlg) ::SendMessage(pDlg->GetSafeHwnd(), WM_CLOSE);
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  const std::string path = pDoc ? pDoc->GetPathName() : std::string();
  switch (nMode) {
    case TAVRIN_MODE_PRACTICE:
      RunModeDialog("CTavrinPrtSubjectDlg", {{"option", "2"},
                                             {"group", std::to_string(GetTavrinPracticeGroup())},
                                             {"subject", std::to_string(GetTavrinPracticeSubject())}});
      break;
    case TAVRIN_MODE_PROJECT_INFO:
      RunModeDialog("CTavrinPjtInfoDlg", {{"mode", "2"}, {"modelOpen", "1"}, {"path", path}});
      break;
    case TAVRIN_MODE_PROJECT:
      RunModeDialog("CTavrinPjtTaskpaneDlg", {{"mode", "2"}, {"modelOpen", "1"}, {"path", path}});
      break;
    // Takes the review mode and also mode 0 or any unknown value.
    default:
      RunModeDialog("CTavrinReviewSubjectDlg", {{"restore", "1"}, {"reviewFile", path}});
      break;
  }
}

LRESULT CTavrinBar::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  if (message != WM_COMMAND) return 0;
  // For WM_COMMAND the low word is the command id; the high word, which tells a menu choice from a
  // shortcut key, is ignored, so both act alike.
  switch (LOWORD(wParam)) {
    case ID_CUSTOMIZE:
      Customize(m_pDlg);  // deletes this pane: nothing of it is used afterwards
      return 0;
    case ID_HELP_FOR_COMMAND:
      OnHelpForCommand();
      return 0;
    case ID_MOVE_TO_STEP:
      OnMoveToStep();
      return 0;
    default:
      return 0;
  }
}
