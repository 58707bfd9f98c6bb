/*
 * Lays out a two-page seismic capacity statement as positioned texts and framed cells, and later
 * draws it on a canvas. Both constructors fill the report data first and then call BuildPages,
 * which makes the fonts, sets the page measures and fills one page after the other. dCurY is the
 * shared cursor: blocks are placed at it and it is then moved down, so the order of statements in
 * the page methods is the layout. DrawPage walks the stored blocks, adds the origin and has texts
 * split at their brace marks for emphasis.
 */
#include "src/reports/structseisreporter.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/base/msgdll.h"
#include "src/reports/reportpage_drawobj.h"

// Named so that the helpers keep apart from those of other files compiled in one batch.
namespace struct_seis_reporter_local {
namespace {

constexpr const char* kFace = "맑은 고딕";
// Millimetres in a typographic point (25.4 / 72, rounded). With kMM, 10 points become 10 × 0.353 ×
// 56.69, about 200 twips.
constexpr double kPointMM = 0.353;
constexpr uint32_t kBlack = 0xFF000000u;
// The conclusion sentence wraps past this many characters.
constexpr size_t kConclusionChars = 45;

// One entry is one printed line, already broken by hand. AddCriteriaPage gives an empty entry a
// smaller pitch, whereas the entry made of blanks still takes a full line.
const char* const kCriteriaLines[] = {
    "1. 내진능력 표기방법",
    "내진능력은 수정 메르칼리 진도등급(MMI 등급)과 최대지반가속도를 함께 표기하되, 최대지반가속도는",
    "소수점 이하 4번째 자리에서 반올림하여 소수점 이하 3번째 자리까지 표기한다. (예시 : Ⅶ-0.150g)",
    "",
    "2. 건축물의 최대지반가속도는 다음 각 목의 어느 하나에 해당하는 방법으로 산정한다.",
    "가. 응답 스펙트럼 방식 : 최대지반가속도(g) = 2/3×S×I×Fa",
    "S : 지진구역계수(별표 10에 따른 지진구역계수 또는 「건축구조기준」 그림 0306.3.1상의 지진구역계수를",
    "    말한다.)",
    "I : 중요도계수(별표 11에 따른 중요도계수를 말한다.)",
    "Fa : 지반증폭계수(「건축구조기준」 표 0306.3.3에 따른다.)",
    "",
    "나. 능력 스펙트럼 방식 : 다음 1)부터 3)까지의 절차에 따라 산정한다.",
    "1) 하중의 점진적 증가에 상응하여 비선형 정적해석으로 구한 건축믈의 최상층 변위와 지진력과의 관계",
    "   곡선(이하\"능력곡선\"이라 한다.)을 구한다.",
    "2) 능력곡선 위에 건축물이 지진력에 의해 변형을 일으키더라도 인명의 손상이 발생되지 않는 변위의 한",
    "   계점(이하 \"인명안전 한계점\"이라 한다.)을 구한다.",
    "3) 가속도와 주기의 응답 스펙트럼 관계를 가속도와 변위관계로 변환하여 구해진 상관곡선(이하 \"요구곡",
    "   선\"이라 한다.) 이 능력곡선의 인명안전 한계점과 교차할 때의 요구곡선 가속도를 최대지반가속도로 ",
    "   한다.",
    "    ",
    "3. 건축물의 수정 메르칼리 진도 등급(MMI 등급)은 아래의 표에서 제2호에 따라 산정한 최대지반가속도",
    "   가 해당되는 범위에 대응하는 수정 메르칼리 진도 등급(MMI 등급)으로 한다.",
};

// Runs parallel to kMmiClasses: the same index in both arrays gives one row of the table, so an
// entry must be added or moved in both. These bounds are printed text; the class of the building
// comes from CSeismicReportData.
const char* const kMmiRanges[] = {
    "0.002 이상 0.004 미만", "0.004 이상 0.008 미만", "0.008 이상 0.017 미만", "0.017 이상 0.033 미만",
    "0.033 이상 0.066 미만", "0.066 이상 0.133 미만", "0.133 이상 0.264 미만", "0.264 이상 0.528 미만",
    "0.528 이상 1.050 미만", "1.050 이상 2.100 미만", "2.100 이상 4.191 미만", "4.191 이상",
};
const char* const kMmiClasses[] = {"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ", "XI", "XII"};

// The members stand in the order of the columns of the right-hand table on the result page.
struct T_INTENSITY_ROW {
  const char* strClass;
  const char* strStructures;
  const char* strPeople;
};
const T_INTENSITY_ROW kIntensityRows[] = {
    {"I", "특수한 조건에서 극소수의 사람만 느낌", "극소수의 민감한 사람만이 느낌"},
    {"II", "건물의 위층에 있는 소수의 사람만이 느낌", "민감한 사람만 느낌"},
    {"III", "정지하고 있는 차가 약간 흔들거리며 트럭이 지나가는 듯한 진동", "실내, 특히 건물의 위층에 있는 사람들이 뚜렷하게 느낌"},
    {"IV", "그릇, 창문 등이 흔들리며 벽이 갈라지는 듯 한 소리를 냄", "여러 사람이 느낌"},
    {"V", "그릇과 창문이 깨지기도 하며, 고정 안 된 물체는 넘어지기도 함", "거의 모든 사람이 느낌"},
    {"VI", "무거운 가구가 움직이기도 하며, 건물벽에 균열이 생기기도 함", "모든 사람이 느낌"},
    {"VII", "설계와 건축이 잘 된 건축물에서는 피해를 무시할 수 있으나 보통 건축물은 약간의 피해 발생", "모든 사람이 놀라 뛰쳐나옴"},
    {"VIII", "특수 설계된 건축물에도 약간의 피해 발생, 굴뚝, 기둥, 기념비, 벽돌이 무너짐", "서 있기 곤란하고 심한 공포를 느낌"},
    {"IX", "특수 설계된 건축물에도 상당한 피해 발생, 지하 송수관 파손", "도움 없이는 걸을 수 없음"},
    {"X", "대부분의 건축물이 기초와 함께 부서짐", "거의 모든 사람이 이성 상실"},
    {"XI", "남아 있는 건축물이 거의 없으며 지표면에 광범위한 균열 발생", "모든 사람이 이성 상실"},
    {"XII", "전면적인 파괴 상황, 지표면에 파동이 보임", "대공황"},
};

// One entry covers one or more rows of kIntensityRows; which ones is set by the row heights in
// AddIntensityTables.
const char* const kMagnitudes[] = {"1.0~2.9", "3.0~3.9", "4.0~4.9", "5.0~5.9", "6.0~6.9", "7.0이상"};

// Characters (not bytes) of a UTF-8 text.
size_t CharCount(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so one character counts once:
  // "본 A" has 3 + 1 + 1 = 5 bytes and gives 3.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

T_REPORT_RECTF RectF(double x, double y, double w, double h) {
  return T_REPORT_RECTF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)};
}

RPT_RECT Frame(double x, double y, double w, double h) {
  RPT_RECT r;
  r.rect = RectF(x, y, w, h);
  r.bTop = r.bRight = r.bBottom = r.bLeft = 1;
  return r;
}

}  // namespace
}  // namespace struct_seis_reporter_local

using namespace struct_seis_reporter_local;

CStructSeisReporter::CStructSeisReporter(const DB_CDataBase* pDB) {
  report.Reset();
  // The pages are built whatever the read returns, from the state that Reset and the read leave in
  // the report.
  CSeismicReportData::ReadSeismicData(pDB, report);
  BuildPages();
}

CStructSeisReporter::CStructSeisReporter(const T_SEISMIC_REPORT& data) : report(data) { BuildPages(); }

CStructSeisReporter::~CStructSeisReporter() = default;

// The size members have two meanings in turn: the font height while the fonts are created, then
// that height plus 1 mm as the line height. For 11 points this is about 220 and then 277 twips. A
// font created after the additions would come out too large. Running the method again is harmless
// to the sizes, since they are assigned afresh at the top.
void CStructSeisReporter::MakeFonts() {
  dSize16Bold = 16 * kPointMM * kMM;
  dSize11 = 11 * kPointMM * kMM;
  dSize10 = 10 * kPointMM * kMM;
  dSize9 = 9 * kPointMM * kMM;
  dSize12 = 12 * kPointMM * kMM;
  dSize16 = 16 * kPointMM * kMM;
  // A face that cannot be had falls back to the default Korean face: a page never draws with no font.
  m_pFontHeading = CreateFontOrDefault(kFace, dSize16Bold, true);
  m_pFont11 = CreateFontOrDefault(kFace, dSize11, false);
  m_pFont11Bold = CreateFontOrDefault(kFace, dSize11, true);
  m_pFont10 = CreateFontOrDefault(kFace, dSize10, false);
  m_pFont10Bold = CreateFontOrDefault(kFace, dSize10, true);
  m_pFontTableHead = CreateFontOrDefault(kFace, dSize10, true);
  m_pFont9 = CreateFontOrDefault(kFace, dSize9, false);
  m_pFont12 = CreateFontOrDefault(kFace, dSize12, false);
  m_pFont12Bold = CreateFontOrDefault(kFace, dSize12, true);
  m_pFont16 = CreateFontOrDefault(kFace, dSize16, false);
  m_pFont40 = CreateFontOrDefault(kFace, 40 * kPointMM * kMM, false);
  // From here the body sizes are the line heights of their fonts.
  dSize11 += kMM;
  dSize16 += kMM;
  dSize10 += kMM;
  dSize9 += kMM;
  dSize12 += kMM;
}

void CStructSeisReporter::BuildPages() {
  dOriginX = dOriginY = 0.0;
  nLastY = 0;
  // The old texts hold plain pointers to the fonts that MakeFonts is about to replace, so they go
  // first.
  arrPages.clear();
  MakeFonts();
  // The centred text box leaves 9% of the page width at either side, the centred class table 14%.
  dTextWidth = 0.82 * dPageWidth;
  dTableWidth = 0.72 * dPageWidth;
  dInset = dTop = dBottom = 20 * kMM;
  dSealHeight = 10 * kMM;
  // Both pages must exist before the Add methods take references to them by index; the vector is
  // not resized afterwards, so those references stay valid.
  arrPages.resize(2);
  AddCriteriaPage();
  AddResultPage();
}

// Places the text at the cursor but does not move it: the caller adds the height to dCurY. The
// font is not owned by the text; it belongs to a member of the reporter and so lives as long as
// the pages.
RPT_TEXT CStructSeisReporter::FullWidthText(const std::string& text, double h, const CCanvasFont* pFont,
                                            int nAlign) const {
  RPT_TEXT t;
  t.strText = text;
  t.rect = RectF(dInset, dCurY + dTop, dPageWidth - 2 * dInset, h);
  t.pFont = pFont;
  t.nAlign = nAlign;
  return t;
}

void CStructSeisReporter::AddCriteriaPage() {
  RPT_STAGE& page = arrPages[0];
  const double L9 = dSize9, L10 = dSize10, L11 = dSize11, L16 = dSize16;
  const double boxX = (dPageWidth - dTextWidth) / 2;
  dCurY = 0.0;

  RPT_DATA heading;
  heading.arrTexts.push_back(FullWidthText("<<내진능력 확인서>>", L16, m_pFontHeading.get(), 1));
  // The page receives a copy, so a block has to be complete before it is pushed.
  page.arrBlocks.push_back(heading);
  dCurY += L16;
  dCurY += L16;

  RPT_DATA statement;
  statement.arrTexts.push_back(FullWidthText(
      "본 내진 능력 확인서는 『건축물의 구조기준 등에 관한 규칙』의[별표 13]<신설 2017. 1. 20.>을 기준으로 "
      "작성되었습니다.",
      2 * L11, m_pFont11.get(), 0));
  page.arrBlocks.push_back(statement);
  dCurY += 2 * L11;
  dCurY += L11;

  RPT_DATA title;
  RPT_TEXT titleText;
  titleText.strText = "내진능력 산정 기준 (제60조의2 관련)";
  titleText.rect = RectF(boxX, dCurY + dTop + kMM, dTextWidth, L11);
  titleText.pFont = m_pFont11.get();
  titleText.nAlign = 1;
  title.arrTexts.push_back(titleText);
  title.arrRects.push_back(Frame(boxX, dCurY + dTop, dTextWidth, 1.5 * L11));
  page.arrBlocks.push_back(title);
  dCurY += 1.5 * L11;

  RPT_DATA box;
  const double boxTop = dCurY + dTop;
  // The frame takes what is left of the page: from boxTop down to dPageHeight - dBottom.
  box.arrRects.push_back(Frame(boxX, boxTop, dTextWidth, dPageHeight - dCurY - dTop - dBottom));
  // From here dCurY is a page position.
  dCurY = boxTop + L10 / 2;
  for (const char* line : kCriteriaLines) {
    const std::string text = line;
    // An empty entry moves the cursor by about 237 × 0.75 = 178 twips, a written line by about 257
    // × 1.35 = 347.
    const double pitch = text.empty() ? L9 * 0.75 : L10 * 1.35;
    RPT_TEXT t;
    t.strText = text;
    t.rect = RectF(boxX + 1.9 * kMM, dCurY, dTextWidth, pitch);
    t.pFont = m_pFont10.get();
    t.nAlign = 0;
    box.arrTexts.push_back(t);
    dCurY += pitch;
  }
  dCurY += L9 * 0.75;
  // The table is placed at dCurY without dTop being added, which is right here because dCurY
  // already holds a page position. The table block is stored, and therefore drawn, before the box
  // block.
  AddMmiTable(page);
  page.arrBlocks.push_back(box);
}

// Thirteen equal rows: the heading in row 0 and the twelve classes below it, hence the r - 1 into
// the arrays. The cursor is not moved, since nothing is placed by it after the table and the next
// page starts again at zero.
void CStructSeisReporter::AddMmiTable(RPT_STAGE& page) {
  const double rowH = 1.4 * dSize10;
  CellMap cells;
  cells[{0, 0}] = T_CELL{"최대지반가속도(g)", nullptr, 1};
  cells[{1, 0}] = T_CELL{"내진능력(MMI 등급)", nullptr, 1};
  for (int r = 1; r <= 12; ++r) {
    cells[{0, r}] = T_CELL{kMmiRanges[r - 1], nullptr, 1};
    cells[{1, r}] = T_CELL{kMmiClasses[r - 1], nullptr, 1};
  }
  RPT_DATA table;
  AddGridTable((dPageWidth - dTableWidth) / 2, dCurY, dTableWidth, 13 * rowH, {0.5, 0.5},
               std::vector<double>(13, 1.0 / 13.0), cells, table);
  page.arrBlocks.push_back(table);
}

void CStructSeisReporter::AddResultPage() {
  RPT_STAGE& page = arrPages[1];
  const double L11 = dSize11, L12 = dSize12, L16 = dSize16;
  dCurY = 0.0;
  const T_SEISMIC_CAPACITY cap = CSeismicReportData::EvaluateSeismicCapacity(report);
  // Without a class the page is still laid out, with the word ERROR in the class's place in both
  // sentences that name it.
  const std::string mmi = cap.bFound ? cap.strMmi : "ERROR";

  RPT_DATA result;
  result.arrTexts.push_back(FullWidthText(
      FormatC("최대지반가속도는 \"2조 가항. 응답스펙트럼 방식\"을 적용하며, 2/3×S×I×Fa= %.3fg 입니다.\n", cap.dPga) +
          FormatC("이 값은 %s에 속하며 \"3조\"에 의한 수정 메르칼리 진도 등급(MMI등급)은 %s입니다.",
                  CSeismicReportData::GetRangeText(cap).c_str(), mmi.c_str()),
      2 * L11, m_pFont10.get(), 0));
  page.arrBlocks.push_back(result);
  dCurY += 2 * L11;

  dCurY += 1.5 * L11;
  const std::string name = report.strProject.empty() ? std::string("본 건축물") : report.strProject;
  // The format puts no blank between the braces, so the wrapping below, which cuts at blanks,
  // keeps the pair on one line as long as the class text has no blank either.
  const std::string sentence =
      FormatC("따라서 %s의 내진능력은 {%s-%.3fg} 입니다.", name.c_str(), mmi.c_str(), cap.dPga);
  RPT_DATA conclusion;
  auto addLine = [&](const std::string& text) {
    RPT_TEXT t = FullWidthText(text, L12, m_pFont12.get(), 0);
    t.pEmphFont = m_pFont12Bold.get();
    conclusion.arrTexts.push_back(t);
  };
  // The count is taken on the marked text, so the two braces count as characters as well.
  if (CharCount(sentence) <= kConclusionChars) {
    addLine(sentence);
  } else {
    // Words (up to and with the next blank) move into the line one by one; the line is closed
    // before a word when it and the previous word would pass the limit.
    std::string rest = sentence, buffer;
    size_t prevWord = 0;
    for (;;) {
      const size_t blank = rest.find(' ');
      if (blank == std::string::npos) {
        // The text after the last blank joins the current line without a length test and ends the
        // loop. Every other turn removes at least one character from rest, so the loop comes to an
        // end.
        buffer += rest;
        addLine(buffer);
        break;
      }
      const std::string word = rest.substr(0, blank + 1);
      // With 42 characters in the line and a previous word of 4, 42 + 4 = 46 passes 45, so the
      // line is closed and the current word opens the next one. With a previous word of 3 the sum
      // is 45 and the word still joins.
      if (CharCount(buffer) + prevWord > kConclusionChars) {
        addLine(buffer);
        // The cursor moves here just between lines; the height of the last line is added after the
        // branch, for a short sentence too.
        dCurY += L12;
        buffer.clear();
      }
      buffer += word;
      // Less one for the blank that the word carries at its end.
      prevWord = CharCount(word) - 1;
      rest.erase(0, blank + 1);
    }
  }
  page.arrBlocks.push_back(conclusion);
  dCurY += L12;

  dCurY += 1.5 * L12;
  std::string first, second;
  // Up to range 9 the magnitude has a lower and an upper end; above it the sentence gives the
  // lower end with "or more". Both sentences are cut by hand after the closing brace, because a
  // brace pair has to stay within one text.
  if (cap.nRange <= 9) {
    first = FormatC("또한 <지진 규모와 진도의 관계>표에 의해 {규모 %.1f~%.1f 수준의 지진에 저항} 할 수 ",
                    cap.dMagnitudeLow, cap.dMagnitudeHigh);
    second = "있습니다.";
  } else {
    first = FormatC("또한 <지진 규모와 진도의 관계>표에 의해 {규모 %.1f이상 수준의 지진에 저항} 할 수 있",
                    cap.dMagnitudeLow);
    second = "습니다.";
  }
  for (const std::string* text : {&first, &second}) {
    RPT_DATA block;
    RPT_TEXT t = FullWidthText(*text, L12, m_pFont12.get(), 0);
    t.pEmphFont = m_pFont12Bold.get();
    block.arrTexts.push_back(t);
    page.arrBlocks.push_back(block);
    // The second line moves the cursor by two lines and so leaves an empty line below the
    // sentence.
    dCurY += text == &first ? L12 : 2 * L12;
  }

  dCurY += 3 * L11;
  AddIntensityTables(page);
  dCurY += L16;  // the tables' height was added with them

  dCurY += 3 * L11;
  RPT_DATA signature;
  signature.arrTexts.push_back(FullWidthText(
      FormatC("%s\n\n%s (인)", report.strCompany.c_str(), report.strSigner.c_str()), 4 * L11, m_pFont11.get(), 2));
  page.arrBlocks.push_back(signature);
  dCurY += 4 * L11;
  // DrawPage sets the seal by this value. It is the end of the signature block without dTop, cut
  // to a whole twip.
  nLastY = static_cast<int>(dCurY);
}

void CStructSeisReporter::AddIntensityTables(RPT_STAGE& page) {
  const double L11 = dSize11;
  RPT_DATA caption;
  caption.arrTexts.push_back(FullWidthText("<지진 규모와 진도의 관계>", L11, m_pFont11Bold.get(), 1));
  page.arrBlocks.push_back(caption);
  dCurY += L11;
  dCurY += L11;

  // Both grids get the same top and the same total height, which is what lets their row lines
  // meet.
  const double T = 27.5 * L11;
  const double x0 = (dPageWidth - dTextWidth) / 2;
  const double y = dCurY + dTop;

  CellMap magnitude;
  magnitude[{0, 0}] = T_CELL{"규모", m_pFontTableHead.get(), 1};
  for (int r = 1; r <= 6; ++r) magnitude[{0, r}] = T_CELL{kMagnitudes[r - 1], m_pFont9.get(), 1};
  RPT_DATA magBlock;
  // The heights are elevenths of T and match sums of rows in the right-hand grid: 3.0~3.9 has 1.6
  // = 0.6 + 1 and spans II and III, and the last has 2.2 = 0.6 + 1 + 0.6 and spans X to XII. A
  // changed height on one side needs the same change on the other.
  AddGridTable(x0, y, dTextWidth, T, {0.1}, {0.6 / 11, 0.6 / 11, 1.6 / 11, 2.0 / 11, 2.0 / 11, 2.0 / 11, 2.2 / 11},
               magnitude, magBlock);
  // The first column of the right-hand grid draws its left side on this same line.
  for (RPT_RECT& r : magBlock.arrRects) r.bRight = 0;
  page.arrBlocks.push_back(magBlock);

  CellMap intensity;
  intensity[{0, 0}] = T_CELL{"진도", m_pFontTableHead.get(), 1};
  intensity[{1, 0}] = T_CELL{"구조물, 자연계 등에 대한 영향", m_pFontTableHead.get(), 0};
  intensity[{2, 0}] = T_CELL{"인체에 대한 영향", m_pFontTableHead.get(), 0};
  for (int r = 1; r <= 12; ++r) {
    const T_INTENSITY_ROW& row = kIntensityRows[r - 1];
    intensity[{0, r}] = T_CELL{row.strClass, m_pFont9.get(), 1};
    intensity[{1, r}] = T_CELL{row.strStructures, m_pFont9.get(), 0};
    intensity[{2, r}] = T_CELL{row.strPeople, m_pFont9.get(), 0};
  }
  // The heading and the twelve classes in the units of the left-hand grid; they add up to 11, so
  // the division turns them into fractions of T.
  std::vector<double> rows = {0.6, 0.6, 0.6, 1, 1, 1, 1, 1, 1, 1, 0.6, 1, 0.6};
  for (double& f : rows) f /= 11.0;
  RPT_DATA intBlock;
  // The widths are fractions of the whole text width. They add up to 0.9, and the start is shifted
  // by the 0.1 of the magnitude column, so the pair fills the text box exactly.
  AddGridTable(x0 + 0.1 * dTextWidth, y, dTextWidth, T, {0.08, 0.45, 0.37}, rows, intensity, intBlock);
  page.arrBlocks.push_back(intBlock);
  dCurY += T;
}

// Columns and rows are fractions of w and h, and the running sums fx and fy give each cell its
// corner. The frames of the block are replaced while texts are appended, so a block should hold a
// single grid. A position without an entry in cells gets a frame but no text, and an entry outside
// the grid is ignored.
void CStructSeisReporter::AddGridTable(double x, double y, double w, double h, const std::vector<double>& cols,
                                       const std::vector<double>& rows, const CellMap& cells, RPT_DATA& block) const {
  block.arrRects.clear();
  double fy = 0.0;
  for (size_t r = 0; r < rows.size(); ++r) {
    double fx = 0.0;
    for (size_t c = 0; c < cols.size(); ++c) {
      RPT_RECT cell;
      cell.rect = RectF(x + fx * w, y + fy * h, cols[c] * w, rows[r] * h);
      cell.bRight = cell.bBottom = 1;
      cell.bTop = r == 0 ? 1 : 0;
      cell.bLeft = c == 0 ? 1 : 0;
      block.arrRects.push_back(cell);
      const auto it = cells.find({static_cast<int>(c), static_cast<int>(r)});
      if (it != cells.end()) {
        RPT_TEXT t;
        t.strText = it->second.strText;
        t.rect = cell.rect;
        t.pFont = it->second.pFont ? it->second.pFont : m_pFont10.get();
        t.nAlign = it->second.nAlign;
        block.arrTexts.push_back(t);
      }
      fx += cols[c];
    }
    fy += rows[r];
  }
}

BOOL CStructSeisReporter::DrawPage(ICanvas& dc, int nPage) {
  // Only the two pages exist: any other index draws nothing.
  if (nPage < 0 || nPage >= static_cast<int>(arrPages.size())) return FALSE;
  for (const RPT_DATA& block : arrPages[nPage].arrBlocks) {
    DrawBlockTexts(dc, block);
    for (const RPT_RECT& cell : block.arrRects) {
      // The origin is added while drawing and the stored layout stays as it is, so a page can be
      // drawn again at another place.
      const double x1 = cell.rect.x + dOriginX, y1 = cell.rect.y + dOriginY;
      const double x2 = x1 + cell.rect.w, y2 = y1 + cell.rect.h;
      if (cell.bTop) DrawLine(dc, x1, y1, x2, y1);
      if (cell.bRight) DrawLine(dc, x2, y1, x2, y2);
      if (cell.bBottom) DrawLine(dc, x2, y2, x1, y2);
      if (cell.bLeft) DrawLine(dc, x1, y2, x1, y1);
    }
  }
  std::error_code ec;
  // The error_code overload does not throw when the file system reports an error; the result is
  // then false and the page is drawn without the seal.
  if (nPage == 1 && !report.strSealImage.empty() && std::filesystem::exists(report.strSealImage, ec)) {
    // The lower edge of the seal lies where the signature block ends. It starts 600 twips left of
    // the right inset and is 1000 wide, so it reaches 400 twips past the inset.
    CReportPage_DrawObj::DrawImageRect(dc, report.strSealImage, dPageWidth + dOriginX - dInset - 600,
                                       nLastY + dOriginY + dTop - dSealHeight, 1000, dSealHeight, 0);
  }
  return TRUE;
}

void CStructSeisReporter::DrawBlockTexts(ICanvas& dc, const RPT_DATA& block) const {
  for (const RPT_TEXT& t : block.arrTexts) {
    T_REPORT_RECTF rect = t.rect;
    rect.x += static_cast<float>(dOriginX);
    rect.y += static_cast<float>(dOriginY);
    std::vector<T_WORD_SUB_D> entries;
    // Texts drawn in one piece keep their alignment. Those drawn in parts start at the left edge
    // of their rectangle, whatever nAlign says.
    if (t.strText.empty() || GetSafetyWord(t.strText, entries, "{", "}") == 1) {
      DrawTextW(dc, t.strText, t.pFont, t.nAlign, kBlack, rect);
      continue;
    }
    const CCanvasFont* pEmph = t.pEmphFont ? t.pEmphFont : m_pFont10Bold.get();
    std::vector<double> plainW, emphW;
    // An entry is a plain part followed by an emphasised part, either of which may be empty; the
    // two width arrays run parallel to entries.
    for (const T_WORD_SUB_D& e : entries) {
      plainW.push_back(GetStringBound(dc, t.pFont, e.strNormal).w);
      emphW.push_back(e.strSafety.empty() ? 0.0 : GetStringBound(dc, pEmph, e.strSafety).w);
    }
    double x = rect.x;
    for (size_t i = 0; i < entries.size(); ++i) {
      const T_WORD_SUB_D& e = entries[i];
      double advance = 0.0, height = 0.0;
      if (!e.strNormal.empty()) {
        // The rectangle is half as wide again as the measured text, and x moves by the advance
        // that the call reports, not by this width. If the call fails, the emphasised part of the
        // entry is skipped as well.
        if (!DrawSafetyText(dc, e.strNormal, t.pFont, 0, kBlack, RectF(x, rect.y, 1.5 * plainW[i], rect.h), advance,
                            height, 0))
          continue;
        x += advance;
      }
      if (!e.strSafety.empty()) {
        // The emphasised part starts on a whole twip, rounded up so that it does not move back
        // over the plain text.
        x = std::ceil(x);
        if (DrawSafetyText(dc, e.strSafety, pEmph, 0, kBlack, RectF(x, rect.y, 2 * emphW[i], rect.h), advance,
                           height, 0))
          x += advance;
      }
    }
  }
}
