/*
 * Answers yes-or-no questions about a model by scanning tables of the result database, with the
 * modelling database asked for load settings and member group types. A question comes down either
 * to a table not being empty or to a record with a result that passes a test. Slabs and stairs
 * share one table, and so do walls and outer walls, so a helper sorts each record by its owner and
 * the public pair calls it with opposite flags. Nothing is cached, and a missing result table
 * reads as no.
 */
#include "src/reports/dgnresultcheckerdb.h"

#include "platform/db/classloadctrl.h"
#include "platform/db/classmgrp.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resultmodel.h"

namespace {

constexpr int kOuterWallGroup = 226;
constexpr int kOuterWallMember = 218;
constexpr int kStairGroup = 316;

// The row count alone decides here; the result flag that HasResult asks for is not looked at.
template <class T_TABLE>
bool HasRecords(const DB_CDataBase& post) {
  const T_TABLE* p = post.GetTable<T_TABLE>();
  return p && p->GetCount() > 0;
}

// Whether a design table holds a record with a result that passes the test.
template <class T_TABLE, class F>
bool HasResult(const DB_CDataBase& post, F test) {
  const T_TABLE* p = post.GetTable<T_TABLE>();
  if (!p) return false;
  for (const auto& [key, rec] : p->GetRecords())
    if (rec.bResult && test(rec)) return true;
  return false;
}

}  // namespace

bool CDgnResultCheckerDB::HasResultCase(const char* type) const {
  const CClassPStld* p = m_post.GetTable<CClassPStld>();
  if (!p) return false;
  for (const auto& [key, rec] : p->GetRecords())
    if (rec.strType == type) return true;
  return false;
}

bool CDgnResultCheckerDB::ExistWind() const {
  const CClassLdct* p = m_db.GetTable<CClassLdct>();
  T_LDCT_D ldct;
  // The load settings are read from the record with key 1. With the flag off or no such record, a
  // stored analysis case of type "W" still gives a yes.
  if (p && p->Get(1, ldct) && ldct.bWindLoad) return true;
  return HasResultCase("W");
}

bool CDgnResultCheckerDB::ExistSeis() const {
  const CClassLdct* p = m_db.GetTable<CClassLdct>();
  T_LDCT_D ldct;
  if (p && p->Get(1, ldct) && (ldct.bSeismicLoad || ldct.bSpectrumLoad)) return true;
  return HasResultCase("E");
}

bool CDgnResultCheckerDB::HasSlabRecord(bool bStair) const {
  const CClassPMemb* pPMemb = m_post.GetTable<CClassPMemb>();
  const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
  return HasResult<CClassRslb>(m_post, [&](const T_RSLB_D& r) {
    if (r.nKind == T_RSLB_D::KIND_MAT) return false;  // mats are foundations
    // Stays false when the owner cannot be resolved, so such a record counts as a slab and not as
    // a stair.
    bool stair = false;
    if (r.nOwnerKind == DESIGN_OWNER_GROUP) {
      const T_MGRP_D* g = pMgrp ? pMgrp->Find(r.nOwnerK) : nullptr;
      stair = g && g->nType == kStairGroup;
    } else {
      // An owner that is neither a group nor a member is taken as an element key and mapped to its
      // member. Key 0 stands for no member and is rejected below.
      const UINT nPMembK = r.nOwnerKind == DESIGN_OWNER_MEMBER ? r.nOwnerK
                           : pPMemb                           ? pPMemb->GetMembKeyByElemKey(r.nOwnerK)
                                                              : 0;
      stair = pPMemb && nPMembK && pPMemb->IsStair(nPMembK);
    }
    return stair == bStair;
  });
}

bool CDgnResultCheckerDB::HasWallRecord(bool bOuter) const {
  const CClassPMemb* pPMemb = m_post.GetTable<CClassPMemb>();
  const CClassMgrp* pMgrp = m_db.GetTable<CClassMgrp>();
  return HasResult<CClassRwal>(m_post, [&](const T_RWAL_D& r) {
    bool outer = false;
    if (r.nOwnerKind == DESIGN_OWNER_GROUP) {
      const T_MGRP_D* g = pMgrp ? pMgrp->Find(r.nOwnerK) : nullptr;
      outer = g && g->nType == kOuterWallGroup;
    } else {
      const UINT nPMembK = r.nOwnerKind == DESIGN_OWNER_MEMBER ? r.nOwnerK
                           : pPMemb                           ? pPMemb->GetMembKeyByElemKey(r.nOwnerK)
                                                              : 0;
      // A failed lookup leaves the record with the ordinary walls.
      const T_PMEMB_D* m = pPMemb ? pPMemb->Find(nPMembK) : nullptr;
      outer = m && m->nMembType == kOuterWallMember;
    }
    return outer == bOuter;
  });
}

bool CDgnResultCheckerDB::ExistSlab() const { return HasSlabRecord(false); }
bool CDgnResultCheckerDB::ExistStair() const { return HasSlabRecord(true); }
bool CDgnResultCheckerDB::ExistWall() const { return HasWallRecord(false); }
bool CDgnResultCheckerDB::ExistOuterWall() const { return HasWallRecord(true); }

bool CDgnResultCheckerDB::ExistSteelBeam() const { return HasRecords<CClassGdcb>(m_post); }

bool CDgnResultCheckerDB::ExistBeam() const {
  // Wall beams are left out, so a table holding nothing else answers no.
  return HasResult<CClassRbem>(m_post, [](const T_RBEM_D& r) { return !r.bWallBeam; });
}

bool CDgnResultCheckerDB::ExistColm() const {
  auto any = [](const auto&) { return true; };
  return HasResult<CClassRcol>(m_post, any) || HasResult<CClassRsrc>(m_post, any);
}

bool CDgnResultCheckerDB::ExistBasePlate() const {
  return HasResult<CClassRsbp>(m_post, [](const T_RSBP_D&) { return true; });
}

bool CDgnResultCheckerDB::ExistFoun(int) const {
  // Mats lie in the slab table under their own kind, the one HasSlabRecord skips, so a mat counts
  // as a foundation and not as a slab. The argument is ignored, which makes ExistBearing give the
  // same answer.
  return HasResult<CClassRfnd>(m_post, [](const T_RFND_D&) { return true; }) ||
         HasResult<CClassRslb>(m_post, [](const T_RSLB_D& r) { return r.nKind == T_RSLB_D::KIND_MAT; });
}

bool CDgnResultCheckerDB::ExistBearing() const { return ExistFoun(1); }

bool CDgnResultCheckerDB::ExistCrane() const { return HasRecords<CClassGdcg>(m_post); }

bool CDgnResultCheckerDB::ExistPurlGirt() const { return HasRecords<CClassGdpg>(m_post); }
