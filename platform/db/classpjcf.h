// The project's title data (one record, key 1): twenty texts, which the title block of reports
// and the exchange files read by their place in the list.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_PJCF_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kTextCount = 20;
  // Text 1 is the project's name, 3 to 7 the designer's name, e-mail, address, telephone and
  // fax, 8 the client, 10 to 15 the checkers, 20 the comments (UTF-8).
  std::array<std::string, kTextCount> strText;

  void Initialize() { *this = T_PJCF_D{}; }
  // Text n, counted from 1; empty outside 1 to 20.
  const std::string& GetText(size_t n) const;
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PJCF_D&) const = default;
};

class CClassPjcf : public CRecordTable<T_PJCF_D> {
  DB_DECLARE_TABLE(CClassPjcf, 741, PJCF)

 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "프로젝트 정보"; }
};
