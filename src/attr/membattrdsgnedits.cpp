// The edits of the member attribute panel that write design variables: moment redistribution,
// effective length factors, unbraced lengths, slenderness limits, and the rebar direction and
// type of slabs. Design variables belong to the analysis members: outside automatic
// member-type mode the design model is made first (after the user agreed), then each selected
// member's analysis members get the value where their record differs, in one bulk write of the
// table.
//
// Keys: a record is written under its analysis member's key (the relation's key). The tables
// that name their member (moment redistribution, effective length, unbraced length,
// slenderness limit) get the modelling member's key in that field, so the panel finds them by
// member; a member's first analysis member has the member's own key, so the slab tables, read
// by the slab's key, find the record of the slab's first analysis member.
#include <algorithm>
#include <cmath>

#include "attrlabels.h"
#include "attrrecwrite.h"
#include "attrunits.h"
#include "membattrdockdlg.h"
#include "platform/base/modal.h"
#include "platform/base/strparser.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classprel.h"
#include "platform/db/classsdir.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"

using namespace attrtext;

namespace {

// The records of the keys that differ from what make gives for them, written as one bulk
// replace; make(key, owner) builds the record a key should hold.
template <class TABLE, class MAKE>
void WriteChanged(DB_CDataBase* pDB, TABLE* p, const std::vector<UINT>& keys, const std::vector<UINT>& owners,
                  MAKE make, bool (*differs)(const typename TABLE::Record&, const typename TABLE::Record&)) {
  using REC = typename TABLE::Record;
  if (!p) return;
  std::vector<UINT> changed;
  std::vector<REC> recs;
  for (size_t i = 0; i < keys.size(); ++i) {
    REC cur;
    if (!p->Get(keys[i], cur)) cur.Initialize();
    const REC rec = make(cur, owners[i]);
    if (!differs(cur, rec)) continue;
    changed.push_back(keys[i]);
    recs.push_back(rec);
  }
  if (!changed.empty()) attrwrite::ReplaceRecords(pDB, p, changed, recs);
}

template <class REC>
bool AnyField(const REC& a, const REC& b) {
  return !(a == b);
}

}  // namespace

bool CMembAttrDockDlg::PrepareDesignKeys(std::vector<UINT>& pmembs, std::vector<UINT>& owners) {
  pmembs.clear();
  owners.clear();
  if (!C3DModelGenerator::IsAutoMembTypeMode(m_pDoc)) {
    if (AfxMessageBox(kMsgDesignPrepare, MB_OKCANCEL) != IDOK) return false;
    C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(0, 1);
  }
  const CClassPrel* pPrel = Table<CClassPrel>();
  if (!pPrel) return true;
  std::vector<UINT> keys;
  for (UINT k : m_keys) {
    pPrel->GetKeyListFromMembK(k, keys);
    for (UINT p : keys) {
      if (std::find(pmembs.begin(), pmembs.end(), p) != pmembs.end()) continue;
      pmembs.push_back(p);
      owners.push_back(k);
    }
  }
  return true;
}

void CMembAttrDockDlg::ApplyMomentRedist() {
  std::vector<UINT> pmembs, owners;
  if (!PrepareDesignKeys(pmembs, owners)) return;
  double v = 0.0;
  if (!GetCurSelNumber(v)) return;
  WriteChanged(
      m_pDB, Table<CClassMrft>(), pmembs, owners,
      [v](const T_MRFT_D&, UINT owner) {
        T_MRFT_D r;
        r.nMembK = owner;
        r.dFactor = v;
        return r;
      },
      &AnyField<T_MRFT_D>);
}

void CMembAttrDockDlg::ApplyEffLengthFactor() {
  std::vector<UINT> pmembs, owners;
  if (!PrepareDesignKeys(pmembs, owners)) return;
  double a = 0.0, b = 0.0;
  const int i = m_list.GetCurSel();
  if (i < 0 || !CStrParser::Get2FloatNumber(m_list.GetItem(i).strText, a, b)) return;
  WriteChanged(
      m_pDB, Table<CClassKfac>(), pmembs, owners,
      [a, b](const T_KFAC_D&, UINT owner) {
        T_KFAC_D r;
        r.nMembK = owner;
        r.dKx = a;
        r.dKy = b;
        return r;
      },
      &AnyField<T_KFAC_D>);
}

void CMembAttrDockDlg::ApplyUnbracedLength() {
  std::vector<UINT> pmembs, owners;
  if (!PrepareDesignKeys(pmembs, owners)) return;
  std::vector<double> v;
  const int i = m_list.GetCurSel();
  if (i < 0 || !CStrParser::GetUEDistance(m_list.GetItem(i).strText, v) || v.size() < 2 || v.size() > 3) return;
  T_LENG_D rec;
  for (size_t n = 0; n < v.size(); ++n) rec.dLength[n] = attrunits::LengthToStored(v[n]);
  rec.nTwoValues = v.size() == 2 ? 1 : 0;
  // The third length counts only without the two-value flag.
  auto differs = [](const T_LENG_D& cur, const T_LENG_D& r) {
    return cur.nMembK != r.nMembK || cur.dLength[0] != r.dLength[0] || cur.dLength[1] != r.dLength[1] ||
           cur.nTwoValues != r.nTwoValues || (r.nTwoValues == 0 && cur.dLength[2] != r.dLength[2]);
  };
  WriteChanged(
      m_pDB, Table<CClassLeng>(), pmembs, owners,
      [rec](const T_LENG_D&, UINT owner) {
        T_LENG_D r = rec;
        r.nMembK = owner;
        return r;
      },
      +differs);
}

void CMembAttrDockDlg::ApplySlenderLimit() {
  std::vector<UINT> pmembs, owners;
  if (!PrepareDesignKeys(pmembs, owners)) return;
  double a = 0.0, b = 0.0;
  const int i = m_list.GetCurSel();
  if (i < 0 || !CStrParser::Get2FloatNumber(m_list.GetItem(i).strText, a, b)) return;
  WriteChanged(
      m_pDB, Table<CClassLtsr>(), pmembs, owners,
      [a, b](const T_LTSR_D&, UINT owner) {
        T_LTSR_D r;
        r.nMembK = owner;
        r.dLimit1 = a;
        r.dLimit2 = b;
        return r;
      },
      &AnyField<T_LTSR_D>);
}

void CMembAttrDockDlg::ApplyRebarDirection() {
  std::vector<UINT> pmembs, owners;
  if (!PrepareDesignKeys(pmembs, owners)) return;
  double angle = 0.0;
  const int i = m_list.GetCurSel();
  if (i < 0 || !CStrParser::GetFloatNumber(m_list.GetItem(i).strText, angle)) return;
  CClassSdir* p = Table<CClassSdir>();
  if (!p) return;
  std::vector<UINT> changed;
  for (UINT k : pmembs) {
    T_SDIR_D cur;
    if (!p->Get(k, cur)) cur.Initialize();
    if (cur.nKind != 1 || cur.dAngle != angle) changed.push_back(k);
  }
  if (changed.empty()) return;
  T_SDIR_D rec;
  rec.nKind = 1;
  rec.dAngle = angle;
  p->TR_Replace(changed, std::vector<T_SDIR_D>(changed.size(), rec), FALSE);
}

void CMembAttrDockDlg::ApplySlabRebarType() {
  std::vector<UINT> pmembs, owners;
  if (!PrepareDesignKeys(pmembs, owners)) return;
  UINT nCode = 0;
  if (!GetCurSelOptionCode(nCode) || nCode == static_cast<UINT>(-1)) return;
  CClassSrtp* p = Table<CClassSrtp>();
  const CClassCtrd* pCtrd = Table<CClassCtrd>();
  if (!p) return;
  const int nDefault = pCtrd ? pCtrd->GetOrDefault().nSlabRebarType : 0;
  std::vector<UINT> changed;
  for (UINT k : pmembs) {
    T_SRTP_D cur;
    if (!p->Get(k, cur)) cur.nType = nDefault;
    if (cur.nType != static_cast<int>(nCode)) changed.push_back(k);
  }
  if (changed.empty()) return;
  T_SRTP_D rec;
  rec.nType = static_cast<int>(nCode);
  p->TR_Replace(changed, std::vector<T_SRTP_D>(changed.size(), rec), FALSE);
}
