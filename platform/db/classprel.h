// The relations that tie each modelling member to its analysis members, and a short record of
// each analysis member (its type, section and material) that the modelling commands read. The
// analysis-model generator (analysis/3dmodelgenerator.h) writes both; commands in result mode
// pick relations and reach the analysis member and the modelling member through them. A
// relation's key is its analysis member's key.
#pragma once

#include <map>
#include <vector>

#include "classbase.h"
#include "results/resultfields.h"

// An analysis member: the member type, section and material it was made with.
struct T_AMEM_D {
  static constexpr UINT kVersion = 1;
  int nMembType = 0;
  UINT nSectK = 0;
  UINT nMatlK = 0;

  // The fields by name (the JSON result fixtures read and write them).
  static const CFieldTable<T_AMEM_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_AMEM_D&) const = default;
};

class CClassAmem : public CRecordTable<T_AMEM_D> {
  DB_DECLARE_TABLE(CClassAmem, 72, AMEM)

 public:
  std::string GetDataName() const override { return "해석 부재"; }
};

// A relation: one modelling member and one of its analysis members, with the section (or
// thickness) and material the member had when the analysis model was made.
struct T_PREL_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;
  UINT nMembK = 0;
  UINT nPMembK = 0;
  UINT nSectK = 0;  // section, or thickness of a thickness type
  UINT nMatlK = 0;

  // The fields by name (the JSON result fixtures read and write them).
  static const CFieldTable<T_PREL_D>& Fields();
  // Relations of models saved before the section and material were kept read as 0.
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PREL_D&) const = default;
};

class CClassPrel : public CRecordTable<T_PREL_D> {
  DB_DECLARE_TABLE(CClassPrel, 73, PREL)

 public:
  std::string GetDataName() const override { return "부재 관계"; }
  // The modelling member of the relation; 0 when the relation cannot be read.
  UINT GetMembK(UINT nPrelK) const;
  // The analysis member of the relation; 0 when the relation cannot be read.
  UINT GetPMembKOfPrel(UINT nPrelK) const;
  // The relations of the modelling member, in order along it; the count.
  int GetKeyListFromMembK(UINT nMembK, std::vector<UINT>& keys) const;
  // The relations whose analysis member is one of the list, in the list's order; the count.
  int GetKeyListFromPMembK(const std::vector<UINT>& pmembs, std::vector<UINT>& keys) const;
  int GetKeyListFromPMembK(UINT nPMembK, std::vector<UINT>& keys) const {
    return GetKeyListFromPMembK(std::vector<UINT>{nPMembK}, keys);
  }
  // The analysis members of the relations, in the list's order (relations that cannot be read
  // are left out); the count.
  int GetPMembKeyListFromPrel(const std::vector<UINT>& prels, std::vector<UINT>& pmembs) const;
  // TRUE when the member's section (or thickness) or material differs from what one of its
  // relations kept; FALSE for a member without relations or that cannot be read.
  BOOL Exist_ChangedSection(UINT nMembK) const;
  // TRUE when an analysis member of one of the listed modelling members also stands for a
  // modelling member that is not listed (a wall of the analysis model made of several walls of
  // which only some were chosen).
  BOOL ExistPreWallLackOfSelectionByPostWall(const std::vector<UINT>& membs) const;

 protected:
  void OnRecordChanging(UINT nKey, const T_PREL_D* before, const T_PREL_D* after) override;
  void OnRecordsReset() override;

 private:
  void EnsureIndex() const {
    if (m_bIndexStale) const_cast<CClassPrel*>(this)->BuildIndex();
  }
  void BuildIndex();
  bool m_bIndexStale = true;
  std::map<UINT, std::vector<UINT>> m_byMemb;  // modelling member -> relations (key order)
};
