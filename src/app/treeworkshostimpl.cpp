#include "treeworkshostimpl.h"

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "src/app/doctargets.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"
#include "src/create/clcreatemembmanager.h"
#include "src/create/sectdlg.h"
#include "src/truss/trusseditmemb.h"

void CTreeWorksHostImpl::Install() {
  static CTreeWorksHostImpl host;
  ITreeWorksHost::Set(&host);
}

BOOL CTreeWorksHostImpl::IsTrussEditMode() { return CTrussEditMemb::GetInstance()->IsEditMode() ? TRUE : FALSE; }

BOOL CTreeWorksHostImpl::ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) {
  return CTrussEditMemb::GetInstance()->ChangeMaterial(membs, nMatlK);
}

BOOL CTreeWorksHostImpl::ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) {
  return CTrussEditMemb::GetInstance()->ChangeSection(membs, nSectK);
}

double CTreeWorksHostImpl::GetUserWallUnitWeight() {
  return CCLCreateMembManager::GetInstance()->GetStatePtr()->dUnitWeight;
}

void CTreeWorksHostImpl::RunKeyword(const std::string& keyword) {
  if (CCommandHelper* p = CCommandHelper::GetInstance()) p->OnCommandLineInput(keyword, 0);
}

void CTreeWorksHostImpl::ToggleSlabLoadLabels() {
  if (auto* pDoc = dynamic_cast<COvraDoc*>(CDBDoc::m_pDBDoc)) pDoc->OnLabelSlabLoad();
}

void CTreeWorksHostImpl::OpenRecordDialog(const std::string& cls, UINT nKey, int nMembType) {
  // The forms of the modelling records edit the record under the key.
  if (cls == "CCMSectFounDlg" || cls == "CModelPropThikDlg" || cls == "CModelPropMatlDlg") {
    RunModelPropDialogForKey(cls, nKey, nMembType);
    return;
  }
  // Another subsystem's dialog by its class name; a missing one writes the not-available line.
  if (!FindModalDialog(cls)) {
    CCommandHelper::GetInstance()->WriteNotAvailable(cls);
    return;
  }
  ModalRequest req;
  req.kind = cls;
  req.params = {{"key", std::to_string(nKey)}, {"membType", std::to_string(nMembType)}};
  RunModal(req);
}

void CTreeWorksHostImpl::ShowDlgBarMode(int nMode, UINT /*nKey*/) {
  if (const CDlgBarModeRegistry::Fn* fn = CDocTargets::Get().dlgBarModes.Find(nMode)) {
    (*fn)(T_DLGBAR_PARAM{});
    return;
  }
  CCommandHelper::GetInstance()->WriteNotAvailable("DlgBarMode " + std::to_string(nMode));
}

// The check-note editor comes with the check notes' commands.
void CTreeWorksHostImpl::EditCheckNote(UINT /*nKey*/) {
  CCommandHelper::GetInstance()->WriteNotAvailable("EditCheckNote");
}
