// The group gatherers of CHQV_DBConverter: member groups and user groups of the model, and the
// analysis members of a member group.
#include <algorithm>

#include "hqvdbconverter.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"

// Looks up one group record by its key and hands back its name, type or analysis members, with
// FALSE when the database, the table or the record is missing. The two info methods serve callers
// that need only name and type. The subgroup gatherers below differ only in the group types they
// name and in the group key they write, and leave the reading to GetSubGroupInfo.
BOOL CHQV_DBConverter::GetMemberGroupInfo(UINT nKey, std::string& strName, int& nType) const {
  const CClassMgrp* p = ModelDB() ? ModelDB()->GetTable<CClassMgrp>() : nullptr;
  T_MGRP_D rec;
  if (!p || !p->Get(nKey, rec)) return FALSE;
  strName = rec.strName;
  nType = rec.nType;
  return TRUE;
}

BOOL CHQV_DBConverter::GetUserGroupInfo(UINT nKey, std::string& strName, int& nType) const {
  const CClassUgrp* p = ModelDB() ? ModelDB()->GetTable<CClassUgrp>() : nullptr;
  T_UGRP_D rec;
  if (!p || !p->Get(nKey, rec)) return FALSE;
  strName = rec.strName;
  nType = rec.nType;
  return TRUE;
}

// The common reader of the subgroups. nameTypes limits only the name: a group of another type
// keeps the caller's name but still gets its group key and members.
BOOL CHQV_DBConverter::GetSubGroupInfo(UINT nKey, const std::vector<int>& nameTypes, bool bOwner, UINT* pGroupK,
                                       std::string& strName, std::vector<UINT>& members) const {
  const CClassMgrp* p = ModelDB() ? ModelDB()->GetTable<CClassMgrp>() : nullptr;
  T_MGRP_D rec;
  if (!p || !p->Get(nKey, rec)) return FALSE;
  if (std::find(nameTypes.begin(), nameTypes.end(), rec.nType) != nameTypes.end()) strName = rec.strName;
  // With bOwner the key of the user group that owns this group is written, otherwise the group's
  // own key. A null pointer skips it.
  if (pGroupK) *pGroupK = bOwner ? rec.nUgrpK : nKey;
  return p->GetPMemberKeyList(nKey, members);
}

// Like GetSubGroupInfo, but takes the name whatever the group's type is.
BOOL CHQV_DBConverter::GetFootGroupInfo(UINT nKey, std::string& strName, std::vector<UINT>& members) const {
  const CClassMgrp* p = ModelDB() ? ModelDB()->GetTable<CClassMgrp>() : nullptr;
  T_MGRP_D rec;
  if (!p || !p->Get(nKey, rec)) return FALSE;
  strName = rec.strName;
  return p->GetPMemberKeyList(nKey, members);
}

BOOL CHQV_DBConverter::GetBeamSubGroup(UINT nKey, S_BeamSubGroup_D& rec) {
  return GetSubGroupInfo(nKey, {201, 205, 210, 221}, false, &rec.GroupK, rec.Name, rec.BeamList);
}

BOOL CHQV_DBConverter::GetBraceSubGroup(UINT nKey, S_BraceSubGroup_D& rec) {
  return GetSubGroupInfo(nKey, {206}, false, &rec.GroupK, rec.Name, rec.BraceList);
}

// Columns and walls are written with the owning user group; beams, braces and slabs with their own
// key.
BOOL CHQV_DBConverter::GetColumnSubGroup(UINT nKey, S_ColumnSubGroup_D& rec) {
  return GetSubGroupInfo(nKey, {101}, true, &rec.GroupK, rec.Name, rec.ColumnList);
}

BOOL CHQV_DBConverter::GetSlabSubGroup(UINT nKey, S_SlabSubGroup_D& rec) {
  return GetSubGroupInfo(nKey, {301}, false, &rec.GroupK, rec.Name, rec.SlabList);
}

BOOL CHQV_DBConverter::GetWallSubGroup(UINT nKey, S_WallSubGroup_D& rec) {
  return GetSubGroupInfo(nKey, {202}, true, &rec.GroupK, rec.Name, rec.WallList);
}

// Stair groups carry no group key, hence the null pointer.
BOOL CHQV_DBConverter::GetStairGroup(UINT nKey, S_StairGroup_D& rec) {
  return GetSubGroupInfo(nKey, {306}, false, nullptr, rec.Name, rec.StairList);
}
