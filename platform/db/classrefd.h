// The header of a reference file: the title it is listed by and the kind word of its data
// (docs/reference-db.md). A model holds a header only while a reference file is being written.
#pragma once

#include <filesystem>
#include <string>

#include "classbase.h"

struct T_REFD_D {
  static constexpr UINT kVersion = 1;
  std::string strTitle;  // what the lists show
  std::string strKind;   // "MCD" ... "NLCD", compared exactly
  void Initialize() { *this = T_REFD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_REFD_D&) const = default;
};

class CClassRefd : public CRecordTable<T_REFD_D> {
  DB_DECLARE_TABLE(CClassRefd, 940, REFD)

 public:
  std::string GetDataName() const override { return "참조 데이터"; }
  // The first header of a readable model or reference file; FALSE (header untouched) when the
  // file cannot be read or holds no header.
  static BOOL GetDataFromFile(const std::filesystem::path& path, T_REFD_D& header);
};
