// Check notes: a point of the model the engineer wants to review, with a title, an author and
// its date. Key = the note's blob key in the check-note file beside the model.
#pragma once

#include <cstdint>
#include <string>

#include "classbase.h"

struct T_CHKN_D {
  static constexpr UINT kVersion = 1;
  std::string strTitle;   // UTF-8
  std::string strAuthor;  // UTF-8
  int64_t nTime = 0;      // seconds since 1970-01-01 00:00 UTC

  void Initialize() { *this = T_CHKN_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CHKN_D&) const = default;
};

class CClassChkn : public CRecordTable<T_CHKN_D> {
  DB_DECLARE_TABLE(CClassChkn, 75, CHKN)

 public:
  std::string GetDataName() const override { return "검토 노트"; }
};
