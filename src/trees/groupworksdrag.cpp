// Dragging in the group tree: the drag's cursor, drop target and scrolling, and the three ways
// a drop regroups members. One class with groupworksctrl.cpp.
#include <algorithm>

#include "groupworksctrl.h"
#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/viewctrl.h"

namespace {

// Carries a drag of tree groups from its start to the drop and regroups members by where it ends.
// OnBeginDrag captures the mouse, moves decide anew whether a drop is allowed and which item is
// the target, and the button release calls DropSelection if the last decision allowed it. Outside
// the tree's client area the drop takes the current view's selection, members in modelling mode
// and pieces in result mode; inside it merges the selected groups into the target. The drag state
// lives in the control, so the handlers depend on that order.
constexpr const char* kMatRefused = "[오류] 매트기초는 사용자 그룹핑 할 수 없습니다";
constexpr int kMatFoundation = 310;
// Within this many pixels of the top or bottom edge a drag scrolls the tree.
constexpr int kScrollMargin = 10;

// Keeps the order of arrival: adding 7 and then 9 to 5, 7 gives 5, 7, 9.
void AddKeyOnce(std::vector<UINT>& keys, UINT k) {
  if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
}

// Both lists must be empty. MergeGroups skips its type and material checks for such a target, and
// the piece-based changes pass the state on to the group table.
bool IsEmptyGroup(const T_MGRP_D& rec) { return rec.membs.empty() && rec.prels.empty(); }

}  // namespace

BOOL CGroupWorksCtrl::IsDroppableItem(HTREEITEM hItem, bool bBegin) const {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !hItem) return FALSE;
  switch (pTree->GetItemData(hItem)) {
    case 102:
    case 202:
    case 302:
    case 402:
    case 602:
    case 702:
    case 1002:
    case 1202:
    case 1302:
      return TRUE;
    // Refused at the start but accepted during the drag: it opens with the no-drop cursor, and the
    // first move turns it to allowed.
    case 1102:
      return bBegin ? FALSE : TRUE;
    case 902: {
      // A mat foundation is never regrouped by hand.
      auto it = m_groupItems.find(hItem);
      const CClassMgrp* pMgrp = Mgrp();
      const T_MGRP_D* pRec = it != m_groupItems.end() && pMgrp ? pMgrp->Find(it->second) : nullptr;
      // An item whose group record cannot be found is refused like a mat foundation.
      return pRec && pRec->nType != kMatFoundation ? TRUE : FALSE;
    }
    default:
      return FALSE;
  }
}

LRESULT CGroupWorksCtrl::OnBeginDrag() {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree) return 0;
  std::vector<HTREEITEM> selected;
  GetSelectedTreeItems(selected);
  // Several items start refused; the first move decides again.
  m_bDropAllowed = selected.size() == 1 && IsDroppableItem(selected.front(), true);
  pTree->SetDragCursor(m_bDropAllowed ? IDC_DRAG_DROP : IDC_DRAG_NODROP);
  m_bDragging = true;
  // The caret item is kept as the dragged one. DropSelection compares the target with it and gives
  // it the members taken from a view.
  m_hDragItem = pTree->GetCaretItem();
  pTree->SetMouseCapture(true);
  return 0;
}

BOOL CGroupWorksCtrl::OnMouseMove(int nX, int nY) {
  ITreeKit* pTree = GetTreeKit();
  if (!m_bDragging || !pTree) return TRUE;
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) == 0) return FALSE;
  // With several items selected, the first one decides for all.
  if (!IsDroppableItem(selected.front(), false)) {
    pTree->SetDragCursor(IDC_DRAG_NODROP);
    m_bDropAllowed = false;
    return TRUE;
  }
  pTree->SetDragCursor(IDC_DRAG_DROP);
  m_bDropAllowed = true;
  m_hDropTarget = pTree->HitTestItem(nX, nY);
  if (m_hDropTarget) {
    pTree->SelectDropTarget(m_hDropTarget);
    // Brings the rows next to the target into view: with the target in row 5, rows 4 and 6 are
    // shown, so the drag can go on past the visible edge.
    const int nRow = pTree->GetRowIndex(m_hDropTarget);
    for (int nNear : {nRow - 1, nRow + 1})
      if (const HTREEITEM h = pTree->GetItemAtRow(nNear)) pTree->EnsureItemVisible(h);
  }
  int nWidth = 0, nHeight = 0;
  pTree->GetTreeClientSize(nWidth, nHeight);
  // In a tree 300 pixels high, y = 9 scrolls up, 10 to 290 does not scroll, and 291 scrolls down.
  if (nY < kScrollMargin)
    pTree->ScrollTreeLines(-1);
  else if (nY > nHeight - kScrollMargin)
    pTree->ScrollTreeLines(1);
  return TRUE;
}

void CGroupWorksCtrl::OnLButtonUp(int nX, int nY) {
  ITreeKit* pTree = GetTreeKit();
  if (m_bDragging) {
    if (pTree) {
      pTree->SetDragCursor(0);
      pTree->SetMouseCapture(false);
    }
    m_bDragging = false;
    if (m_bDropAllowed) DropSelection(nX, nY);
  }
  m_bDropAllowed = false;
}

void CGroupWorksCtrl::OnCaptureChanged(bool bToNoWindow) {
  // The drag keeps the mouse until the button is released.
  if (m_bDragging && bToNoWindow)
    if (ITreeKit* pTree = GetTreeKit()) pTree->SetMouseCapture(true);
}

void CGroupWorksCtrl::DropSelection(int nX, int nY) {
  ITreeKit* pTree = GetTreeKit();
  if (!pTree || !m_pDoc || !m_pMDB) return;
  pTree->SelectDropTarget(0);
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) == 0) return;
  int nWidth = 0, nHeight = 0;
  pTree->GetTreeClientSize(nWidth, nHeight);
  // The edges count as inside: with a width of 200, x = 200 is still a drop on the tree and 201 is
  // one on the view.
  if (nX < 0 || nX > nWidth || nY < 0 || nY > nHeight) {
    // Over a model view: what that view has selected.
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (!pView) return;
    if (m_pDoc->IsPreMode()) {
      std::vector<UINT> ponts, membs;
      pView->GetSelectedPoints(ponts, 1);
      pView->GetSelectedMembers(membs, 1);
      // Points alone pass this test, but the member list is then empty and AddMembersToGroup
      // leaves the group unchanged.
      if (!ponts.empty() || !membs.empty()) AddMembersToGroup(m_hDragItem, membs);
    } else {
      std::vector<UINT> pieces;
      m_pMDB->GetDBPost()->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, pieces);
      if (!pieces.empty()) AddPiecesToGroup(m_hDragItem, pieces);
    }
    return;
  }
  if (m_hDropTarget == m_hDragItem) return;
  // Compares the node codes of the items, so a 102 item dropped on a 202 item stops here;
  // MergeGroups compares the group types themselves.
  if (pTree->GetItemData(m_hDropTarget) != pTree->GetItemData(m_hDragItem)) {
    AfxMessageBox("같은 종류의 부재끼리만 그룹이동이 가능합니다.", MB_OK);
    return;
  }
  MergeGroups(selected, m_hDropTarget);
}

// A type that uses user groups is reported by its user group's name, since that is what the tree
// shows; a missing user group gives no name, and the callers then print no line.
bool CGroupWorksCtrl::RefusalName(const T_MGRP_D& rec, std::string& name) const {
  if (!CClassMgrp::UseUgrp(rec.nType)) {
    name = rec.strName;
    return true;
  }
  const CClassUgrp* pUgrp = Ugrp();
  const T_UGRP_D* pU = pUgrp ? pUgrp->Find(rec.nUgrpK) : nullptr;
  if (!pU) return false;
  name = pU->strName;
  return true;
}

void CGroupWorksCtrl::AfterRegrouping() {
  ClearViewSelection();
  // Saves through the main window's own save command; without a main window nothing is saved.
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
}

void CGroupWorksCtrl::AddMembersToGroup(HTREEITEM hItem, const std::vector<UINT>& membs) {
  auto it = m_groupItems.find(hItem);
  CClassMgrp* pMgrp = Mgrp();
  T_MGRP_D rec;
  if (it == m_groupItems.end() || !pMgrp || !pMgrp->Get(it->second, rec)) return;
  const UINT nGroupK = it->second;
  const CClassMemb* pMemb = m_pMDB->GetDB()->GetClassMemb();
  std::vector<UINT> accepted;
  for (UINT m : membs) {
    // Each member is judged alone: a refused one is reported and the others still go in.
    if (pMgrp->IsPossibleUerGrouping_Pre(nGroupK, m)) {
      accepted.push_back(m);
      continue;
    }
    const T_MEMB_D* pRec = pMemb ? pMemb->Find(m) : nullptr;
    std::string name;
    if (!pRec || !RefusalName(rec, name)) continue;
    const int nNo = static_cast<int>(pRec->nNo);
    if (rec.nType == 301)
      GMsgOutNF(FormatC("[오류] %d 부재는 전처리에서 그룹핑 할 수 없는 부재타입 입니다. ", nNo));
    else
      GMsgOutNF(FormatC("[오류] %d 부재는 %s 그룹과 부재타입이 달라서 그룹핑 할 수 없습니다.", nNo, name.c_str()));
  }
  if (accepted.empty()) return;
  // The group takes exactly the members it is given: its own stay with the new ones.
  std::vector<UINT> all = rec.membs;
  for (UINT m : accepted) AddKeyOnce(all, m);
  // The grouping is now the user's, so it is marked fixed in the same write as the new member
  // list.
  rec.nFixGroup = 1;
  if (pMgrp->TR_ModifyByMembK(nGroupK, rec, all)) AfterRegrouping();
}

void CGroupWorksCtrl::AddPiecesToGroup(HTREEITEM hItem, const std::vector<UINT>& pieces) {
  auto it = m_groupItems.find(hItem);
  CClassMgrp* pMgrp = Mgrp();
  T_MGRP_D rec;
  if (it == m_groupItems.end() || !pMgrp || !pMgrp->Get(it->second, rec)) return;
  const UINT nGroupK = it->second;
  // Taken before anything is added, so the check of each piece and the final write see the same
  // state.
  const int bEmpty = IsEmptyGroup(rec) ? 1 : 0;
  const CClassPrel* pPrel = m_pMDB->GetDB()->GetTable<CClassPrel>();
  std::vector<UINT> accepted;
  for (UINT p : pieces) {
    // Pieces are checked and reported by their analysis member, but it is the piece key that is
    // collected.
    const UINT nPMembK = pPrel ? pPrel->GetPMembKOfPrel(p) : 0;
    if (pMgrp->IsPossibleUerGrouping_Post(nGroupK, nPMembK, bEmpty)) {
      accepted.push_back(p);
      continue;
    }
    std::string name;
    if (RefusalName(rec, name))
      GMsgOutNF(FormatC("[오류] %d 부재는 %s 그룹과 부재 타입이 달라서 그룹핑 할 수 없습니다.",
                        static_cast<int>(nPMembK), name.c_str()));
  }
  std::vector<UINT> all = rec.prels;
  for (UINT p : accepted) AddKeyOnce(all, p);
  rec.nFixGroup = 1;
  // Written even when every piece was refused: the grouping is fixed all the same.
  if (pMgrp->TR_ModifyByPrelK(nGroupK, rec, all, bEmpty)) AfterRegrouping();
}

// Collects the target's own list and those of the sources, then writes once. One refused source
// returns before that write, so sources already collected are not merged either.
BOOL CGroupWorksCtrl::MergeGroups(const std::vector<HTREEITEM>& items, HTREEITEM hTarget) {
  auto itT = m_groupItems.find(hTarget);
  CClassMgrp* pMgrp = Mgrp();
  T_MGRP_D target;
  if (itT == m_groupItems.end() || !pMgrp || !pMgrp->Get(itT->second, target)) return FALSE;
  const UINT nTargetK = itT->second;
  if (target.nType == kMatFoundation) {
    GMsgOutNF(kMatRefused);
    return FALSE;
  }
  const bool bTargetEmpty = IsEmptyGroup(target);
  const std::string targetName = GetGroupDisplayName(nTargetK);
  const bool bPost = !m_pDoc->IsPreMode();
  const CClassPrel* pPrel = m_pMDB->GetDB()->GetTable<CClassPrel>();
  // The target keeps what it has: the modify takes the whole list.
  std::vector<UINT> collected = bPost ? target.prels : target.membs;
  for (HTREEITEM h : items) {
    auto it = m_groupItems.find(h);
    T_MGRP_D source;
    // The target may itself be among the selected items; it is skipped, as are items without a
    // readable group.
    if (it == m_groupItems.end() || !pMgrp->Get(it->second, source) || it->second == nTargetK) continue;
    std::string error;
    if (source.nType == kMatFoundation) error = kMatRefused;
    // An empty target has no members to clash with, so type and material are compared only for a
    // filled one. A later mismatch replaces the earlier message, so one line is printed.
    if (!bTargetEmpty) {
      const std::string sourceName = GetGroupDisplayName(it->second);
      if (source.nType != target.nType)
        error = FormatC("[오류]%s 그룹의 멤버 타입과 %s 그룹의 멥버타입이 서로 다릅니다.", targetName.c_str(),
                        sourceName.c_str());
      if (source.bNonRC != target.bNonRC)
        error =
            FormatC("[오류]%s 그룹의 재질과 %s 그룹의 재질이 서로 다릅니다.", targetName.c_str(), sourceName.c_str());
    }
    if (!error.empty()) {
      GMsgOutNF(error);
      return FALSE;
    }
    if (!bPost) {
      for (UINT m : source.membs) AddKeyOnce(collected, m);
      continue;
    }
    std::vector<UINT> prels;
    // Result mode works in pieces, so a source's members are turned into their pieces first; its
    // own piece list may name the same ones, and AddKeyOnce drops the repeats.
    for (UINT m : source.membs)
      if (pPrel && pPrel->GetKeyListFromMembK(m, prels) > 0)
        for (UINT p : prels) AddKeyOnce(collected, p);
    for (UINT p : source.prels) AddKeyOnce(collected, p);
  }
  const BOOL bDone = bPost ? pMgrp->TR_ModifyByPrelK(nTargetK, target, collected, bTargetEmpty ? 1 : 0)
                           : pMgrp->TR_ModifyByMembK(nTargetK, target, collected);
  if (bDone) AfterRegrouping();
  return TRUE;
}
