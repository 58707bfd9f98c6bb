// The developer dialog's slab check over a small model: slabs inside or overlapping others of
// their story are reported, slabs of other stories never are.
#include "src/tools/debugmodelchecks.h"

#include "edit/edittestfixture.h"
#include "recorders.h"

namespace {

class DebugModelChecksTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    prev = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&printer);
  }
  void TearDown() override {
    CMsgPrinter::SetPrinter(prev);
    EditTest::TearDown();
  }
  // A square slab of the story with its lower left corner at (x, y).
  UINT Square(UINT nStorK, double x, double y, double size) {
    T_MODELER2_PARAM_MEMB p;
    p.nViewKind = 2;
    p.nStorK = nStorK;
    p.nMembType = 301;
    p.nSectK = DB()->GetTable<CClassThik>()->TR_GetOrCreateThikKByThickness(301, 200);
    const double z = nStorK == k1F ? 3000 : 6000;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateByPolygon(
        {{x, y, z}, {x + size, y, z}, {x + size, y + size, z}, {x, y + size, z}}, p, 1, &keys));
    EXPECT_EQ(keys.size(), 1u);
    if (keys.empty()) return 0;
    EXPECT_EQ(DB()->GetClassMemb()->Find(keys.front())->nStorK, nStorK);
    return keys.front();
  }
  std::string Line(UINT m, UINT k) {
    const CClassMemb* memb = DB()->GetClassMemb();
    return "[경고] 겹치는 슬래브가 있습니다: " + std::to_string(memb->Find(m)->nNo) + ", " +
           std::to_string(memb->Find(k)->nNo);
  }
  RecPrinter printer;
  CMsgPrinter* prev = nullptr;
};

TEST_F(DebugModelChecksTest, SlabsInsideOrOverlappingOthersOfTheirStoryAreReported) {
  const UINT big = Square(k1F, 0, 0, 6000);
  const UINT inner = Square(k1F, 1000, 1000, 1000);
  const UINT above = Square(k2F, 1000, 1000, 1000);      // inside big in plan, one story up
  const UINT across = Square(k1F, 4000, 4000, 4000);     // overlaps big's corner
  const UINT apart = Square(k1F, 20000, 0, 1000);        // meets nothing
  const UINT aboveBig = Square(k2F, 500, 500, 5000);     // holds "above" on its own story
  ASSERT_TRUE(big && inner && above && across && apart && aboveBig);
  Settle();

  struct Case {
    int mode;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {CDebugModelChecks::SLAB_INNER, {Line(big, inner), Line(aboveBig, above)}},
      {CDebugModelChecks::SLAB_OVERLAP,
       {Line(big, across), Line(big, inner), Line(inner, big), Line(above, aboveBig), Line(across, big),
        Line(aboveBig, above)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    printer.lines.clear();
    CDebugModelChecks::CheckSlabs(DB(), c.mode);
    EXPECT_EQ(printer.lines, c.lines);
  }
}

TEST_F(DebugModelChecksTest, WithoutADatabaseNothingIsPrinted) {
  CDebugModelChecks::CheckSlabs(nullptr, CDebugModelChecks::SLAB_INNER);
  CDebugModelChecks::CheckSlabs(nullptr, CDebugModelChecks::SLAB_OVERLAP);
  EXPECT_TRUE(printer.lines.empty());
}

}  // namespace
