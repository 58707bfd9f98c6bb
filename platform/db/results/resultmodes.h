// Records counted by the result queries: construction stages, pushover cases and nonlinear
// time-history cases (the eigen modes are in resultmodal.h). The construction stages hold their
// number; the two kinds of nonlinear case hold their input (the rest of that input is in
// resultnonlinear.h). Records saved when a case held only its key read with the defaults.
#pragma once

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"
#include "platform/db/results/resultmodal.h"

// A pushover load case.
struct T_POLC_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout held only the key
  std::string strName;
  int nLoadKind = 0;   // 0 static, 1 acceleration, 2 mode, 3 inertial force
  int nControl = 0;    // 0 automatic, 1 load, 2 displacement
  int nIncrement = 0;  // 0 automatic, 1 equal, 2 increment function
  static const CFieldTable<T_POLC_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_POLC_D&) const = default;
};

// One ground-motion entry of a time-history case.
struct T_THNL_GROUND {
  std::string strName;
  UINT nDirection = 0;  // 0 X, 1 Y, 2 Z (a single-direction case)
  UINT nOnX = 0, nOnY = 0, nOnZ = 0;
  UINT nFuncX = 0, nFuncY = 0, nFuncZ = 0;  // time forcing functions; X also the single one's
  double dValue1 = 0.0, dValue2 = 0.0;
};

// A nonlinear time-history load case; its ground-motion entries are kept field by field, one
// value per entry in each list (a list shorter than the names reads 0 for the missing ones).
struct T_THNL_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout held only the key
  std::string strName;
  int nMethod = 0;   // 0 modal, 1 direct integration
  int nDirKind = 0;  // 0 single direction, 1 multiple directions
  int nDamping = 0;  // 0 modal damping, 1 mass and stiffness proportional
  std::vector<std::string> gmNames;
  std::vector<UINT> gmDirection, gmOnX, gmOnY, gmOnZ, gmFuncX, gmFuncY, gmFuncZ;
  std::vector<double> gmValue1, gmValue2;

  int GetGroundCount() const { return static_cast<int>(gmNames.size()); }
  T_THNL_GROUND GetGround(int i) const;
  void AddGround(const T_THNL_GROUND& g);
  static const CFieldTable<T_THNL_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_THNL_D&) const = default;
};

// The erection sequence the analysis ran: the number of its construction stages.
struct T_PERSQ_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout held only the key
  int nCount = 0;
  static const CFieldTable<T_PERSQ_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PERSQ_D&) const = default;
};

// Construction stages.
class CClassPErsq : public CRecordTable<T_PERSQ_D> {
  DB_DECLARE_TABLE(CClassPErsq, RCID_PERSQ, PERSQ)

 public:
  std::string GetDataName() const override { return "시공 단계"; }
};

// Pushover cases.
class CClassPolc : public CRecordTable<T_POLC_D> {
  DB_DECLARE_TABLE(CClassPolc, RCID_POLC, POLC)

 public:
  std::string GetDataName() const override { return "푸쉬오버 케이스"; }
};

// Nonlinear time-history cases.
class CClassThnl : public CRecordTable<T_THNL_D> {
  DB_DECLARE_TABLE(CClassThnl, RCID_THNL, THNL)

 public:
  std::string GetDataName() const override { return "비선형 시간이력 케이스"; }
};
