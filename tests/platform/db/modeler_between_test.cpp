// Members between two members: equal divisions joined across, purlins and girths.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dbtesthelpers.h"
#include "modelerfixture.h"
#include "platform/db/modelerbetween.h"
#include "platform/db/undoctrl.h"

namespace {

// The two ends of a member within 1e-6 of the expected points.
void ExpectEnds(const std::vector<T_POINT3D>& got, const T_POINT3D& a, const T_POINT3D& b) {
  ASSERT_EQ(got.size(), 2u);
  const T_POINT3D want[] = {a, b};
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-6);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-6);
    EXPECT_NEAR(got[i].z, want[i].z, 1e-6);
  }
}

class ModelerBetweenTest : public ModelerFixture {
 protected:
  // A straight member of the type between two points on the plane of 1F (z 4000), or a
  // column of 1F at the first point.
  UINT Add(int type, T_POINT3D a, T_POINT3D b = {}) {
    UINT key = 0;
    {
      CDBCommandGuard step(&db, "member");
      auto* pont = db.GetClassPont();
      auto node = [&](const T_POINT3D& p) {
        const UINT k = pont->GetNewKey();
        pont->PrivateAdd(k, {p.x, p.y, 4000 - p.z, 1, 1, k1F, k});
        return k;
      };
      T_MEMB_D m = Memb(type, node(a), type == 101 ? 0 : node(b), 5, 1, k1F, 0);
      key = db.GetClassMemb()->GetNewKey();
      db.GetClassMemb()->PrivateAdd(key, m);
    }
    db.GetUndoCtrl()->Clear();
    return key;
  }
  std::vector<T_POINT3D> Ends(UINT memb) const {
    std::vector<T_POINT3D> pts;
    db.GetClassMemb()->GetPontDList3D(memb, pts);
    return pts;
  }
  // The plan segments of the members of a type, each from its lower to its higher (x, y).
  std::vector<std::pair<T_POINT3D, T_POINT3D>> Segments(int type) const {
    std::vector<std::pair<T_POINT3D, T_POINT3D>> out;
    for (const auto& [k, r] : db.GetClassMemb()->GetRecords()) {
      if (r.nMembType != type) continue;
      std::vector<T_POINT3D> e = Ends(k);
      auto less = [](const T_POINT3D& p, const T_POINT3D& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
      if (less(e[1], e[0])) std::swap(e[0], e[1]);
      out.emplace_back(e[0], e[1]);
    }
    std::sort(out.begin(), out.end(), [](const auto& p, const auto& q) {
      return p.first.y < q.first.y || (p.first.y == q.first.y && p.first.z < q.first.z);
    });
    return out;
  }
};

TEST_F(ModelerBetweenTest, MembersBetweenMembersJoinEqualDivisionsWithoutCrossingAndSplitBoth) {
  // The second beam runs the other way: joining start to start would cross.
  const UINT k1 = Add(201, {0, 0, 4000}, {0, 6000, 4000});
  const UINT k2 = Add(201, {6000, 6000, 4000}, {6000, 0, 4000});
  const ModelSnapshot before = Snap(db);
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateMembBetweenMembs(k1, k2, 2, Param(205), &keys));
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(Ends(keys[0]), (std::vector<T_POINT3D>{{0, 2000, 4000}, {6000, 2000, 4000}}));
  EXPECT_EQ(Ends(keys[1]), (std::vector<T_POINT3D>{{0, 4000, 4000}, {6000, 4000, 4000}}));
  EXPECT_EQ(db.GetClassMemb()->Find(keys[0])->nMembType, 205);
  // Both beams are now three pieces each, joined at the new nodes.
  EXPECT_EQ(Segments(201).size(), 6u);
  EXPECT_EQ(Ends(k1), (std::vector<T_POINT3D>{{0, 0, 4000}, {0, 2000, 4000}}));
  EXPECT_EQ(Ends(k2), (std::vector<T_POINT3D>{{6000, 6000, 4000}, {6000, 4000, 4000}}));
  EXPECT_EQ(db.GetClassMemb()->Find(keys[0])->nodes[0], db.GetClassMemb()->Find(k1)->nodes[1]);

  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  EXPECT_EQ(Snap(db), before);
}

TEST_F(ModelerBetweenTest, MembersBetweenMembersThatAreNotParallel) {
  const UINT k1 = Add(201, {0, 0, 4000}, {6000, 0, 4000});
  const UINT k2 = Add(201, {0, 6000, 4000}, {12000, 6000, 4000});
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreateMembBetweenMembs(k1, k2, 1, Param(205), &keys));
  EXPECT_EQ(Ends(keys.at(0)), (std::vector<T_POINT3D>{{3000, 0, 4000}, {6000, 6000, 4000}}));
}

TEST_F(ModelerBetweenTest, MembersBetweenMembersRefusedLeaveNoChange) {
  const UINT k1 = Add(201, {0, 0, 4000}, {0, 6000, 4000});
  const UINT k2 = Add(201, {6000, 0, 4000}, {6000, 6000, 4000});
  const UINT column = Add(101, {3000, 3000, 4000});
  const ModelSnapshot before = Snap(db);
  struct Case {
    const char* what;
    UINT a, b;
    int count, type;
  };
  const Case cases[] = {
      {"no count", k1, k2, 0, 205}, {"one member twice", k1, k1, 1, 205}, {"a column", k1, column, 1, 205},
      {"a member that is gone", k1, 999, 1, 205}, {"a point type", k1, k2, 1, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UINT> keys{7};
    EXPECT_FALSE(M().TR_CreateMembBetweenMembs(c.a, c.b, c.count, Param(c.type), &keys));
    EXPECT_TRUE(keys.empty());
    EXPECT_EQ(Snap(db), before);
  }
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 0);
}

TEST_F(ModelerBetweenTest, PurlinsGoAtTheSpacingAlongBothUpToTheShorterMember) {
  const UINT k1 = Add(201, {0, 0, 4000}, {0, 10000, 4000});
  const UINT k2 = Add(201, {6000, 7000, 4000}, {6000, 0, 4000});  // shorter, the other way
  const ModelSnapshot before = Snap(db);
  std::vector<UINT> keys;
  ASSERT_TRUE(M().TR_CreatePurlinGirth(k1, k2, 2500, Param(261), &keys));
  ASSERT_EQ(keys.size(), 3u);  // at 0, 2500 and 5000; 7500 is past the shorter member
  for (size_t i = 0; i < keys.size(); ++i) {
    const double y = 2500.0 * i;
    ExpectEnds(Ends(keys[i]), {0, y, 4000}, {6000, y, 4000});
  }
  // The purlins end on the rafters' nodes where these are, and split nothing.
  EXPECT_EQ(db.GetClassMemb()->Find(keys[0])->nodes[0], db.GetClassMemb()->Find(k1)->nodes[0]);
  EXPECT_EQ(Snap(db).memb.at(k1), before.memb.at(k1));
  EXPECT_EQ(Snap(db).memb.at(k2), before.memb.at(k2));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);

  // A spacing of length / (n - 1) reaches the far end.
  ASSERT_TRUE(M().TR_CreatePurlinGirth(k1, k2, 7000.0 / 3, Param(261), &keys));
  EXPECT_EQ(keys.size(), 4u);
  ExpectEnds(Ends(keys.back()), {0, 7000, 4000}, {6000, 7000, 4000});

  const ModelSnapshot now = Snap(db);
  EXPECT_FALSE(M().TR_CreatePurlinGirth(k1, k2, 0, Param(261), &keys));
  EXPECT_FALSE(M().TR_CreatePurlinGirth(k1, k1, 1000, Param(261), &keys));
  EXPECT_EQ(Snap(db), now);
}

TEST_F(ModelerBetweenTest, GirthsBetweenColumnsClimbTheirHeight) {
  const UINT c1 = Add(101, {0, 0, 4000});
  const UINT c2 = Add(101, {6000, 0, 4000});
  std::vector<UINT> keys;
  T_MODELER2_PARAM_MEMB p = Param(262);
  p.dAngle = -90;
  ASSERT_TRUE(M().TR_CreatePurlinGirth(c1, c2, 1000, p, &keys));
  ASSERT_EQ(keys.size(), 4u);
  for (size_t i = 0; i < keys.size(); ++i) {
    const double z = 1000.0 + 1000.0 * i;
    ExpectEnds(Ends(keys[i]), {0, 0, z}, {6000, 0, z});
    EXPECT_EQ(db.GetClassMemb()->Find(keys[i])->dAngle, -90);
  }
  // The top girth ends on the columns' nodes.
  EXPECT_EQ(db.GetClassMemb()->Find(keys[3])->nodes[0], db.GetClassMemb()->Find(c1)->nodes[0]);
}

TEST(ModelerBetweenGeometry, SegmentsCrossOnlyInBothInteriors) {
  EXPECT_TRUE(CModelerBetween::SegmentsCross({0, 0, 0}, {10, 10, 0}, {0, 10, 0}, {10, 0, 0}));
  EXPECT_FALSE(CModelerBetween::SegmentsCross({0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 10, 0}));
  EXPECT_FALSE(CModelerBetween::SegmentsCross({0, 0, 0}, {10, 10, 0}, {10, 10, 0}, {20, 0, 0}));  // touching ends
  EXPECT_FALSE(CModelerBetween::SegmentsCross({0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {5, 5, 0}));
}

}  // namespace
