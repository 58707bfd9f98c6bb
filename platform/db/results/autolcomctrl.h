// The load combinations made from the static load cases' types, by the rules of one data table
// (res/loadcombinations.json beside the program). Each set of the table (strength, load type 0;
// allowable stress, load type 1) lists rows of factors by load type: every case of a row's
// dead, live or other type takes the type's factor; a row with a wind (W) or earthquake (E)
// factor makes one combination per case of that type and sign. A row whose types have no case
// makes nothing. Each combination is named by its description ("1.2DL+1.0LL+1.3WX"); each set
// that made combinations has its envelope ("강도조합 ENV") over them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultcases.h"

class DB_CDataBase;

// A load combination as the exchange converters take it: its number, kind (0 strength,
// 1 allowable stress), name, combination type (0: the sum of its items) and items.
struct T_LCOM_D {
  // Item types: what an item's key names (CDBLib::GetLoadCaseTypeByLoadCombType).
  static constexpr int ITEM_STATIC_CASE = 1;

  struct T_ITEM {
    int nItemType = ITEM_STATIC_CASE;
    int nLcK = 0;
    double dFactor = 0.0;
    bool operator==(const T_ITEM&) const = default;
  };
  int nNumber = 0;
  int nKind = 0;
  std::string strName;
  int nCombType = 0;
  std::vector<T_ITEM> items;
  bool operator==(const T_LCOM_D&) const = default;
};

class CAutoLcomCtrl {
 public:
  static constexpr const char* kTableFile = "res/loadcombinations.json";

  struct T_TERM {
    std::string strType;
    double dFactor = 0.0;
  };
  struct T_RULE_SET {
    int nLoadType = T_PLCOM_D::LOAD_STRENGTH;
    std::string strEnvelope;
    std::vector<std::vector<T_TERM>> rows;
  };

  // Reads the table from a file or a text: false, with the fault, when it cannot be read or is
  // not a table (the table in use stays). The file beside the program is read at first use.
  static bool LoadTable(const std::filesystem::path& path, std::string* strError = nullptr);
  static bool LoadTableText(const std::string& text, std::string* strError = nullptr);
  // The table in use; null, with the fault, when the shipped file cannot be read.
  static const std::vector<T_RULE_SET>* GetTable(std::string* strError = nullptr);

  // Reads the static cases of the result database given, else of the current document's.
  explicit CAutoLcomCtrl(const DB_CDataBase* pDBPost = nullptr);

  // The combinations, keyed 1, 2, ... in order: each set's combinations in the order of its
  // rows, then the set's envelope (its components the combinations, kind 2, factor 1). FALSE,
  // with the fault, when the table cannot be read.
  BOOL Generate(CClassPLcom::RecordMap& combs, std::string* strError = nullptr) const;
  // The same combinations, envelopes left out, as exchange rows (numbered 1, 2, ...): kind 0
  // strength, 1 allowable stress; items of static cases with their factors.
  BOOL GenerateLoadComb_ZQK(std::vector<T_LCOM_D>& combs) const;

 private:
  const DB_CDataBase* m_pDB;
};
