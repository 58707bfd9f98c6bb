// Fakes for the calculation report builder: a model and a result checker answered from plain
// fields, and writers that add a given number of pages per call and can be told to fail.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "src/reports/structcalcreportsources.h"

// Answers the report builder from memory, so a test steers a whole report by setting fields
// instead of filling a database. CReportFixture owns the model, checker and data control and
// passes pointers to them through Sources(). The general and image writers hold a reference to one
// shared page script, so their calls land in a single list in the order made. Group writers are
// created on request and write to the fixture's own log.
struct CFakeReportModel : IStructCalcReportModel {
  bool bGroupTable = true;
  T_IMDR_D options;
  // Eight texts, the same number the database model returns; the last three are left empty so that
  // blank entries are present by default.
  std::vector<std::string> userTexts{"구조사무소", "서울시 중구", "02-123-4567", "비고", "홍길동", "", "", ""};
  bool bBuilding = true;
  T_REPORT_BUILDING_D building = [] {
    T_REPORT_BUILDING_D b;
    b.strProject = "한빛 빌딩";
    return b;
  }();
  bool bSnow = false;
  std::vector<UINT> stories;
  std::map<UINT, std::string> storyNames;
  std::set<UINT> storiesWithoutMembers;
  std::vector<UINT> cranes;
  // Kept apart from the group records: a key listed here but missing from `groups` is still
  // returned in the list, while GetGroup answers false for it.
  std::map<int, std::vector<UINT>> groupsByType;
  std::map<UINT, T_REPORT_GROUP_D> groups;
  std::map<UINT, int> kindFlags;

  bool HasGroupTable() const override { return bGroupTable; }
  // Succeeds even when a test sets nothing, in which case the builder gets a default-constructed
  // T_IMDR_D.
  bool GetReportOptions(T_IMDR_D& o) const override {
    o = options;
    return true;
  }
  std::vector<std::string> GetUserTexts() const override { return userTexts; }
  bool GetBuildingInfo(T_REPORT_BUILDING_D& info) const override {
    // With bBuilding off the caller's record stays untouched and the answer is false.
    // GetBuildingInfoFromBuildingData ignores the flag and still returns `building`.
    if (bBuilding) info = building;
    return bBuilding;
  }
  T_REPORT_BUILDING_D GetBuildingInfoFromBuildingData() const override { return building; }
  bool HasSnowLoadCase() const override { return bSnow; }
  std::vector<UINT> GetStoryKeys() const override { return stories; }
  std::string GetStoryName(UINT k) const override {
    auto it = storyNames.find(k);
    // A story without a name gets its key plus "F", so key 3 reads "3F"; tests need names only
    // where the text matters.
    return it == storyNames.end() ? std::to_string(k) + "F" : it->second;
  }
  // Works by exception: a story has members unless its key was put in the set, even when the key
  // is in no story list.
  bool StoryHasAnalysisMembers(UINT k) const override { return !storiesWithoutMembers.count(k); }
  std::vector<UINT> GetCraneKeys() const override { return cranes; }
  std::vector<UINT> GetMgrpKeyListByImdrType(int t) const override {
    auto it = groupsByType.find(t);
    return it == groupsByType.end() ? std::vector<UINT>{} : it->second;
  }
  bool GetGroup(UINT k, T_REPORT_GROUP_D& g) const override {
    auto it = groups.find(k);
    if (it == groups.end()) return false;
    g = it->second;
    return true;
  }
  int GetPMembKindFlag(UINT p) const override {
    auto it = kindFlags.find(p);
    return it == kindFlags.end() ? 0 : it->second;
  }
  // A group of the type with one analysis member (key * 10) of that material.
  void AddGroup(int nType, UINT key, int nMaterial = 0, int bReport = 1) {
    groupsByType[nType].push_back(key);
    // Key 5 gets the single analysis member 50. Adding the same key again replaces this record but
    // appends the key to the type's list a second time.
    groups[key] = T_REPORT_GROUP_D{bReport, nMaterial, {key * 10}};
  }
};

// Existence answers by name: a test lists what exists.
struct CFakeChecker : CDgnResultChecker {
  // Holds the short names passed to Has below, such as "Colm" or "OuterWallShear". A misspelt name
  // raises no error; the test for it simply answers no.
  std::set<std::string> exists;
  bool Has(const char* n) const { return exists.count(n) != 0; }
  bool ExistWind() const override { return Has("Wind"); }
  bool ExistSeis() const override { return Has("Seis"); }
  bool ExistSlab() const override { return Has("Slab"); }
  bool ExistDeckSlab() const override { return Has("DeckSlab"); }
  bool ExistSteelBeam() const override { return Has("SteelBeam"); }
  bool ExistBeam() const override { return Has("Beam"); }
  bool ExistSteelColm() const override { return Has("SteelColm"); }
  bool ExistColm() const override { return Has("Colm"); }
  bool ExistBoltConnection() const override { return Has("Bolt"); }
  bool ExistBasePlate() const override { return Has("BasePlate"); }
  bool ExistEmbdPlate() const override { return Has("EmbdPlate"); }
  bool ExistWall() const override { return Has("Wall"); }
  bool ExistWallCol() const override { return Has("WallCol"); }
  bool ExistOuterWall() const override { return Has("OuterWall"); }
  bool ExistOuterWall_Shear() const override { return Has("OuterWallShear"); }
  bool ExistDryWall() const override { return Has("DryWall"); }
  // The argument is ignored, so one "Foun" entry answers yes for whatever number is asked.
  bool ExistFoun(int) const override { return Has("Foun"); }
  bool ExistStair() const override { return Has("Stair"); }
  bool ExistCrane() const override { return Has("Crane"); }
  bool ExistTruss() const override { return Has("Truss"); }
  bool ExistPurlGirt() const override { return Has("PurlGirt"); }
  bool ExistStlStair() const override { return Has("StlStair"); }
  bool ExistBearing() const override { return Has("Bearing"); }
};

struct CFakeDataCtrl : CDgnDataCtrl {
  std::set<UINT> coldFormed;
  std::vector<UINT> bolts[3];
  // Hands out the three lists in parameter order, replacing what the caller's vectors held; the
  // last argument has no effect.
  void Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(std::vector<UINT>& a, std::vector<UINT>& b,
                                                      std::vector<UINT>& c, int) const override {
    a = bolts[0];
    b = bolts[1];
    c = bolts[2];
  }
  bool Is_ColdFormSteel(UINT p) const override { return coldFormed.count(p) != 0; }
};

// Pages per writer call, by the call's name; a name in `failing` fails after adding its pages.
struct CPageScript {
  std::map<std::string, int> pages;
  std::set<std::string> failing;
  std::vector<std::string> calls;

  // Records the name first, so a failing call and a call without pages both show up in `calls`.
  // With pages 2 and the name also in `failing`, both pages are written and then FALSE is
  // returned, which leaves a partly written section for the builder to deal with.
  BOOL Run(CStructCalcReportTool& tool, const std::string& name) {
    calls.push_back(name);
    const auto it = pages.find(name);
    // The end test comes before it->second is read, so a name without an entry adds no pages.
    for (int i = 0; it != pages.end() && i < it->second; ++i) {
      tool.WriteStyleTitle2(name, 1);
      tool.EndPage();
    }
    return failing.count(name) ? FALSE : TRUE;
  }
};

struct CFakeGeneral : CStructCalcReport_General {
  // A reference, not a copy: the script must outlive the writer, and pages or failures set after
  // construction still take effect.
  CPageScript& s;
  explicit CFakeGeneral(CPageScript& script) : s(script) {}
  // Accepts the paths without recording them, so this call never appears in `calls`.
  void SetReportImagePath(const std::string&, const std::string&) override {}
  BOOL Write_DesignSumBuilding() override { return s.Run(*this, "DesignSum"); }
  BOOL Write_DgnLoad_Floor() override { return s.Run(*this, "LoadFloor"); }
  BOOL Write_DgnLoad_Wind() override { return s.Run(*this, "LoadWind"); }
  BOOL Write_DgnLoad_Seis() override { return s.Run(*this, "LoadSeis"); }
  BOOL Write_DgnLoad_Snow(const std::string&) override { return s.Run(*this, "LoadSnow"); }
  BOOL Write_DgnLoad_Ground(const std::string&) override { return s.Run(*this, "LoadGround"); }
  BOOL Write_DgnLoad_Combination(const std::string&, int) override { return s.Run(*this, "LoadCombi"); }
  BOOL Write_Anal_WindLoad() override { return s.Run(*this, "AnalWind"); }
  BOOL Write_Anal_SeisLoad() override { return s.Run(*this, "AnalSeis"); }
  BOOL Write_Anal_Reaction() override { return s.Run(*this, "AnalReaction"); }
  BOOL Write_Anal_ModeShape() override { return s.Run(*this, "AnalModeShape"); }
  // Eleven story writers, from here to Write_Anal_IC_Strnth, share the name "Story". Setting
  // pages["Story"] to 1 gives each of them one page, and a failing "Story" fails them all; `calls`
  // shows how many ran but not which.
  BOOL Write_Anal_StoryShear() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_StoryDrift() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_StoryDisp() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_StoryEccen() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_TorsionCoeef() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_StoryOTM() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_StoryStable() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_IC_Torsion() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_IC_Stiff() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_IC_Mass() override { return s.Run(*this, "Story"); }
  BOOL Write_Anal_IC_Strnth() override { return s.Run(*this, "Story"); }
  BOOL Write_DgnForc_TransSlab(const std::vector<T_IMAGE_INFO>&) override { return s.Run(*this, "TransSlab"); }
};

struct CFakeImage : CStructCalcReport_Image {
  CPageScript& s;
  explicit CFakeImage(CPageScript& script) : s(script) {}
  void SetImagePath(const std::string&, const std::string&) override {}
  // The key is part of the name, so each plan can have its own page count or failure: key 3 is
  // scripted as "Plan3".
  BOOL WriteStructuralPlanPages(const std::string&, UINT key, UINT) override { return s.Run(*this, "Plan" + std::to_string(key)); }
  BOOL ResetPlanFigureState() override { return s.Run(*this, "ResetPlan"); }
  BOOL WriteDesignResultPages(int id, const std::string&, int a, int b) override {
    // Id 12 with arguments 0 and 1 becomes "Result12(0,1)", without spaces; script entries must
    // match this text exactly.
    return s.Run(*this, "Result" + std::to_string(id) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
  }
  BOOL WriteAnalysisModelPage() override { return s.Run(*this, "AnalModel"); }
  BOOL WriteFloorLoadPages() override { return s.Run(*this, "FloorLoad"); }
  BOOL WriteBearingCheckPage(int) override { return s.Run(*this, "Bearing"); }
  BOOL WriteVerticalDisplacementPage() override { return s.Run(*this, "VertDisp"); }
  BOOL WriteWindDisplacementPage() override { return s.Run(*this, "WindDisp"); }
  BOOL WriteModeShapePages() override { return s.Run(*this, "ModeShape"); }
  BOOL WriteSlabSupportPage() override { return s.Run(*this, "SlabSupport"); }
  // The image list is left as the caller passed it; only the result and the scripted pages can
  // vary. MakeMatImages does the same with its map.
  BOOL MakeTransferSlabImages(std::vector<T_IMAGE_INFO>&) override { return s.Run(*this, "TransSlabImages"); }
  BOOL MakeMatImages(std::map<UINT, std::vector<T_IMAGE_INFO>>&) override { return s.Run(*this, "MatImages"); }
};

// Records each call of the group writer: "MakeReportData <title> <groups> <a> <b>".
struct CFakeGroupWriter : CDgnReportData {
  // Null until CReportFixture::MakeGroupWriter sets it, and the methods below use it unchecked, so
  // a writer made any other way needs a log before its first call.
  std::vector<std::string>* log = nullptr;
  // Joins keys with commas: 5 and 6 give "5,6", and an empty list gives an empty string, logged as
  // "[]".
  static std::string Keys(const std::vector<UINT>& keys) {
    std::string s;
    for (UINT k : keys) s += (s.empty() ? "" : ",") + std::to_string(k);
    return s;
  }
  // Logs text such as "Data Beams [5,6] 0 1" and adds one page titled with the group title. The
  // other two methods log but add no page.
  BOOL MakeReportData(const std::string& t, const std::vector<UINT>& g, int a, int b) override {
    log->push_back("Data " + t + " [" + Keys(g) + "] " + std::to_string(a) + " " + std::to_string(b));
    WriteStyleTitle2(t, 1);
    EndPage();
    return TRUE;
  }
  // Only the first of the two numbers is logged; the last is dropped, so a test cannot check it
  // here.
  BOOL MakeReportDataBySect(const std::string& t, const std::vector<UINT>& g, int k, int) override {
    log->push_back("Sect " + t + " [" + Keys(g) + "] " + std::to_string(k));
    return TRUE;
  }
  BOOL MakeReportDataInsertImage(const std::string& t, const std::vector<UINT>& g,
                                 const std::map<UINT, std::vector<T_IMAGE_INFO>>&, int, int) override {
    log->push_back("Image " + t + " [" + Keys(g) + "]");
    return TRUE;
  }
};

// Everything a builder of a test needs, answered by the fakes above.
struct CReportFixture {
  CFakeReportModel model;
  CFakeChecker checker;
  CFakeDataCtrl data;
  // Must stay declared before the two writers: members are initialised in declaration order, and
  // both bind to this script.
  CPageScript script;
  CFakeGeneral general{script};
  CFakeImage image{script};
  std::vector<std::string> groupLog;
  bool bFacesInstalled = false;

  // Static so that it fits a plain function pointer; the fixture comes back through ctx. Each call
  // makes a new writer owned by the caller, while the log stays in the fixture and outlives it.
  static std::unique_ptr<CDgnReportData> MakeGroupWriter(void* ctx) {
    auto w = std::make_unique<CFakeGroupWriter>();
    w->log = &static_cast<CReportFixture*>(ctx)->groupLog;
    return w;
  }
  // Reports every font face as missing, so results do not depend on the fonts of the machine
  // running the tests.
  static bool NoFaceInstalled(const std::string&) { return false; }
  // The pointers refer to this fixture's own members, so it must stay in place and alive while a
  // builder uses them. Tests may replace single entries of the returned struct, for example with a
  // database-backed model.
  T_STRUCT_CALC_REPORT_SOURCES Sources() {
    T_STRUCT_CALC_REPORT_SOURCES s;
    s.pModel = &model;
    s.pChecker = &checker;
    s.pDataCtrl = &data;
    s.pGeneral = &general;
    s.pImage = &image;
    s.pfnMakeGroupWriter = &MakeGroupWriter;
    s.pGroupWriterContext = this;
    s.pfnIsFaceInstalled = &NoFaceInstalled;
    return s;
  }
};
