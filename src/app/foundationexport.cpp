/*
 * Installs two callbacks in the shared document export targets: one writes the foundation file
 * through a temporary XML document, the other runs the options dialog and hands its choices back
 * to the caller.
 */
#include "foundationexport.h"

#include "src/app/docexport.h"
#include "src/foundation/vzqxmldocument.h"
#include "src/foundation/zqkexportoptdlg.h"

void RegisterFoundationFileExport() {
  CDocExportTargets& t = CDocExportTargets::Get();
  // The document writes the current model (CDBDoc::m_pDBDoc), which the command runs on.
  t.foundationWriter = [](CDBDoc*, const std::string& path, UINT nStoryKey, int bConstStage, int bStiffness) {
    return CVZQ_XmlDocument().Export(path, nStoryKey, bConstStage, bStiffness);
  };
  t.exportOptDlg = [](CDBDoc* pDoc, T_VQZ_EXPORT_OPT& opt) {
    CZQK_ExportOptDlg dlg(pDoc);
    const int nCode = dlg.DoModal();
    // Any answer but IDOK leaves opt as the caller filled it.
    if (nCode != IDOK) return nCode;
    opt.bStoryCheck = dlg.m_bOtherStory;
    opt.nStoryKey = dlg.m_nOtherStoryKey;
    opt.bStiffness = dlg.m_bExportStiffness;
    opt.bConstStage = dlg.m_bExportCSResult;
    return nCode;
  };
}
