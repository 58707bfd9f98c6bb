/*
 * Answers a modal request with a pick: RunRequest fills the inputs, fnRun drives the dialog, and
 * OnPreviewClick stores the result. A nonzero m_nAnalMemb decides which of the two picked values
 * is used.
 */
#include "mainrefmembdlg.h"

#include <charconv>
#include <string>

void CMainRefMembDlg::OnInitDialog() {
  if (m_nRefMemb)
    m_preview.SetReferenceMember(m_nRefMemb);
  else if (m_nAnalMemb)
    m_preview.SetAnalysisMember(m_nAnalMemb);
}

BOOL CMainRefMembDlg::OnPreviewClick(WPARAM wParam) {
  if (m_nAnalMemb) {
    m_nPickedElem = static_cast<UINT>(wParam);
    // Element 0 is refused and the dialog goes on; a reference pick of 0 is accepted.
    if (m_nPickedElem == 0) return FALSE;
  } else {
    m_nPickedRef = static_cast<int>(wParam);
  }
  return TRUE;
}

ModalResult CMainRefMembDlg::RunRequest(const ModalRequest& req, const std::function<int(CMainRefMembDlg&)>& fnRun) {
  CMainRefMembDlg dlg;
  const std::string member = GetModalParam(req, "member");
  UINT nKey = 0;
  // Text without a leading digit leaves the key at 0, and "12a" gives 12.
  std::from_chars(member.data(), member.data() + member.size(), nKey);
  if (GetModalParam(req, "mode") == "target-wall")
    dlg.m_nAnalMemb = nKey;
  else
    dlg.m_nRefMemb = nKey;
  ModalResult res;
  res.code = fnRun ? fnRun(dlg) : IDCANCEL;
  if (res.code == IDOK) res.values["picked"] = std::to_string(dlg.GetPicked());
  return res;
}
