// The stair, bolt and steel sections of the drawing-data file: what each writes from the group
// design records and from the records the design and drawing services hand back, that a writer
// whose service says no writes nothing, the map order of the connections, and that the export
// neither makes design records nor changes the model.
#include "src/tools/drawingsteelsections.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/base/mapex.h"
#include "platform/base/services.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmgrp.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dbsteeldatatool.h"
#include "platform/db/dgnkrdrawing.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/app/serviceagencydgn.h"

namespace {

// A stand-in for an agency: answers through the test's function (-1, as no agency, without one).
class FakeAgency : public CServiceAgency {
 public:
  explicit FakeAgency(std::function<int(int, void*)> fn) : m_fn(std::move(fn)) {}
  int Request(int nCode, void* pIn, void*) override { return m_fn ? m_fn(nCode, pIn) : -1; }

 private:
  std::function<int(int, void*)> m_fn;
};

// The design results of the steel groups: composite beam 11, crane girder 12, purlin 13, the
// base plates of groups 30 (designed) and 31 (not), the stair set of stair group 20, and the
// relations of the members 1 to 6 to their analysis members of the same keys.
const char* kFixture = R"({
 "format": "calyra-results", "version": 1,
 "units": {"force": "N", "length": "m"},
 "run": {"engineId": "design", "state": "done", "families": ["steelBeam", "steelColumn"]},
 "tables": {
  "GDCB": [{"key": 11, "text": "CB-1", "number": 3, "values": [0.25, 0.75]},
           {"key": 15, "text": "RC", "number": 1, "values": [1, 1]}],
  "GDCG": [{"key": 12, "values": [1, 0.6, 2], "flag": true}],
  "GDPG": [{"key": 13, "number1": 5, "number2": 6, "value": 0.125}],
  "RSBP": [
   {"key": 1, "ownerKind": 1, "ownerKey": 30, "hasResult": true, "memberKeys": [1, 2], "shapeKind": 1,
    "sizes": [0.6, 0.6], "singleSize": 0.6, "thickness": 0.03, "rib": true, "ribKind": 1,
    "ribValues": [0, 0, 0, 0, 0], "ribSizes": [0, 0], "anchorBolt": "M24", "anchorLength": 0.6,
    "plateMaterial": "SS275", "anchorMaterial": "SS400", "ratio": 0.5, "governingCombinationKey": 1},
   {"key": 2, "ownerKind": 1, "ownerKey": 31, "hasResult": false, "memberKeys": [3], "shapeKind": 2,
    "sizes": [0.6, 0.6], "singleSize": 0, "thickness": 0.03, "rib": false, "ribKind": 0,
    "ribValues": [0, 0, 0, 0, 0], "ribSizes": [0, 0], "anchorBolt": "", "anchorLength": 0,
    "plateMaterial": "", "anchorMaterial": "", "ratio": 0, "governingCombinationKey": 0}],
  "SSET": [{"key": 1, "groupKey": 20, "part1": [], "part2": [6, 5], "part3": []}],
  "PREL": [{"key": 1, "memberKey": 1, "analysisMemberKey": 1, "sectionKey": 0, "materialKey": 0},
           {"key": 2, "memberKey": 2, "analysisMemberKey": 2, "sectionKey": 0, "materialKey": 0},
           {"key": 3, "memberKey": 3, "analysisMemberKey": 3, "sectionKey": 0, "materialKey": 0},
           {"key": 4, "memberKey": 4, "analysisMemberKey": 4, "sectionKey": 0, "materialKey": 0},
           {"key": 5, "memberKey": 5, "analysisMemberKey": 5, "sectionKey": 0, "materialKey": 0}]
 }
})";

const char* kCatalogue = R"({
 "anchorBolts": [{"name": "M20", "bolt": 20, "nut": 30, "washer": 37, "nutThickness": 18, "washerThickness": 3}],
 "highTensionBolts": [{"name": "M22", "bolt": 22, "nut": 36, "washer": 44, "nutThickness": 22,
                       "washerThickness": 6, "headThickness": 14}],
 "studBolts": [{"name": "19", "stud": 19, "head": 32, "headThickness": 10, "minLength": 76}],
 "ribLayouts": [{"kind": 1, "directions": [[1, 0], [-1, 0]]}],
 "anchorLayouts": [{"count": 4, "positions": [[-1, -1], [1, -1], [-1, 1], [1, 1]]}]
})";

class DrawingSteelSectionsTest : public ::testing::Test {
 public:
  void SetUp() override {
    // As the program runs: the design service says no, the drawing service is not there.
    office->RegAgency(CServiceAgencyDgn::kName, new CServiceAgencyDgn);
    office->RegAgency("vdraw", new FakeAgency(nullptr));
    CUnitCtrl::ResetDocSettings();
    T_DOC_SETTINGS metres = CUnitCtrl::GetDocSettings();
    metres.nCurLengthUnit = T_DOC_SETTINGS::LENGTH_M;  // as while the file is written
    CUnitCtrl::SetDocSettings(metres);
    ASSERT_TRUE(CDB_SteelDataTool::LoadCatalogueText(kCatalogue));
    std::string error;
    ASSERT_TRUE(CResultFixture::LoadText(kFixture, "steel.json", *doc.GetMDBCtrl(), error)) << error;
    CDBCommandGuard model(Model(), "groups");
    CDBCommandGuard post(Post(), "analysis model");
    const int types[] = {201, 201, 231, 261, 306, 306};
    for (UINT k = 1; k <= 6; ++k) {
      T_PMEMB_D m;
      m.nMembType = types[k - 1];
      Post()->GetTable<CClassPMemb>()->PrivateAdd(k, m);
    }
    PutGroup(10, 201, true, {1});  // a girder
    PutGroup(11, 201, true, {2});  // a composite beam
    PutGroup(12, 201, true, {3});  // of a crane girder
    PutGroup(13, 261, true, {4});  // a purlin
    PutGroup(14, 205, true, {1});  // a girder without a design record
    PutGroup(15, 201, false, {2});  // a concrete beam
    PutGroup(20, 306, false, {5});  // a stair
    PutGroup(30, 101, true, {1});
    PutGroup(31, 101, true, {3});
    T_CTRD_D c;
    c.bGirderDrawing = 1;
    c.strGirderText = "SHOP";
    c.nGirderValue = 2;
    c.dGirderValue1 = 0.5;
    c.dGirderValue2 = 1.5;
    c.dStairValue = 0.15;
    c.bStairBar = 1;
    c.nStairBarValue = 4;
    c.strStairBar = "D16";
    Model()->GetTable<CClassCtrd>()->PrivateAdd(CClassCtrd::kKey, c);
  }
  void TearDown() override {
    // Back as the program runs: the design service says no, the drawing service is not there.
    office->RegAgency(CServiceAgencyDgn::kName, new CServiceAgencyDgn);
    office->RegAgency("vdraw", new FakeAgency(nullptr));
    CUnitCtrl::ResetDocSettings();
  }

  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  void PutGroup(UINT k, int type, bool bSteel, std::vector<UINT> membs) {
    T_MGRP_D g;
    g.nType = type;
    g.bNonRC = bSteel ? 1 : 0;
    g.membs = std::move(membs);
    Model()->GetTable<CClassMgrp>()->PrivateAdd(k, g);
  }
  void Agencies(std::function<int(int, void*)> dgn, std::function<int(int, void*)> vdraw) {
    office->RegAgency("dgn", new FakeAgency(std::move(dgn)));
    office->RegAgency("vdraw", new FakeAgency(std::move(vdraw)));
  }
  CDrawingSteelSections Writer() { return CDrawingSteelSections(Model(), Post(), 0.001); }
  template <class F>
  std::string Text(F write) {
    CDrawingDataText out;
    write(Writer(), out);
    return out.GetText();
  }

  CServiceHeadOffice* office = CServiceHeadOffice::Instance();
  CDBDoc doc;
};

TEST_F(DrawingSteelSectionsTest, BoltCatalogueIsWrittenEvenWhenEmpty) {
  const struct {
    const char* catalogue;
    const char* text;
  } cases[] = {
      {"{}", "*BoltInfo\n  0, 0, 0\n\n"},
      {kCatalogue,
       "*BoltInfo\n  1, 1, 1\n"
       "    \"M20\", 20, 30, 37, 18, 3\n"
       "    \"M22\", 22, 36, 44, 22, 6, 14\n"
       "    \"19\", 19, 32, 10, 76\n\n"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(CDB_SteelDataTool::LoadCatalogueText(c.catalogue));
    EXPECT_EQ(Text([](const CDrawingSteelSections& w, CDrawingDataText& o) { w.WriteBoltCatalogue(o); }), c.text);
  }
}

TEST_F(DrawingSteelSectionsTest, StairGroupWritesOnlyItsPartsWithMembers) {
  auto write = [](const CDrawingSteelSections& w, CDrawingDataText& o) { w.WriteStairGroups(o); };
  Agencies(nullptr, nullptr);
  EXPECT_EQ(Text(write), "");  // no drawing service: nothing

  Agencies(nullptr, [](int nCode, void* p) {
    if (nCode != CDrawingSteelSections::REQ_DRAW_STAIRS) return 0;
    T_GURST_D& s = (*static_cast<CGurstMap*>(p))[20];
    s.dBarStrength = 400;  // bars named by the grade SD400
    s.dPartLength = {2000, 1500, 2500};
    s.barSets[1].entries[0] = {"D13", "", 200, 0};
    s.barSets[1].entries[1] = {"D10", "", 250, 0};
    s.barSets[1].entries[2] = {"D13", "", 150, 0};
    return 1;
  });
  EXPECT_EQ(Text(write),
            "*GDST_LIST\n"
            "  6, 20, 6, 306, 1, 0.15, 1.5\n"
            "  \"HD13\", 0.2, \"HD10\", 0.25, \"\", 0, \"\", 0, \"HD13\", 0.15, \"\", 0, \"\", 0, \"\", 0, 4, \"HD16\"\n"
            "\n");
}

TEST_F(DrawingSteelSectionsTest, BasePlatesComeFromTheServicesAndTheirDesignResults) {
  auto write = [](const CDrawingSteelSections& w, CDrawingDataText& o) { w.WriteBasePlateGroups(o); };
  auto drawPlates = [](int nCode, void* p) {
    if (nCode != CDrawingSteelSections::REQ_DRAW_BASEPLATES) return 0;
    auto& plates = *static_cast<CGusbpMap*>(p);
    if (plates.GetHashTableSize() != kDrawingRecordBuckets || plates.GetCount() != 2) return 0;
    T_GUSBP_D& b = plates[30];
    b.nShapeKind = 1;  // square: its single size twice, the two sizes unused
    b.dSingleSize = 0.5;
    b.dSize = {9, 9};
    b.dThickness = 0.03;
    b.nRibKind = 1;
    b.dRibValues = {0.012, 0.15, 0.1, 0.1, 0.02};
    b.strColumnShape = "H";
    b.bRib = 1;
    b.dRibSizes = {0.2, 0.01};
    b.strAnchorBolt = "M24";
    b.dAnchorValue = 0.6;
    b.nAnchorCount = 4;
    b.dAnchorEdge = 0.05;
    b.strPlateMaterial = "SS275";
    b.strAnchorMaterial = "SS400";
    return 1;
  };
  auto listPlates = [](std::vector<UINT> keys) {
    return [keys](int nCode, void* p) {
      if (nCode != CDrawingSteelSections::REQ_BASEPLATE_GROUPS) return 0;
      *static_cast<std::vector<UINT>*>(p) = keys;
      return 1;
    };
  };
  Agencies(listPlates({30, 31}), drawPlates);
  EXPECT_EQ(Text(write),
            "*GDBP\n"
            "  30, 30, 2\n"
            "  1, 2\n"
            "  1, 0.5, 0.5, 0.03\n"
            "  1, 0.012, 0.15, 0.1, 0.1, 0.02, 2\n"
            "  0.1, 0, 0.25, 0\n"
            "  -0.1, 0, -0.25, 0\n"
            "  1, 0.2, 0.01\n"
            "  \"M24\", 0.6, 4\n"
            "  -0.2, -0.2\n  0.2, -0.2\n  -0.2, 0.2\n  0.2, 0.2\n"
            "  \"SS275\", \"SS400\"\n"
            "\n");  // group 31 has no design result

  Agencies(listPlates({}), drawPlates);  // no base plates
  EXPECT_EQ(Text(write), "");
  office->RegAgency("dgn", new CServiceAgencyDgn);  // the program's: no design engine
  EXPECT_EQ(Text(write), "");
}

TEST_F(DrawingSteelSectionsTest, ConnectionKeyLosesItsTopBitIntoAFieldOfItsOwn) {
  const UINT nKey = 0x80000005u;
  Agencies(
      [&](int nCode, void* p) {
        if (nCode != CDrawingSteelSections::REQ_CONNECTIONS) return 0;
        *static_cast<std::vector<UINT>*>(p) = {nKey};
        return 1;
      },
      [&](int nCode, void* p) {
        if (nCode != CDrawingSteelSections::REQ_DRAW_CONNECTIONS) return 0;
        T_GUSBC_D& c = (*static_cast<CGusbcMap*>(p))[nKey];
        c.strName = "BC";
        c.strText2 = "T2";
        c.nKind = 2;  // one bolt group: no second group, no further reals
        c.nBoltM = 3;
        c.dPitchM = 0.07;
        c.nBoltN = 2;
        c.dFurther = {0.1, 0.04};
        c.strAfterReals = "R";
        c.strAfterForces = "F";
        return 1;
      });
  EXPECT_EQ(Text([](const CDrawingSteelSections& w, CDrawingDataText& o) { w.WriteBoltedConnections(o); }),
            "*GDBC\n"
            "  5, 1, \"BC\", 2, 0, \"T2\"\n"
            "  0.07, 0, 0\n"
            "  3, 0.07, 0.1, 0.04, 0.22, 0.08, 0, 0\n"
            "  0, 0, 0, 0, 0, 0, 0, 0\n"
            "  \"R\", 1, 0, \"F\"\n"
            "  3, 3, 3, 1\n"
            "  0.04, 0\n  0.11, 0\n  0.18, 0\n"
            "  0.04\n  0.11\n  0.18\n"
            "  0\n"
            "  0, 0, 0, 0\n"
            "\n");
}

TEST_F(DrawingSteelSectionsTest, ConnectionsOfOneBucketComeNewestFirst) {
  // Three keys of one bucket of 97, listed in this order by the design service.
  std::vector<UINT> keys;
  for (UINT k = 1; keys.size() < 3; ++k)
    if (MapExHashKey(k) % kDrawingRecordBuckets == MapExHashKey(1) % kDrawingRecordBuckets) keys.push_back(k);
  Agencies(
      [&](int nCode, void* p) {
        if (nCode != CDrawingSteelSections::REQ_CONNECTIONS) return 0;
        *static_cast<std::vector<UINT>*>(p) = keys;
        return 1;
      },
      [&](int nCode, void* p) {
        if (nCode != CDrawingSteelSections::REQ_DRAW_CONNECTIONS) return 0;
        for (UINT k : keys) (*static_cast<CGusbcMap*>(p))[k].strName = "C" + std::to_string(k);
        return 1;
      });
  const std::string text =
      Text([](const CDrawingSteelSections& w, CDrawingDataText& o) { w.WriteBoltedConnections(o); });
  const size_t first = text.find("\"C" + std::to_string(keys[0]) + "\"");
  const size_t second = text.find("\"C" + std::to_string(keys[1]) + "\"");
  const size_t third = text.find("\"C" + std::to_string(keys[2]) + "\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(third, second);
  EXPECT_LT(second, first);
}

TEST_F(DrawingSteelSectionsTest, SteelGroupsWriteTheirDesignRecords) {
  // The design service lists girder 10 only.
  Agencies([](int nCode, void* p) { return nCode == CDrawingSteelSections::REQ_GIRDER_LISTED && *static_cast<UINT*>(p) == 10 ? 1 : 0; },
           nullptr);
  const struct {
    std::function<int(const CDrawingSteelSections&, CDrawingDataText&)> write;
    const char* text;
  } cases[] = {
      {[](const CDrawingSteelSections& w, CDrawingDataText& o) { return w.WriteSteelGirderGroups(o); },
       "*GDSG\n  1, 10, 1, 201, \"SHOP\", 2, 0.5, 1.5\n\n"},
      {[](const CDrawingSteelSections& w, CDrawingDataText& o) { return w.WriteCompositeBeamGroups(o); },
       "*GDCB\n  2, 11, 2, 201, \"CB-1\", 3, 0.25, 0.75\n\n"},
      {[](const CDrawingSteelSections& w, CDrawingDataText& o) { return w.WriteCraneGirderGroups(o); },
       "*GDCG\n  3, 12, 3, 231, 1, 0.6, 2, 0.3, 0, 1\n\n"},
      {[](const CDrawingSteelSections& w, CDrawingDataText& o) { return w.WritePlateGirderGroups(o); },
       "*GDPG\n  4, 13, 4, 261, 5, 6, 0.125\n\n"},
  };
  for (const auto& c : cases) {
    CDrawingDataText out;
    EXPECT_EQ(c.write(Writer(), out), 1);
    EXPECT_EQ(out.GetText(), c.text);
  }
  // The program's design service lists no girder: the keyword and the empty line only.
  office->RegAgency("dgn", new CServiceAgencyDgn);
  EXPECT_EQ(Text([](const CDrawingSteelSections& w, CDrawingDataText& o) { w.WriteSteelGirderGroups(o); }),
            "*GDSG\n\n");
}

// Through the entry point: nothing in modelling mode; in result mode the sections in their
// order, no group design record made (girder 14 has none and stays without), and the model as
// it was.
TEST_F(DrawingSteelSectionsTest, ExportReadsTheModelWithoutChangingIt) {
  CDrawingDataText out;
  WriteDrawingSteelSections(&doc, out);
  EXPECT_EQ(out.GetText(), "");

  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  const int nUndo = Model()->GetUndoCtrl()->GetUndoCount();
  const int nPostUndo = Post()->GetUndoCtrl()->GetUndoCount();
  auto counts = [&] {
    return std::vector<UINT>{Post()->GetTable<CClassGdcb>()->GetCount(), Post()->GetTable<CClassGdcg>()->GetCount(),
                             Post()->GetTable<CClassGdpg>()->GetCount(), Post()->GetTable<CClassRsbp>()->GetCount(),
                             Model()->GetTable<CClassMgrp>()->GetCount()};
  };
  const std::vector<UINT> before = counts();
  const bool bModified = doc.IsModified() != FALSE;
  WriteDrawingSteelSections(&doc, out);
  const std::string& text = out.GetText();
  size_t at = 0;
  for (const char* keyword : {"*BoltInfo\n", "*GDSG\n", "*GDCB\n", "*GDCG\n", "*GDPG\n"}) {
    const size_t next = text.find(keyword, at);
    ASSERT_NE(next, std::string::npos) << keyword;
    at = next;
  }
  EXPECT_EQ(text.find(", 14, "), std::string::npos);
  EXPECT_EQ(text.find("*GDST_LIST"), std::string::npos);  // the drawing service is not there
  EXPECT_FALSE(Post()->GetTable<CClassGdcb>()->Exist(14));
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), nUndo);
  EXPECT_EQ(Post()->GetUndoCtrl()->GetUndoCount(), nPostUndo);
  EXPECT_EQ(doc.IsModified() != FALSE, bModified);
}

}  // namespace
