#include "dlgmodelessmgr.h"

void* CDlgModelessMgr::GetDlg(UINT nID) const {
  auto it = m_dlgs.find(nID);
  return it == m_dlgs.end() ? nullptr : it->second;
}

void CDlgModelessMgr::Register(UINT nID, void* pDlg) {
  if (pDlg)
    m_dlgs[nID] = pDlg;
  else
    m_dlgs.erase(nID);
}
