// The basement marks of the stories, by story key: a story with a record of its own is a
// basement story.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"

class DB_CDataBase;

struct T_BSMT_D {
  static constexpr UINT kVersion = 1;
  int bBasement = 1;

  void Initialize() { *this = T_BSMT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_BSMT_D&) const = default;
};

class CClassBsmt : public CRecordTable<T_BSMT_D> {
  DB_DECLARE_TABLE(CClassBsmt, 743, BSMT)

 public:
  std::string GetDataName() const override { return "지하층"; }
  // The basement stories of the database's stories, in the story table's order: a story
  // marked with bBasement non-zero. A mark of a story that no longer exists is not listed.
  static void GetBasementStorKeyList(const DB_CDataBase* pDB, std::vector<UINT>& keys);
};
