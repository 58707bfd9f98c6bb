// Analysis runs of the linear-static engine on a two-story frame built with the kernel: what the run
// stores (against the same frame written by hand for the solver), the member forces at their
// stations, the combinations and envelopes the queries add up, and the runs that fail or are
// cancelled. Units N and mm, so that the concrete's E of 25000 is 25 GPa.
#include "platform/db/engine/linearstaticengine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/db/classloads.h"
#include "platform/db/classsprs.h"
#include "platform/db/classthik.h"
#include "platform/db/dblib.h"
#include "platform/db/engine/linearmodelbuilder.h"
#include "platform/db/engine/sectionproperties.h"
#include "platform/db/results/autolcomctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/storyresult.h"
#include "platform/solver/framesolver.h"
#include "support/scriptedengine.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

// SI values for the frame written by hand: 25e9 N/m² is the 25000 N/mm² that Frame() gives its
// concrete, so both models share one stiffness. The Poisson's ratio has no unit and serves both.
constexpr double kE = 25e9, kNu = 0.2;
// Case keys in the order of the hand model's cases, so a key less one is the index into the
// solver's results: LL is cases[1], WX is cases[2].
constexpr UINT kDL = 1, kLL = 2, kWX = 3;
constexpr UINT kRoofBeam = 6, kLeftUpperColumn = 3;

// The frame commands delivered to the main window.
struct FrameCommands : CWndTarget {
  // Makes this window the application's main window for the lifetime of the object. The destructor
  // takes the handle back, so none is left pointing at a destroyed window.
  FrameCommands() { AfxSetMainWndHandle(GetSafeHwnd()); }
  ~FrameCommands() override { AfxSetMainWndHandle(0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    // Commands pile up in order of arrival and are not dropped between runs, so a test that runs
    // twice must clear ids before it checks the second run.
    if (message == WM_COMMAND) ids.push_back(static_cast<UINT>(wParam));
    return 0;
  }
  bool Has(UINT nID) const { return std::find(ids.begin(), ids.end(), nID) != ids.end(); }
  std::vector<UINT> ids;
};

// Reads the expected text from the same string lookup as the program, so the tests pin which
// message is used and with which arguments, not its wording.
std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

class LinearStaticRunTest : public AnalysisFixture {
 protected:
  // The base fixture goes first because doc is used here. The test keeps its own pointer to the
  // engine so that it can hook onPhase later, and the synchronous executor is the default that the
  // cancelling test replaces.
  void SetUp() override {
    AnalysisFixture::SetUp();
    std::string err;
    ASSERT_TRUE(CAutoLcomCtrl::LoadTable(std::filesystem::path(CALYRA_SOURCE_DIR) / CAutoLcomCtrl::kTableFile, &err))
        << err;
    engine = std::make_shared<CLinearStaticEngine>();
    doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, engine);
    doc.GetRunCtrl()->SetExecutor(std::make_unique<CRunSyncExecutor>());
  }
  // Drops a run that may still be active, for instance after a failed assertion, before the base
  // fixture is torn down.
  void TearDown() override {
    doc.GetRunCtrl()->CancelAndDiscard();
    AnalysisFixture::TearDown();
  }
  void BuildModel() override {
    doc.OnNewDocument();
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurLengthUnit = s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_MM;
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    doc.SetDocSettings(s);
  }

  // One bay of 6 m, stories of 3 m over a base story whose top is at 1 m: nodes 1, 2 (base),
  // 3, 4 (1F), 5, 6 (2F); columns 1 to 4 (400 x 400), beams 5 and 6 (300 wide, 600 deep). Cases
  // DL (self weight), LL (10 kN/m down on both beams) and WX (10 kN along X at each floor).
  void Frame(const std::string& strBase = "111111") {
    Edit([&] {
      PutModuleAndPlan();
      PutStories({{kBase, 1000, "Base"}, {k1F, 3000, "1F"}, {k2F, 3000, "2F"}});
      T_STOR_D base = *Model()->GetClassStor()->Find(kBase);
      base.dHeight = 1000;
      Model()->GetClassStor()->PrivateModify(kBase, base);
      // The size arguments are depth, then width: the beam's 600, 300 is a section 300 wide and
      // 600 deep. Only the beam shows the order, as the column is square.
      Model()->GetTable<CClassSect>()->PrivateAdd(1, SolidSection(1, "C400", 101, 400, 400));
      Model()->GetTable<CClassSect>()->PrivateAdd(2, SolidSection(2, "B300", 201, 600, 300));
      // In N and mm: 24e-6 N/mm³ is 24 kN/m³, the density that the story weights further down are
      // worked out from.
      Model()->GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000, kNu, 24e-6});
      const UINT stories[] = {kBase, k1F, k2F};
      for (UINT level = 0; level < 3; ++level) {
        // Two nodes per level, left then right: level 0 gives 1 and 2, level 1 gives 3 and 4,
        // level 2 gives 5 and 6. Tests rely on odd nodes being on the left, and the hand model
        // numbers its nodes the same way.
        PutNode(2 * level + 1, 0, 0, stories[level], 2 * level + 101);
        PutNode(2 * level + 2, 6000, 0, stories[level], 2 * level + 102);
      }
      // A column lists only its top node; its foot is the node below on the story beneath. Member
      // 1 with node 3 therefore matches the hand model's element from 1 to 3.
      PutMember(1, 101, {3}, 1, 1, k1F);
      PutMember(2, 101, {4}, 1, 2, k1F);
      PutMember(3, 101, {5}, 1, 3, k2F);
      PutMember(4, 101, {6}, 1, 4, k2F);
      PutMember(5, 201, {3, 4}, 2, 5, k1F);
      PutMember(6, 201, {5, 6}, 2, 6, k2F);
      // One flag per direction, three translations and then three rotations. The default fixes all
      // six, while "111000" leaves the rotations free.
      for (UINT n : {1u, 2u}) Model()->GetTable<CClassSpts>()->PrivateAdd(n, {strBase});
      Model()->GetTable<CClassStld>()->PrivateAdd(kDL, {"DL", "D"});
      Model()->GetTable<CClassStld>()->PrivateAdd(kLL, {"LL", "L"});
      Model()->GetTable<CClassStld>()->PrivateAdd(kWX, {"WX", "W"});
      // Self weight acts in DL with factor -1 along Z, that is, downwards.
      Model()->GetTable<CClassSwgt>()->PrivateAdd(1, {kDL, {0, 0, -1}});
      for (UINT beam : {5u, 6u}) {
        T_LNLD_D l;
        l.nKind = T_LNLD_D::KIND_BEAM;
        l.nLcK = kLL;
        l.nMembK = beam;
        l.dW1 = l.dW2 = -10;  // N/mm
        Model()->GetTable<CClassLnld>()->PrivateAdd(beam, l);
      }
      // One load per floor, at the left node only: 10000 N along X at nodes 3 and 5. The wind
      // therefore adds up to 20 kN at the base.
      Model()->GetTable<CClassPtld>()->PrivateAdd(1, {kWX, 3, {10000, 0, 0, 0, 0, 0}});
      Model()->GetTable<CClassPtld>()->PrivateAdd(2, {kWX, 5, {10000, 0, 0, 0, 0, 0}});
    });
  }

  // The same frame written by hand for the solver, in SI units: elements 1 to 4 the columns
  // (base to top), 5 and 6 the beams; cases 1 (empty), 2 (LL) and 3 (WX).
  static CFrameModel HandFrame() {
    CFrameModel hand;
    for (int level = 0; level < 3; ++level) {
      // The levels stand at 1, 4 and 7 m, since the base story's top is at 1 m and each story
      // above adds 3 m.
      hand.AddNode(2 * level + 1, 0, 0, 1 + 3 * level);
      hand.AddNode(2 * level + 2, 6, 0, 1 + 3 * level);
    }
    // Shear modulus of an isotropic material: 25e9 / (2 x 1.2) is about 10.42e9 N/m².
    const double G = kE / (2 * (1 + kNu));
    const T_FRAME_SECTION col{kE, G, 0.16, 0.4 * 0.4 * 0.4 * 0.4 / 12, 0.4 * 0.4 * 0.4 * 0.4 / 12,
                              CSectionProperties::RectangleTorsion(0.4, 0.4)};
    // Width times depth cubed over 12, strong axis first: 0.3 x 0.6³ / 12 = 0.0054 m⁴, then 0.6 x
    // 0.3³ / 12 = 0.00135 m⁴. Swapping the two would make the beams four times softer under the
    // vertical load.
    const T_FRAME_SECTION beam{kE, G, 0.18, 0.3 * 0.6 * 0.6 * 0.6 / 12, 0.6 * 0.3 * 0.3 * 0.3 / 12,
                               CSectionProperties::RectangleTorsion(0.3, 0.6)};
    // Element numbers equal the member keys of Frame(), so results can be compared by key. The
    // columns state a direction for their section axes, while the beams rely on the default.
    hand.AddFrame(1, 1, 3, col, Eigen::Vector3d::UnitX());
    hand.AddFrame(2, 2, 4, col, Eigen::Vector3d::UnitX());
    hand.AddFrame(3, 3, 5, col, Eigen::Vector3d::UnitX());
    hand.AddFrame(4, 4, 6, col, Eigen::Vector3d::UnitX());
    hand.AddFrame(5, 3, 4, beam);
    hand.AddFrame(6, 5, 6, beam);
    for (int n : {1, 2}) hand.AddSupport(n, {true, true, true, true, true, true});
    // Added although it carries no load, so that LL and WX keep the indices 1 and 2 in the result.
    hand.AddCase(1);
    // The case is filled before the next AddCase call, so the code does not depend on this
    // reference staying valid once the list of cases grows.
    T_FRAME_LOADCASE& ll = hand.AddCase(2);
    for (int e : {5, 6}) {
      T_FRAME_ELEMENT_LOAD w;
      w.nElem = e;
      w.dir = FDIR_GLOBAL_Z;
      // In N/m, the same load as the -10 N/mm on the beams of Frame().
      w.w1 = -10000;
      ll.element.push_back(w);
    }
    T_FRAME_LOADCASE& wx = hand.AddCase(3);
    for (int n : {3, 5}) {
      T_FRAME_NODAL_LOAD f;
      f.nNode = n;
      f.f[0] = 10000;
      wx.nodal.push_back(f);
    }
    return hand;
  }

  // Runs the analysis to its end with the synchronous executor.
  void Run() {
    // The synchronous executor does its work without a second thread, so one pump is enough to
    // deliver what the run has posted. The assertion below leaves only this helper, not the
    // calling test, which goes on to its own checks.
    doc.RunAnalysis();
    CMsgQueue::Pump();
    ASSERT_FALSE(doc.IsExcuted());
  }
  // Pumps until done (bounded, so a fault fails instead of hanging).
  static bool PumpUntil(const std::function<bool()>& done) {
    // The bound counts passes, not time. Messages are handled on the test's thread before each
    // look at the condition, and the yield gives a worker thread the chance to move on.
    for (int i = 0; i < 2000000; ++i) {
      CMsgQueue::Pump();
      if (done()) return true;
      std::this_thread::yield();
    }
    return false;
  }

  CPostCtrl& Post() { return *doc.GetPostCtrl(); }
  // Selects a static case (kind 1) or a combination (kind 2) by key.
  void Select(int nKind, UINT nKey) {
    // The selection is state held by the post control: later Query calls answer for the case
    // chosen last. Values of several cases must therefore be read and kept before the next Select.
    T_PLCOM_D lc;
    ASSERT_TRUE(Post().MakeLoadComb(nKind, nKey, lc));
    ASSERT_TRUE(Post().SelectLoadComb(lc, 0, 0));
  }
  UINT CombKey(const std::string& name, int nLoadType) {
    const CClassPLcom* p = Post().GetDBPost()->GetTable<CClassPLcom>();
    // Returns 0 when the table is missing. Tests also read 0 as "no combination of that name and
    // type".
    return p ? p->GetKey(name, nLoadType) : 0;
  }
  template <class T_REC, class F>
  T_REC Query(F fn, UINT nKey, int nPart = 0) {
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. After a
    // failed query the caller gets the record as it stands, and the test goes on. nPart chooses
    // the largest or smallest side of an envelope.
    T_REC rec;
    EXPECT_TRUE((Post().*fn)(nKey, &rec, nullptr, nullptr, nPart)) << nKey;
    return rec;
  }
  size_t CountOf(UINT nClassID) { return Post().GetDBPost()->GetClass(nClassID)->GetCount(); }

  std::shared_ptr<CLinearStaticEngine> engine;
  // Both listeners are members, so they exist before SetUp and catch commands and printed lines
  // from the start.
  FrameCommands frame;
  LinePrinter printer;
};

TEST_F(LinearStaticRunTest, TheFrameEndsInResultModeWithItsDisplacementsAndReactionsAsTheHandBuiltFrame) {
  Frame();
  Run();
  // Across these tests 34688 arrives when a run succeeds and 34689 when it fails, is refused or is
  // cancelled. Each test checks for the one it expects, and some also check that the other is
  // absent.
  EXPECT_TRUE(frame.Has(34688));
  EXPECT_FALSE(frame.Has(34689));
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_EQ(doc.GetRunCtrl()->GetState(), ERunState::Done);
  EXPECT_FALSE(CPostCtrl4StoryResult::m_bIsThreadContinue.load());
  // The numbers in the start line are the frame's size: 6 nodes, 6 members and 3 load cases.
  EXPECT_NE(std::find(printer.lines.begin(), printer.lines.end(),
                      SubstituteMsgArgs(Text("IDS_LINEAR_RUN_START_sss"), {"6", "6", "3"})),
            printer.lines.end());

  // The run record: the engine, the families, the model it read.
  const auto& runs = Post().GetDBPost()->GetTable<CClassPRun>()->GetRecords();
  ASSERT_FALSE(runs.empty());
  // Records are ordered by key, so the last one belongs to the newest run.
  const T_PRUN_D& run = runs.rbegin()->second;
  EXPECT_EQ(run.nRunKind, RUN_KIND_ANALYSIS);
  EXPECT_EQ(run.strEngineId, CLinearStaticEngine::kEngineId);
  EXPECT_EQ(run.nFamilies,
            static_cast<UINT>(RESULT_FAMILY_STATIC | RESULT_FAMILY_COMBINATION | RESULT_FAMILY_STORY));
  EXPECT_EQ(run.strModelDigest, doc.GetRunCtrl()->GetDigest().GetText());
  EXPECT_EQ(CountOf(RCID_PRSET), 3u) << "one static set per case";
  EXPECT_GT(CountOf(RCID_PBMLD), 0u) << "the analysis loads";

  const CFrameModel hand = HandFrame();
  const T_FRAME_RESULT byHand = CFrameSolver().Solve(hand);
  ASSERT_TRUE(byHand.bOk);
  // Solver results are stored by index, not by node number, so NodeIndex must translate. The check
  // that the sway is positive keeps the relative tolerance below meaningful.
  const double sway = byHand.cases[2].displacements[static_cast<size_t>(hand.NodeIndex(5))][FDOF_DX];
  ASSERT_GT(sway, 0.0);

  Select(CASE_KIND_STATIC, kWX);
  for (UINT n = 1; n <= 6; ++n) {
    T_DISP_D d;
    EXPECT_TRUE(Post().GetDisp(n, &d, nullptr, nullptr, 0)) << "node " << n;
    T_REAC_D r;
    // Only the two supported base nodes have reactions, so the query must fail for nodes 3 to 6.
    // Comparing with FALSE turns the result into a bool that can be matched with n <= 2.
    EXPECT_EQ(Post().GetReac(n, &r, nullptr, nullptr, 0) != FALSE, n <= 2) << "node " << n;
  }
  EXPECT_NEAR(Query<T_DISP_D>(&CPostCtrl::GetDisp, 5).dVal[0] / 1000.0, sway, 1e-9 * sway) << "mm to m";
  // The supports push back against both wind loads: 2 x 10000 N along +X give -20000 N.
  EXPECT_NEAR(Query<T_REAC_D>(&CPostCtrl::GetReac, 1).dVal[0] + Query<T_REAC_D>(&CPostCtrl::GetReac, 2).dVal[0],
              -20000.0, 1e-6);
  Select(CASE_KIND_STATIC, kLL);
  // Two beams of 6000 mm at 10 N/mm weigh 120000 N on the supports, which answer upwards with a
  // positive sum.
  EXPECT_NEAR(Query<T_REAC_D>(&CPostCtrl::GetReac, 1).dVal[2] + Query<T_REAC_D>(&CPostCtrl::GetReac, 2).dVal[2],
              120000.0, 1e-6);
}

TEST_F(LinearStaticRunTest, MemberForcesStandAtTheirStationsWithTheirLoads) {
  Frame();
  Run();
  const CFrameModel hand = HandFrame();
  const T_FRAME_RESULT byHand = CFrameSolver().Solve(hand);
  ASSERT_TRUE(byHand.bOk);
  const auto& handLL = byHand.cases[1].endForces;
  Select(CASE_KIND_STATIC, kLL);

  // The roof beam: symmetric about midspan, end moments as by hand, and the midspan moment below
  // the ends' mean by wL²/8 (a sagging span is negative about local y). N·mm to N·m.
  const T_STRG_D beam = Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam);
  // The beam is stored as eight segments, each with a value at its start and its end. A point
  // inside the span is therefore held twice, as the end of one segment and the start of the next.
  auto at = [&](size_t seg, bool bEnd, int c) { return beam.dVal[T_STRG_D::Index(seg, bEnd, c)]; };
  const double mEnd = std::fabs(at(0, false, FORCE_MOMENT_Y));
  // The tolerances below scale with this moment, so it must be clearly above zero.
  ASSERT_GT(mEnd, 1e6);
  for (size_t s = 0; s < 8; ++s) {
    // Mirrors the beam about midspan: the start of segment 0 (end I) is compared with the end of
    // segment 7 (end J), the start of 1 with the end of 6, and so on. The moment is equal at both
    // points, the shear has the opposite sign.
    EXPECT_NEAR(at(s, false, FORCE_MOMENT_Y), at(7 - s, true, FORCE_MOMENT_Y), 1e-9 * mEnd) << s;
    EXPECT_NEAR(at(s, false, FORCE_SHEAR_Z), -at(7 - s, true, FORCE_SHEAR_Z), 1e-9 * 30000) << s;
    if (s > 0) EXPECT_EQ(at(s, false, FORCE_MOMENT_Y), at(s - 1, true, FORCE_MOMENT_Y)) << "one point, one value";
  }
  const auto& roof = handLL[static_cast<size_t>(hand.ElementIndex(6))];
  EXPECT_NEAR(at(0, false, FORCE_MOMENT_Y) / 1000.0, -roof[FDOF_RY], 1e-9 * mEnd / 1000.0);
  EXPECT_NEAR(at(7, true, FORCE_MOMENT_Y) / 1000.0, roof[6 + FDOF_RY], 1e-9 * mEnd / 1000.0);
  EXPECT_NEAR(at(0, false, FORCE_SHEAR_Z), -30000.0, 1e-6) << "half the span's load, held up at I";
  // The start of segment 4 is the middle of eight. The drop is wL²/8 = 10 x 6000² / 8 = 45e6 N·mm.
  const double mid = at(4, false, FORCE_MOMENT_Y);
  EXPECT_NEAR(mid - (at(0, false, FORCE_MOMENT_Y) + at(7, true, FORCE_MOMENT_Y)) / 2, -45e6, 1e-3);

  // A column: I, J, first and second third in that order; no load along it, so linear moments.
  const T_MBCL_D col = Query<T_MBCL_D>(&CPostCtrl::GetMbcl, kLeftUpperColumn);
  const auto& handCol = handLL[static_cast<size_t>(hand.ElementIndex(3))];
  auto st = [&](T_MBCL_D::EStation s, int c) { return col.dVal[T_MBCL_D::Index(s, c)]; };
  EXPECT_NEAR(st(T_MBCL_D::STATION_I, FORCE_AXIAL), -handCol[FDOF_DX], 1e-6);
  EXPECT_LT(st(T_MBCL_D::STATION_I, FORCE_AXIAL), 0.0) << "compression is negative";
  EXPECT_NEAR(st(T_MBCL_D::STATION_J, FORCE_AXIAL), handCol[6 + FDOF_DX], 1e-6);
  for (int c : {FORCE_MOMENT_Y, FORCE_MOMENT_Z}) {
    const double mI = st(T_MBCL_D::STATION_I, c), mJ = st(T_MBCL_D::STATION_J, c);
    EXPECT_NEAR(mJ / 1000.0, handCol[6 + 3 + (c - FORCE_TORSION)], 1e-6) << c;
    EXPECT_NEAR(st(T_MBCL_D::STATION_MID1, c), mI + (mJ - mI) / 3, 1e-6) << c;
    EXPECT_NEAR(st(T_MBCL_D::STATION_MID2, c), mI + 2 * (mJ - mI) / 3, 1e-6) << c;
  }
}

TEST_F(LinearStaticRunTest, CombinationsAndEnvelopesAreAddedUpWhenAsked) {
  Frame();
  Run();
  const CClassPLcom* pLcom = Post().GetDBPost()->GetTable<CClassPLcom>();
  std::vector<std::string> names;
  for (const auto& [key, c] : pLcom->GetRecords()) names.push_back(c.strName);
  for (const char* name : {"1.4DL", "1.2DL+1.6LL", "1.2DL+1.0LL+1.3WX", "0.9DL-1.3WX", "1.0DL+0.75LL+0.6375WX"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  for (const auto& [key, c] : pLcom->GetRecords()) {
    std::string desc;
    // Rebuilds the name from the combination's stored factors, so a name cannot drift from what is
    // added up.
    ASSERT_TRUE(pLcom->MakeLcomDesc(key, desc));
    EXPECT_EQ(desc, c.strName);
  }
  EXPECT_NE(CombKey("강도조합 ENV", T_PLCOM_D::LOAD_STRENGTH), 0u);
  EXPECT_NE(CombKey("허용응력조합 ENV", T_PLCOM_D::LOAD_ALLOWABLE), 0u);
  // This frame gets no special combinations, so there is nothing to envelope and the lookup gives
  // 0.
  EXPECT_EQ(CombKey("특별조합 ENV", T_PLCOM_D::LOAD_SPECIAL), 0u);

  // The listed combinations of each set, and the same rows for the exchange files.
  std::vector<UINT> strength, allowable;
  CPostCtrl4Dgn dgn(Post().GetDBPost());
  // Fills both lists and returns their total, 6 + 8 = 14. The strength keys are used again below
  // to check the envelope.
  EXPECT_EQ(dgn.Get_MaxForcesLcomCount(strength, allowable), 14);
  EXPECT_EQ(strength.size(), 6u);
  EXPECT_EQ(allowable.size(), 8u);
  std::vector<T_LCOM_D> rows;
  ASSERT_TRUE(CAutoLcomCtrl(Post().GetDBPost()).GenerateLoadComb_ZQK(rows));
  // Strength rows (kind 0) come first and allowable rows (kind 1) last, so rows[1] is the second
  // strength combination. Each item holds a type, a case key and a factor.
  ASSERT_EQ(rows.size(), strength.size() + allowable.size());
  const T_LCOM_D& second = rows[1];
  EXPECT_EQ(second.strName, "1.2DL+1.6LL");
  EXPECT_EQ(second.nKind, 0);
  EXPECT_EQ(second.items, (std::vector<T_LCOM_D::T_ITEM>{{1, 1, 1.2}, {1, 2, 1.6}}));
  EXPECT_EQ(rows.back().nKind, 1);
  int nLoadKind = 0;
  ASSERT_TRUE(CDBLib::GetLoadCaseTypeByLoadCombType(second.items[0].nItemType, nLoadKind));
  EXPECT_EQ(nLoadKind, 1);

  // 1.2 DL + 1.6 LL, at a node and at a beam station.
  Select(CASE_KIND_STATIC, kDL);
  const T_DISP_D dl = Query<T_DISP_D>(&CPostCtrl::GetDisp, 5);
  const T_STRG_D dlBeam = Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam);
  Select(CASE_KIND_STATIC, kLL);
  const T_DISP_D ll = Query<T_DISP_D>(&CPostCtrl::GetDisp, 5);
  const T_STRG_D llBeam = Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam);
  Select(CASE_KIND_COMBINATION, CombKey("1.2DL+1.6LL", T_PLCOM_D::LOAD_STRENGTH));
  // A combination has no set of its own, so the selected set is 0 and the query sums the static
  // sets with their factors.
  EXPECT_EQ(Post().GetSelectedSet(), 0u) << "added up, not stored";
  const T_DISP_D comb = Query<T_DISP_D>(&CPostCtrl::GetDisp, 5);
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(comb.dVal[i], 1.2 * dl.dVal[i] + 1.6 * ll.dVal[i], 1e-12) << i;
  const T_STRG_D combBeam = Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam);
  const size_t iMid = T_STRG_D::Index(4, false, FORCE_MOMENT_Y);
  EXPECT_NEAR(combBeam.dVal[iMid], 1.2 * dlBeam.dVal[iMid] + 1.6 * llBeam.dVal[iMid], 1e-6);
  T_DISP_D none;
  EXPECT_FALSE(Post().GetDisp(99, &none, nullptr, nullptr, 0)) << "a node without rows";

  // The strength envelope: the largest (part 1) and smallest (part 2) over its combinations.
  const UINT nEnv = CombKey("강도조합 ENV", T_PLCOM_D::LOAD_STRENGTH);
  std::vector<double> values;
  // Collects the same station's moment under each strength combination, to be held against the
  // envelope.
  for (UINT k : strength) {
    Select(CASE_KIND_COMBINATION, k);
    values.push_back(Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam).dVal[iMid]);
  }
  Select(CASE_KIND_COMBINATION, nEnv);
  // Compared exactly: the envelope must return one of the summed values itself, not a figure that
  // is merely close to it.
  EXPECT_EQ(Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam, CPostCtrl::ENVELOPE_PART_MAX).dVal[iMid],
            *std::max_element(values.begin(), values.end()));
  EXPECT_EQ(Query<T_STRG_D>(&CPostCtrl::GetMbgd, kRoofBeam, CPostCtrl::ENVELOPE_PART_MIN).dVal[iMid],
            *std::min_element(values.begin(), values.end()));
}

TEST_F(LinearStaticRunTest, AMechanismFailsWithItsNodeAndDirectionAndWritesNothing) {
  Frame("111000");  // pinned bases: the frame sways out of its plane
  Run();
  EXPECT_TRUE(frame.Has(34689));
  EXPECT_FALSE(frame.Has(34688));
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_EQ(doc.GetRunCtrl()->GetState(), ERunState::Failed);

  // Builds and solves the same model directly, so the node and direction expected in the message
  // come from the solver and are not fixed in the test.
  T_LINEAR_MODEL lm;
  ASSERT_TRUE(CLinearModelBuilder::Build(*Post().GetDBPost(), *Model(), lm)) << lm.strFailure;
  const T_FRAME_RESULT r = CFrameSolver().Solve(lm.model);
  ASSERT_EQ(r.failure.kind, FFAIL_UNSTABLE);
  const char* const kDirs[] = {"DX", "DY", "DZ", "RX", "RY", "RZ"};
  const std::string reason = SubstituteMsgArgs(Text("IDS_LINEAR_UNSTABLE_ss"),
                                               {std::to_string(r.failure.nNode), kDirs[r.failure.nDof]});
  ASSERT_FALSE(printer.lines.empty());
  EXPECT_EQ(printer.lines.back(),
            "[오류] " + SubstituteMsgArgs(Text("IDS_RUN_FAILED_ss"), {Text("IDS_MAIN_RUN_NAME_ANALYSIS"), reason}));
  EXPECT_EQ(CountOf(RCID_PRSET), 0u);
  EXPECT_EQ(CountOf(RCID_PLCOM), 0u);
  // Records of other kinds of run may be present; only an analysis record would mean that the
  // failed run had been written.
  for (const auto& [key, run] : Post().GetDBPost()->GetTable<CClassPRun>()->GetRecords())
    EXPECT_NE(run.nRunKind, RUN_KIND_ANALYSIS);
}

TEST_F(LinearStaticRunTest, AModelCheckErrorRefusesTheRun) {
  Frame();
  Edit([&] {
    // Without supports the model check reports an error, and the run must stop there, before
    // anything is solved.
    for (UINT n : {1u, 2u}) Model()->GetTable<CClassSpts>()->PrivateDel(n);
  });
  Run();
  EXPECT_TRUE(frame.Has(34689));
  EXPECT_TRUE(doc.IsPreMode());
  const auto summary = std::find(printer.lines.begin(), printer.lines.end(), Summary(1, 0));
  ASSERT_NE(summary, printer.lines.end());
  // Needed before stepping back one line: the error itself has to be printed just above the
  // summary.
  ASSERT_NE(summary, printer.lines.begin());
  EXPECT_EQ((summary - 1)->rfind("[오류] ", 0), 0u) << "the check's own line: " << *(summary - 1);
  EXPECT_EQ(printer.lines.back(), "[오류] " + SubstituteMsgArgs(Text("IDS_RUN_FAILED_ss"),
                                                                 {Text("IDS_MAIN_RUN_NAME_ANALYSIS"),
                                                                  Text("IDS_LINEAR_CHECK_FAILED")}));
  EXPECT_EQ(CountOf(RCID_PRSET), 0u);
}

TEST_F(LinearStaticRunTest, CancellingWhileTheWorkerSolvesWritesNothing) {
  Frame();
  // A real worker thread is needed here, because the test must cancel while the analysis is under
  // way.
  doc.GetRunCtrl()->SetExecutor(std::make_unique<CRunThreadExecutor>());
  CRunLatch latch;
  // Holds the worker at the start of the analysis phase. The token passed to Wait is a separate
  // one that is never cancelled, so only Release lets the worker go on, not the run's own
  // cancellation.
  engine->onPhase = [&](ERunState state) {
    if (state != ERunState::Analysing) return;
    CRunCancelToken never;
    latch.Wait(never);
  };
  doc.RunAnalysis();
  ASSERT_TRUE(PumpUntil([&] { return latch.HasWaiter(); }));
  EXPECT_EQ(doc.GetRunCtrl()->GetState(), ERunState::Analysing);
  // Cancel comes before Release, so the request is already in place when the worker wakes. In the
  // other order the run could finish first and the test would pass or fail by chance.
  doc.GetRunCtrl()->Cancel();
  latch.Release();
  ASSERT_TRUE(PumpUntil([&] { return !doc.IsExcuted(); }));
  EXPECT_EQ(doc.GetRunCtrl()->GetState(), ERunState::Cancelled);
  EXPECT_TRUE(frame.Has(34689));
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_EQ(CountOf(RCID_PRSET), 0u);
  EXPECT_EQ(printer.lines.back(), "[오류] " + SubstituteMsgArgs(Text("IDS_RUN_FAILED_ss"),
                                                                 {Text("IDS_MAIN_RUN_NAME_ANALYSIS"),
                                                                  Text("IDS_RUN_CANCELLED")}));
}

TEST_F(LinearStaticRunTest, ARerunAfterMovingAColumnReplacesTheStaticSets) {
  Frame();
  Run();
  Select(CASE_KIND_STATIC, kWX);
  const double before = Query<T_DISP_D>(&CPostCtrl::GetDisp, 5).dVal[0];
  // Goes back to the pre-processing mode so that the model can be edited after a finished run.
  doc.SetModePre();

  // The right-hand columns and the beams' right ends move 1 m towards the left ones.
  Edit([&] {
    for (UINT n : {2u, 4u, 6u}) {
      T_PONT_D p = *Model()->GetClassPont()->Find(n);
      p.x = 5000;
      Model()->GetClassPont()->PrivateModify(n, p);
    }
    // Members keep coordinates of their own, so after the nodes have moved each one is updated and
    // written back.
    for (UINT m = 1; m <= 6; ++m) {
      T_MEMB_D rec = *Model()->GetClassMemb()->Find(m);
      Model()->GetClassMemb()->UpdateCoords(rec);
      Model()->GetClassMemb()->PrivateModify(m, rec);
    }
  });
  EXPECT_TRUE(doc.GetRunCtrl()->IsResultStale());
  // Forgets the first run's commands, so the success command checked below can only come from the
  // second.
  frame.ids.clear();
  Run();
  EXPECT_TRUE(frame.Has(34688));
  EXPECT_FALSE(doc.GetRunCtrl()->IsResultStale());
  // Three sets and not six: the second run replaces the first one's rows instead of adding to
  // them.
  EXPECT_EQ(CountOf(RCID_PRSET), 3u) << "the static sets were replaced";
  Select(CASE_KIND_STATIC, kWX);
  const double after = Query<T_DISP_D>(&CPostCtrl::GetDisp, 5).dVal[0];
  EXPECT_LT(after, before) << "a shorter bay is stiffer";
  Select(CASE_KIND_STATIC, kLL);
  // The beams are now 5000 mm long: 2 x 10 x 5000 = 100000 N.
  EXPECT_NEAR(Query<T_REAC_D>(&CPostCtrl::GetReac, 1).dVal[2] + Query<T_REAC_D>(&CPostCtrl::GetReac, 2).dVal[2],
              100000.0, 1e-6);
}

// Story rows of the frame: under WX the floors' 10 kN add up to the stories' shears, the drifts
// are the column tops' sways less those of their bottoms, the roof's sway is the top story's.
TEST_F(LinearStaticRunTest, TheWindCaseLeavesStoryShearsDriftsAndDisplacementsOfTheUpperStories) {
  Frame();
  Run();
  const CStoryResultPost story(Post().GetDBPost());
  Select(CASE_KIND_STATIC, kWX);
  // Reads the case selected at the time of the call, so WX must be selected whenever dx is used.
  auto dx = [&](UINT n) { return Query<T_DISP_D>(&CPostCtrl::GetDisp, n).dVal[0]; };
  // Compares by size but keeps the sign; on a tie the first, left-hand value wins.
  auto larger = [](double a, double b) { return std::fabs(a) >= std::fabs(b) ? a : b; };

  std::vector<T_PSSFR_D> sfr;
  ASSERT_EQ(story.GetSFR(CASE_KIND_STATIC, kWX, sfr), 2);
  // A story carries the wind of its own floor and of those above: 1F takes 10000 + 10000 N, 2F
  // only its own 10000 N.
  const struct {
    UINT nStorK;
    double dShear;
  } shears[] = {{k1F, 20000.0}, {k2F, 10000.0}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sfr[i].nEntityK, shears[i].nStorK) << "lowest story first, none for the base";
    EXPECT_NEAR(sfr[i].dShear, shears[i].dShear, 1e-6);
    EXPECT_NEAR(sfr[i].dFrameRatio, 1.0, 1e-12);
    EXPECT_EQ(sfr[i].dWallRatio, 0.0);
  }

  std::vector<T_PDFT_D> dft;
  ASSERT_EQ(story.GetDFT(CASE_KIND_STATIC, kWX, dft), 2);
  EXPECT_EQ(dft[0].nEntityK, k1F);
  EXPECT_EQ(dft[1].nEntityK, k2F);
  // The base is fixed, so the first story's drift is simply the sway of its column tops. The
  // second story's is the top's sway less the bottom's, taken per column before the larger is
  // chosen.
  const double drift1F = larger(dx(3), dx(4)), drift2F = larger(dx(5) - dx(3), dx(6) - dx(4));
  ASSERT_GT(drift1F, 0.0);
  for (const auto& [row, drift3, mean] : {std::tuple{dft[0], drift1F, (dx(3) + dx(4)) / 2},
                                          std::tuple{dft[1], drift2F, (dx(5) - dx(3) + dx(6) - dx(4)) / 2}}) {
    SCOPED_TRACE(row.nEntityK);
    EXPECT_DOUBLE_EQ(row.dHeight, 3000.0);
    // Slot 2 holds the drift of the column that moves most and slot 0 the mean of both columns.
    // The ratios divide these by the story height of 3000 mm.
    EXPECT_NEAR(row.dDrift[2], drift3, 1e-12);
    EXPECT_NEAR(row.dDrift[0], mean, 1e-12);
    EXPECT_NEAR(row.dPairDrift1, drift3, 1e-12);
    EXPECT_NEAR(row.dPairRatio1, drift3 / 3000.0, 1e-15);
    EXPECT_NEAR(row.dPairDrift2, mean, 1e-12);
    EXPECT_NEAR(row.dPairRatio2, mean / 3000.0, 1e-15);
    EXPECT_EQ(row.nExceed, 0);
  }

  std::vector<T_PDSP_D> dsp;
  ASSERT_EQ(story.GetDSP(CASE_KIND_STATIC, kWX, dsp), 2);
  // Finds the roof node with the larger sway, taking node 5 on a tie.
  const UINT nRoof = std::fabs(dx(5)) >= std::fabs(dx(6)) ? 5 : 6;
  EXPECT_EQ(dsp[1].nNodeK, nRoof);
  EXPECT_NEAR(dsp[1].dMax, dx(nRoof), 1e-12);
  EXPECT_NEAR(dsp[1].dAvg, (dx(5) + dx(6)) / 2, 1e-12);

  // The top story's largest sway under the selected case, along X (1) and Y (0).
  double dValue = 0.0;
  UINT nNode = 0;
  ASSERT_TRUE(Post().GetMaxDispAtTopStory(1, dValue, nNode));
  EXPECT_EQ(nNode, nRoof);
  EXPECT_NEAR(dValue, dx(nRoof), 1e-12);
  ASSERT_TRUE(Post().GetMaxDispAtTopStory(0, dValue, nNode));
  EXPECT_LT(std::fabs(dValue), 1e-9 * dx(nRoof)) << "the frame does not sway across its plane";

  // The most negative settlement under the first live and the dead case, whatever is selected.
  for (const auto& [nKind, nCaseK] : {std::pair{1, kLL}, std::pair{0, kDL}}) {
    SCOPED_TRACE(nKind);
    // Works out the expected minimum with the vertical case selected, then switches to WX before
    // asking. The answer must not depend on the selection.
    Select(CASE_KIND_STATIC, nCaseK);
    double dMin = 0.0;
    for (UINT n = 1; n <= 6; ++n) dMin = std::min(dMin, Query<T_DISP_D>(&CPostCtrl::GetDisp, n).dVal[2]);
    ASSERT_LT(dMin, 0.0);
    Select(CASE_KIND_STATIC, kWX);
    double dValue2 = 0.0;
    ASSERT_TRUE(Post().GetMinVertDisp(nKind, dValue2));
    EXPECT_NEAR(dValue2, dMin, 1e-12);
  }
}

TEST_F(LinearStaticRunTest, StoriesListTheirLoadsWeightsAndMasses) {
  Frame();
  Run();
  const CStoryResult story(Post().GetDBPost());
  T_PLCOM_D lc;
  std::vector<T_TSLD_D> sld;
  const struct {
    UINT nCaseK;
    // Expected load per story: WX puts 10000 N on each floor, and LL puts 10 N/mm x 6000 mm =
    // 60000 N down on each beam.
    double x, z;
  } loads[] = {{kWX, 10000.0, 0.0}, {kLL, 0.0, -60000.0}};
  for (const auto& l : loads) {
    SCOPED_TRACE(l.nCaseK);
    ASSERT_EQ(story.GetSLD(l.nCaseK, lc, sld), 2);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(sld[i].strStor, i == 0 ? "1F" : "2F");
      EXPECT_NEAR(sld[i].dX, l.x, 1e-6);
      EXPECT_NEAR(sld[i].dY, 0.0, 1e-6);
      EXPECT_NEAR(sld[i].dZ, l.z, 1e-6);
    }
  }

  // 2 columns of 0.16 m² x 3 m and a beam of 0.18 m² x 6 m at 24 kN/m³, in N.
  std::vector<T_TSWT_D> swt;
  ASSERT_EQ(story.GetSWT(swt), 2);
  std::vector<T_TSMS_D> sms;
  ASSERT_EQ(story.GetSMS(sms), 2);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(swt[i].strStor, i == 0 ? "1F" : "2F");
    // Columns 2 x 0.16 x 3 x 24000 = 23040 N, beam 0.18 x 6 x 24000 = 25920 N; the last slot is
    // their total, 48960 N.
    const std::array<double, T_TSWT_D::COUNT> weights{23040.0, 25920.0, 0.0, 0.0, 0.0, 48960.0};
    for (size_t f = 0; f < T_TSWT_D::COUNT; ++f) EXPECT_NEAR(swt[i].dVal[f], weights[f], 1e-6) << f;
    // 4992.5 kg in N·s²/mm.
    const double mass = 48960.0 / 9.80665 / 1000.0;
    EXPECT_NEAR(mass * 1000.0, 4992.5, 0.05);
    for (size_t v : {T_TSMS_D::MASS_X, T_TSMS_D::MASS_Y, T_TSMS_D::MASS_Z}) EXPECT_NEAR(sms[i].dVal[v], mass, 1e-9);
    EXPECT_NEAR(sms[i].dVal[T_TSMS_D::CENTRE_X], 3000.0, 1e-9) << "mid-bay";
    EXPECT_NEAR(sms[i].dVal[T_TSMS_D::CENTRE_Y], 0.0, 1e-9);
    // The columns 3 m either side of the centre, the beam on it.
    EXPECT_NEAR(sms[i].dVal[T_TSMS_D::MASS_ROT], 23040.0 / 9.80665 * 9.0 * 1e3, 1e-3) << "N·s²·mm";
  }
}

TEST_F(LinearStaticRunTest, AWallBesideTheFrameTakesPartOfTheFirstStorysShear) {
  Frame();
  Edit([&] {
    Model()->GetTable<CClassThik>()->PrivateAdd(1, {1, "W200", 200, 202});
    // The wall stands in the bay to the left of the frame, from x = -3000 to 0, on the first story
    // only. Like a column it lists its top nodes, 8 and 3, and stands on base nodes 7 and 1.
    PutNode(7, -3000, 0, kBase, 107);
    PutNode(8, -3000, 0, k1F, 108);
    PutMember(7, 202, {8, 3}, 1, 7, k1F);
    Model()->GetTable<CClassSpts>()->PrivateAdd(7, {"111111"});
  });
  Run();
  ASSERT_TRUE(frame.Has(34688));
  std::vector<T_PSSFR_D> sfr;
  ASSERT_EQ(CStoryResultPost(Post().GetDBPost()).GetSFR(CASE_KIND_STATIC, kWX, sfr), 2);
  // The wall adds stiffness but no wind load, so the story's shear stays at 20000 N and is only
  // shared out differently; the two ratios must add up to 1.
  EXPECT_NEAR(sfr[0].dShear, 20000.0, 1e-6);
  EXPECT_GT(sfr[0].dWallRatio, 0.0);
  EXPECT_NEAR(sfr[0].dFrameRatio + sfr[0].dWallRatio, 1.0, 1e-12);
  EXPECT_EQ(sfr[1].dWallRatio, 0.0) << "no wall on 2F";
}

TEST_F(LinearStaticRunTest, TheStoryFlagIsRaisedOnlyWhileTheRowsAreMade) {
  Frame();
  double dValue = 0.0;
  UINT nNode = 0;
  EXPECT_FALSE(Post().GetMaxDispAtTopStory(1, dValue, nNode)) << "no results";
  EXPECT_FALSE(Post().GetMinVertDisp(0, dValue));
  std::vector<std::pair<ERunState, bool>> seen;
  // Notes the flag's value as the engine reports each phase. The flag has to be down while solving
  // and up while the results are read.
  engine->onPhase = [&](ERunState state) { seen.emplace_back(state, CPostCtrl4StoryResult::m_bIsThreadContinue.load()); };
  Run();
  EXPECT_EQ(seen, (std::vector<std::pair<ERunState, bool>>{{ERunState::Analysing, false},
                                                          {ERunState::ReadingResults, true}}));
  EXPECT_FALSE(CPostCtrl4StoryResult::m_bIsThreadContinue.load());
  // The results are still stored at this point, so the query must fail for want of a selection
  // alone.
  Post().ClearSelection();
  EXPECT_FALSE(Post().GetMaxDispAtTopStory(1, dValue, nNode)) << "nothing selected";
}

}  // namespace
