// The grids of the model's tables: every editable cell reads back what it shows, a value the
// field cannot hold is refused with the table unchanged, an edit is one undo step, and rows sort,
// copy as tab-separated text and export as CSV.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/msgdll.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classulcm.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeltablegrids.h"
#include "platform/db/undoctrl.h"

namespace {

// Two records of different values in every described table: keys 1 and 2.
void FillTables(DB_CDataBase& db) {
  CDBCommandGuard step(&db, "fixture");
  const double third = 1.0 / 3.0;
  for (UINT k : {1u, 2u}) {
    const double f = k == 1 ? third : 7.25;
    T_STOR_D st;
    st.strName = k == 1 ? "1F" : "지붕, 옥탑";
    st.dHeight = 3000 * f;
    db.GetTable<CClassStor>()->PrivateAdd(k + 10, st);
    T_PONT_D p;
    p.x = f;
    p.y = -f;
    p.nNo = k;
    p.strName = k == 1 ? "" : "A-1";
    db.GetTable<CClassPont>()->PrivateAdd(k, p);
    T_MEMB_D m;
    m.nMembType = 201;
    m.nNo = k;
    m.dAngle = 90 * f;
    db.GetTable<CClassMemb>()->PrivateAdd(k, m);
    T_SECT_D s;
    s.nID = static_cast<int>(k);
    s.strName = k == 1 ? "G1" : "B 300x600";
    s.strShape = "SB";
    db.GetTable<CClassSect>()->PrivateAdd(k, s);
    T_THIK_D t;
    t.strName = k == 1 ? "S150" : "W200";
    t.dThickness = 100 * f + 1;
    db.GetTable<CClassThik>()->PrivateAdd(k, t);
    T_MATL_D mt;
    mt.strName = k == 1 ? "C24" : "SS275";
    mt.strKind = k == 1 ? "C" : "S";
    mt.dElastic = 25000 * f;
    mt.dPoisson = k == 1 ? 0.2 : third / 2;
    mt.dUnitWeight = 2.4e-5 * f;
    db.GetTable<CClassMatl>()->PrivateAdd(k, mt);
    T_SPTS_D sp;
    sp.strFix = k == 1 ? "111000" : "001101";
    sp.dSpring = {f, 0, 0, 0, 2 * f, 1e-7 * f};
    db.GetTable<CClassSpts>()->PrivateAdd(k, sp);
    T_FRLS_D rl;
    rl.nRelI = {0, 0, 0, 0, static_cast<int>(k - 1), 1};
    rl.nRelJ = {static_cast<int>(k - 1), 0, 0, 0, 0, 1};
    db.GetTable<CClassFrls>()->PrivateAdd(k, rl);
    T_PTLD_D pl;
    pl.nLcK = k;
    pl.nPontK = k;
    pl.dLoad = {f, -f, 1e6 * f, 0, 0, -0.1};
    db.GetTable<CClassPtld>()->PrivateAdd(k, pl);
    T_STLD_D lc;
    lc.strName = k == 1 ? "DL" : "WX";
    lc.strType = k == 1 ? "D" : "W";
    db.GetTable<CClassStld>()->PrivateAdd(k, lc);
    T_ULCM_D cb;
    cb.strName = k == 1 ? "1.4D" : "1.2D+1.3WX";
    cb.nLoadType = static_cast<int>(k - 1);
    db.GetTable<CClassUlcm>()->PrivateAdd(k, cb);
  }
}

class RecordGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    FillTables(db);
  }
  // The texts of every cell of a row.
  static std::vector<std::string> Row(const IRecordGrid& g, size_t r) {
    std::vector<std::string> out;
    for (size_t c = 0; c < g.GetColumns().size(); ++c) out.push_back(g.GetCell(r, c));
    return out;
  }
  DB_CDataBase db;
};

TEST_F(RecordGridTest, EveryEditableCellReadsBackWhatItShows) {
  for (EModelGrid kind : kModelGrids) {
    SCOPED_TRACE(static_cast<int>(kind));
    std::unique_ptr<IRecordGrid> g = MakeModelTableGrid(&db, kind);
    ASSERT_TRUE(g);
    ASSERT_EQ(g->GetRowCount(), 2u);
    EXPECT_TRUE(g->GetColumns()[0].bReadOnly) << "the key column";
    // Each editable cell of the first row written into the second: the second then shows the
    // same text, so parsing what a cell shows gives the field its value back.
    size_t nEditable = 0;
    for (size_t c = 0; c < g->GetColumns().size(); ++c) {
      if (g->GetColumns()[c].bReadOnly) continue;
      ++nEditable;
      const std::string text = g->GetCell(0, c);
      EXPECT_EQ(g->SetCell(1, c, text), "") << "column " << c << ": " << text;
      EXPECT_EQ(g->GetCell(1, c), text) << "column " << c;
    }
    EXPECT_GT(nEditable, 0u);
    // Then the records agree in every editable column, and editing a row with its own texts
    // changes nothing.
    const std::vector<std::string> before = Row(*g, 0);
    const int nUndo = db.GetUndoCtrl()->GetUndoCount();
    for (size_t c = 1; c < before.size(); ++c) {
      if (g->GetColumns()[c].bReadOnly) continue;
      EXPECT_EQ(g->SetCell(0, c, before[c]), "");
    }
    EXPECT_EQ(Row(*g, 0), before);
    EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), nUndo) << "an unchanged cell makes no step";
  }
}

TEST_F(RecordGridTest, AValueTheFieldCannotHoldIsRefusedAndTheTableIsUnchanged) {
  struct Case {
    EModelGrid kind;
    size_t nCol;
    const char* text;
  };
  const Case cases[] = {
      {EModelGrid::Thickness, 3, "-5"},  {EModelGrid::Thickness, 3, "12abc"}, {EModelGrid::Thickness, 2, ""},
      {EModelGrid::Material, 2, "X"},    {EModelGrid::Material, 4, "0.5"},    {EModelGrid::Material, 3, "-1"},
      {EModelGrid::Support, 1, "11100"}, {EModelGrid::Support, 1, "11100a"},  {EModelGrid::Support, 2, "1,5"},
      {EModelGrid::Release, 3, "2"},     {EModelGrid::Combination, 2, "3"},   {EModelGrid::LoadCase, 1, " "},
      // Read-only: the key, a node's position, a story's height, a member's type and section.
      {EModelGrid::Node, 0, "9"},        {EModelGrid::Node, 2, "100"},        {EModelGrid::Story, 2, "4000"},
      {EModelGrid::Member, 2, "101"},    {EModelGrid::Member, 4, "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.kind)) + " column " + std::to_string(c.nCol) + " '" + c.text + "'");
    std::unique_ptr<IRecordGrid> g = MakeModelTableGrid(&db, c.kind);
    const std::vector<std::string> before = Row(*g, 0);
    const int nUndo = db.GetUndoCtrl()->GetUndoCount();
    EXPECT_NE(g->SetCell(0, c.nCol, c.text), "");
    EXPECT_EQ(Row(*g, 0), before);
    EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), nUndo);
  }
  // A read-only grid (a result table) refuses every cell.
  std::unique_ptr<IRecordGrid> g = MakeModelTableGrid(&db, EModelGrid::Thickness);
  g->SetReadOnly(true);
  EXPECT_NE(g->SetCell(0, 2, "S180"), "");
  EXPECT_EQ(g->GetCell(0, 2), "S150");
}

TEST_F(RecordGridTest, AnEditIsOneUndoStep) {
  std::unique_ptr<IRecordGrid> g = MakeModelTableGrid(&db, EModelGrid::Section);
  const int nUndo = db.GetUndoCtrl()->GetUndoCount();
  EXPECT_EQ(g->SetCell(1, 2, "G2"), "");
  EXPECT_EQ(db.GetTable<CClassSect>()->Find(2)->strName, "G2");
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), nUndo + 1);
  EXPECT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(db.GetTable<CClassSect>()->Find(2)->strName, "B 300x600");
  EXPECT_EQ(g->GetCell(1, 2), "B 300x600");
}

TEST_F(RecordGridTest, RowsSortCopyAsTabsAndExportAsCsv) {
  std::unique_ptr<IRecordGrid> g = MakeModelTableGrid(&db, EModelGrid::Thickness);
  // Thickness 34.33... (key 1) and 726 (key 2): numbers sort as numbers, not as texts.
  g->SortBy(3, false);
  EXPECT_EQ(g->GetRowKey(0), 2u);
  g->SortBy(3, true);
  EXPECT_EQ(g->GetRowKey(0), 1u);
  g->SortBy(2, false);  // names: "W200" before "S150"
  EXPECT_EQ(g->GetRowKey(0), 2u);
  EXPECT_EQ(g->CopyBlock(0, 1, 1, 2), "0\tW200\n0\tS150\n");

  std::unique_ptr<IRecordGrid> stories = MakeModelTableGrid(&db, EModelGrid::Story);
  const std::string csv = stories->ToCsv();
  EXPECT_EQ(csv.substr(0, csv.find("\r\n")), "IDS_RECORDGRID_COL_KEY,IDS_RECORDGRID_COL_NAME,IDS_RECORDGRID_COL_HEIGHT,"
                                             "IDS_RECORDGRID_COL_MATERIAL");
  EXPECT_NE(csv.find("\r\n12,\"지붕, 옥탑\",21750,0\r\n"), std::string::npos) << csv;
}

}  // namespace
