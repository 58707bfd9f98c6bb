/*
 * Draws a one-page structural safety and seismic design form on a canvas from one T_SAFETY_REPORT,
 * in one of two layouts chosen by m_b6F. The constructors obtain the data and the flag, then
 * SetupLayout fixes margins, columns, row heights and fonts. DrawPage places the frame and runs
 * the sections from top to bottom. They share m_dCurY: row helpers draw at it and move it down,
 * and label and remark helpers read it afterwards to learn how high the section became. The order
 * of the calls therefore decides both the place and the number of a section.
 */
#include "src/reports/structsafereporter.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/base/msgdll.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "src/reports/reportpage_drawobj.h"
#include "src/reports/structcalcreportutil.h"
#include "src/reports/structsafetyreportdata.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace struct_safe_reporter_local {
namespace {

constexpr const char* kFace = "맑은 고딕";
constexpr double kFormNoHeight = 340.157479968;  // 6 mm

T_REPORT_RECTF RectF(double x, double y, double w, double h) {
  return T_REPORT_RECTF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

// The site class with its letter or digit as an index ("S_4$"); any other text unchanged.
std::string SoilSymbol(const std::string& soil) {
  static const char* const kClasses[] = {"SA", "SB", "SC", "SD", "SE", "S1", "S2", "S3", "S4", "S5", "S6"};
  for (const char* c : kClasses)
    if (soil == c) return std::string("S_") + c[1] + "$";
  return soil;
}

// Both options are printed and the brackets mark the one that holds, so true gives "[유], 무".
std::string Choice(bool bYes) { return bYes ? "[유], 무" : "유, [무]"; }

// The row helpers merge an empty text into the next cell, and an empty last cell gets neither text
// nor right border. Blanks keep the cell.
std::string OrBlank(const std::string& s) { return s.empty() ? std::string("    ") : s; }

// The text padded with blanks to the number of characters (not bytes).
std::string PadChars(const std::string& s, size_t n) {
  size_t chars = 0;
  // UTF-8 continuation bytes have 10 as their top bits and are not counted. A name of three Hangul
  // syllables has nine bytes but three characters, so padding it to 12 adds nine blanks.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++chars;
  return chars >= n ? s : s + std::string(n - chars, ' ');
}

}  // namespace
}  // namespace struct_safe_reporter_local

using namespace struct_safe_reporter_local;

CStructSafeReporter::CStructSafeReporter(const DB_CDataBase* pDB, const DB_CDataBase* pPost) {
  m_report.Reset();
  {
    CStructSafetyReportData gather(pDB, pPost);
    gather.GatherReportData(m_report);
  }
  // Must be set before SetupLayout, which picks the measures by this flag.
  m_b6F = IsBuildingFrom6F(pDB);
  SetupLayout();
}

CStructSafeReporter::CStructSafeReporter(const T_SAFETY_REPORT& data, BOOL b6F) : m_b6F(b6F), m_report(data) {
  SetupLayout();
}

CStructSafeReporter::~CStructSafeReporter() = default;

BOOL CStructSafeReporter::IsBuildingFrom6F(const DB_CDataBase* pDB) {
  const CClassStor* pStor = pDB ? pDB->GetTable<CClassStor>() : nullptr;
  if (!pStor) return FALSE;
  const size_t n = pStor->GetRecords().size();
  // One record is left out of the count: seven records give 7 - 1 = 6 and TRUE, six give FALSE.
  // The test for n > 0 comes first because n is unsigned and 0 - 1 would wrap to a huge number.
  return n > 0 && n - 1 >= 6 ? TRUE : FALSE;
}

void CStructSafeReporter::SetupLayout() {
  m_nSection = 8;
  m_dOriginX = m_dOriginY = 0.0;
  m_dSideMargin = 22 * kMM;
  // Widths in mm of the five ruled columns; what is left of the frame is the remarks column. Both
  // sets add up to 143, so the remarks start at the same x in either layout. A change to one width
  // needs a matching change in another to keep that.
  const double colsSmall[5] = {30, 27.5, 23, 27.5, 35};
  const double colsLarge[5] = {30, 27.5, 23, 24.5, 38};
  // This layout draws three more sections and some more rows on the same page, hence the lower
  // rows, the smaller margins and the smaller cell font.
  if (m_b6F) {
    m_dTopMargin = 13 * kMM;
    m_dBottomReserve = 9 * kMM;
    for (int i = 0; i < 5; ++i) m_dCol[i] = colsLarge[i] * kMM;
    m_dTitleBand = 8 * kMM;
    m_dRowH = 5.2 * kMM;
    m_dTallRowH = 9.8 * kMM;
    m_dCellFontSize = 160;
  } else {
    m_dTopMargin = 16 * kMM;
    m_dBottomReserve = 16 * kMM;
    for (int i = 0; i < 5; ++i) m_dCol[i] = colsSmall[i] * kMM;
    m_dTitleBand = 10 * kMM;
    m_dRowH = 6.5 * kMM;
    m_dTallRowH = 13 * kMM;
    m_dCellFontSize = 180;
  }
  // The sizes have to be set before the fonts below are created from them.
  m_dFormNoFontSize = 180;
  m_dTitleFontSize = 240;
  // A face that cannot be had falls back to the default Korean face: the form never draws with no font.
  m_pFormNoFont = CreateFontOrDefault(kFace, m_dFormNoFontSize, false);
  m_pTitleFont = CreateFontOrDefault(kFace, m_dTitleFontSize, false);
  m_pCellFont = CreateFontOrDefault(kFace, m_dCellFontSize, false);
}

void CStructSafeReporter::Line(ICanvas& dc, double x1, double y1, double x2, double y2, double width) const {
  CCanvasPen pen;
  pen.color = ToCanvasColor(m_colour);
  pen.width = width;
  dc.SetPen(pen);
  dc.DrawLine(x1, y1, x2, y2);
}

// Adds the five column widths to m_dBoxLeft, so it gives the right place only while m_dBoxLeft is
// the frame's own left edge, not while DrawSubGroup has shifted it.
double CStructSafeReporter::RemarksLeft() const {
  double x = m_dBoxLeft;
  for (double w : m_dCol) x += w;
  return x;
}

// Draws one row from the frame's left edge. An empty text draws nothing and hands its width to the
// next cell, with x left where it was. In the lower layout {label, "", "", "", value} gives a
// label of 30 mm and a value cell of 27.5 + 23 + 27.5 + 35 = 113 mm. Texts after the fifth are
// ignored.
void CStructSafeReporter::DrawFullRow(ICanvas& dc, const std::vector<std::string>& texts, double h, bool bExtend) {
  double x = m_dBoxLeft, carry = 0.0, lastRight = m_dBoxLeft;
  for (size_t i = 0; i < texts.size() && i < 5; ++i) {
    const double w = m_dCol[i] + carry;
    if (texts[i].empty()) {
      carry = w;
      continue;
    }
    carry = 0.0;
    const T_REPORT_RECTF rect = RectF(x, m_dCurY, w, h);
    if (i == 0)
      DrawTextW(dc, texts[i], m_pCellFont.get(), 0, m_colour, rect);
    else
      Draw_SafetyContent(dc, texts[i], m_pCellFont.get(), rect, 0);
    x += w;
    lastRight = x;
    Line(dc, x, m_dCurY, x, m_dCurY + h, m_fCellPenWidth);
  }
  // With bExtend the bottom rule runs on through the remarks column and closes it; without, it
  // stops at the last cell drawn, so the remarks cell stays open to the row below.
  Line(dc, m_dBoxLeft, m_dCurY + h, bExtend ? BoxRight() : lastRight, m_dCurY + h, m_fCellPenWidth);
  m_dCurY += h;
}

// Works like DrawFullRow, but leaves column k free for a label that is drawn later over the height
// of several rows. The texts start at column k + 1, so with k = 0 the first one goes into column
// 1, and texts past column 4 are dropped.
void CStructSafeReporter::DrawSubRow(ICanvas& dc, const std::vector<std::string>& texts, double h, int k,
                                     bool bExtend) {
  const double start = m_dBoxLeft + m_dCol[k];
  double x = start, carry = 0.0, lastRight = start;
  for (size_t i = 0; i < texts.size(); ++i) {
    const int c = k + 1 + static_cast<int>(i);
    if (c > 4) break;
    const double w = m_dCol[c] + carry;
    if (texts[i].empty()) {
      carry = w;
      continue;
    }
    carry = 0.0;
    Draw_SafetyContent2(dc, texts[i], m_pCellFont.get(), RectF(x, m_dCurY, w, h), 0);
    x += w;
    lastRight = x;
    Line(dc, x, m_dCurY, x, m_dCurY + h, m_fCellPenWidth);
  }
  Line(dc, start, m_dCurY + h, bExtend ? BoxRight() : lastRight, m_dCurY + h, m_fCellPenWidth);
  m_dCurY += h;
}

// Call it after the rows of the section: its right and bottom rules end at m_dCurY, which those
// rows have moved to the section's lower edge. A numbered label also uses up one number of
// m_nSection.
void CStructSafeReporter::DrawSectionLabel(ICanvas& dc, const std::string& text, const T_REPORT_RECTF& rect,
                                           bool bNumbered, int nAlign) {
  const std::string label = bNumbered ? FormatC(" %d) %s", m_nSection++, text.c_str()) : text;
  DrawTextW(dc, label, m_pCellFont.get(), nAlign, m_colour, rect);
  const double right = rect.x + rect.w;
  Line(dc, right, rect.y, right, m_dCurY, m_fCellPenWidth);
  Line(dc, rect.x, m_dCurY, right, m_dCurY, m_fCellPenWidth);
}

// Just the last row extends its bottom rule, so the remarks column forms one cell over the whole
// group.
void CStructSafeReporter::DrawSubRows(ICanvas& dc, const std::vector<T_ROW>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) DrawSubRow(dc, rows[i].texts, rows[i].dHeight, 0, i + 1 == rows.size());
}

// The body runs first because the label and the note are laid out over the height it used, m_dCurY
// - y0. It runs before this method returns, so callers may capture their locals by reference.
void CStructSafeReporter::DrawSection(ICanvas& dc, const std::string& label, const std::function<void()>& body,
                                      const std::string& note) {
  const double y0 = m_dCurY;
  body();
  DrawSectionLabel(dc, label, RectF(m_dBoxLeft, y0, m_dCol[0], m_dCurY - y0), true, 0);
  if (!note.empty()) DrawRemarksNote(dc, note, y0);
}

// A group with its own label in column 1, inside a section whose label takes column 0. Moving
// m_dBoxLeft by column 0 and passing k = 1 makes the rows start at column 2. The rules stop short
// of the remarks, so a section that ends with a group would leave its remarks cell open.
void CStructSafeReporter::DrawSubGroup(ICanvas& dc, const std::string& label, const std::vector<T_ROW>& rows) {
  const double saved = m_dBoxLeft;
  m_dBoxLeft += m_dCol[0];
  const double y0 = m_dCurY;
  for (const T_ROW& row : rows) DrawSubRow(dc, row.texts, row.dHeight, 1, false);
  DrawSectionLabel(dc, label, RectF(m_dBoxLeft, y0, m_dCol[1], m_dCurY - y0), false, 1);
  // The rows and the section label that follow measure from the frame's edge again.
  m_dBoxLeft = saved;
}

void CStructSafeReporter::DrawRemarksNote(ICanvas& dc, const std::string& note, double y0) {
  const double x = RemarksLeft();
  DrawTextW(dc, note, m_pCellFont.get(), 1, m_colour, RectF(x, y0, BoxRight() - x, m_dCurY - y0));
}

// Sets the frame and the drawing position anew from the origin, so the page can be drawn again
// after the origin has changed. Everything below relies on these values, and the calls must stay
// in the order of the form.
BOOL CStructSafeReporter::DrawPage(ICanvas& dc) {
  m_dBoxLeft = m_dOriginX + m_dSideMargin;
  m_dCurY = m_dOriginY + m_dTopMargin;
  m_dBoxWidth = kPageWidth - 2 * m_dSideMargin;
  m_dBoxHeight = kPageHeight - m_dTopMargin - m_dBottomReserve;

  DrawHeader(dc);
  // An empty project still draws its cell.
  if (m_report.strProject.empty()) m_report.strProject = "   ";
  DrawGeneralRows(dc);

  // The general rows carry the fixed numbers 1 to 7, so the counted sections start at 8 on each
  // draw. The taller layout counts nine sections, 8 to 16, and the lower one six, 8 to 13.
  m_nSection = 8;
  DrawGroundSection(dc);
  if (m_b6F) {
    DrawWindOutlineSection(dc);
    DrawWindResultSection(dc);
  }
  DrawSeismicOutlineSection(dc);
  DrawSystemSection(dc);
  DrawSeismicResultSection(dc);
  if (m_b6F) DrawEigenSection(dc);
  DrawElementSection(dc);
  DrawNonStructSection(dc);

  // This number is written out and not taken from m_nSection. Adding or removing a section above
  // means changing the 17 or the 14 here too.
  DrawFullRow(dc, {m_b6F ? " 17) 특이사항" : " 14) 특이사항", "", "", "", OrBlank(m_report.strEtc)}, m_dRowH, true);
  DrawDeclaration(dc);
  return TRUE;
}

// Draws the frame at its full height before any content, from margins alone, so it does not grow
// with the rows. The form number stands above the frame, inside the top margin, and the title
// fills the band below the top edge. At the end m_dCurY is at the first row.
void CStructSafeReporter::DrawHeader(ICanvas& dc) {
  const double L = m_dBoxLeft, W = m_dBoxWidth, top = m_dCurY;
  Line(dc, L, top, L + W, top, m_fFramePenWidth);
  Line(dc, L + W, top, L + W, top + m_dBoxHeight, m_fFramePenWidth);
  Line(dc, L + W, top + m_dBoxHeight, L, top + m_dBoxHeight, m_fFramePenWidth);
  Line(dc, L, top + m_dBoxHeight, L, top, m_fFramePenWidth);
  DrawTextW(dc,
            m_b6F ? " ■ 건축물의 구조기준 등에 관한 규칙 [별지 제2호서식] <개정 2018. 11. 9>"
                  : " ■ 건축물의 구조기준 등에 관한 규칙 [별지 제1호서식] <개정 2018. 11. 9>",
            m_pFormNoFont.get(), 0, m_colour, RectF(L, top - kFormNoHeight, W, kFormNoHeight));
  Line(dc, L, top + m_dTitleBand, L + W, top + m_dTitleBand, m_fFramePenWidth);
  DrawTextW(dc,
            m_b6F ? "구조안전 및 내진설계 확인서 (6층 이상의 건축물)"
                  : "구조안전 및 내진설계 확인서 (5층 이하의 건축물 등)",
            m_pTitleFont.get(), 1, m_colour, RectF(L, top, W, m_dTitleBand));
  m_dCurY += m_dTitleBand;
}

void CStructSafeReporter::DrawGeneralRows(ICanvas& dc) {
  const T_SAFETY_REPORT& r = m_report;
  // Kept because DrawFullRow moves m_dCurY on, and the remarks heading belongs beside the first
  // row.
  const double rowTop = m_dCurY;
  DrawFullRow(dc, {" 1) 공사명", "", "", "", r.strProject}, m_dRowH, true);
  const double x = RemarksLeft();
  DrawTextW(dc, "비고", m_pCellFont.get(), 1, m_colour, RectF(x, rowTop, BoxRight() - x, m_dRowH));
  // Rows 2 to 5 do not extend their rules, so the remarks cell beside them stays in one piece down
  // to the rule under row 6.
  DrawFullRow(dc, {" 2) 대지위치", "", "", "", r.strLocation}, m_dRowH, false);
  DrawFullRow(dc, {" 3) 용도", "", "", "", r.strPurpose}, m_dRowH, false);
  DrawFullRow(dc, {" 4) 중요도", "", "", "", r.strImportance}, m_dRowH, false);
  DrawFullRow(dc, {" 5) 규모", "연면적", FormatC("%g%s", r.dArea, r.strAreaUnit.c_str()), "층수(높이)", r.strStory},
              m_dRowH, false);
  DrawFullRow(dc, {" 6) 사용설계기준", "", "", "", r.strCode}, m_dRowH, true);
  DrawFullRow(dc, {" 7) 구조계획", "", "", "", r.strStructType}, m_dRowH, true);
}

void CStructSafeReporter::DrawGroundSection(ICanvas& dc) {
  const T_SAFETY_REPORT& r = m_report;
  // Each of the three values has its own flag, and without it the cell says "해당없음", so the row
  // keeps its four cells.
  const std::string water =
      r.bWaterLevel ? FormatC("%g%s", r.dWaterLevel, r.strWaterLevelUnit.c_str()) : std::string("해당없음");
  const std::string bearing = r.bSoilBearing
                                  ? FormatC("설계지내력\nfe=%g%s", r.dSoilBearing, r.strSoilBearingUnit.c_str())
                                  : std::string("해당없음");
  const std::string pile =
      r.pile.bPile ? FormatC("적용파일직경=%g%s\nfp=%g%s", r.pile.dPileDiameter, r.pile.strPileDiameterUnit.c_str(),
                             r.pile.dPileCapacity, r.pile.strPileCapacityUnit.c_str())
                   : std::string("해당없음");
  DrawSection(dc, "지반 및 기초", [&] {
    // The second row has three empty texts, so its heading spans columns 1 to 4. The last row is
    // tall because its texts take two lines.
    DrawSubRows(dc, {{{"지반분류", SoilSymbol(r.strSoilClass), "지하수위", water}, m_dRowH},
                     {{"", "", "", "기초 형식"}, m_dRowH},
                     {{"지내력 기초\n(kN/m²)", bearing, "파일기초\n(kN/ea)", pile}, m_dTallRowH}});
  });
}

void CStructSafeReporter::DrawWindOutlineSection(ICanvas& dc) {
  const T_SAFETY_REPORT_WIND& w = m_report.wind;
  static const char* const kExposure[] = {"[A], B, C, D", "A, [B], C, D", "A, B, [C], D", "A, B, C, [D]"};
  // nExposure counts from 1: 2 picks entry 1, with B in brackets. Outside 1 to 4 the four letters
  // are printed with none marked.
  const std::string exposure = w.nExposure >= 1 && w.nExposure <= 4 ? kExposure[w.nExposure - 1] : "A, B, C, D";
  DrawSection(dc, "풍하중 개요", [&] {
    DrawSubRows(dc, {{{"기본풍속(m/sec)", FormatC("V_0$=%g", w.dBasicSpeed), "노풍도", exposure}, m_dRowH},
                     {{"가스트계수(G_r$)", w.strGustFactor, "중요도계수", FormatC("I_W$=%.2f", w.dImportance)},
                      m_dRowH}});
  });
}

void CStructSafeReporter::DrawWindResultSection(ICanvas& dc) {
  const T_SAFETY_REPORT_WIND& w = m_report.wind;
  // A value that no result row gave prints "-".
  auto value = [](bool bFound, const std::string& text) { return bFound ? text : std::string("-"); };
  DrawSection(dc, "풍하중 해석결과", [&] {
    // The first text of the heading row is blank but not empty, so column 1 stays a cell of its
    // own. The empty second text lends its width to the X cell, which becomes 23 + 24.5 = 47.5 mm
    // wide in this layout. The rows below follow the same pattern to keep their borders in line.
    DrawSubRows(dc, {{{"    ", "", "X 방향", "Y 방향"}, m_dRowH},
                     {{"최고층 변위", "", value(w.bTopDispFound, FormatC("%s_x-max$=%.4fmm", "δ", w.dTopDispX)),
                       value(w.bTopDispFound, FormatC("%s_y-max$=%.4fmm", "δ", w.dTopDispY))},
                      m_dRowH},
                     {{"최고층간 변위", "", value(w.bDriftFoundX, FormatC("%s_x,max$=%.4fmm", "Δ", w.dDriftX)),
                       value(w.bDriftFoundY, FormatC("%s_y,max$=%.4fmm", "Δ", w.dDriftY))},
                      m_dRowH}});
  });
}

void CStructSafeReporter::DrawSeismicOutlineSection(ICanvas& dc) {
  const T_SAFETY_REPORT_SEIS& s = m_report.seis;
  static const char* const kCategory[] = {"내진설계범주( [A], B, C, D )", "내진설계범주( A, [B], C, D )",
                                          "내진설계범주( A, B, [C], D )", "내진설계범주( A, B, C, [D] )"};
  const std::string category =
      s.nCategory >= 0 && s.nCategory <= 3 ? kCategory[s.nCategory] : "내진설계범주( A, B, C, D )";
  const std::string method = s.bDynamic ? "등가정적해석법, [동적해석법]" : "[등가정적해석법], 동적해석법";
  DrawSection(dc, "내진설계 개요", [&] {
    if (m_b6F)
      DrawSubRow(dc,
                 {"", "", "",
                  "「건축물의 구조기준에 관한 규칙」 및 건축구조기준에 따른 지진하중\n산정시 필요사항"},
                 m_dTallRowH, 0, true);
    // In these rows the first text belongs to column 2, so the two empty ones let the value span
    // columns 2 to 4.
    DrawSubGroup(dc, "해석법", {{{"", "", category}, m_dRowH}, {{"", "", method}, m_dRowH}});
    // The group above leaves its rules short of the remarks, so this row has to extend its own to
    // close the section.
    DrawSubRow(dc,
               {"중요도 계수", FormatC("I_E$ = %.1f", s.dImportance), "건물유효중량",
                FormatC("W=%s%s", m_report.strStoryLoad.c_str(), m_report.strStoryLoadUnit.c_str())},
               m_dRowH, 0, true);
  });
}

void CStructSafeReporter::DrawSystemSection(ICanvas& dc) {
  const T_SAFETY_REPORT_SEIS& s = m_report.seis;
  const T_SAFETY_REPORT_SEIS_DIR &x = s.dir[0], &y = s.dir[1];
  // The drift limits of the use groups, the group's own marked; after the symbol "Δ".
  static const char* const kDrift[] = {"ax=([0.010h_s$], 0.015h_s$, 0.020h_s$)",
                                       "ax=(0.010h_s$, [0.015h_s$], 0.020h_s$)",
                                       "ax=(0.010h_s$, 0.015h_s$, [0.020h_s$])"};
  std::string drift = std::string("Δ") + (s.nUseGroup >= 0 && s.nUseGroup <= 2 ? kDrift[s.nUseGroup]
                                                                               : "max=(0.010h_s$, 0.015h_s$, 0.020h_s$)");
  // Equal limits are printed once: 45 and 45 give "=45.00mm", 45 and 60 give "=(45.00, 60.00)mm".
  // The tolerance keeps rounding noise in the doubles from printing the same figure twice.
  if (std::fabs(x.dDriftAllow - y.dDriftAllow) < 1e-7)
    drift += FormatC("=%.2fmm", x.dDriftAllow);
  else
    drift += FormatC("=(%.2f, %.2f)mm", x.dDriftAllow, y.dDriftAllow);
  std::vector<T_ROW> rows = {{{"    ", "", "X 방향", "Y 방향"}, m_dRowH},
                             {{"횡력저항시스템", "", x.strSystem, y.strSystem}, m_dTallRowH},
                             {{"반응수정계수", "", FormatC("R_x$=%.2f", x.dR), FormatC("R_y$=%.2f", y.dR)}, m_dRowH}};
  // These two rows go in before the drift limit is added, since the rows are drawn in the order of
  // the vector.
  if (m_b6F) {
    rows.push_back({{"초과강도계수", "", FormatC("%s_x$=%.2f", "Ω", x.dOmega), FormatC("%s_y$=%.2f", "Ω", y.dOmega)},
                    m_dRowH});
    rows.push_back({{"변위증폭계수", "", FormatC("C_dx$=%g", x.dCd), FormatC("C_dy$=%g", y.dCd)}, m_dRowH});
  }
  rows.push_back({{"허용층간변위", "", "", drift}, m_dRowH});
  // The note is centred on the section as a whole, in the remarks column beside the rows.
  DrawSection(dc, "기본 지진력 저항시스템", [&] { DrawSubRows(dc, rows); }, "구조시스템에\n대한\n공동분류\n체계마련");
}

void CStructSafeReporter::DrawSeismicResultSection(ICanvas& dc) {
  const T_SAFETY_REPORT_SEIS& s = m_report.seis;
  const T_SAFETY_REPORT_SEIS_DIR &x = s.dir[0], &y = s.dir[1];
  // A drift that no result row gave prints "-".
  const std::string driftX =
      x.bDriftFound ? FormatC("%s_x,max$ = %.4fmm\n(변위비=%.5fhs)", "Δ", x.dDriftMax, x.dDriftRatio) : "-";
  const std::string driftY =
      y.bDriftFound ? FormatC("%s_y,max$ = %.4fmm\n(변위비=%.5fhs)", "Δ", y.dDriftMax, y.dDriftRatio) : "-";
  // The drift row is tall because a found drift prints its ratio on a second line. The "-" for a
  // missing one is not empty, so the X and Y cells keep their borders.
  DrawSection(dc, "내진설계 주요결과", [&] {
    DrawSubRows(
        dc, {{{"    ", "", "X 방향", "Y 방향"}, m_dRowH},
             {{"지진응답계수", "", FormatC("C_sx$ = %.4f", x.dCs), FormatC("C_sy$ = %.4f", y.dCs)}, m_dRowH},
             {{"밑면전단력", "", FormatC("V_sx$ = %skN", CStructCalcReportUtil::FormatNum(x.dBaseShear, 1).c_str()),
               FormatC("V_sy$ = %skN", CStructCalcReportUtil::FormatNum(y.dBaseShear, 1).c_str())},
              m_dRowH},
             {{"근사고유주기", "", FormatC("T_ax$ = %.4fsec", x.dPeriod), FormatC("T_ay$ = %.4fsec", y.dPeriod)},
              m_dRowH},
             {{"최대층간변위", "", driftX, driftY},
              m_dTallRowH}});
  });
}

void CStructSafeReporter::DrawEigenSection(ICanvas& dc) {
  const T_SAFETY_REPORT_MODE& m = m_report.mode;
  static const char* const kLabels[] = {"1_st$모드", "2_nd$모드", "3_rd$모드"};
  std::vector<T_ROW> rows = {{{"    ", "", "진동주기", "질량참여율"}, m_dRowH}};
  // Three rows are drawn whether or not the modes exist, so the sections below keep their place on
  // the page.
  for (int i = 0; i < 3; ++i) {
    // A mode is printed when the eigenvalue analysis is there and that mode has a result.
    const bool bFound = m.bEigen && m.bMode[i];
    rows.push_back({{kLabels[i], "", bFound ? FormatC("%.5f sec", m.dPeriod[i]) : std::string("-"),
                     bFound ? FormatC("%s : %.2f%%", m.strDirection[i].c_str(), m.dMassRatio[i]) : std::string("-")},
                    m_dRowH});
  }
  DrawSection(dc, "고유치 해석\n(동적해석시)", [&] { DrawSubRows(dc, rows); });
}

void CStructSafeReporter::DrawElementSection(ICanvas& dc) {
  const T_SAFETY_REPORT& r = m_report;
  DrawSection(dc, "구조요소 내진설계 검토사항", [&] {
    DrawSubGroup(dc, "특별지진하중 적용여부",
                 {{{"", "피로티", Choice(r.bPiloti)}, m_dRowH},
                  {{"", "면외어긋남", Choice(r.bOffset)}, m_dRowH},
                  {{"", "횡력저항 수직요소의 불연속", Choice(r.bElemDiscontinuity)}, m_dRowH}});
    // Stands outside the group: its heading spans columns 1 to 3, and its rule runs through the
    // remarks to close the section.
    DrawSubRow(dc, {"", "", "수직시스템 불연속", Choice(r.seis.bSysDiscontinuity)}, m_dRowH, 0, true);
  });
}

void CStructSafeReporter::DrawNonStructSection(ICanvas& dc) {
  const T_SAFETY_REPORT& r = m_report;
  DrawSection(
      dc, "비구조요소",
      [&] {
        // The values span columns 2 to 4 and may be empty in the data, hence OrBlank; without it
        // the row would lose its value cell and right border.
        DrawSubRows(dc, {{{"건축비구조요소", "", "", OrBlank(r.strNonStructBuilding)}, m_dTallRowH},
                         {{"기계·전기\n비구조요소", "", "", OrBlank(r.strNonStructMachine)}, m_dTallRowH}});
      },
      m_b6F ? "공사단계에서\n확인이 필요한\n비구조요소기재" : "공사단계에서\n확인이 필요한\n비구조요소\n기재");
}

// Writes the closing statement, the date and the two signature blocks in what is left of the
// frame, without rules of its own. After the date m_dCurY no longer moves, because the blocks
// stand side by side at the same height.
void CStructSafeReporter::DrawDeclaration(ICanvas& dc) {
  const T_SAFETY_REPORT_USER& u = m_report.user;
  const double L = m_dBoxLeft, W = m_dBoxWidth;
  DrawTextW(dc,
            "  「건축법」 제 48조 및 「건축법 시행령」 제 32 조에 따라 대상 건축물의 구조안전 및 내진설계 "
            "확인서를 제출합니다.",
            m_pCellFont.get(), 0, m_colour, RectF(L, m_dCurY, W, m_dTallRowH));
  m_dCurY += m_dRowH;
  DrawTextW(dc, FormatC("    %s 년   %s 월   %s 일    ", u.strYear.c_str(), u.strMonth.c_str(), u.strDay.c_str()),
            m_pCellFont.get(), 1, m_colour, RectF(L, m_dCurY, W, m_dRowH));
  m_dCurY += m_dRowH;
  DrawTextW(dc, " 작성자 : 건축구조기술사              (인)\n 주   소 : \n 연락처 : ", m_pCellFont.get(), 0, m_colour,
            RectF(L, m_dCurY, W / 2, 2 * m_dTallRowH));
  // The word between the blocks takes 600 twips around the middle of the frame, and the right
  // block starts where it ends, at + 300.
  if (!m_b6F)
    DrawTextW(dc, "또는", m_pCellFont.get(), 0, m_colour, RectF(L + W / 2 - 300, m_dCurY, 600, 2 * m_dTallRowH));
  const double dx = L + W / 2 + 300, dy = m_dCurY;
  // The name takes twelve characters, as the form's line expects.
  DrawTextW(dc,
            FormatC(" 설계자 : 건  축  사       %s    (인)\n 주   소 : %s\n 연락처 : %s", PadChars(u.strName, 12).c_str(),
                    u.strAddress.c_str(), u.strPhone.c_str()),
            m_pCellFont.get(), 0, m_colour, RectF(dx, dy, W / 2, 2 * m_dTallRowH));
  // With an error code the check returns false instead of throwing when the path cannot be
  // examined, and the form is then drawn without the signature image.
  std::error_code ec;
  if (!u.strSignImage.empty() && std::filesystem::exists(u.strSignImage, ec))
    CReportPage_DrawObj::DrawImageRect(dc, u.strSignImage, dx + W / 3, dy + m_dRowH / 3, 1000, m_dTallRowH, 0);
}
