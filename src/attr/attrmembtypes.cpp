/*
 * Answers questions about member type codes for the attribute panel. The tests take the bare code
 * and compare it with fixed numbers or ask CClassMemb. GetMatlType instead starts from a member's
 * key and reads its record, then its section or material.
 */
#include "attrmembtypes.h"

#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"

namespace attrtypes {

// Filter 51 accepts types 105 and 224, filter 17 only 224; with another filter no type passes.
BOOL IsFilteredMemberType(UINT nType, int nFilter) {
  if (nFilter == 51) return nType == 105 || nType == 224;
  if (nFilter == 17) return nType == 224;
  return FALSE;
}

BOOL IsFrameType(UINT nType) {
  if (CClassMemb::IsColumn(nType)) return TRUE;
  return CClassMemb::IsGeometryLine(nType) && CClassMemb::IsSectionType(nType);
}

// A list of exceptions: a code not named here, even an unknown one, counts as needing a material.
BOOL IsNeedMaterial(UINT nType) {
  return nType != 100 && nType != 200 && nType != 302 && nType != 312 && nType != 313;
}

BOOL IsCraneGirder(UINT nType) { return nType == 231; }
BOOL IsStair(UINT nType) { return nType == 306; }
BOOL IsSteelStair(UINT nType) { return nType == 263; }
BOOL IsBrickWall(UINT nType) { return nType == 216; }
BOOL IsBlockWall(UINT nType) { return nType == 217; }
BOOL IsNonbrWall(UINT nType) { return nType == 218; }
BOOL IsUserWall(UINT nType) { return nType == 219; }
BOOL IsTaperedBeam(UINT nType) { return nType == 249 || nType == 250; }
BOOL IsTwoLineBeam(UINT nType) { return nType == 214 || nType == 228; }

std::string GetMatlType(const CClassMemb& membs, UINT nMembK) {
  T_MEMB_D m;
  if (!membs.Get(nMembK, m)) return {};
  // Decided by type alone, before the database is needed.
  if (m.nMembType == 219 || m.nMembType == 314) return "U";
  const DB_CDataBase* pDB = membs.GetDB();
  if (!pDB) return {};
  if (CClassMemb::IsSectionType(m.nMembType)) {
    T_SECT_D s;
    const CClassSect* pSect = pDB->GetTable<CClassSect>();
    // A section type whose section is not found goes on to the material below.
    if (pSect && pSect->Get(m.nSectK, s)) return s.nKind == T_SECT_D::KIND_STEEL ? "S" : "C";
  }
  T_MATL_D mat;
  const CClassMatl* pMatl = pDB->GetTable<CClassMatl>();
  if (pMatl && pMatl->Get(m.nMatlK, mat)) return mat.strKind;
  return {};
}

}  // namespace attrtypes
