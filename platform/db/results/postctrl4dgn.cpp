#include "postctrl4dgn.h"

#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultreserved.h"

CPostCtrl4Dgn* CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST() {
  static CPostCtrl4Dgn ctrl;
  return &ctrl;
}

DB_CDataBase* CPostCtrl4Dgn::GetDB() const {
  if (m_pDBOverride) return m_pDBOverride;
  if (m_post.GetDBPost()) return m_post.GetDBPost();
  return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDBPost() : nullptr;
}

BOOL CPostCtrl4Dgn::Flag(EPostFlag nFlag) const {
  CPostCtrl post(GetDB());
  return post.IsFlag(nFlag);
}

double CPostCtrl4Dgn::GetResult4StrengthRatio(UINT nPMembK, int nKind) const {
  const DB_CDataBase* pDB = GetDB();
  const CClassPRstr* p = pDB ? pDB->GetTable<CClassPRstr>() : nullptr;
  const T_PRSTR_D* r = p ? p->Find(nPMembK) : nullptr;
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
    if (rec.nLoadType == T_PLCOM_D::LOAD_STRENGTH) strength.push_back(key);
    if (rec.nLoadType == T_PLCOM_D::LOAD_ALLOWABLE) allowable.push_back(key);
  }
  return static_cast<int>(strength.size() + allowable.size());
}
