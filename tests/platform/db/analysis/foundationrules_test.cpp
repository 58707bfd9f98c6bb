// What footings, pile caps and piles become in the analysis model.
#include "platform/db/analysis/foundationrules.h"

#include <gtest/gtest.h>

#include "platform/db/classmemb.h"

namespace {

TEST(FoundationRules, PointFoundationsAndPiles) {
  struct Case {
    const char* what;
    int nType;
    // Serves as the length for a pile only; the 600 and 800 given to the footing and pile cap must
    // not turn them into piles.
    double dSectR;
    int nKind;
    T_POINT3D tip;
  };
  // The pile's tip keeps the head's x and y and goes down by its length: 1000 - 12000 = -11000.
  const T_POINT3D head = {6000, 0, 1000};
  const Case cases[] = {
      {"footing: one node, no element", CClassMemb::MEMB_FOOTING, 600, CFoundationRules::KIND_POINT, {}},
      {"pile cap: one node, no element", CClassMemb::MEMB_PILECAP, 800, CFoundationRules::KIND_POINT, {}},
      {"pile 12000 long: down to a node 12000 below", CClassMemb::MEMB_PILE, 12000, CFoundationRules::KIND_PILE,
       {6000, 0, -11000}},
      {"pile of no length: one node", CClassMemb::MEMB_PILE, 0, CFoundationRules::KIND_POINT, {}},
      {"line foundation: a frame member", CClassMemb::MEMB_LINEFOUND, 0, CFoundationRules::KIND_NONE, {}},
      {"mat: a plate member", CClassMemb::MEMB_MAT, 0, CFoundationRules::KIND_NONE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    T_MEMB_D m;
    m.nMembType = c.nType;
    m.dSectR = c.dSectR;
    const T_FOUNDATION_PLAN plan = CFoundationRules::PlanOf(m, head);
    EXPECT_EQ(plan.nKind, c.nKind);
    // The tip is compared for piles only, as the other kinds expect no second node.
    if (c.nKind == CFoundationRules::KIND_PILE) {
      EXPECT_EQ(plan.tip, c.tip);
    }
  }
}

}  // namespace
