// Records counted by the result queries: construction stages, pushover cases and nonlinear
// time-history cases (the eigen modes are in resultmodal.h). Their layouts come with the engines
// that write them; until then a record holds only its key (the construction stages: their number).
#pragma once

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"
#include "platform/db/results/resultmodal.h"

#define RESULT_KEY_ONLY_RECORD(T)                                     \
  struct T {                                                          \
    static constexpr UINT kVersion = 1;                               \
    static const CFieldTable<T>& Fields();                            \
    void Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); } \
    bool operator==(const T&) const = default;                        \
  };

RESULT_KEY_ONLY_RECORD(T_POLC_D)
RESULT_KEY_ONLY_RECORD(T_THNL_D)

#undef RESULT_KEY_ONLY_RECORD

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
