// The design-data lists and tests of the calculation report answered from a model's analysis
// members and sections (docs/reports.md, "What the report asks of the model").
#pragma once

#include "platform/db/database.h"
#include "src/reports/structcalcreportsources.h"

class CDgnDataCtrlDB : public CDgnDataCtrl {
 public:
  // The result database (analysis members, elements and sections); it outlives this object.
  explicit CDgnDataCtrlDB(const DB_CDataBase& post) : m_post(post) {}

  // Bolt connections have no design records: the three lists are empty.
  void Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(std::vector<UINT>& list1, std::vector<UINT>& list2,
                                                      std::vector<UINT>& list3, int nReserved) const override;
  // A steel section of lipped-channel shape ("CC") on the analysis member's first element.
  bool Is_ColdFormSteel(UINT nPMembK) const override;

 private:
  const DB_CDataBase& m_post;
};
