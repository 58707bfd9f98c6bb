// The figure titles of the model: one record (key 1) of 45 reference titles that the result
// figures print, each a slot of the figure-title list. The title editor shows them as 45 rows,
// each row naming its figure by two message keys (the figure family and the figure) and editing
// one slot.
#pragma once

#include <array>
#include <string>

#include "classbase.h"

struct T_FTLT_D {
  static constexpr UINT kVersion = 1;
  static constexpr int kTitleCount = 45;
  std::array<std::string, kTitleCount> titles;  // UTF-8, by title slot

  // Every slot takes the text of the figure key of its row.
  void Initialize();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_FTLT_D&) const = default;
};

// One row of the title editor: the message keys of its two items and the slot it edits.
struct T_FTLT_ROW {
  const char* szFirstKey;
  const char* szSecondKey;
  int nSlot;
};

class CClassFtlt : public CRecordTable<T_FTLT_D> {
  DB_DECLARE_TABLE(CClassFtlt, 100, FTLT)

 public:
  static constexpr UINT kRecordKey = 1;
  static constexpr int kRowCount = T_FTLT_D::kTitleCount;
  std::string GetDataName() const override { return "그림 제목"; }

  // The rows in editor order (row 1 first); each slot appears in exactly one row.
  static const std::array<T_FTLT_ROW, kRowCount>& GetRows();
  // The record of the model; FALSE, rec initialised, when the model has none.
  BOOL GetOrInitial(T_FTLT_D& rec) const;
};
