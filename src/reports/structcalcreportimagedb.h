// The calculation report's picture writer over a model's databases: the plan extents of the
// analysis model, the result pictures (deformed and mode shapes, crane girders with their supports,
// plane trusses seen square to their plane) and the plate-result sets of mats and transfer slabs,
// each saved as a metafile in the report's picture folder (docs/reports.md, "Result pictures").
// The pictures come from a result view: the one the program hands over, else the report's own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/reports/ireportfigure.h"
#include "src/reports/ireportsheetlists.h"
#include "src/reports/iresultview.h"
#include "src/reports/structcalcreport_dwgobj.h"
#include "src/reports/structcalcreportsources.h"

class CMDBCtrl;
class DB_CDataBase;
class CClassStor;
class CClassBdif;
class CClassMgrp;
class CClassPStld;
class CClassPNode;
class CClassPMemb;

// A story of the report's story list: the story, 1 for a floor story (0 a crane level), and its
// place in the list.
struct T_UINT2_INDEX_K {
  UINT nKey1 = 0;
  UINT nKey2 = 0;
  int nIndex = 0;
  bool operator==(const T_UINT2_INDEX_K&) const = default;
};

// Largest and smallest X and Y of the analysis nodes, in millimetres; empty without a node.
struct T_PLAN_EXTENTS {
  double dMaxX = 0.0;
  double dMinX = 0.0;
  double dMaxY = 0.0;
  double dMinY = 0.0;
  bool bEmpty = true;
};

class CStructCalcReportImageDB : public CStructCalcReport_Image {
 public:
  // Plate force codes of the plate-result pictures.
  static constexpr int FORCE_MXX = 6;
  static constexpr int FORCE_MYY = 7;
  static constexpr int FORCE_VXX = 12;
  static constexpr int FORCE_VYY = 13;
  // The bar mode of plate results.
  static constexpr int BAR_MODE_PLATE = 16;
  // The truss pictures and lists take a quarter of what a page leaves below its body's top:
  // (body bottom - body top - 1.1 x title line height - 2 x caption gap) / 4, in points, so that
  // a title and four of them fit on one page.
  static constexpr double TRUSS_LINE_HEIGHT = 24.0;
  static constexpr double TRUSS_GAP = 14.0;

  // The model's databases (null: no model, every picture fails). They outlive this object.
  explicit CStructCalcReportImageDB(CMDBCtrl* pMDB);
  ~CStructCalcReportImageDB() override;

  // The view the pictures come from (null: the report's own view on the result database).
  void SetResultView(IResultView* pView) { m_pView = pView; }
  IResultView* GetResultView();

  void SetImagePath(const std::string& imageFolder, const std::string& reportFolder) override;
  const std::string& GetImagePath() const { return m_strImagePath; }
  const std::string& GetReportPath() const { return m_strReportPath; }
  // The member-list writer, on the same databases and picture folder.
  CStructCalcReport_DwgObj& GetDwgObj() { return m_dwgObj; }
  // The sheets of the design-result pages (null: the member-list writer's).
  void SetSheetLists(IReportSheetLists* pLists) { m_pSheets = pLists; }
  // The figure generator of the plan and load pages (null: the one the program registered).
  void SetFigure(IReportFigure* pFigure) { m_pFigure = pFigure; }
  IReportFigure* GetFigure() const;
  // The program registers how the report reaches its figure generator.
  static void SetFigureProvider(IReportFigure* (*pfnProvider)());
  // The folder of the report's fixed pictures, ending in a separator (empty: the program's
  // folder and "Report/").
  void SetFixedPictureFolder(const std::string& folder) { m_strFixedFolder = folder; }
  std::string GetFixedPicturePath(const std::string& name) const;

  // The floor stories from the lowest, each {story, 1, place}.
  std::vector<T_UINT2_INDEX_K> GetStoryEntries() const;
  // A mat has a reaction at one of its nodes.
  BOOL IsMat4Reac(UINT nPMembK) const;

  // Computed when made: each node of the analysis members once.
  const T_PLAN_EXTENTS& GetExtents() const { return m_extents; }
  void CalcModelExtents();

  // The colour-scale font for a screen nWidth pixels wide.
  static void CalcFontSize(int nWidth, int& nTitleSize, int& nValueSize);

  // Put the view into the report's contour state and draw it; FALSE when the view refuses.
  BOOL PrepareForceContourFigure(IResultView& view, int nForceCode, BOOL bTransferSlab);
  BOOL PrepareContourFigure(IResultView& view, int nComponent);

  // The six plate-result pictures of the members active in the view; nKey is the mat's analysis
  // member or the transfer slabs' story. FALSE, and nothing in the list, when a picture failed.
  BOOL MakePlateResultImages(UINT nKey, UINT nCombK, std::vector<T_IMAGE_INFO>* pImages, BOOL bTransferSlab);
  BOOL MakeMatImages(std::map<UINT, std::vector<T_IMAGE_INFO>>& images) override;
  BOOL MakeTransferSlabImages(std::vector<T_IMAGE_INFO>& images) override;

  // One deformed-shape (figure type 2, a static case or combination) or mode-shape (4, the mode
  // number) picture; FALSE, nothing saved, when the view refuses.
  BOOL SaveResultFigure(UINT nViewCommand, int nFigureType, UINT nLoadKey, int nLoadKind, const std::string& path,
                        int nDirection);
  // A slab of kind 2 that lies flat and is not left out stands on the story.
  BOOL HasLateralPlateSlab(UINT nStorK) const;
  // The members of the type at the member's nodes, each once; their number.
  int GetMembersAtNodes(UINT nPMembK, int nMembType, std::vector<UINT>& members) const;
  // Appends the back girder joined at both ends of the girder with its braces and columns.
  int GetCraneConnectedMembers(UINT nGirderK, std::vector<UINT>& members) const;
  // The members under the girder's crane points: columns and braces below its nodes.
  int GetMembersUnderCranePoint(UINT nGirderK, std::vector<UINT>& members) const;
  // Two pictures of the lowest crane girder with its supports.
  BOOL SaveCraneModelImages(const std::vector<UINT>& girders, const std::string& firstPath,
                            const std::string& secondPath);
  // One picture of the members, square to their plane when they have one (*pSquareView 1).
  BOOL SavePlaneModelImage(const std::vector<UINT>& first, const std::vector<UINT>& second, const std::string& path,
                           int* pSquareView);

  // The pages of the plans, of the analysis pictures and of the member design results.
  BOOL WriteStructuralPlanPages(const std::string& title, UINT nKey, UINT nKey2) override;
  BOOL ResetPlanFigureState() override;
  BOOL WriteDesignResultPages(int nID, const std::string& title, int nArg1, int nArg2) override;
  BOOL WriteAnalysisModelPage() override;
  BOOL WriteFloorLoadPages() override;
  BOOL WriteBearingCheckPage(int bMat) override;
  BOOL WriteVerticalDisplacementPage() override;
  BOOL WriteWindDisplacementPage() override;
  BOOL WriteModeShapePages() override;
  BOOL WriteSlabSupportPage() override;

 private:
  // The design-result entries.
  IReportSheetLists& Sheets();
  // The sheets of one stem, each on a page of its own; the number of sheets.
  int WriteStemSheets(const std::string& stem);
  BOOL WriteSingleStemPages(const std::string& title, const std::string& stem);
  BOOL WriteSubItemPages(const std::string& title, int bSubItem, const std::vector<std::string>& stems, int nEnd);
  BOOL WriteBeamOrColumnPages(const std::string& title, int bRC, int bSteel, bool bColumn);
  BOOL WriteBasementWallPages(const std::string& title, int bShear);
  BOOL WriteCranePages(const std::string& title);
  BOOL WriteTrussPages(const std::string& title, int bSubItem);
  // The files of the figure's last batch.
  std::vector<std::string> TakeFigureFiles(IReportFigure& fig);

  void SetColourScaleFont(IResultView& view);
  // The analysis members at a node.
  void GetConnectedPMemb(UINT nNodeK, std::vector<UINT>& members) const;
  // Members of the type at each of the nodes.
  void MembersOfTypeAtNodes(const std::vector<UINT>& nodes, int nMembType, UINT nSkip, std::vector<UINT>& out) const;
  // Selects exactly these members in the result database.
  void SelectResultMembers(const std::vector<UINT>& members);
  // One line in the message window for a set that was left out.
  static void ReportSetLeftOut(const std::string& what);

  CMDBCtrl* m_pMDB = nullptr;
  DB_CDataBase* m_pDB = nullptr;
  DB_CDataBase* m_pDBPost = nullptr;
  const CClassStor* m_pStor = nullptr;
  const CClassBdif* m_pBdif = nullptr;
  const CClassMgrp* m_pMgrp = nullptr;
  const CClassPStld* m_pPStld = nullptr;
  const CClassPNode* m_pPNode = nullptr;
  const CClassPMemb* m_pPMemb = nullptr;
  std::string m_strImagePath;
  std::string m_strReportPath;
  T_PLAN_EXTENTS m_extents;
  CStructCalcReport_DwgObj m_dwgObj;
  IResultView* m_pView = nullptr;
  std::unique_ptr<IResultView> m_pOwnView;
  IReportFigure* m_pFigure = nullptr;
  IReportSheetLists* m_pSheets = nullptr;
  std::unique_ptr<IReportSheetLists> m_pOwnSheets;
  std::string m_strFixedFolder;
};
