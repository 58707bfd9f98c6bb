// The rows of the member lists answered from a model: the group's record, the section and
// material of its first analysis member, and the design values stored for it in the result
// database (concrete records by group, steel strength ratios by analysis member).
#pragma once

#include "platform/db/database.h"
#include "src/reports/dwglist.h"

class CDwgListRowSourceDB : public IDwgListRowSource {
 public:
  // The modelling and the result database; both outlive this object.
  CDwgListRowSourceDB(const DB_CDataBase& db, const DB_CDataBase& post) : m_db(db), m_post(post) {}

  bool GetRow(EDwgListValues values, UINT nKey, T_DWGLIST_ROW& row) const override;
  bool GetSpanAndDepth(UINT nKey, double& dSpan, double& dDepth) const override;

  // Bar texts as the lists show them: "3-D22", "3-D22+2-D22", "D10@150"; "-" for no bar.
  static std::string BarText(UINT nSize, UINT nCount1, UINT nCount2 = 0);
  static std::string SpacingText(UINT nSize, double dSpacing, UINT nLegs = 0);

 private:
  // The first analysis member of the group; 0 when it has none.
  UINT FirstPMemb(UINT nMgrpK) const;
  void FillSection(UINT nSectK, T_DWGLIST_ROW& row) const;
  void FillValues(EDwgListValues values, UINT nMgrpK, T_DWGLIST_ROW& row) const;

  const DB_CDataBase& m_db;
  const DB_CDataBase& m_post;
};
