// The modelling records and their tables.
//
// A record is a plain struct: its fields with their defaults, kVersion (the layout version in
// the model file; raise it when the fields change and teach Serialize the old layout), one
// Serialize for both directions and a field-by-field ==.
#pragma once

#include <string>

#include "classbase.h"
#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"

// The analysis control: one record (key 1) with the settings of the analysis run.
struct T_ACTL_D {
  static constexpr UINT kVersion = 3;
  static constexpr UINT kOldestVersion = 1;
  int bTimeHistory = 0;       // non-zero when the analysis includes a time-history run
  int bErectionSequence = 0;  // the analysis follows the erection sequence
  // Since record version 3 (read as 0 from older models):
  int bEigenValue = 0;  // the analysis includes an eigenvalue run
  int bPDelta = 0;      // the analysis takes the P-delta effect
  void Initialize() { *this = T_ACTL_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_ACTL_D&) const = default;
};

class CClassActl : public CRecordTable<T_ACTL_D> {
  DB_DECLARE_TABLE(CClassActl, 14, ACTL)

 public:
  std::string GetDataName() const override { return "해석 제어"; }
};
