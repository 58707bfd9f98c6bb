/*
 * Scans the node records for a shown number and returns the key.
 */
#include "pontkeybyno.h"

#include "classpont.h"

UINT GetPontKeyByNo(const CClassPont& table, UINT nNo) {
  if (nNo == 0) return 0;
  for (const auto& [k, r] : table.GetRecords())
    if (r.nNo == nNo) return k;
  return 0;
}
