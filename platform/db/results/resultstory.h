// Story results of the static cases: per story, the displacements and drifts of its story nodes,
// the shear its columns, braces and walls carry, and the loads applied to it; per story, whatever
// the case, the weight of its members and its masses. docs/results.md ("Story results") defines
// each value.
//
// The case-dependent rows are value rows of the case's static set, one per story (the entity is
// the story's key); the weights and masses are tables of the story family, keyed by story, which
// the run that writes the family replaces. Values are stored in SI units (N, m, kg); the story
// calculators (storyresult.h) convert them on the way out.
#pragma once

#include <array>
#include <string>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"
#include "platform/db/results/resultvalues.h"

// The displacements of a story's nodes in the case's direction: the largest in magnitude (with
// its sign) and its node, and the average.
struct T_PDSP_D {
  static constexpr UINT kVersion = 1;
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the story
  UINT nMdulK = 0;
  UINT nNodeK = 0;  // the analysis node of the largest
  double dMax = 0.0;
  double dAvg = 0.0;

  static const CFieldTable<T_PDSP_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PDSP_D&) const = default;
};

// The drifts of a story in the case's direction. A node's drift is its displacement less that of
// the bottom of its member. Three check points: 1 the average over the story's nodes, 2 the node
// nearest the story's mass centre, 3 the largest in magnitude. Pair 1 is check point 3 with its
// ratio to the story height, pair 2 check point 1 with its ratio. The exceedance flag is 0 unless
// a drift limit applies.
struct T_PDFT_D {
  static constexpr UINT kVersion = 1;
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the story
  UINT nMdulK = 0;
  double dHeight = 0.0;
  std::array<double, 3> dDrift{};  // check points 1, 2, 3
  double dPairDrift1 = 0.0;
  double dPairRatio1 = 0.0;
  double dPairDrift2 = 0.0;
  double dPairRatio2 = 0.0;
  int nExceed = 0;

  static const CFieldTable<T_PDFT_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PDFT_D&) const = default;
};

// The story shear in the case's direction and the parts of it that the frames (columns and
// braces) and the walls carry.
struct T_PSSFR_D {
  static constexpr UINT kVersion = 1;
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the story
  UINT nMdulK = 0;
  double dFrameRatio = 0.0;
  double dWallRatio = 0.0;
  double dShear = 0.0;

  static const CFieldTable<T_PSSFR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PSSFR_D&) const = default;
};

// The loads applied to a story's nodes, members and slabs under the case, summed along global
// X, Y and Z; module and story by name.
struct T_TSLD_D {
  static constexpr UINT kVersion = 1;
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the story
  std::string strMdul;
  std::string strStor;
  double dX = 0.0;
  double dY = 0.0;
  double dZ = 0.0;

  static const CFieldTable<T_TSLD_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_TSLD_D&) const = default;
};

// The self weight of a story's members by family; key = the story.
struct T_TSWT_D {
  static constexpr UINT kVersion = 1;
  enum EFamily : size_t { COLUMN, BEAM, WALL, SLAB, BRACE, SUM, COUNT };
  std::string strMdul;
  std::string strStor;
  std::array<double, COUNT> dVal{};

  static const CFieldTable<T_TSWT_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_TSWT_D&) const = default;
};

// The masses of a story; key = the story.
struct T_TSMS_D {
  static constexpr UINT kVersion = 1;
  enum EValue : size_t { MASS_X, MASS_Y, MASS_Z, MASS_ROT, CENTRE_X, CENTRE_Y, COUNT };
  std::string strMdul;
  std::string strStor;
  std::array<double, COUNT> dVal{};

  static const CFieldTable<T_TSMS_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_TSMS_D&) const = default;
};

class CClassPDsp : public CResultValueTable<T_PDSP_D> {
  DB_DECLARE_TABLE(CClassPDsp, RCID_PDSP, PDSP)

 public:
  std::string GetDataName() const override { return "층 변위"; }
};

class CClassPDft : public CResultValueTable<T_PDFT_D> {
  DB_DECLARE_TABLE(CClassPDft, RCID_PDFT, PDFT)

 public:
  std::string GetDataName() const override { return "층간 변위"; }
};

class CClassPSsfr : public CResultValueTable<T_PSSFR_D> {
  DB_DECLARE_TABLE(CClassPSsfr, RCID_PSSFR, PSSFR)

 public:
  std::string GetDataName() const override { return "층 전단력"; }
};

class CClassTSld : public CResultValueTable<T_TSLD_D> {
  DB_DECLARE_TABLE(CClassTSld, RCID_TSLD, TSLD)

 public:
  std::string GetDataName() const override { return "층 하중"; }
};

class CClassTSwt : public CRecordTable<T_TSWT_D> {
  DB_DECLARE_TABLE(CClassTSwt, RCID_TSWT, TSWT)

 public:
  std::string GetDataName() const override { return "층 무게"; }
};

class CClassTSms : public CRecordTable<T_TSMS_D> {
  DB_DECLARE_TABLE(CClassTSms, RCID_TSMS, TSMS)

 public:
  std::string GetDataName() const override { return "층 질량"; }
};
