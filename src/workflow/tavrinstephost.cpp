/*
 * Connects the workflow's step host interface to the running program: the command line, the model
 * database and the current model view. The database and the view are looked up anew on each call
 * and may be absent; actions then do nothing and queries give false or 0.
 */
#include "tavrinstephost.h"

#include "platform/base/mainframeservice.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"

void CTavrinStepHost::Install(CommandLine fn) {
  // Static because its address is handed to ITavrinStepHost::Set and must outlive this call; a
  // second Install replaces only the function.
  static CTavrinStepHost host;
  host.m_fnCommandLine = std::move(fn);
  ITavrinStepHost::Set(&host);
}

void CTavrinStepHost::TypeCommandLine(const std::string& line) {
  if (m_fnCommandLine) m_fnCommandLine(line);
}

UINT CTavrinStepHost::FindTracingLineKey(const std::string& name) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  const CClassTrln* pTrln = pDB ? pDB->GetTable<CClassTrln>() : nullptr;
  if (!pTrln) return 0;
  // Returns the first record with the name, so later duplicates are not reached.
  for (const auto& [key, rec] : pTrln->GetRecords())
    if (rec.strName == name) return key;
  return 0;
}

bool CTavrinStepHost::HasModelView() { return I_ModelBase::GetCurMySelfST() != nullptr; }

void CTavrinStepHost::HideAllTracingLines() {
  if (I_ModelBase* p = I_ModelBase::GetCurMySelfST()) p->HideAllTracingLines(1);
}

void CTavrinStepHost::ShowTracingLine(UINT nKey) {
  if (I_ModelBase* p = I_ModelBase::GetCurMySelfST()) p->ShowTracingLine(nKey, TRUE);
}

void CTavrinStepHost::HideTracingLine(UINT nKey) {
  if (I_ModelBase* p = I_ModelBase::GetCurMySelfST()) p->HideTracingLine(nKey);
}

bool CTavrinStepHost::IsTracingLineShown(UINT nKey) {
  const I_ModelBase* p = I_ModelBase::GetCurMySelfST();
  return p && p->IsTracingLineShown(nKey);
}

void CTavrinStepHost::RedrawModelView() {
  if (I_ModelBase* p = I_ModelBase::GetCurMySelfST()) p->DoRedraw(0, 0);
}

bool CTavrinStepHost::IsPointGridChecked() {
  I_MainFrameBase* p = I_MainFrameBase::GetMySelf();
  return p && p->IsToolbarButtonCheckedImpl(CTavrinStepRunner::ID_POINT_GRID);
}
