/*
 * Answers design queries by looking up one record per owner in the result database and handing out
 * a copy in the current units. GetDB chooses the database anew for each query, so a change of
 * document or override takes effect at once. Most queries are thin calls of ReadDesign that fix
 * the record table and the owner kind, while flags are passed on to a CPostCtrl over the same
 * database.
 */
#include "postctrl4dgn.h"

#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultreserved.h"

// Created on the first call and kept for the life of the process; the caller must not delete it.
CPostCtrl4Dgn* CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST() {
  static CPostCtrl4Dgn ctrl;
  return &ctrl;
}

// The override of SetDBPost comes first, then the database given to the constructor, then that of
// the current document. The result is null without any of them, so callers check it.
DB_CDataBase* CPostCtrl4Dgn::GetDB() const {
  if (m_pDBOverride) return m_pDBOverride;
  if (m_post.GetDBPost()) return m_post.GetDBPost();
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost() : nullptr;
}

BOOL CPostCtrl4Dgn::Flag(EPostFlag nFlag) const {
  // A temporary controller is used because m_post knows only the constructor's database, not the
  // override or the document's. With a null database the flag is FALSE.
  CPostCtrl post(GetDB());
  return post.IsFlag(nFlag);
}

double CPostCtrl4Dgn::GetResult4StrengthRatio(UINT nPMembK, int nKind) const {
  const DB_CDataBase* pDB = GetDB();
  const CClassPRstr* p = pDB ? pDB->GetTable<CClassPRstr>() : nullptr;
  const T_PRSTR_D* r = p ? p->Find(nPMembK) : nullptr;
  // An unknown ratio kind gives the same answer as a missing record.
  if (!r || (nKind != 0 && nKind != 1)) return NO_RESULT;
  return nKind == 0 ? r->dRatio0 : r->dRatio1;
}

int CPostCtrl4Dgn::Get_MaxForcesLcomCount(std::vector<UINT>& strength, std::vector<UINT>& allowable) const {
  strength.clear();
  allowable.clear();
  const DB_CDataBase* pDB = GetDB();
  const CClassPLcom* p = pDB ? pDB->GetTable<CClassPLcom>() : nullptr;
  if (!p) return 0;
  for (const auto& [key, rec] : p->GetRecords()) {
    if (!rec.nListing || rec.nEnvelope) continue;
    // A listed combination of any other load type enters neither list and isn't counted in the
    // total.
    if (rec.nLoadType == T_PLCOM_D::LOAD_STRENGTH) strength.push_back(key);
    if (rec.nLoadType == T_PLCOM_D::LOAD_ALLOWABLE) allowable.push_back(key);
  }
  return static_cast<int>(strength.size() + allowable.size());
}

// Shared body of the design queries. The owner kind is part of the lookup, so a group, a member
// and an element with the same key number stay apart. A record that accept refuses counts as no
// record.
template <class TABLE>
BOOL CPostCtrl4Dgn::ReadDesign(int nOwnerKind, UINT nOwnerK, typename TABLE::Record& rec,
                               bool (*accept)(const typename TABLE::Record&)) const {
  const DB_CDataBase* pDB = GetDB();
  const TABLE* p = pDB ? pDB->GetTable<TABLE>() : nullptr;
  const typename TABLE::Record* r = p ? p->FindByOwner(nOwnerKind, nOwnerK) : nullptr;
  if (!r || (accept && !accept(*r))) return FALSE;
  // Converting a copy keeps the stored record in its stored units, so repeated queries don't
  // convert it twice.
  typename TABLE::Record out = *r;
  ConvertDesignUnits(out);
  rec = std::move(out);
  return TRUE;
}

// Beams and wall-beams share one table, so a group whose record is marked as a wall-beam answers
// FALSE here and is read with GetWbemMaxResultByGroup.
BOOL CPostCtrl4Dgn::GetBeamMaxResultByGroup(UINT nGrpK, T_RBEM_D& rec, void*, void*) const {
  return ReadDesign<CClassRbem>(DESIGN_OWNER_GROUP, nGrpK, rec, [](const T_RBEM_D& r) { return !r.bWallBeam; });
}

BOOL CPostCtrl4Dgn::GetWbemMaxResultByGroup(UINT nGrpK, T_RBEM_D& rec, void*, void*) const {
  return ReadDesign<CClassRbem>(DESIGN_OWNER_GROUP, nGrpK, rec, [](const T_RBEM_D& r) { return r.bWallBeam; });
}

BOOL CPostCtrl4Dgn::GetColmMaxResultByGroup(UINT nGrpK, T_RCOL_D& rec, void*, void*) const {
  return ReadDesign<CClassRcol>(DESIGN_OWNER_GROUP, nGrpK, rec);
}

BOOL CPostCtrl4Dgn::GetColmMaxResult(UINT nPMembK, int, T_RCOL_D& rec) const {
  return ReadDesign<CClassRcol>(DESIGN_OWNER_MEMBER, nPMembK, rec);
}

BOOL CPostCtrl4Dgn::GetMaxColmElseFactors(UINT nPMembK, UINT*, UINT*, UINT*, T_RCOL_ELSE& rec, int) const {
  return ReadDesign<CClassRcolElse>(DESIGN_OWNER_MEMBER, nPMembK, rec);
}

BOOL CPostCtrl4Dgn::GetSrcColmMaxResult(UINT nGrpK, int, T_RSRC_D& rec) const {
  return ReadDesign<CClassRsrc>(DESIGN_OWNER_GROUP, nGrpK, rec);
}

BOOL CPostCtrl4Dgn::GetWallMaxResultByGroup(UINT nGrpK, T_RWAL_D& rec) const {
  return ReadDesign<CClassRwal>(DESIGN_OWNER_GROUP, nGrpK, rec);
}

BOOL CPostCtrl4Dgn::GetWallMaxResult(UINT nPMembK, int, T_RWAL_D& rec) const {
  return ReadDesign<CClassRwal>(DESIGN_OWNER_MEMBER, nPMembK, rec);
}

BOOL CPostCtrl4Dgn::GetMaxWallElseFactors(UINT nPMembK, UINT*, UINT*, T_RWAL_ELSE& rec, int) const {
  return ReadDesign<CClassRwalElse>(DESIGN_OWNER_MEMBER, nPMembK, rec);
}

// The slab values of a wall are part of its wall record, so a slab record is put together from
// that. ReadDesign has already done the unit conversion, and converting again here would scale
// twice. A wall without slab values still answers TRUE, with an empty list.
BOOL CPostCtrl4Dgn::ReadConcreteDesignResultWallSlab(UINT nPMembK, int, T_RSLB_D& rec) const {
  T_RWAL_D wall;
  if (!ReadDesign<CClassRwal>(DESIGN_OWNER_MEMBER, nPMembK, wall)) return FALSE;
  T_RSLB_D out;
  out.nOwnerKind = DESIGN_OWNER_MEMBER;
  out.nOwnerK = nPMembK;
  out.bResult = wall.bResult;
  out.values = wall.wallSlabValues;
  rec = std::move(out);
  return TRUE;
}

BOOL CPostCtrl4Dgn::GetFndMaxResultByGroup(UINT nGrpK, T_RFND_D& rec) const {
  return ReadDesign<CClassRfnd>(DESIGN_OWNER_GROUP, nGrpK, rec);
}

BOOL CPostCtrl4Dgn::GetSlabMaxResultByGroup(UINT nGrpK, T_RSLB_D& rec, UINT*, UINT*, UINT*, UINT*) const {
  return ReadDesign<CClassRslb>(DESIGN_OWNER_GROUP, nGrpK, rec);
}

BOOL CPostCtrl4Dgn::ReadConcreteDesignResultSlab(UINT nPMembK, int, int, T_RSLB_D& rec) const {
  return ReadDesign<CClassRslb>(DESIGN_OWNER_MEMBER, nPMembK, rec);
}

// Reads the same table as the group and member slab queries; only the owner kind differs.
BOOL CPostCtrl4Dgn::ReadConcreteDesignResultClmd(UINT nElemK, T_RSLB_D& rec) const {
  return ReadDesign<CClassRslb>(DESIGN_OWNER_ELEMENT, nElemK, rec);
}

BOOL CPostCtrl4Dgn::ReadConcreteDesignResultClmdUpper(UINT nPMembK, T_RUMD_D& rec) const {
  return ReadDesign<CClassRumd>(DESIGN_OWNER_MEMBER, nPMembK, rec);
}

BOOL CPostCtrl4Dgn::GetStlBPMaxResultByGroup(UINT nGrpK, T_RSBP_D& rec, std::vector<UINT>& members) const {
  if (!ReadDesign<CClassRsbp>(DESIGN_OWNER_GROUP, nGrpK, rec)) return FALSE;
  // Copied from the record just read, so the list and rec agree, and both stay untouched when the
  // group has no record.
  members = rec.memberKeys;
  return TRUE;
}
