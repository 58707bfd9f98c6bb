/*
 * Carries two settings between the profile and the dialog's data, and runs the dialog modally.
 * DoModal loads the data before it starts the modal request; the values return to the profile only
 * through OnApply, while OnBrowse changes just the path in memory.
 */
#include "kvdrawoptdlg.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"

namespace {

CKVDrawOptDlg* g_pRunning = nullptr;

// Case is ignored, so "TRUE" counts as true; an empty text or "1" gives false.
bool IsTrue(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s == "true";
}

}  // namespace

void CKVDrawOptDlg::OnInitDialog() {
  m_strPath = CRegistry::GetProfileStringW(kSection, kValuePath, "");
  m_bRunByDefault = IsTrue(CRegistry::GetProfileStringW(kSection, kValueRunByDefault, ""));
}

void CKVDrawOptDlg::OnApply() {
  CRegistry::WriteProfileStringW(kSection, kValuePath, m_strPath);
  CRegistry::WriteProfileStringW(kSection, kValueRunByDefault, m_bRunByDefault ? "true" : "false");
}

BOOL CKVDrawOptDlg::OnBrowse() {
  std::error_code ec;
  // With the error code passed in, a failed lookup yields false instead of an exception.
  const bool bExists = !m_strPath.empty() && std::filesystem::is_regular_file(m_strPath, ec);
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = "1";
  req.params["defext"] = "exe";
  req.params["filename"] = bExists ? m_strPath : CProduct::GetProgramFile().string();
  req.params["filter"] = kBrowseFilter;
  const ModalResult r = RunModal(req);
  if (r.code != IDOK || r.path.empty()) return FALSE;
  m_strPath = r.path;
  return TRUE;
}

int CKVDrawOptDlg::DoModal() {
  // Kept so that a nested run hands GetRunning() back to the outer dialog.
  CKVDrawOptDlg* pPrev = g_pRunning;
  g_pRunning = this;
  OnInitDialog();
  ModalRequest req;
  req.kind = "CKVDrawOptDlg";
  const int nCode = RunModal(req).code;
  g_pRunning = pPrev;
  return nCode;
}

CKVDrawOptDlg* CKVDrawOptDlg::GetRunning() { return g_pRunning; }
