// What the calculation report reads of a model, answered from its modelling database and its
// result database: the report options, stories and cranes, member groups and their analysis
// members, and the snow load case (docs/reports.md, "What the report asks of the model").
#pragma once

#include "platform/db/database.h"
#include "src/reports/structcalcreportsources.h"

class CStructCalcReportModelDB : public IStructCalcReportModel {
 public:
  // The modelling database and the result database; both outlive this object.
  CStructCalcReportModelDB(const DB_CDataBase& db, const DB_CDataBase& post) : m_db(db), m_post(post) {}

  bool HasGroupTable() const override;
  bool GetReportOptions(T_IMDR_D& options) const override;
  // The preferences hold no user information yet: eight empty texts.
  std::vector<std::string> GetUserTexts() const override;
  // No building information is stored yet: false, and an empty one made from the building data.
  bool GetBuildingInfo(T_REPORT_BUILDING_D& info) const override;
  T_REPORT_BUILDING_D GetBuildingInfoFromBuildingData() const override;
  bool HasSnowLoadCase() const override;
  // Every story but the base, lowest level first (equal levels by key).
  std::vector<UINT> GetStoryKeys() const override;
  std::string GetStoryName(UINT nStorK) const override;
  bool StoryHasAnalysisMembers(UINT nStorK) const override;
  // The stories of GetStoryKeys that hold an analysis member of a crane girder, in that order.
  std::vector<UINT> GetCraneKeys() const override;
  std::vector<UINT> GetMgrpKeyListByImdrType(int nType) const override;
  // Material 0 when the group's first member is reinforced concrete, 1 when it is not, 2 when
  // the group does not say.
  bool GetGroup(UINT nMgrpK, T_REPORT_GROUP_D& group) const override;
  // The member-type value of the analysis member; 0 when it cannot be read.
  int GetPMembKindFlag(UINT nPMembK) const override;

 private:
  bool StoryHasMemberOfType(UINT nStorK, int nMembType) const;

  const DB_CDataBase& m_db;
  const DB_CDataBase& m_post;
};
