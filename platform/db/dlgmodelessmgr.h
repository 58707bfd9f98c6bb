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
