/*
 * Shows a docking panel bar and lays the main frame out again, after checking that a document, the
 * bar's window and a live frame exist.
 */
#include "workspacebar.h"

#include "platform/db/dbdoc.h"
#include "src/frame/mainframe.h"

const CRuntimeClass CWorkspaceBar::classCWorkspaceBar{"CWorkspaceBar", RUNTIME_CLASS(MDockingControlBar), nullptr};

BOOL CWorkspaceBar::ShowBar(MDockingControlBar* pBar, int /*nIgnored*/) {
  if (!CDBDoc::m_pDBDoc || !pBar || !pBar->HasWindow()) return FALSE;
  CMainFrame* pFrame = CMainFrame::Get();
  if (!pFrame || !pFrame->IsWindowAlive()) return FALSE;
  pBar->ShowControlBar(true, false, true);
  pFrame->RecalcLayout(TRUE);
  return TRUE;
}
