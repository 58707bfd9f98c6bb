/*
 * Sorts a member by type into a one-node foundation, a pile whose lower end is computed here, or
 * none of these.
 */
#include "foundationrules.h"

#include "platform/db/classmemb.h"

T_FOUNDATION_PLAN CFoundationRules::PlanOf(const T_MEMB_D& memb, const T_POINT3D& head) {
  T_FOUNDATION_PLAN plan;
  switch (memb.nMembType) {
    case CClassMemb::MEMB_FOOTING:
    case CClassMemb::MEMB_PILECAP:
      plan.nKind = KIND_POINT;
      break;
    case CClassMemb::MEMB_PILE:
      if (memb.dSectR > 0.0) {
        plan.nKind = KIND_PILE;
        // A head at z = 500 with dSectR = 12000 puts the tip at z = -11500.
        plan.tip = {head.x, head.y, head.z - memb.dSectR};
      } else {
        plan.nKind = KIND_POINT;
      }
      break;
    default:
      break;
  }
  return plan;
}
