// The editing operations of the geometry service: move, copy, rotate, mirror, project, merge,
// extend, split and divide, story copy, member update and delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "dbtesthelpers.h"
#include "modelerfixture.h"
#include "platform/base/msgdll.h"
#include "platform/db/analysis/endtransfer.h"
#include "platform/db/classelnk.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classoffs.h"
#include "platform/db/geomctrl.h"
#include "platform/db/modelercore.h"
#include "platform/db/results/resultmodel.h"

namespace {

// Every record the editing operations touch.
struct EditSnapshot {
  // Snap(db) supplies this part. The two maps below add the offset and member-type records, so one
  // == covers them too when a test checks that an undo or a refused call left the data as it was.
  ModelSnapshot model;
  DBRecordMap<T_OFFS_D> offs;
  DBRecordMap<T_MBTP_D> mbtp;
  bool operator==(const EditSnapshot&) const = default;
};

// Fixture whose builders (Line, Column, Node, RawNode) put the starting model together directly
// and then clear the undo list. After them, UndoCount() is 0 and counts just the operations a test
// runs. A test takes SnapAll() after building, runs an operation, undoes it and compares the two
// snapshots for equality.
class ModelerEditTest : public ModelerFixture {
 protected:
  // Height of the 1F story plane. A node's dOffset is measured downward from it, so a node at 4500
  // has dOffset -500.
  static constexpr double kTop1F = 4000.0;

  CClassOffs* Offs() const { return db.GetTable<CClassOffs>(); }
  CClassMbtp* Mbtp() const { return db.GetTable<CClassMbtp>(); }
  // The snapshot holds its record maps by value, so it stays as taken while later edits and undos
  // change the tables.
  EditSnapshot SnapAll() const { return {Snap(db), Offs()->GetRecords(), Mbtp()->GetRecords()}; }
  int UndoCount() const { return db.GetUndoCtrl()->GetUndoCount(); }

  // A member of the type on 1F between two plan points at the story plane (or given heights),
  // with a member-type record and, when asked, an offset record; no undo entry.
  UINT Line(double x1, double y1, double x2, double y2, int type = CClassMemb::MEMB_BEAM, UINT sect = 1,
            bool withOffset = false, double z1 = kTop1F, double z2 = kTop1F) {
    // Declared outside the block because the guard has to go out of scope, closing the step,
    // before the undo list is cleared below.
    UINT key = 0;
    {
      CDBCommandGuard step(&db, "build");
      CModelerCore core(&db);
      // PlaceNode gives back a node already standing at the position. Two lines built with a
      // common end therefore share that node, which the tests on shared ends and node counts
      // depend on.
      const UINT n1 = core.PlaceNode({x1, y1, z1}, k1F, 1);
      const UINT n2 = core.PlaceNode({x2, y2, z2}, k1F, 1);
      key = core.AddMember(Memb(type, n1, n2, sect, 1, k1F, 0.0));
      // Runs while the step is still open, so the member and its side records belong to one step
      // and the Clear below drops them together.
      Attach(key, withOffset);
    }
    db.GetUndoCtrl()->Clear();
    return key;
  }
  // A column hangs on a single node at its top, so the second node key is 0. A beam ending at the
  // same plan point shares that node.
  UINT Column(double x, double y, double angle = 0.0) {
    UINT key = 0;
    {
      CDBCommandGuard step(&db, "build");
      CModelerCore core(&db);
      const UINT n = core.PlaceNode({x, y, kTop1F}, k1F, 1);
      key = core.AddMember(Memb(CClassMemb::MEMB_COLUMN, n, 0, 1, 1, k1F, angle));
      Attach(key, false);
    }
    db.GetUndoCtrl()->Clear();
    return key;
  }
  UINT Node(double x, double y, double z = kTop1F) {
    UINT key = 0;
    {
      CDBCommandGuard step(&db, "build");
      key = CModelerCore(&db).PlaceNode({x, y, z}, k1F, 1);
    }
    db.GetUndoCtrl()->Clear();
    return key;
  }
  // A node of 1F at the position even when another one is there already.
  UINT RawNode(double x, double y, double z = kTop1F) {
    // Writes the record straight into the node table instead of going through PlaceNode, which
    // would return a neighbour within the merge tolerance and make no second node.
    CClassPont* pPont = db.GetClassPont();
    T_PONT_D rec = pPont->ConvertGCSToPosOfStory(x, y, z, k1F);
    // A node has a number besides its key; both are drawn fresh so the record does not clash with
    // existing nodes.
    rec.nNo = pPont->GetNewNo();
    const UINT key = pPont->GetNewKey();
    EXPECT_TRUE(pPont->TR_Add(key, rec));
    db.GetUndoCtrl()->Clear();
    return key;
  }
  // An empty model again, for tables of cases.
  void Reset() {
    // Clearing also removes the stories and other base data, so SetUp has to run again before the
    // next case can build anything.
    db.ClearContents();
    SetUp();
  }
  void Attach(UINT memb, bool withOffset) {
    // In a helper, a failed ASSERT_ returns from the helper alone and the calling test goes on. It
    // also requires the helper to return void.
    ASSERT_NE(memb, 0u);
    // Works on a copy of the record; the new member-type key reaches the table through
    // PrivateModify further down.
    T_MEMB_D m = *db.GetClassMemb()->Find(memb);
    // A key of 0 means the member has no member-type record yet. One that AddMember already
    // supplied is left as it is.
    if (!m.nMbtpK) {
      T_MBTP_D t;
      t.nKind = CClassMbtp::GetKindByMembType(m.nMembType);
      t.nCantilever = 1;
      m.nMbtpK = Mbtp()->GetNewKey();
      ASSERT_TRUE(Mbtp()->PrivateAdd(m.nMbtpK, t));
      ASSERT_TRUE(db.GetClassMemb()->PrivateModify(memb, m));
    }
    if (withOffset) {
      // The offset record is stored under the member's own key, unlike the member-type record,
      // which has a key of its own that the member refers to.
      T_OFFS_D o;
      o.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
      o.dEcc1 = 150.0;
      ASSERT_TRUE(Offs()->PrivateAdd(memb, o));
    }
  }

  // The result of Find is dereferenced unchecked, so the key must exist. Tests check Exist() first
  // where a member may have been deleted.
  const T_MEMB_D& M_(UINT k) const { return *db.GetClassMemb()->Find(k); }
  // The plan ends of a line member.
  std::vector<double> Ends(UINT k) const {
    const T_MEMB_D& m = M_(k);
    const T_POINT3D a = Pos(m.nodes.front()), b = Pos(m.nodes.back());
    // Rounding to whole units lets the results of rotations and projections be compared with ==. A
    // residue such as -1e-13 becomes -0.0, which still equals 0. Shifts below half a unit go
    // unnoticed here; ExpectCoordsCurrent compares exactly.
    return {std::round(a.x), std::round(a.y), std::round(b.x), std::round(b.y)};
  }
  // Every member's plan ends (sorted by key).
  std::vector<std::vector<double>> AllEnds() const {
    std::vector<std::vector<double>> v;
    // Columns have one node and are left out. Because the list follows key order, back() is the
    // line member with the highest key, which the copy tests take as the newest.
    for (UINT k : Keys(db.GetClassMemb()))
      if (M_(k).nodes.size() == 2) v.push_back(Ends(k));
    return v;
  }
  // Where the analysis model puts a member's axis at its first node (bJ: at its last; a column:
  // at its top): the node moved by the end offset the analysis gives it, back in global axes.
  T_POINT3D AxisAt(UINT k, bool bJ = false) const {
    // Calls the analysis code itself instead of repeating its sign rules, so the mirror test
    // checks where the member really ends up and not merely which fields changed sign.
    const T_MEMB_D& m = M_(k);
    const bool bColumn = m.nodes.size() == 1;
    const T_POINT3D top = Pos(m.nodes.front());
    // A column has no lower node, so its lower end is set 3000 below the top, giving the
    // calculation a vertical axis to work with.
    const T_POINT3D i = bColumn ? T_POINT3D{top.x, top.y, top.z - 3000} : top;
    const T_POINT3D j = bColumn ? top : Pos(m.nodes.back());
    T_POFFS_D out;
    CAnalysisEndTransfer::CalcOffsets(m, Offs()->Find(k), bColumn, i, j, i, j, out);
    double axes[3][3] = {};
    // Each row of axes is one local axis in global components. The loop below adds offset times
    // row, which turns the local offsets back into global ones.
    EXPECT_TRUE(CGeomCtrl::CalcFrameLocalVector(i, j, m.dAngle, axes));
    T_POINT3D p = bJ || bColumn ? j : i;
    const size_t o = bJ || bColumn ? 3 : 0;
    for (size_t a = 0; a < 3; ++a) {
      p.x += out.dOffs[o + a] * axes[a][0];
      p.y += out.dOffs[o + a] * axes[a][1];
      p.z += out.dOffs[o + a] * axes[a][2];
    }
    return p;
  }
  // The member's coordinate list agrees with its nodes.
  void ExpectCoordsCurrent(UINT k) const {
    const T_MEMB_D& m = M_(k);
    // The sizes must agree before the loop indexes coords by node position; a mismatch leaves the
    // helper here.
    ASSERT_EQ(m.coords.size(), m.nodes.size());
    // The comparison is exact, so coords have to be refreshed from the nodes after each edit; a
    // list left over from before a move fails.
    for (size_t i = 0; i < m.nodes.size(); ++i) EXPECT_EQ(m.coords[i], Pos(m.nodes[i])) << "member " << k;
  }
};

using V = std::vector<double>;

TEST_F(ModelerEditTest, CopyMakesEachCopyWithCopiedOffsetAndMemberTypeRecords) {
  const UINT beam = Line(0, 0, 6000, 0, CClassMemb::MEMB_BEAM, 1, true);
  std::vector<UINT> keys;
  // The shift is (0, 6000, 0) and the count 3. Copy k lies at k times the shift, so the copies are
  // at y = 6000, 12000 and 18000.
  ASSERT_TRUE(M().TR_CopyObjects({}, {beam}, 0, 6000, 0, 3, 0, 1, 1, 1, &keys));
  ASSERT_EQ(keys.size(), 3u);
  // The original's key goes in first, so the uniqueness check below also catches a copy that still
  // points at the original's record.
  std::vector<UINT> mbtpKeys{M_(beam).nMbtpK};
  for (int k = 1; k <= 3; ++k) {
    const UINT c = keys[static_cast<size_t>(k - 1)];
    EXPECT_EQ(Ends(c), (V{0, 6000.0 * k, 6000, 6000.0 * k}));
    EXPECT_EQ(Pos(M_(c).nodes[0]).z, kTop1F);
    ExpectCoordsCurrent(c);
    ASSERT_TRUE(Offs()->Exist(c));
    EXPECT_EQ(*Offs()->Find(c), *Offs()->Find(beam));
    ASSERT_TRUE(Mbtp()->Exist(M_(c).nMbtpK));
    EXPECT_EQ(*Mbtp()->Find(M_(c).nMbtpK), *Mbtp()->Find(M_(beam).nMbtpK));
    mbtpKeys.push_back(M_(c).nMbtpK);
  }
  // std::unique finds adjacent duplicates only, hence the sort. It returns end() when all four
  // keys differ.
  std::sort(mbtpKeys.begin(), mbtpKeys.end());
  EXPECT_EQ(std::unique(mbtpKeys.begin(), mbtpKeys.end()), mbtpKeys.end()) << "each copy has its own record";
  // Four beams with two ends each and no common position give 8 nodes.
  EXPECT_EQ(db.GetClassPont()->GetCount(), 8u);
  // Three copies with their nodes, offsets and member-type records still form a single undo step.
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_EDIT_COPY"));
}

TEST_F(ModelerEditTest, CopiedNodesMergeWithExistingNodesAndRepeatedMembersAreNotMade) {
  const UINT a = Line(0, 0, 6000, 0);
  Line(6000, 0, 12000, 0);
  std::vector<UINT> keys;
  // The copy of a lands on b's nodes at (6000,0) and (12000,0): no new node, and being the
  // same type on the same nodes as b, no new member.
  ASSERT_TRUE(M().TR_CopyObjects({}, {a}, 6000, 0, 0, 2, 0, 1, 1, 1, &keys));
  // Just the second copy is new. The first one repeats the existing beam and is left out of the
  // returned keys as well.
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(Ends(keys[0]), (V{12000, 0, 18000, 0}));
  // Nodes at x = 0, 6000, 12000 and 18000; the second copy's first end reuses the node at 12000.
  EXPECT_EQ(db.GetClassPont()->GetCount(), 4u);
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 3u);
}

TEST_F(ModelerEditTest, MirrorNKeepsTheOriginalAndYMirrorsIt) {
  struct Case {
    bool bKeep;
    std::vector<std::vector<double>> ends;
  };
  for (const Case& c : {Case{true, {{0, 0, 6000, 0}, {20000, 0, 14000, 0}}}, Case{false, {{20000, 0, 14000, 0}}}}) {
    SCOPED_TRACE(c.bKeep ? "N" : "Y");
    Reset();
    const UINT beam = Line(0, 0, 6000, 0, CClassMemb::MEMB_BEAM, 1, true);
    // Stands on the beam's first node, so the two members have two nodes together. Mirroring has
    // to keep that node shared, giving 2 nodes in place or 4 with the originals kept.
    const UINT col = Column(0, 0, 30.0);
    const T_POINT3D r1{10000, 0, 0}, r2{10000, 5000, 0};
    const int r = c.bKeep ? M().TR_MirrorObjectsN(1, {}, {beam, col}, r1, r2, 1, 1, 1)
                          : M().TR_MirrorObjectsY(1, {}, {beam, col}, r1, r2, 1, 1, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(AllEnds(), c.ends);
    EXPECT_EQ(db.GetClassPont()->GetCount(), c.bKeep ? 4u : 2u);
    // The beam alone has an offset record, so one exists after mirroring in place and two after
    // mirroring a copy.
    EXPECT_EQ(Offs()->GetCount(), c.bKeep ? 2u : 1u);
    // The column turns as the mirror image of its section: 2 x 90 - 30.
    std::vector<UINT> cols = Keys(db.GetClassMemb());
    db.GetClassMemb()->FilterByMembType(CClassMemb::MEMB_COLUMN, cols);
    ASSERT_EQ(cols.size(), c.bKeep ? 2u : 1u);
    // back() is the column with the highest key: the mirrored copy when the original is kept,
    // otherwise the one column there is.
    EXPECT_DOUBLE_EQ(M_(cols.back()).dAngle, 150.0);
    EXPECT_EQ(Pos(M_(cols.back()).nodes[0]).x, 20000.0);
    for (UINT k : Keys(db.GetClassMemb())) ExpectCoordsCurrent(k);
    EXPECT_EQ(UndoCount(), 1);
  }
}

TEST_F(ModelerEditTest, MirrorPutsEccentricitiesAndLevelVectorsOnTheOtherSide) {
  // A beam along +y 1000 from the mirror line x = 0, its axis 100 farther out (200 at its J end
  // where the ends differ), and a column whose axis lies off its node.
  struct Case {
    const char* name;
    T_OFFS_D offs;
    double axisJ;  // the beam's axis at its J end, from the line
  };
  T_OFFS_D byDisplacement;
  byDisplacement.nOffsType = T_OFFS_D::OFFS_BY_DISPLACEMENT;
  byDisplacement.dEcc1 = -100;  // positive to the left of +y: -x
  byDisplacement.nEndsDiffer = 1;
  byDisplacement.dEccJ = -200;
  byDisplacement.nLevelType = T_OFFS_D::LEVEL_MEMB;
  byDisplacement.nLevelMode = 1;
  // The level vector is in global axes. Mirroring at the line x = 0 turns x from 30 to -30 and
  // leaves y and z alone.
  byDisplacement.dLevelVecX = 30;
  byDisplacement.dLevelVecY = 40;
  byDisplacement.dLevelVecZ = -50;
  T_OFFS_D byBaseMembers;
  byBaseMembers.nOffsType = T_OFFS_D::OFFS_BY_BASE_MEMB;
  byBaseMembers.nDir = 1;  // to the right
  byBaseMembers.dEcc1 = 100;
  for (const Case& c : {Case{"by displacement", byDisplacement, 1200}, Case{"by base members", byBaseMembers, 1100}})
    for (bool bKeep : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (bKeep ? ", mirror N" : ", mirror Y"));
      Reset();
      const UINT beam = Line(1000, 0, 1000, 6000);
      const UINT col = Column(3000, 0, 30.0);
      T_OFFS_D colOffs;
      // The column uses the same offset type and direction as the beam's case, so both ways of
      // giving an eccentricity are also tried on a member with one node and a turned section.
      colOffs.nOffsType = c.offs.nOffsType;
      colOffs.nDir = c.offs.nDir;
      colOffs.dEcc1 = 50;
      colOffs.dEcc2 = 30;
      ASSERT_TRUE(Offs()->TR_Add({beam, col}, {c.offs, colOffs}, 0));
      // TR_Add made an undo entry of its own; without this Clear, the count of 1 checked after
      // mirroring would be off.
      db.GetUndoCtrl()->Clear();
      // Checks the starting position before anything is mirrored, so a wrong sign in the test's
      // own offset records shows up here and not as a mirror failure.
      ASSERT_NEAR(AxisAt(beam).x, 1100, 1e-9);
      ASSERT_NEAR(AxisAt(beam, true).x, c.axisJ, 1e-9);
      const T_POINT3D colAxis = AxisAt(col);
      const EditSnapshot before = SnapAll();
      // Mirroring in place is not given this list, so it starts with the originals' keys. The
      // keeping form replaces them with the copies' keys, and the checks below then serve both
      // forms.
      std::vector<UINT> keys{beam, col};
      const T_POINT3D r1{0, 0, 0}, r2{0, 1000, 0};
      ASSERT_TRUE(bKeep ? M().TR_MirrorObjectsN(1, {}, {beam, col}, r1, r2, 1, 1, 1, &keys)
                        : M().TR_MirrorObjectsY(1, {}, {beam, col}, r1, r2, 1, 1, 1));
      ASSERT_EQ(keys.size(), 2u);
      EXPECT_EQ(Ends(keys[0]), (V{-1000, 0, -1000, 6000}));
      // The axis has to land at the mirror image of 1100. If the node moved to -1000 with its
      // offset unchanged, the axis would stand at -900, on the wrong side of the node.
      EXPECT_NEAR(AxisAt(keys[0]).x, -1100, 1e-9);
      EXPECT_NEAR(AxisAt(keys[0], true).x, -c.axisJ, 1e-9);
      const T_POINT3D mirroredCol = AxisAt(keys[1]);
      // The column's expected position is taken from its axis before mirroring: x changes sign and
      // y stays.
      EXPECT_NEAR(mirroredCol.x, -colAxis.x, 1e-9);
      EXPECT_NEAR(mirroredCol.y, colAxis.y, 1e-9);
      const T_OFFS_D& o = *Offs()->Find(keys[0]);
      EXPECT_EQ(o.dLevelVecX, -c.offs.dLevelVecX);
      EXPECT_EQ(o.dLevelVecY, c.offs.dLevelVecY);
      EXPECT_EQ(o.dLevelVecZ, c.offs.dLevelVecZ);
      if (bKeep) {
        EXPECT_EQ(*Offs()->Find(beam), c.offs) << "the original keeps its record";
        EXPECT_NEAR(AxisAt(beam).x, 1100, 1e-9);
      }
      EXPECT_EQ(UndoCount(), 1);
      ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
      // One undo has to bring back nodes, members and offset records alike, including those
      // rewritten in place.
      EXPECT_EQ(SnapAll(), before);
    }
}

TEST_F(ModelerEditTest, RotateTurnsPlanPositionsAndPointMemberAngles) {
  const UINT beam = Line(0, 0, 6000, 0);
  const UINT col = Column(6000, 0, 10.0);
  // Turning by 90 degrees about (0, 0) maps (x, y) to (-y, x), so (6000, 0) goes to (0, 6000). The
  // node shared by beam and column must be turned once, not once per member.
  ASSERT_TRUE(M().TR_RotateObjects({}, {beam, col}, 90.0, 0.0, 0.0, 1, 1, 1));
  EXPECT_EQ(Ends(beam), (V{0, 0, 0, 6000}));
  EXPECT_EQ(Pos(M_(beam).nodes[1]).z, kTop1F);
  EXPECT_EQ(M_(col).nodes[0], M_(beam).nodes[1]);
  // A member on one node has no second end to show its direction, so the rotation is added to its
  // angle: 10 + 90 = 100.
  EXPECT_DOUBLE_EQ(M_(col).dAngle, 100.0);
  ExpectCoordsCurrent(beam);
  EXPECT_EQ(UndoCount(), 1);

  // Rotate-copy: nCount copies at k times the angle.
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_RotateCopyObjects({}, {beam}, 3, 90.0, 0.0, 0.0, 1, 1, 1, &keys));
  ASSERT_EQ(keys.size(), 3u);
  // The beam already points along +y after the first rotation, so the copies at 90, 180 and 270
  // degrees point along -x, -y and +x.
  EXPECT_EQ(Ends(keys[0]), (V{0, 0, -6000, 0}));
  EXPECT_EQ(Ends(keys[1]), (V{0, 0, 0, -6000}));
  EXPECT_EQ(Ends(keys[2]), (V{0, 0, 6000, 0}));
  // The centre, the turned beam's far end and one far end for each of three copies make 5 nodes.
  EXPECT_EQ(db.GetClassPont()->GetCount(), 5u) << "the centre node is shared by all";
}

TEST_F(ModelerEditTest, ProjectMovesNodesToTheirFootKeepingHeightAndDropsCollapsedMembers) {
  const UINT beam = Line(0, 0, 6000, 0, CClassMemb::MEMB_BEAM, 1, false, kTop1F, 3500.0);
  const UINT across = Line(10000, 0, 0, 10000);
  // The line is y = x, so the foot of (x, y) has both coordinates (x + y) / 2. (6000, 0) goes to
  // (3000, 3000), while both ends of the second beam go to (5000, 5000).
  const T_POINT3D r1{0, 0, 0}, r2{10000, 10000, 0};
  ASSERT_TRUE(M().TR_ProjectObjects({}, {beam, across}, 0, r1, r2, 0, 0, 1, 1, 1));
  EXPECT_EQ(Ends(beam), (V{0, 0, 3000, 3000}));
  EXPECT_DOUBLE_EQ(Pos(M_(beam).nodes[0]).z, kTop1F);
  EXPECT_DOUBLE_EQ(Pos(M_(beam).nodes[1]).z, 3500.0);
  ExpectCoordsCurrent(beam);
  EXPECT_FALSE(db.GetClassMemb()->Exist(across)) << "both ends fell on one point";
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 1u);
  // The projected beam's two nodes and one more left from the dropped member.
  EXPECT_EQ(db.GetClassPont()->GetCount(), 3u);
  EXPECT_EQ(UndoCount(), 1);

  // The copy form keeps the original.
  const UINT other = Line(0, 5000, 4000, 5000);
  ASSERT_TRUE(M().TR_ProjectObjects({}, {other}, 1, r1, r2, 0, 0, 1, 1, 1));
  EXPECT_EQ(Ends(other), (V{0, 5000, 4000, 5000}));
  // The copy has the highest key. (0, 5000) projects to (2500, 2500) and (4000, 5000) to (4500,
  // 4500).
  EXPECT_EQ(AllEnds().back(), (V{2500, 2500, 4500, 4500}));
}

TEST_F(ModelerEditTest, MoveShiftsNodesRemergesAndReExpressesHeightOnTheNodesStory) {
  const UINT a = Line(0, 0, 6000, 0);
  const UINT b = Line(7000, 0, 9000, 0, CClassMemb::MEMB_BEAM, 1, true);
  const EditSnapshot before = SnapAll();
  // Shifts the start from x = 7000 to 6000, exactly onto the end node of the first beam, so the
  // four nodes become three.
  ASSERT_TRUE(M().TR_MoveObjects({}, {b}, -1000, 0, 0, 1));
  EXPECT_EQ(Ends(b), (V{6000, 0, 8000, 0}));
  EXPECT_EQ(M_(b).nodes[0], M_(a).nodes[1]) << "the moved node merged into the unmoved one";
  EXPECT_EQ(db.GetClassPont()->GetCount(), 3u);
  ExpectCoordsCurrent(b);
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(SnapAll(), before);

  // A vertical move keeps the node's story and changes its offset.
  ASSERT_TRUE(M().TR_MoveObjects({M_(a).nodes[0]}, {}, 0, 0, 500, 1));
  const T_PONT_D& n = *db.GetClassPont()->Find(M_(a).nodes[0]);
  EXPECT_EQ(n.nStorK, k1F);
  EXPECT_DOUBLE_EQ(n.dOffset, -500.0);
  EXPECT_DOUBLE_EQ(Pos(M_(a).nodes[0]).z, 4500.0);
  // The member was not in the call; its coordinate list still has to follow the node it stands on.
  ExpectCoordsCurrent(a);
}

TEST_F(ModelerEditTest, MoveByZeroChangesNothingAndMakesNoUndoEntry) {
  const UINT a = Line(0, 0, 6000, 0);
  RawNode(0, 0, kTop1F + 0.5);  // a second node within the merge tolerance must stay
  const EditSnapshot before = SnapAll();
  // Returns true although nothing is done: a zero move is not a failure. It must also skip the
  // merging pass that an ordinary move runs.
  EXPECT_TRUE(M().TR_MoveObjects({}, {a}, 0, 0, 0, 1));
  EXPECT_EQ(SnapAll(), before);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(ModelerEditTest, FailureInsideAnOpenStepTakesBackOnlyTheOperation) {
  const UINT a = Line(0, 0, 6000, 0);
  const UINT off = Node(3000, 2000);
  const UINT lone = Node(9000, 0);
  const EditSnapshot before = SnapAll();
  {
    CDBCommandGuard step(&db, "outer");
    // Gives the outer step a change of its own, so it still has something to record after the
    // refused calls below.
    ASSERT_TRUE(db.GetClassPont()->PrivateDel(lone));
    UINT piece = 0;
    // The node lies 2000 beside the member, so there is nothing to split, and the output key stays
    // 0.
    EXPECT_FALSE(M().TR_SplitMemberAtPoint(1, off, a, piece, 1, 0));
    EXPECT_EQ(piece, 0u);
    EXPECT_FALSE(M().TR_MoveObjects({999}, {999}, 100, 0, 0, 1));
    // The two points differ in z alone and therefore define no direction in plan.
    EXPECT_FALSE(M().TR_MirrorObjectsY(1, {}, {a}, {1, 1, 0}, {1, 1, 500}, 1, 1, 1)) << "no plan line";
  }
  // The refused calls must neither cancel the outer step nor add entries beside it.
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), "outer");
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(SnapAll(), before);
}

TEST_F(ModelerEditTest, MergeMembersJoinsCollinearPairsUnlessTheNodeIsShared) {
  struct Case {
    const char* name;
    bool column;
    UINT sect2;
    size_t membersAfter;
  };
  // In the second case the column needs the middle node, so both beams and the column remain, 3
  // members. In the third the sections 1 and 2 differ, so the two beams stay apart.
  for (const Case& c : {Case{"plain", false, 1, 1}, Case{"column on node", true, 1, 3},
                        Case{"other section", false, 2, 2}}) {
    SCOPED_TRACE(c.name);
    Reset();
    const UINT a = Line(0, 0, 3000, 0, CClassMemb::MEMB_BEAM, 1, true);
    const UINT b = Line(3000, 0, 6000, 0, CClassMemb::MEMB_BEAM, c.sect2, true);
    // Read before the merge, because afterwards the first beam's second node is the far end at
    // 6000.
    const UINT mid = M_(a).nodes[1];
    if (c.column) Column(3000, 0);
    const EditSnapshot before = SnapAll();
    const int r = M().TR_MergeMembers({a, b}, 1.0, 1, 1, 0);
    EXPECT_EQ(db.GetClassMemb()->GetCount(), c.membersAfter);
    if (c.membersAfter == 1) {
      EXPECT_TRUE(r);
      EXPECT_EQ(Ends(a), (V{0, 0, 6000, 0}));
      ExpectCoordsCurrent(a);
      EXPECT_FALSE(db.GetClassPont()->Exist(mid));
      // The absorbed beam takes its offset and member-type records with it; leaving them would
      // strand records for a member that is gone.
      EXPECT_FALSE(Offs()->Exist(b));
      EXPECT_EQ(Mbtp()->GetCount(), 1u);
      ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
      EXPECT_EQ(SnapAll(), before);
    } else {
      // A call that joins nothing returns false and leaves neither a change nor an undo entry.
      EXPECT_FALSE(r);
      EXPECT_EQ(SnapAll(), before);
      EXPECT_EQ(UndoCount(), 0);
    }
  }
}

TEST_F(ModelerEditTest, MergeMembersJoinsAChainAndMergePointsJoinsNodesIntoTheLowestKey) {
  const UINT a = Line(0, 0, 2000, 0);
  const UINT b = Line(4000, 0, 2000, 0);  // runs the other way
  const UINT c = Line(4000, 0, 6000, 0);
  // The members are given out of order and the middle one runs backward. The one with the lowest
  // key survives and the result keeps its direction, 0 to 6000.
  ASSERT_TRUE(M().TR_MergeMembers({c, b, a}, -1.0, 1, 1, 0));
  EXPECT_EQ(Keys(db.GetClassMemb()), std::vector<UINT>{a});
  EXPECT_EQ(Ends(a), (V{0, 0, 6000, 0}));
  EXPECT_EQ(db.GetClassPont()->GetCount(), 2u);

  // Two nodes 0.5 apart and one 5 away: merged at the merge tolerance, the far one with 10.
  const UINT n1 = M_(a).nodes[1];
  const UINT n2 = RawNode(6000.5, 0);
  const UINT n3 = RawNode(6005, 0);
  // Its first end is at the position of n3, so PlaceNode returns that node. The beam lets the test
  // see members being switched over when n3 is merged away.
  const UINT beam = Line(6005, 0, 6005, 3000);
  ASSERT_TRUE(M().TR_MergePoints({n2}, -1.0, 1));
  EXPECT_FALSE(db.GetClassPont()->Exist(n2));
  EXPECT_TRUE(db.GetClassPont()->Exist(n3));
  EXPECT_FALSE(M().TR_MergePoints({n1}, -1.0, 1)) << "nothing left within the tolerance";
  // n3 is 5 away from n1, outside the merge tolerance but inside 10. The lower key n1 stays, and
  // the beam's start moves from x = 6005 to 6000.
  ASSERT_TRUE(M().TR_MergePoints({n3}, 10.0, 1));
  EXPECT_FALSE(db.GetClassPont()->Exist(n3));
  EXPECT_EQ(M_(beam).nodes[0], n1);
  ExpectCoordsCurrent(beam);
}

TEST_F(ModelerEditTest, NoMergeMovesANodeFartherThanTheToleranceWhicheverOrderTheNodesCameIn) {
  // Points made at x = 0, 0.6 and 1.2 (merge tolerance 1): each lands on the nearest node within
  // the tolerance, so the nodes made depend on the order, never farther than 1 from a point.
  struct Made {
    std::vector<double> xs, nodes;
  };
  // In the order 0, 0.6, 1.2 the second point joins 0, and 1.2 is too far from 0, so a new node is
  // made. Starting with 0.6, both other points are 0.6 away and join it, leaving one node.
  for (const Made& c : {Made{{0, 0.6, 1.2}, {0, 1.2}}, Made{{0.6, 0, 1.2}, {0.6}}, Made{{1.2, 0.6, 0}, {1.2, 0}}}) {
    SCOPED_TRACE(::testing::PrintToString(c.xs));
    Reset();
    for (double x : c.xs) {
      UINT key = 0;
      ASSERT_TRUE(M().TR_CreatePoint({x, 0, kTop1F}, T_MODELER2_PARAM_PONT{}, key));
      // Checks the promise for each call: the node given back is at most the tolerance away from
      // the point asked for.
      EXPECT_LE(std::fabs(Pos(key).x - x), 1.0);
    }
    std::vector<double> nodes;
    for (UINT k : Keys(db.GetClassPont())) nodes.push_back(Pos(k).x);
    EXPECT_EQ(nodes, c.nodes);
  }

  // Three nodes there, made in those orders, each with a column; merging the middle one or all
  // three with tolerance 1. Where each column's node is afterwards:
  struct Case {
    std::vector<double> xs;  // the nodes in the order made
    bool bAll;
    std::vector<double> after;
  };
  // Merging just the middle node leaves two targets equally far away at 0.6, and the one made
  // first wins: 0 in the first two orders, 1.2 in the last. Merging all three, the ends are 1.2
  // apart, so 0.6 is the one place within 1 of every node.
  const Case cases[] = {
      {{0, 0.6, 1.2}, false, {0, 0, 1.2}},   {{0, 0.6, 1.2}, true, {0.6, 0.6, 0.6}},
      {{0.6, 0, 1.2}, false, {0, 0, 1.2}},   {{0.6, 0, 1.2}, true, {0.6, 0.6, 0.6}},
      {{1.2, 0.6, 0}, false, {1.2, 1.2, 0}}, {{1.2, 0.6, 0}, true, {0.6, 0.6, 0.6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.xs) + (c.bAll ? " all" : " the middle one"));
    Reset();
    std::vector<UINT> nodes, cols, given;
    // RawNode is needed because PlaceNode would already merge 0.6 into 0 while the case is being
    // built.
    for (double x : c.xs) nodes.push_back(RawNode(x, 0));
    {
      CDBCommandGuard step(&db, "build");
      // Each node gets a column, so the test can follow where an original position ended up after
      // its node is gone.
      for (UINT n : nodes)
        cols.push_back(CModelerCore(&db).AddMember(Memb(CClassMemb::MEMB_COLUMN, n, 0, 1, 1, k1F, 0)));
    }
    for (size_t i = 0; i < nodes.size(); ++i)
      if (c.bAll || c.xs[i] == 0.6) given.push_back(nodes[i]);
    ASSERT_TRUE(M().TR_MergePoints(given, 1.0));
    for (size_t i = 0; i < cols.size(); ++i) {
      const double x = Pos(M_(cols[i]).nodes[0]).x;
      EXPECT_LE(std::fabs(x - c.xs[i]), 1.0) << "the column made at " << c.xs[i];
      EXPECT_EQ(x, c.after[i]) << "the column made at " << c.xs[i];
    }
  }

  // A moved node within the tolerance of two others merges into the nearer, not the older.
  Reset();
  const UINT older = RawNode(0, 0), nearer = RawNode(0.9, 0);
  const UINT beam = Line(5000, 0, 5000, 3000);
  // Moves x from 5000 to 0.8, which is 0.8 from the older node and 0.1 from the nearer one.
  // Choosing by key would pick the wrong node.
  ASSERT_TRUE(M().TR_MoveObjects({M_(beam).nodes[0]}, {}, -4999.2, 0, 0, 1));
  EXPECT_EQ(M_(beam).nodes[0], nearer);
  EXPECT_TRUE(db.GetClassPont()->Exist(older));
}

TEST_F(ModelerEditTest, ExtendMovesTheEndToTheBoundaryAndSplitsTheBoundary) {
  const UINT beam = Line(0, 0, 4000, 0, CClassMemb::MEMB_BEAM, 1, true);
  const UINT boundary = Line(6000, -3000, 6000, 3000, CClassMemb::MEMB_BEAM, 1, true);
  // Kept from before the call, to show that the beam still has the same node key although its end
  // has moved.
  const UINT end = M_(beam).nodes[1];
  ASSERT_TRUE(M().TR_ExtendMembers({beam}, boundary));
  EXPECT_EQ(Ends(beam), (V{0, 0, 6000, 0}));
  EXPECT_EQ(M_(beam).nodes[1], end) << "an unshared end node moves";
  ExpectCoordsCurrent(beam);
  // The crossing lies at (6000, 0). The boundary keeps its key for the first half, and a new
  // member takes the second half, starting at the beam's end node.
  EXPECT_EQ(Ends(boundary), (V{6000, -3000, 6000, 0}));
  ASSERT_EQ(db.GetClassMemb()->GetCount(), 3u);
  const UINT piece = Keys(db.GetClassMemb()).back();
  EXPECT_EQ(Ends(piece), (V{6000, 0, 6000, 3000}));
  EXPECT_EQ(M_(piece).nodes[0], end);
  EXPECT_TRUE(Offs()->Exist(piece));
  EXPECT_EQ(UndoCount(), 1);

  // Already on the boundary: nothing changes and the call says so.
  EXPECT_FALSE(M().TR_ExtendMembers({beam}, boundary));
  EXPECT_EQ(UndoCount(), 1);
}

// Moving the shared end node would drag the other beam along, so the extended beam has to change
// to another node while the shared one stays at (4000, 0).
TEST_F(ModelerEditTest, ExtendGivesASharedEndANewNodeAndLeavesOtherFamiliesWhole) {
  const UINT beam = Line(0, 0, 4000, 0);
  const UINT other = Line(4000, 0, 4000, 2000);  // shares the end node
  const UINT wall = Line(6000, -3000, 6000, 3000, 202);
  const UINT shared = M_(beam).nodes[1];
  ASSERT_TRUE(M().TR_ExtendMembers({beam}, wall));
  EXPECT_EQ(Ends(beam), (V{0, 0, 6000, 0}));
  EXPECT_NE(M_(beam).nodes[1], shared);
  EXPECT_EQ(M_(other).nodes[0], shared);
  EXPECT_EQ(Ends(other), (V{4000, 0, 4000, 2000}));
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 3u) << "a beam does not split a wall";
}

TEST_F(ModelerEditTest, DivideSplitsInOrderAlongTheMemberWithRecordsOnEveryPiece) {
  const UINT beam = Line(0, 0, 6000, 0, CClassMemb::MEMB_BEAM, 1, true);
  // Both nodes lie on the beam but do not split it, since Node places nodes without dividing
  // members.
  const UINT n4 = Node(4000, 0), n2 = Node(2000, 0);
  std::vector<UINT> keys;
  // The nodes are given out of order, and one is the beam's own start. The result has to be sorted
  // along the member, and the end node must not produce a piece of zero length.
  ASSERT_TRUE(M().TR_DivideMemberAtPoints(1, {n4, M_(beam).nodes[0], n2}, beam, keys, 0));
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0], beam);
  EXPECT_EQ(Ends(keys[0]), (V{0, 0, 2000, 0}));
  EXPECT_EQ(Ends(keys[1]), (V{2000, 0, 4000, 0}));
  EXPECT_EQ(Ends(keys[2]), (V{4000, 0, 6000, 0}));
  for (UINT k : keys) {
    EXPECT_TRUE(Offs()->Exist(k));
    ExpectCoordsCurrent(k);
  }
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), "Divide Member");

  // A node off the member refuses the whole call; a split at an end node is refused.
  const UINT on = Node(1000, 0), beside = Node(1000, 500);
  const EditSnapshot before = SnapAll();
  EXPECT_FALSE(M().TR_DivideMemberAtPoints(1, {on, beside}, beam, keys, 0));
  // The list still held the three keys of the first call, so a refused call has to empty it.
  EXPECT_TRUE(keys.empty());
  UINT piece = 0;
  // After the division n2 is the second end node of the beam, no longer a point inside it.
  EXPECT_FALSE(M().TR_SplitMemberAtPoint(1, n2, beam, piece, 1, 0));
  EXPECT_EQ(SnapAll(), before);
}

TEST_F(ModelerEditTest, CopyStoryCopiesToTheStoriesOfTheTargetPlansOnce) {
  {
    // Assigns 2F to a plan of its own, so that targeting plan 2 reaches just this story. The entry
    // it makes is dropped when Line below clears the undo list.
    CDBCommandGuard step(&db, "plan");
    db.GetTable<CClassPlan>()->PrivateAdd(2, {"Typical", 0, 0});
    T_STOR_D s = *db.GetClassStor()->Find(k2F);
    s.nPlanK = 2;
    db.GetClassStor()->PrivateModify(k2F, s);
  }
  const UINT beam = Line(0, 0, 6000, 0, CClassMemb::MEMB_BEAM, 1, true);
  const UINT lone = Node(9000, 0);
  T_CL_STORY_COPY_D rec;
  rec.targetPlanKeys = {2};
  rec.membs = {beam};
  rec.ponts = {lone};
  ASSERT_TRUE(M().TR_CopyStory(rec));
  ASSERT_EQ(db.GetClassMemb()->GetCount(), 2u);
  const UINT copy = Keys(db.GetClassMemb()).back();
  EXPECT_EQ(M_(copy).nStorK, k2F);
  EXPECT_EQ(Ends(copy), (V{0, 0, 6000, 0}));
  // The copy lies on the 2F story plane at 7000, the same zero offset from its story that the
  // original has at 4000.
  EXPECT_DOUBLE_EQ(Pos(M_(copy).nodes[0]).z, 7000.0);
  EXPECT_NE(db.GetClassPont()->GetByPos({9000, 0, 7000}, k2F), 0u) << "the lone node is copied too";
  EXPECT_TRUE(Offs()->Exist(copy));
  EXPECT_NE(M_(copy).nMbtpK, M_(beam).nMbtpK);
  ExpectCoordsCurrent(copy);

  // Again, with the plan of the source story as well: 2F has the beam already, and of plan
  // 1 (Base and 1F) only Base gets one.
  rec.targetPlanKeys = {1, 2};
  // Repeating the copy is not an error: the beam already on 2F is passed over, and the call still
  // returns true for the one it makes on Base.
  EXPECT_TRUE(M().TR_CopyStory(rec));
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 3u);
  EXPECT_EQ(M_(Keys(db.GetClassMemb()).back()).nStorK, kBase);
  EXPECT_EQ(UndoCount(), 2);
}

TEST_F(ModelerEditTest, UpdateMembWritesTheRecordInANamedStep) {
  const UINT beam = Line(0, 0, 6000, 0);
  T_MEMB_D rec = M_(beam);
  rec.nSectK = 7;
  // The coordinates are left empty on purpose; the check after the call shows that the operation
  // fills them from the nodes.
  rec.coords.clear();
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_UpdateMemb(1, beam, rec, keys, db.GetClassMemb(), 0));
  EXPECT_EQ(keys, std::vector<UINT>{beam});
  EXPECT_EQ(M_(beam).nSectK, 7u);
  ExpectCoordsCurrent(beam);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0),
            CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + db.GetClassMemb()->GetDataName());
  // Node 12345 does not exist. The call is refused and the key list, which still held the beam
  // from the first call, is emptied.
  rec.nodes = {rec.nodes[0], 12345};
  EXPECT_FALSE(M().TR_UpdateMemb(1, beam, rec, keys, nullptr, 0));
  EXPECT_TRUE(keys.empty());
}

TEST_F(ModelerEditTest, DeleteTakesRecordsAndUnusedNodesAlongAndOneUndoRestoresThem) {
  const UINT beam = Line(0, 0, 6000, 0, CClassMemb::MEMB_BEAM, 1, true);
  const UINT other = Line(6000, 0, 6000, 6000);
  const EditSnapshot before = SnapAll();
  // Has to be read now; after the delete there is no member left to look the key up from.
  const UINT mbtp = M_(beam).nMbtpK;
  ASSERT_TRUE(CModeler::Instance().TR_DeleteObjects(0, {}, 1, {beam}, 1));
  EXPECT_FALSE(db.GetClassMemb()->Exist(beam));
  EXPECT_FALSE(Offs()->Exist(beam));
  EXPECT_FALSE(Mbtp()->Exist(mbtp));
  EXPECT_EQ(db.GetClassPont()->GetCount(), 2u) << "the node the other beam uses stays";
  EXPECT_EQ(UndoCount(), 1);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_EDIT_DELETE"));
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(SnapAll(), before);

  // A given node goes with every member on it, and their nodes nobody uses.
  ASSERT_TRUE(CModeler::Instance().TR_DeleteObjects(0, {M_(other).nodes[0]}, 1, {}, 1));
  EXPECT_EQ(db.GetClassMemb()->GetCount(), 0u);
  EXPECT_EQ(db.GetClassPont()->GetCount(), 0u);
  EXPECT_EQ(Mbtp()->GetCount(), 0u);
  // The beam no longer exists, so there is nothing to delete and the call returns false.
  EXPECT_FALSE(CModeler::Instance().TR_DeleteObjects(0, {}, 1, {beam}, 1));
}

TEST_F(ModelerEditTest, DeleteTakesTheElasticLinksOfTheNodesItDeletesInTheSameStep) {
  const UINT beam = Line(0, 0, 6000, 0);
  const UINT other = Line(6000, 0, 6000, 6000);
  const UINT loose = M_(beam).nodes[0], shared = M_(beam).nodes[1], far = M_(other).nodes[1];
  auto* pElnk = db.GetTable<CClassElnk>();
  {
    CDBCommandGuard step(&db, "links");
    T_ELNK_D link;
    // The first link runs from the beam's free end to the far node, the second from the shared
    // node to the far node. Deleting the beam removes its free end but keeps the shared node, so
    // just the first link loses an end.
    link.nPontI = loose;
    link.nPontJ = far;
    pElnk->PrivateAdd(1, link);  // on a node the delete takes
    link.nPontI = shared;
    pElnk->PrivateAdd(2, link);  // on nodes that stay
  }
  db.GetUndoCtrl()->Clear();
  const auto links = pElnk->GetRecords();
  ASSERT_TRUE(CModeler::Instance().TR_DeleteObjects(0, {}, 1, {beam}, 1));
  EXPECT_FALSE(pElnk->Exist(1));
  EXPECT_TRUE(pElnk->Exist(2));
  EXPECT_EQ(UndoCount(), 1);
  // Links have to come back in the same undo as the member and its node, not in a second one.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(pElnk->GetRecords(), links);
  // A node given to the delete takes its links along as well.
  ASSERT_TRUE(CModeler::Instance().TR_DeleteObjects(0, {far}, 1, {}, 1));
  EXPECT_EQ(pElnk->GetCount(), 0u);
}

}  // namespace
