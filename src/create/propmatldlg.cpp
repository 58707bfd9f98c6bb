/*
 * Shows one material in the modal window, checks the answer and adds or changes the material
 * within a single database command. SetModifyData may be called before DoModal to choose an
 * existing material; otherwise the key stays 0, which means a new one. The members m_matl and
 * m_nKey take the new values only after the commit, so after a cancel or a failure they still
 * describe the earlier state.
 */
#include "propmatldlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"

using namespace createdlg;

namespace {

CClassMatl* MatlTable() {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  return pDB ? pDB->GetTable<CClassMatl>() : nullptr;
}

}  // namespace

// A key without a material changes nothing, so on a fresh dialog DoModal goes on to add a new one.
void CModelPropMatlDlg::SetModifyData(UINT nKey) {
  const CClassMatl* pMatl = MatlTable();
  T_MATL_D matl;
  if (!pMatl || !pMatl->Get(nKey, matl)) return;
  m_nKey = nKey;
  m_matl = matl;
}

std::string CModelPropMatlDlg::Validate(const T_DLG_FIELDS& f) {
  double e = 0.0, nu = 0.0, w = 0.0;
  if (Get(f, "name").empty()) return "[오류] 재료 이름을 입력하십시오.";
  const std::string kind = Get(f, "kind");
  if (kind != "C" && kind != "S") return "[오류] 재료 종류는 C 또는 S이어야 합니다.";
  if (!ReadNum(f, "elastic", e) || e <= 0.0) return "[오류] 탄성계수는 0보다 커야 합니다.";
  // At 0.5 a material is incompressible and the bulk modulus E / (3(1 - 2nu)) has no finite value,
  // so the upper bound is excluded.
  if (!ReadNum(f, "poisson", nu) || nu < 0.0 || nu >= 0.5) return "[오류] 포아송비는 0 이상 0.5 미만이어야 합니다.";
  if (!ReadNum(f, "unitWeight", w) || w < 0.0) return "[오류] 단위중량은 0 이상이어야 합니다.";
  return {};
}

int CModelPropMatlDlg::DoModal() {
  T_DLG_FIELDS f{{"key", std::to_string(m_nKey)},
                 {"name", m_matl.strName},
                 {"kind", m_matl.strKind},
                 {"elastic", Num(m_matl.dElastic)},
                 {"poisson", Num(m_matl.dPoisson)},
                 {"unitWeight", Num(m_matl.dUnitWeight)},
                 {"membType", std::to_string(m_nMembType)}};
  if (Run(kClassName, f) != IDOK) return IDCANCEL;
  const std::string error = Validate(f);
  if (!error.empty()) {
    AfxMessageBox(error);
    return IDCANCEL;
  }
  // Starts from the held material so that anything without a field is kept. The reads below need
  // no test, because Validate has passed the same fields.
  T_MATL_D matl = m_matl;
  matl.strName = Get(f, "name");
  matl.strKind = Get(f, "kind");
  ReadNum(f, "elastic", matl.dElastic);
  ReadNum(f, "poisson", matl.dPoisson);
  ReadNum(f, "unitWeight", matl.dUnitWeight);
  CClassMatl* pMatl = MatlTable();
  if (!pMatl) return IDCANCEL;
  DB_CDataBase* pDB = pMatl->GetDB();
  // A key whose material no longer exists is treated as new and gets a fresh key.
  const bool bModify = m_nKey != 0 && pMatl->Exist(m_nKey);
  const UINT nKey = bModify ? m_nKey : pMatl->GetNewKey();
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr(bModify ? "IDS_DB_MODIFY" : "IDS_DB_ADD") + pMatl->GetDataName(), 2, 0, 1,
             CClassMatl::UR_MATL_CMD);
  if (!pDB->BeginCommand(&cmd)) return IDCANCEL;
  if (!(bModify ? pMatl->TR_Modify(nKey, matl) : pMatl->TR_Add(nKey, matl))) {
    // The command is open at this point, so a failed write has to cancel it before returning.
    pDB->CancelCommand(&cmd);
    return IDCANCEL;
  }
  if (!pDB->CommitCommand(&cmd)) return IDCANCEL;
  m_matl = matl;
  m_nKey = nKey;
  return IDOK;
}
