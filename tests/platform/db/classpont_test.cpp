// Nodes: the coordinates the table takes, and the plan index that finds them however closely or
// far apart they lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "modelerfixture.h"
#include "platform/db/modelfile.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

T_PONT_D Node(double x, double y, double dOffset, UINT nStorK, UINT nNo) {
  T_PONT_D r;
  r.x = x;
  r.y = y;
  r.dOffset = dOffset;
  r.nStorK = nStorK;
  r.nNo = nNo;
  return r;
}

// The nodes of the story within tol of pos in plan and height, found by looking at every node.
std::vector<UINT> Scan(const CClassPont& t, const T_POINT3D& pos, UINT nStorK, double tol) {
  std::vector<UINT> keys;
  for (const auto& [k, r] : t.GetRecords()) {
    if (r.nStorK != nStorK || std::hypot(r.x - pos.x, r.y - pos.y) > tol) continue;
    if (std::fabs(t.ConvTo3DPos(r).z - pos.z) > tol) continue;
    keys.push_back(k);
  }
  return keys;
}

// The nearest of them, the lowest key among equals; 0 when none.
UINT ScanNearest(const CClassPont& t, const T_POINT3D& pos, UINT nStorK, double tol) {
  UINT best = 0;
  double bestD = 0;
  for (UINT k : Scan(t, pos, nStorK, tol)) {
    const T_POINT3D p = t.ConvTo3DPos(*t.Find(k));
    const double d = std::hypot(std::hypot(p.x - pos.x, p.y - pos.y), p.z - pos.z);
    if (!best || d < bestD) {
      best = k;
      bestD = d;
    }
  }
  return best;
}

class PontTest : public ModelerFixture {
 protected:
  CClassPont* Pont() { return db.GetClassPont(); }
  // The model saved and read back into `read`.
  EModelFileStatus SaveAndRead() {
    read.ClearContents();
    readPost.ClearContents();
    const std::vector<unsigned char> bytes = CModelFile::Encode(db, post);
    return CModelFile::Decode(bytes.data(), bytes.size(), read, readPost);
  }
  DB_CDataBase post{DBKIND_POST}, read, readPost{DBKIND_POST};
};

}  // namespace

// A coordinate that is not finite is no position: a write of it fails and changes nothing, and a
// model file that holds it is damaged. Far but finite coordinates are kept as they are.
TEST_F(PontTest, ANodeCoordinateMustBeFinite) {
  ASSERT_TRUE(Pont()->TR_Add(1, Node(0, 0, 0, k1F, 1)));
  struct Case {
    const char* what;
    double v;
    bool bTaken;
  };
  const Case cases[] = {
      {"NaN", kNaN, false}, {"inf", kInf, false},   {"-inf", -kInf, false},   {"2e297", 2e297, true},
      {"1e12", 1e12, true}, {"-1e12", -1e12, true}, {"1234.5", 1234.5, true},
  };
  for (const Case& c : cases) {
    for (int field = 0; field < 3; ++field) {
      SCOPED_TRACE(std::string(c.what) + " in field " + std::to_string(field));
      T_PONT_D r = Node(10, 20, 0, k1F, 2);
      (field == 0 ? r.x : field == 1 ? r.y : r.dOffset) = c.v;
      const T_PONT_D first = *Pont()->Find(1);
      const int undos = db.GetUndoCtrl()->GetUndoCount();
      EXPECT_EQ(Pont()->TR_Add(2, r) != FALSE, c.bTaken);
      EXPECT_EQ(Pont()->TR_Modify(1, r) != FALSE, c.bTaken);
      {
        CDBCommandGuard step(&db, "private");
        EXPECT_EQ(Pont()->PrivateAdd(3, r) != FALSE, c.bTaken);
        EXPECT_EQ(Pont()->TR_Add({4, 5}, {Node(1, 1, 0, k1F, 4), r}) != FALSE, c.bTaken) << "all or nothing";
      }
      if (c.bTaken) {
        EXPECT_EQ(Pont()->GetCount(), 5u);
        EXPECT_EQ(SaveAndRead(), EModelFileStatus::Ok);
        EXPECT_EQ(read.GetClassPont()->GetRecords(), Pont()->GetRecords());
        EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), undos + 3);
        for (UINT k : {2u, 3u, 4u, 5u}) Pont()->RestoreState(k, {});
        Pont()->RestoreState(1, first);
      } else {
        EXPECT_EQ(Pont()->GetCount(), 1u);
        EXPECT_EQ(*Pont()->Find(1), first);
        EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), undos) << "nothing to undo";
        // The same record in a model file (as a damaged or hand-made file would hold it).
        Pont()->RestoreState(2, r);
        EXPECT_EQ(SaveAndRead(), EModelFileStatus::Damaged);
        EXPECT_EQ(read.GetClassPont()->GetCount(), 0u);
        Pont()->RestoreState(2, {});
      }
    }
  }
}

// Far nodes that a file brings fall into the edge cells of the plan index and are found there,
// by a search at their position and by one wide enough to reach them from the origin.
TEST_F(PontTest, FarNodesOfAFileAreFoundAndLeaveTheIndexWhole) {
  const std::vector<T_PONT_D> nodes = {
      Node(0, 0, 0, k1F, 1),         Node(1000, 0, 0, k1F, 2),         Node(2e297, 2e297, 0, k1F, 3),
      Node(3e297, 2e297, 0, k1F, 4), Node(-2e297, 5, 0, k1F, 5),       Node(1e12, -1e12, 0, k1F, 6),
      Node(1e15, 0, 0, k1F, 7),      Node(1e12 + 2, -1e12, 0, k1F, 8),
  };
  {
    CDBCommandGuard step(&db, "nodes");
    for (UINT k = 1; k <= nodes.size(); ++k) ASSERT_TRUE(Pont()->PrivateAdd(k, nodes[k - 1]));
  }
  ASSERT_EQ(SaveAndRead(), EModelFileStatus::Ok);
  const CClassPont* pont = read.GetClassPont();
  for (UINT k = 1; k <= nodes.size(); ++k) {
    SCOPED_TRACE(k);
    const T_POINT3D p = pont->ConvTo3DPos(nodes[k - 1]);
    std::vector<UINT> found;
    pont->GetAllByPos(p, k1F, 1.0, found);
    EXPECT_EQ(found, std::vector<UINT>{k});
    EXPECT_EQ(pont->GetByPos(p, k1F), k);
  }
  const T_POINT3D origin = pont->ConvTo3DPos(nodes[0]);
  for (double tol : {1e13, 1e16, 1e300, kInf}) {
    SCOPED_TRACE(tol);
    std::vector<UINT> found;
    pont->GetAllByPos(origin, k1F, tol, found);
    EXPECT_EQ(found, Scan(*pont, origin, k1F, tol));
    EXPECT_EQ(pont->GetByPos(origin, k1F, tol), 1u);
  }
  std::vector<UINT> none;
  pont->GetAllByPos(origin, k1F, kNaN, none);
  EXPECT_TRUE(none.empty());

  // Edits of the far nodes keep the index whole.
  {
    CDBCommandGuard step(&read, "edit");
    T_PONT_D moved = *pont->Find(6);
    moved.x += 1;
    ASSERT_TRUE(read.GetClassPont()->PrivateModify(6, moved));
    ASSERT_TRUE(read.GetClassPont()->PrivateDel(3));
  }
  EXPECT_EQ(pont->GetByPos({2e297, 2e297, 4000}, k1F), 0u);
  EXPECT_EQ(pont->GetByPos({1e12 + 1, -1e12, 4000}, k1F, 1.5), 6u) << "the nearer of 6 and 8";
  EXPECT_EQ(pont->CountOfStory(k1F), 7u);
  read.GetUndoCtrl()->Undo(1);
  EXPECT_EQ(pont->GetByPos({2e297, 2e297, 4000}, k1F), 3u);
  EXPECT_EQ(pont->GetByPos({1e12, -1e12, 4000}, k1F, 0.5), 6u);
}

// However closely the nodes lie (6 units apart, on one plan point at many heights, 6000 apart),
// a search finds what a look at every node finds, through adds, moves, deletes, undo and redo.
TEST_F(PontTest, SearchesAnswerAsAScanOfEveryNode) {
  std::vector<T_PONT_D> nodes;
  for (int i = 0; i < 40; ++i)
    for (int j = 0; j < 40; ++j) nodes.push_back(Node(100 + 6.0 * i, 100 + 6.0 * j, 0, k1F, 0));
  for (int h = 0; h < 12; ++h) nodes.push_back(Node(50, 50, 100.0 * h, k1F, 0));
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) nodes.push_back(Node(-12000 + 6000.0 * i, 6000.0 * j, 0, k1F, 0));
  for (int i = 0; i < 10; ++i) nodes.push_back(Node(100 + 6.0 * i, 100, 0, k2F, 0));
  {
    CDBCommandGuard step(&db, "nodes");
    for (size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].nNo = static_cast<UINT>(i + 1);
      ASSERT_TRUE(Pont()->PrivateAdd(static_cast<UINT>(i + 1), nodes[i]));
    }
  }
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    std::vector<T_POINT3D> probes;
    for (size_t i = 0; i < nodes.size(); i += 37) probes.push_back(Pont()->ConvTo3DPos(nodes[i]));
    probes.push_back({50, 50, 4000 - 350});
    probes.push_back({103, 127.5, 4000});
    probes.push_back({-9000, 3000, 4000});
    for (UINT story : {k1F, k2F})
      for (const T_POINT3D& p : probes)
        for (double tol : {0.5, 1.0, 6.0, 13.0, 250.0, 7000.0}) {
          std::vector<UINT> found;
          Pont()->GetAllByPos(p, story, tol, found);
          ASSERT_EQ(found, Scan(*Pont(), p, story, tol)) << p.x << "," << p.y << "," << p.z << " tol " << tol;
          ASSERT_EQ(Pont()->GetByPos(p, story, tol), ScanNearest(*Pont(), p, story, tol));
        }
  };
  check("added");
  {
    CDBCommandGuard step(&db, "edits");
    for (UINT k = 1; k <= nodes.size(); k += 3) ASSERT_TRUE(Pont()->PrivateDel(k));
    for (UINT k = 2; k <= nodes.size(); k += 5) {
      if (!Pont()->Exist(k)) continue;
      T_PONT_D r = *Pont()->Find(k);
      r.x += 3;
      r.y -= 2;
      ASSERT_TRUE(Pont()->PrivateModify(k, r));
    }
  }
  check("deleted and moved");
  db.GetUndoCtrl()->Undo(1);
  check("undone");
  db.GetUndoCtrl()->Redo(1);
  check("redone");
  db.GetUndoCtrl()->Undo(2);
  EXPECT_EQ(Pont()->GetCount(), 0u);
  EXPECT_EQ(Pont()->GetByPos({100, 100, 4000}, k1F), 0u);
}

// Swapping two models' contents (an open so takes up a model read on another thread) takes the
// node and member tables' story indices along with their records: built before the swap, each
// answers for the records it came with and keeps up with changes after it, while the other
// indices answer for the records the table now holds.
TEST_F(PontTest, StoryIndicesGoAlongWithTheirRecordsWhenModelsSwap) {
  auto storyKeys = [](const CClassPont* t, UINT nStorK) {
    std::vector<UINT> keys{999};
    t->GetKeyListOfStory(nStorK, keys);
    return keys;
  };
  {
    CDBCommandGuard step(&db, "nodes");
    ASSERT_TRUE(Pont()->PrivateAdd(1, Node(0, 0, 0, k1F, 1)));
    ASSERT_TRUE(Pont()->PrivateAdd(2, Node(1000, 0, 0, k2F, 2)));
    ASSERT_TRUE(Pont()->PrivateAdd(3, Node(2000, 0, 0, k2F, 3)));
    T_MEMB_D memb;
    memb.nStorK = k2F;
    memb.nodes = {2, 3};
    ASSERT_TRUE(db.GetClassMemb()->PrivateAdd(1, memb));
  }
  // The other model as a read leaves it: its indices to be built when first asked for.
  DB_CDataBase src, srcPost{DBKIND_POST}, other, otherPost{DBKIND_POST};
  {
    CDBCommandGuard step(&src, "node");
    ASSERT_TRUE(src.GetClassPont()->PrivateAdd(7, Node(5, 5, 0, k1F, 7)));
    T_MEMB_D memb;
    memb.nStorK = k1F;
    memb.nodes = {7};
    ASSERT_TRUE(src.GetClassMemb()->PrivateAdd(4, memb));
  }
  const std::vector<unsigned char> bytes = CModelFile::Encode(src, srcPost);
  ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), other, otherPost), EModelFileStatus::Ok);
  Pont()->PrepareStoryIndex();
  db.GetClassMemb()->PrepareStoryIndex();
  other.GetClassPont()->PrepareStoryIndex();  // the other member table's is left to be built
  ASSERT_TRUE(db.SwapContents(other));

  EXPECT_EQ(storyKeys(other.GetClassPont(), k1F), std::vector<UINT>{1});
  EXPECT_EQ(storyKeys(other.GetClassPont(), k2F), (std::vector<UINT>{2, 3}));
  EXPECT_EQ(storyKeys(Pont(), k1F), std::vector<UINT>{7});
  EXPECT_FALSE(Pont()->HasPontOfStory(k2F));
  EXPECT_TRUE(other.GetClassMemb()->HasMembOfStory(k2F));
  EXPECT_FALSE(db.GetClassMemb()->HasMembOfStory(k2F));
  EXPECT_TRUE(db.GetClassMemb()->HasMembOfStory(k1F));
  EXPECT_EQ(other.GetClassPont()->CountOfStory(k2F), 2u);
  EXPECT_EQ(Pont()->CountOfStory(k1F), 1u);
  EXPECT_EQ(other.GetClassPont()->GetByPos(other.GetClassPont()->ConvTo3DPos(Node(1000, 0, 0, k2F, 2)), k2F), 2u);

  {
    CDBCommandGuard step(&other, "edit");
    ASSERT_TRUE(other.GetClassPont()->PrivateDel(1));
    ASSERT_TRUE(other.GetClassPont()->PrivateAdd(9, Node(0, 0, 0, k1F, 9)));
    ASSERT_TRUE(other.GetClassMemb()->PrivateDel(1));
  }
  EXPECT_EQ(storyKeys(other.GetClassPont(), k1F), std::vector<UINT>{9});
  EXPECT_FALSE(other.GetClassMemb()->HasMembOfStory(k2F));
}
