/*
 * Turns the settings of two dialogs into modal requests and their answers into a path and a result
 * code. Both accept an answer only when it is IDOK and carries a path. They differ on cancelling:
 * the export dialog empties its path, while the folder dialog leaves its selected path untouched.
 */
#include "exportfiledlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"

CMainExportFileDlg::CMainExportFileDlg(BOOL bOpenFileDialog, const std::string& defExt, const std::string& fileName,
                                       DWORD dwFlags, const std::string& filter, void* /*pParentWnd*/)
    : m_bOpen(bOpenFileDialog),
      m_strDefExt(defExt),
      m_strFileName(fileName),
      m_dwFlags(dwFlags),
      m_strFilter(filter),
      m_strCheckText(CMsgDll::pfuncLoadStr("IDS_EXPORT_HXQFILE_DEFAULT_CHK_STATIC")) {}

int CMainExportFileDlg::DoModal() {
  // Resets the box before the request is filled, since "checked" is taken from the member.
  OnInitDialog();
  ModalRequest req;
  req.kind = kClassName;
  req.params["open"] = m_bOpen ? "1" : "0";
  req.params["defext"] = m_strDefExt;
  req.params["filename"] = m_strFileName;
  req.params["flags"] = std::to_string(m_dwFlags);
  req.params["filter"] = m_strFilter;
  req.params["checkText"] = m_strCheckText;
  req.params["checked"] = m_bCheck ? "1" : "0";
  const ModalResult r = RunModal(req);
  // Taken over before the result code is looked at, so the state of the box is kept after a cancel
  // too.
  if (auto it = r.values.find("checked"); it != r.values.end()) OnCheckClicked(it->second == "1" ? TRUE : FALSE);
  m_strPath.clear();
  if (r.code != IDOK || r.path.empty()) return IDCANCEL;
  m_strPath = r.path;
  return IDOK;
}

CFolderDialog::CFolderDialog(const std::string& title, const std::string& initialFolder, void* /*pParent*/, UINT uFlags)
    : m_strTitle(title), m_strInitialFolder(initialFolder), m_uFlags(uFlags) {}

int CFolderDialog::DoModal() {
  ModalRequest req;
  req.kind = kClassName;
  req.params["title"] = m_strTitle;
  req.params["folder"] = m_strInitialFolder;
  req.params["flags"] = std::to_string(m_uFlags);
  const ModalResult r = RunModal(req);
  // An IDOK without a folder counts as a cancel, so a caller that sees IDOK has a path that is not
  // empty.
  if (r.code != IDOK || r.path.empty()) return IDCANCEL;
  m_szSelectedPath = r.path;
  return IDOK;
}
