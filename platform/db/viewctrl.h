// The selection of a database's views: selected nodes, members, result nodes and result
// members, each in the order they were selected. Every view of the database shows this one
// selection, so the view arguments only say who caused a change. Whoever draws or lists the
// selection installs a handler that hears of every change (the database's handler broadcasts
// update code 6).
//
// The last non-empty selection that was replaced or cleared is remembered, so that the
// "previous selection" keyword can bring it back.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/types.h"

class CView;

class CViewCtrl {
 public:
  enum ESelKind { SEL_MEMB = 0, SEL_PONT = 1, SEL_RESULT_NODE = 2, SEL_RESULT_MEMB = 3, SEL_KIND_COUNT = 4 };
  // pSender: the view that caused the change (null when none); bRedraw: the views should
  // draw the new selection now.
  using ChangedHandler = std::function<void(CView* pSender, BOOL bRedraw)>;

  // Selects (or with FALSE unselects) one key; TRUE when the selection changed.
  BOOL Select(int nKind, UINT nKey, BOOL bSelect = TRUE);
  // Adds the keys of each list (any list may be null) to the selection, or with bReplace puts
  // them in place of the whole selection. TRUE when the selection changed.
  BOOL Select(CView* pView, const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
              const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs, int nReserved1 = 0,
              int nReserved2 = 0, BOOL bReplace = FALSE);
  // Takes the keys of each list out of the selection; TRUE when it changed.
  BOOL Unselect(CView* pView, const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs);
  // Adds members to the selection (the flags are kept for the callers' sake and not read).
  BOOL SelectMemb(CView* pView, const std::vector<UINT>& keys, int = 0, int = 0, int = 1, int = 1, int = 1, int = 1,
                  int = 1);
  BOOL IsSelected(int nKind, UINT nKey) const;
  // The selected keys of a kind, in selection order.
  void GetSelected(int nKind, std::vector<UINT>& keys) const;
  int GetSelectedCount(int nKind) const;
  void GetAllSelectedMemb(std::vector<UINT>& keys) const { GetSelected(SEL_MEMB, keys); }
  void GetAllSelectedPont(std::vector<UINT>& keys) const { GetSelected(SEL_PONT, keys); }
  BOOL IsEmpty() const;

  // Empties the selection; the handler hears of it (with the view and the redraw flag) only
  // when something was selected.
  void UnselectAll(CView* pView = nullptr, BOOL bRedraw = TRUE);

  // The remembered previous selection (members and nodes).
  void GetPrevSelected(std::vector<UINT>& ponts, std::vector<UINT>& membs) const;
  // Makes the previous selection the selection again, keeping only the keys fnExists accepts
  // (kind, key). TRUE when the selection changed.
  BOOL RestorePrevSelection(const std::function<bool(int, UINT)>& fnExists, CView* pView = nullptr);

  // Takes deleted keys out of the selection and the remembered one, without remembering.
  void DropDeleted(const std::vector<UINT>& ponts, const std::vector<UINT>& membs);
  // Empties everything, the remembered selection too, and tells nobody (a new model).
  void Clear();

  void SetChangedHandler(ChangedHandler fn) { m_fnChanged = std::move(fn); }

 private:
  void Remember();
  void Changed(CView* pView, BOOL bRedraw);

  std::vector<UINT> m_sel[SEL_KIND_COUNT];
  std::vector<UINT> m_prev[SEL_KIND_COUNT];
  ChangedHandler m_fnChanged;
};
