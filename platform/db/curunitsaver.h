// Keeps the current unit set of the process and makes it current again: Restore does it at once,
// and the destructor does it on every path out of the saver's scope (an early return, an
// exception) when Save was called and Restore was not.
#pragma once

#include "unitindex.h"

class CCurUnitSaver {
 public:
  // nFlag is not used.
  explicit CCurUnitSaver(int nFlag = 0);
  ~CCurUnitSaver();
  CCurUnitSaver(const CCurUnitSaver&) = delete;
  CCurUnitSaver& operator=(const CCurUnitSaver&) = delete;

  // Remembers the current unit set.
  void Save();
  // Makes the remembered unit set current (nothing before Save).
  void Restore();

 private:
  T_UNIT_INDEX m_saved;
  bool m_bSaved = false;
};
