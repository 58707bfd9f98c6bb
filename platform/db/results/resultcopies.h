// Records the analysis-model generation copies from the model onto the analysis model: the
// stiffness factors of frame members (on every analysis member of the member) and of walls, the
// elastic links between nodes (the model's node keys are the analysis nodes' keys) and the
// member groups (connected beams, truss sets) over analysis members.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// Stiffness factors of an analysis member (axial, shear, bending, torsion); key = the analysis
// member.
struct T_PFRSF_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 4> dFactor{1.0, 1.0, 1.0, 1.0};

  void Initialize() { *this = T_PFRSF_D{}; }
  static const CFieldTable<T_PFRSF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PFRSF_D&) const = default;
};

class CClassPFrsf : public CRecordTable<T_PFRSF_D> {
  DB_DECLARE_TABLE(CClassPFrsf, RCID_PFRSF, PFRSF)

 public:
  std::string GetDataName() const override { return "해석 부재 강성 계수"; }
};

// Stiffness factors of an analysis wall; key = the analysis member.
struct T_PWSSF_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 3> dFactor{1.0, 1.0, 1.0};

  void Initialize() { *this = T_PWSSF_D{}; }
  static const CFieldTable<T_PWSSF_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PWSSF_D&) const = default;
};

class CClassPWssf : public CRecordTable<T_PWSSF_D> {
  DB_DECLARE_TABLE(CClassPWssf, RCID_PWSSF, PWSSF)

 public:
  std::string GetDataName() const override { return "해석 벽 강성 계수"; }
};

// An elastic link between two analysis nodes; key = the model's link key. The fields are those
// of T_ELNK_D.
struct T_PELNK_D {
  static constexpr UINT kVersion = 1;
  int nType = 0;  // 0 general, 1 rigid, 2 tension only, 3 compression only
  UINT nNodeI = 0;
  UINT nNodeJ = 0;
  std::array<double, 6> dStiff{};  // SDx, SDy, SDz, SRx, SRy, SRz in the link's axes
  double dBeta = 0.0;              // the link's beta angle, degrees

  void Initialize() { *this = T_PELNK_D{}; }
  static const CFieldTable<T_PELNK_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PELNK_D&) const = default;
};

class CClassPElnk : public CRecordTable<T_PELNK_D> {
  DB_DECLARE_TABLE(CClassPElnk, RCID_PELNK, PELNK)

 public:
  std::string GetDataName() const override { return "해석 탄성 링크"; }
};

// A member group over analysis members; key = the model's group key. The fields are those of
// T_MEMG_D with the analysis members of its members, in the group's order, each member's pieces
// in order along it.
struct T_PMEMG_D {
  static constexpr UINT kVersion = 1;
  static constexpr int KIND_CONNECTED_BEAM = 0;
  static constexpr int KIND_TRUSS_SET = 1;

  int nKind = KIND_CONNECTED_BEAM;
  std::string strName;
  std::vector<UINT> pmembs;  // analysis member keys
  UINT nSetK = 0;

  void Initialize() { *this = T_PMEMG_D{}; }
  static const CFieldTable<T_PMEMG_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PMEMG_D&) const = default;
};

class CClassPMemg : public CRecordTable<T_PMEMG_D> {
  DB_DECLARE_TABLE(CClassPMemg, RCID_PMEMG, PMEMG)

 public:
  std::string GetDataName() const override { return "해석 부재 그룹"; }
  // The groups of a kind, in key order (the list is replaced).
  void GetKeyListByType(int nKind, std::vector<UINT>& keys) const;
  // The analysis members of the group whose member type is nMembType, in the group's order
  // (the list is replaced); their number. 0 for a group that cannot be read.
  int GetPMembKeyListByMembType(UINT nKey, int nMembType, std::vector<UINT>& pmembs) const;
};
