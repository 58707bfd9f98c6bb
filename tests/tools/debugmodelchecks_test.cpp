// The developer dialog's checks over a small model: slabs inside or overlapping others of their
// story are reported, slabs of other stories never are; nodes sharing a plan id in a story, or
// disagreeing with the last story of their plan; segments held by two members.
#include "src/tools/debugmodelchecks.h"

#include "edit/edittestfixture.h"
#include "platform/base/waitcursor.h"
#include "platform/db/classsegm.h"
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
  CDebugModelChecks::CheckPlanIds(nullptr);
  CDebugModelChecks::CheckSegments(nullptr);
  EXPECT_TRUE(printer.lines.empty());
}

const std::string kPlanStart = "[알림] Start of Check Plan ID Validation ===========================";
const std::string kPlanEnd = "[알림] End of Check Plan ID Validation ===========================";
const std::string kSegmStart = "[알림] Check Segment Validation ===========================";
const std::string kSegmEnd = "[알림] End of Check Segment Validation ===========================";

// The lines between a banner and its end, each banner between empty lines.
std::vector<std::string> Framed(const std::string& start, std::vector<std::string> lines, const std::string& end) {
  lines.insert(lines.begin(), {"", start, ""});
  lines.insert(lines.end(), {"", end, ""});
  return lines;
}

std::string SamePlanId(UINT nNo, UINT nEarlier) {
  return "[경고] 같은 층에 같은 plan id를 갖는 pont가 있습니다 : " + std::to_string(nNo) + ", " +
         std::to_string(nEarlier);
}

class DebugPlanIdTest : public DebugModelChecksTest {
 protected:
  // A node of the story at (x, y) with its number, plan id and offset, added in the open step.
  void AddNode(UINT nStorK, UINT nNo, double x, double y, UINT nPlanId, double dOffset = 0.0) {
    T_PONT_D p;
    p.x = x;
    p.y = y;
    p.dOffset = dOffset;
    p.nStorK = nStorK;
    p.nNo = nNo;
    p.nPlanId = nPlanId;
    CClassPont* pont = DB()->GetClassPont();
    ASSERT_TRUE(pont->PrivateAdd(pont->GetNewKey(), p));
  }
  std::string StoryName(UINT nStorK) { return DB()->GetClassStor()->Find(nStorK)->strName; }
};

// A plan used by one story: its nodes are compared among themselves only.
TEST_F(DebugPlanIdTest, NodesOfAStorySharingANonZeroPlanIdAreReportedByNumber) {
  struct Case {
    std::vector<UINT> planIds;  // nodes numbered 1, 2, ... in key order
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{5, 5}, {SamePlanId(2, 1)}},
      {{0, 0}, {}},
      {{5, 6, 0, 5, 6, 5}, {SamePlanId(4, 1), SamePlanId(5, 2), SamePlanId(6, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planIds.size());
    {
      CDBCommandGuard step(DB(), "case");
      T_PLAN_D plan;
      plan.strName = "P2";
      ASSERT_TRUE(DB()->GetTable<CClassPlan>()->PrivateAdd(2, plan));
      T_STOR_D story;
      story.strName = "Tower";
      story.dHeight = 3000;
      story.nPlanK = 2;
      const UINT nStorK = DB()->GetClassStor()->GetNewKey();
      ASSERT_TRUE(DB()->GetClassStor()->PrivateAdd(nStorK, story));
      for (size_t i = 0; i < c.planIds.size(); ++i)
        AddNode(nStorK, static_cast<UINT>(i + 1), 1000.0 * static_cast<double>(i), 0, c.planIds[i]);
    }
    std::vector<bool> shown;
    CWaitCursor::SetHandler([&](bool bShow) { shown.push_back(bShow); });
    printer.lines.clear();
    CDebugModelChecks::CheckPlanIds(DB());
    CWaitCursor::SetHandler(nullptr);
    EXPECT_EQ(printer.lines, Framed(kPlanStart, c.lines, kPlanEnd));
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    ASSERT_TRUE(DB()->GetUndoCtrl()->Undo());
  }
}

// The model's plan 1 holds the base story, 1F and 2F (the last): 2F's nodes with a plan id are
// looked for at their plan position in 1F, then in the base story, whatever their height.
TEST_F(DebugPlanIdTest, TheLastStoryOfAPlanIsComparedWithTheOthersFromTheSecondToLast) {
  const UINT nBase = DB()->GetClassStor()->GetBaseStor();
  std::vector<UINT> plan1;
  DB()->GetClassStor()->GetKeyListByPlanK(1, plan1);
  ASSERT_EQ(plan1, (std::vector<UINT>{nBase, k1F, k2F}));
  {
    CDBCommandGuard step(DB(), "nodes");
    AddNode(k2F, 21, 0, 0, 1);
    AddNode(k2F, 22, 1000, 0, 2);
    AddNode(k2F, 23, 2000, 0, 0);  // no plan id: not compared
    AddNode(k1F, 11, 0, 0, 1);
    AddNode(k1F, 12, 1000, 0, 9);
    AddNode(nBase, 1, 0, 0, 1, 500);  // lower in its story, same plan position
    AddNode(nBase, 3, 0, 1000, 2);    // elsewhere
  }
  CDebugModelChecks::CheckPlanIds(DB());
  const std::string names2F1F = "Story(" + StoryName(k2F) + ", " + StoryName(k1F) + ")";
  const std::string names2FBase = "Story(" + StoryName(k2F) + ", " + StoryName(nBase) + ")";
  EXPECT_EQ(printer.lines,
            Framed(kPlanStart,
                   {"[경고] 같은 위치에 다른 plan id를 갖는 pont가 있습니다 : " + names2F1F + ", Pont(22, 12), PlanID(2)",
                    "[경고] 같은 Plan을 사용하는 Story에 동일 PlanID의 Pont가 없습니다 : " + names2FBase +
                        ", Pont(22), PlanID(2)"},
                   kPlanEnd));
}

TEST_F(DebugModelChecksTest, AStoryIsNamedWithItsModuleOnlyWhenThereAreSeveral) {
  EXPECT_EQ(DB()->GetClassStor()->GetNameWithModule(k1F), "1F");
  T_MDUL_D tower;
  tower.strName = "T2";
  ASSERT_TRUE(DB()->GetTable<CClassMdul>()->TR_Add(2, tower));
  T_STOR_D s = *DB()->GetClassStor()->Find(k2F);
  s.nMdulK = 2;
  ASSERT_TRUE(DB()->GetClassStor()->TR_Modify(k2F, s));
  EXPECT_EQ(DB()->GetClassStor()->GetNameWithModule(k2F), "T2:2F");
  EXPECT_EQ(DB()->GetClassStor()->GetNameWithModule(k1F), DB()->GetTable<CClassMdul>()->Find(1)->strName + ":1F");
  EXPECT_EQ(DB()->GetClassStor()->GetNameWithModule(1), "");
}

std::string Shared(UINT nNo, UINT nKept, UINT nSegm) {
  return "[경고] 두 Member(No. " + std::to_string(nNo) + ", " + std::to_string(nKept) + ")가 동일 Segment(" +
         std::to_string(nSegm) + ")를 가지고 있습니다.";
}

TEST_F(DebugModelChecksTest, ASegmentHeldByAnEarlierMemberIsReportedOnceAndStaysWithIt) {
  using Lists = std::vector<std::pair<UINT, std::vector<UINT>>>;
  struct Case {
    const char* what;
    Lists membs;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"no members", {}, {}},
      {"apart", {{1, {10, 11}}, {2, {12}}}, {}},
      {"one shared", {{1, {10, 11}}, {2, {11, 12}}}, {Shared(2, 1, 11)}},
      // Each member's segments from the last to the first.
      {"two shared", {{1, {1, 2}}, {2, {1, 2}}}, {Shared(2, 1, 2), Shared(2, 1, 1)}},
      // The segment stays with member 7: member 9 is told so too.
      {"three holders", {{7, {4}}, {8, {4}}, {9, {4}}}, {Shared(8, 7, 4), Shared(9, 7, 4)}},
      {"twice in one member", {{3, {5, 5}}}, {Shared(3, 3, 5)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    printer.lines.clear();
    CDebugModelChecks::CheckSegmentLists(c.membs);
    EXPECT_EQ(printer.lines, Framed(kSegmStart, c.lines, kSegmEnd));
  }
}

// The segment table names one member per segment: the model's segments are never shared.
TEST_F(DebugModelChecksTest, TheModelsSegmentsAreCheckedMemberByMember) {
  const UINT a = Square(k1F, 0, 0, 3000);
  const UINT b = Square(k1F, 3000, 0, 3000);
  ASSERT_TRUE(a && b);
  std::vector<UINT> keys;
  for (UINT m : {a, b}) ASSERT_TRUE(DB()->GetTable<CClassSegm>()->GetSegmOfMemb(m, keys));
  ASSERT_EQ(DB()->GetTable<CClassSegm>()->GetCount(), 2u);
  CDebugModelChecks::CheckSegments(DB());
  EXPECT_EQ(printer.lines, Framed(kSegmStart, {}, kSegmEnd));
}

}  // namespace
