// The nonlinear tree's commands, keys, menus and the hinge assignment by dragging.
#include <algorithm>

#include "nonlinearworksctrl.h"
#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/exportdisplaysetting.h"

using namespace NonlinearCode;

namespace {

// One opener serves all trees of the process. It is created empty at the first call, set through
// SetLibDialogOpener and read by OpenDialog.
CNonlinearWorksCtrl::LibDialogOpener& Opener() {
  static CNonlinearWorksCtrl::LibDialogOpener fn;
  return fn;
}

// Two closed ranges, one for the pushover half and one for the time-history half. A new code must
// be numbered between the ends of its half to be recognised.
bool IsTreeCode(UINT nCode) {
  return (nCode >= PO_INITIAL_LOAD && nCode <= PO_MEMB) || (nCode >= TH_INITIAL_LOAD && nCode <= TH_MEMB);
}

bool IsHinge(UINT nCode) { return nCode == PO_HINGE || nCode == TH_HINGE; }

// The dialog of a list code and whether it is modeless; null for other codes.
const char* DialogOf(UINT nCode, bool& bModeless) {
  // Set before the switch, so the flag is defined even when the code has no dialog. Only the
  // pushover case list opens modeless.
  bModeless = nCode == PO_CASE;
  switch (nCode) {
    case PO_CASE: return "CLDPolcItemDlg";
    case PO_FUNC: return "CLDPofcDlg";
    case PO_HINGE: return "CLDPhgtItemDlg";
    case PO_MEMB: return "CLDPhgeItemDlg";
    case TH_CASE: return "CLDThnlItemDlg";
    case TH_FUNC: return "CLDThnfDlg";
    case TH_HINGE: return "CLDIehpItemDlg";
    case TH_MEMB: return "CLDIeheItemDlg";
    default: return nullptr;
  }
}

void SendToMain(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
}

const std::vector<T_NONLINEAR_MENU_ENTRY>& HingeMemberMenu() {
  static const std::vector<T_NONLINEAR_MENU_ENTRY> m = {
      {CNonlinearWorksCtrl::ID_SELECT, "Select (&S)"},
      {CNonlinearWorksCtrl::ID_SELECT_PLUS, "Select Plus"},
      {CNonlinearWorksCtrl::ID_UNSELECT, "Unselect (&U)"},
      {CNonlinearWorksCtrl::ID_UNSELECT_ALL, "Unselect All"},
      {CNonlinearWorksCtrl::ID_ACTIVE, "Active (&A)"},
      {CNonlinearWorksCtrl::ID_INACTIVE, "Inactive (&I)"},
      {CNonlinearWorksCtrl::ID_ACTIVE_ALL, "Active All"},
      {CNonlinearWorksCtrl::ID_DISPLAY, "Display / Undisplay (&D)"},
      {CNonlinearWorksCtrl::ID_PROPERTIES, "Properties (&P)..."},
      {CNonlinearWorksCtrl::ID_DELETE, "Delete (&E)"}};
  return m;
}

const std::vector<T_NONLINEAR_MENU_ENTRY>& PropDelMenu() {
  static const std::vector<T_NONLINEAR_MENU_ENTRY> m = {{CNonlinearWorksCtrl::ID_PROPERTIES, "Properties (&P)..."},
                                                        {CNonlinearWorksCtrl::ID_DELETE, "Delete (&E)"}};
  return m;
}

}  // namespace

void CNonlinearWorksCtrl::SetLibDialogOpener(LibDialogOpener fn) { Opener() = std::move(fn); }

// Returns a fresh copy of the selection. Most handlers take their code from its first item, so
// they have to check that it is not empty before they use sel[0].
std::vector<HTREEITEM> CNonlinearWorksCtrl::Selected() const {
  std::vector<HTREEITEM> items;
  GetSelectedTreeItems(items);
  return items;
}

// Collects keys only from selected items of the given code, so a mixed selection is filtered by
// the caller's choice. Items with key 0 are left out.
std::vector<UINT> CNonlinearWorksCtrl::SelectedKeys(UINT nCode) const {
  std::vector<UINT> keys;
  const ITreeKit* pTree = GetTreeKit();
  if (!pTree) return keys;
  for (HTREEITEM h : Selected()) {
    if (pTree->GetItemData(h) != nCode) continue;
    if (nCode == PO_MEMB || nCode == TH_MEMB) {
      UINT nAssignK = 0, nMembK = 0;
      // A member item yields the key of its assignment, which is what the deletion and the dialogs
      // work with. CollectSelectedMembers takes the member key from the same pair.
      if (GetAssignment(h, nAssignK, nMembK)) keys.push_back(nAssignK);
    } else if (const UINT k = GetItemKey(h)) {
      keys.push_back(k);
    }
  }
  return keys;
}

// Appends the member keys of the selected items to the list. Codes other than the two member codes
// add nothing, and the result is TRUE on every path, so callers must look at the list itself.
BOOL CNonlinearWorksCtrl::CollectSelectedMembers(UINT nCode, std::vector<UINT>& keys) const {
  if (nCode != PO_MEMB && nCode != TH_MEMB) return TRUE;
  const ITreeKit* pTree = GetTreeKit();
  if (!pTree) return TRUE;
  for (HTREEITEM h : Selected()) {
    UINT nAssignK = 0, nMembK = 0;
    if (pTree->GetItemData(h) == nCode && GetAssignment(h, nAssignK, nMembK)) keys.push_back(nMembK);
  }
  return TRUE;
}

void CNonlinearWorksCtrl::OpenDialog(UINT nCode, UINT nKey) {
  // The initial loads have no dialog class here; they go out as commands to the main frame, and
  // nKey is not used for them.
  if (nCode == PO_INITIAL_LOAD) return SendToMain(ID_PUSHOVER_INITIAL_LOAD);
  if (nCode == TH_INITIAL_LOAD) return SendToMain(ID_TIME_HISTORY_INITIAL_LOAD);
  bool bModeless = false;
  const char* szClass = DialogOf(nCode, bModeless);
  if (!szClass) return;
  const LibDialogOpener& fn = Opener();
  // A missing opener and one that returns false end the same way, with a message naming the dialog
  // class.
  if (fn && fn(szClass, nKey, bModeless)) return;
  GMsgOutNF(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), {szClass}));
}

BOOL CNonlinearWorksCtrl::OnDblclk() {
  LookupTables();
  CDBDoc* pDoc = m_pUtil->GetDocument();
  if (!pDoc) return FALSE;
  if (pDoc->IsPostSlabDetailMode()) {
    GMsgOutNF(CMsgDll::pfuncLoadStr("IDS_TM_SLAB_DETAIL_ANALYSYS_Fuction_does_not_operate"));
    return TRUE;
  }
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return FALSE;
  // The caret item takes precedence when it is part of the selection; otherwise the first selected
  // item decides whether the double-click is taken.
  const HTREEITEM h = pTree->GetCaretItem() && pTree->IsSelected(pTree->GetCaretItem()) ? pTree->GetCaretItem() : sel[0];
  if (!IsTreeCode(pTree->GetItemData(h)) || pTree->ItemHasChildren(h)) return FALSE;
  OnSelect();
  return TRUE;
}

BOOL CNonlinearWorksCtrl::OnKeyDown(UINT nKey) {
  LookupTables();
  constexpr UINT VK_RETURN = 13, VK_SPACE = 32, VK_DELETE = 46;
  if (nKey == VK_DELETE) {
    OnDelete();
    return TRUE;
  }
  // Return and Space start nothing; the result only tells whether something is selected.
  if (nKey == VK_RETURN || nKey == VK_SPACE) return Selected().empty() ? FALSE : TRUE;
  return TRUE;
}

std::vector<T_NONLINEAR_MENU_ENTRY> CNonlinearWorksCtrl::GetContextMenuEntries() const {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return {};
  // The first selected item chooses the menu. Codes without a menu give an empty list, at which
  // OnContextMenu stops before calling the popup.
  switch (pTree->GetItemData(sel[0])) {
    case PO_INITIAL_LOAD:
    case PO_CASE:
    case PO_FUNC:
    case PO_HINGE:
    case TH_INITIAL_LOAD:
    case TH_CASE:
    case TH_FUNC:
    case TH_HINGE:
      return PropDelMenu();
    case PO_MEMB:
    case TH_MEMB:
      return HingeMemberMenu();
    default:
      return {};
  }
}

void CNonlinearWorksCtrl::OnContextMenu(int nX, int nY) {
  const std::vector<T_NONLINEAR_MENU_ENTRY> entries = GetContextMenuEntries();
  if (entries.empty() || !m_fnPopup) return;
  // A 0 from the popup callback means that no command is run.
  if (const UINT nID = m_fnPopup(entries, nX, nY)) OnCommand(nID);
}

BOOL CNonlinearWorksCtrl::OnCommand(UINT nID) {
  // The handlers below work on the table pointers of this class, so they are looked up before the
  // dispatch. OnKeyDown and OnDragButtonUp, which reach handlers without coming through here, do
  // the same.
  LookupTables();
  switch (nID) {
    case ID_ASSIGN: OnAssign(); break;
    case ID_SELECT: OnSelect(); break;
    case ID_SELECT_PLUS: OnSelectPlus(); break;
    case ID_UNSELECT: OnUnselect(); break;
    case ID_UNSELECT_ALL: OnUnselectAll(); break;
    case ID_ACTIVE: OnActive(TRUE); break;
    case ID_INACTIVE: OnActive(FALSE); break;
    case ID_ACTIVE_ALL: OnActiveAll(); break;
    case ID_DELETE: OnDelete(); break;
    case ID_PROPERTIES: OnProperties(); break;
    case ID_DISPLAY: OnDisplay(); break;
    default: return FALSE;
  }
  return TRUE;
}

void CNonlinearWorksCtrl::OnProperties() {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return;
  if (sel.size() >= 2) {
    AfxMessageBoxKey("IDS_MAIN_Error_it_is_impossible_to_change_multiple_properties", MB_OK);
    return;
  }
  const UINT nCode = pTree->GetItemData(sel[0]);
  const std::vector<UINT> keys = SelectedKeys(nCode);
  // An item without a key opens its dialog with key 0.
  OpenDialog(nCode, keys.empty() ? 0 : keys[0]);
}

void CNonlinearWorksCtrl::OnDelete() {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty() || !m_pUtil->GetDocument()) return;
  const UINT nCode = pTree->GetItemData(sel[0]);
  if (nCode == PO_INITIAL_LOAD || nCode == TH_INITIAL_LOAD) {
    // The initial loads are addressed by fixed keys, one for each half of the tree, and not by the
    // key of the item. Nothing is deleted when the record does not exist.
    const UINT nKey = nCode == PO_INITIAL_LOAD ? CClassInld::KEY_PUSHOVER : CClassInld::KEY_TIME_HISTORY;
    if (m_pInld && m_pInld->Exist(nKey)) m_pInld->TR_Del(nKey);
    return;
  }
  // Only items with the code of the first one are deleted; selected items of another kind are left
  // alone.
  const std::vector<UINT> keys = SelectedKeys(nCode);
  if (keys.empty()) return;
  switch (nCode) {
    case PO_CASE: if (m_pPolc) m_pPolc->TR_Del(keys); break;
    case PO_FUNC: if (m_pPofc) m_pPofc->TR_Del(keys); break;
    case PO_HINGE: if (m_pPhgt) m_pPhgt->TR_Del(keys); break;
    // These keys belong to assignments, so deleting a member item takes its hinge away and does
    // not delete the member. The same holds for TH_MEMB.
    case PO_MEMB: if (m_pPhge) m_pPhge->TR_Del(keys); break;
    case TH_CASE: if (m_pThnl) m_pThnl->TR_Del(keys); break;
    case TH_FUNC: if (m_pThnf) m_pThnf->TR_Del(keys); break;
    case TH_HINGE: if (m_pIehp) m_pIehp->TR_Del(keys); break;
    case TH_MEMB: if (m_pIehe) m_pIehe->TR_Del(keys); break;
    default: break;
  }
}

// What selecting does depends on the kind of item: list items open their dialog, while hinge
// properties and member items select members in the view. OnDblclk ends up here too.
void CNonlinearWorksCtrl::OnSelect() {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty() || pTree->ItemHasChildren(sel[0])) return;
  const UINT nCode = pTree->GetItemData(sel[0]);
  std::vector<UINT> membs;
  switch (nCode) {
    case PO_INITIAL_LOAD:
    case PO_CASE:
    case PO_FUNC:
    case TH_INITIAL_LOAD:
    case TH_CASE:
    case TH_FUNC: {
      const std::vector<UINT> keys = SelectedKeys(nCode);
      OpenDialog(nCode, keys.empty() ? 0 : keys[0]);
      return;
    }
    case PO_HINGE:
    case TH_HINGE:
      if (const CHingeAssignQueries* pAssign = AssignTable(nCode))
        for (UINT nProp : SelectedKeys(nCode)) {
          std::vector<UINT> some;
          pAssign->GetAssignedMembList(nProp, some);
          membs.insert(membs.end(), some.begin(), some.end());
        }
      break;
    case PO_MEMB:
    case TH_MEMB:
      CollectSelectedMembers(nCode, membs);
      break;
    default:
      return;
  }
  if (CViewCtrl* pView = m_pUtil->GetViewCtrl()) {
    const std::vector<UINT> none;
    // The keys go in as the fifth list, the one for analysis members. The final TRUE is the only
    // difference from the call in OnSelectPlus.
    pView->Select(nullptr, &none, &none, &none, &membs, 0, 0, TRUE);
  }
}

void CNonlinearWorksCtrl::OnSelectPlus() {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return;
  const UINT nCode = pTree->GetItemData(sel[0]);
  if (IsTreeCode(nCode) && pTree->ItemHasChildren(sel[0])) return;
  std::vector<UINT> membs;
  // Only member items contribute keys. For a hinge property the list stays empty, unlike in
  // OnSelect, which looks up the assigned members.
  CollectSelectedMembers(nCode, membs);
  if (CViewCtrl* pView = m_pUtil->GetViewCtrl()) {
    const std::vector<UINT> none;
    pView->Select(nullptr, &none, &none, &none, &membs, 0, 0, FALSE);
  }
}

void CNonlinearWorksCtrl::OnUnselect() {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return;
  const UINT nCode = pTree->GetItemData(sel[0]);
  if (IsTreeCode(nCode) && pTree->ItemHasChildren(sel[0])) return;
  std::vector<UINT> membs;
  CollectSelectedMembers(nCode, membs);
  if (CViewCtrl* pView = m_pUtil->GetViewCtrl()) {
    const std::vector<UINT> none;
    // Takes the members of the selected member items out of the view's selection, with the keys in
    // the same fifth place as for Select.
    pView->Unselect(nullptr, &none, &none, &none, &membs);
  }
}

void CNonlinearWorksCtrl::OnUnselectAll() {
  // Works on the view alone; the selection in the tree is neither read nor changed.
  if (CViewCtrl* pView = m_pUtil->GetViewCtrl()) pView->UnselectAll(nullptr, TRUE);
}

void CNonlinearWorksCtrl::OnActive(BOOL bActive) {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return;
  const UINT nCode = pTree->GetItemData(sel[0]);
  if (IsTreeCode(nCode) && pTree->ItemHasChildren(sel[0])) return;
  std::vector<UINT> membs;
  CollectSelectedMembers(nCode, membs);
  // Activation goes through the current model view and not through the view control that the
  // selection commands use. Without one, nothing happens.
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return;
  // The members that carry a hinge are analysis members.
  const std::vector<UINT> none;
  if (bActive)
    pView->ActivateObjects(&none, &none, &none, &membs);
  else
    pView->InactivateObjects(&none, &none, &none, &membs);
}

void CNonlinearWorksCtrl::OnActiveAll() {
  // Needs no selected item, since it applies to the whole model view.
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->MakeAllActive();
}

void CNonlinearWorksCtrl::OnDisplay() {
  ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return;
  if (sel.size() > 1) {
    AfxMessageBoxKey("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED", MB_OK);
    return;
  }
  if (!m_pUtil->GetDocument()) return;
  const UINT nCode = pTree->GetItemData(sel[0]);
  // The code has been read by now, because this clears the selection it came from. Items other
  // than members lose their selection as well, but no flag is changed for them.
  pTree->DeselectAllItems();
  if (nCode != PO_MEMB && nCode != TH_MEMB) return;
  GDisplaySetting setting;
  ExportDisplaySetting::GET(setting);
  // A reference into the local copy: the flag is flipped there, and SET writes the whole setting
  // back, so the other values must first have been read by GET.
  int& nFlag = nCode == PO_MEMB ? setting.m_nShowPushoverHinge : setting.m_nShowInelasticHinge;
  nFlag = nFlag ? 0 : 1;
  ExportDisplaySetting::SET(setting);
}

// Assigns the selected hinge property to the members selected in the view. It runs from the
// command and from a drop, and in both cases needs exactly one tree item without children.
void CNonlinearWorksCtrl::OnAssign() {
  const ITreeKit* pTree = GetTreeKit();
  const std::vector<HTREEITEM> sel = Selected();
  if (!pTree || sel.empty()) return;
  if (sel.size() >= 2) {
    AfxMessageBoxKey("IDS_TM_WORK_Err_Multiple_Assign", MB_OK);
    return;
  }
  if (pTree->ItemHasChildren(sel[0])) return;
  // The views select analysis members in result mode.
  std::vector<UINT> membs;
  if (const CViewCtrl* pView = m_pUtil->GetViewCtrl()) pView->GetSelected(CViewCtrl::SEL_RESULT_MEMB, membs);
  if (membs.empty()) {
    AfxMessageBoxKey("IDS_LD_Error___No_selected_element_", MB_OK);
    return;
  }
  const UINT nCode = pTree->GetItemData(sel[0]);
  const UINT nKey = GetItemKey(sel[0]);
  BOOL bDone = FALSE;
  if (nCode == PO_HINGE && m_pPhgt && m_pPhge) {
    T_PHGT_D prop;
    // The property is read first because its member kind is handed over with the assignment. If it
    // cannot be read, bDone stays FALSE and nothing is assigned.
    if (m_pPhgt->Get(nKey, prop)) bDone = m_pPhge->TR_Add_Replace(prop.nMembKind, nKey, membs);
  } else if (nCode == TH_HINGE && m_pIehp && m_pIehe) {
    T_IEHP_D prop;
    if (m_pIehp->Get(nKey, prop)) bDone = m_pIehe->TR_Add_Replace(prop.nMembKind, nKey, membs);
  }
  // The view's selection is cleared only after success, so a failed assignment leaves the members
  // selected.
  if (bDone)
    if (CViewCtrl* pView = m_pUtil->GetViewCtrl()) pView->UnselectAll(nullptr, TRUE);
}

void CNonlinearWorksCtrl::OnBeginDrag() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return;
  const std::vector<HTREEITEM> sel = Selected();
  // At the start exactly one hinge property must be selected for a drop to be allowed.
  const bool bOne = sel.size() == 1 && IsHinge(pTree->GetItemData(sel[0]));
  pTree->SetDragCursor(bOne ? kCursorDrop : kCursorNoDrop);
  m_nDropAllowed = bOne ? 1 : 0;
  // The drag begins even when no drop is allowed, so that the cursor can show this and the button
  // release can end it in the usual way.
  m_nDragging = 1;
  pTree->SetMouseCapture(true);
}

void CNonlinearWorksCtrl::OnDragMouseMove() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_nDragging) return;
  const std::vector<HTREEITEM> sel = Selected();
  const bool bHinge = !sel.empty() && IsHinge(pTree->GetItemData(sel[0]));
  pTree->SetDragCursor(bHinge ? kCursorDrop : kCursorNoDrop);
  // Judged again at each move, by the first selected item. The number of items is not tested here;
  // OnAssign refuses more than one with a message.
  m_nDropAllowed = bHinge ? 1 : 0;
}

void CNonlinearWorksCtrl::OnDragButtonUp() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_nDragging) return;
  LookupTables();
  pTree->SetDragCursor(0);
  // Must be cleared before the capture is released, because OnCaptureLost takes the capture back
  // as long as a drag is marked as running.
  m_nDragging = 0;
  pTree->SetMouseCapture(false);
  const std::vector<HTREEITEM> sel = Selected();
  // The selection is tested once more, since it may have changed after the last move. The flag is
  // then reset so that the next drag starts without a permission.
  if (m_nDropAllowed && !sel.empty() && IsHinge(pTree->GetItemData(sel[0]))) OnAssign();
  m_nDropAllowed = 0;
}

// Keeps a running drag alive by taking the capture again. Once OnDragButtonUp has cleared
// m_nDragging, the loss is accepted.
void CNonlinearWorksCtrl::OnCaptureLost() {
  if (m_nDragging)
    if (ITreeKit* pTree = GetTreeKit()) pTree->SetMouseCapture(true);
}
