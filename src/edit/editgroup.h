// What the member-group commands share: the group bar (src/trees/groupbar.h) and the
// selection-filter buttons of the member-group types.
#pragma once

#include "platform/base/types.h"
#include "src/trees/groupbar.h"

// The selection-filter toolbar button of a member-group type and its tooltip; 0 for a type
// outside the table (truss types 251 and 252 included).
UINT GetGroupFilterButton(int nType);
