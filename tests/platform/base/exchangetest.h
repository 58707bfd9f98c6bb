// Test helpers for the exchange files: their EUC-KR bytes as UTF-8, a sink that can be told to
// fail, and a decimal-comma locale for the length of a scope.
#pragma once

#include <iconv.h>
#include <locale.h>

#include <clocale>
#include <string>

#include "platform/base/filebase.h"

// The EUC-KR bytes as UTF-8; "<not EUC-KR>" when they are not EUC-KR.
inline std::string EucKrToUtf8(const std::string& bytes) {
  iconv_t cd = iconv_open("UTF-8", "EUC-KR");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "<no converter>";
  std::string out(bytes.size() * 2 + 16, '\0');
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* dst = out.data();
  size_t dstLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return "<not EUC-KR>";
  out.resize(out.size() - dstLeft);
  return out;
}

// A sink that collects what it is given and refuses every write from the nth on (0: never).
class CFailingSink : public CFileBase {
 public:
  explicit CFailingSink(int nFailAt = 0) : m_nFailAt(nFailAt) {}
  BOOL Write_String(const std::string& text) override {
    if (m_nFailAt > 0 && ++m_nWrites >= m_nFailAt) return FALSE;
    return CFileBase::Write_String(text);
  }

 private:
  int m_nFailAt;
  int m_nWrites = 0;
};

// Makes a decimal-comma locale the process's locale until the end of the scope; IsSet() is false
// when none is installed.
class CScopedCommaLocale {
 public:
  CScopedCommaLocale() : m_old(setlocale(LC_ALL, nullptr)) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"}) {
      if (setlocale(LC_ALL, name) && std::string(localeconv()->decimal_point) == ",") {
        m_bSet = true;
        return;
      }
    }
    setlocale(LC_ALL, m_old.c_str());
  }
  ~CScopedCommaLocale() { setlocale(LC_ALL, m_old.c_str()); }
  CScopedCommaLocale(const CScopedCommaLocale&) = delete;
  CScopedCommaLocale& operator=(const CScopedCommaLocale&) = delete;
  bool IsSet() const { return m_bSet; }

 private:
  std::string m_old;
  bool m_bSet = false;
};
