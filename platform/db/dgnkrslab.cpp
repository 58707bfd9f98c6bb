/*
 * Returns slab report records to their defaults so that one object can be refilled.
 */
#include "dgnkrslab.h"

void DGNKR_SLAB_ZONE_DATA::Reset(int nFlag) {
  if (nFlag == 0) {
    dZone = {};
    bFlag = 0;
  }
  // Cleared whatever nFlag is; a nonzero nFlag keeps only dZone and bFlag.
  rebars = {};
  dTrailing = {};
}

void DGNKR_SLAB::Initialize() {
  common.Initialize();
  flags = {};
  for (int i : {0, 1, 2, 7, 8, 9}) flags[static_cast<size_t>(i)] = 1;
  pref = DGNKR_SECT_PREF{};
  dValues = {};
  nSlabType = 0;
  nValue = 0;
  for (DGNKR_SLAB_ZONE_DATA& z : zones) z.Reset(0);
  dBlock = {};
  strText.clear();
  genSect = DGNKR_SLAB_GENSECT{};
  punching = DGNKR_SLAB_PUNCHING{};
  check = DGNKR_SLAB_CHECK{};
  pDesign = nullptr;
}
