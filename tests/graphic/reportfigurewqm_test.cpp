// The calculation report's picture pages end to end: a small analysed frame (static cases, a
// combination, two modes), the program's figure generator behind the report's figure interface
// and the report's own result view, the pages drawn into a PDF whose text is read back.
#include "src/graphic/reportfigurewqm.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/pdfprinttarget.h"
#include "platform/base/pdftools.h"  // tests/platform/base
#include "platform/db/classstor.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "shippedcatalogue.h"
#include "src/graphic/wqmfigure.h"
#include "src/reports/structcalcreportimagedb.h"

namespace fs = std::filesystem;

namespace {

// Carries one hand-made result through the whole report path. FrameFixture builds the result as
// JSON text, which is loaded into the database pair behind a figure generator; the report writer
// gets its pictures through an adapter around that generator and collects pages. The pages are
// then printed to a PDF, and the text read back is compared with values that follow from the
// fixture's displacements. The setters come before the writing calls, and the folder with the
// pictures stays until the PDF has been checked.
constexpr UINT kStory1 = 200001, kStory2 = 200002;

// Two stories of four columns and four beams on a 6 x 5 m plan; members 501 to 516. Cases DL, LL,
// WX, WY with displacements growing with height, an allowable-stress combination, two modes.
std::string FrameFixture() {
  using nlohmann::json;
  // Corners 0 to 3 are numbered along x first, then y. The first two beams run along x and are 6 m
  // long, the other two along y with 5 m.
  const double corner[4][2] = {{0, 0}, {6, 0}, {0, 5}, {6, 5}};
  const int beamEnds[4][2] = {{0, 1}, {2, 3}, {0, 2}, {1, 3}};
  json nodes = json::array(), elems = json::array(), membs = json::array();
  for (int level = 0; level < 3; ++level)
    for (int i = 0; i < 4; ++i)
      nodes.push_back({{"key", 1 + 4 * level + i},
                       {"x", corner[i][0]},
                       {"y", corner[i][1]},
                       {"z", 3.0 * level},
                       {"storyKey", level == 2 ? kStory2 : kStory1}});
  // Adds an element and a member under the same key, so that each member consists of one element.
  // The model's member key is 100 higher: 501 belongs to 601.
  auto member = [&](int k, int type, UINT story, int a, int b, double L) {
    elems.push_back({{"key", k},
                     {"elemType", T_PELEM_D::TYPE_FRAME},
                     {"materialKey", 1},
                     {"sectionKey", 1},
                     {"nodes", {a, b}},
                     {"curve", false},
                     {"curveKey", 0},
                     {"storyKey", story},
                     {"elemKind", 0},
                     {"beta", 0.0},
                     {"analysisMemberKey", k},
                     {"memberKey", 100 + k}});
    json m{{"key", k},        {"membType", type},     {"storyKey", story},
           {"nodes", {a, b}}, {"elems", {k}},         {"corners", json::array()},
           {"length", L},     {"memberKey", 100 + k}, {"materialType", "C"}};
    // These fields are written as the number 0 and the three in the next loop as false, so the two
    // lists can't be merged.
    for (const char* f :
         {"value", "basement", "cantilever", "roof", "transfer", "basementSupportBeam", "basementAxialBeam",
          "horiSupportBeam", "coreWall", "basementDir", "twoLine", "groundBeam", "slabOnGround", "tapered", "stepped"})
      m[f] = 0;
    for (const char* f : {"foundation", "transferMember", "pedestal"}) m[f] = false;
    membs.push_back(m);
  };
  for (int s = 0; s < 2; ++s) {
    const UINT story = s == 0 ? kStory1 : kStory2;
    // Each story takes eight keys: columns 501 to 504 and beams 505 to 508 on the first, 509 to
    // 512 and 513 to 516 on the second. Columns join node n to n + 4; beams lie on the upper
    // level.
    for (int i = 0; i < 4; ++i) member(501 + 8 * s + i, 101, story, 1 + 4 * s + i, 5 + 4 * s + i, 3.0);
    for (int i = 0; i < 4; ++i)
      member(505 + 8 * s + i, 201, story, 5 + 4 * s + beamEnds[i][0], 5 + 4 * s + beamEnds[i][1], i < 2 ? 6.0 : 5.0);
  }
  json tables{
      {"PSTOR",
       {{{"key", kStory1}, {"name", "1F"}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}},
        {{"key", kStory2}, {"name", "2F"}, {"moduleKey", 1}, {"startLevel", 3.0}, {"height", 3.0}}}},
      {"PNODE", nodes},
      {"PELEM", elems},
      {"PMEMB", membs},
      {"PSTLD",
       {{{"key", 1}, {"type", "D"}, {"name", "DL"}},
        {{"key", 2}, {"type", "L"}, {"name", "LL"}},
        {{"key", 3}, {"type", "W"}, {"name", "WX"}},
        {{"key", 4}, {"type", "W"}, {"name", "WY"}}}},
      {"PLCOM",
       {{{"key", 1},
         {"name", "1.0D+1.0L"},
         {"loadType", 1},
         {"listing", 1},
         {"kinds", {1, 1}},
         {"caseKeys", {1, 2}},
         {"factors", {1.0, 1.0}},
         {"envelope", 0}}}},
      {"PEIGV", json::array()},
  };
  // Appended after the tables are built, into the explicit empty array above. The period is the
  // inverse of the frequency, so mode 2 has 0.5.
  for (int m = 1; m <= 2; ++m)
    tables["PEIGV"].push_back({{"key", m},
                               {"circularFrequency", 6.28 * m},
                               {"frequency", 1.0 * m},
                               {"period", 1.0 / m},
                               {"tolerance", 0.0},
                               {"massRatio", {0, 0, 0, 0, 0, 0}},
                               {"massRatioSum", {0, 0, 0, 0, 0, 0}}});
  // Per set the displacement of node n at level l (0, 1, 2) along its direction, in metres.
  struct Set {
    // dir is the index into the six displacement values: 0 for x, 1 for y, 2 for z. Kind 1 goes
    // with the static cases and kind 30 with the modes, where caseKey is the mode's number.
    int kind, caseKey, dir;
    double scale;
    const char* family;
  } defs[] = {{1, 1, 2, -0.001, "static"}, {1, 2, 2, -0.0005, "static"}, {1, 3, 0, 0.004, "static"},
              {1, 4, 1, 0.003, "static"},  {30, 1, 0, 0.5, "eigen"},     {30, 2, 1, 0.5, "eigen"}};
  json sets = json::array();
  // Runs on across the sets, so the 72 displacement rows have distinct keys; setKey ties each to
  // its set.
  int row = 1;
  for (int i = 0; i < 6; ++i) {
    json disp = json::array();
    for (int n = 1; n <= 12; ++n) {
      std::vector<double> v(6, 0.0);
      // The integer division gives the level: 0 for nodes 1 to 4, 1 for 5 to 8, 2 for 9 to 12.
      // Under WX node 9 therefore moves 0.004 x 2 = 0.008 m, and the ground stays still.
      v[static_cast<size_t>(defs[i].dir)] = defs[i].scale * ((n - 1) / 4);
      disp.push_back({{"key", row++}, {"setKey", i + 1}, {"entityKey", n}, {"values", v}});
    }
    sets.push_back({{"key", i + 1},
                    {"kind", defs[i].kind},
                    {"caseKey", defs[i].caseKey},
                    {"stage", 0},
                    {"family", defs[i].family},
                    {"values", {{"DISP", disp}}}});
  }
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "test"}, {"state", "done"}, {"families", {"static", "eigen"}}}},
           {"tables", tables},
           {"sets", sets}};
  return doc.dump();
}

TEST(ReportPicturePagesEndToEnd, PagesOfAnAnalysedFrameReachThePdf) {
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  // The process id keeps runs at the same time apart, and clearing the folder first stops pictures
  // from an earlier run passing the file checks.
  const fs::path dir = fs::temp_directory_path() / ("calyra-report-pages-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);

  CMDBCtrl mdb;
  std::string error;
  ASSERT_TRUE(CResultFixture::LoadText(FrameFixture(), "frame.json", mdb, error)) << error;
  CClassStor* pStor = mdb.GetDB()->GetTable<CClassStor>();
  // The model database gets its stories here under the same keys as in the results, plus a base
  // story. Heights are 3000 here against 3.0 in the results, which are in metres.
  for (UINT k : {200000u, kStory1, kStory2}) {
    T_STOR_D s;
    s.strName = k == 200000 ? "Base" : (k == kStory1 ? "1F" : "2F");
    s.dHeight = 3000.0;
    ASSERT_TRUE(pStor->TR_Add(k, s));
  }

  CWQMFigure figure;
  figure.SetModelDB(mdb.GetDB());
  figure.SetPostDB(mdb.GetDBPost());
  // The adapter and the writer work through pointers to objects declared before them, so those are
  // destroyed last.
  CReportFigureWQM adapter(&figure);
  PAGE_OPTION_D option;
  option.Initialize();
  option.ChangeUnitToPoint();
  // Declared outside the writer's block, because the pages are printed after the writer is gone.
  CReportPageList pages;
  {
    CStructCalcReportImageDB writer(&mdb);
    writer.SetFigure(&adapter);
    writer.SetImagePath(dir.string() + "/", "");
    writer.SetPageOption(&option);
    writer.SetPageList(&pages);
    EXPECT_TRUE(writer.WriteAnalysisModelPage());
    EXPECT_TRUE(writer.WriteStructuralPlanPages("1F 구조평면도", kStory1, 1));
    EXPECT_TRUE(writer.WriteVerticalDisplacementPage());
    EXPECT_TRUE(writer.WriteWindDisplacementPage());
    EXPECT_TRUE(writer.WriteModeShapePages());
    writer.EndPage();
  }
  // The batch print's drawing extension is left as it was.
  EXPECT_EQ(figure.GetDWGFileExt(), ".dxf");
  for (const char* f : {"DL.emf", "LL.emf", "Deform.emf", "Deform90.emf", "ModeShape1.emf", "ModeShape2.emf"})
    EXPECT_TRUE(fs::exists(dir / f)) << f;

  const fs::path pdf = dir / "report.pdf";
  CPdfPrintTarget target{CPrinterSettings{}};
  ASSERT_GT(target.StartDoc("report", pdf), 0);
  for (const auto& page : pages) {
    ASSERT_GT(target.StartPage(), 0);
    ICanvas& dc = *target.GetPageCanvas();
    // The page option was changed to points, 72 to the inch, while the canvas counts device
    // pixels. At 600 dpi, for example, one point becomes 8.33 pixels.
    dc.Scale(target.GetDeviceCaps().dpiX / 72.0, target.GetDeviceCaps().dpiY / 72.0);
    EXPECT_TRUE(page->WritePage(dc));
    ASSERT_GT(target.EndPage(), 0);
  }
  ASSERT_GT(target.EndDoc(), 0);
  std::string text;
  // The texts of all pages are joined, so a string may stand on any page; the line break keeps one
  // from matching across two.
  for (const std::string& t : PdfPageTexts(pdf)) text += t + "\n";
  // The displacements are those of the top level, in millimetres and without sign: DL 0.001 x 2 m
  // gives 2.0, LL 1.0, WX 8.0 and WY 6.0. 501 and 505 are the first column and the first beam of
  // 1F.
  for (const char* want : {"해석모델", "1F 구조평면도", "구조 시스템 결과", "연직하중에 의한 변위",
                           "z방향 고정하중에 의한 변위 : δz = 2.0mm", "z방향 활하중에 의한 변위 : δz = 1.0mm",
                           "a방향 풍하중에 의한 변위검토 : δx = 8.0mm", "a+90방향 풍하중에 의한 변위검토 : δy = 6.0mm",
                           "제 2 모드 형상", "501", "505"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;

  // The string loader is static and would stay set for later tests in the process. It is reset
  // only now, after the pages have been drawn.
  CMsgDll::SetLoadStrFunc(nullptr);
  fs::remove_all(dir);
}

}  // namespace
