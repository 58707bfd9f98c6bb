#include "mainvdrawdlg.h"

BOOL CMainVdrawDlg::Create(UINT /*nIDTemplate*/, void* /*pParent*/) { return FALSE; }

void CMainVdrawDlg::HostOnce() {
  static CMainVdrawDlg dlg(nullptr);
  // Created, it would be shown, made active and destroyed at once; here it never is.
  (void)dlg.Create(IDD, nullptr);
}
