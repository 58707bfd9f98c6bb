/*
 * Adds a thickness or changes an existing one, then makes it current for its member type. The
 * constructor proposes a number for a new thickness, and SetModifyData may replace that with a
 * stored record before DoModal runs. DoModal checks the answer, refuses a number used by another
 * thickness and writes within one database command. The dialog's own record and key change only
 * after the commit.
 */
#include "propthikdlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"

using namespace createdlg;

CModelPropThikDlg::CModelPropThikDlg(int nMembType) : m_nMembType(nMembType) {
  m_thik.nMembType = nMembType;
  if (DB_CDataBase* pDB = CModeler2::Instance().GetDataBase())
    if (const CClassThik* pThik = pDB->GetTable<CClassThik>()) m_thik.nID = pThik->GetNewID(nMembType, 1);
}

// On an unknown key the proposed new record and key 0 remain, so DoModal adds.
void CModelPropThikDlg::SetModifyData(UINT nKey) {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  const CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
  T_THIK_D thik;
  if (!pThik || !pThik->Get(nKey, thik)) return;
  m_nKey = nKey;
  m_thik = thik;
}

// Looks at the fields alone; whether the number is already taken needs the model and is tested in
// DoModal.
std::string CModelPropThikDlg::Validate(const T_DLG_FIELDS& f) {
  int nID = 0;
  double t = 0.0;
  if (!ReadInt(f, "id", nID) || nID <= 0) return "[오류] 두께 번호는 1 이상이어야 합니다.";
  if (Get(f, "name").empty()) return "[오류] 두께 이름을 입력하십시오.";
  if (!ReadNum(f, "thickness", t) || t <= 0.0) return "[오류] 두께는 0보다 커야 합니다.";
  return {};
}

int CModelPropThikDlg::DoModal() {
  T_DLG_FIELDS f{{"key", std::to_string(m_nKey)},
                 {"id", std::to_string(m_thik.nID)},
                 {"name", m_thik.strName},
                 {"thickness", Num(m_thik.dThickness)},
                 {"membType", std::to_string(m_nMembType)}};
  if (Run(kClassName, f) != IDOK) return IDCANCEL;
  const std::string error = Validate(f);
  if (!error.empty()) {
    AfxMessageBox(error);
    return IDCANCEL;
  }
  // The copy keeps the record's own member type, which is not read from the answer. The number
  // check and the current thickness below both use it.
  T_THIK_D thik = m_thik;
  ReadInt(f, "id", thik.nID);
  ReadNum(f, "thickness", thik.dThickness);
  thik.strName = Get(f, "name");
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassThik* pThik = pDB ? pDB->GetTable<CClassThik>() : nullptr;
  if (!pThik) return IDCANCEL;
  const bool bModify = m_nKey != 0 && pThik->Exist(m_nKey);
  const UINT nByID = pThik->GetThikKeyByID(thik.nID, thik.nMembType);
  // Key 0 means the number is free. When key 7 is edited, a lookup that gives 7 is the thickness
  // itself and passes, while 9 is refused; when adding, a key other than 0 is refused.
  if (nByID != 0 && (!bModify || nByID != m_nKey)) {
    AfxMessageBox("[오류] 이미 사용 중인 두께 번호입니다.");
    return IDCANCEL;
  }
  const UINT nKey = bModify ? m_nKey : pThik->GetNewKey();
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr(bModify ? "IDS_DB_MODIFY" : "IDS_DB_ADD") + pThik->GetDataName(), 2, 0, 1,
             CClassThik::UR_THIK_CMD);
  if (!pDB->BeginCommand(&cmd)) return IDCANCEL;
  if (!(bModify ? pThik->TR_Modify(nKey, thik) : pThik->TR_Add(nKey, thik))) {
    pDB->CancelCommand(&cmd);
    return IDCANCEL;
  }
  if (!pDB->CommitCommand(&cmd)) return IDCANCEL;
  m_thik = thik;
  m_nKey = nKey;
  // Comes after the commit, so a thickness that failed to be stored does not become current.
  pThik->SetCurThikK(nKey, thik.nMembType);
  return IDOK;
}
