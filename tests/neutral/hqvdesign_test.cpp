// The DesignDB of the neutral file: the design record writers, and which member group, flat slab
// or mat lands in which design table with what, from design results put in the result database.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "platform/base/exchangetest.h"
#include "platform/base/filebase.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbrebartool.h"
#include "platform/db/initctrl.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "platform/db/unitindex.h"
#include "shippedcatalogue.h"
#include "src/neutral/hqvdbconverter.h"
#include "src/neutral/hqvstructtoelement.h"
#include "src/neutral/hqvxmldocument.h"

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

// Lists the child element names in document order, so one comparison with a literal list checks
// presence, count and order together. A null node has no children and gives an empty list.
Names ChildNames(const pugi::xml_node& node) {
  Names names;
  for (const pugi::xml_node& c : node.children()) names.push_back(c.name());
  return names;
}

// Tests the record writers alone, with no document or database: a record filled by hand goes
// through the writer into a string, and the string is parsed back. The sink, the text and the
// parsed tree are shared by all the steps of a test, so only the latest written pair can be
// inspected.
class HqvDesignWriterTest : public ::testing::Test {
 protected:
  // Writes one pair and returns its parsed "Pair" element. Each call reloads the shared tree,
  // which ends the life of the nodes an earlier call returned, so a test must be done with one
  // record before it parses the next.
  pugi::xml_node Parse(const std::unique_ptr<CXmlElements>& pPair) {
    std::ostringstream os;
    sink.SetFile(&os);
    EXPECT_NE(pPair->WriteElements(), 0);
    // The stream is local to this function, so the sink has to let go of it before the return;
    // otherwise it would be left pointing at a dead stream.
    sink.SetFile(nullptr);
    text = os.str();
    EXPECT_TRUE(xml.load_string(text.c_str()));
    return xml.child("Pair");
  }

  // The sink stands before the writer because members are built in the order of their declaration
  // and the writer is given the sink's address.
  CFileBase sink;
  CHQV_StructToElement writer{&sink};
  std::string text;
  pugi::xml_document xml;
};

// Only the first section gets bars. The other two stay as Initialize left them, which lets the
// middle section show how a section without bars is written.
TEST_F(HqvDesignWriterTest, ABeamWritesThreeSectionsWithEveryBarEntryAndItsCovers) {
  S_RcDesignBeam_D rec;
  rec.Initialize();
  // The second entry has a count of 0 and must still be written. TopBar is expected to hold two
  // entries, the last one with the Number "0".
  rec.Section[0].TopBar = {{"D22", 4}, {"D22", 0}};
  rec.Section[0].BottomBar = {{"D19", 3}};
  // The record takes the name, the spacing and then the count, while the file has RebarName,
  // Number, Space. The 150 must therefore turn up under Space and not under Number.
  rec.Section[0].StirrupBar = {"D10", 150.0, 2};
  rec.Section[0].SideBar = {"D13", 4};
  rec.TopCovering = 40;
  const pugi::xml_node pair = Parse(writer.RcDesignBeamToElement(15, rec));
  EXPECT_STREQ(pair.child("Key").attribute("xsi:type").value(), "S_RcDesignBeam_K");
  EXPECT_STREQ(pair.child("Key").child_value("Value"), "15");
  const pugi::xml_node value = pair.child("Value");
  EXPECT_EQ(ChildNames(value), (Names{"TopCovering", "BottomCovering", "SideCovering", "SectionI", "SectionM",
                                      "SectionJ"}));
  const pugi::xml_node i = value.child("SectionI");
  EXPECT_EQ(ChildNames(i), (Names{"TopBar", "BottomBar", "StirrupBar", "SideBar"}));
  // Each entry of a bar list is an element named after its type, so the names show the length of
  // the list: one for {"D22", 4} and one for {"D22", 0}.
  EXPECT_EQ(ChildNames(i.child("TopBar")), (Names{"S_REBAR_NUMBERTYPE_D", "S_REBAR_NUMBERTYPE_D"}));
  EXPECT_STREQ(i.child("TopBar").last_child().child_value("Number"), "0");
  EXPECT_EQ(ChildNames(i.child("BottomBar").first_child()), (Names{"RebarName", "Number"}));
  EXPECT_EQ(ChildNames(i.child("StirrupBar")), (Names{"RebarName", "Number", "Space"}));
  EXPECT_STREQ(i.child("StirrupBar").child_value("Space"), "150");
  // The element itself must be there before its emptiness means anything: a missing TopBar would
  // have no first child either and would pass the next check.
  ASSERT_TRUE(value.child("SectionM").child("TopBar"));
  EXPECT_FALSE(value.child("SectionM").child("TopBar").first_child());
  EXPECT_STREQ(value.child_value("TopCovering"), "40");
}

// One table row for each writer, with the type name and the element order expected of it. Several
// writers share a record type and differ in what they write: the column record serves columns and
// braces, the footing record three kinds of footing, the slab record flat slabs and mats.
TEST_F(HqvDesignWriterTest, EachDesignKindWritesItsElementsInTheFilesOrder) {
  S_RcDesignColumn_D column;
  column.Initialize();
  S_RcDesignWall_D wall;
  wall.Initialize();
  // Only the vertical bar of the wall is set, so that the checks after the loop can tell a bar
  // taken from the record (spacing 200) from the end bar, which is written empty.
  wall.VerticalRebar = {"D13", 200};
  S_RcDesignFlatSlab_D slab;
  slab.Initialize();
  slab.DoesSlabAgreement = 1;
  // The same record is written once as a flat slab and once as a mat. The 7 appears under SlabKey
  // in the first case and under MatKey in the second.
  slab.SlabKey = 7;
  // Four part keys for slab 7, counted from 4 * 7 = 28 up to 31.
  slab.PartKeyList = {28, 29, 30, 31};
  S_RcDesignFlatSlabPart_D part;
  part.Initialize();
  S_RcDesignIsoFoot_D foot;
  foot.Initialize();
  S_RcDesignRahmenSlab_D rahmen;
  rahmen.Initialize();
  S_DesignCode_D code;
  code.Initialize();
  // Frame slabs and stairs share this list. The short and the long direction alternate, number by
  // number, after the type; they are not written as two separate blocks.
  const Names kRahmen{"Type", "ShortDir1", "LongDir1", "ShortDir2", "LongDir2", "ShortDir3",
                      "LongDir3", "ShortDir4", "LongDir4", "ShortDir5", "LongDir5"};
  const struct {
    // The row owns its pair. A unique_ptr can't be copied, which is why the loop below has to take
    // the rows by reference.
    std::unique_ptr<CXmlElements> pair;
    const char* type;
    Names names;
  } cases[] = {
      {writer.DesignCodeToElement(1, code), "S_DesignCode_D",
       {"DesignRCCode", "DesignSteelCode", "DesignSRCCode", "DesignFootingCode", "SpaceLimitBeam",
        "SpaceLimitColumn", "SpaceLimitBrace", "SpaceLimitFootingBeam"}},
      {writer.RcDesignColumnToElement(1, column), "S_RcDesignColumn_D",
       {"Covering", "MajorAxisBar", "MinorAxisBar", "MajorStirrupBar", "MinorStirrupBar"}},
      {writer.RcDesignBraceToElement(1, column), "S_RcDesignBrace_D",
       {"Covering", "MajorAxisBar", "MinorAxisBar", "MajorStirrupBar", "MinorStirrupBar"}},
      {writer.RcDesignWallToElement(1, wall), "S_RcDesignWall_D",
       {"De", "Dw", "EndRebar", "VerticalRebar", "HorizontalRebar"}},
      {writer.RcDesignFlatSlabToElement(7, slab), "S_RcDesignFlatSlab_D",
       {"DoesSlabAgreement", "SlabKey", "dDo", "ZonePointList", "PartKeyList"}},
      {writer.RcDesignMatFootToElement(7, slab), "S_RcDesignMatFoot_D",
       {"DoesSlabAgreement", "MatKey", "dDo", "ZonePointList", "PartKeyList"}},
      {writer.RcDesignFlatSlabPartToElement(28, part), "S_RcDesignFlatSlabPart_D", {"Location", "Rebar"}},
      {writer.RcDesignMatFootPartToElement(28, part), "S_RcDesignMatFootPart_D", {"Location", "Rebar"}},
      {writer.RcDesignIsoFootToElement(1, foot), "S_RcDesignIsoFoot_D", {"Do", "RebarX", "RebarY"}},
      {writer.RcDesignLineFootToElement(1, foot), "S_RcDesignLineFoot_D", {"Do", "RebarLine", "RebarW"}},
      {writer.RcDesignPileFootToElement(1, foot), "S_RcDesignPileFoot_D", {"Do", "RebarX", "RebarY"}},
      {writer.RcDesignRahmenSlabToElement(1, rahmen), "S_RcDesignRahmenSlab_D", kRahmen},
      {writer.RcDesignStairToElement(1, rahmen), "S_RcDesignStair_D", kRahmen},
  };
  // The pairs were built along with the table; the bytes are written here, one pair at a time,
  // each parse replacing the tree of the one before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const pugi::xml_node value = Parse(c.pair).child("Value");
    EXPECT_STREQ(value.attribute("xsi:type").value(), c.type);
    EXPECT_EQ(ChildNames(value), c.names);
  }
  // The wall's end bar is always empty; the flat slab's agreement a yes/no, its zone list empty.
  const pugi::xml_node w = Parse(writer.RcDesignWallToElement(1, wall)).child("Value");
  EXPECT_STREQ(w.child("EndRebar").child_value("RebarName"), "");
  // This check also proves that the element exists. A missing EndRebar would give an empty text
  // for the name above just as an empty one does, but it could not give "0" here.
  EXPECT_STREQ(w.child("EndRebar").child_value("Space"), "0");
  EXPECT_STREQ(w.child("VerticalRebar").child_value("Space"), "200");
  const pugi::xml_node s = Parse(writer.RcDesignFlatSlabToElement(7, slab)).child("Value");
  // The record holds the agreement as the number 1, and the file has the word.
  EXPECT_STREQ(s.child_value("DoesSlabAgreement"), "true");
  // An empty zone list is still written as an element, so its presence is asserted before its lack
  // of children is checked.
  ASSERT_TRUE(s.child("ZonePointList"));
  EXPECT_FALSE(s.child("ZonePointList").first_child());
  // The round brackets matter: they build four equal names, one for each part key.
  EXPECT_EQ(ChildNames(s.child("PartKeyList")), (Names(4, "unsignedInt")));
  const pugi::xml_node r = Parse(writer.RcDesignStairToElement(1, rahmen)).child("Value");
  EXPECT_EQ(ChildNames(r.child("LongDir5")), (Names{"RebarName", "Number", "Space"}));
}

// Tests the whole way from the databases to the file. A test puts model records and results into
// the document, a save gathers and writes them, and the saved file is loaded again so that its
// design tables can be read. Some tests skip the file and ask a converter for a single record.
class HqvDesignGatherTest : public ::testing::Test {
 protected:
  // The units, the string loader and the modal handler are not members of the fixture and would
  // carry over from one test to the next, so they are set up here and reset in TearDown.
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without the
    // catalogue.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // Answers each request with IDOK and keeps its text. A save can then run without a user, and a
    // test can check which messages were raised.
    SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
    // The converters and file documents in these tests are built without being handed this
    // document, so it has to be made the current one before the first of them is used.
    CDBDoc::m_pDBDoc = &doc;
  }
  // The modal handler captured this fixture, so it must be taken out before the fixture is
  // destroyed.
  void TearDown() override {
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CUnitCtrl::ResetDocSettings();
  }

  // Two databases belong to one document. The fixtures put groups, relations, user groups and
  // design defaults into this one.
  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  // The analysis members and the design results go into this second database. A record put into
  // the wrong one would not be where the gathering is tested to find it.
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  // Adds one record under a key chosen by the caller, inside a command of its own. The ASSERT
  // returns only from this helper: after a failed add the test is marked as failed but carries on,
  // and the message names the key.
  template <class TABLE, class REC>
  void Put(DB_CDataBase* pDB, UINT nKey, const REC& rec) {
    CDBCommandGuard step(pDB, "fixture");
    ASSERT_TRUE(pDB->GetTable<TABLE>()->PrivateAdd(nKey, rec)) << nKey;
  }
  // A member group of the type; with an analysis member of the member type unless bEmpty.
  void PutGroup(UINT nKey, int nType, int nMembType, bool bEmpty = false, UINT nUgrpK = 0, int bNonRC = 0) {
    // The analysis member and the relation share the key 500 + nKey: group 201 gets member 701 and
    // relation 701. Member keys that a test picks itself, such as 7, must stay clear of these.
    T_MGRP_D g;
    g.strName = "G" + std::to_string(nKey);
    // The group's type and the type of its member are separate arguments because they can differ:
    // the stair groups here have type 306 or 307 over members of type 301.
    g.nType = nType;
    g.nUgrpK = nUgrpK;
    g.bNonRC = bNonRC;
    if (!bEmpty) {
      T_PMEMB_D m;
      m.nMembType = nMembType;
      // The member goes into the result database, while the relation that ties it to the group
      // goes into the model. Both are needed for the group to count as one with an analysis
      // member.
      Put<CClassPMemb>(Post(), 500 + nKey, m);
      T_PREL_D rel;
      rel.nMembK = nKey;
      rel.nPMembK = 500 + nKey;
      Put<CClassPrel>(Model(), 500 + nKey, rel);
      // Has to be set before the group is stored below, since Put adds the record as it stands at
      // that moment.
      g.prels = {500 + nKey};
    }
    Put<CClassMgrp>(Model(), nKey, g);
  }
  // Stores a result for an owner. The row key is just a running number; what ties the result to
  // its group or member is the pair of owner kind and owner key. The record is taken by value, so
  // the caller can reuse one record for several owners, as the beam result for groups 201 and 203.
  template <class TABLE, class REC>
  void PutResult(int nOwnerKind, UINT nOwnerK, REC rec) {
    rec.nOwnerKind = nOwnerKind;
    rec.nOwnerK = nOwnerK;
    rec.bResult = true;
    // One counter serves all the result tables. It is raised before use, so the first row is 1,
    // and the keys within a single table may have gaps.
    Put<TABLE>(Post(), ++m_nRow, rec);
  }

  // The exported DesignDB: each table's kind and the keys of its records.
  std::map<std::string, std::string> ExportDesignTables() {
    // The path and the parsed tree are members because Record reads from the same tree after this
    // function has returned. A further export overwrites the file and ends the life of the nodes
    // taken from the tree before.
    path = tmp.Path() / "model.hqv";
    CHQV_XmlDocument xml;
    EXPECT_TRUE(xml.Save(path.string()));
    EXPECT_TRUE(parsed.load_file(path.c_str()));
    std::map<std::string, std::string> keys;
    // The design database is the last pair in the pool, and it is found by that position and not
    // by its name. A pair written after it would make this read the wrong one.
    const pugi::xml_node design = parsed.child("DBPool").child("Pairs").last_child();
    // The file nests pairs: each pair here is a table, its key the table's name, and its value
    // holds a further list of pairs, one for each record.
    for (pugi::xml_node t : design.child("Value").child("Pairs").children("Pair")) {
      std::string list;
      for (pugi::xml_node r : t.child("Value").child("Pairs").children("Pair"))
        list += (list.empty() ? "" : ",") + std::string(r.child("Key").child_value("Value"));
      // An empty table gets an empty text, while a table that was not written gets no entry at
      // all. Comparing the whole map therefore tells the two apart. Record keys keep the order of
      // the file; the order of the tables is lost in the map.
      keys[t.child_value("Key")] = list;
    }
    return keys;
  }
  // Finds the value of one record in the last export, so ExportDesignTables has to run first. The
  // table is named without its ending: "RcDesignBeam" looks in "RcDesignBeamTable". An unknown
  // table or key gives a null node, whose texts read as empty, so a comparison with a real value
  // fails instead of crashing.
  pugi::xml_node Record(const std::string& strTable, const std::string& strKey) const {
    const pugi::xml_node design = parsed.child("DBPool").child("Pairs").last_child();
    for (pugi::xml_node t : design.child("Value").child("Pairs").children("Pair")) {
      if (strTable + "Table" != t.child_value("Key")) continue;
      for (pugi::xml_node r : t.child("Value").child("Pairs").children("Pair"))
        if (strKey == r.child("Key").child_value("Value")) return r.child("Value");
    }
    return {};
  }

  CDBDoc doc;
  CTempFolder tmp;
  fs::path path;
  // Owns the nodes that Record hands out.
  pugi::xml_document parsed;
  // The texts of the modal requests raised during the test, in their order.
  std::vector<std::string> messages;
  UINT m_nRow = 0;
};

// The group tables list groups by their type, with or without a result. The design tables are
// stricter: they need an analysis member and a result that fits the kind of group. Groups 202, 203
// and 105 each break one of these conditions and so appear only among the groups.
TEST_F(HqvDesignGatherTest, GroupsLandInTheirGroupAndDesignTablesOnlyWithTheirResults) {
  PutGroup(201, 201, 201);                      // a beam group with its result
  PutGroup(202, 201, 201);                      // a beam group without one
  PutGroup(203, 201, 201, /*bEmpty*/ true);     // a result but no analysis member
  T_UGRP_D user;
  user.strName = "C";
  user.nType = 101;
  // The user group and the member group made next share the number 101. They live in different
  // tables, and the sub-group record is checked to name the user group.
  Put<CClassUgrp>(Model(), 101, user);
  PutGroup(101, 101, 101, false, /*nUgrpK*/ 101);
  PutGroup(306, 306, 301);
  PutGroup(307, 307, 301);
  // This type has no group table of its own: 310 turns up nowhere in the expected keys.
  PutGroup(310, 310, 310);
  PutGroup(103, 103, 103);
  PutGroup(215, 215, 215);
  PutGroup(104, 104, 104);
  PutGroup(105, 103, 103);  // an isolated footing whose result is of the line kind

  T_RBEM_D beam;
  // One value for each of the sections I, M and J. The side counts differ so that a section
  // reading its neighbour's value would show.
  beam.topCount1 = {4, 4, 4};
  beam.topBarSize = {22, 22, 22};
  beam.sideCount = {1, 2, 3};
  beam.nSideBarSize = 13;
  PutResult<CClassRbem>(DESIGN_OWNER_GROUP, 201, beam);
  // The result exists, but group 203 has no analysis member, so it must not give a beam record.
  PutResult<CClassRbem>(DESIGN_OWNER_GROUP, 203, beam);
  T_RCOL_D col;
  col.nMainBarSize = 22;
  col.nMainBarCount = 12;
  col.nMainBarCountFace = 3;
  PutResult<CClassRcol>(DESIGN_OWNER_GROUP, 101, col);
  const struct {
    UINT nGroup;
    // The result's kind is 0 for an isolated, 1 for a line and 2 for a pile footing. It is set
    // apart from the group's type so that group 105 can be made to disagree with its own result.
    int nKind;
  } foots[] = {{103, 0}, {215, 1}, {104, 2}, {105, 1}};
  for (const auto& f : foots) {
    T_RFND_D fnd;
    fnd.nKind = f.nKind;
    fnd.nBarSize1 = 16;
    // In metres here; the file is expected to show 200.
    fnd.dSpacing1 = 0.2;
    PutResult<CClassRfnd>(DESIGN_OWNER_GROUP, f.nGroup, fnd);
  }

  const std::map<std::string, std::string> keys = ExportDesignTables();
  // A save that goes well raises no message.
  EXPECT_TRUE(messages.empty());
  // The comparison covers the whole map, so a missing or an additional table fails as well as a
  // wrong key. Group 105 shows among the isolated footing groups, yet in neither the isolated nor
  // the line footing design table. The design code table has its record 1 although no code was
  // stored.
  const std::map<std::string, std::string> expected{
      {"BeamGroupTable", "201,202,203"}, {"ColumnGroupTable", "101"},    {"WallGroupTable", ""},
      {"SlabGroupTable", ""},            {"BraceGroupTable", ""},        {"StairGroupTable", "306,307"},
      {"IsoFootGroupTable", "103,105"},  {"LineFootGroupTable", "215"},  {"PileFootGroupTable", "104"},
      {"BeamSubGroupTable", "201,202,203"}, {"ColumnSubGroupTable", "101"}, {"WallSubGroupTable", ""},
      {"SlabSubGroupTable", ""},         {"BraceSubGroupTable", ""},     {"RcDesignBeamTable", "201"},
      {"RcDesignColumnTable", "101"},    {"RcDesignBraceTable", ""},     {"RcDesignWallTable", ""},
      {"RcDesignRahmenSlabTable", ""},   {"RcDesignFlatSlabTable", ""},  {"RcDesignFlatSlabPartTable", ""},
      {"RcDesignStairTable", ""},        {"RcDesignIsoFootTable", "103"}, {"RcDesignMatFootTable", ""},
      {"RcDesignMatFootPartTable", ""},  {"RcDesignLineFootTable", "215"}, {"RcDesignPileFootTable", "104"},
      {"DesignCodeTable", "1"}};
  EXPECT_EQ(keys, expected);

  // The sub-group of a column names its user group.
  EXPECT_STREQ(Record("ColumnSubGroup", "101").child_value("GroupK"), "101");
  // Beam: two entries a section, the side bars doubled.
  const pugi::xml_node b = Record("RcDesignBeam", "201");
  // The second entry is written for each bar list even though only the first row of bars was given
  // a count.
  EXPECT_EQ(ChildNames(b.child("SectionM").child("TopBar")), (Names(2, "S_REBAR_NUMBERTYPE_D")));
  EXPECT_STREQ(b.child("SectionI").child("TopBar").first_child().child_value("RebarName"), "D22");
  EXPECT_STREQ(b.child("SectionI").child("TopBar").first_child().child_value("Number"), "4");
  // Section J has a side count of 3 in the result, and 2 * 3 = 6.
  EXPECT_STREQ(b.child("SectionJ").child("SideBar").child_value("Number"), "6");
  // Column: 12 bars, 3 along a face.
  const pugi::xml_node c = Record("RcDesignColumn", "101");
  // With 3 bars along a face, the two such faces hold 6. The other two hold 10, since the four
  // corner bars count for both directions: 10 + 6 - 4 = 12.
  EXPECT_STREQ(c.child("MajorAxisBar").child_value("Number"), "10");
  EXPECT_STREQ(c.child("MinorAxisBar").child_value("Number"), "6");
  // Footing spacings in millimetres.
  EXPECT_STREQ(Record("RcDesignIsoFoot", "103").child("RebarX").child_value("Space"), "200");
}

// These columns have their own result type and give no bars. The record is given or refused by the
// check states: 0 and 1 let it pass, and a single 2 among them is enough to refuse it.
TEST_F(HqvDesignGatherTest, ASteelReinforcedColumnGivesOnlyItsCoverWhileEveryCheckIsFine) {
  const struct {
    std::vector<UINT> states;
    bool bRecord;
  } cases[] = {{{1, 0, 1}, true}, {{1, 2, 0}, false}};
  // Each case gets a group of its own, 110 and then 111, because the records of the case before
  // stay in the databases.
  UINT nGroup = 110;
  for (const auto& k : cases) {
    PutGroup(nGroup, 101, 101, false, 0, /*bNonRC*/ 1);
    T_RSRC_D src;
    src.checkStates = k.states;
    PutResult<CClassRsrc>(DESIGN_OWNER_GROUP, nGroup, src);
    // A new converter for each case gathers from the databases as they stand now. It is used
    // directly, without a save, so the test itself calls MakeDesignData before asking for the
    // column.
    CHQV_DBConverter conv;
    conv.MakeDesignData();
    S_RcDesignColumn_D rec;
    rec.Initialize();
    // A leftover text in the record shows whether the getter clears the bars itself or merely
    // leaves them untouched.
    rec.MajorAxisBar.strRebarName = "stale";
    // The comparison with FALSE turns the BOOL into a bool, so that it can be compared with the
    // expected flag.
    EXPECT_EQ(conv.GetRcDesignColumn(nGroup, rec) != FALSE, k.bRecord) << nGroup;
    if (k.bRecord) {
      EXPECT_EQ(rec.MajorAxisBar.strRebarName, "");
      EXPECT_EQ(rec.MinorStirrupBar.nNumber, 0);
    }
    ++nGroup;
  }
}

// Both the member's type and the result's kind decide. Member 7 (301 with kind 3) is a flat slab
// and member 9 (310 with kind 2) a mat, while member 8 (301 with kind 2) fits neither and must not
// appear in either table.
TEST_F(HqvDesignGatherTest, AFlatSlabGivesItsRecordAndFourPartsAMatItsRecord) {
  const struct {
    UINT nMemb;
    int nMembType;
    int nKind;
  } membs[] = {{7, 301, 3}, {8, 301, 2}, {9, 310, 2}};
  for (const auto& m : membs) {
    T_PMEMB_D pm;
    pm.nMembType = m.nMembType;
    Put<CClassPMemb>(Post(), m.nMemb, pm);
    T_RSLB_D slab;
    slab.nKind = m.nKind;
    // The slab's or mat's own result belongs to the member and not to a group.
    PutResult<CClassRslb>(DESIGN_OWNER_MEMBER, m.nMemb, slab);
  }
  // The design data of slab 7's parts.
  T_RSLB_D parts;
  parts.nKind = 3;
  // The index in these arrays is the part's place: size 13 and spacing 0.2 at index 1 belong to
  // the second part.
  parts.barSize = {10, 13, 16, 19};
  parts.dSpacing = {0.1, 0.2, 0.3, 0.4};
  // Filed under the group kind with the same number 7 as the member's result above. Only the owner
  // kind separates the two rows.
  PutResult<CClassRslb>(DESIGN_OWNER_GROUP, 7, parts);

  const std::map<std::string, std::string> keys = ExportDesignTables();
  EXPECT_EQ(keys.at("RcDesignFlatSlabTable"), "7");
  // A part's key is four times the slab's key plus its place: 4 * 7 + 0 = 28 up to 4 * 7 + 3 = 31.
  EXPECT_EQ(keys.at("RcDesignFlatSlabPartTable"), "28,29,30,31");
  EXPECT_EQ(keys.at("RcDesignMatFootTable"), "9");
  const pugi::xml_node s = Record("RcDesignFlatSlab", "7");
  EXPECT_STREQ(s.child_value("DoesSlabAgreement"), "true");
  EXPECT_STREQ(s.child_value("SlabKey"), "7");
  // The table key and the SlabKey element both carry the member's key, 7 here.
  EXPECT_EQ(ChildNames(s), (Names{"DoesSlabAgreement", "SlabKey", "dDo", "ZonePointList", "PartKeyList"}));
  Names partKeys;
  for (pugi::xml_node k : s.child("PartKeyList").children()) partKeys.push_back(k.text().get());
  EXPECT_EQ(partKeys, (Names{"28", "29", "30", "31"}));
  const pugi::xml_node m = Record("RcDesignMatFoot", "9");
  EXPECT_STREQ(m.child_value("MatKey"), "9");
  Names matParts;
  for (pugi::xml_node k : m.child("PartKeyList").children()) matParts.push_back(k.text().get());
  // The same numbering holds for the mat: 4 * 9 = 36 up to 39.
  EXPECT_EQ(matParts, (Names{"36", "37", "38", "39"}));
  for (int loc = 0; loc < 4; ++loc) {
    // Walks the keys back to their places: part 28 has Location 0, part 31 Location 3.
    const pugi::xml_node p = Record("RcDesignFlatSlabPart", std::to_string(28 + loc));
    EXPECT_STREQ(p.child_value("Location"), std::to_string(loc).c_str());
  }
  // Part 29 is place 29 - 28 = 1, so it takes size 13 and spacing 0.2 m, written as 200.
  EXPECT_STREQ(Record("RcDesignFlatSlabPart", "29").child("Rebar").child_value("RebarName"), "D13");
  EXPECT_STREQ(Record("RcDesignFlatSlabPart", "29").child("Rebar").child_value("Space"), "200");
}

// Only two of the five groups give a record: 50 as a frame slab and 52 as a stair. Group 51 has no
// result, 54 no analysis member, and 53, of type 307, gives no stair record in spite of its
// result.
TEST_F(HqvDesignGatherTest, FrameSlabsAndStairsPickTheirBarsPerDirectionAndLeaveTheUnitsAsTheyWere) {
  T_DOC_SETTINGS metre;
  metre.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  // With metres as the user's unit, a spacing of 0.1 must come out as 100, and a unit left
  // switched after the save would differ from the one noted next.
  doc.SetDocSettings(metre);
  const T_UNIT_INDEX before = CUnitIndexCtrl::GetUnitIndexCurrent();
  PutGroup(50, 301, 301);
  PutGroup(51, 301, 301);  // no result
  PutGroup(52, 306, 301);
  PutGroup(53, 307, 301);
  PutGroup(54, 301, 301, /*bEmpty*/ true);
  T_RSLB_D slab;
  // The four values belong to ShortDir1, ShortDir2, LongDir1 and LongDir2, in this order: the two
  // short directions come first, although the file writes short and long in turn.
  slab.barSize = {10, 13, 16, 19};
  slab.dSpacing = {0.1, 0.2, 0.15, 0.25};
  // Group 51 is left out on purpose, so it has a member but no result.
  for (UINT k : {50u, 52u, 53u, 54u}) PutResult<CClassRslb>(DESIGN_OWNER_GROUP, k, slab);

  const std::map<std::string, std::string> keys = ExportDesignTables();
  EXPECT_EQ(keys.at("RcDesignRahmenSlabTable"), "50");
  EXPECT_EQ(keys.at("RcDesignStairTable"), "52");
  // The spacings were written in millimetres, yet the units in force after the save have to equal
  // those from before it.
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), before);
  const pugi::xml_node r = Record("RcDesignRahmenSlab", "50");
  EXPECT_STREQ(r.child_value("Type"), "A");
  const struct {
    const char* name;
    const char* bar;
    const char* space;
  } dirs[] = {{"ShortDir1", "D10", "100"}, {"ShortDir2", "D13", "200"}, {"ShortDir3", "", "0"},
              {"LongDir1", "D16", "150"},  {"LongDir2", "D19", "250"},  {"ShortDir4", "", "0"},
              {"LongDir5", "", "0"}};
  // ShortDir3 and the later directions that are checked have no source value and must be written
  // as an empty name with zeros.
  for (const auto& d : dirs) {
    EXPECT_STREQ(r.child(d.name).child_value("RebarName"), d.bar) << d.name;
    EXPECT_STREQ(r.child(d.name).child_value("Space"), d.space) << d.name;
    // These bars are described by size and spacing, so the count stays 0 even where a bar is
    // named.
    EXPECT_STREQ(r.child(d.name).child_value("Number"), "0") << d.name;
  }
}

// Covers and depths come from the defaults and not from the results, which can therefore stay
// empty. Nearly every default has a value of its own, so that a field filled from the wrong one
// shows.
TEST_F(HqvDesignGatherTest, TheDesignDefaultsGiveCoversDepthsAndSpaceLimitsInMillimetres) {
  T_DOC_SETTINGS metre;
  metre.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  doc.SetDocSettings(metre);
  T_CTRD_D ctrd;
  ctrd.dBeamCover = 0.04;
  ctrd.dColumnCover = 0.05;
  ctrd.dWallDe = 0.06;
  ctrd.dWallDw = 0.07;
  // One footing depth serves both the isolated and the line footing (100 in the file); the pile
  // footing takes the pile cap's depth instead (150).
  ctrd.dFootingDo = 0.1;
  ctrd.dPileCapDo = 0.15;
  ctrd.dFlatSlabDo = 0.03;
  ctrd.nSpaceLimitBeam = 1;
  ctrd.nSpaceLimitColumn = 2;
  ctrd.nSpaceLimitBrace = 3;
  ctrd.nSpaceLimitFootingBeam = 4;
  // The defaults are a single record under the class's fixed key.
  Put<CClassCtrd>(Model(), CClassCtrd::kKey, ctrd);
  T_DCTL_D dctl;
  // The cover for the steel reinforced column 110. It differs from the 0.05 of a plain column, so
  // the file must show 45 for group 110 and 50 for group 101.
  dctl.dCover = 0.045;
  Put<CClassDctl>(Model(), CClassDctl::kKey, dctl);

  PutGroup(201, 201, 201);
  PutResult<CClassRbem>(DESIGN_OWNER_GROUP, 201, T_RBEM_D{});
  PutGroup(101, 101, 101);
  PutResult<CClassRcol>(DESIGN_OWNER_GROUP, 101, T_RCOL_D{});
  PutGroup(110, 101, 101, false, 0, /*bNonRC*/ 1);
  PutResult<CClassRsrc>(DESIGN_OWNER_GROUP, 110, T_RSRC_D{});
  PutGroup(202, 202, 202);
  PutResult<CClassRwal>(DESIGN_OWNER_GROUP, 202, T_RWAL_D{});
  const struct {
    UINT nGroup;
    int nKind;
  } foots[] = {{103, 0}, {215, 1}, {104, 2}};
  for (const auto& f : foots) {
    // The group's key doubles here as its type and as its member's type: 103, 215 and 104.
    PutGroup(f.nGroup, static_cast<int>(f.nGroup), static_cast<int>(f.nGroup));
    T_RFND_D fnd;
    fnd.nKind = f.nKind;
    PutResult<CClassRfnd>(DESIGN_OWNER_GROUP, f.nGroup, fnd);
  }
  T_PMEMB_D pm;
  pm.nMembType = 301;
  Put<CClassPMemb>(Post(), 7, pm);
  T_RSLB_D slab;
  slab.nKind = 3;
  PutResult<CClassRslb>(DESIGN_OWNER_MEMBER, 7, slab);

  // The returned key lists are not needed. The call is made for its effect of saving and loading
  // the file that Record reads.
  ExportDesignTables();
  const struct {
    const char* table;
    const char* key;
    const char* field;
    const char* value;
  } cases[] = {
      {"RcDesignBeam", "201", "TopCovering", "40"},     {"RcDesignBeam", "201", "BottomCovering", "40"},
      {"RcDesignBeam", "201", "SideCovering", "40"},    {"RcDesignColumn", "101", "Covering", "50"},
      {"RcDesignColumn", "110", "Covering", "45"},      {"RcDesignWall", "202", "De", "60"},
      {"RcDesignWall", "202", "Dw", "70"},              {"RcDesignIsoFoot", "103", "Do", "100"},
      {"RcDesignLineFoot", "215", "Do", "100"},         {"RcDesignPileFoot", "104", "Do", "150"},
      {"RcDesignFlatSlab", "7", "dDo", "30"},           {"DesignCode", "1", "SpaceLimitBeam", "1"},
      {"DesignCode", "1", "SpaceLimitColumn", "2"},     {"DesignCode", "1", "SpaceLimitBrace", "3"},
      {"DesignCode", "1", "SpaceLimitFootingBeam", "4"},
  };
  // The message names table and field because many rows share the expected value: all three beam
  // covers are "40".
  for (const auto& c : cases) EXPECT_STREQ(Record(c.table, c.key).child_value(c.field), c.value) << c.table << " " << c.field;
}

// The code's name is looked up from the number in the stored record. It goes into the concrete,
// steel and footing fields, while the SRC field stays empty in every case.
TEST_F(HqvDesignGatherTest, TheDesignCodesNameTheStoredBuildingCodeAndStayEmptyWithoutOne) {
  // Saves and reads the file anew on each call, so it always shows the code that is stored at that
  // moment. The order is concrete, steel, SRC, footing.
  const auto codes = [this] {
    ExportDesignTables();
    const pugi::xml_node code = Record("DesignCode", "1");
    return std::vector<std::string>{code.child_value("DesignRCCode"), code.child_value("DesignSteelCode"),
                                    code.child_value("DesignSRCCode"), code.child_value("DesignFootingCode")};
  };
  // Must run before the loop, while no code has been stored yet.
  EXPECT_EQ(codes(), (std::vector<std::string>{"", "", "", ""}));
  const struct {
    int nKind;
    const char* name;
  } cases[] = {{2, "KBC2016"}, {4, "KDS 41 00 00 : 2022"}, {9, ""}};
  for (const auto& c : cases) {
    T_STND_D stnd;
    stnd.nStandardKind = c.nKind;
    {
      // The guard has a block of its own, so that the command is finished before the next export
      // reads the table.
      CDBCommandGuard step(Model(), "standard");
      // Key 1 is used again in each round, so the old record goes first. In the first round there
      // is nothing to remove, which is why the outcome is not checked.
      Model()->GetTable<CClassStnd>()->PrivateDel(1);
      ASSERT_TRUE(Model()->GetTable<CClassStnd>()->PrivateAdd(1, stnd));
    }
    // A number without a known name, 9 here, gives empty texts, as no record at all does.
    EXPECT_EQ(codes(), (std::vector<std::string>{c.name, c.name, "", c.name})) << c.nKind;
  }
}

// The bar's real diameter, not its nominal size, is compared with the threshold. A size 13 bar
// measures 12.7 mm, so it reaches a threshold of 12.7 and takes the first grade, but falls short
// of 13 and takes the second. The grade HD puts its H before the name, giving "HD13"; SD leaves
// "D13".
TEST_F(HqvDesignGatherTest, AFlatSlabPartsBarTakesTheGradeMarkOfItsDiameter) {
  CTempFolder profile;
  // The preferences are stored below the configuration folder. Pointing it to a temporary folder
  // keeps the test away from the settings of the user who runs it.
  CScopedEnv xdg("XDG_CONFIG_HOME", profile.Path().string());
  // Reads the settings again from the new folder; values loaded earlier would otherwise still be
  // in use.
  CRegistry::Reload();
  T_PMEMB_D pm;
  pm.nMembType = 301;
  Put<CClassPMemb>(Post(), 7, pm);
  T_RSLB_D parts;
  parts.nKind = 3;
  parts.barSize = {10, 13, 16, 19};  // 9.53, 12.7, 15.9 and 19.1 mm
  // The parts need only this group result and the member. No result is stored for the slab itself.
  PutResult<CClassRslb>(DESIGN_OWNER_GROUP, 7, parts);
  const struct {
    int nUse;
    const char* threshold;
    const char* grade1;
    const char* grade2;
    // The part picks the bar: 28 is size 10, 29 is 13, 30 is 16 and 31 is 19. With " 16 mm" as the
    // threshold, the 15.9 mm of part 30 stay below 16, so it takes the second grade and no mark.
    UINT nPart;
    const char* name;
  } cases[] = {
      {1, "12.7", "HD", "SD", 29, "HD13"},  // at the threshold: the first grade
      {1, "13", "HD", "SD", 29, "D13"},     // thinner: the second grade
      {1, "13", "SD", "HD", 29, "HD13"},
      {1, " 16 mm", "HD", "SD", 30, "D16"},  // the number the text begins with
      {1, "", "HD", "SD", 28, "HD10"},       // no number: 0
      {0, "0", "HD", "HD", 31, "D19"},       // the switch off: no mark
  };
  for (const auto& c : cases) {
    T_PREFERENCE pref;
    pref.Initialize();
    pref.nUseRebarGrade = c.nUse;
    pref.strRebarGradeThreshold = c.threshold;
    pref.strRebarGrade1 = c.grade1;
    pref.strRebarGrade2 = c.grade2;
    ASSERT_TRUE(CInitCtrl::SetPreference(pref));
    // Built after the preferences have been stored, with a new one for each case, so no case can
    // see the grade settings of the one before.
    CHQV_DBConverter conv;
    S_RcDesignFlatSlabPart_D rec;
    rec.Initialize();
    ASSERT_TRUE(conv.GetRcDesignFlatSlabPart(c.nPart, rec));
    EXPECT_EQ(rec.Rebar.strRebarName, c.name) << c.threshold << " " << c.grade1;
  }
  CRegistry::Reload();
}

// A converter whose design gatherer fails with an exception.
class CThrowingDesignConverter : public CHQV_DBConverter {
 public:
  // The design code is asked for on each save, so this breaks the save in the middle of gathering
  // the design tables, when the units are already switched.
  BOOL GetDesignCode(UINT, S_DesignCode_D&) override { throw std::runtime_error("design table broken"); }
};

// Covers both ways out of a save: a normal return first, and then an exception thrown by a reader.
// The noted units must be in force after each of them.
TEST_F(HqvDesignGatherTest, TheUsersUnitsComeBackAfterTheDesignTablesAlsoWhenAReaderThrows) {
  T_DOC_SETTINGS metre;
  metre.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;
  // The force unit is set as well, so that a restore of the length alone would be noticed.
  metre.nCurForceUnit = T_DOC_SETTINGS::FORCE_TONF;
  doc.SetDocSettings(metre);
  const T_UNIT_INDEX before = CUnitIndexCtrl::GetUnitIndexCurrent();
  {
    CHQV_XmlDocument xml;
    EXPECT_TRUE(xml.Save((tmp.Path() / "a.hqv").string()));
  }
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), before);
  // The file document takes over the throwing converter and uses it in place of its own.
  CHQV_XmlDocument xml(nullptr, std::make_unique<CThrowingDesignConverter>());
  // The exception must not leave Save; it has to come back as a plain failure.
  EXPECT_FALSE(xml.Save((tmp.Path() / "b.hqv").string()));
  // A failed save leaves no half-written file behind.
  EXPECT_FALSE(fs::exists(tmp.Path() / "b.hqv"));
  EXPECT_EQ(CUnitIndexCtrl::GetUnitIndexCurrent(), before);
  // One message over both saves together: the failed save reports itself once.
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

// A bar tagged by its place (the tag sits where a second bar without a name adds nothing).
T_GSLAB_REBAR Bar(const char* name, double space, double tag) {
  T_GSLAB_REBAR r;
  r.strName1 = name;
  r.dSpace1 = space;
  r.dSpace2 = tag;
  return r;
}

// The steel area of a bar grows with its diameter and shrinks with its spacing, so D13 at 100
// beats D13 at 200. Equal areas must go to the earlier argument, also when the tie is between the
// second and the third. An entry without a name and with spacing 0 counts as no steel and loses to
// any real bar.
TEST(HqvSlabPickers, TheLargerAreaWinsAndATieKeepsTheEarlier) {
  CHQV_DBConverter conv;
  const struct {
    const char* what;
    T_GSLAB_REBAR a, b, c;
    // The tags are 1, 2 and 3 for the places a, b and c.
    double larger;   // the tag of the pick of a and b
    double largest;  // of a, b and c
  } cases[] = {
      {"equal areas", Bar("D13", 200, 1), Bar("D13", 200, 2), Bar("D13", 200, 3), 1, 1},
      {"the second denser", Bar("D13", 200, 1), Bar("D13", 100, 2), Bar("D10", 100, 3), 2, 2},
      {"the third largest", Bar("D10", 200, 1), Bar("D10", 200, 2), Bar("D16", 200, 3), 1, 3},
      {"the second and third equal", Bar("D10", 300, 1), Bar("D13", 150, 2), Bar("D13", 150, 3), 2, 2},
      {"no bar at all", Bar("", 0, 1), Bar("", 0, 2), Bar("D10", 200, 3), 1, 3},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Comparing the tag shows which of the arguments came back, even when the bars are otherwise
    // equal.
    EXPECT_EQ(conv.PickLargerRebar(k.a, k.b).dSpace2, k.larger);
    EXPECT_EQ(conv.PickLargestRebar(k.a, k.b, k.c).dSpace2, k.largest);
  }
}

}  // namespace
