// Analysis members of the design model and the relations that tie each modelling member to its
// analysis members. The design model is made from the modelling members by
// C3DModelGenerator::GenerateDesignModel; commands in result mode pick relations and reach the
// analysis member and the modelling member through them.
#pragma once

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
  void Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
  bool operator==(const T_AMEM_D&) const = default;
};

class CClassAmem : public CRecordTable<T_AMEM_D> {
  DB_DECLARE_TABLE(CClassAmem, 72, AMEM)

 public:
  std::string GetDataName() const override { return "해석 부재"; }
};

// A relation: one modelling member and one of its analysis members.
struct T_PREL_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;
  UINT nPMembK = 0;

  // The fields by name (the JSON result fixtures read and write them).
  static const CFieldTable<T_PREL_D>& Fields();
  void Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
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
  // The relations of the modelling member, in key order; the count.
  int GetKeyListFromMembK(UINT nMembK, std::vector<UINT>& keys) const;
};

class C3DModelGenerator {
 public:
  static C3DModelGenerator* Get3DModelGenerator();
  // Makes the design model of the current model database inside the open step (or as a step
  // of its own). TRUE on success.
  BOOL GenerateDesignModel(int nReserved1, int nReserved2);
};
