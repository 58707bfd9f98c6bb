#include "viewctrl.h"

#include <algorithm>

std::vector<UINT>* CViewCtrl::List(int nKind) {
  return nKind == SEL_MEMB ? &m_memb : nKind == SEL_PONT ? &m_pont : nullptr;
}

const std::vector<UINT>* CViewCtrl::List(int nKind) const {
  return nKind == SEL_MEMB ? &m_memb : nKind == SEL_PONT ? &m_pont : nullptr;
}

BOOL CViewCtrl::Select(int nKind, UINT nKey, BOOL bSelect) {
  std::vector<UINT>* list = List(nKind);
  if (!list) return FALSE;
  auto it = std::find(list->begin(), list->end(), nKey);
  if (bSelect) {
    if (it != list->end()) return FALSE;
    list->push_back(nKey);
  } else {
    if (it == list->end()) return FALSE;
    list->erase(it);
  }
  if (m_fnChanged) m_fnChanged(nullptr, TRUE);
  return TRUE;
}

BOOL CViewCtrl::IsSelected(int nKind, UINT nKey) const {
  const std::vector<UINT>* list = List(nKind);
  return (list && std::find(list->begin(), list->end(), nKey) != list->end()) ? TRUE : FALSE;
}

void CViewCtrl::GetSelected(int nKind, std::vector<UINT>& keys) const {
  const std::vector<UINT>* list = List(nKind);
  keys = list ? *list : std::vector<UINT>();
}

int CViewCtrl::GetSelectedCount(int nKind) const {
  const std::vector<UINT>* list = List(nKind);
  return list ? static_cast<int>(list->size()) : 0;
}

void CViewCtrl::UnselectAll(CView* pView, BOOL bRedraw) {
  if (IsEmpty()) return;
  m_memb.clear();
  m_pont.clear();
  if (m_fnChanged) m_fnChanged(pView, bRedraw);
}
