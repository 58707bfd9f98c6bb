// The story combo box of a dialog, as its logic sees it: the listed stories with their names,
// the selection and whether the box is enabled. The dialog's window shows what it holds.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

class CCobxStor {
 public:
  explicit CCobxStor(const DB_CDataBase* pDB = nullptr) : m_pDB(pDB) {}
  void SetDB(const DB_CDataBase* pDB) { m_pDB = pDB; }

  // Lists every story of the model, each in ascending story key (bottom up); with bByModule
  // grouped by module (ascending module key). nReserved is not used. Nothing is selected
  // afterwards.
  void SortByModule(int bByModule, int nReserved);
  // Removes the base story from the list (the selection is cleared when it was on it).
  void ExceptBaseStory();

  int GetCount() const { return static_cast<int>(m_keys.size()); }
  std::string GetText(int n) const;
  UINT GetStorKey(int n) const;
  int GetCurSel() const { return m_nCurSel; }
  // -1 clears the selection; an index outside the list is refused.
  BOOL SetCurSel(int n);
  // The selected story's key, or 0 when nothing is selected.
  void GetSelectedStor(UINT& nStorK) const;

  BOOL IsWindowEnabled() const { return m_bEnabled; }
  void EnableWindow(BOOL bEnable) { m_bEnabled = bEnable ? TRUE : FALSE; }

 private:
  const DB_CDataBase* m_pDB;
  std::vector<UINT> m_keys;
  std::vector<std::string> m_texts;
  int m_nCurSel = -1;
  BOOL m_bEnabled = TRUE;
};
