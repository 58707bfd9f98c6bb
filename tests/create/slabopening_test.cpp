// Openings drawn by two plan points in a slab: carried up an inclined slab onto its plane,
// nothing on a level one, and a refusal outside every slab.
#include <gtest/gtest.h>

#include "outlinetestfixture.h"

namespace {

class SlabOpeningTest : public OutlineTest {
 protected:
  // A slab of 1F over (0,0)-(6000,6000), its edge y = 0 at z0 and its edge y = 6000 at z1.
  void AddSlab(double z0, double z1) {
    T_MODELER2_PARAM_MEMB p;
    p.nMembType = 301;
    p.nStorK = k1F;
    p.nSectK = kSlabThik;
    ASSERT_TRUE(CModeler2::Instance().TR_CreateByPolygon({{0, 0, z0}, {6000, 0, z0}, {6000, 6000, z1}, {0, 6000, z1}},
                                                         p, 1));
    DB()->GetUndoCtrl()->Clear();
  }
};

TEST_F(SlabOpeningTest, AnOpeningInAnInclinedSlabLiesInItsPlane) {
  AddSlab(4000, 7000);
  TypeAll({"CSO", "B", "1000,1000", "3000,1000"});
  ASSERT_EQ(Of(302).size(), 1u);
  const std::vector<T_POINT3D> corners = Nodes(Of(302).front());
  const std::vector<T_POINT3D> expected{{1000, 0, 4000}, {3000, 0, 4000}, {3000, 4200, 6100}, {1000, 4200, 6100}};
  ASSERT_EQ(corners.size(), expected.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-6) << i;
    EXPECT_NEAR(corners[i].z, expected[i].z, 1e-6) << i;
  }
  EXPECT_EQ(h->GetStep(), 0) << "the opening ends the input";
}

TEST_F(SlabOpeningTest, ALevelSlabTakesNoneAndNoSlabIsSaidOnce) {
  AddSlab(4000, 4000);
  TypeAll({"CSO", "B", "1000,1000", "3000,1000"});
  EXPECT_TRUE(Of(302).empty());
  EXPECT_TRUE(MessageBoxes().empty());
  TypeAll({"CSO", "B", "7000,1000", "9000,1000"});
  EXPECT_TRUE(Of(302).empty());
  EXPECT_EQ(MessageBoxes(), std::vector<std::string>{"[오류] 대상 Slab를 찾지 못했습니다."});
}

}  // namespace
