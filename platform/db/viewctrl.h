// The selection of the model views: selected members and nodes, in the order they were
// selected. Whoever draws the selection installs a handler that hears of every change.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/types.h"

class CView;

class CViewCtrl {
 public:
  enum ESelKind { SEL_MEMB = 0, SEL_PONT = 1 };
  // pSender: the view that caused the change (null when none); bRedraw: the views should
  // draw the new selection now.
  using ChangedHandler = std::function<void(CView* pSender, BOOL bRedraw)>;

  // Selects (or with FALSE unselects) one key; TRUE when the selection changed.
  BOOL Select(int nKind, UINT nKey, BOOL bSelect = TRUE);
  BOOL IsSelected(int nKind, UINT nKey) const;
  // The selected keys of a kind, in selection order.
  void GetSelected(int nKind, std::vector<UINT>& keys) const;
  int GetSelectedCount(int nKind) const;
  void GetAllSelectedMemb(std::vector<UINT>& keys) const { GetSelected(SEL_MEMB, keys); }
  void GetAllSelectedPont(std::vector<UINT>& keys) const { GetSelected(SEL_PONT, keys); }
  BOOL IsEmpty() const { return (m_memb.empty() && m_pont.empty()) ? TRUE : FALSE; }

  // Empties the selection; the handler hears of it (with the view and the redraw flag) only
  // when something was selected.
  void UnselectAll(CView* pView = nullptr, BOOL bRedraw = TRUE);

  void SetChangedHandler(ChangedHandler fn) { m_fnChanged = std::move(fn); }

 private:
  std::vector<UINT>* List(int nKind);
  const std::vector<UINT>* List(int nKind) const;

  std::vector<UINT> m_memb;
  std::vector<UINT> m_pont;
  ChangedHandler m_fnChanged;
};
