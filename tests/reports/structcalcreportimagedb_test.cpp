// The report's picture writer against a recording result view: the plan extents, the colour-scale
// font, the plate-result sets of mats and transfer slabs (order, names, captions, what a refused
// picture does), the deformed and mode-shape pictures, the crane and plane pictures, the lateral
// plate-slab test, and the view left as it was found.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/db/classstor.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultpslab.h"
#include "platform/db/unitctrl.h"
#include "src/reports/structcalcreportimagedb.h"
#include "tests/reports/resultviewfake.h"
#include "tests/shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// Keeps the messages in a list, whatever their second argument, so that tests can count the lines
// a skipped picture prints.
struct CapturePrinter : CMsgPrinter {
  std::vector<std::string> lines;
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
};

// Counts the broadcasts of one update code.
struct UpdateCounter : CDBUpdateConnector {
  long nCode;
  int nCount = 0;
  explicit UpdateCounter(long code) : nCode(code) {}
  // Updates with another hint pass uncounted, so unrelated broadcasts do not disturb the total.
  void OnUpdate(CView*, long lHint, CObject*) override { nCount += lHint == nCode ? 1 : 0; }
};

// Each test gets its own picture folder, model and recording view. The view keeps a pointer into
// the current result database, so whoever replaces mdb has to set that pointer again, as Reset
// does.
class ReportImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process number and the test's name keep runs that go on at the same time out of each
    // other's files.
    dir = fs::temp_directory_path() / ("calyra-image-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A stopped run may have left a folder of the same name; its old pictures would make the
    // checks for existing files pass wrongly.
    fs::remove_all(dir);
    fs::create_directories(dir);
    view.pSelection = Post().GetViewCtrl();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgPrinter::SetPrinter(&printer);
  }
  void TearDown() override {
    // The printer is a member of the fixture and is gone after the test, so the global pointer to
    // it has to be cleared first.
    CMsgPrinter::SetPrinter(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CUnitCtrl::ResetDocSettings();
    fs::remove_all(dir);
  }

  DB_CDataBase& Db() { return *mdb->GetDB(); }
  DB_CDataBase& Post() { return *mdb->GetDBPost(); }
  // Starts a fresh model within one test, so node and member keys can be used again. The old
  // controller is destroyed here: the view is pointed at the new one at once, and a writer made
  // earlier must not be used any more.
  void Reset() {
    mdb = std::make_unique<CMDBCtrl>();
    view.pSelection = Post().GetViewCtrl();
  }
  void Node(UINT k, double x, double y, double z = 0.0) {
    T_PNODE_D n;
    n.x = x;
    n.y = y;
    n.z = z;
    ASSERT_TRUE(Post().GetTable<CClassPNode>()->TR_Add(k, n));
  }
  void Memb(UINT k, int type, std::vector<UINT> nodes, UINT story = 1, int transfer = 0) {
    T_PMEMB_D m;
    m.nMembType = type;
    m.nodes = std::move(nodes);
    m.nStorK = story;
    m.nTransfer = transfer;
    ASSERT_TRUE(Post().GetTable<CClassPMemb>()->TR_Add(k, m));
  }
  void Comb(UINT k, const std::string& name, int loadType) {
    T_PLCOM_D c;
    c.strName = name;
    c.nLoadType = loadType;
    // Every combination made here is an envelope; the load type is what tells strength from
    // special.
    c.nEnvelope = 1;
    ASSERT_TRUE(Post().GetTable<CClassPLcom>()->TR_Add(k, c));
  }
  void Story(UINT k, const std::string& name) {
    T_STOR_D s;
    s.strName = name;
    // Stories go into the model database, while nodes, members and combinations go into the result
    // database.
    ASSERT_TRUE(Db().GetTable<CClassStor>()->TR_Add(k, s));
  }
  // A square plate of 4 m on nodes base+1 .. base+4 at height z.
  void Plate(UINT k, int type, UINT base, UINT story = 1, int transfer = 0, double z = 0.0) {
    // Goes round the square: (0, 0), (4000, 0), (4000, 4000), (0, 4000). With base 100 the nodes
    // are 101 to 104, so plates in one test need bases at least 4 apart.
    for (UINT i = 0; i < 4; ++i) Node(base + i + 1, (i == 1 || i == 2) ? 4000.0 : 0.0, i >= 2 ? 4000.0 : 0.0, z);
    Memb(k, type, {base + 1, base + 2, base + 3, base + 4}, story, transfer);
  }
  // The writer is given the plain pointer to the current controller, so it has to be made after
  // any Reset.
  std::unique_ptr<CStructCalcReportImageDB> Writer() {
    auto w = std::make_unique<CStructCalcReportImageDB>(mdb.get());
    w->SetResultView(&view);
    // The slash at the end belongs to the path, so that a file name can be appended to it
    // directly.
    w->SetImagePath(dir.string() + "/", "");
    return w;
  }
  std::string Path(const std::string& name) const { return (dir / name).string(); }

  std::unique_ptr<CMDBCtrl> mdb = std::make_unique<CMDBCtrl>();
  CRecordingResultView view;
  CapturePrinter printer;
  fs::path dir;
};

// Sets the unit shown and the unit of the model together, so node coordinates are taken as being
// in this unit as well.
void SetLengthUnit(int nUnit) {
  T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
  s.nCurLengthUnit = nUnit;
  s.nModelLengthUnit = nUnit;
  ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
}

TEST_F(ReportImageTest, ExtentsTakeEachNodeOnceInMillimetres) {
  struct Case {
    int nUnit;
    double dScale;  // node coordinates in the unit
  };
  for (const Case& c : {Case{T_DOC_SETTINGS::LENGTH_MM, 1.0}, Case{T_DOC_SETTINGS::LENGTH_M, 0.001}}) {
    SCOPED_TRACE(c.nUnit);
    // Both rounds use the same keys, which the tables would otherwise already hold.
    Reset();
    SetLengthUnit(c.nUnit);
    Node(1, 0.0, 0.0);
    // In metres this node is at (6, 4) and has to come back as 6000 and 4000, the same as in the
    // round with millimetres.
    Node(2, 6000.0 * c.dScale, 4000.0 * c.dScale);
    Node(3, -1000.0 * c.dScale, 2000.0 * c.dScale);
    Memb(1, 201, {1, 2});
    // Node 2 belongs to both members. The extents come from the nodes of the members, and a shared
    // one must not change them.
    Memb(2, 201, {2, 3});
    const T_PLAN_EXTENTS e = Writer()->GetExtents();
    EXPECT_FALSE(e.bEmpty);
    EXPECT_NEAR(e.dMaxX, 6000.0, 1e-9);
    EXPECT_NEAR(e.dMinX, -1000.0, 1e-9);
    EXPECT_NEAR(e.dMaxY, 4000.0, 1e-9);
    EXPECT_NEAR(e.dMinY, 0.0, 1e-9);
  }
}

// Without nodes the start values times the factor of metres (1000) would overflow.
TEST_F(ReportImageTest, ExtentsWithoutNodesStayEmptyAtZero) {
  SetLengthUnit(T_DOC_SETTINGS::LENGTH_M);
  const T_PLAN_EXTENTS e = Writer()->GetExtents();
  EXPECT_TRUE(e.bEmpty);
  // The comparison is exact: the values must be zero itself, not a start value that was scaled.
  for (double v : {e.dMaxX, e.dMinX, e.dMaxY, e.dMinY}) EXPECT_EQ(v, 0.0);
}

TEST(ReportImageFont, ColourScaleFontFollowsTheScreenWidth) {
  struct Case {
    int nWidth, nTitle, nValue;
  };
  // From 1024 upwards the sizes stay at 18 and 12. Just below, 1023 gives 13 and 8, which agrees
  // with the sizes at 800 scaled by 1023 / 800 = 1.279 and rounded: 12.79 and 7.67. The pair 1023
  // and 1024 therefore pins the step down.
  for (const Case& c : {Case{1280, 18, 12}, Case{1024, 18, 12}, Case{800, 10, 6}, Case{1023, 13, 8}}) {
    int a = 0, b = 0;
    CStructCalcReportImageDB::CalcFontSize(c.nWidth, a, b);
    EXPECT_EQ(a, c.nTitle) << c.nWidth;
    EXPECT_EQ(b, c.nValue) << c.nWidth;
  }
}

// One mat and one strength envelope are enough for a complete set. The test checks the returned
// list and also what the view was told to do, since the order of those commands decides what a
// picture shows.
TEST_F(ReportImageTest, MatGivesSixPicturesInOrderWithItsCaptions) {
  Plate(12, 310, 100);
  Comb(5, "강도조합 ENV", T_PLCOM_D::LOAD_STRENGTH);
  auto w = Writer();
  std::map<UINT, std::vector<T_IMAGE_INFO>> images;
  ASSERT_TRUE(w->MakeMatImages(images));
  ASSERT_EQ(images.size(), 1u);
  const std::vector<T_IMAGE_INFO>& set = images.at(12);
  // The order matters to the report: both moments of the maximum, both of the minimum, then the
  // two shear forces.
  const std::vector<std::string> names{"MAX_Mxx", "MAX_Myy", "MIN_Mxx", "MIN_Myy", "ALL_Vxx", "ALL_Vyy"};
  ASSERT_EQ(set.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(set[i].strPath, Path("PlateResult_12_" + names[i] + ".emf"));
    EXPECT_TRUE(fs::exists(set[i].strPath));
  }
  EXPECT_EQ(set[0].strCaption, "매트기초 해석결과 [ ENV MAX, 모멘트 Mxx ]");
  EXPECT_EQ(set[5].strCaption, "매트기초 해석결과 [ ENV ALL, 전단력 Vyy ]");

  // The mat alone is active, seen from the top, under the envelope's three parts; all members
  // are active again after its set.
  EXPECT_EQ(view.Lines("cmd"), (std::vector<std::string>{"cmd 33044 [12]", "cmd 32789", "cmd 33047"}));
  // Three loads serve six pictures: each part of envelope 5 is set once and then drawn for two
  // results.
  EXPECT_EQ(view.Lines("load"), (std::vector<std::string>{"load 31 5 1", "load 31 5 2", "load 31 5 3"}));
  EXPECT_EQ(view.Lines("title"),
            (std::vector<std::string>{"title CB: MAX: 강도조합 ENV", "title CB: MIN: 강도조합 ENV",
                                      "title CB: ALL: 강도조합 ENV"}));
  const std::vector<std::string> saves = view.Lines("save");
  ASSERT_EQ(saves.size(), 6u);
  // A save line ends with the members active at that moment, which proves that the mat was alone
  // in the picture when it was written and not merely at some time before.
  EXPECT_EQ(saves[0], "save " + Path("PlateResult_12_MAX_Mxx.emf") + " c-1 f6 [12]");
  EXPECT_EQ(saves[5], "save " + Path("PlateResult_12_ALL_Vyy.emf") + " c-1 f13 [12]");
  EXPECT_EQ(view.log.back(), "cmd 33047");
}

TEST_F(ReportImageTest, TransferSlabsOfAStoryGiveOneSet) {
  Story(3, "5F");
  Plate(20, 301, 100, 3, 1, 15000.0);
  Plate(21, 301, 200, 3, 1, 15000.0);
  Plate(22, 301, 300, 3, 0, 15000.0);  // an ordinary slab of the same story
  // A column of the story, there to show that members which are not slabs are made active too.
  Memb(23, 101, {101, 301}, 3);
  Plate(24, 301, 400, 4, 0, 18000.0);  // no transfer slab on story 4
  Comb(7, "특별조합 ENV", T_PLCOM_D::LOAD_SPECIAL);
  auto w = Writer();
  std::vector<T_IMAGE_INFO> images;
  ASSERT_TRUE(w->MakeTransferSlabImages(images));
  ASSERT_EQ(images.size(), 6u);
  // Two transfer slabs on one story still give one set. The file name is built from the story's
  // key, 3, and the caption from its name, 5F.
  EXPECT_EQ(images[0].strPath, Path("3_Floor_PlateResult_MAX_Mxx.emf"));
  EXPECT_EQ(images[0].strCaption, "5F 전이슬래브 해석결과 [ ENV MAX, 모멘트, Mxx ]");
  EXPECT_EQ(images[5].strPath, Path("3_Floor_PlateResult_ALL_Vyy.emf"));
  // Every member of the story is active.
  EXPECT_EQ(view.Lines("cmd"), (std::vector<std::string>{"cmd 33044 [20,21,22,23]", "cmd 32789", "cmd 33047"}));
  // The slabs take the special envelope, key 7, where the mats take the strength one.
  EXPECT_EQ(view.Lines("load").front(), "load 31 7 1");
}

TEST_F(ReportImageTest, NoMatOrTransferSlabGivesEmptyResultsAndTrue) {
  Plate(20, 301, 100);
  auto w = Writer();
  // Both results are filled beforehand, so the test shows that the writer empties them and does
  // not just leave them alone.
  std::map<UINT, std::vector<T_IMAGE_INFO>> mats{{1, {}}};
  std::vector<T_IMAGE_INFO> slabs{T_IMAGE_INFO{}};
  EXPECT_TRUE(w->MakeMatImages(mats));
  EXPECT_TRUE(w->MakeTransferSlabImages(slabs));
  EXPECT_TRUE(mats.empty());
  EXPECT_TRUE(slabs.empty());
  // With nothing to draw the view gets no command at all, not even the one that makes all members
  // active.
  EXPECT_TRUE(view.log.empty());
}

TEST_F(ReportImageTest, WithoutAResultModelThePlateSetsFail) {
  // A missing model is an error and returns false, unlike a model that has no mat or transfer
  // slab, which returns true. The extents simply stay empty.
  CStructCalcReportImageDB w(nullptr);
  std::map<UINT, std::vector<T_IMAGE_INFO>> mats;
  std::vector<T_IMAGE_INFO> slabs;
  EXPECT_FALSE(w.MakeMatImages(mats));
  EXPECT_FALSE(w.MakeTransferSlabImages(slabs));
  EXPECT_TRUE(w.GetExtents().bEmpty);
}

// A refused picture is neither recorded nor saved: its mat is left out with one line, the files
// of its set go, all members are active again, and the next mat still gets its set.
TEST_F(ReportImageTest, RefusedPictureLeavesItsMatOutAndTheOthersGoOn) {
  Plate(12, 310, 100);
  Plate(14, 310, 200);
  Comb(5, "강도조합 ENV", T_PLCOM_D::LOAD_STRENGTH);
  // Refusals are counted in pictures, so mat 12 has saved its two maximum moments when the first
  // minimum moment, the third picture, is refused.
  view.nRefuseFrom = 3;  // the third picture of the first mat
  view.nRefuseCount = 1;
  auto w = Writer();
  std::map<UINT, std::vector<T_IMAGE_INFO>> images;
  // Leaving one mat out does not make the whole call fail. A caller learns of it from the missing
  // key and the printed line.
  ASSERT_TRUE(w->MakeMatImages(images));
  EXPECT_EQ(images.count(12), 0u);
  ASSERT_EQ(images.count(14), 1u);
  EXPECT_EQ(images.at(14).size(), 6u);
  // The two pictures saved before the refusal are in the log but, as checked next, no longer on
  // disk.
  EXPECT_EQ(view.Lines("save").size(), 2u + 6u);
  for (const char* name : {"PlateResult_12_MAX_Mxx.emf", "PlateResult_12_MAX_Myy.emf", "PlateResult_12_MIN_Mxx.emf"})
    EXPECT_FALSE(fs::exists(Path(name))) << name;
  EXPECT_EQ(view.Lines("cmd"), (std::vector<std::string>{"cmd 33044 [12]", "cmd 32789", "cmd 33047",
                                                         "cmd 33044 [14]", "cmd 32789", "cmd 33047"}));
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_NE(printer.lines[0].find("12"), std::string::npos);
}

TEST_F(ReportImageTest, RefusedTransferSetIsLeftOutWithOneLine) {
  Story(3, "5F");
  Plate(20, 301, 100, 3, 1);
  Comb(7, "특별조합 ENV", T_PLCOM_D::LOAD_SPECIAL);
  // The very first picture is refused, so this covers a set that ends before it has saved
  // anything.
  view.nRefuseFrom = 1;
  std::vector<T_IMAGE_INFO> images;
  ASSERT_TRUE(Writer()->MakeTransferSlabImages(images));
  EXPECT_TRUE(images.empty());
  EXPECT_TRUE(view.Lines("save").empty());
  EXPECT_EQ(view.log.back(), "cmd 33047");
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_NE(printer.lines[0].find("5F"), std::string::npos);
}

// The user's view (load, engines, bar mode, view point, activation) is what it was before.
TEST_F(ReportImageTest, PicturesLeaveTheViewAsTheyFoundIt) {
  Plate(12, 310, 100);
  Story(3, "5F");
  Plate(20, 301, 200, 3, 1);
  Node(1, 0, 0, 0);
  Node(2, 0, 0, 3000);
  Node(3, 6000, 0, 3000);
  Memb(30, 101, {1, 2});
  Memb(31, 201, {2, 3});
  // There is no special envelope in this model, yet the slab set below still comes to six
  // pictures.
  Comb(5, "강도조합 ENV", T_PLCOM_D::LOAD_STRENGTH);
  T_RESULT_VIEW_STATE before;
  before.load = T_RESULT_VIEW_LOAD{true, 1, 2, 0};
  before.nBarMode = 3;
  before.bDeformEngine = true;
  before.nComponent = 1;
  before.nViewPoint = RV_VP_FRONT;
  // One active member is the telling case: the command that ends a plate set makes all members
  // active, so the writer has to bring {31} back itself.
  before.bAllActive = false;
  before.active = {31};
  before.strTitle = "DL";
  view.state = before;
  auto w = Writer();
  std::map<UINT, std::vector<T_IMAGE_INFO>> mats;
  std::vector<T_IMAGE_INFO> slabs;
  int nSquare = -1;
  ASSERT_TRUE(w->MakeMatImages(mats));
  ASSERT_TRUE(w->MakeTransferSlabImages(slabs));
  ASSERT_TRUE(w->SaveResultFigure(RV_CMD_VIEW_ISO, 2, 1, 1, Path("a.emf"), 1));
  ASSERT_TRUE(w->SaveCraneModelImages({31}, Path("b_gr.emf"), Path("b_se.emf")));
  ASSERT_TRUE(w->SavePlaneModelImage({30}, {31}, Path("c.emf"), &nSquare));
  EXPECT_EQ(mats.size(), 1u);
  EXPECT_EQ(slabs.size(), 6u);
  // Compares the whole state after five different kinds of picture, so a field that any of them
  // fails to restore is found here.
  EXPECT_TRUE(view.state == before);
}

TEST_F(ReportImageTest, ResultFigureComponentFollowsTypeAndDirection) {
  struct Case {
    int nType, nDirection, nComponent;
  };
  Node(1, 0, 0, 0);
  Node(2, 0, 0, 3000);
  Memb(1, 101, {1, 2});
  auto w = Writer();
  UpdateCounter counter(UPDATE_PROGRAM_33);
  // For type 2 the directions 1 to 3 give components 0 to 2, one less than the direction.
  // Direction 5 is out of range and gives -1, no component. Type 4 gives component 3 with
  // direction 0.
  const Case cases[] = {{2, 1, 0}, {2, 2, 1}, {2, 3, 2}, {4, 0, 3}, {2, 5, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nType << "," << c.nDirection);
    view.log.clear();
    const std::string path = Path("fig.emf");
    const int nLoadKind = c.nType == 4 ? 30 : 1;
    ASSERT_TRUE(w->SaveResultFigure(RV_CMD_VIEW_ISO, c.nType, 3, nLoadKind, path, c.nDirection));
    EXPECT_EQ(view.Lines("load"), (std::vector<std::string>{FormatC("load %d 3 0", nLoadKind)}));
    EXPECT_EQ(view.Lines("save"), (std::vector<std::string>{FormatC("save %s c%d f0 [all]", path.c_str(), c.nComponent)}));
    // The view point comes before the save.
    EXPECT_EQ(view.Lines("cmd"), (std::vector<std::string>{"cmd 32788"}));
  }
  // One broadcast for each saved figure, five in all; a second one within a call would show up in
  // this total.
  EXPECT_EQ(counter.nCount, static_cast<int>(std::size(cases)));
}

TEST_F(ReportImageTest, RefusedResultFigureSavesNothing) {
  view.nRefuseFrom = 1;
  EXPECT_FALSE(Writer()->SaveResultFigure(RV_CMD_VIEW_ISO, 2, 1, 1, Path("fig.emf"), 1));
  EXPECT_TRUE(view.Lines("save").empty());
  // The refusal has to be noticed before the view point is set, so a refused figure leaves no
  // command behind.
  EXPECT_TRUE(view.Lines("cmd").empty());
  EXPECT_FALSE(fs::exists(Path("fig.emf")));
}

TEST_F(ReportImageTest, CranePictureShowsTheLowestGirderWithItsSupports) {
  // Girder 10 from (6000, 1000) to (12000, 1000), girder 11 from (0, 1000.05) to (6000, 1000.05):
  // their lower ends share Y within the tolerance, so the smaller X (girder 11) is pictured.
  // Columns 20, 21 stand under girder 11's ends; girder 11 has no back girder.
  Node(1, 0, 1000.05, 6000);
  Node(2, 6000, 1000.05, 6000);
  Node(3, 6000, 1000, 6000);
  Node(4, 12000, 1000, 6000);
  Node(5, 0, 1000, 0);
  Node(6, 6000, 1000, 0);
  Memb(10, 231, {3, 4});
  Memb(11, 231, {1, 2});
  Memb(20, 101, {5, 1});
  Memb(21, 101, {6, 2});
  Memb(22, 201, {1, 2});  // a beam on the same nodes is no support
  // Girder 10 is listed first and its Y is smaller by 0.05. An exact comparison or the order of
  // the list would pick it, and the log would then show 10 instead of 11.
  ASSERT_TRUE(Writer()->SaveCraneModelImages({10, 11}, Path("c_gr.emf"), Path("c_se.emf")));
  EXPECT_EQ(view.Lines("save"),
            (std::vector<std::string>{"save " + Path("c_gr.emf") + " c-1 f0 [11,20,21]",
                                      "save " + Path("c_se.emf") + " c-1 f0 [11,20,21]"}));
}

TEST_F(ReportImageTest, CraneBackGirderBringsItsBracesAndColumns) {
  // Girder 11 with back girder 12 joined at both ends (and at node 6 between); brace 30 joins
  // both, brace 31 only the back girder; column 40 stands under the back girder's end.
  Node(1, 0, 0, 6000);
  Node(2, 6000, 0, 6000);
  Node(3, 0, 500, 6000);
  Node(4, 0, 0, 0);
  Node(5, 3000, 500, 0);
  Node(6, 3000, 0, 6000);
  Memb(11, 231, {1, 2});
  Memb(12, 232, {1, 6, 2});
  Memb(30, 206, {1, 2});
  Memb(31, 206, {6, 5});
  Memb(40, 101, {4, 1});
  auto w = Writer();
  // The 99 shows that found members are added to the list and that what was there is kept.
  std::vector<UINT> members{99};
  // The result is the length of the list afterwards, the 99 included, not the number of members
  // added. Brace 31 is missing because it meets the back girder but not girder 11.
  EXPECT_EQ(w->GetCraneConnectedMembers(11, members), 4);
  EXPECT_EQ(members, (std::vector<UINT>{99, 12, 30, 40}));
  members.clear();
  // Girder 13 shares node 2 with the back girder but not its other end. It counts as having no
  // back girder, and then neither braces nor columns are gathered.
  Memb(13, 231, {3, 2});
  EXPECT_EQ(w->GetCraneConnectedMembers(13, members), 0);
  EXPECT_TRUE(members.empty());
  // Here one shared node is enough: brace 30 meets member 12 at nodes 1 and 2, brace 31 at node 6
  // alone.
  EXPECT_EQ(w->GetMembersAtNodes(12, 206, members), 2);
  EXPECT_EQ(members, (std::vector<UINT>{30, 31}));
}

TEST_F(ReportImageTest, PlanePictureLooksSquareToTheMembersPlane) {
  Node(1, 3000, 0, 0);
  Node(2, 3000, 6000, 0);
  Node(3, 3000, 0, 3000);
  Node(4, 3000, 6000, 3000);
  Node(5, 0, 0, 3000);
  Memb(1, 251, {3, 4});
  Memb(2, 252, {1, 4});
  Memb(3, 251, {1, 2});
  Memb(4, 201, {3, 5});  // leaves the plane x = 3000
  struct Case {
    std::vector<UINT> first, second;
    int nSquare;
    int nViewPoint;
  };
  auto w = Writer();
  // Members 1, 2 and 3 lie in the plane x = 3000. Member 4 runs from there to x = 0, and being in
  // the second list is enough to rule out the square view, so both lists are judged together.
  for (const Case& c : {Case{{1, 2}, {3}, 1, RV_VP_DIRECTION}, Case{{1}, {2, 4}, 0, RV_VP_LEFT_TOP}}) {
    // Starts at a value that is neither answer, so the call has to write it.
    int nSquare = -1;
    view.log.clear();
    ASSERT_TRUE(w->SavePlaneModelImage(c.first, c.second, Path("p.emf"), &nSquare));
    EXPECT_EQ(nSquare, c.nSquare);
    ASSERT_EQ(view.Lines("save").size(), 1u);
  }
  // The view point of the square picture, read while it is saved.
  struct PointView : CRecordingResultView {
    // No unit direction has a component of 9, so a picture that was never saved cannot pass for a
    // direction that was seen.
    double seen[3] = {9, 9, 9};
    BOOL SaveEmfFile(const std::string&) override {
      // The direction has to be copied during the save, because the writer puts the view's state
      // back before it returns.
      std::copy(state.dDir, state.dDir + 3, seen);
      return state.nViewPoint == RV_VP_DIRECTION;
    }
  } pv;
  w->SetResultView(&pv);
  int nSquare = -1;
  ASSERT_TRUE(w->SavePlaneModelImage({1, 2, 3}, {}, Path("p.emf"), &nSquare));
  // The plane x = 3000 is seen along its normal, (1, 0, 0).
  EXPECT_EQ(pv.seen[0], 1.0);
  EXPECT_EQ(pv.seen[1], 0.0);
  EXPECT_EQ(pv.seen[2], 0.0);
  // Without members there is no plane to look at and nothing to show, so the call fails.
  EXPECT_FALSE(w->SavePlaneModelImage({}, {}, Path("p.emf"), &nSquare));
}

TEST_F(ReportImageTest, LateralPlateSlabOfAStory) {
  struct Case {
    int nKind;
    int nExcluded;
    double dTopZ;  // height of the plate's third and fourth nodes
    bool bExpected;
  };
  // The first plate meets every condition: kind 2, not excluded and level. Each of the others
  // changes one of these, so a failure points to the condition that is not checked.
  const Case cases[] = {{2, 0, 0.0, true}, {1, 0, 0.0, false}, {2, 1, 0.0, false}, {2, 0, 500.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nKind << " " << c.nExcluded << " " << c.dTopZ);
    Reset();
    Node(1, 0, 0, 0);
    Node(2, 4000, 0, 0);
    Node(3, 4000, 4000, c.dTopZ);
    // With 500 here two corners of the plate are higher than the other two, and the slab slopes.
    Node(4, 0, 4000, c.dTopZ);
    Memb(5, 301, {1, 2, 3, 4}, 2);
    T_PSLAB_D slab;
    slab.nSlabKind = c.nKind;
    slab.nExcluded = c.nExcluded;
    // The slab record is stored under the member's own key, 5, which is what ties the two
    // together.
    ASSERT_TRUE(Post().GetTable<CClassPSlab>()->TR_Add(5, slab));
    auto w = Writer();
    EXPECT_EQ(w->HasLateralPlateSlab(2) != FALSE, c.bExpected);
    EXPECT_FALSE(w->HasLateralPlateSlab(3));  // another story
  }
}

}  // namespace
