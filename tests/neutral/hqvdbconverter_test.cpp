// The converter of the building neutral file: which keys it lists in which order, what each
// gatherer fills or leaves out, and the ModelDB tables an export writes, in millimetres whatever
// the user's units.
#include "src/neutral/hqvdbconverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/base/filebase.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classbdif.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultlslb.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "platform/db/unitindex.h"
#include "shippedcatalogue.h"
#include "src/neutral/hqvxmldocument.h"
#include "tests/platform/db/results/fixturetext.h"

namespace fs = std::filesystem;

namespace {

// Separates the keys with commas and adds none at the end; an empty vector gives an empty string.
// The result serves both as the body of a JSON array in PelemJson and as the expected text of key
// lists.
std::string Join(const std::vector<UINT>& keys) {
  std::string s;
  for (UINT k : keys) s += (s.empty() ? "" : ",") + std::to_string(k);
  return s;
}

// Only the type and the elements are required. nValue and bPedestal are the two extra fields that
// routing looks at, so members of one type can still land in different lists, as 301 with and
// without nValue 1 does.
T_PMEMB_D Memb(int nType, std::vector<UINT> elems, int nValue = 0, bool bPedestal = false) {
  T_PMEMB_D m;
  m.nMembType = nType;
  m.elems = std::move(elems);
  m.nValue = nValue;
  m.bPedestal = bPedestal;
  return m;
}

// The defaults tie an element to the records of the gatherer test: story 1, section 7 (the key of
// the T200 thickness) and member 1, the one PutModelMember writes with its beta angle. A test that
// needs another story or section passes it explicitly.
T_PELEM_D Elem(std::vector<UINT> nodes, UINT nStorK = 1, UINT nSectK = 7) {
  T_PELEM_D e;
  e.nMatlK = 3;
  e.nSectK = nSectK;
  e.nodes = std::move(nodes);
  e.nStorK = nStorK;
  e.nMembK = 1;
  return e;
}

// An analysis element of the fixture loader, between the nodes given.
std::string PelemJson(UINT nKey, const std::vector<UINT>& nodes) {
  // Join supplies the array body, so PelemJson(1, {1, 2}) yields "nodes": [1,2]. The caller adds
  // the surrounding brackets and the commas between elements.
  return R"({"key": )" + std::to_string(nKey) + R"(, "elemType": 101, "materialKey": 1, "sectionKey": 1, "nodes": [)" +
         Join(nodes) +
         R"(], "curve": false, "curveKey": 0, "storyKey": 1, "elemKind": 0, "analysisMemberKey": 0, "memberKey": 0, "beta": 0})";
}

// Gives each test an empty document of its own and makes it the current one through the static
// CDBDoc::m_pDBDoc, which is how a converter built without arguments comes to work on it. Tests
// fill the model database through Model() and the analysis database through Post(), then either
// call the converter directly or go through Export and read the XML back. The unit settings, the
// text loader and the modal handler are process-wide, so SetUp and TearDown set and clear them in
// pairs.
class HqvConverterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // Answers every modal request with IDOK, so no test waits for a user, and keeps the text for
    // later checks. The lambda captures this, so TearDown has to remove it before the fixture
    // object is gone.
    SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
    // An empty model: no stories, sections or materials of a new model's template.
    CDBDoc::m_pDBDoc = &doc;
  }
  void TearDown() override {
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CUnitCtrl::ResetDocSettings();
  }

  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  // TABLE must be named by the caller, while REC is deduced from the record. The guard opens a
  // command on the same database before the record is added. A failed ASSERT_TRUE leaves only this
  // function, so the test itself carries on with the record missing.
  template <class TABLE, class REC>
  void Put(DB_CDataBase* pDB, UINT nKey, const REC& rec) {
    CDBCommandGuard step(pDB, "fixture");
    ASSERT_TRUE(pDB->GetTable<TABLE>()->PrivateAdd(nKey, rec)) << nKey;
  }
  // The model's member 1 (beta angle 30), which every analysis element of these tests came from.
  void PutModelMember() {
    T_MEMB_D m;
    m.nMembType = 201;
    m.dAngle = 30.0;
    Put<CClassMemb>(Model(), 1, m);
  }

  // Exports the model; the file parsed back, or an empty document when nothing was written.
  BOOL Export(CHQV_XmlDocument& xml) {
    // The path is stored in the fixture before saving, so a test can still ask afterwards whether
    // a failed export left a file behind.
    path = tmp.Path() / "model.hqv";
    const BOOL bOk = xml.Save(path.string());
    // A failed export may leave nothing to parse. The load is skipped then, and the result of Save
    // goes back unchanged for the test to judge.
    if (fs::exists(path)) {
      EXPECT_TRUE(parsed.load_file(path.c_str()));
    }
    return bOk;
  }
  // The ModelDB table pairs of the parsed file.
  std::vector<pugi::xml_node> ModelTables() const {
    // Only the first Pair under DBPool is followed. pugixml answers a missing child with a null
    // node, so an unparsed document gives an empty vector instead of a crash. The nodes are
    // handles into parsed and stay usable only while that document keeps its content.
    std::vector<pugi::xml_node> tables;
    const pugi::xml_node model = parsed.child("DBPool").child("Pairs").child("Pair");
    for (pugi::xml_node t : model.child("Value").child("Pairs").children("Pair")) tables.push_back(t);
    return tables;
  }
  // A table nests its records the same way the model nests its tables: Value, then Pairs, then one
  // Pair per record, each with a Key and a Value.
  static std::vector<pugi::xml_node> Records(const pugi::xml_node& table) {
    std::vector<pugi::xml_node> records;
    for (pugi::xml_node r : table.child("Value").child("Pairs").children("Pair")) records.push_back(r);
    return records;
  }

  // The static CDBDoc::m_pDBDoc points here during a test; a test that redirects it must point it
  // back.
  CDBDoc doc;
  CTempFolder tmp;
  fs::path path;
  pugi::xml_document parsed;
  std::vector<std::string> messages;
};

// Keys that differ by 17 share a bucket, and the one met later comes first: 19 stands before 2, 18
// before 1 and 20 before 3. From bucket to bucket the key falls by 3 modulo 17: 17, 14, 11, 8, 5,
// 2, then 16. A different hash, bucket count or insertion order would change the string.
TEST_F(HqvConverterTest, NodesAreListedInTheOrderOfTheSeventeenBucketMapEachOnce) {
  // Twenty nodes met in ascending order by a chain of elements, each inner node shared by two.
  std::string elems = "[";
  // Nineteen elements give the twenty nodes, element k joining k and k + 1. The bracket opened
  // before the loop is closed by the "]}" in the next statement.
  for (UINT k = 1; k < 20; ++k) elems += (k > 1 ? ", " : "") + PelemJson(k, {k, k + 1});
  fixturetext::Load(*doc.GetMDBCtrl(), fixturetext::Fixture("[]", R"({"PELEM": )" + elems + "]}"));

  CHQV_DBConverter c;
  // The fixture holds elements but no node records, so the keys can only come from the elements'
  // node lists.
  c.CollectNodeKeys();
  EXPECT_EQ(Join(c.m_arrNodeKey), "17,14,11,8,5,19,2,16,13,10,7,4,18,1,15,12,9,6,20,3");
}

// Which key list an analysis member or a group lands in.
TEST_F(HqvConverterTest, MembersAndGroupsAreRoutedToTheirListsByType) {
  // Members 1 and 2 share type 101 and differ only in the pedestal flag; members 3 and 8 share
  // type 301 and differ only in nValue. Type 999 stands for a type that no list takes. Element 1
  // is never added, since routing needs only the member's own fields.
  Put<CClassPMemb>(Post(), 1, Memb(101, {1}, 0, true));  // pedestal
  Put<CClassPMemb>(Post(), 2, Memb(101, {1}));           // column
  Put<CClassPMemb>(Post(), 3, Memb(301, {1}, 1));        // concrete stair
  Put<CClassPMemb>(Post(), 4, Memb(316, {1}));           // steel stair
  Put<CClassPMemb>(Post(), 5, Memb(207, {1}));
  Put<CClassPMemb>(Post(), 6, Memb(215, {1}));
  Put<CClassPMemb>(Post(), 7, Memb(999, {1}));
  Put<CClassPMemb>(Post(), 8, Memb(301, {1}));  // slab
  Put<CClassPLslb>(Post(), 20, T_PLSLB_D{});
  T_UGRP_D ugrp{"C", 101};
  Put<CClassUgrp>(Model(), 11, ugrp);
  T_MGRP_D beams;
  beams.nType = 201;
  Put<CClassMgrp>(Model(), 21, beams);
  T_MGRP_D mats;
  mats.nType = 310;
  Put<CClassMgrp>(Model(), 22, mats);

  CHQV_DBConverter c;
  ASSERT_TRUE(c.MakeModelData());
  // The names are what the expected texts are made of, and their order here is the order in which
  // listsOf reports them. The pointers refer to members of c, so c has to outlive the table.
  const std::vector<std::pair<const char*, const CHQV_DBConverter::KeyList*>> lists = {
      {"beam", &c.m_arrBeamKey},
      {"column", &c.m_arrColumnKey},
      {"pedestal", &c.m_arrPedestalKey},
      {"brace", &c.m_arrBraceKey},
      {"wall", &c.m_arrWallKey},
      {"slab", &c.m_arrSlabKey},
      {"stair", &c.m_arrStairKey},
      {"lineFoot", &c.m_arrLineFootKey},
      {"columnGroup", &c.m_arrColumnGroupKey},
      {"beamSubGroup", &c.m_arrBeamSubGroupKey},
      {"rcBeamGroup", &c.m_arrRcBeamGroupKey},
      {"beamGroup", &c.m_arrBeamGroupKey},
      {"matFootGroup", &c.m_arrMatFootGroupKey},
  };
  // Member keys and group keys are counted separately, so one number could mean both. The word
  // "Group" in a list's name decides which kind it holds; a new list of group keys needs that word
  // in its name to be searched for groups.
  auto listsOf = [&](UINT nKey, bool bGroups) {
    std::string names;
    for (const auto& [name, pList] : lists) {
      const bool bGroupList = std::string(name).find("Group") != std::string::npos;
      if (bGroupList == bGroups && std::count(pList->begin(), pList->end(), nKey))
        names += (names.empty() ? "" : " ") + std::string(name);
    }
    return names;
  };
  const struct {
    const char* what;
    UINT nKey;
    bool bGroup;
    const char* lists;
  } cases[] = {
      {"101 pedestal", 1, false, "pedestal"},       {"101", 2, false, "column"},
      {"301 stair", 3, false, "stair"},             {"316", 4, false, "stair"},
      {"207", 5, false, "brace"},                   {"215", 6, false, "lineFoot"},
      {"999", 7, false, ""},                        {"user group 101", 11, true, "columnGroup"},
      {"member group 201", 21, true, "beamSubGroup rcBeamGroup beamGroup"},
      {"member group 310", 22, true, "matFootGroup"},
  };
  // The whole text is compared, so a key that also turned up in a further list would fail, just as
  // a missing one would. Member group 21 is expected in three lists at once.
  for (const auto& k : cases) EXPECT_EQ(listsOf(k.nKey, k.bGroup), k.lists) << k.what;
  // The separate slab table's keys follow the slab members.
  EXPECT_EQ(Join(c.m_arrSlabKey), "8,20");
}

// What a gatherer fills, summed up as text, or "-" when it leaves the key out.
TEST_F(HqvConverterTest, GatherersFillTheirRecordsOrLeaveTheKeyOut) {
  PutModelMember();
  T_PSTOR_D story{"1F", 1, 0.0, 3000.0};
  Put<CClassPStor>(Post(), 1, story);
  // Key 7 is the default section of Elem, so wall member 6 and slab member 11 both arrive at the
  // thickness 200 through their elements 16 and 20.
  T_PTHIK_D thik{1, "T200", 200.0, 202};
  Put<CClassPThik>(Post(), 7, thik);
  T_PSECT_D sect;
  sect.dSize = {1200, 900, 600};
  Put<CClassPSect>(Post(), 8, sect);
  for (UINT k : {10, 11, 12, 13, 14, 15, 16, 18, 20}) Put<CClassPElem>(Post(), k, Elem({1, 2}));
  // Element 17 alone uses section 8, whose sizes 1200, 900 and 600 come out as Lx, Ly and
  // Thickness. Members 7 and 10 both own this element, so only their types, 104 and 103, explain
  // why one is left out and the other written.
  Put<CClassPElem>(Post(), 17, Elem({1}, 1, 8));
  T_PELEM_D curved = Elem({1, 2, 3});
  curved.bCurve = true;
  curved.nCurvK = 19;
  Put<CClassPElem>(Post(), 19, curved);
  Put<CClassPElem>(Post(), 30, Elem({1, 2}, 99));  // on no story
  Put<CClassPCurv>(Post(), 19, T_PCURV_D{0.25, 1.0});
  // Offsets are stored under the element's key: 14 belongs to beam member 4 and 15 to beam member
  // 5. Both hold the same six values, so only the kind can make the results differ.
  Put<CClassPOffs>(Post(), 14, T_POFFS_D{1, {1, 2, 3, 4, 5, 6}});
  Put<CClassPOffs>(Post(), 15, T_POFFS_D{2, {1, 2, 3, 4, 5, 6}});
  Put<CClassPMemb>(Post(), 1, Memb(210, {10, 11}));
  Put<CClassPMemb>(Post(), 2, Memb(201, {12}));
  Put<CClassPMemb>(Post(), 3, Memb(207, {13}));
  Put<CClassPMemb>(Post(), 4, Memb(201, {14}));
  Put<CClassPMemb>(Post(), 5, Memb(201, {15}));
  Put<CClassPMemb>(Post(), 6, Memb(216, {16}, 1));
  Put<CClassPMemb>(Post(), 7, Memb(104, {17}));
  Put<CClassPMemb>(Post(), 8, Memb(101, {18}, 0, true));
  Put<CClassPMemb>(Post(), 9, Memb(301, {}));
  Put<CClassPMemb>(Post(), 10, Memb(103, {17}));
  Put<CClassPMemb>(Post(), 11, Memb(301, {20}));

  CHQV_DBConverter c;
  // Most cases store the gatherer's result in b before calling this. C++ leaves the order of
  // argument evaluation open, so calling the gatherer inside the argument list could read the
  // record before it is filled. Cases with a constant text can do without b.
  auto out = [](BOOL b, const std::string& s) { return b ? s : std::string("-"); };
  const struct {
    const char* what;
    std::function<std::string()> gather;
    const char* expected;
  } cases[] = {
      {"beam 210", [&] { S_Beam_D r; BOOL b = c.GetBeam(1, r); return out(b, std::to_string(r.Type) + " " + Join(r.ElementKeyList)); }, "4 10,11"},
      {"beam 201", [&] { S_Beam_D r; BOOL b = c.GetBeam(2, r); return out(b, std::to_string(r.Type) + " " + Join(r.ElementKeyList) + " " + std::to_string(r.BetaAngle)); }, "0 12 30.000000"},
      {"brace 207", [&] { S_Brace_D r; BOOL b = c.GetBrace(3, r); return out(b, "[" + Join(r.ElementKeyList) + "]"); }, "[]"},
      {"beam offset kind 1", [&] {
         // Each value is a single digit, so the six fields can be printed without separators: 1 to
         // 3 are the start's added length, offset and eccentricity, 4 to 6 the end's.
         S_Beam_D r;
         BOOL b = c.GetBeam(4, r);
         std::ostringstream s;
         s << r.AddLengthStt << r.OffsetStt << r.EccStt << r.AddLengthEnd << r.OffsetEnd << r.EccEnd;
         return out(b, s.str());
       }, "123456"},
      {"beam offset kind 2", [&] {
         S_Beam_D r;
         BOOL b = c.GetBeam(5, r);
         std::ostringstream s;
         s << r.AddLengthStt << r.OffsetStt << r.EccStt << r.AddLengthEnd << r.OffsetEnd << r.EccEnd;
         return out(b, s.str());
       }, "000000"},
      {"wall 216 further kind 1", [&] { S_Wall_D r; BOOL b = c.GetWall(6, r); return out(b, std::to_string(r.Type) + " " + std::to_string(r.Thickness)); }, "1 200.000000"},
      {"curved element", [&] {
         // The curve record {0.25, 1.0} is expected as the single ratio -0.25, with its sign
         // turned, whereas the straight element below carries two zeros.
         S_Element_D r;
         BOOL b = c.GetElement(19, r);
         std::ostringstream s;
         for (double v : r.CurveRatioList) s << v << ";";
         return out(b, s.str());
       }, "-0.25;"},
      {"straight element", [&] {
         S_Element_D r;
         BOOL b = c.GetElement(10, r);
         std::ostringstream s;
         for (double v : r.CurveRatioList) s << v << ";";
         return out(b, s.str());
       }, "0;0;"},
      {"element on no story", [&] { S_Element_D r; return out(c.GetElement(30, r), "written"); }, "-"},
      {"isolated footing of type 104", [&] { S_IsoFoot_D r; return out(c.GetIsoFoot(7, r), "written"); }, "-"},
      {"isolated footing of type 103", [&] { S_IsoFoot_D r; BOOL b = c.GetIsoFoot(10, r); std::ostringstream s; s << r.Lx << " " << r.Ly << " " << r.Thickness; return out(b, s.str()); }, "1200 900 600"},
      {"story", [&] { S_Story_D r; c.GetStory(1, r); return r.Name + " " + std::to_string(r.Height); }, "1F 3000.000000"},
      {"story without start level", [&] { S_Story_D r; return out(c.GetStory(77, r), "written"); }, "-"},
      {"pedestal", [&] { S_Pedestal_D r; BOOL b = c.GetPedestal(8, r); return out(b, std::to_string(r.ElementKey)); }, "18"},
      {"slab", [&] { S_Slab_D r; BOOL b = c.GetSlab(11, r); return out(b, std::to_string(r.ElementKey) + " " + std::to_string(r.Thickness)); }, "20 200.000000"},
      {"slab without elements", [&] { S_Slab_D r; return out(c.GetSlab(9, r), "written"); }, "-"},
      {"slab key that is no member", [&] { S_Slab_D r; return out(c.GetSlab(42, r), "written"); }, "-"},
  };
  // The cases share one converter on which this test never calls MakeModelData: each gatherer
  // finds its records by the key it is given, not through the key lists.
  for (const auto& k : cases) EXPECT_EQ(k.gather(), k.expected) << k.what;
}

TEST_F(HqvConverterTest, BuildingInformationNamesItsKindsWithTheCatalogueTexts) {
  // Reads the text through the loader installed by SetUp, so the expected names follow the
  // catalogue. It must therefore run before TearDown clears the loader.
  auto text = [](const char* key) { return CMsgDll::pfuncLoadStr(key); };
  // Site classes 0 and 1 expect the same soil text. The first two rows share structure type 1 but
  // differ in standard and material, and expect different structure names; material 4 gives an
  // empty second name.
  const struct {
    int nGround, nStructure, nStandard, nMaterial;
    bool bGroundRecord;
    std::string soil, structure1, structure2;
  } cases[] = {
      {0, 1, 2, 1, true, text("IDS_CMD_BDIF_GroundKind_SA"), text("IDS_CMD_BDIF_Struct_RC_ShearWall_Frame"), "RC : 철근콘크리트구조"},
      {1, 1, 1, 4, true, text("IDS_CMD_BDIF_GroundKind_SA"), text("IDS_CMD_BDIF_Struct_ShearWall_Frame"), ""},
      {3, 3, 1, 2, false, text("IDS_CMD_BDIF_GroundKind_SC"), text("IDS_CMD_BDIF_Struct_Moment_Resisting"), "Steel : 철골구조"},
  };
  for (const auto& k : cases) {
    // Each row needs a document of its own, because all rows store their records under key 1. The
    // static pointer is moved to it before the converter is created.
    CDBDoc other;
    CDBDoc::m_pDBDoc = &other;
    DB_CDataBase* pDB = other.GetMDBCtrl()->GetDB();
    T_BDIF_D bdif;
    bdif.strProject = "청사";
    bdif.nSiteClass = k.nGround;
    bdif.nStructType = k.nStructure;
    bdif.nMaterial = k.nMaterial;
    Put<CClassBdif>(pDB, 1, bdif);
    T_STND_D stnd;
    stnd.nDesignCode = k.nStandard;
    Put<CClassStnd>(pDB, 1, stnd);
    if (k.bGroundRecord) Put<CClassGrnd>(pDB, 1, T_GRND_D{-1500.0});

    CHQV_DBConverter c;
    S_BuildingInfo_D r;
    // A missing ground record makes the result FALSE, yet the other fields are still filled and
    // the level stays 0. For this gatherer FALSE therefore does not mean an empty record.
    EXPECT_EQ(c.GetBuildingInfo(r), k.bGroundRecord ? TRUE : FALSE) << k.nGround;
    EXPECT_EQ(r.ProjectName, "청사");
    EXPECT_EQ(r.SoilType, k.soil) << k.nGround;
    EXPECT_EQ(r.StructureType1, k.structure1) << k.nStructure;
    EXPECT_EQ(r.StructureType2, k.structure2) << k.nMaterial;
    EXPECT_EQ(r.GroundLevel, k.bGroundRecord ? -1500.0 : 0.0);
    // Has to happen before other goes out of scope, or the static pointer would be left on a
    // destroyed document.
    CDBDoc::m_pDBDoc = &doc;
  }
}

// Groups refer to members through relation records: relation 4 links model member 1 to analysis
// member 4, and both groups list relation 4. A beam sub-group reports its own key as GroupK, while
// a column sub-group reports nUgrpK. Group 6 shows both: 2 when read as columns, 6 when read as
// beams, where the name also stays empty.
TEST_F(HqvConverterTest, SubGroupsNameTheirGroupAndListItsAnalysisMembers) {
  T_PREL_D rel;
  rel.nMembK = 1;
  rel.nPMembK = 4;
  Put<CClassPrel>(Model(), 4, rel);
  T_MGRP_D beams;
  beams.strName = "B1";
  beams.nType = 201;
  beams.prels = {4};
  Put<CClassMgrp>(Model(), 5, beams);
  T_MGRP_D columns;
  columns.strName = "C1";
  columns.nType = 101;
  columns.nUgrpK = 2;
  columns.prels = {4};
  Put<CClassMgrp>(Model(), 6, columns);

  CHQV_DBConverter c;
  const struct {
    const char* what;
    std::function<std::string()> gather;
    const char* expected;
  } cases[] = {
      {"beam group", [&] { S_BeamSubGroup_D r; BOOL b = c.GetBeamSubGroup(5, r); return b ? r.Name + " " + std::to_string(r.GroupK) + " " + Join(r.BeamList) : "-"; }, "B1 5 4"},
      {"column group", [&] { S_ColumnSubGroup_D r; BOOL b = c.GetColumnSubGroup(6, r); return b ? r.Name + " " + std::to_string(r.GroupK) + " " + Join(r.ColumnList) : "-"; }, "C1 2 4"},
      {"column group as a beam", [&] { S_BeamSubGroup_D r; BOOL b = c.GetBeamSubGroup(6, r); return b ? "[" + r.Name + "] " + std::to_string(r.GroupK) : "-"; }, "[] 6"},
      {"no such group", [&] { S_BeamSubGroup_D r; return c.GetBeamSubGroup(9, r) ? std::string("written") : "-"; }, "-"},
  };
  for (const auto& k : cases) EXPECT_EQ(k.gather(), k.expected) << k.what;
}

TEST_F(HqvConverterTest, AnEmptyModelWritesEighteenTablesWithOnlyTheBuildingInformation) {
  CHQV_XmlDocument xml;
  ASSERT_TRUE(Export(xml));
  // The order counts, since tables are compared by position; the unit test below relies on it too
  // when it takes the nodes from index 2.
  const char* kinds[] = {"BuildingInfo", "Story",   "Node",     "Element",  "Beam",     "Column",
                         "Brace",        "Wall",    "Slab",     "Stair",    "SlabOpen", "IsoFoot",
                         "MatFoot",      "LineFoot", "PileFoot", "Pedestal", "Section",  "Material"};
  const std::vector<pugi::xml_node> tables = ModelTables();
  // Stops the test on a wrong count, as the loop indexes kinds and tables together.
  ASSERT_EQ(tables.size(), std::size(kinds));
  for (size_t i = 0; i < tables.size(); ++i) {
    EXPECT_EQ(std::string(tables[i].child("Key").text().get()), std::string(kinds[i]) + "Table");
    EXPECT_EQ(std::string(tables[i].child("Value").attribute("xsi:type").value()), "T_" + std::string(kinds[i]));
    EXPECT_EQ(Records(tables[i]).size(), i == 0 ? 1u : 0u) << kinds[i];
  }
  // Without a ground record the building information is still written, as key 1.
  EXPECT_STREQ(Records(tables[0])[0].child("Key").child("Value").text().get(), "1");
}

// Coordinates are entered in metres, so x = 3 must appear as 3000 and y = 4.5 as 4500. The
// settings are changed before the nodes are loaded and before the units are noted for the final
// comparison.
TEST_F(HqvConverterTest, LengthsAreWrittenInMillimetresAndTheUsersUnitsComeBack) {
  T_DOC_SETTINGS metre;
  metre.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  doc.SetDocSettings(metre);
  // Nodes 2, 1, 3 in the map's order; node 1 has no record and leaves no trace.
  fixturetext::Load(*doc.GetMDBCtrl(), fixturetext::Fixture("[]", R"({"PELEM": [)" + PelemJson(1, {1, 2, 3}) +
                                                                        R"(], "PNODE": [{"key": 2, "x": 3, "y": 0, "z": 0, "storyKey": 0}, {"key": 3, "x": 0, "y": 4.5, "z": 0, "storyKey": 0}]})"));
  const T_UNIT_INDEX before = CUnitIndexCtrl::GetUnitIndexCurrent();
  // Makes sure the metre setting really took effect; otherwise the check at the end could pass
  // without any unit having been switched.
  ASSERT_EQ(before.nLength, T_DOC_SETTINGS::LENGTH_M);

  CHQV_XmlDocument xml;
  ASSERT_TRUE(Export(xml));
  const std::vector<pugi::xml_node> nodes = Records(ModelTables().at(2));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_STREQ(nodes[0].child("Key").child("Value").text().get(), "2");
  EXPECT_STREQ(nodes[0].child("Value").child("X").text().get(), "3000");
  EXPECT_STREQ(nodes[1].child("Key").child("Value").text().get(), "3");
  EXPECT_STREQ(nodes[1].child("Value").child("Y").text().get(), "4500");
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), before);
}

// A converter whose node gatherer fails with an exception.
class CThrowingNodeConverter : public CHQV_DBConverter {
 public:
  // Replaces the virtual gatherer, so the failure arises in the middle of an export, after the
  // saving has begun.
  BOOL GetNode(UINT, S_Node_D&) override { throw std::runtime_error("node table broken"); }
};

// Both length and force are set, so a restore that forgot one of them would show. The single
// element is needed because its nodes are what make the export call GetNode; an empty model would
// never reach the exception.
TEST_F(HqvConverterTest, AGathererThatThrowsLeavesTheUsersUnitsAndNoFile) {
  T_DOC_SETTINGS metre;
  metre.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  metre.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  doc.SetDocSettings(metre);
  fixturetext::Load(*doc.GetMDBCtrl(), fixturetext::Fixture("[]", R"({"PELEM": [)" + PelemJson(1, {1, 2}) + "]}"));
  const T_UNIT_INDEX before = CUnitIndexCtrl::GetUnitIndexCurrent();

  CHQV_XmlDocument xml(nullptr, std::make_unique<CThrowingNodeConverter>());
  // The exception must not escape from Save: it is expected as FALSE, together with exactly one
  // message caught by the fixture's modal handler.
  EXPECT_FALSE(Export(xml));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), before);
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

// The numbers fit member times four plus location: 7 * 4 + 3 = 31, and back again 31 / 4 = 7 with
// remainder 3. Packing and both ways of unpacking have to change together.
TEST(HqvPartKey, APartKeyPacksTheMemberAndItsLocation) {
  EXPECT_EQ(CHQV_DBConverter::MakePartKey(7, 3), 31u);
  EXPECT_EQ(CHQV_DBConverter::GetPartMembK(31), 7u);
  EXPECT_EQ(CHQV_DBConverter::GetPartLocation(31), 3u);
}

}  // namespace
