#include "neutralexport.h"

#include "src/app/docexport.h"
#include "src/neutral/hqvxmldocument.h"

void RegisterNeutralFileExport() {
  CDocExportTargets& t = CDocExportTargets::Get();
  // The document writes the current model (CDBDoc::m_pDBDoc), which the command runs on.
  t.neutralWriter = [](CDBDoc*, const std::string& path) { return CHQV_XmlDocument().Save(path) ? 1 : 0; };
  if (!t.exportFileDlg) {
    t.exportFileDlg = [](T_EXPORT_FILE_DLG& dlg) {
      dlg.path = AskFile(false, dlg.defExt.c_str(), dlg.defName, dlg.nFlags, dlg.filter.c_str());
      dlg.nCheck = 0;
      return dlg.path.empty() ? IDCANCEL : IDOK;
    };
  }
}
