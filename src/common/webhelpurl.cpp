/*
 * Loads the help table on first use and answers lookups from it. Instance creates the object and
 * runs Load, which hands the file to ReadLine line by line. ReadLine stores base and value already
 * joined, so GetHelpURL only has to find a finished address. Line order matters: a new base does
 * not change the entries stored before it.
 */
#include "webhelpurl.h"

#include <strings.h>

#include <climits>
#include <cstdlib>
#include <fstream>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/base/textutil.h"

CWebHelpURL* CWebHelpURL::s_pInstance = nullptr;
std::function<bool(DWORD& dialogId)> CWebHelpURL::s_activeModeDialog;

namespace {

// The key as C atoi reads it: leading white space, an optional sign, the digits up to the first
// other character; nothing convertible gives 0, and a number out of range stops at INT_MIN/INT_MAX.
int ReadKey(const std::string& key) {
  // A negative key passes the clamp and ReadLine casts it to unsigned, so -1 is stored under
  // 0xFFFFFFFF.
  const long long n = std::strtoll(key.c_str(), nullptr, 10);
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

}  // namespace

CWebHelpURL* CWebHelpURL::Instance() {
  if (!s_pInstance) {
    // The pointer is set before Load and stays set when loading fails, so later calls reuse the
    // empty table and do not repeat the message box.
    s_pInstance = new CWebHelpURL;
    s_pInstance->Load();
  }
  return s_pInstance;
}

void CWebHelpURL::Release() {
  delete s_pInstance;
  s_pInstance = nullptr;
}

bool CWebHelpURL::Load() {
  m_strBaseURL.clear();
  m_mapURL.clear();

  const std::string path = CProduct::GetProgramPath() + "HelpURL.dat";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    AfxMessageBox(FormatC("Error: Help file(%s) does not exist!", path.c_str()), MB_OK);
    return false;
  }

  m_strBaseURL = std::string(kDefaultManualAddress) + "100";
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    // With the mark left on, a "Prefix" key in the first line would not be recognised and its base
    // would be lost.
    if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
    first = false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ReadLine(line);
  }
  return true;
}

void CWebHelpURL::ReadLine(const std::string& line) {
  const size_t semi = line.find(';');
  if (semi == std::string::npos) return;
  const std::string key = calyra::Trim(line.substr(0, semi));
  std::string value = calyra::Trim(line.substr(semi + 1));
  std::erase(value, ',');
  if (value.empty()) return;

  if (strcasecmp(key.c_str(), "Prefix") == 0) {
    m_strBaseURL = value + "100";
    return;
  }
  const int nKey = ReadKey(key);
  if (nKey == 0) return;
  m_mapURL[static_cast<uint32_t>(nKey)] = m_strBaseURL + value;
}

bool CWebHelpURL::GetHelpURL(DWORD dwContext, std::string& strURL) const {
  // Unsigned arithmetic: 0x2012C gives key 300, while an id below the base wraps round to a very
  // large key.
  if (auto it = m_mapURL.find(static_cast<uint32_t>(dwContext - kHelpIdBase)); it != m_mapURL.end()) {
    strURL = it->second;
    return true;
  }
  DWORD dialogId = 0;
  if (s_activeModeDialog && s_activeModeDialog(dialogId)) {
    if (auto it = m_mapURL.find(dialogId); it != m_mapURL.end()) {
      strURL = it->second;
      return true;
    }
  }
  return false;
}
