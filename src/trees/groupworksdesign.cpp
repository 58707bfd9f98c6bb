// The design commands of the group tree: redesigning groups and base plates, fixing and
// releasing design results, deleting shear-reinforcement results and selecting members by
// strength ratio. One class with groupworksctrl.cpp.
#include <algorithm>

#include "groupworksctrl.h"
#include "platform/base/modal.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/viewctrl.h"
#include "src/dialogs/selectmembstrengthdlg.h"

namespace {

// Runs the design commands on the groups selected in the tree: redesign, base plates, fixing and
// releasing results, and picking members by strength ratio. The commands gather group keys from
// the selection, or from the whole group table, and hand them to that table, which designs them or
// changes their locks. The two redesign commands first need analysis results and tell the
// document's views once the design has succeeded. The strength command reads the design ratios and
// ends in a selection in the result views.
constexpr const char* kNoResults = "그룹 설계 기능은 후처리에서만 사용가능합니다.";
constexpr const char* kAskRelease = "설계고정된 그룹이 존재합니다. 해제 후 계속 하시겠습니까?";
constexpr const char* kNoGroup = "선택된 그룹이 없습니다. 그룹을 선택하세요.!!";
constexpr int kSteelStairGroupType = 263;

}  // namespace

bool CGroupWorksCtrl::CheckResultsForDesign() const {
  // No document counts as no results, so a caller that gets past this check may use m_pDoc
  // directly.
  if (m_pDoc && m_pDoc->GetPostCtrl()->IsPostEnable()) return true;
  AfxMessageBox(kNoResults, MB_OK);
  return false;
}

bool CGroupWorksCtrl::ReadableSelectedGroups(std::vector<UINT>& keys) const {
  const CClassMgrp* pMgrp = Mgrp();
  GetSelectedGroupKeys(keys);
  // Without a group table every key is dropped, so true also promises that Mgrp() is not null; the
  // fix and release commands rely on that.
  std::erase_if(keys, [pMgrp](UINT k) { return !pMgrp || !pMgrp->Exist(k); });
  if (!keys.empty()) return true;
  AfxMessageBox(kNoGroup, MB_OK);
  return false;
}

BOOL CGroupWorksCtrl::RedesignSelectedGroups() {
  if (!CheckResultsForDesign()) return FALSE;
  CClassMgrp* pMgrp = Mgrp();
  if (!pMgrp) return FALSE;
  std::vector<UINT> keys;
  GetSelectedGroupKeys(keys);
  std::vector<UINT> locked;
  // Only the fixed groups among the selected ones are released, and only after a yes; declining
  // leaves everything as it was.
  std::copy_if(keys.begin(), keys.end(), std::back_inserter(locked),
               [pMgrp](UINT k) { return pMgrp->IsLockedGroup(k); });
  if (!locked.empty()) {
    if (AfxMessageBox(kAskRelease, MB_YESNO) != IDYES) return FALSE;
    if (!pMgrp->SetLockGroupResult(locked, 0)) return FALSE;
  }
  if (keys.empty()) {
    AfxMessageBox(kNoGroup, MB_OK);
    return TRUE;
  }
  WidenBasementWalls(keys);
  if (!pMgrp->RunSelectedGroupDesign(keys)) return FALSE;
  m_pDoc->UpdateAllViews(nullptr, UPDATE_GROUP_DESIGN_FINISHED, nullptr);
  return TRUE;
}

void CGroupWorksCtrl::OnGroupBasePlateRedesign() {
  if (!CheckResultsForDesign()) return;
  CClassMgrp* pMgrp = Mgrp();
  std::vector<UINT> keys;
  GetSelectedGroupKeys(keys);
  if (!pMgrp || keys.empty()) {
    AfxMessageBox(kNoGroup, MB_OK);
    return;
  }
  if (pMgrp->RunSelectedBasePlateGroupDesign(keys))
    m_pDoc->UpdateAllViews(nullptr, UPDATE_GROUP_DESIGN_FINISHED, nullptr);
}

void CGroupWorksCtrl::OnGroupFixResult() {
  std::vector<UINT> keys;
  if (ReadableSelectedGroups(keys)) Mgrp()->SetLockGroupResult(keys, 1);
}

void CGroupWorksCtrl::OnGroupReleaseResult() {
  std::vector<UINT> keys;
  if (ReadableSelectedGroups(keys)) Mgrp()->SetLockGroupResult(keys, 0);
}

BOOL CGroupWorksCtrl::FixAllDesignResults() {
  CClassMgrp* pMgrp = Mgrp();
  std::vector<UINT> keys;
  if (pMgrp) pMgrp->GetKeyList(keys);
  // A missing group table leaves the list empty too, so the call below is reached with a valid
  // pointer.
  if (keys.empty()) {
    AfxMessageBox(kNoGroup, MB_OK);
    return TRUE;
  }
  return pMgrp->SetLockGroupResult(keys, 1);
}

void CGroupWorksCtrl::OnGroupDeleteShearReinf() {
  std::vector<UINT> keys;
  GetSelectedGroupKeys(keys);
  if (keys.empty()) {
    AfxMessageBox(kNoGroup, MB_OK);
    return;
  }
  // Shear reinforcement of mat foundations is not designed in this program: no such results
  // exist, so there is nothing to delete, nothing to save and nobody to tell.
}

// Resolves the selected item to one group, shows the range dialog just under the item, then
// filters the group's analysis members by ratio. An item with no group, or one that is not shown,
// ends the command before the dialog.
void CGroupWorksCtrl::OnGroupSelectByStrength() {
  const HTREEITEM hItem = FirstSelectedItem();
  CClassMgrp* pMgrp = Mgrp();
  if (!hItem || !pMgrp) return;
  UINT nGroupK = 0;
  if (auto it = m_groupItems.find(hItem); it != m_groupItems.end()) {
    nGroupK = it->second;
  } else if (auto itU = m_ugrpItems.find(hItem); itU != m_ugrpItems.end()) {
    std::vector<UINT> stairs;
    // A user-group item stands for the first of its groups of type 263; one without such groups
    // keeps key 0 and is ignored.
    if (pMgrp->GetGroupListByUgrp(itU->second, stairs, kSteelStairGroupType, 1) > 0) nGroupK = stairs.front();
  }
  int nX = 0, nY = 0;
  if (nGroupK == 0 || !PointUnderItem(hItem, nX, nY)) return;
  CCmdSelectMembStrengthDlg dlg;
  dlg.m_nGroupK = nGroupK;
  dlg.m_nPosX = nX;
  dlg.m_nPosY = nY;
  if (dlg.DoModal() != IDOK) return;
  const CPostCtrl4Dgn* pPost = CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST();
  std::vector<UINT> pmembs, within;
  pMgrp->GetPMemberKeyList(nGroupK, pmembs);
  for (UINT pm : pmembs) {
    const double dRatio = pPost ? pPost->GetResult4StrengthRatio(pm, 0) : CPostCtrl4Dgn::NO_RESULT;
    // The NO_RESULT marker is tested before the range, so a member without a result is never
    // picked, whatever range was entered.
    if (dRatio != CPostCtrl4Dgn::NO_RESULT && dlg.IsInRange(dRatio)) within.push_back(pm);
  }
  const std::vector<UINT> none;
  m_pMDB->GetDBPost()->GetViewCtrl()->Select(nullptr, &none, &none, &none, &within, 0, 0, TRUE);
}
