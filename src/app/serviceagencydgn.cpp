/*
 * Answers every design request with 0, emptying the key list that comes with two of them, and
 * registers the agency that does so.
 */
#include "serviceagencydgn.h"

#include <vector>

#include "platform/base/types.h"

namespace {
constexpr int kReqBasePlateGroups = 10;
constexpr int kReqConnections = 16;
}  // namespace

// For codes 10 and 16 pIn is cast unchecked, so it must point at a std::vector<UINT>; null is
// skipped.
int CServiceAgencyDgn::Request(int nCode, void* pIn, void* /*pOut*/) {
  if ((nCode == kReqBasePlateGroups || nCode == kReqConnections) && pIn) static_cast<std::vector<UINT>*>(pIn)->clear();
  return 0;
}

void CServiceAgencyDgn::Register() {
  if (CServiceHeadOffice* office = CServiceHeadOffice::Instance()) office->RegAgency(kName, new CServiceAgencyDgn);
}
