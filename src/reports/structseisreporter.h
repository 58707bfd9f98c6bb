// The two A4 pages of the seismic capacity confirmation report ("내진능력 확인서"): page 1 the
// criteria of the rules with the table of intensity classes, page 2 the building's result with
// the magnitude and intensity tables, the signature and the seal. The pages are laid out once,
// when the reporter is made, into a small page model of positioned texts and framed cells, in
// twips with y down; drawing a page walks that model on a page canvas at the current origin.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/reports/drawingtool.h"
#include "src/reports/seismicreportdata.h"

class DB_CDataBase;

// One positioned text; parts between "{" and "}" are drawn in the emphasis font (the reporter's
// 10-point bold font when none is set).
struct RPT_TEXT {
  std::string strText;
  T_REPORT_RECTF rect;
  const CCanvasFont* pFont = nullptr;
  const CCanvasFont* pEmphFont = nullptr;
  int nAlign = 1;  // 0 left, 1 centred, 2 right
};

// One framed cell: each set flag draws that side.
struct RPT_RECT {
  T_REPORT_RECTF rect;
  int bTop = 0;
  int bRight = 0;
  int bBottom = 0;
  int bLeft = 0;
};

// One block of a page: its texts, then its frame cells.
struct RPT_DATA {
  std::vector<RPT_TEXT> arrTexts;
  std::vector<RPT_RECT> arrRects;
};

// One page: its blocks in drawing order.
struct RPT_STAGE {
  std::vector<RPT_DATA> arrBlocks;
};

class CStructSeisReporter : public CDrawingTool {
 public:
  // A cell text of a grid table.
  struct T_CELL {
    std::string strText;
    const CCanvasFont* pFont = nullptr;  // the 10-point regular font when none
    int nAlign = 1;
  };
  // Cell texts keyed by (column, row), ordered by column and then by row.
  using CellMap = std::map<std::pair<int, int>, T_CELL>;

  // Reads the report's input from the model and lays out both pages.
  explicit CStructSeisReporter(const DB_CDataBase* pDB);
  // Lays out both pages of the given input.
  explicit CStructSeisReporter(const T_SEISMIC_REPORT& data);
  ~CStructSeisReporter() override;
  CStructSeisReporter(const CStructSeisReporter&) = delete;
  CStructSeisReporter& operator=(const CStructSeisReporter&) = delete;

  // Draws page 0 or 1 at the current origin; FALSE, with nothing drawn, for any other index.
  BOOL DrawPage(ICanvas& dc, int nPage);

  // Adds a grid of cells to the block: right and bottom sides always, top sides in row 0 and
  // left sides in column 0 only, so inner lines are drawn once; then the texts of the cells.
  void AddGridTable(double x, double y, double w, double h, const std::vector<double>& cols,
                    const std::vector<double>& rows, const CellMap& cells, RPT_DATA& block) const;

  T_SEISMIC_REPORT report;
  double dOriginX = 0.0;
  double dOriginY = 0.0;
  double dPageWidth = 11905.51179888;
  double dPageHeight = 16837.795258416;
  // Font sizes in twips; after the fonts are made the five body sizes hold their line heights.
  double dSize16Bold = 0.0;
  double dSize11 = 0.0;
  double dSize10 = 0.0;
  double dSize9 = 0.0;
  double dSize12 = 0.0;
  double dSize16 = 0.0;
  double dCurY = 0.0;
  double dInset = 0.0;
  double dTop = 0.0;
  double dBottom = 0.0;
  double dTextWidth = 0.0;
  double dTableWidth = 0.0;
  double dSealHeight = 0.0;
  int nLastY = 0;
  std::vector<RPT_STAGE> arrPages;

  // Twips in a millimetre.
  static constexpr double kMM = 56.692913328;

 private:
  void BuildPages();
  void MakeFonts();
  void AddCriteriaPage();
  void AddResultPage();
  void AddMmiTable(RPT_STAGE& page);
  void AddIntensityTables(RPT_STAGE& page);
  // A text across the page between the insets at dCurY.
  RPT_TEXT FullWidthText(const std::string& text, double h, const CCanvasFont* pFont, int nAlign) const;
  void DrawBlockTexts(ICanvas& dc, const RPT_DATA& block) const;

  std::unique_ptr<CCanvasFont> m_pFontHeading;   // 16 pt bold
  std::unique_ptr<CCanvasFont> m_pFont11;        // 11 pt
  std::unique_ptr<CCanvasFont> m_pFont11Bold;    // table caption
  std::unique_ptr<CCanvasFont> m_pFont10;        // body lines, default of the table cells
  std::unique_ptr<CCanvasFont> m_pFont10Bold;    // default emphasis
  std::unique_ptr<CCanvasFont> m_pFontTableHead; // headings of the magnitude and intensity tables
  std::unique_ptr<CCanvasFont> m_pFont9;         // cells of the magnitude and intensity tables
  std::unique_ptr<CCanvasFont> m_pFont12;        // conclusion sentences
  std::unique_ptr<CCanvasFont> m_pFont12Bold;    // their emphasis
  std::unique_ptr<CCanvasFont> m_pFont16;
  std::unique_ptr<CCanvasFont> m_pFont40;
};
