// Member groups: connected beams (kind 0), beams joined end to end that design treats as one
// beam, and truss sets (kind 1), truss members edited together.
//
// A connected-beam group holds two or more beams that form one chain through their end nodes,
// listed along the chain from the end whose member has the lower key. When its members change
// (deleted, no longer beams, no longer joined) CheckConnectBeam_DataChange brings the group back
// to that rule.
//
// The table keeps an index from member key to the groups that hold it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "classbase.h"

struct T_MEMG_D {
  static constexpr UINT kVersion = 1;
  static constexpr int KIND_CONNECTED_BEAM = 0;
  static constexpr int KIND_TRUSS_SET = 1;

  int nKind = KIND_CONNECTED_BEAM;
  std::string strName;      // UTF-8
  std::vector<UINT> membs;  // member keys
  UINT nSetK = 0;           // truss sets: the set's key (the group's own key when the set was made)

  void Initialize() { *this = T_MEMG_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MEMG_D&) const = default;
};

class CClassMemg : public CRecordTable<T_MEMG_D> {
  DB_DECLARE_TABLE(CClassMemg, 28, MEMG)

 public:
  std::string GetDataName() const override { return "부재 그룹"; }

  // The group that holds the member (the lowest key); 0 when none.
  UINT GetKeyByMembK(UINT nMembK) const;
  // The groups of a kind, in key order.
  void GetKeyListByType(int nKind, std::vector<UINT>& keys) const;
  // The members of the group that lie where the member lies (the same points, in either
  // direction, within the merge tolerance), the member itself included when the group holds
  // it; the count. The list is replaced. nReserved is not used.
  int GetSamePosMembKeyInSameMemgK(UINT nMemgK, UINT nMembK, std::vector<UINT>& keys, int nReserved = 0) const;

  // With bRemove 0: the beams (at least two, forming one chain through their end nodes) become
  // one connected-beam group, after leaving the connected-beam groups they were in. With
  // bRemove 1: the members leave their connected-beam groups. A group that loses members keeps
  // what still forms a chain (pieces that fall apart become groups of their own); one left
  // with fewer than two members is deleted. FALSE (nothing changed) when a key is not a
  // member, or for bRemove 0 not a beam, or the beams do not form one chain.
  BOOL TR_AssignMemberGroup(const std::vector<UINT>& membKeys, int bRemove);
  // After the members changed: the connected-beam groups that hold any of them drop the
  // members that are gone or no longer beams and split where the rest no longer joins;
  // groups left with fewer than two members are deleted. FALSE when a write fails.
  BOOL CheckConnectBeam_DataChange(const std::vector<UINT>& membKeys);

 protected:
  void OnRecordChanging(UINT nKey, const T_MEMG_D* before, const T_MEMG_D* after) override;
  void OnRecordsReset() override;

 private:
  void IndexAdd(UINT nKey, const T_MEMG_D& r);
  void IndexRemove(UINT nKey, const T_MEMG_D& r);
  // The connected-beam groups that hold any of the members, in key order.
  std::vector<UINT> ConnectedGroupsOf(const std::vector<UINT>& membKeys) const;
  // Inside the open step: the members split into the pieces that join; the group keeps the
  // first piece of two or more, the other such pieces become new groups; without one the group
  // is deleted.
  BOOL PrivateRegroup(UINT nKey, const std::vector<UINT>& membs);
  BOOL PrivateAddConnected(const std::vector<UINT>& membs);

  std::unordered_map<UINT, std::vector<UINT>> m_byMemb;
};
