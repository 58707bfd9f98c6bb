// Successive names from a start text: the number that the last run of digits makes goes up by
// one ("B0" gives "B1", "B9" gives "B10", "C09" gives "C10", "1F" gives "2F", "B1-9" gives
// "B1-10"); a text without digits is followed by the same text with "1" appended. The rule is
// written down in docs/platform.md ("Next names").
#pragma once

#include <string>

class CAutoIDMaker {
 public:
  void SetStartID(const std::string& strStart) { m_strCurrent = strStart; }
  // The name after the last one given (or after the start text).
  std::string GetNextName();

  // The name nStep places after strName by the rule above (a step below 1 counts as 1).
  static std::string GetNextName(const std::string& strName, int nStep);

 private:
  std::string m_strCurrent;
};
