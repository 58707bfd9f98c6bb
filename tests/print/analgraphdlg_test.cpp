// The analysis graph window's rules: the chart it builds for each kind, how the runs' data and
// points land in the series, the styles with and without symbols, and the hide-graph switch.
#include "src/print/analgraphdlg.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/base/appprofile.h"
#include "platform/base/msgdll.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/registry.h"
#include "tests/platform/base/scopedenv.h"
#include "tests/shippedcatalogue.h"

namespace {

// Runs the analysis graph dialog on a fake window and reads back both the graph it builds and what
// it tells its window. The fixture installs a window maker that wraps one shared state record, so
// a test can look into that record, or change it as a user would, while the dialog holds the
// window. The calls go in the order create, InitGraph, then data; after that the tests compare the
// graph's groups, styles and components. Message texts come from the shipped catalogue, and the
// configuration folder is a temporary one.
struct FakeWndState {
  bool bView = false;
  bool bSymbols = false;
  bool bHideShown = false;
  bool bHideChecked = false;
  bool bShown = false;
  std::string caption;
  std::vector<std::string> log;
};

// Holds just a reference to the state record, so the record must outlive the window. The window
// itself is handed over in a unique_ptr, which is why the tests keep the record and not this
// object.
class CFakeGraphWnd : public IAnalGraphWnd {
 public:
  explicit CFakeGraphWnd(FakeWndState& s) : m_s(s) {}
  bool HasGraphView() const override { return m_s.bView; }
  void CreateGraphView() override { m_s.bView = true; }
  // Redraws and pauses go into one log, so a test can check their order as well as their number.
  void RedrawGraph() override { m_s.log.push_back("redraw"); }
  void SetCaption(const std::string& text) override { m_s.caption = text; }
  void SetSymbolsCheck(bool b) override { m_s.bSymbols = b; }
  // Returns what the dialog last set or what a test wrote into the record since, which is how a
  // test ticks or clears the box.
  bool GetSymbolsCheck() const override { return m_s.bSymbols; }
  void ShowHideBox(bool bShow, bool bChecked) override {
    m_s.bHideShown = bShow;
    m_s.bHideChecked = bChecked;
  }
  bool GetHideCheck() const override { return m_s.bHideChecked; }
  void Show() override { m_s.bShown = true; }
  void Hide() override { m_s.bShown = false; }
  // Logs the wait and returns at once, so the tests do not slow down.
  void Pause(int ms) override { m_s.log.push_back("pause " + std::to_string(ms)); }

 private:
  FakeWndState& m_s;
};

class AnalGraphDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // The members are built before SetUp runs, so XDG_CONFIG_HOME has been given the temporary
    // folder by the time of this reload.
    CRegistry::Reload();
    // The maker is static state of the dialog class and captures this fixture. The previous one is
    // kept so that TearDown can put it back before the fixture is destroyed.
    old = CAnalGraphDlg::SetWindowMaker(
        [this](CAnalGraphDlg&, CWnd*) -> std::unique_ptr<IAnalGraphWnd> { return std::make_unique<CFakeGraphWnd>(wnd); });
  }
  void TearDown() override {
    CAnalGraphDlg::SetWindowMaker(old);
    CMsgDll::SetLoadStrFunc(nullptr);
    CRegistry::Reload();
  }
  // A participation graph of the shown series, initialised.
  void OpenParticipation(bool bDX, bool bDY, bool bRZ) {
    // A failed ASSERT here leaves this helper but not the calling test, which would go on without
    // a graph.
    ASSERT_TRUE(dlg.CreateWithSeries(nullptr, CAnalGraphDlgBase::GRAPH_PARTICIPATION, bDX, bDY, bRZ));
    dlg.InitGraph();
  }
  // Gives the point numbers that have a style entry. A style for the whole series shows up as the
  // single number kAllPoints.
  std::set<int> StyledPoints(int nSeries) const {
    std::set<int> points;
    for (const auto& [i, style] : dlg.GetGraph().GetStyles(nSeries)) points.insert(i);
    return points;
  }
  // Series s has its x values in group 2s and its y values in group 2s+1, so the standard line,
  // series 3, is in groups 6 and 7. The result is a copy that later calls do not change.
  std::map<int, double> Group(int g) const { return dlg.GetGraph().GetGroup(g); }

  CTempFolder tmp;
  // Declared after tmp because its initialiser needs the folder's path.
  CScopedEnv config{"XDG_CONFIG_HOME", tmp.Path().string()};
  // Declared before dlg, so it is destroyed after the dialog whose window refers to it.
  FakeWndState wnd;
  CAnalGraphDlg dlg;
  CAnalGraphDlg::WindowMaker old;
};

TEST_F(AnalGraphDlgTest, EachKindBuildsItsChartCaptionAndSymbols) {
  struct Case {
    int nKind;
    bool bTitle;
    T_GRAPH_RECT display;
    std::string yTitle, caption;
    bool bSymbols, bHideShown;
  } cases[] = {
      {0, true, {1, 9, 100, 95}, CMsgDll::pfuncLoadStr("IDS_MAIN_PUSH_CURVE_LOAD_FACTOR"),
       CMsgDll::pfuncLoadStr("IDS_MAIN_PUSHOVER_CURVE"), true, false},
      {1, false, {1, 3, 85, 95}, CMsgDll::pfuncLoadStr("IDS_MAIN_MASS_PARTICIPATION_FACTOR") + " (%)",
       CMsgDll::pfuncLoadStr("IDS_MAIN_MASS_PARTICIPATION_FACTOR"), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKind);
    ASSERT_TRUE(dlg.CreateWithSeries(nullptr, c.nKind, TRUE, TRUE, TRUE));
    dlg.InitGraph();
    bool bTitle = false;
    const T_GRAPH_COMPONENT* pDisplay = nullptr;
    const T_GRAPH_COMPONENT* pY = nullptr;
    for (const T_GRAPH_COMPONENT& comp : dlg.GetGraph().GetComponents()) {
      bTitle |= comp.kind == T_GRAPH_COMPONENT::Title;
      if (comp.kind == T_GRAPH_COMPONENT::Display) pDisplay = &comp;
      if (comp.kind == T_GRAPH_COMPONENT::Label && comp.axis == 1) pY = &comp;
    }
    EXPECT_EQ(bTitle, c.bTitle);
    // Stops the test when a component was not found, as the lines below dereference both pointers.
    ASSERT_TRUE(pDisplay && pY);
    EXPECT_EQ(pDisplay->rect, c.display);
    EXPECT_EQ(pDisplay->fontName, CMsgDll::pfuncLoadStr("IDS_GRAPH_FONT_NANUM"));
    EXPECT_EQ(pY->text, c.yTitle);
    EXPECT_EQ(wnd.caption, c.caption);
    EXPECT_TRUE(wnd.bView);
    EXPECT_EQ(wnd.bSymbols, c.bSymbols);
    EXPECT_EQ(dlg.m_nSymbols, c.bSymbols ? 1 : 0);
    EXPECT_EQ(wnd.bHideShown, c.bHideShown);
  }
}

TEST_F(AnalGraphDlgTest, ArraysOfUnequalLengthChangeNothing) {
  for (int nKind : {0, 1}) {
    SCOPED_TRACE(nKind);
    ASSERT_TRUE(dlg.CreateWithSeries(nullptr, nKind, TRUE, TRUE, TRUE));
    dlg.InitGraph();
    dlg.SetData({1, 2}, {10, 20}, {30, 40}, {50, 60}, {90, 90});
    const std::map<int, double> before = Group(1);
    // Without this check two empty maps would compare equal below and the test would prove
    // nothing.
    ASSERT_EQ(before.size(), 2u);
    wnd.log.clear();
    // One array has two values where the others have three. The whole call is dropped: no group
    // changes, not even those with matching lengths, and no redraw follows.
    dlg.SetData({1, 2, 3}, {10, 20}, {30, 40, 50}, {50, 60, 70}, {90, 90, 90});
    EXPECT_EQ(Group(1), before);
    EXPECT_TRUE(wnd.log.empty());
  }
}

TEST_F(AnalGraphDlgTest, ASetOfOnePointStylesPointZeroWithMarkersAndTheStandardLineRunsFromZero) {
  OpenParticipation(true, true, true);
  wnd.log.clear();
  dlg.SetParticipation({4.0}, {61.0}, {52.0}, {43.0}, {90.0});
  // One point cannot make a line, so the standard line gets two: from x 0 to the set's x of 4,
  // both at height 90.
  EXPECT_EQ(Group(6), (std::map<int, double>{{0, 0.0}, {1, 4.0}}));
  EXPECT_EQ(Group(7), (std::map<int, double>{{0, 90.0}, {1, 90.0}}));
  for (int s = 0; s < 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(StyledPoints(s), (std::set<int>{0}));
    EXPECT_TRUE(dlg.GetGraph().GetStyles(s).at(0).bMarkers);
  }
  EXPECT_EQ(dlg.GetGraph().GetStyles(0).at(0).lineColor, 0xFF8000u);
  EXPECT_EQ(dlg.GetGraph().GetStyles(3).at(0).lineWidth, 1.0);
  EXPECT_EQ(wnd.log, (std::vector<std::string>{"redraw", "pause 70"}));

  // Several points style every point, without markers while symbols are off.
  dlg.SetParticipation({1, 2}, {40, 61}, {30, 52}, {20, 43}, {90, 90});
  // The entry for point 0 from the call before is gone; one style now covers the series.
  EXPECT_EQ(StyledPoints(0), (std::set<int>{CAnalGraph::kAllPoints}));
  EXPECT_FALSE(dlg.GetGraph().GetStyles(0).at(CAnalGraph::kAllPoints).bMarkers);
  EXPECT_EQ(dlg.GetGraph().GetHeader(0), "DX");
}

TEST_F(AnalGraphDlgTest, AHiddenDirectionGetsNoPointsAndNoKey) {
  OpenParticipation(true, false, true);
  dlg.SetParticipation({1, 2, 3}, {40, 61, 80}, {30, 52, 70}, {20, 43, 60}, {90, 90, 90});
  EXPECT_EQ(Group(0).size(), 3u);
  // Hiding DY leaves groups 2 and 3 empty but does not renumber: RZ stays in groups 4 and 5.
  EXPECT_TRUE(Group(2).empty());
  EXPECT_TRUE(Group(3).empty());
  EXPECT_EQ(Group(5).size(), 3u);
  std::vector<int> keys;
  for (const T_GRAPH_COMPONENT& c : dlg.GetGraph().GetComponents())
    if (c.kind == T_GRAPH_COMPONENT::Key) keys.push_back(c.group);
  // A key carries the x group of its series: 0 for DX, 4 for RZ and 6 for the standard line.
  EXPECT_EQ(keys, (std::vector<int>{0, 4, 6}));

  // The drawn keys name the shown directions and the standard line.
  CRecordingCanvas dc(800, 600);
  dlg.GetGraph().Draw(dc);
  std::set<std::string> texts;
  for (const CCanvasRecord& r : dc.GetRecords())
    if (r.kind == ECanvasOp::Text) texts.insert(r.text);
  EXPECT_TRUE(texts.count("DX") && texts.count("RZ") && texts.count(CMsgDll::pfuncLoadStr("IDS_MAIN_STANDARD")));
  EXPECT_FALSE(texts.count("DY"));
}

TEST_F(AnalGraphDlgTest, PointsAddedOneByOneFollowTheSymbolsBox) {
  int nRedraws = 0;
  // The handler counts into a local variable, so the earlier handler is put back at the end of the
  // test.
  auto oldRedraw = CAnalGraphDlgBase::SetRedrawHandler([&] { ++nRedraws; });
  ASSERT_TRUE(dlg.CreateGraph(nullptr, CAnalGraphDlgBase::GRAPH_PUSHOVER));
  dlg.InitGraph();
  dlg.AddCurvePoint(0, 0.0, 0.0);
  dlg.AddCurvePoint(1, 0.01, 0.5);
  T_GRAPH_STYLE style = dlg.GetGraph().GetStyles(0).at(CAnalGraph::kAllPoints);
  EXPECT_EQ(style.lineColor, 0xFF8000u);
  EXPECT_TRUE(style.bMarkers);
  EXPECT_EQ(style.markerSize, 3.0);

  // The box changes first and the handler runs after it, as with a real click; the handler reads
  // the new state from the window.
  wnd.bSymbols = false;
  dlg.OnSymbolsButton();
  EXPECT_EQ(nRedraws, 1);
  dlg.AddCurvePoint(2, 0.02, 0.8);
  style = dlg.GetGraph().GetStyles(0).at(CAnalGraph::kAllPoints);
  EXPECT_EQ(style.lineColor, 0x0000FFu);
  EXPECT_FALSE(style.bMarkers);
  EXPECT_EQ(style.lineWidth, 2.0);
  // Changing the symbols restyles the series but keeps the points added before.
  EXPECT_EQ(Group(1), (std::map<int, double>{{0, 0.0}, {1, 0.5}, {2, 0.8}}));
  CAnalGraphDlgBase::SetRedrawHandler(oldRedraw);
}

TEST_F(AnalGraphDlgTest, PointCallsBeforeTheWindowExistsDoNothing) {
  CAnalGraphDlg::SetWindowMaker(nullptr);
  EXPECT_FALSE(dlg.CreateWithSeries(nullptr, CAnalGraphDlgBase::GRAPH_PARTICIPATION, TRUE, TRUE, TRUE));
  dlg.AddParticipationPoint(0, 1.0, 40, 30, 20, 90);
  dlg.AddCurvePoint(0, 1.0, 2.0);
  // Eight groups are the x and y values of the four series.
  for (int g = 0; g < 8; ++g) EXPECT_TRUE(Group(g).empty()) << g;
}

TEST_F(AnalGraphDlgTest, ThePointByPointParticipationRunStylesEachNewPoint) {
  OpenParticipation(true, true, false);
  dlg.AddParticipationPoint(0, 1.0, 40, 30, 20, 90);
  EXPECT_EQ(StyledPoints(0), (std::set<int>{0}));
  EXPECT_TRUE(dlg.GetGraph().GetStyles(0).at(0).bMarkers);
  dlg.AddParticipationPoint(1, 2.0, 61, 52, 43, 90);
  dlg.AddParticipationPoint(2, 3.0, 80, 70, 60, 90);
  EXPECT_EQ(StyledPoints(1), (std::set<int>{0, 1, 2}));
  // Here each point gets its own style entry; the first has markers, the third does not.
  EXPECT_FALSE(dlg.GetGraph().GetStyles(1).at(2).bMarkers);
  EXPECT_TRUE(Group(4).empty());
  // The standard line still has two points after three additions; its far end has moved to the
  // latest x, 3.
  EXPECT_EQ(Group(6), (std::map<int, double>{{0, 0.0}, {1, 3.0}}));
}

TEST_F(AnalGraphDlgTest, ClosingWithHideCheckedIsRememberedForTheNextParticipationGraph) {
  OpenParticipation(true, true, true);
  EXPECT_FALSE(wnd.bHideChecked);
  wnd.bHideChecked = true;
  dlg.OnCloseButton();
  EXPECT_FALSE(wnd.bShown);
  // Clears the tick in the fake, so the tick expected after reopening can come just from the
  // stored setting.
  wnd.bHideChecked = false;
  ASSERT_TRUE(dlg.CreateGraph(nullptr, CAnalGraphDlgBase::GRAPH_PARTICIPATION));
  EXPECT_TRUE(wnd.bShown);
  dlg.InitGraph();
  EXPECT_TRUE(wnd.bHideShown);
  EXPECT_TRUE(wnd.bHideChecked);
  EXPECT_EQ(CRegistry::GetProfileInt(GetAppProfileKey("ENV_GENERAL"), "DoNotShowAnalGraph", 0), 1);
}

}  // namespace
