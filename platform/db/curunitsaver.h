// Remembers the document's unit settings and puts them back when it goes: a writer that must
// print lengths in a fixed unit switches the current length unit for the time it writes.
#pragma once

#include "docsettings.h"

class CCurUnitSaver {
 public:
  // nReserved is not used.
  explicit CCurUnitSaver(int nReserved = 0);
  ~CCurUnitSaver();
  CCurUnitSaver(const CCurUnitSaver&) = delete;
  CCurUnitSaver& operator=(const CCurUnitSaver&) = delete;

  // Remembers the settings in force now; they are restored on destruction.
  void Save();
  bool IsSaved() const { return m_bSaved; }
  const T_DOC_SETTINGS& GetSaved() const { return m_saved; }

 private:
  bool m_bSaved = false;
  T_DOC_SETTINGS m_saved;
};
