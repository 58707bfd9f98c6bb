/*
 * Resets a group head in place, replacing its information block whole.
 */
#include "dgnkrgroup.h"

DGNKR_GROUP_INFO::DGNKR_GROUP_INFO() = default;

void DGNKR_GROUP_HEAD::Initialize() {
  strName.clear();
  nValue = 0;
  info = DGNKR_GROUP_INFO();
  nValue2 = 0;
  nValue3 = 0;
}
