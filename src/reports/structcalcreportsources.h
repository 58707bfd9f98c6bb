// What the calculation report builder reads and whom it asks to write pages: the model's answers
// (stories, cranes, groups, building information, user texts), the existence tests of the design
// results, the design-data lists, and the writers of the general, picture and group pages. The
// builder holds them through these classes so that a test can answer for the model and count the
// pages a writer adds.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classimdr.h"
#include "src/reports/structcalcreporttool.h"

// What the report shows of the building: project, cover picture, logo and date.
struct T_REPORT_BUILDING_D {
  std::string strProject;
  int bShowPicture = 0;
  int nPictureKind = 1;  // 1 the model picture, else the user's file
  std::string strPictureFile;
  int bShowLogo = 0;
  int nLogoKind = 1;  // 1 the program's logo, else the user's file
  std::string strLogoFile;
  std::string strDate;
};

// A member group as the chapter of results by group reads it.
struct T_REPORT_GROUP_D {
  int bReport = 1;     // printed when set
  int nMaterial = 0;   // 0 reinforced concrete, 1 steel
  std::vector<UINT> pmembs;  // analysis members
};

class IStructCalcReportModel {
 public:
  virtual ~IStructCalcReportModel() = default;
  // The member-group table exists: without it the report has no contents.
  virtual bool HasGroupTable() const = 0;
  // The stored report options; false when none are stored.
  virtual bool GetReportOptions(T_IMDR_D& options) const = 0;
  // The user's texts 1 to 8 (index 0 is text 1).
  virtual std::vector<std::string> GetUserTexts() const = 0;
  // The stored building information; false when none is stored.
  virtual bool GetBuildingInfo(T_REPORT_BUILDING_D& info) const = 0;
  // Building information made from the building data when none is stored.
  virtual T_REPORT_BUILDING_D GetBuildingInfoFromBuildingData() const = 0;
  // A snow option is on and a pressure load belongs to a snow case.
  virtual bool HasSnowLoadCase() const = 0;
  // The stories in floor order, the story's name, whether analysis members stand on it.
  virtual std::vector<UINT> GetStoryKeys() const = 0;
  virtual std::string GetStoryName(UINT nStorK) const = 0;
  virtual bool StoryHasAnalysisMembers(UINT nStorK) const = 0;
  // The crane stories, in key order.
  virtual std::vector<UINT> GetCraneKeys() const = 0;
  // The member groups of a report type, in key order.
  virtual std::vector<UINT> GetMgrpKeyListByImdrType(int nType) const = 0;
  // The group; false when it cannot be read.
  virtual bool GetGroup(UINT nMgrpK, T_REPORT_GROUP_D& group) const = 0;
  // The kind flag of the analysis member's result record (slabs of kind 1 print first).
  virtual int GetPMembKindFlag(UINT nPMembK) const = 0;
};

// Which member kinds, loads and results exist, as the contents ask.
class CDgnResultChecker {
 public:
  virtual ~CDgnResultChecker() = default;
  virtual bool ExistWind() const = 0;
  virtual bool ExistSeis() const = 0;
  virtual bool ExistSlab() const = 0;
  virtual bool ExistDeckSlab() const = 0;
  virtual bool ExistSteelBeam() const = 0;
  virtual bool ExistBeam() const = 0;
  virtual bool ExistSteelColm() const = 0;
  virtual bool ExistColm() const = 0;
  virtual bool ExistBoltConnection() const = 0;
  virtual bool ExistBasePlate() const = 0;
  virtual bool ExistEmbdPlate() const = 0;
  virtual bool ExistWall() const = 0;
  virtual bool ExistWallCol() const = 0;
  virtual bool ExistOuterWall() const = 0;
  virtual bool ExistOuterWall_Shear() const = 0;
  virtual bool ExistDryWall() const = 0;
  virtual bool ExistFoun(int nKind) const = 0;
  virtual bool ExistStair() const = 0;
  virtual bool ExistCrane() const = 0;
  virtual bool ExistTruss() const = 0;
  virtual bool ExistPurlGirt() const = 0;
  virtual bool ExistStlStair() const = 0;
  virtual bool ExistBearing() const = 0;
};

// Lists and tests of the design data.
class CDgnDataCtrl {
 public:
  virtual ~CDgnDataCtrl() = default;
  // The three bolt-connection group lists, crane girders left out.
  virtual void Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(std::vector<UINT>& list1, std::vector<UINT>& list2,
                                                              std::vector<UINT>& list3, int nReserved) const = 0;
  virtual bool Is_ColdFormSteel(UINT nPMembK) const = 0;
};

// The writer of the design summary, design load, analysis and story pages.
class CStructCalcReport_General : public CStructCalcReportTool {
 public:
  virtual void SetReportImagePath(const std::string& tempFolder, const std::string& reportFolder) = 0;
  virtual BOOL Write_DesignSumBuilding() = 0;
  virtual BOOL Write_DgnLoad_Floor() = 0;
  virtual BOOL Write_DgnLoad_Wind() = 0;
  virtual BOOL Write_DgnLoad_Seis() = 0;
  virtual BOOL Write_DgnLoad_Snow(const std::string& title) = 0;
  virtual BOOL Write_DgnLoad_Ground(const std::string& title) = 0;
  virtual BOOL Write_DgnLoad_Combination(const std::string& title, int nReserved) = 0;
  virtual BOOL Write_Anal_WindLoad() = 0;
  virtual BOOL Write_Anal_SeisLoad() = 0;
  virtual BOOL Write_Anal_Reaction() = 0;
  virtual BOOL Write_Anal_ModeShape() = 0;
  virtual BOOL Write_Anal_StoryShear() = 0;
  virtual BOOL Write_Anal_StoryDrift() = 0;
  virtual BOOL Write_Anal_StoryDisp() = 0;
  virtual BOOL Write_Anal_StoryEccen() = 0;
  virtual BOOL Write_Anal_TorsionCoeef() = 0;
  virtual BOOL Write_Anal_StoryOTM() = 0;
  virtual BOOL Write_Anal_StoryStable() = 0;
  virtual BOOL Write_Anal_IC_Torsion() = 0;
  virtual BOOL Write_Anal_IC_Stiff() = 0;
  virtual BOOL Write_Anal_IC_Mass() = 0;
  virtual BOOL Write_Anal_IC_Strnth() = 0;
  virtual BOOL Write_DgnForc_TransSlab(const std::vector<T_IMAGE_INFO>& images) = 0;
};

// The picture writer: plans, analysis pictures, member design-result sheets.
class CStructCalcReport_Image : public CStructCalcReportTool {
 public:
  virtual void SetImagePath(const std::string& imageFolder, const std::string& reportFolder) = 0;
  // The plan of a story entry: the story and 1 for a floor story, 0 for a crane level.
  virtual BOOL WriteStructuralPlanPages(const std::string& title, UINT nKey, UINT nKey2) = 0;
  virtual BOOL ResetPlanFigureState() = 0;
  // The sheets of a member design-result entry (ids 4001 to 4022) with the dispatch's two values.
  virtual BOOL WriteDesignResultPages(int nID, const std::string& title, int nArg1, int nArg2) = 0;
  virtual BOOL WriteAnalysisModelPage() = 0;
  virtual BOOL WriteFloorLoadPages() = 0;
  virtual BOOL WriteBearingCheckPage(int bMat) = 0;
  virtual BOOL WriteVerticalDisplacementPage() = 0;
  virtual BOOL WriteWindDisplacementPage() = 0;
  virtual BOOL WriteModeShapePages() = 0;
  virtual BOOL WriteSlabSupportPage() = 0;
  virtual BOOL MakeTransferSlabImages(std::vector<T_IMAGE_INFO>& images) = 0;
  virtual BOOL MakeMatImages(std::map<UINT, std::vector<T_IMAGE_INFO>>& images) = 0;
};

// The writer of the pages of one call of the chapter of results by group.
class CDgnReportData : public CStructCalcReportTool {
 public:
  virtual BOOL MakeReportData(const std::string& title, const std::vector<UINT>& groups, int a, int b) = 0;
  virtual BOOL MakeReportDataBySect(const std::string& title, const std::vector<UINT>& groups, int nSectKind,
                                    int nReserved) = 0;
  virtual BOOL MakeReportDataInsertImage(const std::string& title, const std::vector<UINT>& groups,
                                         const std::map<UINT, std::vector<T_IMAGE_INFO>>& images, int a, int b) = 0;
};

// Everything the builder is given.
struct T_STRUCT_CALC_REPORT_SOURCES {
  const IStructCalcReportModel* pModel = nullptr;  // null: no document
  const CDgnResultChecker* pChecker = nullptr;
  const CDgnDataCtrl* pDataCtrl = nullptr;
  CStructCalcReport_General* pGeneral = nullptr;
  CStructCalcReport_Image* pImage = nullptr;
  // Makes the group writer of one call; null writes no group pages.
  std::unique_ptr<CDgnReportData> (*pfnMakeGroupWriter)(void* pContext) = nullptr;
  void* pGroupWriterContext = nullptr;
  // Whether a font face is installed; null asks the page backend.
  bool (*pfnIsFaceInstalled)(const std::string& face) = nullptr;
};
