// The node that shows a number: numbers are what the user sees and types, keys what the tables
// hold, and after deletions the two differ.
#pragma once

#include "platform/base/types.h"

class CClassPont;

// The node of the table with the number (of several, the one with the lowest key); 0 when none.
UINT GetPontKeyByNo(const CClassPont& table, UINT nNo);
