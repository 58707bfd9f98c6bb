/*
 * Keeps a working copy of a member group's list during truss editing, and changes the material or
 * section of truss members in the database. Switching the mode on loads the copy from the group
 * with the set key, so the key has to be set first. Adding and subtracting take the current view
 * selection, and AddToDB writes the copy back. The attribute panel reaches the same singleton
 * through a small host object.
 */
#include "src/truss/trusseditmemb.h"

#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "src/attr/membattrdockdlg.h"

namespace {

CClassMemg* Memg() {
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
  return pDB ? pDB->GetTable<CClassMemg>() : nullptr;
}

// The selected truss members (251, 252); the selection is cleared.
std::vector<UINT> TakeSelectedTrussMembers() {
  std::vector<UINT> keys;
  if (!CDBDoc::m_pDBDoc) return keys;
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  pDB->GetViewCtrl()->GetAllSelectedMemb(keys);
  pDB->GetClassMemb()->FilterByMembType(std::vector<int>{251, 252}, keys);
  // Clears the whole selection, including members the filter has just dropped; the keys must
  // therefore be read before it.
  pDB->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  return keys;
}

// The truss members of the list, each changed by fnChange, written in one step.
template <class Fn>
BOOL ChangeTrussMembers(const std::vector<UINT>& membs, Fn fnChange) {
  if (!CDBDoc::m_pDBDoc) return FALSE;
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  CClassMemb* pMemb = pDB->GetClassMemb();
  // The filter narrows the list in place, so it works on a copy and the caller's list stays whole.
  std::vector<UINT> keys = membs;
  pMemb->FilterByMembType(std::vector<int>{251, 252}, keys);
  std::vector<T_MEMB_D> recs;
  for (UINT k : keys) {
    // Each record is copied and then changed, which keeps keys and recs in the same order for
    // TR_Modify.
    recs.push_back(*pMemb->Find(k));
    fnChange(recs.back());
  }
  if (keys.empty()) return FALSE;
  // Opened only after the empty check, so a list without truss members starts no step. One step
  // covers the whole batch and is cancelled if the write fails.
  CDBCommandGuard step(pDB, CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pMemb->GetDataName(), 2, CClassMemb::UR_MEMB_CMD);
  if (!pMemb->TR_Modify(keys, recs)) {
    step.Cancel();
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL CTrussEditMemb::ChangeMaterial(const std::vector<UINT>& membs, UINT nMatlK) {
  return ChangeTrussMembers(membs, [nMatlK](T_MEMB_D& m) { m.nMatlK = nMatlK; });
}

BOOL CTrussEditMemb::ChangeSection(const std::vector<UINT>& membs, UINT nSectK) {
  return ChangeTrussMembers(membs, [nSectK](T_MEMB_D& m) { m.nSectK = nSectK; });
}

void CTrussEditMemb::SetTrussEditMode(int nOn) {
  m_bEditMode = nOn != 0;
  if (m_bEditMode)
    CancelTrussEditData();
  else
    m_editMembs.clear();
}

void CTrussEditMemb::CancelTrussEditData() {
  // Cleared first, so a missing document or an unknown set key leaves the list empty.
  m_editMembs.clear();
  if (CClassMemg* pMemg = Memg())
    if (const T_MEMG_D* p = pMemg->Find(m_nSetK)) m_editMembs = p->membs;
}

void CTrussEditMemb::AddTrussMemb() {
  // Members already listed are skipped and new ones go to the end: {5, 7} with 7 and 9 selected
  // becomes {5, 7, 9}.
  for (UINT k : TakeSelectedTrussMembers())
    if (std::find(m_editMembs.begin(), m_editMembs.end(), k) == m_editMembs.end()) m_editMembs.push_back(k);
}

void CTrussEditMemb::SubtractTrussMemb() {
  const std::vector<UINT> keys = TakeSelectedTrussMembers();
  // Selected members that are not in the list have no effect: {5, 7, 9} less {7, 8} leaves {5, 9}.
  std::erase_if(m_editMembs, [&](UINT k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); });
}

BOOL CTrussEditMemb::AddToDB() {
  CClassMemg* pMemg = Memg();
  T_MEMG_D rec;
  if (!pMemg || !pMemg->Get(m_nSetK, rec)) return FALSE;
  // An unchanged list counts as success without a write. The comparison includes the order.
  // Otherwise only the member list of the record just read is replaced, and its other fields go
  // back as they were.
  if (rec.membs == m_editMembs) return TRUE;
  rec.membs = m_editMembs;
  return pMemg->TR_Modify(m_nSetK, rec);
}

void CTrussEditMemb::InstallAttrTrussHost() {
  class CHost : public IAttrTrussHost {
   public:
    bool IsTrussEditMode() const override { return CTrussEditMemb::GetInstance()->IsEditMode(); }
    BOOL ChangeSection(const std::vector<UINT>& membs, UINT nSectK) override {
      return CTrussEditMemb::GetInstance()->ChangeSection(membs, nSectK);
    }
    BOOL ChangeMaterial(const std::vector<UINT>& membs, UINT nMatlK) override {
      return CTrussEditMemb::GetInstance()->ChangeMaterial(membs, nMatlK);
    }
  };
  // Static, because the panel is handed its address and may use it long after this call.
  static CHost host;
  CMembAttrDockDlg::SetTrussHost(&host);
}
