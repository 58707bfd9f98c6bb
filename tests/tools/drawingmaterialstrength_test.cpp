// The material-strength section of the drawing-data file: written only in result mode, stories
// from the top down with the materials of each member kind, the bar grades, the steels and the
// piles; a model without design defaults ends the section after its story lines.
#include "src/tools/drawingmaterialstrength.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmatl.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/tools/drawingdataexport.h"
#include "shippedcatalogue.h"

namespace {

// Fills the model and analysis tables of one document, writes the section straight from them and
// compares its whole text. Stories, members and elements go into the analysis database, while
// materials and design defaults go into the model database, so Edit holds a command step on both
// while the helpers run. A member refers to materials only through its elements, and the section
// turns those keys into names. The last test takes the same data through the whole export and
// therefore sets and restores the process-wide handlers, unit and current document itself.
class DrawingMaterialStrengthTest : public ::testing::Test {
 public:
  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }

  // Stories 1 (the base), 2 and 3; a concrete and two steels.
  void PutStoriesAndMaterials() {
    for (UINT k = 1; k <= 3; ++k) Post()->GetTable<CClassPStor>()->PrivateAdd(k, {std::to_string(k) + "F", 1, 0.0, 3.0});
    // The second field is "C" for materials 1 and 3 and "S" for material 2; only the latter turns
    // up in the steel lines.
    Model()->GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000.0, 0.167, 24e-6});
    Model()->GetTable<CClassMatl>()->PrivateAdd(2, {"SS275", "S", 205000.0, 0.3, 77e-6});
    Model()->GetTable<CClassMatl>()->PrivateAdd(3, {"C30", "C", 27000.0, 0.167, 24e-6});
  }
  // Adds one element per listed material. Element keys are ten times the member key plus the
  // position: member 10 with materials 3 and 1 gets elements 100 and 101. More than ten materials
  // would run into the keys of the next member.
  void PutMember(UINT k, int type, UINT stor, std::vector<UINT> matls) {
    T_PMEMB_D m;
    m.nMembType = type;
    m.nStorK = stor;
    for (UINT mat : matls) {
      const UINT e = k * 10 + static_cast<UINT>(m.elems.size());
      T_PELEM_D el;
      el.nMatlK = mat;
      Post()->GetTable<CClassPElem>()->PrivateAdd(e, el);
      m.elems.push_back(e);
    }
    Post()->GetTable<CClassPMemb>()->PrivateAdd(k, m);
  }
  // Stores the single defaults record under its fixed key. The diameter is printed as given: 600
  // also reads ø600 in the full export, whose lengths are in metres.
  void PutControl(double dPileDia) {
    T_CTRD_D c;
    c.strSplitBarName = "D16";
    c.strLowerBarName = "D13";
    c.strUpperGrade = "SD400";
    c.strLowerGrade = "SD300";
    c.dPileDiameter = dPileDia;
    c.dPileCapacity = 450;
    Model()->GetTable<CClassCtrd>()->PrivateAdd(CClassCtrd::kKey, c);
  }
  template <class F>
  void Edit(F fn) {
    CDBCommandGuard model(Model(), "edit");
    CDBCommandGuard post(Post(), "analysis model");
    fn();
  }
  // Uses a new text and a length factor of 1. pResult receives the section's return value, 1 when
  // complete and 0 when it ends early for want of defaults.
  std::string Write(int* pResult = nullptr) {
    CDrawingDataText out;
    const int n = CDrawingMaterialStrength(Model(), Post(), 1.0).Write(out);
    if (pResult) *pResult = n;
    return out.GetText();
  }

  CDBDoc doc;
};

TEST_F(DrawingMaterialStrengthTest, StoriesGoFromTheTopWithTheMaterialsOfEachKind) {
  Edit([&] {
    PutStoriesAndMaterials();
    // Given as 3, 1 but expected as "C24, C30", the order of keys 1 and 3.
    PutMember(10, 301, 2, {3, 1});  // slab: sorted by key
    PutMember(11, 101, 2, {1});     // column
    PutMember(12, 202, 3, {1});     // wall
    PutMember(13, 206, 3, {2, 2});  // brace: each material once
    PutMember(14, 101, 1, {3});     // on the base: no line
    PutMember(15, 105, 1, {1});     // a pile
    PutControl(600);
  });
  int n = 0;
  // The first count, 2, is the three stories less the base; the second, 1, is the number of
  // steels. Each story line has five material columns after its name, and a kind without members
  // leaves an empty string.
  EXPECT_EQ(Write(&n),
            "*MATERIAL-STRENTH\n"
            "  2\n"
            " 3, \"3F\", \"\", \"\", \"\", \"C24\",  \"SS275\"\n"
            " 2, \"2F\", \"C24, C30\", \"\", \"C24\", \"\",  \"\"\n"
            " \"D16 이상 : SD400\", \"D13 이하 : SD300\"\n"
            "  1\n"
            " \"보, 기둥 : SS275\"\n"
            " \"파일직경 : ø600\", \"파일내력 : 450kN/ea\"\n"
            "\n");
  EXPECT_EQ(n, 1);
}

TEST_F(DrawingMaterialStrengthTest, NoSteelNoPilesAndNoDefaults) {
  Edit([&] {
    for (UINT k = 1; k <= 2; ++k) Post()->GetTable<CClassPStor>()->PrivateAdd(k, {"S" + std::to_string(k), 1, 0.0, 3.0});
    Model()->GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000.0, 0.167, 24e-6});
  });
  // Starts at 1 so that the expected 0 must come from the call, and is then reused the other way
  // round.
  int n = 1;
  const std::string stories = "*MATERIAL-STRENTH\n  1\n 2, \"S2\", \"\", \"\", \"\", \"\",  \"\"\n";
  EXPECT_EQ(Write(&n), stories);  // ends after the story lines, no empty line
  EXPECT_EQ(n, 0);
  // The same stories, now with defaults. A pile diameter is set, yet the pile line still says
  // none, because no pile member exists.
  Edit([&] { PutControl(600); });
  EXPECT_EQ(Write(&n), stories + " \"D16 이상 : SD400\", \"D13 이하 : SD300\"\n  0\n \"  없음\"\n \"  없음\"\n\n");
  EXPECT_EQ(n, 1);
}

// Through the whole export: nothing of the design half in modelling mode, and the model is left
// as it was in result mode.
TEST_F(DrawingMaterialStrengthTest, OnlyAResultModeExportWritesItAndTheModelStaysAsItWas) {
  // This fixture has no SetUp, so the test resets the unit itself before the export reads it.
  CUnitCtrl::ResetDocSettings();
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  SetModalHandler([](const ModalRequest&) { return ModalResult{IDOK, {}, {}}; });
  CDBDoc* prev = CDBDoc::m_pDBDoc;
  CDBDoc::m_pDBDoc = &doc;
  CTempFolder tmp;
  Edit([&] {
    PutStoriesAndMaterials();
    PutControl(600);
    PutMember(15, 105, 2, {1});
  });
  doc.SetPathName((tmp.Path() / "m.cyr").string(), false);
  // Counted after the model is built and before the first export, so both exports together must
  // leave these numbers unchanged.
  const int nUndo = Model()->GetUndoCtrl()->GetUndoCount();
  const size_t nPost = Post()->GetTable<CClassPMemb>()->GetCount() + Post()->GetTable<CClassPElem>()->GetCount();
  const bool bModified = doc.IsModified() != FALSE;

  ExportDrawingDataText();
  std::string text = ReadWholeFile(tmp.Path() / "m.jzq");
  EXPECT_EQ(text.find("*MATERIAL-STRENTH"), std::string::npos);
  // The last 11 characters are two line ends and the end mark with its own line end.
  EXPECT_EQ(text.substr(text.size() - 11), "\n\n*ENDDATA\n");

  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  ExportDrawingDataText();
  text = ReadWholeFile(tmp.Path() / "m.jzq");
  EXPECT_NE(text.find("*MATERIAL-STRENTH\n  2\n"), std::string::npos);
  EXPECT_NE(text.find(" \"파일직경 : ø600\", \"파일내력 : 450kN/ea\"\n\n*ENDDATA\n"), std::string::npos);
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), nUndo);
  EXPECT_EQ(Post()->GetTable<CClassPMemb>()->GetCount() + Post()->GetTable<CClassPElem>()->GetCount(), nPost);
  EXPECT_EQ(doc.IsModified() != FALSE, bModified);

  // The current document points at the fixture's own doc, which is destroyed after this test, so
  // the earlier pointer has to come back here.
  CDBDoc::m_pDBDoc = prev;
  SetModalHandler(nullptr);
  CMsgDll::SetLoadStrFunc(nullptr);
  CUnitCtrl::ResetDocSettings();
}

}  // namespace
