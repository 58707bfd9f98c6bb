#include "src/truss/trusseditmemb.h"

#include <algorithm>

#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/database.h"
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
  pDB->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  return keys;
}

}  // namespace

void CTrussEditMemb::SetTrussEditMode(int nOn) {
  m_bEditMode = nOn != 0;
  if (m_bEditMode)
    CancelTrussEditData();
  else
    m_editMembs.clear();
}

void CTrussEditMemb::CancelTrussEditData() {
  m_editMembs.clear();
  if (CClassMemg* pMemg = Memg())
    if (const T_MEMG_D* p = pMemg->Find(m_nSetK)) m_editMembs = p->membs;
}

void CTrussEditMemb::AddTrussMemb() {
  for (UINT k : TakeSelectedTrussMembers())
    if (std::find(m_editMembs.begin(), m_editMembs.end(), k) == m_editMembs.end()) m_editMembs.push_back(k);
}

void CTrussEditMemb::SubtractTrussMemb() {
  const std::vector<UINT> keys = TakeSelectedTrussMembers();
  std::erase_if(m_editMembs, [&](UINT k) { return std::find(keys.begin(), keys.end(), k) != keys.end(); });
}

BOOL CTrussEditMemb::AddToDB() {
  CClassMemg* pMemg = Memg();
  T_MEMG_D rec;
  if (!pMemg || !pMemg->Get(m_nSetK, rec)) return FALSE;
  if (rec.membs == m_editMembs) return TRUE;
  rec.membs = m_editMembs;
  return pMemg->TR_Modify(m_nSetK, rec);
}

void CTrussEditMemb::InstallAttrTrussHost() {
  class CHost : public IAttrTrussHost {
   public:
    bool IsTrussEditMode() const override { return CTrussEditMemb::GetInstance()->IsEditMode(); }
  };
  static CHost host;
  CMembAttrDockDlg::SetTrussHost(&host);
}
