/*
 * Asks for an eccentricity and a level and keeps them as numbers for the caller. DoModal fills the
 * starting values through OnInitDialog, sends them as text, and repeats the request until OnOK can
 * read both answers or the user cancels. The getters are meaningful after DoModal has returned.
 */
#include "workplanedlg.h"

#include "platform/base/modal.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/unitctrl.h"
#include "src/create/sectdlg.h"

CMainWorkPlaneDlg::CMainWorkPlaneDlg(void* /*pParent*/) {}

void CMainWorkPlaneDlg::OnInitDialog() {
  m_strUnit = CUnitCtrl::GetUnitSystem(2);
  // Both values restart at each opening, so an eccentricity entered earlier is not offered again.
  m_dLevel = 0.0;
  m_dEccentricity = 0.0;
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr;
  if (const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr)
    if (const UINT nCur = pStor->GetCurStor(); nCur != 0 && pStor->Exist(nCur)) m_dLevel = pStor->GetStorStartLevel(nCur);
}

BOOL CMainWorkPlaneDlg::OnOK(const std::string& eccentricity, const std::string& level) {
  const T_DLG_FIELDS f{{"eccentricity", eccentricity}, {"level", level}};
  // Read into locals first, so that one unreadable text leaves both members as they were.
  double e = 0.0, l = 0.0;
  if (!createdlg::ReadNum(f, "eccentricity", e) || !createdlg::ReadNum(f, "level", l)) return FALSE;
  m_dEccentricity = e;
  m_dLevel = l;
  return TRUE;
}

int CMainWorkPlaneDlg::DoModal() {
  OnInitDialog();
  std::string eccentricity = createdlg::Num(m_dEccentricity);
  std::string level = createdlg::Num(m_dLevel);
  for (;;) {
    ModalRequest req;
    req.kind = kClassName;
    req.params = {{"eccentricity", eccentricity},
                  {"level", level},
                  {"unit", m_strUnit},
                  {"x", std::to_string(m_nPosX)},
                  {"y", std::to_string(m_nPosY)}};
    const ModalResult r = RunModal(req);
    // Cancelling leaves the members as OnInitDialog set them, even after refused attempts.
    if (r.code != IDOK) return IDCANCEL;
    // The answer replaces the texts of the next request, so a refused entry comes back as typed; a
    // field absent from the answer keeps the text last sent.
    if (auto it = r.values.find("eccentricity"); it != r.values.end()) eccentricity = it->second;
    if (auto it = r.values.find("level"); it != r.values.end()) level = it->second;
    if (OnOK(eccentricity, level)) return IDOK;
  }
}
