/*
 * Answers questions about reinforcing bars by scanning one fixed table of twelve rows, either by
 * exact name or by size number. An unknown bar gives FALSE, an empty name or 0, depending on the
 * method. The current design code does not come from the table: it is read from the open document,
 * through its modelling database.
 */
#include "matldb.h"

#include <cctype>

#include "classloadctrl.h"
#include "database.h"
#include "dbdoc.h"
#include "mdbctrl.h"

const std::vector<T_BAR_DATA>& CMatlDB::GetBarTable() {
  static const std::vector<T_BAR_DATA> table = {
      {10, "D10", 9.53, 71.33},   {13, "D13", 12.7, 126.7},  {16, "D16", 15.9, 198.6},
      {19, "D19", 19.1, 286.5},   {22, "D22", 22.2, 387.1},  {25, "D25", 25.4, 506.7},
      {29, "D29", 28.6, 642.4},   {32, "D32", 31.8, 794.2},  {35, "D35", 34.9, 956.6},
      {38, "D38", 38.1, 1140.0},  {41, "D41", 41.3, 1340.0}, {51, "D51", 50.8, 2027.0},
  };
  return table;
}

BOOL CMatlDB::GetBarData(const std::string& strName, T_BAR_DATA& rec) {
  for (const T_BAR_DATA& bar : GetBarTable())
    if (bar.strName == strName) {
      rec = bar;
      return TRUE;
    }
  return FALSE;
}

std::string CMatlDB::Get_BarNameByBarSizeNo(int nSizeNo) {
  for (const T_BAR_DATA& bar : GetBarTable())
    if (bar.nSizeNo == nSizeNo) return bar.strName;
  return {};
}

int CMatlDB::Get_BarSizeNoByBarName(const std::string& strName) {
  size_t i = 0;
  while (i < strName.size() && std::isalpha(static_cast<unsigned char>(strName[i]))) ++i;
  // A name without leading letters is refused: "13" gives 0, while "HD13" is looked up as "D13"
  // and gives 13.
  if (i == 0) return 0;
  const std::string plain = "D" + strName.substr(i);
  for (const T_BAR_DATA& bar : GetBarTable())
    if (bar.strName == plain) return bar.nSizeNo;
  return 0;
}

double CMatlDB::Get_RebarArea(int nSizeNo) {
  for (const T_BAR_DATA& bar : GetBarTable())
    if (bar.nSizeNo == nSizeNo) return bar.dArea;
  return 0.0;
}

int CMatlDB::GetCurrentDesignCode_RC() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // With no document open, null is carried down this chain and the result is 0.
  const DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  const CClassStnd* pStnd = pDB ? pDB->GetTable<CClassStnd>() : nullptr;
  return pStnd ? pStnd->GetOrInitial().nDesignCode : 0;
}

BOOL CMatlDB::GetRebarData(int /*nCode*/, const std::string& strName, T_MATL_REBAR& rec) {
  T_BAR_DATA bar;
  if (!GetBarData(strName, bar)) return FALSE;
  rec.dDiameter = bar.dDiameter;
  rec.dArea = bar.dArea;
  return TRUE;
}
