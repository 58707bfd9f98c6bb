/*
 * Switches the current units around a design read and copies a stored slab result into a report.
 * The spacings are copied unconverted.
 */
#include "dgnrcssl.h"

#include "platform/db/classdsgnattrs.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dgnkrslab.h"
#include "platform/db/matldb.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultdesign.h"

void CDgnCommon::ChangeUnitBeforeDesign(T_UNIT_INDEX& saved) {
  // Must be read before the switch, since RestoreUnitAfterDesign can only put back what was saved
  // here.
  saved = CUnitIndexCtrl::GetUnitIndexCurrent();
  CUnitIndexCtrl::SetUnitIndexCurrent(T_UNIT_INDEX{0, 0, 2, 1, 0}, 0);
}

void CDgnCommon::RestoreUnitAfterDesign(const T_UNIT_INDEX& saved) { CUnitIndexCtrl::SetUnitIndexCurrent(saved, 0); }

BOOL CDgnRcsSl::Get_Inpudata4Report(UINT /*nGrpK*/, const T_RSLB_D& res, DGNKR_SLAB& slab) const {
  // Without a result the report is left untouched.
  if (!res.bResult) return FALSE;
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  const DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  const CClassCtrd* pCtrd = pDB ? pDB->GetTable<CClassCtrd>() : nullptr;
  slab.nSlabType = pCtrd ? pCtrd->GetOrDefault().nSlabRebarType : 0;
  for (size_t z = 0; z < static_cast<size_t>(DGNKR_SLAB::kZones); ++z) {
    // Zones 0 to 2 read result entries 0 and 1, zones 3 to 5 entries 2 and 3: zone 4, position 1
    // takes entry 3. The third position and bar2 keep what the caller passed.
    const size_t first = z < 3 ? 0 : 2;  // A1, A2 short; B1, B2 long
    for (size_t p = 0; p < 2; ++p) {
      DGNKR_SLAB_REBAR& r = slab.zones[z].rebars[p];
      r.bar1.strName = CMatlDB::Get_BarNameByBarSizeNo(static_cast<int>(res.barSize[first + p]));
      r.bar1.dValues[6] = res.dSpacing[first + p];
    }
  }
  return TRUE;
}
