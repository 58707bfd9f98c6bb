// The structural safety form: the form of the story count, its sections and remarks row, the
// marked choices and indices of the value cells, the value texts, the signature and the PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/cairocanvas.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/pdftools.h"   // tests/platform/base
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/mdbctrl.h"
#include "src/reports/structsafereporter.h"
#include "tests/reports/formtestcanvas.h"

namespace fs = std::filesystem;

namespace {

// Baseline shared by the tests below, which change a copy before drawing when they need another
// value. It holds choices that get marked (category 2, use group 1), so a form drawn from it
// already has several ellipses.
T_SAFETY_REPORT Filled() {
  T_SAFETY_REPORT r;
  r.strProject = "한빛 빌딩";
  r.strSoilClass = "S4";
  r.seis.nCategory = 2;
  r.seis.nUseGroup = 1;
  // Equal allowances in both directions make the cell print one value, ")=45.00mm". When they
  // differ, the form prints the pair, which the value test gets by setting the second one to 40.5.
  r.seis.dir[0].dDriftAllow = 45.0;
  r.seis.dir[1].dDriftAllow = 45.0;
  r.user.strName = "홍길동";
  r.user.strYear = "2026";
  r.user.strMonth = "12";
  r.user.strDay = "16";
  return r;
}

// Draws one form and hands back the recording; the reporter is gone by then, so the checks run on
// the records alone. EXPECT is used because gtest's ASSERT macros can only stand in functions that
// return void.
CFormTestCanvas Draw(const T_SAFETY_REPORT& data, BOOL b6F) {
  CStructSafeReporter rep(data, b6F);
  CFormTestCanvas dc;
  EXPECT_TRUE(rep.DrawPage(dc));
  return dc;
}

// The text records that follow the one that is exactly the text, up to n of them.
std::vector<const CCanvasRecord*> After(const CFormTestCanvas& dc, const std::string& text, size_t n) {
  // The returned pointers are borrowed from the canvas's records, so callers keep the canvas in a
  // named variable while they read them.
  const std::vector<const CCanvasRecord*> t = dc.Texts();
  const int at = dc.IndexOf(text);
  // Without this exit an index of -1 would start the range at record 0, and the first n texts of
  // the page would pass for the ones that follow. The end is clamped to the text count, so fewer
  // than n may come back; callers check the size or use at().
  if (at < 0) return {};
  return std::vector<const CCanvasRecord*>(t.begin() + at + 1, t.begin() + std::min(t.size(), at + 1 + n));
}

TEST(SafetyReportForm, TheStoryCountPicksTheFormWithItsSectionsAndRemarksRow) {
  // The settings folder is pointed at an empty temporary one before the reload, so the settings on
  // the machine running the test do not reach the reporter. The order matters: a reload ahead of
  // the variable would read the real folder.
  CTempFolder tmp;
  CScopedEnv xdg{"XDG_CONFIG_HOME", tmp.Path().string()};
  CRegistry::Reload();
  struct Case {
    UINT nStories;
    BOOL b6F;
    std::string formNo, title;
    std::vector<std::string> sections;
    std::string remarks;
    bool bOr;
  };
  // Five and six stories are the two sides of the limit. The second form adds two wind sections
  // after section 8 and the eigenvalue section, which pushes the remarks row from 14 to 17, so the
  // numbers are checked together with the labels.
  const Case cases[] = {
      {5, FALSE, "[별지 제1호서식]", "구조안전 및 내진설계 확인서 (5층 이하의 건축물 등)",
       {" 8) 지반 및 기초", " 9) 내진설계 개요", " 10) 기본 지진력 저항시스템", " 11) 내진설계 주요결과",
        " 12) 구조요소 내진설계 검토사항", " 13) 비구조요소"},
       " 14) 특이사항", true},
      {6, TRUE, "[별지 제2호서식]", "구조안전 및 내진설계 확인서 (6층 이상의 건축물)",
       {" 8) 지반 및 기초", " 9) 풍하중 개요", " 10) 풍하중 해석결과", " 11) 내진설계 개요",
        " 12) 기본 지진력 저항시스템", " 13) 내진설계 주요결과", " 14) 고유치 해석", " 15) 구조요소 내진설계 검토사항",
        " 16) 비구조요소"},
       " 17) 특이사항", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nStories);
    CMDBCtrl mdb;
    DB_CDataBase* db = mdb.GetDB();
    db->InitNewModel();
    for (UINT k = 1; k <= c.nStories; ++k) {
      T_STOR_D s;
      s.dHeight = 3000.0;
      ASSERT_TRUE(db->GetTable<CClassStor>()->TR_Add(CClassStor::kFirstStoryKey + k, s));
    }
    // The choice is asked twice, from the static test on the database and from a reporter built on
    // the same database. The second is an ASSERT because the expectations after it are meaningless
    // on the wrong form.
    EXPECT_EQ(CStructSafeReporter::IsBuildingFrom6F(db), c.b6F);
    CStructSafeReporter rep(db, mdb.GetDBPost());
    ASSERT_EQ(rep.IsLargeBuilding(), c.b6F);
    CFormTestCanvas dc;
    EXPECT_TRUE(rep.DrawPage(dc));
    const std::vector<const CCanvasRecord*> texts = dc.Texts();
    ASSERT_FALSE(texts.empty());
    // The form number is searched for inside the first text, as that line may hold more than the
    // number, while the title has to match exactly.
    EXPECT_NE(texts[0]->text.find(c.formNo), std::string::npos) << texts[0]->text;
    EXPECT_EQ(texts[1]->text, c.title);
    // Holds the record index of the previous section. Each section must come strictly later, so a
    // missing label (-1) fails just as a misplaced one does.
    int last = -1;
    // The search prefix runs to the first blank after the label's first word. In " 8) 지반 및 기초" the
    // parenthesis is at 2, the search starts at 4, past the blank behind it, and the prefix is "
    // 8) 지반". A one-word label such as " 13) 비구조요소" finds no further blank and is used whole.
    for (const std::string& s : c.sections) {
      // A long label wraps in its column: its first line starts with the number and first word.
      const int at = dc.IndexOfPrefix(s.substr(0, s.find(' ', s.find(')') + 2)));
      EXPECT_GT(at, last) << s;
      last = at;
    }
    EXPECT_GT(dc.IndexOf(c.remarks), last);
    // The remarks number of the other form must be absent, which shows that the two layouts are
    // not mixed.
    EXPECT_EQ(dc.IndexOf(c.remarks == " 14) 특이사항" ? " 17) 특이사항" : " 14) 특이사항"), -1);
    EXPECT_EQ(dc.IndexOf("또는") >= 0, c.bOr);

    // Drawing again draws the same, numbers and all.
    CFormTestCanvas again;
    // Fails if a section counter or another piece of state survives in the reporter from the first
    // pass. The record count also covers shapes such as lines and ellipses; the joined text covers
    // the wording.
    EXPECT_TRUE(rep.DrawPage(again));
    ASSERT_EQ(again.GetRecords().size(), dc.GetRecords().size());
    EXPECT_EQ(again.Joined(), dc.Joined());
  }
  CRegistry::Reload();
}

TEST(SafetyReportForm, ChoicesAreMarkedInBoldInAnEllipseWithoutBrackets) {
  struct Case {
    const char* name;
    std::function<void(T_SAFETY_REPORT&)> set;
    BOOL b6F;
    std::vector<std::string> runs;  // consecutive text records; a marked one starts with "*"
  };
  // The indices do not start alike. The category is zero-based, so 2 marks C, and 5 lies past D
  // and marks nothing. The exposure is one-based, so 3 marks C and 0 means no choice. The use
  // group is zero-based, so 1 marks 0.015. Unmarked neighbours merge into one record, but a
  // lowered "s" is a record of its own, even inside a mark, which is why the use group case needs
  // two starred runs.
  const Case cases[] = {
      {"category 2", [](T_SAFETY_REPORT& r) { r.seis.nCategory = 2; }, FALSE,
       {"내진설계범주( A, B, ", "*C", ", D )"}},
      {"category 5", [](T_SAFETY_REPORT& r) { r.seis.nCategory = 5; }, FALSE, {"내진설계범주( A, B, C, D )"}},
      {"exposure 0", [](T_SAFETY_REPORT& r) { r.wind.nExposure = 0; }, TRUE, {"노풍도", "A, B, C, D"}},
      {"exposure 3", [](T_SAFETY_REPORT& r) { r.wind.nExposure = 3; }, TRUE, {"노풍도", "A, B, ", "*C", ", D"}},
      {"use group 1", [](T_SAFETY_REPORT& r) { r.seis.nUseGroup = 1; }, FALSE,
       {"Δax=(0.010h", "s", ", ", "*0.015h", "*s", ", 0.020h", "s", ")=45.00mm"}},
      {"piloti", [](T_SAFETY_REPORT& r) { r.bPiloti = 1; }, FALSE, {"피로티", "*유", ", 무"}},
      {"no piloti", [](T_SAFETY_REPORT& r) { r.bPiloti = 0; }, FALSE, {"피로티", "유, ", "*무"}},
      {"dynamic", [](T_SAFETY_REPORT& r) { r.seis.bDynamic = 1; }, FALSE, {"등가정적해석법, ", "*동적해석법"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    T_SAFETY_REPORT data = Filled();
    c.set(data);
    const CFormTestCanvas dc = Draw(data, c.b6F);
    // The star belongs to the expectation only and is removed before the text is looked up on the
    // canvas.
    const std::string first = c.runs[0][0] == '*' ? c.runs[0].substr(1) : c.runs[0];
    // The runs are taken as neighbours of the first one, so another record between them fails the
    // comparison. With a single expected run the count is 0 and only the inserted record remains.
    std::vector<const CCanvasRecord*> runs = After(dc, first, c.runs.size() - 1);
    runs.insert(runs.begin(), dc.Find(first));
    // Must come before the loop, which dereferences this pointer.
    ASSERT_NE(runs[0], nullptr);
    ASSERT_EQ(runs.size(), c.runs.size());
    size_t marked = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      const bool bMarked = c.runs[i][0] == '*';
      EXPECT_EQ(runs[i]->text, bMarked ? c.runs[i].substr(1) : c.runs[i]);
      // The weight of the first run is not compared, as in several cases it is the cell's label,
      // such as "피로티", and not part of the choice.
      if (i > 0) {
        EXPECT_EQ(runs[i]->font.weight, bMarked ? 700 : 400) << runs[i]->text;
      }
      marked += bMarked;
    }
    // No brackets are printed but those of the form-number line.
    const std::vector<const CCanvasRecord*> all = dc.Texts();
    for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(all[i]->text.find_first_of("[]"), std::string::npos) << all[i]->text;
    // Category 5 and exposure 0 expect no mark, so there is no ellipse to look for.
    if (marked) {
      // The ellipse of the mark encloses its runs.
      const CCanvasRecord* mark = nullptr;
      // Where a mark consists of two bold runs, as in "0.015h" with its "s", the first one stands
      // for it.
      for (const CCanvasRecord* r : runs)
        if (r->font.weight == 700 && !mark) mark = r;
      bool bEnclosed = false;
      // One fitting ellipse is enough, since other choices on the page have theirs too. It must
      // start left of and above the run and end right of it, and have no fill, which would cover
      // the text.
      for (const CCanvasRecord* e : dc.Of(ECanvasOp::Ellipse))
        bEnclosed |= e->points[0].x < mark->points[0].x && e->points[1].x > mark->points[1].x &&
                     e->points[0].y < mark->points[0].y && e->brush.none;
      EXPECT_TRUE(bEnclosed);
    }
  }
}

TEST(SafetyReportForm, IndicesAreDrawnSmallerAndLowered) {
  struct Case {
    std::string soil;
    std::vector<std::string> runs;
  };
  // A soil class beginning with S is split into the letter and its index, be the index a digit or
  // a letter; "XY" stays in one piece.
  const Case cases[] = {{"S4", {"S", "4"}}, {"SE", {"S", "E"}}, {"XY", {"XY"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.soil);
    T_SAFETY_REPORT data = Filled();
    data.strSoilClass = c.soil;
    const CFormTestCanvas dc = Draw(data, FALSE);
    // One record more than the value needs is fetched. Finding the next label, "지하수위", there
    // proves that the value produced no further runs.
    const std::vector<const CCanvasRecord*> runs = After(dc, "지반분류", c.runs.size() + 1);
    ASSERT_EQ(runs.size(), c.runs.size() + 1);
    for (size_t i = 0; i < c.runs.size(); ++i) EXPECT_EQ(runs[i]->text, c.runs[i]);
    EXPECT_EQ(runs[c.runs.size()]->text, "지하수위");
    if (c.runs.size() == 2) {
      EXPECT_LT(runs[1]->font.height, runs[0]->font.height);
      EXPECT_GT(runs[1]->points[0].y, runs[0]->points[0].y);
      // The first two checks are not enough. An index 60 high placed at 20 beside a letter 100
      // high at 0 is smaller and starts lower, yet ends at 80, above the letter's foot; this line
      // requires it to hang below.
      EXPECT_GT(runs[1]->points[0].y + runs[1]->font.height, runs[0]->points[0].y + runs[0]->font.height);
    }
  }
}

TEST(SafetyReportForm, ValueCellsPrintDriftsModesBaseShearAndEmptyTexts) {
  T_SAFETY_REPORT data = Filled();
  data.seis.dir[1].dDriftAllow = 40.5;
  // The two shears show that the decimals depend on the size of the value: 1234.567 prints one
  // decimal as 1234.6, and 0.0023456 prints five as 0.00235.
  data.seis.dir[0].dBaseShear = 1234.567;
  data.seis.dir[1].dBaseShear = 0.0023456;
  // Only the first direction is flagged as found. The second keeps its reset flag and has to print
  // a dash instead of a zero drift.
  data.seis.dir[0].bDriftFound = 1;
  data.seis.dir[0].dDriftMax = 12.34;
  data.seis.dir[0].dDriftRatio = 0.003;
  data.mode.bEigen = 1;
  // The middle mode is missing on purpose: an implementation that stops at the first gap, or
  // closes it, would fail on the third row.
  data.mode.bMode = {1, 0, 1};
  data.mode.dPeriod = {1.2, 0.0, 0.5};
  data.mode.strDirection = {"X", "", "Y"};
  data.mode.dMassRatio = {75.5, 0.0, 60.0};
  data.strProject.clear();
  data.strEtc.clear();
  data.strNonStructBuilding.clear();
  data.strNonStructMachine = "승강기";
  const CFormTestCanvas dc = Draw(data, TRUE);
  const std::string all = dc.Joined();
  EXPECT_NE(all.find(")=(45.00, 40.50)mm"), std::string::npos);
  EXPECT_NE(dc.Find(" = 1234.6kN"), nullptr);
  EXPECT_NE(dc.Find(" = 0.00235kN"), nullptr);
  EXPECT_NE(dc.Find(" = 12.3400mm"), nullptr);
  EXPECT_NE(dc.Find("(변위비=0.00300hs)"), nullptr);
  // The Y drift was never found.
  const std::vector<const CCanvasRecord*> drift = After(dc, "(변위비=0.00300hs)", 1);
  ASSERT_EQ(drift.size(), 1u);
  EXPECT_EQ(drift[0]->text, "-");
  // Modes 1 and 3 were found, mode 2 was not.
  for (const auto& [label, a, b] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"st", "1.20000 sec", "X : 75.50%"}, {"nd", "-", "-"}, {"rd", "0.50000 sec", "Y : 60.00%"}}) {
    const std::vector<const CCanvasRecord*> row = After(dc, label, 3);
    ASSERT_EQ(row.size(), 3u) << label;
    EXPECT_EQ(row[0]->text, "모드");
    EXPECT_EQ(row[1]->text, a);
    EXPECT_EQ(row[2]->text, b);
  }
  // The empty project, remarks and non-structural texts still draw their cells.
  EXPECT_EQ(After(dc, " 1) 공사명", 1).at(0)->text, "   ");
  // An empty text still gives a record of blanks. If nothing were drawn, the next cell's text
  // would follow the label, or at() would throw and gtest would report the failure.
  EXPECT_EQ(After(dc, " 17) 특이사항", 1).at(0)->text, "    ");
  EXPECT_EQ(After(dc, "건축비구조요소", 1).at(0)->text, "    ");
  // The lookup is for the exact text, so neither "건축비구조요소" nor the section heading, which both
  // contain this label, is taken for it.
  EXPECT_EQ(After(dc, "비구조요소", 1).at(0)->text, "승강기");

  // Equal drifts print one value; the designer's line keeps its twelve characters.
  const CFormTestCanvas same = Draw(Filled(), FALSE);
  EXPECT_NE(same.Find(")=45.00mm"), nullptr);
  EXPECT_NE(same.Find(" 설계자 : 건  축  사       홍길동             (인)"), nullptr);
  EXPECT_NE(same.Find("    2026 년   12 월   16 일    "), nullptr);
}

TEST(SafetyReportForm, TheSignatureIsDrawnRightOfTheDesignerOnlyWhenItsFileExists) {
  CTempFolder tmp;
  const fs::path png = tmp.Path() / "sign.png";
  {
    // A real picture file of 3 by 2 pixels is written, so the drawn size can be told apart from
    // the picture's own proportions.
    CCairoCanvas pic(3, 2);
    ASSERT_TRUE(pic.WritePng(png));
  }
  // Three inputs, no path, a path to a file that does not exist, and the written file; only the
  // last may leave a picture record.
  for (const std::string& path : {std::string(), (tmp.Path() / "none.png").string(), png.string()}) {
    T_SAFETY_REPORT data = Filled();
    data.user.strSignImage = path;
    const CFormTestCanvas dc = Draw(data, FALSE);
    const std::vector<const CCanvasRecord*> pictures = dc.Of(ECanvasOp::Picture);
    ASSERT_EQ(pictures.size(), path == png.string() ? 1u : 0u) << path;
    if (pictures.empty()) continue;
    const CCanvasRecord* designer = dc.Find(" 설계자 : 건  축  사       홍길동             (인)");
    ASSERT_NE(designer, nullptr);
    // The expected place is worked out from the page: the width between two margins of 22 mm, then
    // the left margin plus half that width, 300 units and a further third of it.
    const double W = CStructSafeReporter::kPageWidth - 2 * 22 * CStructSafeReporter::kMM;
    const double x = 22 * CStructSafeReporter::kMM + W / 2 + 300 + W / 3;
    EXPECT_NEAR(pictures[0]->points[0].x, x, 1e-6);
    // The box is fixed at 1000 units by 13 mm, so the 3 by 2 picture is stretched to it and does
    // not set the size.
    EXPECT_NEAR(pictures[0]->points[1].x - pictures[0]->points[0].x, 1000, 1e-6);
    EXPECT_NEAR(pictures[0]->points[1].y - pictures[0]->points[0].y, 13 * CStructSafeReporter::kMM, 1e-6);
  }
}

TEST(SafetyReportForm, APdfOfFormOneIsOneA4PageThatReadsAsTheForm) {
  CStructSafeReporter rep(Filled(), FALSE);
  CTempFolder out;
  const fs::path pdf = out.Path() / "safety.pdf";
  CPdfPrintTarget target{CPrinterSettings{}};
  // The print target is driven in a fixed order: document, page, drawing, end of page, end of
  // document. Each step answers a positive number on success, and the file is read only once the
  // document has ended.
  ASSERT_GT(target.StartDoc("safety", pdf), 0);
  ASSERT_GT(target.StartPage(), 0);
  ICanvas& dc = *target.GetPageCanvas();
  // The form is laid out in units of 1/1440 inch and the page canvas in device dots. At 720 dots
  // per inch the factor would be 0.5, so 1440 units come out as 720 dots, one inch.
  dc.Scale(target.GetDeviceCaps().dpiX / 1440.0, target.GetDeviceCaps().dpiY / 1440.0);
  EXPECT_TRUE(rep.DrawPage(dc));
  ASSERT_GT(target.EndPage(), 0);
  ASSERT_GT(target.EndDoc(), 0);
  const std::vector<std::string> pages = PdfPageTexts(pdf);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* text : {"구조안전 및 내진설계 확인서 (5층 이하의 건축물 등)", "14) 특이사항", "홍길동"})
    EXPECT_NE(pages[0].find(text), std::string::npos) << text << "\n" << pages[0];
  // The paper size is read back by the external pdfinfo program, so the test needs it installed.
  EXPECT_NE(RunForOutput({"pdfinfo", pdf.string()}).find("(A4)"), std::string::npos);
}

}  // namespace
