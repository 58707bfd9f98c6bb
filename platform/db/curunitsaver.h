// Keeps the current unit set and the document's unit settings, and makes them current again:
// Restore does it at once, and the destructor does it on every path out of the saver's scope (an
// early return, an exception) when Save was called and Restore was not. A writer that prints in
// fixed units switches them for the time it writes.
#pragma once

#include "docsettings.h"
#include "unitindex.h"

class CCurUnitSaver {
 public:
  // nFlag is not used.
  explicit CCurUnitSaver(int nFlag = 0);
  ~CCurUnitSaver();
  CCurUnitSaver(const CCurUnitSaver&) = delete;
  CCurUnitSaver& operator=(const CCurUnitSaver&) = delete;

  // Remembers the current unit set and settings.
  void Save();
  // Makes the remembered ones current (nothing before Save).
  void Restore();
  bool IsSaved() const { return m_bSaved; }

 private:
  T_UNIT_INDEX m_saved;
  T_DOC_SETTINGS m_savedSettings;
  bool m_bSaved = false;
};
