#include "autoidmaker.h"

std::string CAutoIDMaker::GetNextName() {
  size_t nDigits = m_strCurrent.size();
  while (nDigits > 0 && m_strCurrent[nDigits - 1] >= '0' && m_strCurrent[nDigits - 1] <= '9') --nDigits;
  std::string digits = m_strCurrent.substr(nDigits);
  if (digits.empty()) {
    m_strCurrent += '1';
    return m_strCurrent;
  }
  // Decimal increment of the digit text, keeping its width unless it carries out.
  int i = static_cast<int>(digits.size()) - 1;
  for (; i >= 0; --i) {
    if (digits[i] != '9') {
      ++digits[i];
      break;
    }
    digits[i] = '0';
  }
  if (i < 0) digits.insert(digits.begin(), '1');
  m_strCurrent = m_strCurrent.substr(0, nDigits) + digits;
  return m_strCurrent;
}
