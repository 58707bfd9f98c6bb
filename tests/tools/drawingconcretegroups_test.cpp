// The concrete design-group sections of the drawing-data file: a group's lines from its stored
// design record, the condition of each family, the basement-wall lengths rounded to 50 mm, the
// slab kind asked of the design service, and what is left out.
#include "src/tools/drawingconcretegroups.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/services.h"
#include "platform/base/testenv.h"
#include "platform/db/classdwgtables.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/fixturetext.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultpslab.h"
#include "platform/db/unitctrl.h"
#include "shippedcatalogue.h"
#include "src/tools/drawingdataexport.h"

using namespace fixturetext;

namespace {

// The design service of the tests: answers request 31 with the answer set.
class FakeDgnAgency : public CServiceAgency {
 public:
  static inline int s_nAnswer = 0;
  int Request(int nCode, void*, void*) override { return nCode == 31 ? s_nAnswer : 0; }
};

std::string Repeat(const std::string& item, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? ", " : "") + item;
  return s;
}

// The design records of the groups (lengths in metres): column group 30 (group 31 has only a
// design result), basement wall 40, deck slab 60, slab 50 with its result, beam 10.
std::string GroupFixture() {
  // Basement wall: entry e (from 1) holds "D13" at spacing e / 10; entry 2 a second bar "D16".
  std::string bars, spacings;
  for (int e = 1; e <= 12; ++e) {
    bars += std::string(e > 1 ? ", " : "") + "\"D13\", " + (e == 2 ? "\"D16\"" : "\"\"");
    spacings += std::string(e > 1 ? ", " : "") + std::to_string(e / 10.0) + ", 0";
  }
  const std::string gdbw = R"({"key": 40, "flag": 0, "length": 1.23, "grade": "SD400", "memberKeys": [401],
      "floors": [2], "heights": [3.1], "layerBars": [)" +
                           bars + R"(], "layerSpacings": [)" + spacings + R"(],
      "extraFlags": [1, 0, 0, 0], "extraBars": ["D13", "", "", ""], "extraValues": [0.5, 0.25, 0, 0, 0, 0, 0, 0]})";
  return Fixture(R"(["rcBeam", "rcColumn", "rcWall", "rcOther"])", R"({
    "GDCO": [{"key": 30, "barA": "D22", "barB": "D10", "barC": "D13", "grade1": "SD400", "grade2": "SD300",
              "countsA": [12, 3], "spacingB": 0.15, "spacingC": 0.3, "value": 0.04, "placedBars": false,
              "barCount": 0, "positions": [], "offsets": [0, 0], "pairs": []}],
    "RCOL": [{"key": 1, "ownerKind": 1, "ownerKey": 31, "hasResult": true, "mainBarSize": 22, "mainBarCount": 12,
              "mainBarCountFace": 3, "tieBarSize": 10, "majorTieCount": [4, 3], "majorTieSpacing": [0.15, 0.3],
              "minorTieCount": [4, 3], "minorTieSpacing": [0.15, 0.3], "requiredAreas": [)" +
                                                                       Repeat("0", 14) + R"(],
              "forces": [)" + Repeat("0", 10) + R"(], "ratio": 0.5, "governingCombinationKey": 1}],
    "GDBW": [)" + gdbw + R"(],
    "GDDS": [{"key": 60, "values": [0.15, 0.05], "number": 2, "text": "DECK", "bars": ["D10", "D13", "D10", "D13"],
              "spacings": [0.2, 0.2, 0.3, 0.3]}],
    "GDSL": [{"key": 50, "bars": ["D13", "D13", "D10", "D10"], "spacings": [0.2, 0.25, 0.3, 0.3], "grade": "SD400",
              "layout": 0, "option": 1, "value": 0.02}],
    "RSLB": [{"key": 1, "ownerKind": 2, "ownerKey": 501, "hasResult": true, "kind": 3, "barSizes": [13, 13, 10, 10],
              "spacings": [0.2, 0.25, 0.3, 0.3], "values": []}],
    "GDBE": [{"key": 10, "kind": 1, "bars": ["D22", "D19", "D10", "D13"], "grade1": "SD400", "grade2": "SD300",
              "counts": [4, 2, 2, 0, 5, 1, 3, 0, 4, 1, 3, 0], "numbers": [1, 2, 3], "values": [0.5, 0.6, 0.7],
              "stirrupCounts": [5, 9, 6], "singleLeg": false, "value": 0.04}],
    "RBEM": [{"key": 1, "ownerKind": 1, "ownerKey": 10, "hasResult": true, "wallBeam": false,
              "topBarSize": [22, 22, 22], "topCount1": [4, 2, 5], "topCount2": [2, 0, 1],
              "bottomBarSize": [19, 19, 19], "bottomCount1": [3, 4, 3], "bottomCount2": [0, 1, 0],
              "stirrupSize": [10, 10, 10], "stirrupLegs": [2, 2, 3], "stirrupCount": [5, 9, 6],
              "stirrupSpacing": [0.15, 0.2, 0.15], "sideBarSize": 13, "sideCount": [1, 1, 1],
              "legValues": [-5, 2, 1, 3, 2, 2], "trailingValues": [0.5, 1.5, 2.5], "ratio": 0.8,
              "governingCombinationKey": 1}]
  })");
}

class DrawingConcreteGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();  // millimetres: the analysis model's lengths are in mm
    Load(*doc.GetMDBCtrl(), GroupFixture());
    CDBCommandGuard model(Model(), "groups");
    CDBCommandGuard post(Post(), "analysis model");
    Post()->GetTable<CClassPStor>()->PrivateAdd(2, {"B1", 1, 0.0, 3100.0});
    Post()->GetTable<CClassPThik>()->PrivateAdd(7, {1, "T200", 200.0, 301});
    PutGroup(10, 271, 101, 201);
    PutGroup(30, 101, 301, 101);
    PutGroup(31, 101, 311, 101);
    PutGroup(40, 202, 401, 202, [](T_PMEMB_D& m) { m.nBasement = 1; });
    PutGroup(50, 301, 501, 301);
    PutGroup(60, 301, 601, 315);
    PutGroup(70, 202, 701, 202, nullptr, 1);  // a steel group: never written
    Post()->GetTable<CClassPSlab>()->PrivateAdd(501, {});
  }
  void TearDown() override {
    CServiceHeadOffice::Instance()->UnregAll();
    CUnitCtrl::ResetDocSettings();
  }
  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }

  // Group g of type gt holding analysis member k of type t (through its relation).
  void PutGroup(UINT g, int gt, UINT k, int t, void (*edit)(T_PMEMB_D&) = nullptr, int bNonRC = 0) {
    T_MGRP_D grp;
    grp.strName = "G" + std::to_string(g);
    grp.nType = gt;
    grp.bNonRC = bNonRC;
    grp.prels = {k};
    Model()->GetTable<CClassMgrp>()->PrivateAdd(g, grp);
    T_PREL_D rel;
    rel.nPMembK = k;
    Model()->GetTable<CClassPrel>()->PrivateAdd(k, rel);
    T_PMEMB_D m;
    m.nMembType = t;
    m.nStorK = 2;
    if (t == 301) {  // a plate element of thickness 7
      T_PELEM_D e;
      e.nSectK = 7;
      e.nPMembK = k;
      Post()->GetTable<CClassPElem>()->PrivateAdd(k, e);
      m.elems = {k};
    }
    if (edit) edit(m);
    Post()->GetTable<CClassPMemb>()->PrivateAdd(k, m);
  }
  std::string Write(CDrawingConcreteGroups::EFamily f, int* pResult = nullptr) {
    CDrawingDataText out;
    const int n = CDrawingConcreteGroups(Model(), Post(), 0.001).Write(f, out);
    if (pResult) *pResult = n;
    return out.GetText();
  }

  CDBDoc doc;
};

// A group is read as stored, never made from its design result: group 31, which has only a
// column result, is left out.
TEST_F(DrawingConcreteGroupsTest, AColumnGroupWritesItsThreeLinesAndAGroupWithoutRecordIsLeftOut) {
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDCO),
            "*GDCO\n"
            "  301, 30, 301, 101, \"HD22\", \"HD22\", \"D10\", \"D13\", 0.15, 0.3, \"\", 0.04\n"
            "  2, 0, 0\n"
            "  12, 3\n"
            "\n");
}

TEST_F(DrawingConcreteGroupsTest, ABasementWallPartWritesItsBarsAndLengthsRoundedUpTo50mm) {
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDBW),
            "*GDBW\n"
            "  401, 40, 401, 202, 2, \"B1\", 0, \"HD13\", 0.1, \"HD13+HD16\", 0.2, \"HD13\", 0.6, \"HD13\", 0.3, "
            "\"HD13\", 0.4, \"HD13\", 0.7, \"\", 0, \"\", 0, \"HD13\", 0.9, \"\", 0, "
            "1, \"D13\", 0.5, 0.25, 0, \"\", 0, 0, 0, \"\", 0, 0, 0, \"\", 0, 0\n"
            "  3.1, 0.8, 1.05, 3.1, 1.25, 1.23, 0.35, 0.35, 1.23, 0.53, 0.8, 1.05, 0.35, 0.35\n"
            "\n");
  // The basement wall is no plain wall, and the steel wall group is never written: the section
  // is its keyword and the empty line.
  int n = 0;
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDWL_WALL, &n), "*GDWL-WALL\n\n");
  EXPECT_EQ(n, 1);
}

TEST_F(DrawingConcreteGroupsTest, SlabsAndDeckSlabs) {
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDDS),
            "*GDDS\n"
            "  601, 60, 601, 315, 0.15, 0.05, 2, DECK\n"
            "  \"D10\", 0.2, \"D13\", 0.2, \"D10\", 0.3, \"D13\", 0.3, \"D10\", 0.2\n"
            "\n");
  // A flat slab's result is written only as kind 2, when the design service says so.
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDSL), "*GDSL\n\n") << "no design service";
  ASSERT_TRUE(CServiceHeadOffice::Instance()->RegAgency("dgn", new FakeDgnAgency));
  FakeDgnAgency::s_nAnswer = 0;
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDSL), "*GDSL\n\n");
  FakeDgnAgency::s_nAnswer = 1;
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDSL),
            "*GDSL\n"
            "  501, 50, 501, 301, 2, 0, 1, 0.02, 0.2\n"
            "  \"HD13\", 0.2, \"HD13\", 0.25, \"\", 0, \"\", 0, \"HD10\", 0.3, \"HD10\", 0.3, \"\", 0, \"\", 0\n"
            "\n");
}

TEST_F(DrawingConcreteGroupsTest, ABeamLineTakesItsLegsFromTheResultAndWritesZeroForAMissingCount) {
  EXPECT_EQ(Write(CDrawingConcreteGroups::GDBE),
            "*GDBE\n"
            "  101, 10, 101, 201, 1, \"HD22\", \"HD19\", \"D10\", \"HD13\", 4, 2, 2, 0, 5, 1, 3, 0, 4, 1, 3, 0, "
            "1, 2, 3, 0.5, 0.6, 0.7, 0, 3, 2, 2, 9, 9, 9, 0.04, 0.5, 1.5, 2.5\n"
            "\n");
  // A record whose count list is empty, of a single-leg beam without result.
  T_GDBE_D rec;
  rec.counts.clear();
  rec.bSingleLeg = true;
  T_RBEM_D res;
  CDrawingDataText out;
  CDrawingConcreteGroups::WriteBeamLine(out, 1, 2, 201, rec, res);
  EXPECT_EQ(out.GetText(),
            "  1, 2, 1, 201, 0, \"\", \"\", \"\", \"\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0\n");
}

TEST_F(DrawingConcreteGroupsTest, NothingIsWrittenWithoutConcreteDesignResults) {
  CMDBCtrl bare;
  CDrawingDataText out;
  EXPECT_EQ(CDrawingConcreteGroups(bare.GetDB(), bare.GetDBPost(), 0.001).Write(CDrawingConcreteGroups::GDCO, out), 0);
  EXPECT_EQ(out.GetText(), "");
}

// Through the whole export: the design half only in result mode, every family in its order
// closed by the dispatcher's empty line, and the model as it was.
TEST_F(DrawingConcreteGroupsTest, OnlyAResultModeExportWritesTheDesignGroupsAndTheModelStaysAsItWas) {
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  SetModalHandler([](const ModalRequest&) { return ModalResult{IDOK, {}, {}}; });
  CDBDoc* prev = CDBDoc::m_pDBDoc;
  CDBDoc::m_pDBDoc = &doc;
  CTempFolder tmp;
  {
    CDBCommandGuard model(Model(), "design sections");
    Model()->GetTable<CClassDecs>()->PrivateAdd(1, {1, "S1", "R", "C24", {}});
  }
  doc.SetPathName((tmp.Path() / "m.cyr").string(), false);
  auto undo = [&] { return Model()->GetUndoCtrl()->GetUndoCount() + Post()->GetUndoCtrl()->GetUndoCount(); };
  auto records = [&] {
    size_t n = 0;
    for (UINT id = RCID_RBEM; id <= RCID_CLMD; ++id) n += Post()->GetClass(id)->GetCount();
    return n + Model()->GetTable<CClassMgrp>()->GetCount() + Post()->GetTable<CClassPMemb>()->GetCount();
  };
  const int nUndo = undo();
  const size_t nRecords = records();
  const bool bModified = doc.IsModified() != FALSE;

  ExportDrawingDataText();
  std::string text = ReadWholeFile(tmp.Path() / "m.jzq");
  EXPECT_EQ(text.substr(text.find("*DECS")),
            "*DECS\n  1, 1, \"S1\", \"R\", \"C24\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0\n\n*ENDDATA\n");

  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  ExportDrawingDataText();
  text = ReadWholeFile(tmp.Path() / "m.jzq");
  std::string keywords;
  for (size_t at = text.find("\n*MATERIAL-STRENTH"); at != std::string::npos; at = text.find("\n*", at + 1))
    keywords += text.substr(at + 1, text.find('\n', at + 1) - at - 1) + " ";
  EXPECT_EQ(keywords,
            "*MATERIAL-STRENTH *GDWL-WALL *GDWL-OUTWALL *GDBW *GDCO-WALLCOL *GDSL *GDDS *GDCO *GDGC *GDBE *GDLW *GDFM "
            "*GDFC *GDFP *GDFL *BoltInfo *ENDDATA ");
  EXPECT_NE(text.find("*GDCO\n  301, 30, 301, 101, \"HD22\""), std::string::npos);
  // The bolt catalogue is always written; the dispatcher's empty line closes the design half.
  EXPECT_NE(text.find("*GDFL\n\n*BoltInfo\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 12), "\n\n\n*ENDDATA\n");
  EXPECT_EQ(undo(), nUndo);
  EXPECT_EQ(records(), nRecords);
  EXPECT_EQ(doc.IsModified() != FALSE, bModified);

  CDBDoc::m_pDBDoc = prev;
  SetModalHandler(nullptr);
  CMsgDll::SetLoadStrFunc(nullptr);
}

TEST(DrawingRoundUpTo50mm, RoundsUpInTheCurrentUnit) {
  const struct {
    int nUnit;
    double dLength;
    double dRounded;
  } cases[] = {
      {T_DOC_SETTINGS::LENGTH_MM, 1033.3, 1050.0}, {T_DOC_SETTINGS::LENGTH_MM, 800.0, 800.0},
      {T_DOC_SETTINGS::LENGTH_MM, 0.0, 0.0},       {T_DOC_SETTINGS::LENGTH_M, 0.775, 0.8},
      {T_DOC_SETTINGS::LENGTH_M, 0.8, 0.8},        {T_DOC_SETTINGS::LENGTH_M, 0.3075, 0.35},
  };
  for (const auto& c : cases) {
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurLengthUnit = c.nUnit;
    ASSERT_TRUE(CUnitCtrl::SetDocSettings(s));
    EXPECT_NEAR(CDrawingConcreteGroups::RoundUpTo50mm(c.dLength), c.dRounded, 1e-12) << c.dLength;
  }
  CUnitCtrl::ResetDocSettings();
}

}  // namespace
