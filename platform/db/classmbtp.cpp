/*
 * Stores the attribute record of a member, maps flag numbers to its fields by member type, and
 * changes the records of listed members. Both TR_ methods pass a small change function to
 * ModifyOfMembers, which checks the keys, finds each record through its member and writes only
 * real changes. The change function itself decides by nKind whether a record is touched.
 */
#include "classmbtp.h"

#include <set>

#include "classmemb.h"
#include "database.h"

void T_MBTP_D::Serialize(CDBArchive& ar) {
  ar.Field(nKind);
  ar.Field(nValue);
  ar.Field(nBasement);
  ar.Field(nCantilever);
  ar.Field(nRoof);
  ar.Field(nTransfer);
  ar.Field(nBasementSupportBeam);
  ar.Field(nBasementAxialBeam);
  ar.Field(nHoriSupportBeam);
  ar.Field(nCoreWall);
  ar.Field(nBasementDir);
  ar.Field(nTwoLine);
  ar.Field(nGroundBeam);
  ar.Field(nSlabOnGround);
  ar.Field(nTapered);
  ar.Field(nStepped);
}

// The same number means different fields by type: flag 3 is nTransfer for type 201 but nCantilever
// for 301. The field is returned as stored, so a result is not limited to 0 and 1.
int T_MBTP_D::GetFlag(int nMembType, int nFlag) const {
  const UINT t = static_cast<UINT>(nMembType);
  if (CClassMemb::IsColumn(t)) return nFlag == 5 ? nValue : 0;
  if (t == 201 || t == 205) {
    switch (nFlag) {
      case 1:
        return nCantilever;
      case 3:
        return nTransfer;
      case 4:
        return nTwoLine;
      case 6:
        return nGroundBeam;
      case 7:
        return nHoriSupportBeam;
      case 8:
        return nTapered;
      default:
        return 0;
    }
  }
  if (t == 301) {
    switch (nFlag) {
      case 1:
        return nBasement;
      case 2:
        return nSlabOnGround;
      case 3:
        return nCantilever;
      case 4:
        return nRoof;
      case 5:
        return nTransfer;
      default:
        return 0;
    }
  }
  if (t == 314 || t == 315 || t == 316) return nFlag == 4 ? nRoof : 0;
  if (t == 202) return nFlag == 6 ? nCoreWall : 0;
  return 0;
}

int CClassMbtp::GetKindByMembType(int nMembType) {
  // The families are tested in order and the first match decides.
  const UINT t = static_cast<UINT>(nMembType);
  if (CClassMemb::IsColumn(t)) return T_MBTP_D::KIND_COLUMN;
  if (CClassMemb::IsBeam(t)) return T_MBTP_D::KIND_BEAM;
  if (CClassMemb::IsWall(t)) return T_MBTP_D::KIND_WALL;
  if (CClassMemb::IsSlab(t)) return T_MBTP_D::KIND_SLAB;
  if (CClassMemb::IsBrace(t)) return T_MBTP_D::KIND_BRACE;
  return T_MBTP_D::KIND_OTHER;
}

template <class Fn>
BOOL CClassMbtp::ModifyOfMembers(const std::vector<UINT>& membKeys, Fn fnChange) {
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  // All keys are checked before the first write, so one unknown key refuses the call with every
  // record unchanged.
  for (UINT k : membKeys)
    if (!pMemb->Exist(k)) return FALSE;
  return RunWrite(false, DBOP_MFD, [&]() -> BOOL {
    std::set<UINT> done;  // each record changes once, however often its member is listed
    for (UINT k : membKeys) {
      const UINT nMbtpK = pMemb->GetSubMembTypeKey(k);
      const T_MBTP_D* cur = Find(nMbtpK);
      // A member without a record is passed over and does not fail the call.
      if (!cur || !done.insert(nMbtpK).second) continue;
      // The change is made on a copy, so that it can be compared with the stored record; an equal
      // result is not written.
      T_MBTP_D rec = *cur;
      fnChange(rec);
      if (!(rec == *cur) && !PrivateModify(nMbtpK, rec)) return FALSE;
    }
    return TRUE;
  });
}

BOOL CClassMbtp::TR_AssignBasementMember(const std::vector<UINT>& membKeys, int bRemove) {
  return ModifyOfMembers(membKeys, [bRemove](T_MBTP_D& r) {
    if (r.nKind != T_MBTP_D::KIND_WALL && r.nKind != T_MBTP_D::KIND_SLAB) return;
    r.nBasement = bRemove ? 0 : 1;
    // A reversed direction does not outlive the designation: a wall removed and designated again
    // starts at 0. Designating a wall that already is one keeps its direction.
    if (bRemove) r.nBasementDir = 0;
  });
}

BOOL CClassMbtp::TR_ReverseBasementMemberPresDir(const std::vector<UINT>& membKeys) {
  // A toggle depends on each record changing once per call: a wall listed twice goes from 0 to 1
  // and stays there.
  return ModifyOfMembers(membKeys, [](T_MBTP_D& r) {
    if ((r.nKind == T_MBTP_D::KIND_WALL || r.nKind == T_MBTP_D::KIND_SLAB) && r.nBasement == 1)
      r.nBasementDir = r.nBasementDir ? 0 : 1;
  });
}

DB_DEFINE_TABLE(CClassMbtp)
