// Member stories: how a member names its story (by name, or the last story), one record per
// member keyed by the member's key; it goes with its member.
#pragma once

#include <string>

#include "classbase.h"

struct T_MEMS_D {
  static constexpr UINT kVersion = 1;
  static constexpr int STORY_LAST = 0;
  static constexpr int STORY_BY_NAME = 1;

  int nStorKind = STORY_LAST;
  UINT nStorK = 0;

  void Initialize() { *this = T_MEMS_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MEMS_D&) const = default;
};

class CClassMems : public CRecordTable<T_MEMS_D> {
  DB_DECLARE_TABLE(CClassMems, 29, MEMS)

 public:
  std::string GetDataName() const override { return "부재 층"; }
};
