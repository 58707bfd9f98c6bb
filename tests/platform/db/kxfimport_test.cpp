// The text model formats: the debug dialog's simple model, export and import in both grammars,
// malformed files, and the import by path.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "dbtesthelpers.h"
#include "shippedcatalogue.h"
#include "platform/base/msgdll.h"
#include "modelerfixture.h"
#include "platform/db/classawop.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classsect.h"
#include "platform/db/classthik.h"
#include "platform/db/classtwop.h"
#include "platform/db/dbdoc.h"
#include "platform/db/kxfexport.h"
#include "platform/db/kxfimport.h"
#include "platform/db/textmodelutil.h"
#include "src/tools/debugmodeledits.h"

namespace {

// Ends each line with a newline, so line n of the text is element n - 1 of the list.
std::string SimpleModelText() {
  std::string s;
  for (const std::string& line : CDebugModelEdits::GetSimpleModelLines()) s += line + "\n";
  return s;
}

// Every record of the tables the grammars write.
struct TextTables {
  DBRecordMap<T_STOR_D> stor;
  DBRecordMap<T_PONT_D> pont;
  DBRecordMap<T_MEMB_D> memb;
  DBRecordMap<T_SECT_D> sect;
  DBRecordMap<T_THIK_D> thik;
  DBRecordMap<T_MATL_D> matl;
  DBRecordMap<T_TWOP_D> twop;
  DBRecordMap<T_AWOP_D> awop;
  DBRecordMap<T_MBTP_D> mbtp;
  // Compares the records of the nine tables with their keys and fields, so a derived value that
  // differs also makes two models unequal.
  bool operator==(const TextTables&) const = default;
};

// The result holds copies of the maps, a snapshot that later changes to the database do not touch.
// The values must stay in the order of the members of TextTables, since the braces fill them by
// position.
TextTables Tables(const DB_CDataBase& db) {
  return {db.GetClassStor()->GetRecords(),          db.GetClassPont()->GetRecords(),
          db.GetClassMemb()->GetRecords(),          db.GetTable<CClassSect>()->GetRecords(),
          db.GetTable<CClassThik>()->GetRecords(),  db.GetTable<CClassMatl>()->GetRecords(),
          db.GetTable<CClassTwop>()->GetRecords(),  db.GetTable<CClassAwop>()->GetRecords(),
          db.GetTable<CClassMbtp>()->GetRecords()};
}

// Keeps the numeric locale of the process for the time of a test.
struct NumericLocale {
  // The old name is copied into a string before the locale changes, because the text setlocale
  // returns may be overwritten by the next call. The destructor puts it back even when a failed
  // ASSERT leaves the test early.
  explicit NumericLocale(const char* name) : prev(std::setlocale(LC_NUMERIC, nullptr)) { std::setlocale(LC_NUMERIC, name); }
  ~NumericLocale() { std::setlocale(LC_NUMERIC, prev.c_str()); }
  std::string prev;
};

class TextModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    // If the catalogue cannot be loaded the test body does not run; the tests that look for
    // message text depend on it.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
  void TearDown() override {
    // Unhooks the message lookup before emptying the catalogue it reads from, so later tests start
    // without either.
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }
  // Collects the lines printed during a test, so that tests can count the messages and search
  // their text.
  LinePrinter printer;
};

TEST_F(TextModelTest, SimpleModelGivesItsRecordsInMillimetresAsOneUndoStepUnderACommaLocale) {
  // German numbers use a decimal comma. A parser that followed the process locale would stop at
  // the point of a decimal number, so the import has to read the point whatever the locale.
  NumericLocale de("de_DE.UTF-8");
  DB_CDataBase db;
  ASSERT_TRUE(CKxfImport(&db).Execute(SimpleModelText(), 0x9050000));
  EXPECT_EQ(1, db.GetUndoCtrl()->GetUndoCount());
  EXPECT_TRUE(printer.lines.empty());

  const auto& stor = db.GetClassStor()->GetRecords();
  ASSERT_EQ(1u, stor.size());
  // The story's key is taken from the table rather than assumed, and the points below must refer
  // to it.
  const UINT story = stor.begin()->first;
  EXPECT_EQ("1F", stor.begin()->second.strName);

  // Positions in millimetres, for point keys 1 to 4 in order: a square of 4 m.
  const std::vector<std::pair<double, double>> at = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
  const auto& pont = db.GetClassPont()->GetRecords();
  ASSERT_EQ(4u, pont.size());
  for (UINT k = 1; k <= 4; ++k) {
    T_PONT_D p;
    ASSERT_TRUE(db.GetClassPont()->Get(k, p));
    EXPECT_EQ(at[k - 1].first, p.x) << k;
    EXPECT_EQ(at[k - 1].second, p.y) << k;
    EXPECT_EQ(story, p.nStorK);
  }

  struct Want {
    UINT key;
    int type;
    std::vector<UINT> nodes;
  };
  // One node for type 101, two for 201 and 202, four for 301. The order of the nodes is part of
  // the result: member 9 runs from 4 to 3, which sets the end from which the distance of its
  // opening counts.
  const std::vector<Want> want = {{1, 101, {1}},       {2, 101, {2}},       {3, 101, {3}},       {4, 101, {4}},
                                  {5, 201, {4, 3}},    {6, 201, {3, 2}},    {7, 201, {2, 1}},    {8, 201, {1, 4}},
                                  {9, 202, {4, 3}},    {10, 202, {2, 3}},   {11, 301, {1, 2, 3, 4}}};
  ASSERT_EQ(want.size(), db.GetClassMemb()->GetRecords().size());
  for (const Want& w : want) {
    T_MEMB_D m;
    ASSERT_TRUE(db.GetClassMemb()->Get(w.key, m));
    EXPECT_EQ(w.type, m.nMembType) << w.key;
    EXPECT_EQ(w.nodes, std::vector<UINT>(m.nodes.begin(), m.nodes.end())) << w.key;
    // nSectK refers to different tables depending on the member type: a section (1007) for 101 and
    // 201, a thickness (2401) for 202 and 301.
    EXPECT_EQ(w.type == 101 || w.type == 201 ? 1007u : 2401u, m.nSectK) << w.key;
  }

  T_SECT_D s;
  ASSERT_TRUE(db.GetTable<CClassSect>()->Get(1007, s));
  EXPECT_EQ("200x400", s.strName);
  EXPECT_EQ("SB", s.strShape);
  // The first size is the second number of the name: "200x400" gives 400 and then 200.
  EXPECT_EQ(400.0, s.dSize[0]);
  EXPECT_EQ(200.0, s.dSize[1]);
  EXPECT_DOUBLE_EQ(80000.0, s.dArea);
  T_THIK_D t;
  ASSERT_TRUE(db.GetTable<CClassThik>()->Get(2401, t));
  EXPECT_EQ(240.0, t.dThickness);

  T_TWOP_D op;
  ASSERT_TRUE(db.GetTable<CClassTwop>()->Get(5566, op));
  EXPECT_EQ(900.0, op.dWidth);
  EXPECT_EQ(1000.0, op.dSill);
  EXPECT_EQ(1100.0, op.dHeight);
  const auto& awop = db.GetTable<CClassAwop>()->GetRecords();
  ASSERT_EQ(1u, awop.size());
  // The openings record has the key of the wall that carries it, member 9, and its item refers to
  // the opening type 5566.
  EXPECT_EQ(9u, awop.begin()->first);
  ASSERT_EQ(1u, awop.begin()->second.items.size());
  EXPECT_EQ(5566u, awop.begin()->second.items[0].nTwopK);
  // (4000 - 900) / 2 = 1550, the distance from the wall's start to the near side of the opening.
  EXPECT_DOUBLE_EQ(1550.0, awop.begin()->second.items[0].dDist);  // centred on the 4 m wall
}

// A model with every table the grammars write, built in code.
void BuildFixture(DB_CDataBase& db) {
  // Stays open until the function returns, so the records below are all added within this one
  // command.
  CDBCommandGuard step(&db, "fixture");
  T_STOR_D s1;
  s1.strName = "Base";
  s1.dHeight = 1000;
  T_STOR_D s2;
  s2.strName = "1F";
  s2.dHeight = 3250;
  db.GetClassStor()->PrivateAdd(200000, s1);
  db.GetClassStor()->PrivateAdd(200001, s2);
  db.GetTable<CClassMatl>()->PrivateAdd(1, {"C24", "C", 25.8, 0.167, 2.35e-5});
  db.GetTable<CClassMatl>()->PrivateAdd(2, {"SS275", "S", 205, 0.3, 7.7e-5});
  T_SECT_D sect;
  sect.nID = 3;
  sect.nKind = T_SECT_D::KIND_STEEL;
  sect.nMembType = 201;
  sect.strName = "H-300x150";
  sect.strShape = "H";
  sect.dSize = {300, 150, 6.5, 9, 0, 0};
  sect.nBuiltUpFlag = 1;
  // Fills in the derived section values before the record is stored. The round trip compares these
  // too, so the import must arrive at the same ones.
  CSectUtil::CalcSectData(sect);
  sect.nKey = 5;
  db.GetTable<CClassSect>()->PrivateAdd(5, sect);
  db.GetTable<CClassThik>()->PrivateAdd(1, {1, "1", 200, 202});
  db.GetTable<CClassThik>()->PrivateAdd(2, {2, "S150", 150, 301});
  // The half millimetre shows whether digits are lost: in metres it needs four decimals, 7.5005.
  const std::vector<std::pair<double, double>> at = {{0, 0}, {6000, 0}, {6000, 7500.5}, {0, 7500.5}};
  for (UINT k = 1; k <= 4; ++k) {
    T_PONT_D p;
    p.x = at[k - 1].first;
    p.y = at[k - 1].second;
    p.nStorK = 200001;
    // Numbers 11 to 14 against keys 1 to 4, so that an exchange of number and key would show. Just
    // one point gets a name, so both a filled and an empty name make the trip.
    p.nNo = k + 10;
    if (k == 2) p.strName = "P2";
    db.GetClassPont()->PrivateAdd(k, p);
  }
  // Memb takes two nodes at most, with 0 for a missing second one, so the full list is set
  // afterwards, and UpdateCoords runs after that to see all the nodes. The points must already be
  // in the database by then. nNo is set to the key, which the loop that adds the members relies
  // on.
  auto memb = [&](UINT key, int type, std::vector<UINT> nodes, UINT sect, UINT matl) {
    T_MEMB_D m = Memb(type, nodes[0], nodes.size() > 1 ? nodes[1] : 0, sect, matl, 200001, 0);
    m.nodes = nodes;
    m.nNo = key;
    db.GetClassMemb()->UpdateCoords(m);
    return m;
  };
  T_MEMB_D col = memb(1, 101, {1}, 5, 2);
  col.dAngle = 30;
  col.dBottomOffset = 150;
  T_MEMB_D beam = memb(2, 201, {1, 2}, 5, 2);
  beam.dJEndHeight = 50;
  beam.strName = "G1";
  T_MEMB_D wall = memb(3, 202, {2, 3}, 1, 1);
  wall.dSectR = 200;
  wall.nSlabDataI = 2;
  T_MEMB_D slab = memb(4, 301, {1, 2, 3, 4}, 2, 1);
  slab.dSectR = 150;
  slab.nSlabLoadType = 1;
  slab.dLoadDirAngle = 90;
  slab.dLevelDiff = 25;
  T_MBTP_D attr;
  attr.nKind = T_MBTP_D::KIND_SLAB;
  // Added before the slab that refers to it by key 7.
  db.GetTable<CClassMbtp>()->PrivateAdd(7, attr);
  slab.nMbtpK = 7;
  // Runs after the fields above are changed, since PrivateAdd is given the record as it stands
  // then. Pointers spare the list a copy of each member.
  for (const T_MEMB_D* m : {&col, &beam, &wall, &slab}) db.GetClassMemb()->PrivateAdd(m->nNo, *m);
  db.GetTable<CClassTwop>()->PrivateAdd(1, {800, 900, 2100});
  // Key 3 is the wall's key, as openings are filed under their wall; two items check that a list
  // survives the trip.
  db.GetTable<CClassAwop>()->PrivateAdd(3, {{{0, 1200, 1}, {0, 4000, 1}}});
}

// The round trip is checked twice over: equal records in the new model, and equal text when that
// model is exported again.
TEST_F(TextModelTest, ExportThenImportIntoAnEmptyModelGivesEqualRecordsInBothGrammars) {
  for (ETextGrammar g : {ETextGrammar::Kxf, ETextGrammar::Wyk}) {
    SCOPED_TRACE(g == ETextGrammar::Kxf ? "kxf" : "wyk");
    DB_CDataBase from;
    BuildFixture(from);
    const std::string text = CKxfExport(&from, g).Write();
    DB_CDataBase to;
    ASSERT_TRUE(CKxfImport(&to, g).Execute(text)) << text;
    if (g == ETextGrammar::Kxf) {
      EXPECT_NE(std::string::npos, text.find("*POINT")) << text;
      EXPECT_NE(std::string::npos, text.find(", 7.5005, ")) << text;  // metres
    } else {
      EXPECT_NE(std::string::npos, text.find("*NODE")) << text;
      EXPECT_NE(std::string::npos, text.find(", 7500.5, ")) << text;  // millimetres
    }
    TextTables want = Tables(from);
    // Both tables are emptied in the expected result, not in the source model, so the comparison
    // also shows that the import adds no openings of its own.
    if (g == ETextGrammar::Wyk) want.twop.clear(), want.awop.clear();  // no openings in this format
    EXPECT_TRUE(want == Tables(to)) << text;
    // A second export that differs would point to an order or a number format that depends on more
    // than the records.
    EXPECT_EQ(text, CKxfExport(&to, g).Write());
  }
}

// The same simple model is broken in one place per case. The records before the broken line are
// valid, so leaving the database untouched means that nothing from them is kept either.
TEST_F(TextModelTest, AMalformedRecordChangesNothingAndNamesItsLine) {
  struct Case {
    const char* what;
    ETextGrammar g;
    int line;  // 1-based line of the text to break
    std::string from, to;
    std::string reasonPart;
  };
  const std::vector<Case> cases = {
      {"bad number, kxf", ETextGrammar::Kxf, 7, "4, 0, 0, 1", "4, 0x, 0, 1", "'0x'"},
      {"unknown member type", ETextGrammar::Kxf, 11, "101", "999", "999"},
      {"missing node", ETextGrammar::Kxf, 15, "2, 4, 3, 0, 0, 5, 0", "2, 4, 33, 0, 0, 5, 0", "33"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines = CDebugModelEdits::GetSimpleModelLines();
    std::string& l = lines[static_cast<size_t>(c.line - 1)];
    // Guards the replace below: with a position of npos it would throw. It also fails clearly when
    // the simple model's lines have changed and the case no longer fits.
    ASSERT_NE(std::string::npos, l.find(c.from));
    l.replace(l.find(c.from), c.from.size(), c.to);
    std::string text;
    for (const std::string& s : lines) text += s + "\n";
    DB_CDataBase db;
    // Starts from a filled model, so that lost or overwritten records would show as well as added
    // ones. Clearing the undo list removes the step of the fixture itself, which makes the
    // expected count 0.
    BuildFixture(db);
    db.GetUndoCtrl()->Clear();
    const TextTables before = Tables(db);
    // The printer serves all the cases of the loop, so lines from the case before must go.
    printer.lines.clear();
    CKxfImport imp(&db, c.g);
    imp.SetSourceName("m.kxf");
    EXPECT_FALSE(imp.Execute(text));
    EXPECT_TRUE(before == Tables(db));
    EXPECT_EQ(0, db.GetUndoCtrl()->GetUndoCount());
    ASSERT_EQ(1u, printer.lines.size());
    const std::string& msg = printer.lines[0];
    EXPECT_NE(std::string::npos, msg.find("'m.kxf'")) << msg;
    EXPECT_NE(std::string::npos, msg.find(" " + std::to_string(c.line) + "번째 줄")) << msg;
    EXPECT_NE(std::string::npos, msg.find(c.reasonPart)) << msg;
  }
}

TEST_F(TextModelTest, WykBadNumberInLineSevenIsNamed) {
  const std::string text =
      "*STORY ; Story\n  1F, 0, 3000\n*NODE\n  1, 1F, 1, 0, 0, 0, 1\n  2, 1F, 2, 5000, 0, 0, 1\n*MEMBER\n"
      "  1, 1F, 1, 201, 0, 0, , 0, 2, 1, 2, 0.5.0, 0, 0, 0\n";
  DB_CDataBase db;
  CKxfImport imp(&db, ETextGrammar::Wyk);
  imp.SetSourceName("m.wyk");
  EXPECT_FALSE(imp.Execute(text));
  EXPECT_TRUE(db.GetClassStor()->GetRecords().empty());
  EXPECT_TRUE(db.GetClassPont()->GetRecords().empty());
  ASSERT_EQ(1u, printer.lines.size());
  EXPECT_NE(std::string::npos, printer.lines[0].find("'m.wyk' 파일 7번째 줄")) << printer.lines[0];
  EXPECT_NE(std::string::npos, printer.lines[0].find("'0.5.0'")) << printer.lines[0];
}

TEST_F(TextModelTest, AnUnknownSectionIsSkippedWithOneLineAndCommandsFollowTheRecords) {
  DB_CDataBase db;
  std::vector<std::string> typed;
  CKxfImport imp(&db, ETextGrammar::Wyk);
  // Runs when a command line is delivered and looks at the database at that moment. If the node
  // were not there yet, the text would gain a suffix and the comparison below would fail, so the
  // order is checked through the strings.
  imp.SetCommandSink([&](const std::string& line) {
    typed.push_back(line + (db.GetClassPont()->GetRecords().size() == 1 ? "" : " before the node"));
  });
  // The node names the story 1F, which this empty model lacks, and the import still succeeds.
  const std::string text =
      "*LOADCASE ; ours later\n  1, DL\n*NODE ; Node\n  1, 1F, 1, 0, 0, 0, 1\n*COMMAND\n  CP\n1000,2000\n\n";
  ASSERT_TRUE(imp.Execute(text));
  // Blanks before a command are removed, and the empty line is passed on as an empty command
  // rather than dropped.
  EXPECT_EQ((std::vector<std::string>{"CP", "1000,2000", ""}), typed);
  // One message covers the unknown section as a whole; the record inside it adds none.
  ASSERT_EQ(1u, printer.lines.size());
  EXPECT_NE(std::string::npos, printer.lines[0].find("LOADCASE")) << printer.lines[0];
  EXPECT_EQ(1, db.GetUndoCtrl()->GetUndoCount());
}

TEST_F(TextModelTest, ImportByPathChoosesTheGrammarAndRefusesAChecklist) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "textmodel";
  std::filesystem::create_directories(dir);
  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  // Is given no document, so it finds the current one itself; the records it imports are then read
  // through doc.
  CTextModelUtil util;
  {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the import opens the file.
    std::ofstream(dir / "a.kxf") << "<ITEM> 33004 </ITEM>\n*SECTION\n";
    // The name ends in .kxf, but the content starts with an <ITEM> tag. The refusal prints one
    // line with the file's name and leaves no undo step.
    EXPECT_FALSE(util.ImportWYKFile((dir / "a.kxf").string(), 1));
    ASSERT_EQ(1u, printer.lines.size());
    EXPECT_NE(std::string::npos, printer.lines[0].find("a.kxf")) << printer.lines[0];
    EXPECT_EQ(0, doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount());
  }
  // The ending in capitals must be accepted. This format holds millimetres, so 1000 stays 1000.
  std::ofstream(dir / "m.WYK") << "*NODE\n  1, 1F, 1, 1000, 2000, 0, 1\n";
  ASSERT_TRUE(util.ImportWYKFile((dir / "m.WYK").string(), 0));
  T_PONT_D p;
  ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetClassPont()->Get(1, p));
  EXPECT_EQ(1000.0, p.x);  // millimetres
  ASSERT_TRUE(util.ExportTextModelFile((dir / "m.kxf").string(), 1));
  std::ifstream in(dir / "m.kxf");
  // The extra parentheses round the first iterator keep the line from being read as a function
  // declaration.
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Imported from one format and written in the other: 1000 and 2000 mm become 1 and 2.
  EXPECT_NE(std::string::npos, all.find("  1, 1F, 1, 1, 2, 0, 1")) << all;  // metres
}

}  // namespace
