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

  // The pages of the result chapters are not written by this writer yet: they answer FALSE.
  BOOL WriteStructuralPlanPages(const std::string& title, UINT nKey) override;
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
};
