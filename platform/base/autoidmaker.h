// Successive names from a start text: the number its trailing digits make goes up by one
// ("B0" gives "B1", "B9" gives "B10", "C09" gives "C10"); a text without trailing digits is
// followed by the same text with "1".
#pragma once

#include <string>

class CAutoIDMaker {
 public:
  void SetStartID(const std::string& strStart) { m_strCurrent = strStart; }
  // The name after the last one given (or after the start text).
  std::string GetNextName();

 private:
  std::string m_strCurrent;
};
