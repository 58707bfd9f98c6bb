// The command handlers of the model works tree (a file of CTreeWorksCtrl): the commands of its
// context menus, which come back to the tree through its own command map, and those that the
// double-click and the keys call. Each works on the items selected in the tree.
#include <algorithm>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/updatebus.h"
#include "platform/base/waitcursor.h"
#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/viewctrl.h"
#include "treeworksctrl.h"
#include "treeworkshost.h"

namespace {

// Connects the command numbers of the tree to its methods and runs each command on what is
// selected at that moment. AddTreeCommandMap pairs the numbers with methods; a handler reads the
// selection afresh, in most cases goes by its first item, and then acts on the view, the database
// or the dialog host, or sends a number on to the main window. Commands meant for one item call
// RefuseMultiple before anything else. The select commands share GetCommandKeys and SelectFamily,
// and the create commands are looked up in the tables below. m_nMembFlag outlives a command: a
// rebuild with the flag sets it and later rebuilds pass it on.
enum : UINT {
  ID_SELECT = 33074,
  ID_SELECT_PLUS = 33075,
  ID_UNSELECT = 33076,
  ID_ASSIGN = 33082,
  ID_ASSIGN_ALT = 33093,
  ID_CLEAR_VIEW_SELECTION = 33105,
  ID_NEW_SECTION = 33086,
  ID_NEW_THICKNESS = 33087,
  ID_NEW_MATERIAL = 33090,
  ID_NAME_DISPLAY = 33590,
  ID_ID_DISPLAY = 33591,
  ID_POINT_NUMBERS = 33555,
  ID_MEMBER_NUMBERS = 33556,
  ID_GRID_SYSTEM = 34721,
  ID_MEMBER_TEMPERATURE = 32989,
};

// Property items whose selection takes their members only.
constexpr UINT kMembersOnlyCodes[] = {1014, 1018, 1020, 1026, 1034, 1050, 1052, 1054, 1056, 1060,
                                      1062, 1064, 1066, 1068, 1076, 1078, 1080, 1082, 1112, 1122};

// Create commands that open the member creation dialog for a member type.
struct T_CREATE_MEMB {
  UINT nID;
  int nMembType;
};
// The type cannot be worked out from the number: 34339 stands for 124 and 34340 for 123.
constexpr T_CREATE_MEMB kCreateMembers[] = {{34337, 121}, {34338, 122}, {34339, 124}, {34340, 123}, {34341, 301},
                                            {34342, 125}, {34343, 120}, {34344, 127}};

// Create commands that forward to a document command.
struct T_FORWARD {
  UINT nID;
  UINT nTo;
};
// A new row also needs its number in one of the ranges of AddTreeCommandMap, or the map does not
// bring it to OnCreateCommand. 34361 and 34362 are absent because that method handles them by
// themselves.
constexpr T_FORWARD kCreateForwards[] = {
    {34348, 32859}, {34349, 33735}, {34350, 32825}, {34351, 32978}, {34352, 34202}, {34353, 33701},
    {34354, 33672}, {34355, 33850}, {34356, 33851}, {34357, 32912}, {34358, 33693}, {34359, 32911},
    {34360, 32929}, {34376, 33158}, {34377, 32928}, {34378, 34211}, {34379, 33776}, {34380, 32899},
    {34381, 33762}, {34382, 33647}, {34383, 33648}, {34384, 33650}, {34385, 34567}, {34534, 34478},
    {34664, 34661}, {34665, 34662}, {34666, 34663}, {34705, 34707}, {34920, 34918}};

// 34362 by the type of the load case.
struct T_LOAD_FORWARD {
  const char* szType;
  UINT nTo;
};
constexpr T_LOAD_FORWARD kLoadCaseForwards[] = {{"EP", 34159},  {"WP", 34160},  {"GWE", 34398}, {"NWE", 34399},
                                                {"WDL", 34400}, {"WWL", 34401}, {"GWU", 34402}, {"NWU", 34403},
                                                {"NWL", 34404}, {"NDL", 34611}, {"NWN", 34612}};

// SendMessage returns after the main window has dealt with the command, so the lines after a call
// run when it is done. Without a main window the command is dropped.
void SendTreeCommandToMain(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
}

}  // namespace

void CTreeWorksCtrl::AddTreeCommandMap() {
  // The entry keeps a plain pointer to the tree control, so the map must not be used after the
  // control is gone. The command number is dropped, as these handlers take none.
  auto on = [this](UINT nID, void (CTreeWorksCtrl::*fn)()) {
    return CommandEntry{nID, nID, [this, fn](UINT) { (this->*fn)(); }};
  };
  // Passes the number on, so that one method can serve a range and still tell its commands apart,
  // as OnCreateCommand does for 34337 to 34344.
  auto onID = [this](UINT nFirst, UINT nLast, void (CTreeWorksCtrl::*fn)(UINT)) {
    return CommandEntry{nFirst, nLast, [this, fn](UINT nID) { (this->*fn)(nID); }};
  };
  // The number stays in the map with a handler that does nothing.
  auto nothing = [](UINT nID) { return CommandEntry{nID, nID, [](UINT) {}}; };
  // Several numbers may lead to one method: 33083 and 33085 both open the properties, and 33082,
  // 33093 and 33105 all reach OnAssign, which treats only 33105 differently.
  std::vector<CommandEntry> map = {
      on(33074, &CTreeWorksCtrl::OnSelect),
      on(33075, &CTreeWorksCtrl::OnSelectPlus),
      on(33076, &CTreeWorksCtrl::OnUnselect),
      on(33077, &CTreeWorksCtrl::OnUnselectAll),
      on(33078, &CTreeWorksCtrl::OnActive),
      on(33079, &CTreeWorksCtrl::OnInactive),
      on(33080, &CTreeWorksCtrl::OnActiveAll),
      on(33081, &CTreeWorksCtrl::OnDelete),
      onID(33082, 33082, &CTreeWorksCtrl::OnAssign),
      on(33083, &CTreeWorksCtrl::OnProperties),
      on(33084, &CTreeWorksCtrl::OnToggleLabelEdit),
      on(33085, &CTreeWorksCtrl::OnProperties),
      on(33086, &CTreeWorksCtrl::OnNewSection),
      on(33087, &CTreeWorksCtrl::OnNewThickness),
      on(33088, &CTreeWorksCtrl::OnDeleteUnusedMaterials),
      on(33089, &CTreeWorksCtrl::OnDeleteUnusedSections),
      on(33090, &CTreeWorksCtrl::OnNewMaterial),
      on(33091, &CTreeWorksCtrl::OnDeleteUnusedThicknesses),
      on(33092, &CTreeWorksCtrl::OnAssignPlanCheck),
      onID(33093, 33093, &CTreeWorksCtrl::OnAssign),
      on(33097, &CTreeWorksCtrl::OnDisplayItems),
      on(33098, &CTreeWorksCtrl::OnUndisplayItems),
      on(33099, &CTreeWorksCtrl::OnRebuildMembersWithFlag),
      on(33100, &CTreeWorksCtrl::OnRebuildMembers),
      nothing(33101),
      nothing(33103),
      nothing(33104),
      onID(33105, 33105, &CTreeWorksCtrl::OnAssign),
      on(34041, &CTreeWorksCtrl::OnReferenceDB),
      on(34236, &CTreeWorksCtrl::OnTracingShowHide),
      on(34237, &CTreeWorksCtrl::OnTracingShowOnly),
      nothing(34240),
      on(34306, &CTreeWorksCtrl::OnTracingHideAll),
      on(34307, &CTreeWorksCtrl::OnNewGridLine),
      on(34309, &CTreeWorksCtrl::OnChangeWorkPlane),
      on(34310, &CTreeWorksCtrl::OnResetWorkPlane),
      on(34326, &CTreeWorksCtrl::OnNewPlan),
      on(34327, &CTreeWorksCtrl::OnMultiPlans),
      on(34328, &CTreeWorksCtrl::OnCopyPlan),
      on(34329, &CTreeWorksCtrl::OnStoryListCommand),
      on(34330, &CTreeWorksCtrl::OnInsertStoryAbove),
      on(34331, &CTreeWorksCtrl::OnInsertStoryBelow),
      on(34332, &CTreeWorksCtrl::OnSetCurrentStory),
      on(34333, &CTreeWorksCtrl::OnShowHideMaterialId),
      on(34335, &CTreeWorksCtrl::OnShowHideMaterialName),
      on(34336, &CTreeWorksCtrl::OnTable),
      onID(34337, 34344, &CTreeWorksCtrl::OnCreateCommand),
      on(34345, &CTreeWorksCtrl::OnShowHidePointNumbers),
      on(34346, &CTreeWorksCtrl::OnShowHideMemberNumbers),
      on(34347, &CTreeWorksCtrl::OnDisplayUndisplay),
      onID(34348, 34362, &CTreeWorksCtrl::OnCreateCommand),
      onID(34376, 34385, &CTreeWorksCtrl::OnCreateCommand),
      onID(34534, 34534, &CTreeWorksCtrl::OnCreateCommand),
      on(34656, &CTreeWorksCtrl::OnCreateCheckNote),
      onID(34664, 34666, &CTreeWorksCtrl::OnCreateCommand),
      onID(34705, 34705, &CTreeWorksCtrl::OnCreateCommand),
      onID(34920, 34920, &CTreeWorksCtrl::OnCreateCommand),
      on(35064, &CTreeWorksCtrl::OnTracingMove),
  };
  AddCommandMap(std::move(map));
}

// ---------------------------------------------------------------------------------------------

bool CTreeWorksCtrl::IsDataItem(HTREEITEM hItem) const {
  ITreeKit* pTree = GetTreeKit();
  // A member category counts even when it has children; any other item counts only as a leaf.
  // Headers with children are thus turned away by GetCommandKeys, SetSelectionActive and OnAssign.
  return pTree && hItem &&
         (CTreeWorksCodes::IsMemberCategoryCode(GetItemCode(hItem)) || !pTree->ItemHasChildren(hItem));
}

// Shows the message and returns true for two or more selected items. An empty selection gives
// false, so callers still have to test for it.
bool CTreeWorksCtrl::RefuseMultiple(const char* szKey) const {
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) <= 1) return false;
  AfxMessageBoxKey(szKey, MB_OK);
  return true;
}

// Fills the four lists from the code of the first selected item. FALSE means no selection, an item
// that is not a data item, or a failure of GetSelectionKeys, and the lists are then not to be
// used.
BOOL CTreeWorksCtrl::GetCommandKeys(std::vector<UINT>& ponts, std::vector<UINT>& membs, std::vector<UINT>& nodes,
                                    std::vector<UINT>& pmembs, bool bWith501) const {
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) == 0 || !IsDataItem(sel.front())) return FALSE;
  const UINT nCode = GetItemCode(sel.front());
  if (!GetSelectionKeys(nCode, ponts, membs, nodes, pmembs)) return FALSE;
  const bool bMembersOnly = std::find(std::begin(kMembersOnlyCodes), std::end(kMembersOnlyCodes), nCode) !=
                            std::end(kMembersOnlyCodes);
  // bWith501 makes a material item count as one of the members-only kinds. SelectFamily sets it
  // for OnSelect alone, so a plain select on a material drops ponts and nodes, while select plus
  // and unselect keep them.
  if (bMembersOnly || (bWith501 && nCode == TreeCode::STRUCT_MATL)) {
    ponts.clear();
    nodes.clear();
  }
  return TRUE;
}

// One path for three commands, told apart by nID.
void CTreeWorksCtrl::SelectFamily(UINT nID) {
  std::vector<UINT> ponts, membs, nodes, pmembs;
  if (!GetCommandKeys(ponts, membs, nodes, pmembs, nID == ID_SELECT)) return;
  CViewCtrl* pViewCtrl = m_pUtil->GetViewCtrl();
  if (!pViewCtrl) return;
  // Unselecting leaves before the plan view filters, so it also reaches members and points which
  // those filters would take out.
  if (nID == ID_UNSELECT) {
    pViewCtrl->Unselect(nullptr, &ponts, &membs, &nodes, &pmembs);
    return;
  }
  FilterMembersToPlanView(membs);
  FilterPointsToPlanView(ponts);
  // The last argument is what sets the two select commands apart here: TRUE for select, FALSE for
  // select plus.
  pViewCtrl->Select(nullptr, &ponts, &membs, &nodes, &pmembs, 0, 0, nID == ID_SELECT ? TRUE : FALSE);
}

void CTreeWorksCtrl::OnSelect() { SelectFamily(ID_SELECT); }
void CTreeWorksCtrl::OnSelectPlus() { SelectFamily(ID_SELECT_PLUS); }
void CTreeWorksCtrl::OnUnselect() { SelectFamily(ID_UNSELECT); }

void CTreeWorksCtrl::OnUnselectAll() {
  if (CViewCtrl* pViewCtrl = m_pUtil->GetViewCtrl()) pViewCtrl->UnselectAll(nullptr, TRUE);
}

void CTreeWorksCtrl::OnActive() { SetSelectionActive(true); }

void CTreeWorksCtrl::OnInactive() { SetSelectionActive(false); }

// Activates or inactivates, in the current model view, what the first selected item stands for.
void CTreeWorksCtrl::SetSelectionActive(bool bActive) {
  std::vector<HTREEITEM> sel;
  std::vector<UINT> ponts, membs, nodes, pmembs;
  if (GetSelectedTreeItems(sel) == 0 || !IsDataItem(sel.front()) ||
      !GetSelectionKeys(GetItemCode(sel.front()), ponts, membs, nodes, pmembs))
    return;
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return;
  const bool bPost = IsPost();
  // The view gets only the pair of lists that fits the mode: nodes and pmembs in the post mode,
  // ponts and membs otherwise. The other pair is passed as null.
  std::vector<UINT>* pPonts = bPost ? nullptr : &ponts;
  std::vector<UINT>* pMembs = bPost ? nullptr : &membs;
  std::vector<UINT>* pNodes = bPost ? &nodes : nullptr;
  std::vector<UINT>* pPmembs = bPost ? &pmembs : nullptr;
  if (bActive)
    pView->ActivateObjects(pPonts, pMembs, pNodes, pPmembs);
  else
    pView->InactivateObjects(pPonts, pMembs, pNodes, pPmembs);
}

void CTreeWorksCtrl::OnActiveAll() {
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->MakeAllActive();
}

void CTreeWorksCtrl::OnDelete() {
  // Lives until the handler returns, so it covers the whole delete.
  CWaitCursor wait;
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) > 0) DeleteSelection(sel);
}

// Gives the selected item to what is selected in the view. 33105 clears the view selection
// instead, but only after the same checks, so it too does nothing outside the pre mode, with
// several tree items selected or when GetViewSelection fails.
void CTreeWorksCtrl::OnAssign(UINT nID) {
  if (!IsPre()) return;
  if (RefuseMultiple("IDS_TM_WORK_Err_Multiple_Assign")) return;
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) == 0 || !IsDataItem(sel.front())) return;
  std::vector<UINT> ponts, membs;
  if (!GetViewSelection(ponts, membs)) return;
  if (nID == ID_CLEAR_VIEW_SELECTION) {
    ITreeKit* pTree = GetTreeKit();
    // The first visible row is noted and set again, so the tree keeps its scroll position whatever
    // the clearing sets off.
    const int nRow = pTree ? pTree->GetFirstVisibleRow() : 0;
    if (CViewCtrl* pViewCtrl = m_pUtil->GetViewCtrl()) pViewCtrl->UnselectAll(nullptr, TRUE);
    if (pTree) pTree->SetFirstVisibleRow(nRow);
    return;
  }
  AssignToItem(sel.front(), ponts, membs);
}

void CTreeWorksCtrl::OnAssignPlanCheck() {
  if (!IsPre()) return;
  RefuseMultiple("IDS_TM_WORK_Err_Multiple_Assign");
}

// Needs exactly one item: two or more bring the message, none ends silently. OnTable and
// OnDisplayUndisplay keep to the same pattern.
void CTreeWorksCtrl::OnProperties() {
  if (RefuseMultiple("IDS_MAIN_Error_it_is_impossible_to_change_multiple_properties")) return;
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) > 0) ShowItemProperties(sel.front());
}

void CTreeWorksCtrl::OnTable() {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) > 0) ShowItemTable(sel.front());
}

void CTreeWorksCtrl::OnDisplayUndisplay() {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) > 0) ToggleItemDisplay(sel.front());
}

// Unlike OnDisplayUndisplay, these two accept a multiple selection and pass a fixed value instead
// of toggling.
void CTreeWorksCtrl::OnDisplayItems() { SetSelectedItemLabels(1); }
void CTreeWorksCtrl::OnUndisplayItems() { SetSelectedItemLabels(0); }

void CTreeWorksCtrl::OnToggleLabelEdit() {
  if (RefuseMultiple("IDS_TM_WORK_Err_Multiple_Create")) return;
  std::vector<HTREEITEM> sel;
  // The style belongs to the whole tree, not to the item; the single selected item is only a
  // condition for the switch.
  if (GetSelectedTreeItems(sel) == 1) ToggleTreeStyle(TVS_EDITLABELS);
}

// The command goes on to the main window under the number by which it reached the tree, 33086; the
// next two handlers do the same with theirs.
void CTreeWorksCtrl::OnNewSection() { SendTreeCommandToMain(ID_NEW_SECTION); }
void CTreeWorksCtrl::OnNewThickness() { SendTreeCommandToMain(ID_NEW_THICKNESS); }
void CTreeWorksCtrl::OnNewMaterial() { SendTreeCommandToMain(ID_NEW_MATERIAL); }

// Passes over the used materials one by one, unlike DeleteSelection, where a single used one
// refuses everything. The candidates come from m_matlKeys and not from the table, hence the Exist
// test: a key may be listed there after its record is gone.
void CTreeWorksCtrl::OnDeleteUnusedMaterials() {
  DB_CDataBase* pDB = GetModelDB();
  auto* pMatl = pDB ? pDB->GetTable<CClassMatl>() : nullptr;
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pMatl) return;
  // A material that a story still names is in use, whatever the members say.
  auto usedByStory = [pStor](UINT nKey) {
    if (!pStor) return false;
    const auto& recs = pStor->GetRecords();
    return std::any_of(recs.begin(), recs.end(), [nKey](const auto& kv) { return kv.second.nMatlK == nKey; });
  };
  std::vector<UINT> unused;
  for (UINT k : m_matlKeys)
    if (pMatl->Exist(k) && !pMatl->IsUsedMatl(k) && !usedByStory(k)) unused.push_back(k);
  // With nothing unused the table is not called at all.
  if (!unused.empty()) pMatl->TR_Del(unused);
}

// The keys are copied and sorted out first and deleted in one call, so the table does not change
// while it is examined. The handler for thicknesses works the same way.
void CTreeWorksCtrl::OnDeleteUnusedSections() {
  DB_CDataBase* pDB = GetModelDB();
  auto* pSect = pDB ? pDB->GetTable<CClassSect>() : nullptr;
  if (!pSect) return;
  std::vector<UINT> keys, unused;
  pSect->GetKeyList(keys);
  for (UINT k : keys)
    if (!pSect->IsUsedSect(k)) unused.push_back(k);
  if (!unused.empty()) pSect->TR_Del(unused);
}

void CTreeWorksCtrl::OnDeleteUnusedThicknesses() {
  DB_CDataBase* pDB = GetModelDB();
  auto* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
  if (!pThik) return;
  std::vector<UINT> keys, unused;
  pThik->GetKeyList(keys);
  for (UINT k : keys)
    if (!pThik->IsUsedThik(k)) unused.push_back(k);
  if (!unused.empty()) pThik->TR_Del(unused);
}

void CTreeWorksCtrl::OnRebuildMembersWithFlag() {
  // The value stays in the object: a later plain OnRebuildMembers passes the same 1, unless other
  // code has changed it in between.
  m_nMembFlag = 1;
  OnRebuildMembers();
}

void CTreeWorksCtrl::OnRebuildMembers() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  // Rebuilding the branch can move the visible part of the tree, so the top row is noted before it
  // and set again after it.
  const int nRow = pTree->GetFirstVisibleRow();
  SetTreeItemMemb(FALSE, m_nMembFlag);
  pTree->SetFirstVisibleRow(nRow);
}

void CTreeWorksCtrl::OnReferenceDB() {
  if (ITreeWorksHost* pHost = ITreeWorksHost::Get()) pHost->ShowReferenceDB();
}

void CTreeWorksCtrl::OnShowHideMaterialId() {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  std::vector<HTREEITEM> sel;
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || GetSelectedTreeItems(sel) == 0) return;
  // Read before the selection is cleared; the command is sent afterwards, so the main window gets
  // it with nothing selected in the tree. An item other than the materials header just loses its
  // selection.
  const UINT nCode = GetItemCode(sel.front());
  pTree->DeselectAllItems();
  if (nCode == TreeCode::STRUCT_MATLS) SendTreeCommandToMain(ID_ID_DISPLAY);
}

// Takes the same steps as OnShowHideMaterialId but sends 33590 instead of 33591.
void CTreeWorksCtrl::OnShowHideMaterialName() {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  std::vector<HTREEITEM> sel;
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || GetSelectedTreeItems(sel) == 0) return;
  const UINT nCode = GetItemCode(sel.front());
  pTree->DeselectAllItems();
  if (nCode == TreeCode::STRUCT_MATLS) SendTreeCommandToMain(ID_NAME_DISPLAY);
}

// ---------------------------------------------------------------------------------------------
// Plans and stories

void CTreeWorksCtrl::OnNewPlan() {
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) > 0) NewItem(sel.front());
}

void CTreeWorksCtrl::OnMultiPlans() {
  std::vector<HTREEITEM> sel;
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || GetSelectedTreeItems(sel) == 0) return;
  // The count is asked under the item, which stays selected until it is answered.
  switch (GetItemCode(sel.front())) {
    // The item decides what is added: plans from the plans header or a plan, modules from the
    // stories header, stories from a module or a story.
    case TreeCode::PLANS:
    case TreeCode::PLAN:
      AddPlans();
      break;
    case TreeCode::STORIES:
      AddModules();
      break;
    case TreeCode::MODULE:
    case TreeCode::STORY:
      AddStories();
      break;
    default:
      break;
  }
  // Runs after every case, so the selection is cleared even if the question was cancelled or the
  // item has no case.
  pTree->DeselectAllItems();
}

void CTreeWorksCtrl::OnCopyPlan() {
  std::vector<HTREEITEM> sel;
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || GetSelectedTreeItems(sel) == 0) return;
  const UINT nCode = GetItemCode(sel.front());
  if (nCode == TreeCode::PLAN)
    CopyPlans();
  else if (nCode == TreeCode::STORY)
    CopyStories();
  // An item that is neither a plan nor a story copies nothing, but its selection is cleared all
  // the same.
  pTree->DeselectAllItems();
}

void CTreeWorksCtrl::OnStoryListCommand() { RenameStoriesByLevel(); }
void CTreeWorksCtrl::OnInsertStoryAbove() { InsertStoriesAbove(); }
void CTreeWorksCtrl::OnInsertStoryBelow() { InsertStoriesBelow(); }

void CTreeWorksCtrl::OnSetCurrentStory() {
  std::vector<UINT> keys;
  DB_CDataBase* pDB = GetModelDB();
  CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  // Only the first selected story counts. If it is already the current one, the handler stops here
  // and sends no notice.
  if (!pStor || GetSelectedStoryKeys(keys) == 0 || keys.front() == pStor->GetCurStor()) return;
  // The notice goes out only after the change has succeeded, so nobody is told of a story that was
  // not set.
  if (pStor->SetCurStor(keys.front())) CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
}

int CTreeWorksCtrl::AddPlans() {
  DB_CDataBase* pDB = GetModelDB();
  int nCount = 0;
  const int nAnswer = AskCount("IDS_TW_INPUT_NUMBER_OF_PLANS", 5, 100, nCount);
  // A cancelled question returns 1 like a command that was dealt with; other answers than OK
  // return 0.
  if (nAnswer != IDOK) return nAnswer == IDCANCEL ? 1 : 0;
  auto* pPlan = pDB ? pDB->GetTable<CClassPlan>() : nullptr;
  if (!pPlan || nCount <= 0) return 0;
  // Key 0 stands for no record, so any other key means that a plan already has the name.
  auto isTaken = [pPlan](const std::string& s) { return pPlan->GetKey(s) != 0; };
  std::vector<UINT> keys;
  std::vector<T_PLAN_D> recs;
  std::string name = CMsgDll::pfuncLoadStr("IDS_MAIN_WORKSTREE_P50000");
  // Asked once and then counted up, because nothing is added to the table before the loop ends.
  // With 8 as the new key, three plans get 8, 9 and 10.
  UINT nKey = pPlan->GetNewKey();
  for (int i = 0; i < nCount; ++i) {
    // Each search starts from the name found before it. The new plans are not in the table yet, so
    // isTaken does not know them, and starting from the same name again would find the same free
    // name.
    name = NextFreeName(name, isTaken);
    T_PLAN_D plan;
    plan.strName = name;
    keys.push_back(nKey++);
    recs.push_back(plan);
  }
  return pPlan->TR_Add(keys, recs);
}

// Each selected plan is copied as a whole record, with only the name replaced, and all copies are
// added in one call.
int CTreeWorksCtrl::CopyPlans() {
  DB_CDataBase* pDB = GetModelDB();
  auto* pPlan = pDB ? pDB->GetTable<CClassPlan>() : nullptr;
  std::vector<UINT> planKeys;
  if (!pPlan || GetSelectedPlanKeys(planKeys) == 0) return 0;
  auto isTaken = [pPlan](const std::string& s) { return pPlan->GetKey(s) != 0; };
  // The names given out in this run. isTaken sees only the table, so without this list two copies
  // could end up with the same name.
  std::vector<std::string> given;
  std::vector<UINT> keys;
  std::vector<T_PLAN_D> recs;
  UINT nKey = pPlan->GetNewKey();
  for (UINT k : planKeys) {
    T_PLAN_D plan;
    // A key whose record cannot be read is skipped before a new key is used, so keys and recs stay
    // equal in length and matched by position.
    if (!pPlan->Get(k, plan)) continue;
    plan.strName = NextCopyName(plan.strName, isTaken, given);
    given.push_back(plan.strName);
    keys.push_back(nKey++);
    recs.push_back(plan);
  }
  return keys.empty() ? 0 : pPlan->TR_Add(keys, recs);
}

// ---------------------------------------------------------------------------------------------
// Tracing drawings, the grid and the work plane

void CTreeWorksCtrl::NotifyTracingChanged() const {
  // The notice is sent for the main database only; otherwise callers have just their own redraw of
  // the view.
  if (m_pMDB && m_pMDB->IsDBMain()) CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_MAIN_DB_VIEW, nullptr);
}

void CTreeWorksCtrl::OnTracingShowHide() {
  ITreeKit* pTree = GetTreeKit();
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  std::vector<HTREEITEM> sel;
  if (!pTree || !pView || !AfxGetMainWnd() || GetSelectedTreeItems(sel) == 0) return;
  // Each selected item is toggled by itself, and this flag gathers whether anything changed, so
  // many items cost one redraw and one notice.
  bool bChanged = false;
  for (HTREEITEM h : sel) {
    const UINT nCode = GetItemCode(h);
    if (nCode == TreeCode::TRLN) {
      const UINT nKey = GetTrlnKeyOfItem(h);
      if (!nKey) continue;
      if (pView->IsTracingLineShown(nKey))
        pView->HideTracingLine(nKey);
      else
        pView->ShowTracingLine(nKey, FALSE);
      bChanged = true;
    } else if (nCode == TreeCode::TRLN_LAYER) {
      const UINT nKey = GetTrlnKeyOfItem(pTree->GetParentItem(h));
      const int nLayer = GetTrlnLayerOfItem(h);
      // The layer number is an index into the array below and must lie from 0 to
      // kTracingLayerCount - 1; other items are skipped.
      if (!nKey || nLayer < 0 || nLayer >= I_ModelBase::kTracingLayerCount) continue;
      if (pView->IsTracingLineShown(nKey)) {
        int layers[I_ModelBase::kTracingLayerCount] = {};
        pView->GetTracingLineLayers(nKey, layers);
        if (layers[nLayer]) {
          pView->SetTracingLineLayer(nKey, nLayer, FALSE);
          // The local copy is brought up to date by hand, so the next test sees the new state. If
          // layer 2 was the only one on and is switched off, no layer is left and the drawing
          // itself is hidden.
          layers[nLayer] = 0;
          if (std::none_of(std::begin(layers), std::end(layers), [](int v) { return v != 0; }))
            pView->HideTracingLine(nKey);
        } else {
          pView->SetTracingLineLayer(nKey, nLayer, TRUE);
        }
      } else {
        pView->ShowTracingLine(nKey, FALSE);
        // Toggling a layer of a hidden drawing shows that layer alone. Every layer is set, so
        // those that were on earlier do not come back with the drawing.
        for (int i = 0; i < I_ModelBase::kTracingLayerCount; ++i) pView->SetTracingLineLayer(nKey, i, i == nLayer);
      }
      bChanged = true;
    }
  }
  if (!bChanged) return;
  pView->DoRedraw(0, 1);
  NotifyTracingChanged();
}

void CTreeWorksCtrl::OnTracingShowOnly() {
  ITreeKit* pTree = GetTreeKit();
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  std::vector<HTREEITEM> sel;
  if (!pTree || !pView || GetSelectedTreeItems(sel) != 1) return;
  const HTREEITEM hItem = sel.front();
  const UINT nCode = GetItemCode(hItem);
  if (nCode == TreeCode::TRLN) {
    const UINT nKey = GetTrlnKeyOfItem(hItem);
    if (!nKey) return;
    // The other drawings are hidden only once the key is known, so an item without one leaves the
    // view as it was.
    pView->HideAllTracingLines(0);
    pView->ShowTracingLine(nKey, TRUE);
    ShowOnlyPointGrid(nCode, 3);
  } else if (nCode == TreeCode::TRLN_LAYER) {
    const UINT nKey = GetTrlnKeyOfItem(pTree->GetParentItem(hItem));
    const int nLayer = GetTrlnLayerOfItem(hItem);
    // Tested before anything is hidden, so a missing key or a layer out of range changes nothing
    // in the view.
    if (!nKey || nLayer < 0 || nLayer >= I_ModelBase::kTracingLayerCount) return;
    pView->HideAllTracingLines(0);
    pView->ShowTracingLine(nKey, FALSE);
    // The drawing shows this layer alone, whether the layer was on or off before.
    for (int i = 0; i < I_ModelBase::kTracingLayerCount; ++i) pView->SetTracingLineLayer(nKey, i, i == nLayer);
    ShowOnlyPointGrid(nCode, 3);
    NotifyTracingChanged();
  }
  pView->DoRedraw(0, 0);
}

void CTreeWorksCtrl::OnTracingHideAll() {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  std::vector<HTREEITEM> sel;
  if (GetSelectedTreeItems(sel) == 0) return;
  // Comes before the test of the view, so the point grid is dealt with even when there is no
  // current model view.
  ShowOnlyPointGrid(GetItemCode(sel.front()), 3);
  if (!pView) return;
  pView->HideAllTracingLines(1);
  pView->DoRedraw(0, 0);
}

void CTreeWorksCtrl::OnTracingMove() {
  std::vector<HTREEITEM> sel;
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  if (!pHost || GetSelectedTreeItems(sel) == 0) return;
  int nX = 0, nY = 0;
  // The result is not tested, unlike in OnChangeWorkPlane: a position that is not found does not
  // stop the command, and both coordinates start from 0.
  PointUnderFirstSelected(nX, nY);
  pHost->ShowTracingMove(GetTrlnKeyOfItem(sel.front()), nX, nY);
}

void CTreeWorksCtrl::OnNewGridLine() { SendTreeCommandToMain(ID_GRID_SYSTEM); }

void CTreeWorksCtrl::OnChangeWorkPlane() {
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  int nX = 0, nY = 0;
  if (!pHost || !PointUnderFirstSelected(nX, nY)) return;
  double dEcc = 0.0, dLevel = 0.0;
  if (!pHost->AskWorkPlane(nX, nY, dEcc, dLevel)) return;
  // Fetched after the question is answered, so the plane is set in the view that is current by
  // then.
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return;
  double x = 0.0, y = 0.0, z = 0.0;
  pView->GetWorkPlane(x, y, z);
  // x and y of the plane are kept and z is replaced: a level of 3.0 with 0.2 in dEcc gives 3.2.
  // The old z is not added.
  pView->SetWorkPlane(x, y, dLevel + dEcc);
  pView->DoRedraw();
}

void CTreeWorksCtrl::OnResetWorkPlane() {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return;
  pView->ResetWorkPlane();
  pView->DoRedraw();
}

// ---------------------------------------------------------------------------------------------
// Numbers, check notes and create commands

void CTreeWorksCtrl::OnShowHidePointNumbers() {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  // The host is asked first. If it takes the command, the main window must not get it too, or one
  // click would switch numbers in two places. FALSE stands for points and TRUE, in the next
  // handler, for members.
  if (pHost && pHost->ToggleTemp3DViewNumbers(FALSE)) return;
  SendTreeCommandToMain(ID_POINT_NUMBERS);
}

void CTreeWorksCtrl::OnShowHideMemberNumbers() {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  if (pHost && pHost->ToggleTemp3DViewNumbers(TRUE)) return;
  SendTreeCommandToMain(ID_MEMBER_NUMBERS);
}

void CTreeWorksCtrl::OnCreateCheckNote() {
  std::vector<HTREEITEM> sel;
  // Works from the header of the notes alone; with a single note as the first item nothing
  // happens.
  if (GetSelectedTreeItems(sel) == 0 || GetItemCode(sel.front()) != TreeCode::CHECK_NOTES) return;
  if (ITreeWorksHost* pHost = ITreeWorksHost::Get()) pHost->CreateCheckNote();
}

void CTreeWorksCtrl::OpenCreateMembDlg(int nMembType) {
  // The mode is tested here, so OnCreateCommand can call this for a member type without a test of
  // its own.
  if (!m_pDoc || !m_pDoc->IsPreMode()) return;
  if (ITreeWorksHost* pHost = ITreeWorksHost::Get()) pHost->OpenCreateMembDlg(nMembType);
}

// Looks the number up among the member types, then the two special numbers, then the forwards. No
// number is in more than one of these, so the order does not change the result, and a number found
// nowhere does nothing.
void CTreeWorksCtrl::OnCreateCommand(UINT nID) {
  if (RefuseMultiple("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")) return;
  for (const T_CREATE_MEMB& row : kCreateMembers)
    if (row.nID == nID) {
      OpenCreateMembDlg(row.nMembType);
      return;
    }
  if (nID == 34361) {
    SendTreeCommandToMain(ID_MEMBER_TEMPERATURE);
    return;
  }
  if (nID == 34362) {
    std::vector<HTREEITEM> sel;
    if (GetSelectedTreeItems(sel) == 0) return;
    // 34362 alone does not say which command is meant, so the type of the selected load case picks
    // it: WP sends 34160, and a type that is not in the table sends nothing.
    const std::string type = GetLoadCaseType(sel.front());
    for (const T_LOAD_FORWARD& row : kLoadCaseForwards)
      if (type == row.szType) SendTreeCommandToMain(row.nTo);
    return;
  }
  // The numbers in the table are all different, so at most one command is sent, such as 32859 for
  // 34348.
  for (const T_FORWARD& row : kCreateForwards)
    if (row.nID == nID) SendTreeCommandToMain(row.nTo);
}
