// The foundation converter: which members and nodes stand on the foundation and how the
// foundation-top tables are written, which load cases, member loads and combinations go to the
// foundation file and how they are numbered, and the grid data.
#include "src/foundation/vzqdbconverter.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/filebase.h"
#include "platform/base/msgdll.h"
#include "platform/db/classbsmt.h"
#include "platform/db/classcdln.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classllct.h"
#include "platform/db/classpjcf.h"
#include "platform/db/classstor.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/pcurvarc.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/unitctrl.h"
#include "platform/db/unitindex.h"
#include "shippedcatalogue.h"
#include "src/foundation/vzqxmldocument.h"

namespace {

// The tests put stories, grids and settings into the Pre database and an analysis model, written
// as JSON, into the Post database, then run parts of the converter. BuildFoundationTopTables picks
// the members that stand on the foundation; ConvertLoads and ConvertGridLines list the keys to
// export. The Fill functions turn one such key into one output record. Order matters: the load
// step follows the table step, and load cases are filled before the loads, because a load names
// its case by the number given there. Target 0 also needs a running export.
constexpr UINT kBase = 200000, kS1 = 200001;

// The rows of a table with every field the fixture gives them left out set to its default.
template <class T_REC>
void CompleteRows(nlohmann::json& rows) {
  // The texts name just the fields a test cares about. The others come from the record's own field
  // description, so a field added to a record needs no change in the texts.
  for (nlohmann::json& row : rows)
    for (const T_FIELD_DESC& d : T_REC::Fields().Describe()) {
      // A value given in the text is kept, even when it equals the default.
      if (row.contains(d.name)) continue;
      switch (d.type) {
        case EFieldType::Bool:
          row[d.name] = false;
          break;
        case EFieldType::Text:
          row[d.name] = "";
          break;
        case EFieldType::UIntList:
        case EFieldType::RealList:
        case EFieldType::TextList:
          row[d.name] = nlohmann::json::array();
          break;
        case EFieldType::RealArray:
          // An array of fixed length is filled with nCount zeros; the lists above may be empty,
          // this one may not.
          row[d.name] = std::vector<double>(d.nCount, 0.0);
          break;
        default:
          // The remaining types are numbers: an element row without "beta", for example, gets 0.
          row[d.name] = 0;
      }
    }
}

std::string CompleteTables(const std::string& text) {
  // A table used in a fixture text must be listed here with its record type.
  static const std::map<std::string, std::function<void(nlohmann::json&)>> kTables{
      {"PNODE", CompleteRows<T_PNODE_D>}, {"PCONS", CompleteRows<T_PCONS_D>}, {"PELEM", CompleteRows<T_PELEM_D>},
      {"PMEMB", CompleteRows<T_PMEMB_D>}, {"PWALL", CompleteRows<T_PWALL_D>}, {"PSTLD", CompleteRows<T_PSTLD_D>},
      {"PERSQ", CompleteRows<T_PERSQ_D>}, {"POFFS", CompleteRows<T_POFFS_D>}, {"PPOFS", CompleteRows<T_PPOFS_D>},
      {"PCURV", CompleteRows<T_PCURV_D>}, {"PNDTF", CompleteRows<T_PNDTF_D>}, {"RCOL", CompleteRows<T_RCOL_D>},
      {"RCOL_ELSE", CompleteRows<T_RCOL_ELSE>}, {"RWAL", CompleteRows<T_RWAL_D>},
      {"RWAL_ELSE", CompleteRows<T_RWAL_ELSE>}};
  nlohmann::json tables = nlohmann::json::parse(text);
  // at() throws for a table that is not listed, so a misspelt name fails the test instead of being
  // loaded with fields left out.
  for (auto& [name, rows] : tables.items()) kTables.at(name)(rows);
  return tables.dump();
}

// A converter of the current document that the tests look into.
class CTestConverter : public CVZQ_DBConverter {
 public:
  // Handed out by GenerateLoadCombinations in place of combinations worked out from the model;
  // empty unless a test fills it.
  std::vector<T_LCOM_D> generated;
  int nFailAdd = 0;  // the add that fails, counted from 1 (0: none)
  // The key of the dummy line that cannot be read; 0 matches none, as the lines of the tests are
  // numbered from 1.
  UINT nUnreadableLine = 0;
  int nAdds = 0;

 protected:
  void GenerateLoadCombinations(std::vector<T_LCOM_D>& combs) const override { combs = generated; }
  BOOL AddTopRecord(int nTable, UINT nKey, int nFlag) override {
    // Counts before comparing, so the first add is number 1 and a nFailAdd of 0 matches none. With
    // 3, two records are written and the third add fails.
    if (++nAdds == nFailAdd) return FALSE;
    return CVZQ_DBConverter::AddTopRecord(nTable, nKey, nFlag);
  }
  BOOL ReadDummyLine(UINT nKey, T_DMLN_D& rec) const override {
    return nKey == nUnreadableLine ? FALSE : CVZQ_DBConverter::ReadDummyLine(nKey, rec);
  }
};

// A converter that only lets the export publish its options.
class COptionsOnly : public CVZQ_DBConverter {
 public:
  // Stops the conversion at once: the tests want the live export with its options, and run the
  // steps on a converter of their own.
  BOOL Convert() override { return FALSE; }
};

// A base story of height 0, then stories 200001 ... of height 3 m in module 1, in a model whose
// units are metres and newtons; the analysis model of the fixture's tables and sets.
class FoundationConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogue is loaded before it becomes the source of the message texts, which the undo
    // name and the settlement case are compared with.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    ASSERT_TRUE(doc.OnNewDocument());
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    // The model unit is set along with the current one, so that coordinates such as 3 mean metres
    // throughout.
    s.nCurLengthUnit = s.nModelLengthUnit = T_DOC_SETTINGS::LENGTH_M;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
  }
  void TearDown() override {
    // The export goes before the settings are reset. Settings and message source are static and
    // would otherwise reach the next test.
    export_.reset();
    CUnitCtrl::ResetDocSettings();
    CMsgDll::SetLoadStrFunc(nullptr);
  }
  // Stories, grid lines, project data and design settings live here.
  DB_CDataBase* Pre() { return doc.GetMDBCtrl()->GetDB(); }
  // The analysis model, its results, the design results and the foundation-top tables live here.
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  void Stories(int n) {
    CClassStor* pStor = Pre()->GetClassStor();
    T_STOR_D base;
    ASSERT_TRUE(pStor->Get(kBase, base));
    // With the base at height 0, the tops of the stories lie at 3, 6 and 9 m, which the z values
    // of the fixture nodes rely on.
    base.dHeight = 0.0;
    ASSERT_TRUE(pStor->TR_Modify(kBase, base));
    for (int i = 1; i <= n; ++i) {
      T_STOR_D st;
      st.dHeight = 3.0;
      st.strName = std::to_string(i) + "F";
      ASSERT_TRUE(pStor->TR_Add(kBase + static_cast<UINT>(i), st));
    }
  }
  // The tables are completed first, while the sets are passed on as written. The units in the
  // header match those of SetUp.
  void Load(const std::string& tables, const std::string& sets = "[]") {
    const std::string text =
        R"({"format": "calyra-results", "version": 1, "units": {"force": "N", "length": "m"},
        "run": {"engineId": "linear", "state": "done", "families": ["static"]}, "tables": )" +
        CompleteTables(tables) + R"(, "sets": )" + sets + "}";
    std::string err;
    ASSERT_TRUE(CResultFixture::LoadText(text, "foundation.json", *doc.GetMDBCtrl(), err)) << err;
  }
  // An export of the story (0: none chosen) is running.
  void Exporting(UINT nStoryK, BOOL bConstructionStage = FALSE) {
    export_.reset();  // its destructor withdraws the live document
    // The assignment alone would destroy the old export after the new one has been constructed,
    // hence the reset above.
    export_ = std::make_unique<CVZQ_XmlDocument>(nullptr, std::make_unique<COptionsOnly>());
    EXPECT_EQ(export_->Export("unused.vqz", nStoryK, bConstructionStage, FALSE), 0);
  }
  std::map<UINT, int> NodeTable() {
    std::map<UINT, int> m;
    for (const auto& [k, r] : Post()->GetTable<CClassPNdtf>()->GetRecords()) m[k] = r.nFlag;
    return m;
  }
  template <class TABLE>
  std::vector<UINT> Keys() {
    std::vector<UINT> keys;
    Post()->GetTable<TABLE>()->GetKeyList(keys);
    return keys;
  }

  CDBDoc doc;
  // Declared after doc and so destroyed before it.
  std::unique_ptr<CVZQ_XmlDocument> export_;
};

// Three stories. Columns 101 (on the base story), 102 (on a restrained node of story 1) and 103
// (on a free node of story 1); beams 201 (top of story 1), 202 (0.01 below it), 203 (top of
// story 3, touching nothing), 204 (story 2, on column 102); wall-beam 205 (story 3, touching
// only beam 206) and beam 206 (story 3); column 107 without nodes.
const char* const kMembership = R"({
  "PNODE": [
    {"key": 1, "x": 0, "y": 0, "z": 0, "storyKey": 200000}, {"key": 2, "x": 0, "y": 0, "z": 3, "storyKey": 200001},
    {"key": 3, "x": 5, "y": 0, "z": 3, "storyKey": 200001}, {"key": 4, "x": 5, "y": 0, "z": 6, "storyKey": 200002},
    {"key": 5, "x": 8, "y": 0, "z": 3, "storyKey": 200001}, {"key": 6, "x": 8, "y": 0, "z": 6, "storyKey": 200002},
    {"key": 7, "x": 0, "y": 5, "z": 3, "storyKey": 200001}, {"key": 8, "x": 5, "y": 5, "z": 3, "storyKey": 200001},
    {"key": 9, "x": 0, "y": 6, "z": 2.99, "storyKey": 200001}, {"key": 10, "x": 5, "y": 6, "z": 2.99, "storyKey": 200001},
    {"key": 11, "x": 20, "y": 0, "z": 9, "storyKey": 200003}, {"key": 12, "x": 25, "y": 0, "z": 9, "storyKey": 200003},
    {"key": 13, "x": 5, "y": 5, "z": 6, "storyKey": 200002},
    {"key": 14, "x": 30, "y": 0, "z": 8, "storyKey": 200003}, {"key": 15, "x": 34, "y": 0, "z": 8, "storyKey": 200003},
    {"key": 16, "x": 30, "y": 0, "z": 9, "storyKey": 200003}, {"key": 17, "x": 34, "y": 0, "z": 9, "storyKey": 200003},
    {"key": 18, "x": 38, "y": 0, "z": 9, "storyKey": 200003}],
  "PCONS": [{"key": 3, "constraint": "001000"}, {"key": 5, "constraint": "110111"}],
  "PELEM": [{"key": 1, "elemType": 211, "nodes": [14, 15, 17, 16], "storyKey": 200003, "analysisMemberKey": 205}],
  "PMEMB": [
    {"key": 101, "membType": 101, "storyKey": 200001, "nodes": [1, 2]},
    {"key": 102, "membType": 101, "storyKey": 200002, "nodes": [3, 4]},
    {"key": 103, "membType": 101, "storyKey": 200002, "nodes": [5, 6]},
    {"key": 107, "membType": 101, "storyKey": 200001, "nodes": []},
    {"key": 201, "membType": 201, "storyKey": 200001, "nodes": [7, 8]},
    {"key": 202, "membType": 201, "storyKey": 200001, "nodes": [9, 10]},
    {"key": 203, "membType": 201, "storyKey": 200003, "nodes": [11, 12]},
    {"key": 204, "membType": 201, "storyKey": 200002, "nodes": [4, 13]},
    {"key": 205, "membType": 210, "storyKey": 200003, "nodes": [14, 15, 16, 17], "elems": [1],
     "corners": [14, 15, 16, 17]},
    {"key": 206, "membType": 201, "storyKey": 200003, "nodes": [17, 18]}]})";

TEST_F(FoundationConverterTest, EveryStoryDecidesWhichMembersStandOnTheFoundation) {
  Stories(3);
  Load(kMembership);
  // No export is running in this test: target 1 looks at every story and does not need one.
  CTestConverter conv;
  ASSERT_TRUE(conv.BuildFoundationTopTables(1));

  const std::vector<UINT> noKeys;
  // Node 3 has the constraint 001000 and carries column 102. Node 5 has 110111, which restrains
  // everything but the third direction, and column 103 on it does not count as standing.
  EXPECT_EQ(conv.m_arrColumnKey, (std::vector<UINT>{101, 102}))
      << "102 stands on a restrained node of the story below a selected story; 103 on a free one; 107 has no nodes";
  // Beam 204 is kept through column 102: they share node 4 at the top of story 2.
  EXPECT_EQ(conv.m_arrBeamKey, (std::vector<UINT>{201, 204}))
      << "202 lies 0.01 below the top; 203 and 206 touch nothing that stands (206 only the removed wall-beam 205)";
  EXPECT_EQ(conv.m_arrWallKey, noKeys) << "wall-beam 205 touches no foundation member";
  // The whole map is compared, so nodes of dropped members, such as 5 and 6 of column 103 or 9 and
  // 10 of beam 202, must be absent.
  const std::map<UINT, int> flags{{1, 1}, {2, 0}, {3, 0}, {4, 0}, {7, 1}, {8, 0}, {13, 0}};
  EXPECT_EQ(NodeTable(), flags) << "a beam of a selected story clears the flag its column set";
  // The list for the export holds the keys of the node table in rising order.
  EXPECT_EQ(conv.m_arrNodeKey, (std::vector<UINT>{1, 2, 3, 4, 7, 8, 13}));
  // With target 1 the column, beam and wall tables are written too, and agree with the key lists.
  EXPECT_EQ(Keys<CClassPCmtf>(), (std::vector<UINT>{101, 102}));
  EXPECT_EQ(Keys<CClassPBmtf>(), (std::vector<UINT>{201, 204}));
  EXPECT_EQ(Keys<CClassPWltf>(), noKeys);
}

TEST_F(FoundationConverterTest, AnExportSelectsItsStoryButNeverOneDirectlyAboveTheBase) {
  Stories(3);
  Load(kMembership);
  // 0 means that no story was chosen; both choices have to give the same result.
  for (UINT nStory : {0u, kS1}) {
    SCOPED_TRACE(nStory);
    Exporting(nStory);
    CTestConverter conv;
    // Target 0 takes the story from the running export.
    ASSERT_TRUE(conv.BuildFoundationTopTables(0));
    EXPECT_EQ(conv.m_arrColumnKey, (std::vector<UINT>{101})) << "only story 1 is looked at";
    // Beam 204 belongs to story 2, as does the column 102 it rests on, so both drop out together.
    EXPECT_EQ(conv.m_arrBeamKey, (std::vector<UINT>{201}));
    EXPECT_EQ(NodeTable(), (std::map<UINT, int>{{1, 1}, {2, 0}, {7, 1}, {8, 0}}));
  }
}

TEST_F(FoundationConverterTest, RequestSevenWritesOneUndoableStepAndFailuresWriteNothing) {
  Stories(3);
  Load(kMembership);
  CUndoCtrl* pUndo = Post()->GetUndoCtrl();
  const int undoBefore = pUndo->GetUndoCount();
  int allStories = 1;
  CDBDoc* pDoc = &doc;
  // The converter is given no document and works on the static current one, so this has to be the
  // fixture's.
  ASSERT_EQ(pDoc, CDBDoc::m_pDBDoc);
  {
    CTestConverter conv;
    ASSERT_TRUE(conv.BuildFoundationTopTables(allStories));
  }
  const std::map<UINT, int> first = NodeTable();
  const std::vector<UINT> beams = Keys<CClassPBmtf>();
  // The node, column, beam and wall tables are written within a single undo step.
  ASSERT_EQ(pUndo->GetUndoCount(), undoBefore + 1);
  // Index 0 is the latest step.
  EXPECT_EQ(pUndo->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_DB_MODELER_Create_Point"));
  {
    // The second run meets filled tables; rows left from the first would clash with the same keys
    // or remain as extras.
    CTestConverter again;
    ASSERT_TRUE(again.BuildFoundationTopTables(allStories));
  }
  EXPECT_EQ(NodeTable(), first) << "the tables are emptied first";
  EXPECT_EQ(Keys<CClassPBmtf>(), beams);

  // Without a target the member tables keep what they held.
  Exporting(0);
  {
    CTestConverter conv;
    ASSERT_TRUE(conv.BuildFoundationTopTables(0));
  }
  // This run found beam 201 alone, so the 204 still in the table shows that target 0 rewrites the
  // node table but not the member tables.
  EXPECT_EQ(Keys<CClassPBmtf>(), beams);
  EXPECT_EQ(Keys<CClassPCmtf>(), (std::vector<UINT>{101, 102}));
  EXPECT_EQ(NodeTable(), (std::map<UINT, int>{{1, 1}, {2, 0}, {7, 1}, {8, 0}}));
  // Takes back the run with target 0, whose node table had four rows, and brings back the seven of
  // the runs before it.
  ASSERT_TRUE(pUndo->Undo());
  EXPECT_EQ(NodeTable(), first) << "undo gives the previous tables back";

  // A failing add takes the whole step back.
  const int undoCount = pUndo->GetUndoCount();
  // Add 1 fails before anything is written; 3 and 5 fail after two and four adds, when the emptied
  // tables and the new rows both have to be rolled back.
  for (int nFail : {1, 3, 5}) {
    CTestConverter failing;
    failing.nFailAdd = nFail;
    EXPECT_FALSE(failing.BuildFoundationTopTables(allStories)) << nFail;
  }
  EXPECT_EQ(NodeTable(), first);
  EXPECT_EQ(Keys<CClassPBmtf>(), beams);
  // A step that failed leaves no entry to undo.
  EXPECT_EQ(pUndo->GetUndoCount(), undoCount);

  // Without a live export a zero target writes nothing.
  export_.reset();
  CTestConverter lone;
  // Target 0 has no story to take without a live export, so the call fails before the tables are
  // emptied.
  EXPECT_FALSE(lone.BuildFoundationTopTables(0));
  EXPECT_EQ(NodeTable(), first);
  EXPECT_EQ(pUndo->GetUndoCount(), undoCount);
}

TEST_F(FoundationConverterTest, AWallBeamGetsFourFoundationNodesAtItsStoryLevels) {
  Stories(1);
  // Column 301 from node 20 (base) to 21; wall-beam 302 over an opening, corners 22 and 23 at
  // 2 m, 21 and 24 at the top.
  Load(R"({
    "PNODE": [
      {"key": 20, "x": 0, "y": 10, "z": 0, "storyKey": 200000}, {"key": 21, "x": 0, "y": 10, "z": 3, "storyKey": 200001},
      {"key": 22, "x": 0, "y": 10, "z": 2, "storyKey": 200001}, {"key": 23, "x": 4, "y": 10, "z": 2, "storyKey": 200001},
      {"key": 24, "x": 4, "y": 10, "z": 3, "storyKey": 200001}],
    "PELEM": [{"key": 2, "elemType": 211, "nodes": [22, 23, 24, 21], "storyKey": 200001, "analysisMemberKey": 302}],
    "PMEMB": [
      {"key": 301, "membType": 101, "storyKey": 200001, "nodes": [20, 21]},
      {"key": 302, "membType": 210, "storyKey": 200001, "nodes": [22, 23, 21, 24], "elems": [2],
       "corners": [22, 23, 21, 24]}]})");
  CTestConverter conv;
  ASSERT_TRUE(conv.BuildFoundationTopTables(1));
  EXPECT_EQ(conv.m_arrWallKey, (std::vector<UINT>{302}));
  // PLookup gives a pointer into the map, null when the wall-beam got no nodes.
  const F_CurvMemb_D* made = conv.m_mapWallBeamNodes.PLookup(302);
  ASSERT_NE(made, nullptr);
  // The lower corners 22 and 23 at 2 m are projected to the base level 0. At (0, 10, 0) stands
  // node 20; at (4, 10, 0) there is none, so one is made with key 25, the next after the highest
  // key 24.
  EXPECT_EQ(made->nodes, (std::vector<UINT>{20, 25, 21, 24}))
      << "corner 1 lands on the column's base node, corner 2 on no node, corners 3 and 4 stay";
  const F_Node_D* node = conv.m_mapNode.PLookup(25);
  ASSERT_NE(node, nullptr);
  // The flag marks a node of the base level, as for node 20 in the table below.
  EXPECT_EQ(node->nFlag, 1);
  EXPECT_DOUBLE_EQ(node->x, 4.0);
  EXPECT_DOUBLE_EQ(node->y, 10.0);
  EXPECT_DOUBLE_EQ(node->z, 0.0);
  // The corner that met node 20 reuses it and makes nothing.
  EXPECT_EQ(conv.m_mapNode.GetCount(), 1);
  // Nodes 22 and 23 are absent: the wall record names 20 and 25 in their place.
  EXPECT_EQ(NodeTable(), (std::map<UINT, int>{{20, 1}, {21, 0}, {24, 0}, {25, 1}}));
  EXPECT_EQ(conv.m_arrNodeKey, (std::vector<UINT>{20, 21, 24, 25})) << "every node a wall record names is written";
}

// Both limits are tested from either side: 524287 is 2^19 - 1 and 255 is 2^8 - 1, while 524288 and
// 256 need one bit more. Kind 31 fills the 5 bits left of 32.
TEST(FoundationConverterKeys, PackedKeysHoldNineteenBitsOfMemberAndEightOfCase) {
  struct Case {
    UINT memb, lc, kind;
    bool packed;
  };
  for (const Case& c : {Case{300000, 5, 1, true}, Case{524287, 255, 31, true}, Case{0, 1, 9, true},
                        Case{524288, 5, 1, false}, Case{300000, 256, 1, false}}) {
    SCOPED_TRACE(c.memb);
    // A value that shows whether a refused call wrote to its output; it must still be 7
    // afterwards.
    UINT key = 7;
    // BOOL is an integer type, so it is turned into a bool before the comparison.
    EXPECT_EQ(CVZQ_DBConverter::PackKey(c.memb, c.lc, c.kind, key) != FALSE, c.packed);
    if (!c.packed) {
      EXPECT_EQ(key, 7u);
      // A refused key has nothing to unpack.
      continue;
    }
    UINT m = 0, lc = 0, kind = 0;
    CVZQ_DBConverter::UnpackKey(key, m, lc, kind);
    EXPECT_EQ(m, c.memb);
    EXPECT_EQ(lc, c.lc);
    EXPECT_EQ(kind, c.kind);
  }
}

TEST(FoundationConverterKeys, KeptCombinationsAreNumberedInTheirOrder) {
  // Keeping combinations needs no document, so none is given.
  CVZQ_DBConverter conv(nullptr);
  auto comb = [](const char* name, int kind, std::vector<int> itemTypes) {
    T_LCOM_D c;
    c.strName = name;
    c.nKind = kind;
    // The items differ by type alone; case key 1 and factor 1.0 are fillers.
    for (int t : itemTypes) c.items.push_back({t, 1, 1.0});
    return c;
  };
  // A and C are kept. B is dropped for its kind 5, D because one of its three items has type 15.
  conv.KeepLoadCombinations({comb("A", 0, {1}), comb("B", 5, {1}), comb("C", 1, {1, 1}), comb("D", 0, {1, 15, 1})});
  // Dropped combinations use up no number here: C is the third given but gets 2.
  EXPECT_EQ(conv.m_arrLoadGroupKey, (std::vector<UINT>{1, 2}));
  ASSERT_EQ(conv.m_mapLoadComb.GetCount(), 2);
  EXPECT_EQ(conv.m_mapLoadComb.PLookup(2)->strName, "C");
  // The size follows the four combinations given, not the two kept.
  EXPECT_EQ(conv.m_mapLoadComb.GetHashTableSize(), 4u) << "one bucket a generated combination";

  // A second call replaces the first result instead of adding to it.
  conv.KeepLoadCombinations({});
  EXPECT_TRUE(conv.m_arrLoadGroupKey.empty());
  EXPECT_EQ(conv.m_mapLoadComb.GetCount(), 0);
  // The table keeps one bucket even for an empty list.
  EXPECT_EQ(conv.m_mapLoadComb.GetHashTableSize(), 1u);
}

// Story 1 over the base: columns 501 (forces) and 502 (none), walls 503 (lower corners 4 m
// apart) and 504 (lower corners at one plan point), each standing on the base story. Static
// cases 1 "D", 2 "L", 3 "WP" and 4 "L" (no results), a settlement case 1, three construction
// stages of the dead load.
const char* const kLoadTables = R"({
  "PNODE": [
    {"key": 51, "x": 0, "y": 0, "z": 0, "storyKey": 200000}, {"key": 52, "x": 0, "y": 0, "z": 3, "storyKey": 200001},
    {"key": 53, "x": 10, "y": 0, "z": 0, "storyKey": 200000}, {"key": 54, "x": 10, "y": 0, "z": 3, "storyKey": 200001},
    {"key": 55, "x": 0, "y": 5, "z": 0, "storyKey": 200000}, {"key": 56, "x": 4, "y": 5, "z": 0, "storyKey": 200000},
    {"key": 57, "x": 0, "y": 5, "z": 3, "storyKey": 200001}, {"key": 58, "x": 4, "y": 5, "z": 3, "storyKey": 200001},
    {"key": 59, "x": 0, "y": 9, "z": 0, "storyKey": 200000}, {"key": 60, "x": 0, "y": 9, "z": 0, "storyKey": 200000},
    {"key": 61, "x": 0, "y": 9, "z": 3, "storyKey": 200001}, {"key": 62, "x": 0, "y": 9, "z": 3, "storyKey": 200001}],
  "PMEMB": [
    {"key": 501, "membType": 101, "storyKey": 200001, "nodes": [51, 52], "materialType": "C"},
    {"key": 502, "membType": 101, "storyKey": 200001, "nodes": [53, 54], "materialType": "S"},
    {"key": 503, "membType": 202, "storyKey": 200001, "nodes": [55, 56, 58, 57], "corners": [55, 56, 57, 58]},
    {"key": 504, "membType": 202, "storyKey": 200001, "nodes": [59, 60, 62, 61], "corners": [59, 60, 61, 62]}],
  "PWALL": [{"key": 1, "analysisMemberKey": 503}, {"key": 2, "analysisMemberKey": 504}],
  "PSTLD": [{"key": 1, "type": "D", "name": "DL"}, {"key": 2, "type": "L", "name": "LL"},
            {"key": 3, "type": "WP", "name": "WPX"}, {"key": 4, "type": "L", "name": "LL2"}],
  "PERSQ": [{"key": 1, "count": 3}, {"key": 2, "count": 3}, {"key": 3, "count": 3}]})";

// One row of column forces. The values stand in the order N, Qy, Qz, a zero, My, Mz, as the column
// load test reads them back. The row key is made from set and entity: set 2 and column 501 give
// 521.
std::string Column(int set, int entity, double n) {
  return R"({"key": )" + std::to_string(set * 10 + entity) + R"(, "setKey": )" + std::to_string(set) +
         R"(, "entityKey": )" + std::to_string(entity) + R"(, "values": [)" + std::to_string(n) +
         ", 1, 2, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}";
}

// Each set gives column 501 its own axial force (10, 20, 30, 50 and 61 to 63), so a force taken
// from the wrong set shows. Static case 4 gets no set, and column 502 no row.
std::string LoadSets() {
  // Kind 1 is a static case and kind 9 a settlement case; stage 0 stands for the ordinary result,
  // 1 to 3 for the construction stages.
  auto set = [](int key, int kind, int lc, int stage, const std::string& values) {
    return R"({"key": )" + std::to_string(key) + R"(, "kind": )" + std::to_string(kind) + R"(, "caseKey": )" +
           std::to_string(lc) + R"(, "stage": )" + std::to_string(stage) + R"(, "family": "static", "values": )" +
           values + "}";
  };
  // The entity keys are those of the PWALL rows, not of the members: 1 leads to wall 503 and 2 to
  // wall 504. The walls have forces in set 1 alone.
  const std::string walls = R"(, "MBWC": [
    {"key": 1, "setKey": 1, "entityKey": 1, "values": [100, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]},
    {"key": 2, "setKey": 1, "entityKey": 2, "values": [100, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]}])";
  return "[" + set(1, 1, 1, 0, R"({"MBCL": [)" + Column(1, 501, 10) + "]" + walls + "}") + ", " +
         set(2, 1, 2, 0, R"({"MBCL": [)" + Column(2, 501, 20) + "]}") + ", " +
         set(3, 1, 3, 0, R"({"MBCL": [)" + Column(3, 501, 30) + "]}") + ", " +
         set(5, 9, 1, 0, R"({"MBCL": [)" + Column(5, 501, 50) + "]}") + ", " +
         set(6, 1, 1, 1, R"({"MBCL": [)" + Column(6, 501, 61) + "]}") + ", " +
         set(7, 1, 1, 2, R"({"MBCL": [)" + Column(7, 501, 62) + "]}") + ", " +
         set(8, 1, 1, 3, R"({"MBCL": [)" + Column(8, 501, 63) + "]}") + "]";
}

// The expected keys are built by the converter's own function, whose bit layout has a test of its
// own above. A failed packing is reported and gives 0.
UINT Pack(UINT memb, UINT lc, UINT kind) {
  UINT key = 0;
  EXPECT_TRUE(CVZQ_DBConverter::PackKey(memb, lc, kind, key));
  return key;
}

class FoundationLoadTest : public FoundationConverterTest {
 protected:
  void SetUp() override {
    FoundationConverterTest::SetUp();
    Stories(1);
    // The result sets are loaded along with the tables, since their rows refer to the members and
    // walls there.
    Load(kLoadTables, LoadSets());
  }
  // The converter of an export with or without construction stages, after its load step and
  // with every load case numbered.
  std::unique_ptr<CTestConverter> Converted(BOOL bStages) {
    // Comes before the table step, which is run with target 0 and so takes its story from this
    // export.
    Exporting(0, bStages);
    auto conv = std::make_unique<CTestConverter>();
    EXPECT_TRUE(conv->BuildFoundationTopTables(0));
    conv->ConvertLoads();
    // Filling a load case gives it its number, in list order. The column, wall and combination
    // records filled later refer to these numbers.
    for (UINT key : conv->m_arrLoadCaseKey) {
      vzq::S_LoadCase_D rec;
      EXPECT_TRUE(conv->FillLoadCase(key, rec));
      cases.push_back(rec);
    }
    return conv;
  }
  // Collected by Converted in the order of the numbers: case number n is at index n - 1.
  std::vector<vzq::S_LoadCase_D> cases;
};

TEST_F(FoundationLoadTest, ExportedCasesSkipExcludedTypesAndKeepCasesWithoutForces) {
  auto conv = Converted(FALSE);
  EXPECT_EQ(conv->m_arrColumnKey, (std::vector<UINT>{501, 502}));
  EXPECT_EQ(conv->m_arrWallKey, (std::vector<UINT>{503, 504}));
  // A load case key holds member 0. The last one is settlement case 1, told from static case 1 by
  // its kind 9.
  EXPECT_EQ(conv->m_arrLoadCaseKey, (std::vector<UINT>{Pack(0, 1, 1), Pack(0, 2, 1), Pack(0, 4, 1), Pack(0, 1, 9)}))
      << "no \"WP\" case; case 4 has no forces and is listed all the same";
  // Case 3 has a force of 30 for this column, but its type is excluded; case 4 has none to export.
  EXPECT_EQ(conv->m_arrColumnLoadKey, (std::vector<UINT>{Pack(501, 1, 1), Pack(501, 2, 1), Pack(501, 1, 9)}));
  // The order of this list sets the record numbers of the wall loads, so 504 becomes record 1.
  EXPECT_EQ(conv->m_arrWallLoadKey, (std::vector<UINT>{Pack(504, 1, 1), Pack(503, 1, 1)}));
  // The stage results are in the sets, but this export did not ask for them.
  EXPECT_TRUE(conv->m_arrCSColumnLoadKey.empty());
  EXPECT_TRUE(conv->m_arrCSWallLoadKey.empty());

  struct Expect {
    const char* name;
    int caseType, loadType;
  };
  // The settlement case has no PSTLD row: its name and types come from the converter.
  const Expect expected[] = {{"DL", 1, 1}, {"LL", 1, 2}, {"LL2", 1, 2}, {"Settlement", 6, 11}};
  ASSERT_EQ(cases.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(cases[i].Name, expected[i].name);
    EXPECT_EQ(cases[i].LoadCaseType, expected[i].caseType);
    EXPECT_EQ(cases[i].LoadType, expected[i].loadType);
  }

  // Column loads: their numbers, the numbers of their cases and the forces.
  std::vector<UINT> loadKeys;
  // A copy, because FillColumnLoad replaces the packed key by the record number; the list itself
  // must keep its packed keys.
  for (UINT key : conv->m_arrColumnLoadKey) {
    vzq::S_ColumnLoad_D rec;
    ASSERT_TRUE(conv->FillColumnLoad(key, rec));
    EXPECT_EQ(rec.ColumnKey, 501u);
    EXPECT_DOUBLE_EQ(rec.Qy, 1.0);
    EXPECT_DOUBLE_EQ(rec.Qz, 2.0);
    EXPECT_DOUBLE_EQ(rec.My, 3.0);
    EXPECT_DOUBLE_EQ(rec.Mz, 4.0);
    // Two numbers in one value: 304 is record 3 for load case number 4.
    loadKeys.push_back(key * 100 + rec.LoadKey);
  }
  EXPECT_EQ(loadKeys, (std::vector<UINT>{101, 202, 304})) << "record number, then its load case's number";
}

TEST_F(FoundationLoadTest, WallLoadsCarryTheAxialForceAndMomentAsALinearLineLoad) {
  auto conv = Converted(FALSE);
  struct Expect {
    UINT wall;
    double f1, f2, x2;
  };
  // N = 100 and M = 10. Wall 503 is 4 long: -100/4 = -25, and 6 * 10 / 4² = 3.75 gives -21.25 and
  // -28.75 at its ends. Wall 504 has no length and is counted as 1 long: -100 and 60 give -40 and
  // -160, with X2 left at 0.
  const Expect expected[] = {{504, -40.0, -160.0, 0.0}, {503, -21.25, -28.75, 4.0}};
  for (size_t i = 0; i < conv->m_arrWallLoadKey.size(); ++i) {
    UINT key = conv->m_arrWallLoadKey[i];
    vzq::S_WallLoad_D rec;
    ASSERT_TRUE(conv->FillWallLoad(key, rec));
    SCOPED_TRACE(rec.WallKey);
    // The packed key passed in has become the record number.
    EXPECT_EQ(key, i + 1);
    EXPECT_EQ(rec.WallKey, expected[i].wall);
    EXPECT_EQ(rec.OrgMemberKey, expected[i].wall);
    EXPECT_EQ(rec.LoadKey, 1u);
    EXPECT_EQ(rec.DistanceRatio, (std::vector<double>{0.0, 1.0}));
    ASSERT_EQ(rec.Force.size(), 2u);
    EXPECT_DOUBLE_EQ(rec.Force[0], expected[i].f1);
    EXPECT_DOUBLE_EQ(rec.Force[1], expected[i].f2);
    EXPECT_DOUBLE_EQ(rec.X2, expected[i].x2);
  }
}

TEST_F(FoundationLoadTest, ConstructionStagesFollowTheOrdinaryColumnLoads) {
  auto conv = Converted(TRUE);
  // For a stage load the middle part of the key is the stage number, not a load case.
  EXPECT_EQ(conv->m_arrCSColumnLoadKey, (std::vector<UINT>{Pack(501, 1, 1), Pack(501, 2, 1), Pack(501, 3, 1)}));
  EXPECT_TRUE(conv->m_arrCSWallLoadKey.empty()) << "the walls have no forces at the stages";
  // The ordinary loads are filled first, as in an export: they take the numbers 1 to 3, and the
  // stages go on from there.
  for (UINT key : conv->m_arrColumnLoadKey) {
    vzq::S_ColumnLoad_D rec;
    ASSERT_TRUE(conv->FillColumnLoad(key, rec));
  }
  int stage = 1;
  for (UINT key : conv->m_arrCSColumnLoadKey) {
    vzq::S_CSColumnLoad_D rec;
    ASSERT_TRUE(conv->FillCSColumnLoad(key, rec));
    // Stages 1, 2 and 3 become records 4, 5 and 6: one numbering serves both kinds of column load.
    EXPECT_EQ(key, static_cast<UINT>(3 + stage));
    EXPECT_EQ(rec.nStageNo, stage);
    EXPECT_EQ(rec.LoadKey, 1u) << "the dead-load case";
    // The sets of the stages hold the axial forces 61, 62 and 63.
    EXPECT_DOUBLE_EQ(rec.N, 60.0 + stage);
    ++stage;
  }
}

TEST_F(FoundationLoadTest, FailedQueriesAndUnexportedCasesLeaveGapsInTheNumbers) {
  auto conv = Converted(FALSE);
  std::vector<int> results;
  // The key in the middle has no forces behind it, so its query fails between two that succeed.
  for (UINT key : {Pack(501, 1, 1), Pack(502, 1, 1), Pack(501, 2, 1)}) {
    vzq::S_ColumnLoad_D rec;
    results.push_back(conv->FillColumnLoad(key, rec) ? static_cast<int>(key) : 0);
  }
  EXPECT_EQ(results, (std::vector<int>{1, 0, 3})) << "column 502 has no forces: its number is used up";

  T_LCOM_D sum;
  sum.strName = "1.2DL+1.6LL";
  sum.items = {{T_LCOM_D::ITEM_STATIC_CASE, 1, 1.2}, {T_LCOM_D::ITEM_STATIC_CASE, 2, 1.6}};
  T_LCOM_D wind = sum;
  wind.nKind = 1;
  // Static case 3 is the "WP" case, which got no number in the load case list.
  wind.items.push_back({T_LCOM_D::ITEM_STATIC_CASE, 3, 1.0});
  T_LCOM_D allowable = sum;
  allowable.nKind = 1;
  // Their kinds are 0 and 1, so all three are kept and numbered 1 to 3; the one with the wind case
  // fails later, when its group is filled.
  conv->KeepLoadCombinations({sum, wind, allowable});
  std::vector<UINT> written;
  vzq::S_LoadGroup_D last;
  for (UINT n : conv->m_arrLoadGroupKey) {
    vzq::S_LoadGroup_D rec;
    if (conv->FillLoadGroup(n, rec)) {
      written.push_back(n);
      last = rec;
    }
  }
  // Number 2 stays unused, unlike combinations dropped while keeping, which leave no gap.
  EXPECT_EQ(written, (std::vector<UINT>{1, 3})) << "a combination with the \"WP\" case is not written";
  // Kind 1 of the combination appears as group type 2.
  EXPECT_EQ(last.GroupType, 2);
  // The rates name the exported numbers of the load cases, which are 1 and 2 for static cases 1
  // and 2.
  EXPECT_EQ(last.LoadRateList, (std::vector<vzq::F_LoadGroupRate>{{0, 1, 1.2}, {0, 2, 1.6}}));
}

TEST_F(FoundationConverterTest, GridLinesListTheirExportedDummyLinesPointsAndCurves) {
  CClassTrln* pTrln = Pre()->GetTable<CClassTrln>();
  CClassDmln* pDmln = Pre()->GetTable<CClassDmln>();
  CClassDmpt* pDmpt = Pre()->GetTable<CClassDmpt>();
  CClassCdln* pCdln = Pre()->GetTable<CClassCdln>();
  T_TRLN_D grid;
  grid.dX = 1.5;
  grid.dY = 2.5;
  grid.dValue = 9.0;
  ASSERT_TRUE(pTrln->TR_Add(1, grid));
  ASSERT_TRUE(pTrln->TR_Add(2, grid));  // without dummy lines
  // Point p lies at x = p, so a record's x tells which point it came from.
  for (UINT p = 1; p <= 5; ++p) ASSERT_TRUE(pDmpt->TR_Add(p, T_DMPT_D{double(p), 0.0, 0, 1, 7.0}));
  T_CDLN_D curve;
  // Six different values show which of them are exported: all but the third, as the check of the
  // curve record below shows.
  curve.dValue = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(pCdln->TR_Add(8, curve));
  // Lines 1 and 2 share point 2; line 3 is flagged; line 4 is curved.
  const T_DMLN_D lines[] = {{1, 0, 0, 1, 2, 0}, {1, 0, 0, 2, 3, 0}, {1, 0, 1, 4, 5, 0}, {1, 0, 0, 3, 1, 8}};
  // Keys start at 1, array indices at 0.
  for (UINT k = 1; k <= 4; ++k) ASSERT_TRUE(pDmln->TR_Add(k, lines[k - 1]));

  // The order in which dummy lines and points are listed is left open, so the lists are sorted
  // before comparing.
  auto sorted = [](std::vector<UINT> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  {
    CTestConverter conv;
    conv.ConvertGridLines();
    // Grid 2 has no dummy lines and is listed all the same.
    EXPECT_EQ(conv.m_arrGridLineKey, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(sorted(conv.m_arrDummyLineKey), (std::vector<UINT>{1, 2, 4}));
    // Points 1, 2 and 3 are each used by two of the exported lines but are listed once.
    EXPECT_EQ(sorted(conv.m_arrDummyPointKey), (std::vector<UINT>{1, 2, 3})) << "the flagged line's points neither";
    EXPECT_EQ(conv.m_arrCurvInfoKey, (std::vector<UINT>{8}));

    vzq::S_GridLine_D g;
    vzq::S_DummyPoint_D p;
    vzq::S_DummyLine_D l;
    vzq::S_CurvInfo_D c;
    ASSERT_TRUE(conv.FillGridLine(1, g) && conv.FillDummyPoint(3, p) && conv.FillDummyLine(4, l) && conv.FillCurvInfo(8, c));
    // Values of several fields are put into one vector, so a single check shows them together when
    // it fails.
    EXPECT_EQ(std::vector<double>({g.dX, g.dY, g.dExtra}), std::vector<double>({1.5, 2.5, 9.0}));
    EXPECT_EQ(std::vector<double>({double(p.GridLineKey), p.x, p.z}), std::vector<double>({1, 3, 7}));
    EXPECT_EQ(std::vector<int>({l.GridLineKey, l.DmptKey1, l.DmptKey2, l.CurvInfoKey}), std::vector<int>({1, 3, 1, 8}));
    EXPECT_EQ(std::vector<double>({c.dCx, c.dCy, c.dRadius, c.dAngleStart, c.dAngleEnd}),
              std::vector<double>({1, 2, 4, 5, 6}));
  }
  CTestConverter conv;
  conv.nUnreadableLine = 2;
  conv.ConvertGridLines();
  EXPECT_EQ(sorted(conv.m_arrDummyLineKey), (std::vector<UINT>{1, 4})) << "only the unreadable line is left out";
  EXPECT_EQ(sorted(conv.m_arrDummyPointKey), (std::vector<UINT>{1, 2, 3}));
}

TEST_F(FoundationConverterTest, TheUnitFlagNamesTheDocumentsLengthAndForceUnits) {
  struct Case {
    int length, force;  // the document's unit indices
    int nLength, nForce;
  };
  // The lengths run the other way round, indices 0, 1, 2 giving 3, 2, 1; a force index is raised
  // by one.
  for (const Case& c : {Case{0, 0, 3, 1}, Case{1, 1, 2, 2}, Case{2, 2, 1, 3}, Case{2, 3, 1, 4}}) {
    SCOPED_TRACE(std::to_string(c.length) + "/" + std::to_string(c.force));
    // Read first and changed in two places, so the other unit indices keep their values.
    T_UNIT_INDEX index = CUnitIndexCtrl::GetUnitIndexCurrent();
    index.nLength = c.length;
    index.nForce = c.force;
    ASSERT_TRUE(CUnitIndexCtrl::SetUnitIndexCurrent(index));
    CTestConverter conv;
    vzq::S_UnitFlag_D rec;
    EXPECT_EQ(conv.FillUnitFlag(rec), 1);
    EXPECT_EQ(rec.Length, c.nLength);
    EXPECT_EQ(rec.Force, c.nForce);
  }
}

TEST_F(FoundationConverterTest, ProjectInfoTakesItsTextsAndJoinsTheCheckers) {
  CTestConverter conv;
  vzq::S_ProjectInfo_D rec;
  // The return value tells whether there was a record to read; the texts stay empty.
  EXPECT_EQ(conv.FillProjectInfo(rec), 0) << "a model without title data";
  EXPECT_EQ(rec.ProjectName, "");

  T_PJCF_D pj;
  // Texts 10 to 15 are left empty here; 11 and 13 are set below, which leaves gaps on both sides
  // of each.
  for (size_t n = 1; n <= 20; ++n)
    if (n < 10 || n > 15) pj.strText[n - 1] = "t" + std::to_string(n);
  pj.strText[10] = "김검토";  // text 11
  pj.strText[12] = "B";       // text 13
  ASSERT_TRUE(Pre()->GetTable<CClassPjcf>()->TR_Add(CClassPjcf::kKey, pj));
  EXPECT_EQ(conv.FillProjectInfo(rec), 1);
  // Text 10 is put first as it is, and a later text adds ";" and itself if it is not empty. So the
  // empty 12 leaves no second separator between 11 and 13.
  EXPECT_EQ(rec.Checker, ";김검토;B") << "without text 10 the list begins with \";\"";
  const std::vector<std::string> got{rec.ProjectName, rec.ClientCompany,     rec.DesignConsultant, rec.Designer,
                                     rec.DesignerEMail, rec.DesignerAddress, rec.DesignerTelephone, rec.DesignerFax,
                                     rec.Verifier,      rec.Comments};
  // The numbers in the texts show their source: the client is text 8, the designer text 3.
  // Consultant and verifier get no text.
  EXPECT_EQ(got, (std::vector<std::string>{"t1", "t8", "", "t3", "t4", "t5", "t6", "t7", "", "t20"}));

  pj.strText[9] = "A";  // text 10
  ASSERT_TRUE(Pre()->GetTable<CClassPjcf>()->TR_Modify(CClassPjcf::kKey, pj));
  // Emptied before the second fill, so that the list is not mistaken for what the first one left.
  rec.Initialize();
  conv.FillProjectInfo(rec);
  EXPECT_EQ(rec.Checker, "A;김검토;B");
}

TEST_F(FoundationConverterTest, ParameterCarriesReductionBasementGroundAndTheStiffnessFile) {
  Stories(3);
  CTestConverter conv;
  vzq::S_Parameter_D rec;
  EXPECT_EQ(conv.FillParameter(rec), 0) << "no live-load reduction record";
  // Without a record the factors are 1.0, which reduces nothing.
  EXPECT_EQ(rec.ReductFactor1, 1.0);
  EXPECT_EQ(rec.HaveBasement, 0);

  T_LLCT_D llct;
  // Factors are stored with the switch off, to show that the switch decides and not their
  // presence.
  llct.bUse = 0;
  llct.dFactor = {0.5, 0.6, 0.7, 0.8, 0.9, 0.95};
  ASSERT_TRUE(Pre()->GetTable<CClassLlct>()->TR_Add(CClassLlct::kKey, llct));
  rec.Initialize();
  EXPECT_EQ(conv.FillParameter(rec), 1);
  EXPECT_EQ((std::vector<double>{rec.ReductFactor1, rec.ReductFactor2, rec.ReductFactor3, rec.ReductFactor4,
                                 rec.ReductFactor5, rec.ReductFactor6}),
            std::vector<double>(6, 1.0))
      << "the switch is off";
  EXPECT_EQ(rec.HaveBasement, 0);
  EXPECT_EQ(rec.BasementFloorElev, 0.0);
  EXPECT_EQ(rec.StiffnessResultFileName, "");

  llct.bUse = 1;
  ASSERT_TRUE(Pre()->GetTable<CClassLlct>()->TR_Modify(CClassLlct::kKey, llct));
  CClassStor* pStor = Pre()->GetClassStor();
  T_STOR_D st;
  // The copy of story 1 is also written to story 2 below, with another height.
  ASSERT_TRUE(pStor->Get(kS1, st));
  st.dHeight = 3.0;
  ASSERT_TRUE(pStor->TR_Modify(kS1, st));
  st.dHeight = 4.5;
  ASSERT_TRUE(pStor->TR_Modify(kS1 + 1, st));
  // Stories 1 and 2 become basements; story 3 gets no record and must not count.
  for (UINT k : {kS1, kS1 + 1}) ASSERT_TRUE(Pre()->GetTable<CClassBsmt>()->TR_Add(k, T_BSMT_D{}));
  T_GRND_D ground;
  ground.dGroundLevel = -0.3;
  ground.dWaterLevel = -5.0;
  ASSERT_TRUE(Pre()->GetTable<CClassGrnd>()->TR_Add(CClassGrnd::kRecordKey, ground));
  rec.Initialize();
  EXPECT_EQ(conv.FillParameter(rec), 1);
  EXPECT_EQ((std::vector<double>{rec.ReductFactor1, rec.ReductFactor6}), (std::vector<double>{0.5, 0.95}));
  EXPECT_EQ(rec.HaveBasement, 1);
  // The two basement heights added up below zero: -(3.0 + 4.5) = -7.5.
  EXPECT_DOUBLE_EQ(rec.BasementFloorElev, -7.5);
  EXPECT_EQ(rec.OutsideDesignElev, -0.3);
  EXPECT_EQ(rec.WaterElev, -5.0);

  // The stiffness file is named only for an export that asks for the stiffness.
  g_bExportStiffness = TRUE;
  rec.Initialize();
  // The reduction record is there, and the result is 0 all the same because of the missing file
  // name.
  EXPECT_EQ(conv.FillParameter(rec), 0) << "a model without a file gives the stiffness file no name";
  doc.SetPathName("/work/models/Tower.tvlq", false);
  rec.Initialize();
  EXPECT_EQ(conv.FillParameter(rec), 1);
  // The path of the model with its extension replaced.
  EXPECT_EQ(rec.StiffnessResultFileName, "/work/models/Tower.stf");
  // The switch is global, so it is turned off again here, which also serves the last check.
  g_bExportStiffness = FALSE;
  rec.Initialize();
  conv.FillParameter(rec);
  EXPECT_EQ(rec.StiffnessResultFileName, "");
}

// A column 601 from the base node 1 up to node 2 on element 11 (offset record), a column 602 on
// element 12 without one and a column 603 without elements; wall 701 (corners 1, 3, 4, 2,
// element 21 with a plate offset), a curved beam 801 from (0, 0, 0) to (6, 0, 0) on element 31
// with its curve record, and two wall-beams (type 210) 702 and 703 on element 22.
const char* const kMembers = R"({
  "PNODE": [
    {"key": 1, "x": 0, "y": 0, "z": 0, "storyKey": 200000}, {"key": 2, "x": 0, "y": 0, "z": 3, "storyKey": 200001},
    {"key": 3, "x": 6, "y": 0, "z": 0, "storyKey": 200000}, {"key": 4, "x": 6, "y": 0, "z": 3, "storyKey": 200001},
    {"key": 5, "x": 3, "y": 1, "z": 0, "storyKey": 200000}],
  "PNDTF": [{"key": 1, "nodeKey": 1, "flag": 1}, {"key": 3, "nodeKey": 3, "flag": 0}],
  "PELEM": [
    {"key": 11, "elemType": 101, "sectionKey": 7, "materialKey": 2, "beta": 90, "nodes": [1, 2], "analysisMemberKey": 601},
    {"key": 12, "elemType": 101, "sectionKey": 7, "materialKey": 2, "nodes": [3, 4], "analysisMemberKey": 602},
    {"key": 21, "elemType": 201, "sectionKey": 4, "materialKey": 2, "nodes": [1, 3, 4, 2], "analysisMemberKey": 701},
    {"key": 22, "elemType": 211, "sectionKey": 4, "materialKey": 2, "nodes": [1, 3, 4, 2], "analysisMemberKey": 702},
    {"key": 31, "elemType": 101, "sectionKey": 8, "materialKey": 2, "nodes": [1, 3], "curve": true, "curveKey": 31,
     "analysisMemberKey": 801}],
  "POFFS": [{"key": 11, "type": 1, "offset": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6]}],
  "PPOFS": [{"key": 21, "slabEccentricity": 0.2}],
  "PCURV": [{"key": 31, "ratio": 0.25, "side": 0}],
  "PMEMB": [
    {"key": 601, "membType": 101, "storyKey": 200001, "nodes": [1, 2], "elems": [11], "materialType": "C"},
    {"key": 602, "membType": 101, "storyKey": 200001, "nodes": [3, 4], "elems": [12], "materialType": "C"},
    {"key": 603, "membType": 101, "storyKey": 200001, "nodes": [3, 4], "materialType": "C"},
    {"key": 701, "membType": 202, "storyKey": 200001, "nodes": [1, 3, 4, 2], "elems": [21], "corners": [1, 3, 2, 4]},
    {"key": 702, "membType": 210, "storyKey": 200001, "nodes": [1, 3, 4, 2], "elems": [22], "corners": [1, 3, 2, 4]},
    {"key": 703, "membType": 210, "storyKey": 200001, "nodes": [1, 3, 4, 2], "elems": [22], "corners": [1, 3, 2, 4]},
    {"key": 801, "membType": 201, "storyKey": 200001, "nodes": [1, 3], "elems": [31]}]})";

TEST_F(FoundationConverterTest, NodesAreTheFoundationTopNodesNumberedInKeyOrder) {
  Stories(1);
  Load(kMembers);
  CTestConverter conv;
  F_Node_D made;
  made.nFlag = 1;
  made.x = 9.0;
  made.y = 8.0;
  made.z = 7.0;
  // Placed directly in the map, which otherwise BuildFoundationTopTables fills.
  conv.m_mapNode.SetAt(3, made);  // a node made for a wall-beam at the place of node 3
  struct Case {
    UINT key;
    int filled, id, base;
    double x, z;
  };
  // For node 3 the place comes from the made node (9 and 7 instead of 6 and 0), but the base flag
  // comes from the table: 0, although the made node says 1. Its ID is 2 as the second
  // foundation-top node.
  for (const Case& c : {Case{1, 1, 1, 1, 0, 0}, Case{3, 1, 2, 0, 9, 7}, Case{2, 0, 0, 0, 0, 3}}) {
    SCOPED_TRACE(c.key);
    vzq::S_Node_D rec;
    EXPECT_EQ(conv.FillNode(c.key, rec), c.filled) << "node 2 exists but is no foundation-top node";
    // A node that was not filled has no values to compare.
    if (!c.filled) continue;
    EXPECT_EQ(rec.ID, c.id);
    EXPECT_EQ(rec.bBaseStoryNode, c.base);
    EXPECT_EQ(rec.x, c.x);
    EXPECT_EQ(rec.z, c.z);
  }
}

TEST_F(FoundationConverterTest, ColumnsTakeTheirFirstElementAndItsOffsets) {
  Stories(1);
  Load(kMembers);
  CTestConverter conv;
  vzq::S_Column_D rec;
  ASSERT_EQ(conv.FillColumn(601, rec), 1);
  EXPECT_EQ(rec.PNodeK, (std::vector<UINT>{1, 2}));
  // Section, material and angle are those of element 11; the member row itself holds none of them.
  EXPECT_EQ((std::vector<double>{double(rec.Section), double(rec.Material), rec.BetaAngle}),
            (std::vector<double>{7, 2, 90}));
  // The six offsets go in order: x, y, z of the lower end, then x, y, z of the upper end.
  EXPECT_EQ((std::vector<double>{rec.Ecx1, rec.Ecy1, rec.Ecz1, rec.Ecx2, rec.Ecy2, rec.Ecz2}),
            (std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6}));
  EXPECT_EQ(rec.bBrace, 0);

  // The record is used again, and offsets left over from column 601 would spoil the next check.
  rec.Initialize();
  ASSERT_EQ(conv.FillColumn(602, rec), 1);
  EXPECT_EQ(rec.Section, 7u);
  EXPECT_EQ((std::vector<double>{rec.Ecx1, rec.Ecy1, rec.Ecz1, rec.Ecx2, rec.Ecy2, rec.Ecz2}),
            std::vector<double>(6, 0.0))
      << "no offset record";

  // A column without elements is written with its nodes and no section, and the export goes on.
  rec.Initialize();
  ASSERT_EQ(conv.FillColumn(603, rec), 1);
  EXPECT_EQ(rec.PNodeK, (std::vector<UINT>{3, 4}));
  EXPECT_EQ(rec.Section, 0u);
  // An unknown member fails, unlike a known one without elements.
  EXPECT_EQ(conv.FillColumn(999, rec), 0);
}

TEST_F(FoundationConverterTest, WallsTakeCornersThicknessAndPlateOffsetAndWallBeamsTheirMadeNodes) {
  Stories(1);
  Load(kMembers);
  CTestConverter conv;
  F_CurvMemb_D made;
  made.nMembK = 702;
  // The made list names nodes 40 and 41, which are not in the tables: the converter must take them
  // as they are.
  made.nodes = {1, 3, 40, 41};
  conv.m_mapWallBeamNodes.SetAt(702, made);

  vzq::S_Wall_D wall;
  ASSERT_EQ(conv.FillWall(701, wall), 1);
  // The corners of the member in their own order, 1, 3, 2, 4, not its node list 1, 3, 4, 2.
  EXPECT_EQ(wall.PNodeK, (std::vector<UINT>{1, 3, 2, 4}));
  // The section key of the element, not a measure.
  EXPECT_EQ(wall.Thickness, 4u);
  EXPECT_EQ(wall.bWallLL, 0);
  // The single plate offset of 0.2 is written at both ends in z.
  EXPECT_EQ((std::vector<double>{wall.Ecx1, wall.Ecz1, wall.Ecz2}), (std::vector<double>{0, 0.2, 0.2}));

  vzq::S_Wall_D beam;
  ASSERT_EQ(conv.FillWall(702, beam), 1);
  // Type 210 is marked as a wall-beam, while the ordinary wall above has 0.
  EXPECT_EQ(beam.bWallLL, 1);
  EXPECT_EQ(beam.PNodeK, (std::vector<UINT>{1, 3, 40, 41}));
  EXPECT_EQ(beam.Thickness, 4u);

  // A wall-beam without its foundation nodes would name node 0 four times: it is left out.
  vzq::S_Wall_D bare;
  EXPECT_EQ(conv.FillWall(703, bare), 0);
  made.nodes.pop_back();
  // Replaces the entry of 702, which now has three nodes.
  conv.m_mapWallBeamNodes.SetAt(702, made);
  EXPECT_EQ(conv.FillWall(702, bare), 0) << "three made nodes are not enough";
}

TEST_F(FoundationConverterTest, ACurvedBeamCarriesTheCentreAndRadiusOfItsArc) {
  Stories(1);
  Load(kMembers);
  CTestConverter conv;
  vzq::S_Beam_D rec;
  ASSERT_EQ(conv.FillBeam(801, rec), 1);
  EXPECT_EQ(rec.PNodeK, (std::vector<UINT>{1, 3}));
  EXPECT_EQ(rec.Curve, 1);
  EXPECT_DOUBLE_EQ(rec.CenterPoint[0], 3.0);
  EXPECT_DOUBLE_EQ(rec.CenterPoint[1], -2.25) << "the arc bulges to the left of 1 → 3: the centre lies right";
  EXPECT_DOUBLE_EQ(rec.CenterPoint[2], 0.0);
  // The rise is 0.25 * 6 = 1.5. The radius is (3² + 1.5²) / (2 * 1.5) = 3.75, and the centre lies
  // 3.75 - 1.5 = 2.25 from the chord.
  EXPECT_DOUBLE_EQ(rec.Radius, 3.75);

  vzq::S_Beam_D column;
  EXPECT_EQ(conv.FillBeam(601, column), 1) << "a member that is no beam is written as reset";
  // Returning 1 lets the export go on; the empty node list shows that nothing of the column was
  // taken.
  EXPECT_TRUE(column.PNodeK.empty());
}

TEST(FoundationArc, TheCentreLiesAwayFromTheBulgeAtTheEndsMeanHeight) {
  struct Case {
    T_POINT3D a, b;
    double ratio, side;
    T_POINT3D centre;
    double radius;
  };
  // Side 1 mirrors the first case. In the third the chord is measured in plan: it is 4 long, the
  // rise 0.5 * 4 = 2 equals the radius, and the centre's height is (2 + 4) / 2 = 3.
  const Case cases[] = {
      {{0, 0, 0}, {6, 0, 0}, 0.25, 0, {3, -2.25, 0}, 3.75},
      {{0, 0, 0}, {6, 0, 0}, 0.25, 1, {3, 2.25, 0}, 3.75},
      {{0, 0, 2}, {0, 4, 4}, 0.5, 0, {0, 2, 3}, 2.0},  // a half circle, bulging towards -x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    T_PCURV_D curve;
    curve.dRatio = c.ratio;
    curve.dSide = c.side;
    T_PCURV_ARC arc;
    ASSERT_TRUE(arc.Set(c.a, c.b, curve));
    EXPECT_NEAR(arc.centre.x, c.centre.x, 1e-12);
    EXPECT_NEAR(arc.centre.y, c.centre.y, 1e-12);
    EXPECT_NEAR(arc.centre.z, c.centre.z, 1e-12);
    EXPECT_NEAR(arc.dRadius, c.radius, 1e-12);
  }
  T_PCURV_ARC arc;
  T_PCURV_D curve;
  curve.dRatio = 0.25;
  // The ends differ in height alone, so the chord in plan has no length and no direction to bulge
  // from.
  EXPECT_FALSE(arc.Set({1, 1, 0}, {1, 1, 5}, curve)) << "ends on one plumb line";
  curve.dRatio = 0.0;
  // A ratio of 0 is a straight line, which has no centre.
  EXPECT_FALSE(arc.Set({0, 0, 0}, {6, 0, 0}, curve));
}

// Design results of column 601 (required areas in pairs, the top and centre forces, covers) and
// wall 701 (areas and its slab values), with the design settings' grades.
const char* const kDesigns = R"(,
  "RCOL": [{"key": 1, "ownerKind": 2, "ownerKey": 601, "hasResult": true, "majorTieCount": [0, 0], "minorTieCount": [0, 0],
            "requiredAreas": [3, 5, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 7, 6],
            "forces": [100, 1, 2, 3, 4, 90, 5, 6, 7, 8]}],
  "RCOL_ELSE": [{"key": 1, "ownerKind": 2, "ownerKey": 601, "covers": [0.05, 0.04]}],
  "RWAL": [{"key": 1, "ownerKind": 2, "ownerKey": 701, "hasResult": true, "verticalArea": 10,
            "horizontalArea": 20, "wallSlabValues": [15, 5, 12, 30]}],
  "RWAL_ELSE": [{"key": 1, "ownerKind": 2, "ownerKey": 701, "factor": 0.3}]})";

TEST_F(FoundationConverterTest, DesignRecordsTakeTheLargerOfEachPairAndTheGradesOfTheSettings) {
  Stories(1);
  std::string tables = kMembers;
  // Drops the closing brace of the JSON object: kDesigns starts with a comma and brings its own
  // brace, so both texts form one object.
  tables.pop_back();
  Load(tables + kDesigns);
  T_DCTL_D ctl;
  // The four grade keys differ, so a grade taken from the wrong setting shows in the text.
  ctl.nColMainGradeK = 4;
  ctl.nColStirrupGradeK = 1;
  ctl.nWallVertGradeK = 2;
  ctl.nWallHorzGradeK = 5;
  ASSERT_TRUE(Pre()->GetTable<CClassDctl>()->TR_Replace(CClassDctl::kKey, ctl));
  CTestConverter conv;
  // Called once the settings are stored and before the first design record is filled.
  conv.RefreshDocument();

  vzq::S_RcDesignColumn_D col;
  ASSERT_EQ(conv.FillRcDesignColumn(601, col), 1);
  EXPECT_EQ(col.MainBarGrade, "SD500");
  EXPECT_EQ(col.StirrupGrade, "SD300");
  // The areas come in pairs: 3 and 5 give 5, 2 and 1 give 2, 0 and 0 give 0, and the seventh pair,
  // 7 and 6, gives 7.
  EXPECT_EQ((std::vector<double>{col.ReqCornerAs, col.ReqMajorAxisAs, col.ReqMinorAxisAs, col.ReqMinorStirrupAsOfEnd}),
            (std::vector<double>{5, 2, 0, 7}));
  // Five forces for the top, then five for the centre. N is the first of its group and My the
  // last: 100 and 4, then 90 and 8.
  EXPECT_EQ((std::vector<double>{col.ForceUp.N, col.ForceUp.My, col.ForceCent.N, col.ForceCent.My, col.ForceUp.T}),
            (std::vector<double>{100, 4, 90, 8, 0}));
  EXPECT_EQ(col.ForceDown.N, 0.0);
  // The first of the two covers; Covering1 is not filled from the record.
  EXPECT_EQ(col.Covering2, 0.05);
  EXPECT_EQ(col.Covering1, 0.0);

  // Without results: zeros and the grades.
  vzq::S_RcDesignColumn_D none;
  // Column 602 has no design row, which is no failure: the record is written with what the
  // settings give.
  ASSERT_EQ(conv.FillRcDesignColumn(602, none), 1);
  EXPECT_EQ(none.ReqCornerAs + none.ForceUp.N + none.ForceCent.Mx + none.Covering2, 0.0);
  EXPECT_EQ(none.MainBarGrade + "/" + none.StirrupGrade, "SD500/SD300");
  vzq::S_RcDesignBrace_D brace;
  // Member 601 is a column, so it yields no brace record although it has design results.
  EXPECT_EQ(conv.FillRcDesignBrace(601, brace), 0);

  vzq::S_RcDesignWall_D wall;
  ASSERT_EQ(conv.FillRcDesignWall(701, wall), 1);
  EXPECT_EQ(wall.VBarGrade + "/" + wall.HBarGrade, "SD350/SD600");
  // The areas are those of the design row: the larger slab values 15 and 30 are not used for this
  // wall.
  EXPECT_EQ((std::vector<double>{wall.ReqAsVertical, wall.ReqAsHorizontal, wall.NFcA}),
            (std::vector<double>{10, 20, 0.3}))
      << "an ordinary wall is not designed as a slab";
  vzq::S_RcDesignWall_D beam;
  ASSERT_EQ(conv.FillRcDesignWall(702, beam), 1);
  EXPECT_EQ(beam.VBarGrade + "/" + beam.HBarGrade, "SD350/SD600");
  EXPECT_EQ(beam.ReqAsVertical + beam.ReqAsHorizontal + beam.NFcA, 0.0) << "a wall-beam gets its grades only";
}

TEST_F(FoundationConverterTest, ABasementWallsFourSlabValuesRaiseItsAreas) {
  Stories(1);
  std::string tables = kMembers;
  tables.pop_back();
  Load(tables + kDesigns);
  T_PMEMB_D wall;
  // The wall is changed in the Post database, from which the converter reads members and design
  // rows.
  CClassPMemb* pMemb = Post()->GetTable<CClassPMemb>();
  ASSERT_TRUE(pMemb->Get(701, wall));
  struct Case {
    int basement, dir;
    std::vector<double> slab;
    double v, h;
  };
  // The slab values count when the wall is a basement wall or its direction is 3: 15 replaces the
  // vertical 10 and 30 the horizontal 20. Direction 1 does not count, and neither do three values
  // instead of four.
  const Case cases[] = {{1, 0, {15, 5, 12, 30}, 15, 30}, {0, 3, {15, 5, 12, 30}, 15, 30},
                        {0, 1, {15, 5, 12, 30}, 10, 20}, {1, 0, {15, 5, 30}, 10, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.basement) + "/" + std::to_string(c.dir) + "/" + std::to_string(c.slab.size()));
    wall.nBasement = c.basement;
    wall.nBasementDir = c.dir;
    // Stored before the converter of this case is made, as is the design row below.
    ASSERT_TRUE(pMemb->TR_Modify(701, wall));
    CClassRwal* pRwal = Post()->GetTable<CClassRwal>();
    T_RWAL_D r;
    ASSERT_TRUE(pRwal->Get(1, r));
    r.wallSlabValues = c.slab;
    ASSERT_TRUE(pRwal->TR_Modify(1, r));
    // A new converter for each case, so that nothing read for the case before is reused.
    CTestConverter conv;
    conv.RefreshDocument();
    vzq::S_RcDesignWall_D rec;
    ASSERT_EQ(conv.FillRcDesignWall(701, rec), 1);
    EXPECT_EQ(rec.ReqAsVertical, c.v);
    EXPECT_EQ(rec.ReqAsHorizontal, c.h);
  }
}

}  // namespace
