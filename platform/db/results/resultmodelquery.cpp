/*
 * Both lookups follow keys from one table to another and only read. The point lookup tries the key
 * itself among the nodes, then falls back to a distance search that needs the modelling database;
 * the pile lookup goes from element to section.
 */
#include "resultmodelquery.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/db/classpont.h"
#include "platform/db/database.h"
#include "platform/db/results/resultmodel.h"

UINT CResultModelQuery::ConvertFromPontK(const CClassPNode& nodes, UINT nPontK, const DB_CDataBase* pModelDB) {
  if (nPontK == 0) return 0;
  if (nodes.Exist(nPontK)) return nPontK;
  const CClassPont* pPont = pModelDB ? pModelDB->GetClassPont() : nullptr;
  const T_PONT_D* pRec = pPont ? pPont->Find(nPontK) : nullptr;
  if (!pRec) return 0;
  const T_POINT3D pos = pPont->ConvTo3DPos(*pRec);
  // The merge tolerance is kept in millimetres; the records are in the database's length unit.
  static constexpr double kMillimetres[] = {1.0, 10.0, 1000.0};
  // pModelDB cannot be null here, since a null one leaves pRec null. With a tolerance of 5 and
  // unit index 1, the limit is 5 / 10 = 0.5.
  const T_DOC_SETTINGS& s = pModelDB->GetDocSettings();
  const double tol =
      s.dMergeTolerance / (T_DOC_SETTINGS::IsLengthUnit(s.nCurLengthUnit) ? kMillimetres[s.nCurLengthUnit] : 1.0);
  UINT nBest = 0;
  double dBest = 0.0;
  for (const auto& [k, r] : nodes.GetRecords()) {
    const double d = std::hypot(r.x - pos.x, r.y - pos.y, r.z - pos.z);
    // A zero nBest means no node is chosen yet; on equal distances the first one visited stays.
    if (d <= tol && (nBest == 0 || d < dBest)) {
      nBest = k;
      dBest = d;
    }
  }
  return nBest;
}

BOOL CResultModelQuery::GetFoundationPileInfo(const CClassPSect& sects, UINT nElemK, double (&values)[kPileInfoCount]) {
  std::fill(std::begin(values), std::end(values), 0.0);
  const CClassPElem* pElem = sects.GetDB() ? sects.GetDB()->GetTable<CClassPElem>() : nullptr;
  const T_PELEM_D* pE = pElem ? pElem->Find(nElemK) : nullptr;
  const T_PSECT_D* pS = pE ? sects.Find(pE->nSectK) : nullptr;
  if (!pS) return FALSE;
  for (int i = 0; i < kPileInfoCount; ++i) values[i] = pS->dISize[static_cast<size_t>(i)];
  return TRUE;
}
