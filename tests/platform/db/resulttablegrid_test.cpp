// The result tables of nodes and members as grids: the values of the chosen case at every node or
// station, in the current units; no edits; and a line that says why a table has no rows.
#include "platform/db/resulttablegrid.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/msgdll.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"
#include "tests/graphic/resultdiagramfixture.h"

namespace {

using namespace resultdiagramfixture;
using recordgridtext::Real;

// Opens grids on a loaded set of diagram results and compares their cells, as text, with values
// worked out from the load, the beam lengths and closed-form formulas. F and L convert a number to
// the current force and length units, and Real gives the text of a cell. A moment is force times
// length, so it passes through both. Each test gets a freshly loaded database, and a grid shows
// the first case until SetCase picks another.
double F(double n) { return CPostCtrl::ToForce(n); }
double L(double m) { return CPostCtrl::ToLength(m); }

class ResultTableGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // An ASSERT that fails in SetUp keeps the test body from running on an empty database.
    ASSERT_TRUE(CResultFixture::LoadText(DiagramFixture(), "diagram.json", mdb, error)) << error;
  }
  CMDBCtrl mdb;
};

TEST_F(ResultTableGridTest, NodeTablesShowTheNodesWithValuesOfTheCase) {
  struct Case {
    int nKind;
    std::vector<std::string> row;
  };
  // A row is the node followed by six components. Node 2 has only its third displacement, -0.02;
  // node 1 has the reaction kP as third component and the moment -kP times kCantileverL as fifth.
  const Case cases[] = {
      {CResultTableGrid::KIND_DISPLACEMENT, {"2", "0", "0", Real(L(-0.02)), "0", "0", "0"}},
      {CResultTableGrid::KIND_REACTION, {"1", "0", "0", Real(F(kP)), "0", Real(F(L(-kP * kCantileverL))), "0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nKind);
    CResultTableGrid g(mdb.GetDBPost(), c.nKind);
    EXPECT_EQ(g.GetCaseNames(), (std::vector<std::string>{"DL", "LL"}));
    ASSERT_EQ(g.GetColumns().size(), 7u);
    ASSERT_EQ(g.GetRowCount(), 1u);
    for (size_t col = 0; col < 7; ++col) EXPECT_EQ(g.GetCell(0, col), c.row[col]) << col;
    // SetCell answers with an error text, so a non-empty answer is a refusal; the next line checks
    // that the cell kept its value.
    EXPECT_NE(g.SetCell(0, 3, "1"), "") << "read-only";
    EXPECT_EQ(g.GetCell(0, 3), c.row[3]);

    // Index 1 is LL, which is listed as a case but has no values here, so the rows vanish and the
    // note names it.
    g.SetCase(1);
    EXPECT_EQ(g.GetRowCount(), 0u);
    EXPECT_EQ(g.GetNote(), SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RESULTS_s"), {"LL"}));
  }
}

TEST_F(ResultTableGridTest, MemberForcesHaveARowAtEveryStationWithTheClosedFormValues) {
  CResultTableGrid g(mdb.GetDBPost(), CResultTableGrid::KIND_FRAME_FORCE);
  ASSERT_EQ(g.GetColumns().size(), 9u);  // member, modelling member, station, six components
  ASSERT_EQ(g.GetRowCount(), 18u);       // nine stations of each beam
  const char* stations[9] = {"I", "1/8", "2/8", "3/8", "4/8", "5/8", "6/8", "7/8", "J"};
  for (size_t i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // Eight equal parts give nine stations: i = 0 is end I, i = 4 the middle and i = 8 end J.
    const double xc = kCantileverL * static_cast<double>(i) / 8.0, xs = kSpanL * static_cast<double>(i) / 8.0;
    // The cantilever: moment about y P (L - x), shear along z -P.
    EXPECT_EQ(g.GetCell(i, 0), "1");
    EXPECT_EQ(g.GetCell(i, 1), "11");
    EXPECT_EQ(g.GetCell(i, 2), stations[i]);
    // The components start at column 3, so column 5 is the third of them and column 7 the fifth.
    EXPECT_EQ(g.GetCell(i, 5), Real(F(-kP)));
    EXPECT_EQ(g.GetCell(i, 7), Real(F(L(CantileverMy(xc)))));
    // The simple beam.
    EXPECT_EQ(g.GetCell(9 + i, 0), "2");
    // The second beam's rows follow the nine of the first, from row 9 (i = 0) to row 17 (i = 8).
    EXPECT_EQ(g.GetCell(9 + i, 5), Real(F(SpanVz(xs))));
    EXPECT_EQ(g.GetCell(9 + i, 7), Real(F(L(SpanMy(xs)))));
  }
}

TEST_F(ResultTableGridTest, TablesWithoutRowsSayWhy) {
  const std::string notComputed = CMsgDll::pfuncLoadStr("IDS_STORYGRID_NOT_COMPUTED");
  struct Case {
    int nKind;
    std::string note;
  };
  // Two reasons for an empty table: the first two kinds are not computed at all, while wall forces
  // are a known result without values for the case DL.
  for (const Case& c : {Case{CResultTableGrid::KIND_VIBRATION_MODE, notComputed},
                        Case{CResultTableGrid::KIND_ELASTIC_LINK, notComputed},
                        Case{CResultTableGrid::KIND_WALL_FORCE,
                             SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RESULTS_s"), {"DL"})}}) {
    SCOPED_TRACE(c.nKind);
    ASSERT_TRUE(CResultTableGrid::IsResultTableKind(c.nKind));
    CResultTableGrid g(mdb.GetDBPost(), c.nKind);
    EXPECT_GT(g.GetColumns().size(), 1u) << "the table's columns";
    EXPECT_EQ(g.GetRowCount(), 0u);
    EXPECT_EQ(g.GetNote(), c.note);
  }
  // A database that was never loaded has no run, and that gives a third note, different from the
  // one for a case without values.
  CMDBCtrl empty;
  CResultTableGrid g(empty.GetDBPost(), CResultTableGrid::KIND_REACTION);
  EXPECT_EQ(g.GetRowCount(), 0u);
  EXPECT_EQ(g.GetNote(), CMsgDll::pfuncLoadStr("IDS_STORYGRID_NO_RUN"));
  EXPECT_FALSE(CResultTableGrid::IsResultTableKind(25)) << "story drifts are a story table";
}

}  // namespace
