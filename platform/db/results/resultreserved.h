// Tables the design and checker engines write: strength ratios per analysis member and the
// results of the model checks.
#pragma once

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// Strength ratios of one analysis member (the table key). A member without a record has no
// result, which is not the same as a ratio of 0.
struct T_PRSTR_D {
  static constexpr UINT kVersion = 1;
  double dRatio0 = 0.0;  // the ratio of kind 0
  double dRatio1 = 0.0;  // the ratio of kind 1
  UINT nGovCombK = 0;    // the governing combination
  int nCheckKind = 0;
  bool bSimplified = false;  // found by the simplified check

  static const CFieldTable<T_PRSTR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PRSTR_D&) const = default;
};

class CClassPRstr : public CRecordTable<T_PRSTR_D> {
  DB_DECLARE_TABLE(CClassPRstr, RCID_PRSTR, PRSTR)

 public:
  std::string GetDataName() const override { return "강도비"; }
};

// The result of one model check; the table key is the check code.
struct T_PCHKR_D {
  static constexpr UINT kVersion = 1;
  static constexpr UINT kFirstCheckCode = 1;
  static constexpr UINT kLastCheckCode = 140;
  bool bAvailable = false;  // the check was run
  bool bNoGood = false;     // it found something wrong

  static const CFieldTable<T_PCHKR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PCHKR_D&) const = default;
};

class CClassPChkr : public CRecordTable<T_PCHKR_D> {
  DB_DECLARE_TABLE(CClassPChkr, RCID_PCHKR, PCHKR)

 public:
  std::string GetDataName() const override { return "모델 체크 결과"; }
};
