#include "dlgmodelessmgr.h"

void* CDlgModelessMgr::GetDlg(UINT nID) const {
  auto it = m_dlgs.find(nID);
  return it == m_dlgs.end() ? nullptr : it->second;
}

void CDlgModelessMgr::Register(UINT nID, void* pDlg, std::function<void()> destroy) {
  m_destroyers.erase(nID);
  if (!pDlg) {
    m_dlgs.erase(nID);
    return;
  }
  m_dlgs[nID] = pDlg;
  if (destroy) m_destroyers[nID] = std::move(destroy);
}

void CDlgModelessMgr::DestroyAllModelessDlg() {
  // A dialog that closes may remove itself: close from a copy, after the registry is empty.
  std::map<UINT, std::function<void()>> destroyers;
  destroyers.swap(m_destroyers);
  m_dlgs.clear();
  for (auto& [nID, destroy] : destroyers) destroy();
}
