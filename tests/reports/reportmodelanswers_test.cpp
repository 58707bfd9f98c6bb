// The report's questions answered from a real model: which member kinds, loads and results
// exist; the stories, cranes and groups the contents list; the snow case; cold-formed members.
// Small models are built record by record, result cases and relations come from a fixture, and
// one report is built over such a model.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/db/classimdr.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "src/reports/dgndatactrldb.h"
#include "src/reports/dgnresultcheckerdb.h"
#include "src/reports/structcalcreporter2.h"
#include "src/reports/structcalcreportmodeldb.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/base/testenv.h"
#include "tests/platform/db/results/fixturetext.h"
#include "tests/reports/reportfakes.h"
#include "tests/shippedcatalogue.h"

namespace {

// Fills small in-memory databases and checks what the database-backed checker, model and data
// control answer from them. Groups, loads, stories and options go into Db(), while analysis
// members, elements, sections and design results go into Post(). The table-driven tests start each
// case on an empty model, so no record carries over to the next one. The last test joins these
// answers to a real report builder whose writers are still fakes.
class ReportModelAnswersTest : public ::testing::Test {
 public:
  DB_CDataBase& Db() { return *mdb->GetDB(); }
  DB_CDataBase& Post() { return *mdb->GetDBPost(); }
  // Starts again on an empty model.
  void Reset() { mdb = std::make_unique<CMDBCtrl>(); }

  template <class T_TABLE, class T_REC>
  void Add(DB_CDataBase& db, UINT key, const T_REC& rec) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on with
    // the record missing, and the printed key tells which one.
    ASSERT_TRUE(db.GetTable<T_TABLE>()->TR_Add(key, rec)) << key;
  }
  // nValue matters with nType: the cases below expect a slab result on type 301 to count as a slab
  // with value 0 and as a stair with value 1.
  void AddPMemb(UINT key, int nType, UINT nStorK = 0, int nValue = 0, std::vector<UINT> elems = {}) {
    T_PMEMB_D m;
    m.nMembType = nType;
    m.nStorK = nStorK;
    m.nValue = nValue;
    m.elems = std::move(elems);
    Add<CClassPMemb>(Post(), key, m);
  }
  // bRC and bNonRC are separate flags, and leaving both at 0 is a case of its own, which the model
  // reports as material 2.
  void AddGroup(UINT key, int nType, std::vector<UINT> prels, int bRC = 0, int bNonRC = 0, int bReport = 1) {
    T_MGRP_D g;
    g.nType = nType;
    g.prels = std::move(prels);
    g.bRC = bRC;
    g.bNonRC = bNonRC;
    g.bReport = bReport;
    Add<CClassMgrp>(Db(), key, g);
  }
  // The callback changes only the switches a case is about; the rest of the record keeps its
  // defaults.
  void SetLoadControl(std::function<void(T_LDCT_D&)> set) {
    T_LDCT_D ldct;
    set(ldct);
    Add<CClassLdct>(Db(), 1, ldct);
  }
  void AddStory(UINT key, const std::string& name, double height) {
    T_STOR_D s;
    s.strName = name;
    s.dHeight = height;
    Add<CClassStor>(Db(), key, s);
  }

  // The names of the existence tests that answer yes.
  std::set<std::string> Existing() {
    // Made on each call, so it works on the databases as they are after the latest Reset and build
    // step.
    const CDgnResultCheckerDB c(Db(), Post());
    // Uses the same short names as CFakeChecker, so an expected set here reads like the set given
    // to the fake.
    const std::pair<const char*, bool> all[] = {
        {"Wind", c.ExistWind()},           {"Seis", c.ExistSeis()},
        {"Slab", c.ExistSlab()},           {"DeckSlab", c.ExistDeckSlab()},
        {"SteelBeam", c.ExistSteelBeam()}, {"Beam", c.ExistBeam()},
        {"SteelColm", c.ExistSteelColm()}, {"Colm", c.ExistColm()},
        {"Bolt", c.ExistBoltConnection()}, {"BasePlate", c.ExistBasePlate()},
        {"EmbdPlate", c.ExistEmbdPlate()}, {"Wall", c.ExistWall()},
        {"WallCol", c.ExistWallCol()},     {"OuterWall", c.ExistOuterWall()},
        {"OuterWallShear", c.ExistOuterWall_Shear()}, {"DryWall", c.ExistDryWall()},
        {"Foun", c.ExistFoun(1)},          {"Stair", c.ExistStair()},
        {"Crane", c.ExistCrane()},         {"Truss", c.ExistTruss()},
        {"PurlGirt", c.ExistPurlGirt()},   {"StlStair", c.ExistStlStair()},
        {"Bearing", c.ExistBearing()}};
    std::set<std::string> names;
    for (const auto& [name, yes] : all)
      if (yes) names.insert(name);
    return names;
  }

  std::unique_ptr<CMDBCtrl> mdb = std::make_unique<CMDBCtrl>();
};

// Fits any result record with these three owner fields. The owner need not exist: several cases
// below name group 7 without adding it and still expect a yes.
template <class T_REC>
T_REC Owned(int nOwnerKind, UINT nOwnerK, bool bResult = true) {
  T_REC r;
  r.nOwnerKind = nOwnerKind;
  r.nOwnerK = nOwnerK;
  r.bResult = bResult;
  return r;
}

}  // namespace

// Each case compares the complete set of yes answers, so a record that also switches on an
// unrelated kind fails just as a missing answer does.
TEST_F(ReportModelAnswersTest, EachStoredKindOfResultAnswersItsOwnExistenceTests) {
  using F = ReportModelAnswersTest;
  struct Case {
    const char* name;
    std::function<void(F&)> build;
    std::set<std::string> expected;
  };
  const Case cases[] = {
      {"empty model", [](F&) {}, {}},
      {"slab of an analysis member", [](F& t) {
         t.AddPMemb(1, 301);
         t.Add<CClassRslb>(t.Post(), 1, Owned<T_RSLB_D>(DESIGN_OWNER_MEMBER, 1));
       }, {"Slab"}},
      {"slab that is only an empty mark", [](F& t) {
         // bResult is false, so the row exists but must not count as a slab result.
         t.Add<CClassRslb>(t.Post(), 1, Owned<T_RSLB_D>(DESIGN_OWNER_GROUP, 7, false));
       }, {}},
      {"concrete stair through its element", [](F& t) {
         // The result belongs to element 40, not to a member. The element leads to member 2, whose
         // value 1 turns the answer from slab into stair.
         t.AddPMemb(2, 301, 0, 1, {40});
         T_PELEM_D e;
         e.nPMembK = 2;
         t.Add<CClassPElem>(t.Post(), 40, e);
         t.Add<CClassRslb>(t.Post(), 1, Owned<T_RSLB_D>(DESIGN_OWNER_ELEMENT, 40));
       }, {"Stair"}},
      {"stair group", [](F& t) {
         // The group has no members, so its type 316 alone has to make this slab result a stair.
         t.AddGroup(7, 316, {});
         t.Add<CClassRslb>(t.Post(), 1, Owned<T_RSLB_D>(DESIGN_OWNER_GROUP, 7));
       }, {"Stair"}},
      {"mat", [](F& t) {
         auto r = Owned<T_RSLB_D>(DESIGN_OWNER_GROUP, 7);
         // Same table as the slabs, but this kind moves the answer to foundation and bearing and
         // away from slab.
         r.nKind = T_RSLB_D::KIND_MAT;
         t.Add<CClassRslb>(t.Post(), 1, r);
       }, {"Foun", "Bearing"}},
      {"footing", [](F& t) { t.Add<CClassRfnd>(t.Post(), 1, Owned<T_RFND_D>(DESIGN_OWNER_GROUP, 7)); },
       {"Foun", "Bearing"}},
      {"RC beam", [](F& t) { t.Add<CClassRbem>(t.Post(), 1, Owned<T_RBEM_D>(DESIGN_OWNER_GROUP, 7)); }, {"Beam"}},
      {"wall-beam only", [](F& t) {
         auto r = Owned<T_RBEM_D>(DESIGN_OWNER_GROUP, 7);
         // The row is in the beam table, yet this flag keeps it from answering for beams.
         r.bWallBeam = true;
         t.Add<CClassRbem>(t.Post(), 1, r);
       }, {}},
      {"RC column", [](F& t) { t.Add<CClassRcol>(t.Post(), 1, Owned<T_RCOL_D>(DESIGN_OWNER_MEMBER, 3)); }, {"Colm"}},
      {"SRC column", [](F& t) { t.Add<CClassRsrc>(t.Post(), 1, Owned<T_RSRC_D>(DESIGN_OWNER_GROUP, 7)); }, {"Colm"}},
      {"wall of an analysis member", [](F& t) {
         t.AddPMemb(4, 202);
         t.Add<CClassRwal>(t.Post(), 1, Owned<T_RWAL_D>(DESIGN_OWNER_MEMBER, 4));
       }, {"Wall"}},
      {"outer-wall group", [](F& t) {
         // Wall results share one table and the owner decides the answer: a group of type 226
         // gives an outer wall, while the member of type 202 above gives a plain wall.
         t.AddGroup(8, 226, {});
         t.Add<CClassRwal>(t.Post(), 1, Owned<T_RWAL_D>(DESIGN_OWNER_GROUP, 8));
       }, {"OuterWall"}},
      {"base plate", [](F& t) { t.Add<CClassRsbp>(t.Post(), 1, Owned<T_RSBP_D>(DESIGN_OWNER_GROUP, 7)); },
       {"BasePlate"}},
      {"composite beam", [](F& t) { t.Add<CClassGdcb>(t.Post(), 7, T_GDCB_D{}); }, {"SteelBeam"}},
      {"crane girder", [](F& t) { t.Add<CClassGdcg>(t.Post(), 7, T_GDCG_D{}); }, {"Crane"}},
      {"purlin", [](F& t) { t.Add<CClassGdpg>(t.Post(), 7, T_GDPG_D{}); }, {"PurlGirt"}},
      {"wind switch", [](F& t) { t.SetLoadControl([](T_LDCT_D& l) { l.bWindLoad = 1; }); }, {"Wind"}},
      {"seismic switch", [](F& t) { t.SetLoadControl([](T_LDCT_D& l) { l.bSeismicLoad = 1; }); }, {"Seis"}},
      {"spectrum switch", [](F& t) { t.SetLoadControl([](T_LDCT_D& l) { l.bSpectrumLoad = 1; }); }, {"Seis"}},
      {"snow switch alone", [](F& t) { t.SetLoadControl([](T_LDCT_D& l) { l.bSnowLoad = 1; }); }, {}},
      {"analysed wind and seismic cases", [](F& t) {
         // No load control record is added here, so both answers must come from the types of the
         // analysed cases, W and E. The next case keeps only type D and expects neither.
         fixturetext::Load(*t.mdb, fixturetext::Fixture(R"(["static"])", R"({"PSTLD": [
             {"key": 1, "type": "D", "name": "DL"}, {"key": 2, "type": "W", "name": "WX"},
             {"key": 3, "type": "E", "name": "EX"}]})"));
       }, {"Wind", "Seis"}},
      {"analysed dead load only", [](F& t) {
         fixturetext::Load(*t.mdb, fixturetext::Fixture(R"(["static"])",
                                                       R"({"PSTLD": [{"key": 1, "type": "D", "name": "DL"}]})"));
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    c.build(*this);
    EXPECT_EQ(Existing(), c.expected);
  }
}

TEST_F(ReportModelAnswersTest, StoriesByLevelWithTheirMembersAndCraneLevels) {
  // Keys out of level order: the base (lowest key), then 200003 below 200002.
  AddStory(200000, "B", 0);
  AddStory(200002, "3F", 3);
  AddStory(200003, "2F", 3);
  AddStory(200001, "1F", 3);
  // Built before any member is added; the checks at the end of this test rely on it reading the
  // tables when asked, not when constructed.
  const CStructCalcReportModelDB model(Db(), Post());
  const std::vector<UINT> stories = model.GetStoryKeys();
  // Four stories are stored but only three are listed.
  ASSERT_EQ(stories.size(), 3u);
  // Floor order: each story above the one before it.
  const auto* stor = Db().GetTable<CClassStor>();
  for (size_t i = 1; i < stories.size(); ++i)
    EXPECT_LE(stor->GetStorStartLevel(stories[i - 1]), stor->GetStorStartLevel(stories[i]));
  EXPECT_EQ(model.GetStoryName(200003), "2F");
  // An unknown key gives an empty name, unlike the fake model, which makes one up from the key.
  EXPECT_EQ(model.GetStoryName(999), "");

  AddPMemb(1, 101, stories[0]);
  // The two members of type 231 are added with the later story first, and the crane list must
  // still come out in story order. The type 101 member on the first story adds no crane entry.
  AddPMemb(2, 231, stories[2]);
  AddPMemb(3, 231, stories[0]);
  EXPECT_TRUE(model.StoryHasAnalysisMembers(stories[0]));
  EXPECT_FALSE(model.StoryHasAnalysisMembers(stories[1]));
  EXPECT_TRUE(model.StoryHasAnalysisMembers(stories[2]));
  EXPECT_EQ(model.GetCraneKeys(), (std::vector<UINT>{stories[0], stories[2]}));
}

// Three things must hold together: the switch is on, a pressure load exists, and the case it names
// is of a snow type. The last three rows each break one of them.
TEST_F(ReportModelAnswersTest, SnowCaseNeedsTheSwitchAndAPressureOfASnowCase) {
  struct Case {
    const char* name;
    int bSnow;
    const char* pressureCaseType;  // the type of the case the pressure load names; null: none
    bool expected;
  };
  const Case cases[] = {
      {"balanced snow", 1, "SB", true},       {"unbalanced snow", 1, "SU", true},
      {"switch off", 0, "SB", false},         {"pressure of a live load", 1, "L", false},
      {"no pressure load", 1, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    SetLoadControl([&](T_LDCT_D& l) { l.bSnowLoad = c.bSnow; });
    T_STLD_D dead{"DL", "D"};
    // Present in each row, so a load case table that merely has entries is not enough for a yes.
    Add<CClassStld>(Db(), 1, dead);
    if (c.pressureCaseType) {
      T_STLD_D lc{"case", c.pressureCaseType};
      Add<CClassStld>(Db(), 2, lc);
      T_PRES_D p;
      // Points at case 2 added just above; the type of that case decides the answer, not the
      // pressure record itself.
      p.nLcK = 2;
      Add<CClassPres>(Db(), 1, p);
    }
    EXPECT_EQ(CStructCalcReportModelDB(Db(), Post()).HasSnowLoadCase(), c.expected);
  }
}

// Also shows that the report flag does not filter the list: group 6 has bReport 0 and is still
// returned, so the caller has to look at the flag.
TEST_F(ReportModelAnswersTest, GroupsOfAReportTypeWithTheirAnalysisMembersMaterialAndFlags) {
  // Group 5 reaches analysis member 21 through its member's relation, and 22 as its own piece.
  T_MGRP_D beams;
  beams.nType = 271;
  beams.bRC = 1;
  beams.membs = {11};
  beams.prels = {22};
  Add<CClassMgrp>(Db(), 5, beams);
  AddGroup(6, 272, {23}, 0, 1, 0);
  AddGroup(7, 101, {24});
  // This relation ties member 11 to analysis member 21. Group 5 names only 11, so without the row
  // it could not lead to 21.
  fixturetext::Load(*mdb, fixturetext::Fixture(R"(["static"])", R"({"PREL": [
      {"key": 21, "memberKey": 11, "analysisMemberKey": 21, "sectionKey": 1, "materialKey": 1}]})"));
  AddPMemb(21, 301, 0, 1);

  const CStructCalcReportModelDB model(Db(), Post());
  EXPECT_TRUE(model.HasGroupTable());
  // Group types 271 and 272 both fall under report type 1, and 101 falls under 2.
  EXPECT_EQ(model.GetMgrpKeyListByImdrType(1), (std::vector<UINT>{5, 6}));
  EXPECT_EQ(model.GetMgrpKeyListByImdrType(2), (std::vector<UINT>{7}));
  EXPECT_TRUE(model.GetMgrpKeyListByImdrType(4).empty());

  T_REPORT_GROUP_D g;
  ASSERT_TRUE(model.GetGroup(5, g));
  // The member reached through the relation comes first, then the one the group lists directly.
  EXPECT_EQ(g.pmembs, (std::vector<UINT>{21, 22}));
  EXPECT_EQ(g.nMaterial, 0);
  EXPECT_EQ(g.bReport, 1);
  ASSERT_TRUE(model.GetGroup(6, g));
  EXPECT_EQ(g.nMaterial, 1);
  EXPECT_EQ(g.bReport, 0);
  ASSERT_TRUE(model.GetGroup(7, g));
  EXPECT_EQ(g.nMaterial, 2);  // neither flag: dropped from the lists by material
  // An unknown key must answer false; `g` still holds group 7 at this point, so only the return
  // value tells.
  EXPECT_FALSE(model.GetGroup(99, g));

  EXPECT_EQ(model.GetPMembKindFlag(21), 1);
  EXPECT_EQ(model.GetPMembKindFlag(99), 0);
}

TEST_F(ReportModelAnswersTest, ReportOptionsStoredOrNone) {
  const CStructCalcReportModelDB model(Db(), Post());
  T_IMDR_D options;
  // A recognisable value set beforehand, so that a failed read that still writes to the record is
  // noticed.
  options.bMatResult = 7;
  EXPECT_FALSE(model.GetReportOptions(options));
  EXPECT_EQ(options.bMatResult, 7);  // untouched
  T_IMDR_D stored;
  stored.bIncludeType[3] = 0;
  Add<CClassImdr>(Db(), 1, stored);
  // The same model object now finds the record added after it was built.
  ASSERT_TRUE(model.GetReportOptions(options));
  EXPECT_EQ(options, stored);
  // Eight entries come back although no text was stored, so callers can index them without
  // checking the size.
  EXPECT_EQ(model.GetUserTexts().size(), 8u);
  T_REPORT_BUILDING_D info;
  EXPECT_FALSE(model.GetBuildingInfo(info));
}

// Kind and shape must both match: the second row has only the right kind, the third only the right
// shape.
TEST_F(ReportModelAnswersTest, ColdFormedMembersAreSteelLippedChannels) {
  struct Case {
    const char* name;
    int nKind;
    const char* shape;
    bool expected;
  };
  const Case cases[] = {
      {"steel lipped channel", T_SECT_D::KIND_STEEL, "CC", true},
      {"steel H", T_SECT_D::KIND_STEEL, "H", false},
      {"concrete channel outline", T_SECT_D::KIND_CONCRETE, "CC", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    T_PSECT_D s;
    s.nKind = c.nKind;
    s.strShape = c.shape;
    Add<CClassPSect>(Post(), 3, s);
    T_PELEM_D e;
    e.nElemType = T_PELEM_D::TYPE_FRAME;
    e.nSectK = 3;
    // Completes the path the answer depends on: member 1 lists element 50, which names section 3
    // and points back to member 1.
    e.nPMembK = 1;
    Add<CClassPElem>(Post(), 50, e);
    AddPMemb(1, 261, 0, 0, {50});
    const CDgnDataCtrlDB ctrl(Post());
    EXPECT_EQ(ctrl.Is_ColdFormSteel(1), c.expected);
    EXPECT_FALSE(ctrl.Is_ColdFormSteel(2));  // no such member
  }
  // Filled beforehand, so empty vectors afterwards prove that the call clears its outputs and does
  // not just leave them alone.
  std::vector<UINT> a{1}, b{2}, c{3};
  CDgnDataCtrlDB(Post()).Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(a, b, c, 0);
  EXPECT_TRUE(a.empty() && b.empty() && c.empty());
}

TEST_F(ReportModelAnswersTest, ContentsOfAReportFollowTheModel) {
  // Checked before any global state is changed, so a missing catalogue ends the test with nothing
  // to undo.
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  CTestEnvMgr::Reset();
  CTempFolder config;
  // Points the configuration folder at a temporary one, so settings of the user running the test
  // cannot affect the report. It is declared after the folder and therefore destroyed before it.
  CScopedEnv xdg{"XDG_CONFIG_HOME", config.Path().string()};

  // Stories B, 1F and 2F; members on 2F only. One reported group of RC beams with its result,
  // one of steel columns whose report flag is off; wind switched on.
  AddStory(200000, "B", 0);
  AddStory(200001, "1F", 3);
  AddStory(200002, "2F", 3);
  AddPMemb(1, 201, 200002);
  AddPMemb(2, 101, 200002);
  AddGroup(5, 271, {1}, 1, 0);
  AddGroup(6, 101, {2}, 0, 1, 0);
  // The beam result belongs to group 5, not to member 1, and is the only design result in this
  // model.
  Add<CClassRbem>(Post(), 1, Owned<T_RBEM_D>(DESIGN_OWNER_GROUP, 5));
  SetLoadControl([](T_LDCT_D& l) { l.bWindLoad = 1; });

  const CStructCalcReportModelDB model(Db(), Post());
  const CDgnResultCheckerDB checker(Db(), Post());
  const CDgnDataCtrlDB data(Post());
  CReportFixture f;
  // Starts from the fakes and then swaps the model, checker and data control for database-backed
  // ones; the page writers stay fake, so the contents follow the model without real drawing.
  T_STRUCT_CALC_REPORT_SOURCES sources = f.Sources();
  sources.pModel = &model;
  sources.pChecker = &checker;
  sources.pDataCtrl = &data;
  {
    // Lives in its own block, so the report is gone before the global state is put back below and
    // while its sources still exist.
    CStructCalcReporter2 report(1, sources);
    std::map<int, int> kinds;
    for (const T_CONTENT_D& e : report.GetContents()) kinds[e.nID] = e.nKind;
    // 2F is walked first (3001); 1F has no member and is left out.
    EXPECT_TRUE(kinds.count(3001));
    EXPECT_FALSE(kinds.count(3002));
    EXPECT_TRUE(kinds.count(2002));
    EXPECT_TRUE(kinds.count(5005));
    EXPECT_FALSE(kinds.count(2003));
    // Indexing inserts 0 for an id that is not in the contents, so comparing with 4 checks
    // presence and kind at once. Absent ids are tested with count for the same reason.
    EXPECT_EQ(kinds[4003], 4);
    EXPECT_FALSE(kinds.count(4004));
    EXPECT_FALSE(kinds.count(4006));
    EXPECT_EQ(kinds[6003], 4);
    EXPECT_FALSE(kinds.count(6007));  // the column group is not reported
    EXPECT_EQ(static_cast<int>(report.GetContents().size()), report.CountContents());
  }
  CTestEnvMgr::Reset();
  // Undoes the process-wide text loading set at the start, so tests that run later do not inherit
  // it.
  CMsgDll::SetLoadStrFunc(nullptr);
  CMsgDll::LoadCatalogue("");
}
