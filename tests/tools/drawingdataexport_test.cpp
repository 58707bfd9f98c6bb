// The drawing-data text file: what a small model writes, how lengths turn into metres, the
// messages, and that a failure never leaves a broken or empty file behind.
#include "src/tools/drawingdataexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/testenv.h"
#include "platform/db/classbdif.h"
#include "platform/db/classcdln.h"
#include "platform/db/classdwgtables.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpgrp.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultdwgtables.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultpslab.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/unitctrl.h"
#include "platform/base/exchangetest.h"
#include "platform/base/scopedenv.h"
#include "shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// Runs the drawing-data export on small models built in memory and compares the text file it
// leaves in a temporary folder. The fixture makes its own document the current one, answers
// message boxes with OK and keeps their texts. A test adds records inside a command step, gives
// the document a path, exports, and reads the file that appears beside that path. The path has to
// come before the export, because a document without one yields only an error message. Printer,
// document pointer, handlers and units are process-wide, so they are put back after use.
const fs::path kGolden = fs::path(CALYRA_FIXTURES_DIR) / "drawingdata" / "small.jzq";

// Collects printed lines for as long as the object lives. It installs itself on construction and
// puts the earlier printer back on destruction, so it has to be declared before the export whose
// lines are wanted.
struct LinePrinter : CMsgPrinter {
  LinePrinter() : prev(CMsgPrinter::GetPrinter()) { CMsgPrinter::SetPrinter(this); }
  ~LinePrinter() override { CMsgPrinter::SetPrinter(prev); }
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
  CMsgPrinter* prev;
};

// The helpers are public because the case table in SectionsComeAndGoWithTheirRecords calls them
// through a DrawingDataTest reference, which protected access from a derived test class would not
// allow.
class DrawingDataTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The fixture's lengths are millimetres, so the unit is reset first in case an earlier test
    // left another one. TearDown resets it again for the tests that follow.
    CUnitCtrl::ResetDocSettings();
    CTestEnvMgr::Reset();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // The handler captures this, so TearDown has to clear it before the fixture is destroyed. It
    // runs once per message box, which lets the tests check the number of messages as well as
    // their text.
    SetModalHandler([this](const ModalRequest& req) {
      messages.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
    // ExportDrawingDataText takes no argument and works on the current document. The pointer is
    // put back in TearDown because doc dies with the fixture.
    prevDoc = CDBDoc::m_pDBDoc;
    CDBDoc::m_pDBDoc = &doc;
  }
  void TearDown() override {
    CDBDoc::m_pDBDoc = prevDoc;
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CTestEnvMgr::Reset();
    CUnitCtrl::ResetDocSettings();
  }

  DB_CDataBase* Model() { return doc.GetMDBCtrl()->GetDB(); }
  // Runs fn inside one command step on the model database, and the step is closed before the
  // export starts. The step doesn't cover the analysis database; tests that fill it open their own
  // guard on GetDBPost.
  template <class F>
  void Edit(F fn) {
    CDBCommandGuard step(Model(), "edit");
    fn();
  }
  void PutPoint(UINT k, double x, double y, UINT s) {
    T_PONT_D p;
    p.x = x;
    p.y = y;
    p.nStorK = s;
    p.nNo = k;
    Model()->GetClassPont()->PrivateAdd(k, p);
  }
  // The default for F is needed because a template parameter cannot be deduced from a default
  // argument. Material 1 and story 2 are fixed unless fn changes them, and the points in nodes are
  // expected to be stored already.
  template <class F = void (*)(T_MEMB_D&)>
  void PutMember(UINT k, int type, std::vector<UINT> nodes, UINT sect, F fn = [](T_MEMB_D&) {}) {
    T_MEMB_D m;
    m.nMembType = type;
    m.nNo = k;
    m.nSectK = sect;
    m.nMatlK = 1;
    m.nStorK = 2;
    for (UINT n : nodes) m.nodes.push_back(n);
    // The edit comes first and the coordinates after it, both on the local record, so that the
    // stored copy holds the final values.
    fn(m);
    Model()->GetClassMemb()->UpdateCoords(m);
    Model()->GetClassMemb()->PrivateAdd(k, m);
  }
  // Two stories of 3 m, a material, four sections (kinds 1, 3, 5 and a steel one of kind 2) and
  // five points.
  void PutTables() {
    Model()->GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
    Model()->GetTable<CClassPlan>()->PrivateAdd(1, {"Plan", 0, 0});
    T_STOR_D s;
    s.dHeight = 3000.0;
    s.strName = "1F";
    Model()->GetClassStor()->PrivateAdd(1, s);
    // The story height carries over from the record above. The quotation marks test the quoting:
    // the text writer turns each into an apostrophe, as the last test of this file shows.
    s.strName = "2F \"top\"";
    Model()->GetClassStor()->PrivateAdd(2, s);
    Model()->GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25000.0, 0.167, 24e-6});
    T_SECT_D c;
    c.nID = 1;
    c.strName = "C1";
    c.strShape = "SB";
    c.nMembType = 101;
    // Millimetres: the pile-cap test below finds these two sizes as 0.5 and 0.4 in the cap's line.
    c.dSize = {500, 400, 0, 0, 0, 0};
    c.dArea = 200000;
    Model()->GetTable<CClassSect>()->PrivateAdd(1, c);
    // The further sections start as copies of the first, so whatever isn't overwritten, such as
    // size, area and nID, stays the same in all four.
    T_SECT_D g = c;
    g.nKind = 3;
    // The line break must not split the record's line; the text writer puts a blank in its place.
    g.strName = "G1\nouter";
    g.strShape = "GEN";
    T_LINE_G l;
    l.SetLine({0, 0, 0}, {1000, 0, 0});
    g.lines = {l, l};
    g.dRx = 100;
    g.dRy = 200;
    g.dExtX = 1000;
    g.dExtY = 500;
    Model()->GetTable<CClassSect>()->PrivateAdd(2, g);
    T_SECT_D p = c;
    p.nKind = 5;
    p.strName = "P1";
    p.sectI.dSize[0] = 600;
    p.sectI.dSize[5] = 1500;
    Model()->GetTable<CClassSect>()->PrivateAdd(3, p);
    T_SECT_D h = c;
    h.nKind = 2;
    h.strName = "H1";
    h.strShape = "H";
    Model()->GetTable<CClassSect>()->PrivateAdd(4, h);
    // Points 3 and 4 repeat the plan positions of 1 and 2 on story 2, so a member from point 4 to
    // point 1 runs between two stories as well as across the plan.
    PutPoint(1, 0, 0, 1);
    PutPoint(2, 6000, 0, 1);
    PutPoint(3, 0, 0, 2);
    PutPoint(4, 6000, 0, 2);
    PutPoint(5, 3000, 3000, 1);
    T_CDLN_D arc;
    arc.dValue = {3000, 1500, 0, 1000, 0, 90};
    Model()->GetTable<CClassCdln>()->PrivateAdd(1, arc);
    T_BDIF_D info;
    info.strProject = "Tower \"A\"";
    info.strAddress = {"서울", "중구", "1"};
    info.dArea = 5e8;
    info.dWaterLevel = -2000;
    info.dSoilBearing = 300;
    Model()->GetTable<CClassBdif>()->PrivateAdd(CClassBdif::kKey, info);
  }
  // A column, a beam with its type attribute, a wall that is flipped, a member of type 206 with
  // two points that takes its first point's story level, and a pile group of type 105.
  void PutMembers() {
    // The members below name these type records by key, 1 for the beam and 2 for the wall.
    // PutTables has to run first, since it supplies the points, the material and the section.
    T_MBTP_D beamType;
    beamType.nKind = T_MBTP_D::KIND_BEAM;
    beamType.nValue = 7;
    beamType.nBasement = 3;
    Model()->GetTable<CClassMbtp>()->PrivateAdd(1, beamType);
    T_MBTP_D wallType;
    wallType.nKind = T_MBTP_D::KIND_WALL;
    wallType.nBasementDir = 1;
    Model()->GetTable<CClassMbtp>()->PrivateAdd(2, wallType);
    PutMember(10, 101, {3}, 1);
    PutMember(11, 201, {3, 4}, 1, [](T_MEMB_D& m) {
      m.nMbtpK = 1;
      m.dTwoLine = 250;
    });
    PutMember(12, 202, {3, 4}, 0, [](T_MEMB_D& m) { m.nMbtpK = 2; });
    PutMember(13, 206, {4, 1}, 1, [](T_MEMB_D& m) { m.nSlabDataI = 1; });
    PutMember(14, 105, {5}, 0);
    // The pile group is stored under the key of its member, 14.
    Model()->GetTable<CClassPgrp>()->PrivateAdd(14, {0, 2, 0.0});
  }
  // Only names the document; no model file is written. The export takes folder and base name from
  // this path, so small.cyr leads to small.jzq.
  void Save(const std::string& name = "small.cyr") { doc.SetPathName((tmp.Path() / name).string(), false); }
  fs::path Jzq(const std::string& name = "small.jzq") const { return tmp.Path() / name; }
  std::string Created(const std::string& name = "small.jzq") const { return Jzq(name).string() + " was successfully created!"; }

  CDBDoc doc;
  CDBDoc* prevDoc = nullptr;
  CTempFolder tmp;
  std::vector<std::string> messages;
};

TEST_F(DrawingDataTest, ASmallModelWritesTheGoldenFileInMetresWhateverTheLocale) {
  Edit([&] {
    PutTables();
    PutMembers();
  });
  Save();
  ExportDrawingDataText();
  const std::string bytes = ReadWholeFile(Jzq());
  EXPECT_EQ(bytes, ReadWholeFile(kGolden));
  EXPECT_EQ(messages, std::vector<std::string>{Created()});
  // The file is in metres, yet the user's unit must still be millimetres afterwards.
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nCurLengthUnit, T_DOC_SETTINGS::LENGTH_MM);
  {
    // Under a decimal comma 0.5 would become "0,5" and read as two values, because commas separate
    // the values of a line. The bytes must therefore equal those of the first export.
    CScopedCommaLocale comma;
    ExportDrawingDataText();
  }
  EXPECT_EQ(ReadWholeFile(Jzq()), bytes);
}

// Each case lists text that must and must not appear. Most keywords vanish along with their
// records, but the last case shows that the ground level, CTRDSECT, BDIF and the end mark are
// written even for an empty model.
TEST_F(DrawingDataTest, SectionsComeAndGoWithTheirRecords) {
  struct {
    const char* what;
    void (*build)(DrawingDataTest&);
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
      {"no members", [](DrawingDataTest& t) { t.PutTables(); }, {"*STORY\n", "*POINT\n"}, {"*MEMBER\n", "*PREPILESHAPEDATA\n"}},
      {"no piles",
       [](DrawingDataTest& t) {
         t.PutTables();
         t.PutMember(10, 101, {3}, 1);
       },
       {"*MEMBER\n"},
       {"*PREPILESHAPEDATA\n", "*PGRP\n"}},
      {"206 with three points",
       [](DrawingDataTest& t) {
         t.PutTables();
         t.PutMember(13, 206, {3, 4, 1}, 1, [](T_MEMB_D& m) { m.nSlabDataI = 1; });
       },
       {"  3, 3, 0, 0, 2\n  3, 4, 1\n  0, 0, 6, 0, 0, 0\n  0, 0\n\n"},
       {}},
      {"nothing at all", [](DrawingDataTest&) {}, {"*GROUND-LEVEL\n  0, 1\n\n*CTRDSECT\n  0, 0\n\n*BDIF\n  \"\", \"\", \"\", \"\", 0, 0, 0, 0, 1, 2, 4, 0, 0\n\n*ENDDATA\n"}, {"*STORY", "*PSTORY"}},
  };
  Save();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Edit([&] {
      // One document serves all cases, so every model table is emptied first; otherwise the
      // members of one case would still be there in the next.
      for (CClassBase* t : Model()->GetClassList()) t->PrivateDelAll();
      c.build(*this);
    });
    ExportDrawingDataText();
    const std::string text = ReadWholeFile(Jzq());
    for (const char* s : c.present) EXPECT_NE(text.find(s), std::string::npos) << s;
    for (const char* s : c.absent) EXPECT_EQ(text.find(s), std::string::npos) << s;
    // The version and unit blocks take exactly 29 characters, 18 and 11 with their empty lines,
    // and open the file in every case.
    EXPECT_EQ(text.substr(0, 29), "*VERSION\n  1.0.0\n\n*UNIT\n  M\n\n");
  }
}

TEST_F(DrawingDataTest, AnUnsavedModelWritesNothingAndTheTestSwitchWritesTheSameFile) {
  Edit([&] { PutTables(); });
  ExportDrawingDataText();
  EXPECT_EQ(messages, std::vector<std::string>{"Error: Can't export unsaved file!"});
  // The empty folder shows that the refusal came before any file was created.
  EXPECT_TRUE(fs::is_empty(tmp.Path()));

  messages.clear();
  Save();
  ExportDrawingDataText();
  const std::string text = ReadWholeFile(Jzq());
  CTestEnvMgr::Set("TempDrawingFile", "yes");
  // Without this removal the comparison below could read the file of the first export and pass
  // although the second wrote nothing.
  fs::remove(Jzq());
  ExportDrawingDataText();
  EXPECT_EQ(ReadWholeFile(Jzq()), text);
  EXPECT_EQ(messages, (std::vector<std::string>{Created(), Created()}));
}

TEST_F(DrawingDataTest, AFailedExportLeavesTheEarlierFileAndTheUsersUnit) {
  Edit([&] { PutTables(); });
  Save();
  {
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // export runs.
    std::ofstream(Jzq()) << "earlier";
  }
  // A database without the analysis-model tables.
  ExportDrawingDataFile(&doc, Model(), Model());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("'PNODE'"), std::string::npos) << messages[0];
  EXPECT_EQ(ReadWholeFile(Jzq()), "earlier");

  // A file that cannot be written.
  messages.clear();
  // A folder under the target name makes opening the file for writing fail. The earlier file has
  // to go first, because the name must be free for the folder.
  fs::remove(Jzq());
  fs::create_directory(Jzq());
  ExportDrawingDataText();
  EXPECT_EQ(messages, std::vector<std::string>{"Error: Can't open file for writing!"});
  EXPECT_TRUE(fs::is_directory(Jzq()));
  EXPECT_EQ(CUnitCtrl::GetDocSettings().nCurLengthUnit, T_DOC_SETTINGS::LENGTH_MM);
}

TEST_F(DrawingDataTest, APileCapWithoutPointIsNamedAndLeftOut) {
  LinePrinter printer;
  Edit([&] {
    PutTables();
    PutMember(15, 104, {}, 1);
    PutMember(16, 104, {5}, 1);
  });
  Save();
  ExportDrawingDataText();
  const std::string text = ReadWholeFile(Jzq());
  EXPECT_NE(text.find("*PREPILESHAPEDATA\n  16, 16, 0, 0, 0.5, 0.4, 0\n\n"), std::string::npos) << text;
  // The search starts at the pile-shape keyword because member 15 may rightly appear in an earlier
  // section. The check above has already proved that the keyword is there.
  EXPECT_EQ(text.find("  15, ", text.find("*PREPILESHAPEDATA")), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 9), "*ENDDATA\n");
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_NE(printer.lines[0].find("MEMBER 15"), std::string::npos) << printer.lines[0];
  // A cap that is left out is reported through the printer only; the user still gets the one
  // success message.
  EXPECT_EQ(messages, std::vector<std::string>{Created()});
}

TEST_F(DrawingDataTest, TheAnalysisModelFollowsTheModelAndAnAnalysisPileCapWithoutElementIsLeftOut) {
  LinePrinter printer;
  Edit([&] { PutTables(); });
  {
    DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
    CDBCommandGuard step(post, "analysis model");
    post->GetTable<CClassPNode>()->PrivateAdd(1, {0, 0, 3000, 1});
    post->GetTable<CClassPNode>()->PrivateAdd(2, {6000, 0, 3000, 1});
    T_PMEMB_D beam;
    beam.nMembType = 201;
    beam.nValue = 7;
    beam.nodes = {1, 2};
    beam.dLength = 6000;
    beam.nMembK = 11;
    post->GetTable<CClassPMemb>()->PrivateAdd(5, beam);
    T_PMEMB_D cap;
    // This member has no elements, so it keeps its PMEMB record but gets no pile-shape line, and
    // the printer names it.
    cap.nMembType = 104;
    post->GetTable<CClassPMemb>()->PrivateAdd(6, cap);
    T_PSECT_D steel;
    // For kind 2 the PSECT section holds an error text in place of a record, and the export goes
    // on with the next section.
    steel.nKind = 2;
    post->GetTable<CClassPSect>()->PrivateAdd(1, steel);
  }
  Save();
  ExportDrawingDataText();
  const std::string text = ReadWholeFile(Jzq());
  const std::string expected =
      "*PNODE\n  1, 0, 0, 3, 1\n  2, 6, 0, 3, 1\n\n"
      "*PMEMB\n  5, 0, 201, 0, 7, 6, 11, 0, 0, 0, 0\n  2, 0, 0, 1\n  1, 2\n  11\n"
      "  6, 0, 104, 0, 0, 0, 0, 0, 0, 0, 0\n  0, 0, 0, 0\n\n"
      "*POSTPILESHAPEDATA\n"
      "*PSECT\nError: Invalid PSection Type!\n\n*CDLN\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text;
  ASSERT_EQ(printer.lines.size(), 1u);
  EXPECT_NE(printer.lines[0].find("PMEMB 6"), std::string::npos) << printer.lines[0];
}

TEST_F(DrawingDataTest, CurvesBubblesDesignSectionsAndTheAnalysisPileGroupsAndStairsWriteTheirRecords) {
  Edit([&] {
    PutTables();
    T_STOR_D first;
    Model()->GetClassStor()->Get(1, first);
    first.nTrlnK = 40;
    Model()->GetClassStor()->PrivateModify(1, first);
    Model()->GetTable<CClassCurv>()->PrivateAdd(3, {250, 45});
    T_BBLE_D bubble;
    bubble.nTrlnK = 40;
    bubble.strLabel = "X1";
    // The numbers run from 1 to 24 across the fields, so two fields written in the wrong order
    // would show.
    bubble.dPlace = {1, 2, 3, 4, 5, 6};
    bubble.nPlace = {7, 8};
    bubble.dOffset = 9;
    bubble.nStyle = {10, 11, 12};
    bubble.dStyle = {13, 14, 15, 16, 17, 18, 19, 20, 21};
    bubble.nFlags = {22, 23, 24};
    Model()->GetTable<CClassBble>()->PrivateAdd(5, bubble);
    // The line of this bubble is drawn on no story.
    bubble.nTrlnK = 41;
    bubble.strLabel = "Y9";
    Model()->GetTable<CClassBble>()->PrivateAdd(6, bubble);
    T_DECS_D decs;
    decs.nKind = 2;
    decs.strName = "DS1";
    decs.strShape = "H";
    decs.strMaterial = "SM355";
    // These values are written as stored, not turned into metres: 12.5 stays 12.5, while the
    // curve's 250 above becomes 0.25.
    decs.dValue = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5};
    Model()->GetTable<CClassDecs>()->PrivateAdd(8, decs);
  });
  {
    DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
    CDBCommandGuard step(post, "analysis model");
    post->GetTable<CClassPPgrp>()->PrivateAdd(2, {1, 500, 2, {7, 8}});
    post->GetTable<CClassPSinf>()->PrivateAdd(9, {});
  }
  Save();
  ExportDrawingDataText();
  const std::string text = ReadWholeFile(Jzq());
  for (const char* s : {
           "*CURVE\n  3, 0.25, 45\n\n*POINT\n",
           "*PPGRP\n  2, 1, 0.5, 2, 0, 0, 0, 0\n  2\n  7, 8\n\n",
           "*PSINF\n  9, 0\n\n*CDLN",
           "*BBLE\n  5, 1, 40, \"X1\", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, "
           "21, 22, 23, 24\n\n*BDIF\n",
           "*DECS\n  8, 2, \"DS1\", \"H\", \"SM355\", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.5\n\n*ENDDATA\n",
       })
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  // The label is used by bubble 6 alone, so its absence proves that the whole record was left out.
  EXPECT_EQ(text.find("Y9"), std::string::npos);
}

// The analysis pile groups and stairs, and the plate members' slab data, belong to one analysis
// model: a generation empties them.
TEST_F(DrawingDataTest, AGenerationEmptiesTheAnalysisPileGroupsStairsAndSlabData) {
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  {
    CDBCommandGuard step(post, "analysis model");
    post->GetTable<CClassPPgrp>()->PrivateAdd(2, {1, 500, 2, {7, 8}});
    post->GetTable<CClassPSinf>()->PrivateAdd(9, {});
    post->GetTable<CClassPSlab>()->PrivateAdd(4, {2, 0});
  }
  CResultWriter w(post);
  T_PRUN_D run;
  // The run kind matters here: the three tables hold one record each when the generation begins
  // and must be empty once it is committed.
  run.nRunKind = RUN_KIND_GENERATION;
  run.strEngineId = "test";
  ASSERT_TRUE(w.Begin(run));
  ASSERT_TRUE(w.Commit());
  EXPECT_EQ(post->GetTable<CClassPPgrp>()->GetCount(), 0u);
  EXPECT_EQ(post->GetTable<CClassPSinf>()->GetCount(), 0u);
  EXPECT_EQ(post->GetTable<CClassPSlab>()->GetCount(), 0u);
}

TEST(DrawingDataText, QuotesAndLineBreaksCannotBreakALine) {
  CDrawingDataText out;
  out.Begin();
  out.Int(-3);
  // Each quotation mark becomes an apostrophe, and carriage return and line feed become one blank
  // each, hence the two blanks before c.
  out.Quoted("a \"b\"\r\nc");
  out.Bare("SB");
  // The sum is slightly above 0.3 in binary floating point; the writer rounds such noise away.
  out.Real(0.1 + 0.2);
  out.Real(1e-7);
  out.End();
  // An empty list writes nothing, not even an empty line, so the pair follows directly on the
  // first line.
  out.IntList({});
  out.PairList({{1.5, -2}});
  EXPECT_EQ(out.GetText(), "  -3, \"a 'b'  c\", SB, 0.3, 1e-07\n  1.5, -2\n");
}

}  // namespace
