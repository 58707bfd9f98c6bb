/*
 * Holds one ordered, duplicate-free list of keys per selection kind, and a second set of lists for
 * the selection before. Each edit first finds out whether it alters the current lists and calls
 * the handler, through Changed, only if it does. Replacing and UnselectAll call Remember before
 * they touch the lists; adding, unselecting and deleting do not. RestorePrevSelection goes through
 * the replacing Select, so a non-empty selection it displaces is remembered in turn and a second
 * restore can swap back.
 */
#include "viewctrl.h"

#include <algorithm>
#include <unordered_set>

namespace {
bool Contains(const std::vector<UINT>& list, UINT key) { return std::find(list.begin(), list.end(), key) != list.end(); }

// Adds keys not yet in list; TRUE when one was added.
bool AddAll(std::vector<UINT>& list, const std::vector<UINT>* keys) {
  if (!keys) return false;
  bool changed = false;
  // Seeding the set with the list skips both keys already selected and repeats within keys: {3, 5}
  // with {5, 7, 7} becomes {3, 5, 7}.
  std::unordered_set<UINT> have(list.begin(), list.end());
  for (UINT k : *keys)
    if (have.insert(k).second) {
      list.push_back(k);
      changed = true;
    }
  return changed;
}

bool RemoveAll(std::vector<UINT>& list, const std::vector<UINT>* keys) {
  if (!keys || keys->empty() || list.empty()) return false;
  std::unordered_set<UINT> drop(keys->begin(), keys->end());
  const size_t before = list.size();
  // remove_if keeps the remaining keys in their order, which the selection order relies on.
  list.erase(std::remove_if(list.begin(), list.end(), [&](UINT k) { return drop.count(k) != 0; }), list.end());
  return list.size() != before;
}
}  // namespace

void CViewCtrl::Changed(CView* pView, BOOL bRedraw) {
  if (m_fnChanged) m_fnChanged(pView, bRedraw);
}

void CViewCtrl::Remember() {
  // An empty selection must not overwrite the remembered one, or replacing after a clear would
  // lose it.
  if (IsEmpty()) return;
  for (int i = 0; i < SEL_KIND_COUNT; ++i) m_prev[i] = m_sel[i];
}

BOOL CViewCtrl::IsEmpty() const {
  for (const auto& l : m_sel)
    if (!l.empty()) return FALSE;
  return TRUE;
}

BOOL CViewCtrl::Select(int nKind, UINT nKey, BOOL bSelect) {
  if (nKind < 0 || nKind >= SEL_KIND_COUNT) return FALSE;
  std::vector<UINT>& list = m_sel[nKind];
  auto it = std::find(list.begin(), list.end(), nKey);
  if (bSelect) {
    if (it != list.end()) return FALSE;
    list.push_back(nKey);
  } else {
    if (it == list.end()) return FALSE;
    list.erase(it);
  }
  Changed(nullptr, TRUE);
  return TRUE;
}

BOOL CViewCtrl::Select(CView* pView, const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                       const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs, int, int,
                       BOOL bReplace) {
  // The order must follow ESelKind, members before nodes, although the parameters come the other
  // way round.
  const std::vector<UINT>* in[SEL_KIND_COUNT] = {pMembs, pPonts, pResultNodes, pResultMembs};
  if (bReplace) {
    std::vector<UINT> next[SEL_KIND_COUNT];
    for (int i = 0; i < SEL_KIND_COUNT; ++i) AddAll(next[i], in[i]);
    bool same = true;
    // The comparison heeds order, so the same keys in another order count as a change.
    for (int i = 0; i < SEL_KIND_COUNT; ++i) same = same && next[i] == m_sel[i];
    if (same) return FALSE;
    // Must run before the moves below, while m_sel still holds the old selection.
    Remember();
    for (int i = 0; i < SEL_KIND_COUNT; ++i) m_sel[i] = std::move(next[i]);
    Changed(pView, TRUE);
    return TRUE;
  }
  bool changed = false;
  // AddAll stands left of the || so that it runs for each kind even after an earlier one has
  // changed.
  for (int i = 0; i < SEL_KIND_COUNT; ++i) changed = AddAll(m_sel[i], in[i]) || changed;
  if (changed) Changed(pView, TRUE);
  return changed ? TRUE : FALSE;
}

BOOL CViewCtrl::Unselect(CView* pView, const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                         const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  const std::vector<UINT>* in[SEL_KIND_COUNT] = {pMembs, pPonts, pResultNodes, pResultMembs};
  bool changed = false;
  for (int i = 0; i < SEL_KIND_COUNT; ++i) changed = RemoveAll(m_sel[i], in[i]) || changed;
  if (changed) Changed(pView, TRUE);
  return changed ? TRUE : FALSE;
}

BOOL CViewCtrl::SelectMemb(CView* pView, const std::vector<UINT>& keys, int, int, int, int, int, int, int) {
  return Select(pView, nullptr, &keys, nullptr, nullptr);
}

BOOL CViewCtrl::IsSelected(int nKind, UINT nKey) const {
  if (nKind < 0 || nKind >= SEL_KIND_COUNT) return FALSE;
  return Contains(m_sel[nKind], nKey) ? TRUE : FALSE;
}

void CViewCtrl::GetSelected(int nKind, std::vector<UINT>& keys) const {
  if (nKind < 0 || nKind >= SEL_KIND_COUNT)
    keys.clear();
  else
    keys = m_sel[nKind];
}

int CViewCtrl::GetSelectedCount(int nKind) const {
  if (nKind < 0 || nKind >= SEL_KIND_COUNT) return 0;
  return static_cast<int>(m_sel[nKind].size());
}

void CViewCtrl::UnselectAll(CView* pView, BOOL bRedraw) {
  if (IsEmpty()) return;
  Remember();
  for (auto& l : m_sel) l.clear();
  Changed(pView, bRedraw);
}

void CViewCtrl::GetPrevSelected(std::vector<UINT>& ponts, std::vector<UINT>& membs) const {
  ponts = m_prev[SEL_PONT];
  membs = m_prev[SEL_MEMB];
}

BOOL CViewCtrl::RestorePrevSelection(const std::function<bool(int, UINT)>& fnExists, CView* pView) {
  // Filtered copies are needed because Select overwrites m_prev through Remember. If no key is
  // accepted, the replacement is empty and clears the current selection.
  std::vector<UINT> lists[SEL_KIND_COUNT];
  for (int i = 0; i < SEL_KIND_COUNT; ++i)
    for (UINT k : m_prev[i])
      if (!fnExists || fnExists(i, k)) lists[i].push_back(k);
  return Select(pView, &lists[SEL_PONT], &lists[SEL_MEMB], &lists[SEL_RESULT_NODE], &lists[SEL_RESULT_MEMB], 0, 0,
                TRUE);
}

void CViewCtrl::DropDeleted(const std::vector<UINT>& ponts, const std::vector<UINT>& membs) {
  RemoveAll(m_prev[SEL_PONT], &ponts);
  RemoveAll(m_prev[SEL_MEMB], &membs);
  // The single | runs both removals; || would leave deleted members selected whenever a node had
  // been removed.
  const bool changed = RemoveAll(m_sel[SEL_PONT], &ponts) | RemoveAll(m_sel[SEL_MEMB], &membs);
  if (changed) Changed(nullptr, TRUE);
}

void CViewCtrl::Clear() {
  for (auto& l : m_sel) l.clear();
  for (auto& l : m_prev) l.clear();
}
