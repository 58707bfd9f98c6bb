/*
 * Sorts members into design groups by type and moves them between groups. The table kMgrpTypes
 * turns a member type into a group type, and the grouping checks compare that with the group's own
 * type. Moves go through PrivateTakeMembers, where other groups of the same type give up the
 * members before the target group takes them. The checks are separate methods that the moves do
 * not call, so a caller who needs matching types asks them first. Member groups point to their
 * user group through nUgrpK, and the lists by user group are found by scanning for it.
 */
#include "classmgrp.h"

#include <algorithm>

#include "classmemb.h"
#include "classprel.h"
#include "database.h"
#include "dbdoc.h"

namespace {

// A member type and the member-group type of its members (docs/membergroups.md).
struct T_MGRP_TYPE_ROW {
  int nMembType;
  int nMgrpType;
};
// Several member types may share a group type: 201 and 214 both give 271. A member type without a
// row gives 0 in GetMgrpMembType_Pre, which means it cannot be grouped. Each member type has one
// row, as the search stops at the first match.
constexpr T_MGRP_TYPE_ROW kMgrpTypes[] = {
    {101, 101},                                                  // columns
    {201, 271}, {214, 271}, {228, 271}, {249, 271}, {250, 271},  // beams: user-grouped beams
    {205, 272},                                                  // sub-beams: user-grouped sub-beams
    {231, 231}, {232, 231},                                      // crane girders
    {202, 202},                                                  // walls
    {218, 226},                                                  // non-bearing (outer) walls
    {206, 206}, {233, 206},                                      // braces
    {103, 103}, {104, 104}, {215, 215}, {310, 310},              // foundations
    {261, 261}, {262, 262},                                      // purlins and girths
    {301, 301}, {315, 301},                                      // slabs, deck slabs
    {306, 306},                                                  // ramps
    {263, 316}, {316, 316},                                      // steel stairs and their beams
    {251, 251}, {252, 252},                                      // truss members
};

}  // namespace

void T_UGRP_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nType);
}

UINT CClassUgrp::GetKey(const std::string& name) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strName == name) return k;
  return 0;
}

int CClassUgrp::GetFilterdMemb(std::vector<UINT>& keys, int nType, int) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nType == nType) keys.push_back(k);
  return static_cast<int>(keys.size());
}

void T_MGRP_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(nFlag);
  ar.Field(nType);
  ar.Field(bNonRC);
  ar.Field(nUgrpK);
  ar.Field(bRC);
  ar.Field(bMemberSet);
  ar.Field(membs);
  ar.Field(prels);
  // Fields of later versions follow in the order they were added, so a version 1 record ends here,
  // version 2 after nSavedFixGroup and version 3 after bReport. Fields not reached keep their
  // values, in a fresh record 0, but 1 for bReport.
  if (!ar.HasRecordVersion(2)) return;
  ar.Field(nFixGroup);
  ar.Field(nGroupDesign);
  ar.Field(nLockResult);
  ar.Field(nSavedFixGroup);
  if (!ar.HasRecordVersion(3)) return;
  ar.Field(bReport);
  if (!ar.HasRecordVersion(4)) return;
  ar.Field(nReportMembK);
}

int CClassMgrp::GetMgrpMembType_Pre(int nMembType) {
  for (const T_MGRP_TYPE_ROW& row : kMgrpTypes)
    if (row.nMembType == nMembType) return row.nMgrpType;
  return 0;
}

BOOL CClassMgrp::UseUgrp(int nType) { return nType == 271 || nType == 272 || nType == 316 ? TRUE : FALSE; }

// Goes back from a group type to one member type. Where several share the group type, one stands
// for them: 271 gives 201, though 214 is grouped there too. The group types left to the default
// are themselves member types that the table maps to the same code, such as 231.
int CClassMgrp::GetFilterMembType(int nType) {
  switch (nType) {
    case 226:
      return 218;
    case 271:
      return 201;
    case 272:
      return 205;
    default:
      return nType;
  }
}

UINT CClassMgrp::GetKey(const std::string& name) const {
  for (const auto& [k, r] : GetRecords())
    if (r.strName == name) return k;
  return 0;
}

UINT CClassMgrp::GetGrupK_pre(UINT nMembK, int) const {
  // There is no index from member to group here, so each call searches the member lists of the
  // groups; keep that in mind before calling it in a loop over many members.
  for (const auto& [k, r] : GetRecords())
    if (std::find(r.membs.begin(), r.membs.end(), nMembK) != r.membs.end()) return k;
  return 0;
}

UINT CClassMgrp::GetGrupK(UINT nPrelK, int) const {
  for (const auto& [k, r] : GetRecords())
    if (std::find(r.prels.begin(), r.prels.end(), nPrelK) != r.prels.end()) return k;
  return 0;
}

int CClassMgrp::GetGroupListByUgrp(UINT nUgrpK, std::vector<UINT>& keys, int nType, int) const {
  keys.clear();
  // 0 means no user group; without this test the call would list the groups that have none.
  if (nUgrpK == 0) return 0;
  for (const auto& [k, r] : GetRecords())
    if (r.nUgrpK == nUgrpK && (nType == 0 || r.nType == nType)) keys.push_back(k);
  return static_cast<int>(keys.size());
}

int CClassMgrp::GetFilterdMemb(std::vector<UINT>& keys, int nType, int) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nType == nType) keys.push_back(k);
  return static_cast<int>(keys.size());
}

BOOL CClassMgrp::GetMemberKeyList(UINT nKey, std::vector<UINT>& membs) const {
  // On FALSE the caller's list is left as it was, whereas GetPMemberKeyList empties it first.
  const T_MGRP_D* p = Find(nKey);
  if (!p) return FALSE;
  membs = p->membs;
  return TRUE;
}

BOOL CClassMgrp::GetPMemberKeyList(UINT nKey, std::vector<UINT>& prels) const {
  prels.clear();
  const T_MGRP_D* p = Find(nKey);
  if (!p) return FALSE;
  const CClassPrel* pPrel = GetDB() ? GetDB()->GetTable<CClassPrel>() : nullptr;
  auto add = [&prels](UINT k) {
    // A linear search instead of a set keeps the order of first appearance. If member 1 gives 4, 5
    // and the group's own pieces are 5, 9, the result is 4, 5, 9.
    if (std::find(prels.begin(), prels.end(), k) == prels.end()) prels.push_back(k);
  };
  if (pPrel) {
    std::vector<UINT> keys;
    for (UINT m : p->membs) {
      pPrel->GetKeyListFromMembK(m, keys);
      for (UINT k : keys) add(k);
    }
  }
  for (UINT k : p->prels) add(k);
  return TRUE;
}

std::string CClassMgrp::GetGrupName4GroupTree(UINT nKey) const {
  const T_MGRP_D* p = Find(nKey);
  return p ? p->strName : std::string();
}

std::string CClassMgrp::GetGrupName4GroupReport(UINT nKey) const {
  const T_MGRP_D* p = Find(nKey);
  return p ? p->strName : std::string();
}

std::string CClassMgrp::GetGrupName4BasePlate(UINT nKey) const {
  const T_MGRP_D* p = Find(nKey);
  // The suffix is joined only to an existing group's name, so an unknown key gives an empty string
  // and not a bare suffix.
  return p ? p->strName + " 베이스 플레이트" : std::string();
}

std::string CClassMgrp::GetEmbeddedPlateGrupName(UINT nKey) const {
  const T_MGRP_D* p = Find(nKey);
  return p ? p->strName + " 매입 플레이트" : std::string();
}

int CClassMgrp::GetKeyList_SameGrup(UINT nKey, std::vector<UINT>& keys) const {
  keys.clear();
  const T_MGRP_D* p = Find(nKey);
  if (!p) return 0;
  // The call in the condition also fills keys. A group with a user group finds at least itself
  // there, so the fallback serves groups without one.
  if (p->nUgrpK == 0 || GetGroupListByUgrp(p->nUgrpK, keys, 0) == 0) keys.assign(1, nKey);
  return static_cast<int>(keys.size());
}

BOOL CClassMgrp::SetLockGroupResult(const std::vector<UINT>& keys, int nLock) {
  // The changed copies are gathered before anything is written, so an unknown key returns FALSE
  // with the groups untouched.
  std::vector<T_MGRP_D> recs;
  for (UINT k : keys) {
    const T_MGRP_D* p = Find(k);
    if (!p) return FALSE;
    recs.push_back(*p);
    recs.back().nLockResult = nLock;
  }
  if (keys.empty()) return TRUE;
  return TR_Modify(keys, recs);
}

BOOL CClassMgrp::IsLockedGroup(UINT nKey) const {
  const T_MGRP_D* p = Find(nKey);
  return p && p->nLockResult != 0 ? TRUE : FALSE;
}

BOOL CClassMgrp::PrivateTakeMembers(UINT nKey, const T_MGRP_D& rec, const std::vector<UINT>& keys, bool bPrel) {
  // Tested first, because the other groups are changed before the target is written.
  if (!Exist(nKey)) return FALSE;
  // The members leave the other groups of the same type first.
  std::vector<std::pair<UINT, T_MGRP_D>> others;
  // Changes are collected here and written in the next loop, since deleting or modifying records
  // while walking over them could upset the walk. The type compared is that of rec, the record
  // about to be written, and not the stored one.
  for (const auto& [k, r] : GetRecords()) {
    if (k == nKey || r.nType != rec.nType) continue;
    const std::vector<UINT>& list = bPrel ? r.prels : r.membs;
    if (std::none_of(list.begin(), list.end(),
                     [&](UINT m) { return std::find(keys.begin(), keys.end(), m) != keys.end(); }))
      continue;
    T_MGRP_D changed = r;
    std::vector<UINT>& out = bPrel ? changed.prels : changed.membs;
    std::erase_if(out, [&](UINT m) { return std::find(keys.begin(), keys.end(), m) != keys.end(); });
    others.emplace_back(k, std::move(changed));
  }
  for (const auto& [k, r] : others) {
    // A group goes only when both lists are empty and its grouping is not fixed. If group 5 holds
    // just member 8 and 8 moves to group 3, 5 is deleted; with a relation key left or nFixGroup
    // set, it stays as a modified record.
    const bool bLeftEmpty = r.membs.empty() && r.prels.empty() && r.nFixGroup == 0;
    if (!(bLeftEmpty ? PrivateDel(k) : PrivateModify(k, r))) return FALSE;
  }
  // The keys replace the chosen list and are not added to it: a group with 1, 2 that is given 2, 3
  // ends with 2, 3. The other list stays as rec has it.
  T_MGRP_D out = rec;
  (bPrel ? out.prels : out.membs) = keys;
  return PrivateModify(nKey, out);
}

BOOL CClassMgrp::IsPossibleUerGrouping_Pre(UINT nGroupK, UINT nMembK) const {
  const T_MGRP_D* pGroup = Find(nGroupK);
  const CClassMemb* pMemb = GetDB() ? GetDB()->GetClassMemb() : nullptr;
  const T_MEMB_D* p = pMemb ? pMemb->Find(nMembK) : nullptr;
  if (!pGroup || !p) return FALSE;
  const int nType = GetMgrpMembType_Pre(p->nMembType);
  // The test for 0 keeps a member that cannot be grouped from matching a group whose type is still
  // 0.
  return nType != 0 && nType == pGroup->nType ? TRUE : FALSE;
}

BOOL CClassMgrp::IsPossibleUerGrouping_Post(UINT nGroupK, UINT nPMembK, int) const {
  const T_MGRP_D* pGroup = Find(nGroupK);
  const CClassAmem* pAmem = GetDB() ? GetDB()->GetTable<CClassAmem>() : nullptr;
  const T_AMEM_D* p = pAmem ? pAmem->Find(nPMembK) : nullptr;
  if (!pGroup || !p) return FALSE;
  const int nType = GetMgrpMembType_Post(p->nMembType);
  return nType != 0 && nType == pGroup->nType ? TRUE : FALSE;
}

BOOL CClassMgrp::TR_ModifyByMembK(UINT nKey, const T_MGRP_D& rec, const std::vector<UINT>& membs) {
  return RunWrite(false, DBOP_MFD, [&] { return PrivateTakeMembers(nKey, rec, membs, false); });
}

BOOL CClassMgrp::TR_ModifyByColmMembK(UINT nKey, const std::vector<UINT>& membs) {
  const T_MGRP_D* p = Find(nKey);
  if (!p) return FALSE;
  // A copy is needed because the record is passed on by reference while the table it came from is
  // being changed.
  const T_MGRP_D rec = *p;
  return TR_ModifyByMembK(nKey, rec, membs);
}

BOOL CClassMgrp::TR_ModifyByPrelK(UINT nKey, const T_MGRP_D& rec, const std::vector<UINT>& prels, int) {
  // The last argument makes PrivateTakeMembers work on prels instead of membs, both in the other
  // groups and in the target.
  return RunWrite(false, DBOP_MFD, [&] { return PrivateTakeMembers(nKey, rec, prels, true); });
}

BOOL CClassMgrp::PrivateAddByUgrpK(UINT nUgrpK, const std::vector<UINT>& membs, int) {
  const CClassUgrp* pUgrp = GetDB() ? GetDB()->GetTable<CClassUgrp>() : nullptr;
  const T_UGRP_D* pU = pUgrp ? pUgrp->Find(nUgrpK) : nullptr;
  if (!pU) return FALSE;
  std::vector<UINT> keys;
  GetGroupListByUgrp(nUgrpK, keys, pU->nType);
  T_MGRP_D rec;
  UINT nKey = 0;
  if (keys.empty()) {
    nKey = GetNewKey();
    rec.strName = pU->strName;
    rec.nFlag = 1;
    rec.nType = pU->nType;
    rec.nUgrpK = nUgrpK;
    // PrivateTakeMembers refuses a key that does not exist, so the new group is added without
    // members first.
    if (!PrivateAdd(nKey, rec)) return FALSE;
  } else {
    // Keys come in ascending order, so with several groups of the type under the user group the
    // lowest key is used.
    nKey = keys.front();
    rec = *Find(nKey);
  }
  return RunWrite(true, DBOP_MFD, [&] { return PrivateTakeMembers(nKey, rec, membs, false); });
}

BOOL CClassMgrp::CheckUserGroupingByMembK(UINT, const T_MGRP_D& rec, const std::vector<UINT>& membs, int, int) const {
  const CClassMemb* pMemb = GetDB() ? GetDB()->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  // The first unknown member or differing type ends the check with FALSE; an empty list passes.
  for (UINT k : membs) {
    const T_MEMB_D* p = pMemb->Find(k);
    if (!p || GetMgrpMembType_Pre(p->nMembType) != rec.nType) return FALSE;
  }
  return TRUE;
}

BOOL CClassMgrp::CheckUserGroupingByPrelK(UINT, const T_MGRP_D& rec, const std::vector<UINT>& prels, int, int) const {
  const CClassPrel* pPrel = GetDB() ? GetDB()->GetTable<CClassPrel>() : nullptr;
  const CClassAmem* pAmem = GetDB() ? GetDB()->GetTable<CClassAmem>() : nullptr;
  if (!pPrel || !pAmem) return FALSE;
  for (UINT k : prels) {
    // A relation key has no type of its own, so it is first resolved to its analysis member, whose
    // type is compared.
    const T_AMEM_D* p = pAmem->Find(pPrel->GetPMembKOfPrel(k));
    if (!p || GetMgrpMembType_Post(p->nMembType) != rec.nType) return FALSE;
  }
  return TRUE;
}

BOOL CClassMgrp::RunSelectedGroupDesign(const std::vector<UINT>& keys) {
  // Without a database or a document there is nothing to run and the result is FALSE; otherwise
  // the run control's answer is passed on. The base plate version below differs only in the run
  // type.
  CDBDoc* pDoc = GetDB() ? GetDB()->GetDocument() : nullptr;
  return pDoc ? pDoc->GetRunCtrl()->RunGroupDesign(ERunType::GroupDesign, keys) : FALSE;
}

BOOL CClassMgrp::RunSelectedBasePlateGroupDesign(const std::vector<UINT>& keys) {
  CDBDoc* pDoc = GetDB() ? GetDB()->GetDocument() : nullptr;
  return pDoc ? pDoc->GetRunCtrl()->RunGroupDesign(ERunType::BasePlateGroupDesign, keys) : FALSE;
}

DB_DEFINE_TABLE(CClassUgrp)
DB_DEFINE_TABLE(CClassMgrp)
