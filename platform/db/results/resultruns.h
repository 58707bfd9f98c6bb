// Runs and the set directory of the result database.
//
// A run record tells what one engine run wrote: its kind, the engine, the model it ran on, when,
// how it ended, which result families it wrote and the unit system of its values. The result
// writer adds one per write.
//
// A set is one group of value rows: the results of one case address (kind, case key, stage or
// step) in one family. The value tables (resultvalues.h) carry the set's key in every row.
#pragma once

#include <string>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// Kinds of run.
enum EResultRunKind : int {
  RUN_KIND_GENERATION = 1,  // analysis-model generation
  RUN_KIND_ANALYSIS = 2,
  RUN_KIND_DESIGN = 3,
  RUN_KIND_FIXTURE = 9,  // results loaded from a fixture file
};

// How a run ended.
enum EResultRunState : int {
  RUN_STATE_DONE = 1,
  RUN_STATE_FAILED = 2,
  RUN_STATE_CANCELLED = 3,
};

// Unit systems of stored values.
enum EResultUnitSystem : int {
  RESULT_UNITS_SI = 1,  // N, m, rad, s, kg
};

// Result families, one bit each: a run's record holds the bits of the families it wrote, a
// set's record exactly one.
enum EResultFamily : UINT {
  RESULT_FAMILY_STATIC = 1u << 0,
  RESULT_FAMILY_COMBINATION = 1u << 1,
  RESULT_FAMILY_STORY = 1u << 2,
  RESULT_FAMILY_EIGEN = 1u << 3,
  RESULT_FAMILY_SPECTRUM = 1u << 4,
  RESULT_FAMILY_PUSHOVER = 1u << 5,
  RESULT_FAMILY_TIME_HISTORY = 1u << 6,
  // Design, per material and member kind ("other": slabs, foundations, stairs).
  RESULT_FAMILY_RC_BEAM = 1u << 8,
  RESULT_FAMILY_RC_COLUMN = 1u << 9,
  RESULT_FAMILY_RC_WALL = 1u << 10,
  RESULT_FAMILY_RC_OTHER = 1u << 11,
  RESULT_FAMILY_STEEL_BEAM = 1u << 12,
  RESULT_FAMILY_STEEL_COLUMN = 1u << 13,
  RESULT_FAMILY_STEEL_BRACE = 1u << 14,
  RESULT_FAMILY_STEEL_OTHER = 1u << 15,
  RESULT_FAMILY_SRC_BEAM = 1u << 16,
  RESULT_FAMILY_SRC_COLUMN = 1u << 17,
  RESULT_FAMILY_SRC_OTHER = 1u << 18,
  RESULT_FAMILY_CHECKER = 1u << 24,
  RESULT_FAMILY_DRAWING_INFO = 1u << 25,
};

inline constexpr UINT RESULT_FAMILY_RC_DESIGN =
    RESULT_FAMILY_RC_BEAM | RESULT_FAMILY_RC_COLUMN | RESULT_FAMILY_RC_WALL | RESULT_FAMILY_RC_OTHER;
inline constexpr UINT RESULT_FAMILY_STEEL_DESIGN =
    RESULT_FAMILY_STEEL_BEAM | RESULT_FAMILY_STEEL_COLUMN | RESULT_FAMILY_STEEL_BRACE | RESULT_FAMILY_STEEL_OTHER;
inline constexpr UINT RESULT_FAMILY_SRC_DESIGN =
    RESULT_FAMILY_SRC_BEAM | RESULT_FAMILY_SRC_COLUMN | RESULT_FAMILY_SRC_OTHER;
inline constexpr UINT RESULT_FAMILY_DESIGN =
    RESULT_FAMILY_RC_DESIGN | RESULT_FAMILY_STEEL_DESIGN | RESULT_FAMILY_SRC_DESIGN;
// Every family bit defined above.
inline constexpr UINT RESULT_FAMILY_ALL = RESULT_FAMILY_STATIC | RESULT_FAMILY_COMBINATION | RESULT_FAMILY_STORY |
                                          RESULT_FAMILY_EIGEN | RESULT_FAMILY_SPECTRUM | RESULT_FAMILY_PUSHOVER |
                                          RESULT_FAMILY_TIME_HISTORY | RESULT_FAMILY_DESIGN | RESULT_FAMILY_CHECKER |
                                          RESULT_FAMILY_DRAWING_INFO;

// TRUE when nFamily is exactly one defined family bit.
inline constexpr bool IsOneResultFamily(UINT nFamily) {
  return nFamily != 0 && (nFamily & (nFamily - 1)) == 0 && (nFamily & RESULT_FAMILY_ALL) == nFamily;
}

// Kinds of a case address (the first number of a load-case selection).
enum EResultCaseKind : int {
  CASE_KIND_STATIC = 1,
  CASE_KIND_SPECTRUM = 4,
  CASE_KIND_PSMLC = 9,   // the cases of the PSMLC table
  CASE_KIND_PESPC = 16,  // the cases of the PESPC table
  CASE_KIND_PUSHOVER = 17,
  CASE_KIND_PESST = 26,         // the cases of the PESST table
  CASE_KIND_TIME_HISTORY = 29,  // nonlinear time history
  CASE_KIND_EIGEN = 30,
};

struct T_PRUN_D {
  static constexpr UINT kVersion = 1;
  int nRunKind = RUN_KIND_ANALYSIS;  // EResultRunKind
  std::string strEngineId;
  std::string strEngineVersion;
  std::string strModelDigest;  // of the model the run read
  double dStartTime = 0.0;     // UTC seconds since 1970 (whole seconds)
  double dEndTime = 0.0;
  int nState = RUN_STATE_DONE;  // EResultRunState
  UINT nFamilies = 0;           // EResultFamily bits of what the run wrote
  int nUnitSystem = RESULT_UNITS_SI;

  static const CFieldTable<T_PRUN_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PRUN_D&) const = default;
};

class CClassPRun : public CRecordTable<T_PRUN_D> {
  DB_DECLARE_TABLE(CClassPRun, RCID_PRUN, PRUN)

 public:
  std::string GetDataName() const override { return "실행 기록"; }
};

// One entry of the set directory: a case address and a family.
struct T_PRSET_D {
  static constexpr UINT kVersion = 1;
  int nKind = CASE_KIND_STATIC;         // EResultCaseKind
  UINT nCaseK = 0;                      // the case's key in its case table
  int nStage = 0;                       // construction stage, pushover step or time step; 0 for none
  UINT nFamily = RESULT_FAMILY_STATIC;  // one EResultFamily bit

  static const CFieldTable<T_PRSET_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PRSET_D&) const = default;
};

class CClassPRset : public CRecordTable<T_PRSET_D> {
  DB_DECLARE_TABLE(CClassPRset, RCID_PRSET, PRSET)

 public:
  std::string GetDataName() const override { return "결과 세트"; }
  // The key of the set with that address and family, 0 when there is none.
  UINT FindSet(int nKind, UINT nCaseK, int nStage, UINT nFamily) const;
};
