// The document's registry of open modeless dialogs, by dialog id. The dialogs belong to the
// windows layer; the registry only keeps their addresses while they are open.
#pragma once

#include <cstddef>
#include <functional>
#include <map>

#include "platform/base/types.h"

class CDlgModelessMgr {
 public:
  // The dialog open under id, null when none.
  void* GetDlg(UINT nID) const;
  // Registers an open dialog (a null pointer removes the id); destroy, when given, closes it.
  void Register(UINT nID, void* pDlg, std::function<void()> destroy = {});
  void Remove(UINT nID) {
    m_dlgs.erase(nID);
    m_destroyers.erase(nID);
  }
  size_t GetCount() const { return m_dlgs.size(); }
  // Closes every registered dialog (those registered with a way to close) and empties the
  // registry; a dialog that registers again while the others close stays registered.
  void DestroyAllModelessDlg();

 private:
  std::map<UINT, void*> m_dlgs;
  std::map<UINT, std::function<void()>> m_destroyers;
};

// The document's result state.
class CPostCtrl {
 public:
  // TRUE when analysis results exist.
  BOOL IsPostEnable() const { return m_bPostEnable ? TRUE : FALSE; }
  void SetPostEnable(BOOL bEnable) { m_bPostEnable = bEnable != FALSE; }
  // Kinds of results beyond the static analysis, each present or not.
  enum EResultKind { RESULT_EIGEN, RESULT_PUSHOVER, RESULT_INELASTIC_TMHS, RESULT_DESIGN_CONCRETE, RESULT_DESIGN_STEEL,
                     RESULT_DESIGN_SRC, RESULT_KIND_COUNT };
  BOOL HasResult(EResultKind kind) const { return kind < RESULT_KIND_COUNT && m_bResults[kind] ? TRUE : FALSE; }
  void SetResult(EResultKind kind, BOOL bPresent) {
    if (kind < RESULT_KIND_COUNT) m_bResults[kind] = bPresent != FALSE;
  }
  BOOL IsPostEnableEigen() const { return HasResult(RESULT_EIGEN); }
  void ClearResults() {
    for (bool& b : m_bResults) b = false;
  }
  // Set by a run that restores the command pane itself: the next restore only clears it.
  BOOL IsSkipRestoreOnce() const { return m_bSkipRestoreOnce ? TRUE : FALSE; }
  void SetSkipRestoreOnce(BOOL b) { m_bSkipRestoreOnce = b != FALSE; }

 private:
  bool m_bPostEnable = false;
  bool m_bSkipRestoreOnce = false;
  bool m_bResults[RESULT_KIND_COUNT] = {};
};
