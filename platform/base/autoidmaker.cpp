#include "autoidmaker.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The name after strName: the last run of digits counted up by one, keeping its width unless it
// carries out; "1" appended to a name without digits.
std::string NextAfter(const std::string& strName) {
  size_t nEnd = strName.size();
  while (nEnd > 0 && !IsDigit(strName[nEnd - 1])) --nEnd;
  if (nEnd == 0) return strName + '1';
  size_t nBegin = nEnd;
  while (nBegin > 0 && IsDigit(strName[nBegin - 1])) --nBegin;
  std::string digits = strName.substr(nBegin, nEnd - nBegin);
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
  }
  if (i < 0) digits.insert(digits.begin(), '1');
  return strName.substr(0, nBegin) + digits + strName.substr(nEnd);
}

}  // namespace

std::string CAutoIDMaker::GetNextName() {
  m_strCurrent = NextAfter(m_strCurrent);
  return m_strCurrent;
}

std::string CAutoIDMaker::GetNextName(const std::string& strName, int nStep) {
  std::string name = NextAfter(strName);
  for (int i = 1; i < nStep; ++i) name = NextAfter(name);
  return name;
}
