/*
 * Runs a modal form and turns what was entered into a finish material key in the finish record.
 * The accepted fields are checked first, then give the key in one of two ways: a filled name
 * finds, changes or adds a material in the database, while an empty name takes the picked key if
 * its record exists. Both ways meet in one test for key 0, so the caller's arguments are written
 * only after everything else has succeeded.
 */
#include "finishmatldlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classfmat.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/modeler2.h"

using namespace createdlg;

namespace {

// The key of the material named in the fields, changed or added in one step; 0 on failure.
UINT StoreNamedMaterial(const T_DLG_FIELDS& f) {
  DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
  CClassFmat* pFmat = pDB ? pDB->GetTable<CClassFmat>() : nullptr;
  if (!pFmat) return 0;
  T_FMAT_D mat;
  mat.strName = Get(f, "name");
  ReadNum(f, "dl", mat.dDL);
  ReadNum(f, "ll", mat.dLL);
  UINT nKey = 0;
  for (const auto& [k, r] : pFmat->GetRecords())
    if (r.strName == mat.strName) {
      // A material with the same name and equal loads is used as it stands, without opening a
      // command. With other loads its key is kept, so the new values go into the record already
      // there.
      if (r == mat) return k;
      nKey = k;
      break;
    }
  const bool bNew = nKey == 0;
  if (bNew) nKey = pFmat->GetNewKey();
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr(bNew ? "IDS_DB_ADD" : "IDS_DB_MODIFY") + pFmat->GetDataName(), 2, 0, 1,
             CClassFmat::UR_FMAT_CMD);
  if (!pDB->BeginCommand(&cmd)) return 0;
  if (!pFmat->TR_Replace(nKey, mat)) {
    // The command is already open here, so a failed replace must cancel it before leaving.
    pDB->CancelCommand(&cmd);
    return 0;
  }
  return pDB->CommitCommand(&cmd) ? nKey : 0;
}

}  // namespace

std::string CCmdFinishMatl_AssignDlg::Validate(const T_DLG_FIELDS& f) {
  int nKind = 0;
  if (!ReadInt(f, "kind", nKind)) return "[오류] 입력 방법을 선택하십시오.";
  if (!Get(f, "name").empty()) {
    double d = 0.0;
    if (!ReadNum(f, "dl", d) || !ReadNum(f, "ll", d)) return "[오류] 마감 하중을 입력하십시오.";
    return {};
  }
  int nKey = 0;
  if (!ReadInt(f, "fmat", nKey) || nKey <= 0) return "[오류] 마감재료를 선택하십시오.";
  return {};
}

int CCmdFinishMatl_AssignDlg::DoModal(T_FNLD_D& finish, int& nInputKind) {
  T_DLG_FIELDS f{{"kind", std::to_string(nInputKind)}, {"fmat", std::to_string(finish.nFmatK)}};
  if (Run(kClassName, f) != IDOK) return IDCANCEL;
  const std::string error = Validate(f);
  if (!error.empty()) {
    AfxMessageBox(error);
    return IDCANCEL;
  }
  UINT nKey = 0;
  if (!Get(f, "name").empty()) {
    nKey = StoreNamedMaterial(f);
  } else {
    int n = 0;
    ReadInt(f, "fmat", n);
    nKey = static_cast<UINT>(n);
    DB_CDataBase* pDB = CModeler2::Instance().GetDataBase();
    const CClassFmat* pFmat = pDB ? pDB->GetTable<CClassFmat>() : nullptr;
    if (!pFmat || !pFmat->Exist(nKey)) nKey = 0;
  }
  if (nKey == 0) {
    AfxMessageBox("[오류] 마감재료가 없습니다.");
    return IDCANCEL;
  }
  finish.nFmatK = nKey;
  // Validate has already read this field from the same map, so the result needs no second test.
  ReadInt(f, "kind", nInputKind);
  return IDOK;
}
