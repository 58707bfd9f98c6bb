// The structural safety confirmation report drawn as its statutory form on one A4 page: form
// no. 1 for buildings of five stories or less, form no. 2 (more sections, a tighter layout) for
// six stories or more. The values are gathered once, when the reporter is made; every drawing
// lays the form out again from them, in twips with y down, at the page origin.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "src/reports/drawingtool.h"
#include "src/reports/safetyreport.h"

class DB_CDataBase;

class CStructSafeReporter : public CDrawingTool {
 public:
  // Gathers the report's values from the model and its results and picks the form by the
  // model's story count.
  CStructSafeReporter(const DB_CDataBase* pDB, const DB_CDataBase* pPost);
  // The form of the given values: form no. 2 when b6F is set.
  CStructSafeReporter(const T_SAFETY_REPORT& data, BOOL b6F);
  ~CStructSafeReporter() override;
  CStructSafeReporter(const CStructSafeReporter&) = delete;
  CStructSafeReporter& operator=(const CStructSafeReporter&) = delete;

  // TRUE when the model has six stories or more (every story but the base story counts).
  static BOOL IsBuildingFrom6F(const DB_CDataBase* pDB);

  // Draws the whole form; TRUE.
  BOOL DrawPage(ICanvas& dc);

  BOOL IsLargeBuilding() const { return m_b6F; }
  const T_SAFETY_REPORT& GetReport() const { return m_report; }

  // Where the page's top-left corner lies on the canvas; set by the view before each drawing.
  double m_dOriginX = 0.0;
  double m_dOriginY = 0.0;

  static constexpr double kMM = 56.692913328;
  static constexpr double kPageWidth = 11905.51179888;
  static constexpr double kPageHeight = 16837.795258416;

 private:
  struct T_ROW {
    std::vector<std::string> texts;
    double dHeight = 0.0;
  };

  void SetupLayout();
  void Line(ICanvas& dc, double x1, double y1, double x2, double y2, double width) const;
  double BoxRight() const { return m_dBoxLeft + m_dBoxWidth; }
  double RemarksLeft() const;
  void DrawFullRow(ICanvas& dc, const std::vector<std::string>& texts, double h, bool bExtend);
  void DrawSubRow(ICanvas& dc, const std::vector<std::string>& texts, double h, int k, bool bExtend);
  void DrawSectionLabel(ICanvas& dc, const std::string& text, const T_REPORT_RECTF& rect, bool bNumbered,
                        int nAlign);
  // Sub-rows of first column 0, the last one extended, then the numbered label (and the remarks
  // note when there is one) over the section's height. The body draws the rows.
  void DrawSection(ICanvas& dc, const std::string& label, const std::function<void()>& body,
                   const std::string& note = "");
  void DrawSubRows(ICanvas& dc, const std::vector<T_ROW>& rows);
  void DrawSubGroup(ICanvas& dc, const std::string& label, const std::vector<T_ROW>& rows);
  void DrawRemarksNote(ICanvas& dc, const std::string& note, double y0);

  void DrawHeader(ICanvas& dc);
  void DrawGeneralRows(ICanvas& dc);
  void DrawGroundSection(ICanvas& dc);
  void DrawWindOutlineSection(ICanvas& dc);
  void DrawWindResultSection(ICanvas& dc);
  void DrawSeismicOutlineSection(ICanvas& dc);
  void DrawSystemSection(ICanvas& dc);
  void DrawSeismicResultSection(ICanvas& dc);
  void DrawEigenSection(ICanvas& dc);
  void DrawElementSection(ICanvas& dc);
  void DrawNonStructSection(ICanvas& dc);
  void DrawDeclaration(ICanvas& dc);

  BOOL m_b6F = FALSE;
  T_SAFETY_REPORT m_report;
  int m_nSection = 8;
  double m_dSideMargin = 0.0;
  double m_dTopMargin = 0.0;
  double m_dBottomReserve = 0.0;
  double m_dFormNoFontSize = 0.0;
  double m_dTitleFontSize = 0.0;
  double m_dCellFontSize = 0.0;
  double m_dBoxLeft = 0.0;
  double m_dCurY = 0.0;
  double m_dBoxWidth = 0.0;
  double m_dBoxHeight = 0.0;
  double m_dCol[5] = {};
  double m_dTitleBand = 0.0;
  double m_dRowH = 0.0;
  double m_dTallRowH = 0.0;
  std::unique_ptr<CCanvasFont> m_pFormNoFont;
  std::unique_ptr<CCanvasFont> m_pTitleFont;
  std::unique_ptr<CCanvasFont> m_pCellFont;
};
