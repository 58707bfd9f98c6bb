// The report's own result view on a result fixture: a two-story portal frame (columns and beams,
// one element each) with a static case, a combination, one mode and a mat. Its pictures are read
// back as SVG: one line per element of the model, the deformed shape with its title, the mode
// shape, the plate contours it refuses while no plate result is stored, and the view as it was
// after the report's pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/base/emfpicture.h"
#include "platform/base/msgprinter.h"
#include "platform/db/docsettings.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/unitctrl.h"
#include "src/reports/reportresultview.h"
#include "src/reports/structcalcreportimagedb.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// Loads a hand-written JSON result document into a CMDBCtrl, has the result view write EMF
// pictures of it and checks the SVG text converted back from those files. SetUp fixes the length
// units to metres, loads the document, creates a folder for the test and installs the shipped
// texts and a capturing printer; TearDown undoes this process-wide setup. The tests drive a view
// directly or through CStructCalcReportImageDB, whose GetResultView hands out the view it draws
// with, so an activation on that view also shapes the writer's pictures. The stroke counts rest on
// kElements, the six line elements of the frame, and hold only while the mat is not active.
constexpr int kElements = 6;

// Nodes 1, 2 at the base (x = 0, 6 m), 3, 4 at 3 m, 5, 6 at 6 m; columns 1 to 4, beams 5 and 6; a
// mat (member 7) of one plate element under the base. Case 1 "DL" pushes the frame along X,
// combination 1 "1.2DL" is 1.2 times it, mode 1 sways it.
std::string PortalFixture() {
  using nlohmann::json;
  // The story follows from the height: nodes at z = 0 and 3 get story 2, those at z = 6 get story
  // 3. The y value is fixed at 0, which is why nodes 7 and 8 of the mat, at y = -1, are written
  // out in full in the table.
  auto node = [](int k, double x, double z) {
    return json{{"key", k}, {"x", x}, {"y", 0.0}, {"z", z}, {"storyKey", z < 3.5 ? 2 : 3}};
  };
  // The node count picks the element type: two nodes give 1, the four nodes of element 7 give 2.
  // The analysis member key equals the element key, so every element belongs to the member of its
  // own number.
  auto elem = [](int k, std::vector<int> nodes) {
    return json{{"key", k},       {"elemType", nodes.size() == 2 ? 1 : 2}, {"materialKey", 1}, {"sectionKey", 1},
                {"nodes", nodes}, {"curve", false}, {"curveKey", 0},     {"storyKey", 2},
                {"elemKind", 0},  {"analysisMemberKey", k}, {"memberKey", 10 + k}, {"beta", 0.0}};
  };
  // Counterpart of elem: member k lists element k alone and carries the same memberKey, 10 + k.
  // The two lambdas have to agree, or elements and members no longer refer to each other.
  auto memb = [](int k, int type, std::vector<int> nodes) {
    json m{{"key", k}, {"membType", type}, {"storyKey", 2}, {"nodes", nodes}, {"elems", {k}},
           {"corners", json::array()}, {"length", 3.0}, {"memberKey", 10 + k}, {"materialType", "C"}};
    // These fields are written as the number 0, the three of the next loop as JSON booleans; a
    // name moved between the lists would change its JSON type.
    for (const char* f : {"value", "basement", "cantilever", "roof", "transfer", "basementSupportBeam",
                          "basementAxialBeam", "horiSupportBeam", "coreWall", "basementDir", "twoLine",
                          "groundBeam", "slabOnGround", "tapered", "stepped"})
      m[f] = 0;
    for (const char* f : {"foundation", "transferMember", "pedestal"}) m[f] = false;
    return m;
  };
  json tables{
      {"PSTOR",
       {{{"key", 2}, {"name", "1F"}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}},
        {{"key", 3}, {"name", "2F"}, {"moduleKey", 1}, {"startLevel", 3.0}, {"height", 3.0}}}},
      {"PNODE",
       {node(1, 0, 0), node(2, 6, 0), node(3, 0, 3), node(4, 6, 3), node(5, 0, 6), node(6, 6, 6),
        {{"key", 7}, {"x", 0.0}, {"y", -1.0}, {"z", 0.0}, {"storyKey", 2}},
        {{"key", 8}, {"x", 6.0}, {"y", -1.0}, {"z", 0.0}, {"storyKey", 2}}}},
      {"PELEM",
       {elem(1, {1, 3}), elem(2, {2, 4}), elem(3, {3, 5}), elem(4, {4, 6}), elem(5, {3, 4}), elem(6, {5, 6}),
        elem(7, {1, 2, 8, 7})}},
      {"PMEMB",
       {memb(1, 101, {1, 3}), memb(2, 101, {2, 4}), memb(3, 101, {3, 5}), memb(4, 101, {4, 6}),
        memb(5, 201, {3, 4}), memb(6, 201, {5, 6}), memb(7, 310, {1, 2, 8, 7})}},
      {"PSTLD", {{{"key", 1}, {"type", "D"}, {"name", "DL"}}}},
      {"PLCOM",
       {{{"key", 1}, {"name", "1.2DL"}, {"loadType", 0}, {"listing", 1}, {"kinds", {1}}, {"caseKeys", {1}},
         {"factors", {1.2}}, {"envelope", 0}},
        {{"key", 2}, {"name", "강도조합 ENV"}, {"loadType", 0}, {"listing", 1}, {"kinds", {2}}, {"caseKeys", {1}},
         {"factors", {1.0}}, {"envelope", 1}}}},
  };
  // Only the first of the six values, the shift along X, is set. Row keys are given by hand and
  // run from 1 to 8 across both sets, without a repeat.
  auto disp = [](int row, int set, int node, double dx) {
    return json{{"key", row}, {"setKey", set}, {"entityKey", node}, {"values", {dx, 0.0, 0.0, 0.0, 0.0, 0.0}}};
  };
  json sets = json::array();
  // The case moves the nodes at 3 m by 4 mm and those at 6 m by 9 mm; the base nodes have no rows.
  // Neither combination has a set of its own, only the case and the mode do.
  sets.push_back({{"key", 1}, {"kind", 1}, {"caseKey", 1}, {"stage", 0}, {"family", "static"},
                  {"values", {{"DISP", {disp(1, 1, 3, 0.004), disp(2, 1, 4, 0.004), disp(3, 1, 5, 0.009),
                                        disp(4, 1, 6, 0.009)}}}}});
  // Kind 30 with case key 1 is the mode the tests ask for with the arguments 1 and 30. There is no
  // such set with key 2, which is what the request for a second mode relies on.
  sets.push_back({{"key", 2}, {"kind", 30}, {"caseKey", 1}, {"stage", 0}, {"family", "eigen"},
                  {"values", {{"DISP", {disp(5, 2, 3, 0.5), disp(6, 2, 4, 0.5), disp(7, 2, 5, 1.0),
                                        disp(8, 2, 6, 1.0)}}}}});
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "test"}, {"state", "done"}, {"families", {"static", "eigen"}}}},
           {"tables", tables},
           {"sets", sets}};
  return doc.dump();
}

// The checks here are EXPECT because a function that returns a value cannot use ASSERT. After a
// failed conversion the caller goes on with whatever svg holds, so further failures can follow
// from the first one.
std::string ReadSvg(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  std::string svg;
  EXPECT_TRUE(CEmfPicture::ToSvg(bytes, svg)) << path;
  return svg;
}

struct CapturePrinter : CMsgPrinter {
  std::vector<std::string> lines;
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
};

class ReportResultViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from a copy of the current settings and changes only the two length units, to match
    // the metres of the fixture document.
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(PortalFixture(), "portal.json", mdb, error)) << error;
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart.
    dir = fs::temp_directory_path() / ("calyra-resultview-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind under the same name would spoil the checks that the folder is empty or
    // that a picture does not exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // Only the address of the member is installed, so TearDown has to take it out before the
    // fixture object is destroyed.
    CMsgPrinter::SetPrinter(&printer);
  }
  void TearDown() override {
    CMsgPrinter::SetPrinter(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CUnitCtrl::ResetDocSettings();
    fs::remove_all(dir);
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // The frame without the mat.
  void ActivateFrame(IResultView& view) { view.Activate({1, 2, 3, 4, 5, 6}); }

  CMDBCtrl mdb;
  CapturePrinter printer;
  fs::path dir;
};

// Drawn strokes of the SVG: one per line or outline of the picture (the colour scale's bands are
// rectangles).
size_t CountStrokes(const std::string& svg) {
  // Static, so the expression is built once. The word boundary matters: without it the alternative
  // "line" would also count an element such as linearGradient.
  static const std::regex stroke("<svg:(path|line|polyline|polygon)\\b");
  return static_cast<size_t>(std::distance(std::sregex_iterator(svg.begin(), svg.end(), stroke), std::sregex_iterator()));
}

// The mat is left out on purpose: six active line elements must give six strokes, and an outline
// of the plate element would be counted as well.
TEST_F(ReportResultViewTest, IsoPictureHoldsOneLinePerElement) {
  CReportResultView view(mdb.GetDBPost());
  ActivateFrame(view);
  view.SendCommand(RV_CMD_VIEW_ISO);
  ASSERT_TRUE(view.SaveEmfFile(Path("iso.emf")));
  const std::string svg = ReadSvg(Path("iso.emf"));
  EXPECT_EQ(CountStrokes(svg), static_cast<size_t>(kElements)) << svg;
}

TEST_F(ReportResultViewTest, DeformedShapeDiffersAndCarriesItsTitle) {
  CStructCalcReportImageDB writer(&mdb);
  // The cast is unchecked and holds only while the writer creates a CReportResultView. Activating
  // the frame on this view also limits the figures the writer saves below.
  CReportResultView* view = static_cast<CReportResultView*>(writer.GetResultView());
  ActivateFrame(*view);
  // Saved before the writer touches the view, as the undeformed picture to compare with.
  ASSERT_TRUE(view->SaveEmfFile(Path("plain.emf")));
  // The third argument is the key and the fourth the kind of load: key 1 is the case "DL" with
  // kind 1 and the combination "1.2DL" with kind 2 in the next call.
  ASSERT_TRUE(writer.SaveResultFigure(RV_CMD_VIEW_ISO, RV_FIGURE_DEFORMED, 1, 1, Path("dl.emf"), 1));
  ASSERT_TRUE(writer.SaveResultFigure(RV_CMD_VIEW_FRONT, RV_FIGURE_DEFORMED, 1, 2, Path("comb.emf"), 0));
  const std::string plain = ReadSvg(Path("plain.emf"));
  const std::string deformed = ReadSvg(Path("dl.emf"));
  EXPECT_NE(deformed, plain);
  // The undeformed frame under the deformed one, and the title of the case.
  EXPECT_EQ(CountStrokes(deformed), 2u * kElements) << deformed;
  // The title joins the name and the type of the case, "DL" and "D", from the PSTLD table.
  EXPECT_NE(deformed.find("[DL(D)]"), std::string::npos);
  EXPECT_NE(ReadSvg(Path("comb.emf")).find("1.2DL"), std::string::npos);
}

TEST_F(ReportResultViewTest, ModeShapeIsSavedUnderItsName) {
  CStructCalcReportImageDB writer(&mdb);
  // The path ends in a slash because the file name is appended to GetImagePath directly.
  writer.SetImagePath(dir.string() + "/", "");
  ActivateFrame(*writer.GetResultView());
  const std::string path = writer.GetImagePath() + "ModeShape1.emf";
  ASSERT_TRUE(writer.SaveResultFigure(RV_CMD_VIEW_TOP, RV_FIGURE_MODE_SHAPE, 1, 30, path, 0));
  const std::string svg = ReadSvg(path);
  EXPECT_NE(svg.find("모드 1"), std::string::npos);
  // A mode that was not computed gives no picture.
  EXPECT_FALSE(writer.SaveResultFigure(RV_CMD_VIEW_TOP, RV_FIGURE_MODE_SHAPE, 2, 30, Path("ModeShape2.emf"), 0));
  // A refused figure must not leave a file behind, not even an empty one.
  EXPECT_FALSE(fs::exists(Path("ModeShape2.emf")));
}

// No plate results are stored: the view refuses the contour, and the mat's set is left out.
TEST_F(ReportResultViewTest, PlateContourIsRefusedWithoutPlateResults) {
  CStructCalcReportImageDB writer(&mdb);
  writer.SetImagePath(dir.string() + "/", "");
  IResultView& view = *writer.GetResultView();
  // Envelope of combination 2, the one the fixture marks with envelope 1.
  view.SetCurrentLoad(T_RESULT_VIEW_LOAD{true, RV_LOAD_ENVELOPE, 2, 1});
  view.SelectLoad();
  EXPECT_FALSE(writer.PrepareForceContourFigure(view, CStructCalcReportImageDB::FORCE_MXX, FALSE));
  // Accepted under the same load, which shows that the refusal above concerns the force contour
  // and not the load.
  EXPECT_TRUE(writer.PrepareContourFigure(view, 0));

  // Drops the load and the engines set so far, so that the state compared below is a neutral one
  // and not a leftover of the two calls above.
  view.SetCurrentLoad(T_RESULT_VIEW_LOAD{});
  view.ResetEngines();
  const T_RESULT_VIEW_STATE before = view.GetState();
  std::map<UINT, std::vector<T_IMAGE_INFO>> images;
  // Nothing to draw is not a failure: the call returns TRUE, leaves the map and the folder empty
  // and prints one message.
  EXPECT_TRUE(writer.MakeMatImages(images));
  EXPECT_TRUE(images.empty());
  EXPECT_EQ(printer.lines.size(), 1u);
  EXPECT_TRUE(fs::is_empty(dir));
  EXPECT_TRUE(view.GetState() == before);
}

// Load, title, bar mode, engine, view point and activation are all set before the state is taken,
// so a picture routine that changes one of them and does not put it back shows up in the final
// comparison.
TEST_F(ReportResultViewTest, PicturesLeaveTheUsersViewAsItWas) {
  CStructCalcReportImageDB writer(&mdb);
  writer.SetImagePath(dir.string() + "/", "");
  IResultView& view = *writer.GetResultView();
  view.SetCurrentLoad(T_RESULT_VIEW_LOAD{true, 1, 1, 0});
  view.SelectLoad();
  view.SetTitle("사용자 그림");
  view.SetBarMode(4);
  view.MakeDeformEngine(2);
  view.SendCommand(RV_CMD_VIEW_FRONT);
  view.Activate({1, 2, 5});
  const T_RESULT_VIEW_STATE before = view.GetState();
  // Starts at 0 so that the 1 expected later can only come from SavePlaneModelImage.
  int nSquare = 0;
  std::map<UINT, std::vector<T_IMAGE_INFO>> mats;
  ASSERT_TRUE(writer.SaveResultFigure(RV_CMD_VIEW_TOP, RV_FIGURE_MODE_SHAPE, 1, 30, Path("ModeShape1.emf"), 0));
  ASSERT_TRUE(writer.MakeMatImages(mats));
  ASSERT_TRUE(writer.SaveCraneModelImages({5}, Path("c_gr.emf"), Path("c_se.emf")));
  ASSERT_TRUE(writer.SavePlaneModelImage({1, 2}, {5}, Path("plane.emf"), &nSquare));
  EXPECT_EQ(nSquare, 1);
  EXPECT_TRUE(view.GetState() == before);
}

}  // namespace
