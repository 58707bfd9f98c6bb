/*
 * Gets a model by opening a file, taking the open one or running File New, and shows a message on
 * failure, so callers need only test the result.
 */
#include "tavrinmodelopener.h"

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"

BOOL CTavrinModelOpener::EnsureModel(const std::string& path) {
  if (!path.empty()) {
    CWinApp* pApp = AfxGetApp();
    // Success needs both a document from the call and a current model.
    if (!pApp || !pApp->OpenDocumentFile(path) || !CDBDoc::m_pDBDoc) {
      AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_TAVRIN_MODEL_NOT_OPENED_s"), {path}));
      return FALSE;
    }
    return TRUE;
  }
  if (CDBDoc::m_pDBDoc) return TRUE;
  AfxMessageBoxKey("IDS_MAIN_TAVRIN_NO_MODEL");
  return FALSE;
}

BOOL CTavrinModelOpener::MakeNewModel() {
  if (CDBDoc::MadeNewModelByFileNew(AfxGetMainWnd())) return TRUE;
  AfxMessageBoxKey("IDS_MAIN_TAVRIN_NEW_MODEL_NOT_MADE");
  return FALSE;
}
