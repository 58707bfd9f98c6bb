// The group commands of the group tree: creating, renaming, deleting, resetting and fixing the
// grouping. One class with groupworksctrl.cpp.
#include <algorithm>

#include "groupworksctrl.h"
#include "platform/base/autoidmaker.h"
#include "platform/base/mainframeservice.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/mdbctrl.h"
#include "src/dialogs/generalinputdlg.h"

namespace {

constexpr const char* kNoGroupSelected = "선택된 그룹이 없습니다. 그룹을 선택하세요.!!";

// A step named for the group table.
bool BeginStep(CDBCommand& cmd, const std::string& text) {
  // Once this returns true, the callers end the step with Commit or Cancel on each path they take.
  // The step carries UR_MGRP_CMD, a code that IsGroupChange does not count as a change, so naming
  // a step does not by itself rebuild the tree.
  cmd.SetCmd(text, 1, 0, 1, CClassMgrp::UR_MGRP_CMD);
  return cmd.Begin() != FALSE;
}

void ReportTakenName(const std::string& name) {
  GMsgOutNF(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_INVALID_EXIST_GROUP_NAME_s2"), {name}));
}

// Keeps the order in which keys first appear: 4, 7, 4 gives 4, 7.
void AppendOnce(std::vector<UINT>& keys, UINT k) {
  if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
}

}  // namespace

// Turns the code of the selected item into the type of the members to group. The two number ranges
// overlap without agreeing (301 gives 205, 701 gives 301), so a code must not be used as a type.
// CreateGroup takes 0 as "nothing can be created here". The accepted codes are those of
// IsMembTypeBranchCode.
int CGroupWorksCtrl::GetCreateMembType(UINT nCode) {
  switch (nCode) {
    case 101:
      return 101;
    case 201:
      return 201;
    case 301:
      return 205;
    case 401:
      return 202;
    case 601:
      return 206;
    case 701:
      return 301;
    case 801:
      return 306;
    case 901:
      return 103;
    case 1001:
      return 226;
    case 1101:
    case 1103:
      return 251;
    case 1201:
      return 261;
    case 1301:
      return 262;
    default:
      return 0;
  }
}

BOOL CGroupWorksCtrl::AddGroupRecord(CClassMgrp* pMgrp, UINT nKey, const T_MGRP_D& rec) {
  return pMgrp->TR_Add(nKey, rec);
}

HTREEITEM CGroupWorksCtrl::FirstSelectedItem() const {
  ITreeKit* pTree = GetTreeKit();
  return pTree ? pTree->GetFirstSelectedItem() : 0;
}

// nX and nY are written only on success. A missing tree, a zero item and an item without a screen
// rectangle all give false, so a caller that gets true may use the tree without testing it again.
bool CGroupWorksCtrl::PointUnderItem(HTREEITEM hItem, int& nX, int& nY) const {
  ITreeKit* pTree = GetTreeKit();
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  if (!pTree || !hItem || !pTree->GetItemScreenRect(hItem, nLeft, nTop, nRight, nBottom)) return false;
  nX = nLeft;
  nY = nBottom + 1;
  return true;
}

// Member groups and user groups share one set of names, so both tables are searched. nExceptUgrpK
// leaves out that user group and also the groups inside it. Its test for 0 is needed because
// groups outside a user group hold nUgrpK 0 and would otherwise be skipped whenever no exception
// is given.
bool CGroupWorksCtrl::IsNameTaken(const std::string& name, UINT nExceptGroupK, UINT nExceptUgrpK) const {
  const CClassMgrp* pMgrp = Mgrp();
  const CClassUgrp* pUgrp = Ugrp();
  if (pMgrp)
    for (const auto& [k, r] : pMgrp->GetRecords())
      if (k != nExceptGroupK && r.strName == name && (nExceptUgrpK == 0 || r.nUgrpK != nExceptUgrpK)) return true;
  if (pUgrp)
    for (const auto& [k, r] : pUgrp->GetRecords())
      if (k != nExceptUgrpK && r.strName == name) return true;
  return false;
}

// Must run inside an open step. When it returns false the user group may already have been added,
// and the caller's Cancel is what takes it back.
bool CGroupWorksCtrl::AddNewGroup(const std::string& name, int nType, UINT nJoinUgrpK) {
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  if (!pMgrp || !pUgrp) return false;
  T_MGRP_D rec;
  rec.Initialize();
  UINT nUgrpK = nJoinUgrpK;
  // These types get a user group of their own with the same name, which replaces nJoinUgrpK. Type
  // 251 and types without user groups keep the key passed in, where 0 means no user group.
  if (CClassMgrp::UseUgrp(nType) && nType != 251) {
    nUgrpK = pUgrp->GetNewKey();
    T_UGRP_D ugrp;
    ugrp.Initialize();
    ugrp.strName = name;
    ugrp.nType = nType;
    // The user group goes in first because the member group stores its key. A new key of 0 counts
    // as failure, here and for the group below.
    if (nUgrpK == 0 || !pUgrp->PrivateAdd(nUgrpK, ugrp)) return false;
  }
  rec.strName = name;
  rec.nFixGroup = 1;
  rec.nType = nType;
  rec.nUgrpK = nUgrpK;
  const UINT nKey = pMgrp->GetNewKey();
  return nKey != 0 && AddGroupRecord(pMgrp, nKey, rec);
}

void CGroupWorksCtrl::CreateGroup() {
  ITreeKit* pTree = GetTreeKit();
  const HTREEITEM hItem = FirstSelectedItem();
  int nX = 0, nY = 0;
  // A true result from PointUnderItem also proves that pTree is not null, which the code after the
  // dialog depends on.
  if (!m_pMDB || !PointUnderItem(hItem, nX, nY)) return;
  CMainGeneralDoubleInputDlg dlg;
  dlg.m_nPosX = nX;
  dlg.m_nPosY = nY;
  dlg.m_strFirstLabel = CMsgDll::pfuncLoadStr("IDS_TW_INPUT_GROUP_NAME");
  dlg.SetFirstTextValue("", TRUE);
  dlg.m_strSecondLabel = "복수 개수를 입력하세요.";
  dlg.SetSecondIntValue(1, 1, 100, TRUE);
  if (dlg.DoModal() != IDOK) return;
  std::string name;
  int nCount = 1;
  dlg.GetFirstTextValue(name);
  dlg.GetSecondIntValue(nCount);
  const UINT nCode = pTree->GetItemData(hItem);
  const int nMembType = GetCreateMembType(nCode);
  // Leaves before a step is opened, so there is nothing to cancel.
  if (nMembType == 0) return;
  // The group takes the type its members will have, so that they can be given to it.
  const int nType = CClassMgrp::GetMgrpMembType_Pre(nMembType) ? CClassMgrp::GetMgrpMembType_Pre(nMembType) : nMembType;

  CDBCommand cmd(m_pMDB->GetDB());
  if (!BeginStep(cmd, "그룹 추가")) return;
  if (IsNameTaken(name, 0, 0)) {
    ReportTakenName(name);
    cmd.Cancel();
    return;
  }
  UINT nJoinUgrpK = 0;
  // Under a 1103 item the new group joins the user group that item stands for. The code alone does
  // not give the key, so an item absent from m_ugrpItems ends the attempt.
  if (nCode == 1103) {
    auto it = m_ugrpItems.find(hItem);
    if (it == m_ugrpItems.end()) {
      cmd.Cancel();
      return;
    }
    nJoinUgrpK = it->second;
  }
  if (!AddNewGroup(name, nType, nJoinUgrpK)) {
    cmd.Cancel();
    return;
  }
  if (nCount > 1) {
    std::string start = name;
    // The maker is started from a name that ends in a digit: "B" becomes "B0", while "B7" is used
    // as it is.
    if (start.back() < '0' || start.back() > '9') start += '0';
    CAutoIDMaker maker;
    maker.SetStartID(start);
    // Starts at 1 because the first group is already added: a count of 3 runs the loop twice.
    // Names already in use are passed over, including those added in earlier rounds. One failure
    // cancels the step and with it the whole series.
    for (int i = 1; i < nCount; ++i) {
      std::string next = maker.GetNextName();
      while (IsNameTaken(next, 0, 0)) next = maker.GetNextName();
      if (!AddNewGroup(next, nType, 0)) {
        cmd.Cancel();
        return;
      }
    }
  }
  cmd.Commit();
}

void CGroupWorksCtrl::CreateSubGroup() {
  auto it = m_ugrpItems.find(FirstSelectedItem());
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  // A non-null pMgrp also means m_pMDB is set, since Mgrp() returns null without it.
  if (it == m_ugrpItems.end() || !pMgrp || !pUgrp) return;
  const UINT nUgrpK = it->second;
  CDBCommand cmd(m_pMDB->GetDB());
  if (!BeginStep(cmd, "그룹 추가")) return;
  std::vector<UINT> keys;
  pMgrp->GetGroupListByUgrp(nUgrpK, keys, 0, 0);
  // The groups already in the user group are fixed before the new one is added. Fixed groups are
  // left unwritten, and a key whose record cannot be read is skipped.
  for (UINT k : keys) {
    T_MGRP_D rec;
    if (!pMgrp->Get(k, rec) || rec.nFixGroup != 0) continue;
    rec.nFixGroup = 1;
    if (!pMgrp->PrivateModify(k, rec)) {
      cmd.Cancel();
      return;
    }
  }
  T_UGRP_D ugrp;
  if (!pUgrp->Get(nUgrpK, ugrp)) {
    // The flags written above must not stay behind in a step nobody ends.
    cmd.Cancel();
    return;
  }
  std::string name = ugrp.strName;
  // Tries the user group's own name first, then numbered ones: with "B1" and "B1_1" present the
  // result is "B1_2". Only member groups are asked, since the user group itself already bears the
  // first candidate.
  for (int n = 1; pMgrp->Exist(name); ++n) name = FormatC("%s_%d", ugrp.strName.c_str(), n);
  T_MGRP_D rec;
  rec.Initialize();
  rec.strName = name;
  rec.nUgrpK = nUgrpK;
  rec.nType = ugrp.nType;
  rec.nFixGroup = 1;
  if (AddGroupRecord(pMgrp, pMgrp->GetNewKey(), rec))
    cmd.Commit();
  else
    cmd.Cancel();
}

void CGroupWorksCtrl::OnGroupRename() {
  ITreeKit* pTree = GetTreeKit();
  const HTREEITEM hItem = FirstSelectedItem();
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  int nX = 0, nY = 0;
  if (!pMgrp || !pUgrp || !PointUnderItem(hItem, nX, nY)) return;
  CMainGeneralInputDlg dlg;
  dlg.m_nPosX = nX;
  dlg.m_nPosY = nY;
  dlg.m_strLabel = CMsgDll::pfuncLoadStr("IDS_TW_INPUT_GROUP_NAME");
  dlg.SetTextValue("", TRUE);
  if (dlg.DoModal() != IDOK) return;
  std::string name;
  dlg.GetTextValue(name);

  CDBCommand cmd(m_pMDB->GetDB());
  if (!BeginStep(cmd, "Rename Member Group")) return;
  // The lambda returns void, so "return fail();" cancels the step and leaves in one statement.
  auto fail = [&cmd] { cmd.Cancel(); };
  const UINT nCode = pTree->GetItemData(hItem);
  if (auto itU = m_ugrpItems.find(hItem); itU != m_ugrpItems.end()) {
    const UINT nUgrpK = itU->second;
    T_UGRP_D ugrp;
    if (!pUgrp->Get(nUgrpK, ugrp)) return fail();
    // The groups inside this user group are excepted as well, because AddNewGroup gives a user
    // group and its first member group the same name.
    if (IsNameTaken(name, 0, nUgrpK)) {
      ReportTakenName(name);
      return fail();
    }
    // Copied before the overwrite because the loop below compares group names with the old name.
    const std::string oldName = ugrp.strName;
    ugrp.strName = name;
    if (!pUgrp->TR_Modify(nUgrpK, ugrp)) return fail();
    std::vector<UINT> keys;
    pMgrp->GetGroupListByUgrp(nUgrpK, keys, 0, 0);
    // Each readable group is fixed, whatever the item code; names change only under 1403. Renaming
    // "B1" to "C1" turns "B1:a" into "C1:a".
    for (UINT k : keys) {
      T_MGRP_D rec;
      if (!pMgrp->Get(k, rec)) continue;
      rec.nFixGroup = 1;
      // Only a name that starts with the old user-group name has it replaced.
      if (nCode == 1403 && rec.strName.compare(0, oldName.size(), oldName) == 0)
        rec.strName = name + rec.strName.substr(oldName.size());
      if (!pMgrp->TR_Modify(k, rec)) return fail();
    }
    cmd.Commit();
    return;
  }
  auto itG = m_groupItems.find(hItem);
  T_MGRP_D rec;
  if (itG == m_groupItems.end() || !pMgrp->Get(itG->second, rec)) return fail();
  const UINT nGroupK = itG->second;
  // Here the input is only the part after the colon: "a" in user group "B1" is stored as "B1:a",
  // and that joined name is the one checked for duplicates.
  if (nCode == 1402) {
    T_UGRP_D ugrp;
    if (!pUgrp->Get(rec.nUgrpK, ugrp)) return fail();
    rec.strName = FormatC("%s:%s", ugrp.strName.c_str(), name.c_str());
    if (IsNameTaken(rec.strName, nGroupK, 0)) {
      ReportTakenName(rec.strName);
      return fail();
    }
    if (!pMgrp->TR_Modify(nGroupK, rec)) return fail();
    std::vector<UINT> keys;
    pMgrp->GetGroupListByUgrp(rec.nUgrpK, keys, 0, 0);
    // The records are read again after the rename above, so the renamed group is covered too: its
    // flag is set here if it was still 0.
    for (UINT k : keys) {
      T_MGRP_D other;
      if (!pMgrp->Get(k, other) || other.nFixGroup != 0) continue;
      other.nFixGroup = 1;
      if (!pMgrp->TR_Modify(k, other)) return fail();
    }
    cmd.Commit();
    return;
  }
  if (IsNameTaken(name, nGroupK, rec.nUgrpK)) {
    ReportTakenName(name);
    return fail();
  }
  std::vector<UINT> same;
  // For these two types, a group that is the only one of its type in the user group passes its new
  // name on to the user group. With a second such group the user group keeps its name.
  if ((rec.nType == 103 || rec.nType == 226) && rec.nUgrpK != 0 &&
      pMgrp->GetGroupListByUgrp(rec.nUgrpK, same, rec.nType, 1) == 1) {
    T_UGRP_D ugrp;
    if (pUgrp->Get(rec.nUgrpK, ugrp)) {
      ugrp.strName = name;
      if (!pUgrp->TR_Modify(rec.nUgrpK, ugrp)) return fail();
    }
  }
  rec.strName = name;
  rec.nFixGroup = 1;
  if (!pMgrp->TR_Modify(nGroupK, rec)) return fail();
  cmd.Commit();
}

// Replaces each basement wall group by the list GetKeyList_SameGrup gives for it; other keys, and
// walls with an empty list, stay. If 5 is such a wall with the list 5, 6, then 5, 9 becomes 5, 6,
// 9.
void CGroupWorksCtrl::WidenBasementWalls(std::vector<UINT>& keys) const {
  const CClassMgrp* pMgrp = Mgrp();
  std::vector<UINT> widened;
  for (UINT k : keys) {
    std::vector<UINT> set;
    if (pMgrp && IsBasementWallGroup(k) && pMgrp->GetKeyList_SameGrup(k, set) > 0) {
      for (UINT s : set) AppendOnce(widened, s);
    } else {
      AppendOnce(widened, k);
    }
  }
  keys = std::move(widened);
}

void CGroupWorksCtrl::OnGroupDelete() {
  std::vector<UINT> keys;
  if (GetSelectedGroupKeys(keys) == 0) {
    AfxMessageBox(kNoGroupSelected, MB_OK);
    return;
  }
  CClassMgrp* pMgrp = Mgrp();
  if (!pMgrp) return;
  WidenBasementWalls(keys);
  // The view keeps its selection when the delete fails.
  if (pMgrp->TR_Del(keys)) ClearViewSelection();
}

void CGroupWorksCtrl::DeleteSelectedGroups(const std::vector<HTREEITEM>& items) {
  CClassMgrp* pMgrp = Mgrp();
  CClassUgrp* pUgrp = Ugrp();
  if (items.empty() || !pMgrp || !pUgrp) return;
  std::vector<UINT> groupKeys;
  GetSelectedGroupKeys(groupKeys);
  WidenBasementWalls(groupKeys);
  // User-group items go with every member group they hold.
  std::vector<UINT> ugrpKeys;
  for (HTREEITEM h : items) {
    auto it = m_ugrpItems.find(h);
    // An item can outlast its record until the next rebuild, so the key is checked against the
    // table first.
    if (it == m_ugrpItems.end() || !pUgrp->Exist(it->second)) continue;
    AppendOnce(ugrpKeys, it->second);
    std::vector<UINT> keys;
    pMgrp->GetGroupListByUgrp(it->second, keys, 0, 0);
    for (UINT k : keys) AppendOnce(groupKeys, k);
  }
  if (groupKeys.empty() && ugrpKeys.empty()) return;
  CDBCommand cmd(m_pMDB->GetDB());
  if (!BeginStep(cmd, "Delete Member Group")) return;
  // Member groups are deleted before the user groups that hold them. Failure of either delete
  // cancels both, and an empty list is not passed on.
  if ((!groupKeys.empty() && !pMgrp->TR_Del(groupKeys)) || (!ugrpKeys.empty() && !pUgrp->TR_Del(ugrpKeys))) {
    cmd.Cancel();
    return;
  }
  if (cmd.Commit()) ClearViewSelection();
}

void CGroupWorksCtrl::OnKeyDown(UINT nKey) {
  if (nKey != 46) return;
  std::vector<HTREEITEM> selected;
  if (GetSelectedTreeItems(selected) > 0) DeleteSelectedGroups(selected);
}

void CGroupWorksCtrl::OnGroupResetAll() {
  I_MainFrameBase* pFrame = I_MainFrameBase::GetMySelf();
  if (!pFrame) return;
  // The running command is ended before the new one is started.
  pFrame->EndCommand(1, 0);
  pFrame->RunCommandKeyword("GRD");
}

BOOL CGroupWorksCtrl::FixAllGroups() {
  CClassMgrp* pMgrp = Mgrp();
  if (!pMgrp) return FALSE;
  CDBCommand cmd(m_pMDB->GetDB());
  if (!BeginStep(cmd, "Lock Group")) return FALSE;
  std::vector<UINT> keys;
  std::vector<T_MGRP_D> recs;
  pMgrp->GetList(keys, recs);
  if (keys.empty()) {
    cmd.Cancel();
    return TRUE;
  }
  // The former flag is kept in nSavedFixGroup before it is overwritten. keys and recs run in
  // parallel, so the records must keep their order until TR_Modify writes them in one call.
  for (T_MGRP_D& r : recs) {
    r.nSavedFixGroup = r.nFixGroup;
    r.nFixGroup = 1;
  }
  if (!pMgrp->TR_Modify(keys, recs)) {
    cmd.Cancel();
    return FALSE;
  }
  cmd.Commit();
  return TRUE;
}
