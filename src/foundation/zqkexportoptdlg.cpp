/*
 * Keeps the state of the export options dialog: the story list is filled first, RunModal lets the
 * user change the controls, and OnOK copies them into the result for IDOK alone.
 */
#include "zqkexportoptdlg.h"

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"

namespace {
CZQK_ExportOptDlg* g_pRunning = nullptr;
}

CZQK_ExportOptDlg::CZQK_ExportOptDlg(CDBDoc* pDoc) {
  CDBDoc* doc = pDoc ? pDoc : CDBDoc::m_pDBDoc;
  m_cobxStor.SetDB(doc && doc->GetMDBCtrl() ? doc->GetMDBCtrl()->GetDB() : nullptr);
}

BOOL CZQK_ExportOptDlg::OnInitDialog() {
  m_cobxStor.SortByModule(1, 0);
  m_cobxStor.ExceptBaseStory();
  if (m_cobxStor.GetCount() > 1) m_cobxStor.SetCurSel(0);
  m_cobxStor.EnableWindow(FALSE);
  return TRUE;
}

void CZQK_ExportOptDlg::OnSelectStoryCheck() { m_cobxStor.EnableWindow(m_bCheckOtherStory); }

void CZQK_ExportOptDlg::OnOK() {
  m_bOtherStory = m_bCheckOtherStory ? 1 : 0;
  // With the box unticked the key keeps its former value, so it counts only when m_bOtherStory is
  // 1.
  if (m_bOtherStory) m_cobxStor.GetSelectedStor(m_nOtherStoryKey);
  m_bExportStiffness = m_bCheckStiffness ? 1 : 0;
  m_bExportCSResult = m_bCheckCSResult ? 1 : 0;
}

int CZQK_ExportOptDlg::DoModal() {
  // Remembered and put back at the end, so a nested run gives way to the outer dialog again.
  CZQK_ExportOptDlg* pPrev = g_pRunning;
  g_pRunning = this;
  OnInitDialog();
  ModalRequest req;
  req.kind = kKind;
  req.caption = kCaption;
  const int nCode = RunModal(req).code;
  if (nCode == IDOK) OnOK();
  g_pRunning = pPrev;
  return nCode;
}

CZQK_ExportOptDlg* CZQK_ExportOptDlg::GetRunning() { return g_pRunning; }
