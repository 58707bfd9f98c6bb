// Member groups (the unit of group design) and the user groups that carry the names the user
// typed. A member group holds modelling members (and, after analysis, the relation keys of its
// analysis members); several member groups may hang under one user group.
//
// The member-group type of a member and whether a type uses user groups are one table
// (docs/membergroups.md): GetMgrpMembType_Pre, GetMgrpMembType_Post and UseUgrp read it.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

struct T_UGRP_D {
  static constexpr UINT kVersion = 1;
  std::string strName;  // UTF-8
  int nType = 0;        // member-group type code

  void Initialize() { *this = T_UGRP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_UGRP_D&) const = default;
};

class CClassUgrp : public CRecordTable<T_UGRP_D> {
  DB_DECLARE_TABLE(CClassUgrp, 61, UGRP)

 public:
  std::string GetDataName() const override { return "사용자 그룹"; }
  BOOL Exist(const std::string& name) const { return GetKey(name) != 0 ? TRUE : FALSE; }
  using CRecordTable::Exist;
  // The user group of that name (the lowest key); 0 when none.
  UINT GetKey(const std::string& name) const;
  // The user groups of the member-group type, in key order; the count.
  int GetFilterdMemb(std::vector<UINT>& keys, int nType, int nReserved = 0) const;
};

struct T_MGRP_D {
  static constexpr UINT kVersion = 4;
  static constexpr UINT kOldestVersion = 1;
  std::string strName;      // UTF-8
  int nFlag = 0;            // 1 once the commands named the group
  int nType = 0;            // member-group type code
  int bNonRC = 0;           // the first member is not reinforced concrete
  UINT nUgrpK = 0;          // owning user group (0: none)
  int bRC = 0;              // the first member is reinforced concrete
  int bMemberSet = 0;       // the first member belongs to a member set
  std::vector<UINT> membs;  // modelling members
  std::vector<UINT> prels;  // relation keys (result mode)
  // Since record version 2 (read as 0 from older models):
  int nFixGroup = 0;       // the grouping is fixed: the group stays even without members
  int nGroupDesign = 0;    // the group is designed as a group
  int nLockResult = 0;     // the design results are fixed
  int nSavedFixGroup = 0;  // the fixed-grouping flag kept while the fixing is lifted for a while
  // Since record version 3 (read as 1 from older models):
  int bReport = 1;  // the calculation report prints the group
  // Since record version 4 (read as 0 from older models):
  UINT nReportMembK = 0;  // the group's representative member in the report (a relation key), 0 none

  void Initialize() { *this = T_MGRP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MGRP_D&) const = default;
};

class CClassMgrp : public CRecordTable<T_MGRP_D> {
  DB_DECLARE_TABLE(CClassMgrp, 60, MGRP)

 public:
  std::string GetDataName() const override { return "부재 그룹(설계)"; }

  // The member-group type of a modelling member of that type (mbtp: its T_MBTP_D value, 0 when
  // unknown), of an analysis member of that type; 0 for a member that cannot be grouped.
  static int GetMgrpMembType_Pre(int nMembType);
  static int GetMgrpMembType_Post(int nMembType) { return GetMgrpMembType_Pre(nMembType); }
  // TRUE for the types whose groups hang under user groups (271, 272, 316).
  static BOOL UseUgrp(int nType);
  // The member type a selection is filtered by when a group of this type is modified.
  static int GetFilterMembType(int nType);
  // Outer-wall groups (type 226) take their members whole.
  static BOOL IsOutWallGroup(int nType) { return nType == 226 ? TRUE : FALSE; }
  // The calculation report is possible once the model has member groups: its chapters of design
  // results and results by group read them.
  BOOL IsPossibleStructCalcReport() const { return GetCount() > 0 ? TRUE : FALSE; }

  BOOL Exist(const std::string& name) const { return GetKey(name) != 0 ? TRUE : FALSE; }
  using CRecordTable::Exist;
  UINT GetKey(const std::string& name) const;
  // The member group that holds the member (the lowest key); 0 when none.
  UINT GetGrupK_pre(UINT nMembK, int nReserved = 0) const;
  // The member group that holds the relation key; 0 when none.
  UINT GetGrupK(UINT nPrelK, int nReserved = 0) const;
  // The member groups of the user group (of the type, or any type for 0), in key order; the count.
  int GetGroupListByUgrp(UINT nUgrpK, std::vector<UINT>& keys, int nType, int nReserved = 0) const;
  // The member groups of the type, in key order; the count.
  int GetFilterdMemb(std::vector<UINT>& keys, int nType, int nReserved = 0) const;
  BOOL GetMemberKeyList(UINT nKey, std::vector<UINT>& membs) const;
  // The analysis members of the group (relation keys, which are analysis-member keys): those of
  // its modelling members through their relations, in member order, then its own pieces; each
  // once. FALSE when the group does not exist.
  BOOL GetPMemberKeyList(UINT nKey, std::vector<UINT>& prels) const;
  // The name the group tree shows for a member group (its own name); empty when it does not exist.
  std::string GetGrupName4GroupTree(UINT nKey) const;
  // The names the calculation report gives a group: as a group of its own type, as the group of
  // the base plates under its columns (or stairs), as the group of the plates embedded in its
  // beams; empty when the group does not exist.
  std::string GetGrupName4GroupReport(UINT nKey) const;
  std::string GetGrupName4BasePlate(UINT nKey) const;
  std::string GetEmbeddedPlateGrupName(UINT nKey) const;
  // The member groups of the group's user group, in key order; the group alone when it has no
  // user group; empty when it does not exist. The count.
  int GetKeyList_SameGrup(UINT nKey, std::vector<UINT>& keys) const;
  // Whether the user edited the group's design data: no design-variable records exist yet, so
  // never.
  BOOL IsUserDgnEditData(UINT /*nKey*/, int /*nReserved*/ = 1) const { return FALSE; }
  // Fixes (nLock 1) or releases (0) the design results of the groups in one step; FALSE when a
  // group does not exist (nothing changes then).
  BOOL SetLockGroupResult(const std::vector<UINT>& keys, int nLock);
  BOOL IsLockedGroup(UINT nKey) const;

  // The group (record rec) takes exactly these members; they leave the other groups of the
  // same type (a member belongs to one group of its type), and another group left without
  // members or pieces whose grouping is not fixed is deleted in the same step.
  BOOL TR_ModifyByMembK(UINT nKey, const T_MGRP_D& rec, const std::vector<UINT>& membs);
  BOOL TR_ModifyByColmMembK(UINT nKey, const std::vector<UINT>& membs);
  BOOL TR_ModifyByPrelK(UINT nKey, const T_MGRP_D& rec, const std::vector<UINT>& prels, int nReserved = 0);
  // The members go straight under the user group: into its member group of the user group's
  // type, made (named as the user group) when there is none.
  BOOL PrivateAddByUgrpK(UINT nUgrpK, const std::vector<UINT>& membs, int nReserved = 1);
  // The grouping of the members against the reference group is consistent: every member is
  // a member whose member-group type is the record's.
  BOOL CheckUserGroupingByMembK(UINT nRefK, const T_MGRP_D& rec, const std::vector<UINT>& membs, int = 1,
                                int = 1) const;
  // The same for relation keys: every relation's analysis member is of the record's type.
  BOOL CheckUserGroupingByPrelK(UINT nRefK, const T_MGRP_D& rec, const std::vector<UINT>& prels, int = 1,
                                int = 1) const;

  // Whether the member may be given to the group by hand: its member-group type (by the table
  // above) is the group's. The analysis member (a relation key) likewise; bEmpty, the group's
  // empty state, changes nothing yet.
  BOOL IsPossibleUerGrouping_Pre(UINT nGroupK, UINT nMembK) const;
  BOOL IsPossibleUerGrouping_Post(UINT nGroupK, UINT nPMembK, int bEmpty) const;
  // Base plates are not designed here: never.
  BOOL ExistBasePlate(UINT /*nGroupK*/) const { return FALSE; }

  // Designs the groups at once through the document's design engine (no frame command, no
  // code 10); TRUE when the design wrote its results. Without an engine: one "[오류]" line, FALSE.
  BOOL RunSelectedGroupDesign(const std::vector<UINT>& keys);
  BOOL RunSelectedBasePlateGroupDesign(const std::vector<UINT>& keys);

 private:
  BOOL PrivateTakeMembers(UINT nKey, const T_MGRP_D& rec, const std::vector<UINT>& membs, bool bPrel);
};
