/*
 * Reads a text file line by line from a binary stream, removing carriage returns and a leading
 * byte-order mark itself, and offers two bytewise conversions that leave multi-byte UTF-8
 * characters intact.
 */
#include "tavrintextfile.h"

#include <sys/stat.h>

bool CTavrinTextFile::Open(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  m_in.open(path, std::ios::binary);
  m_bFirst = true;
  return m_in.is_open();
}

bool CTavrinTextFile::ReadLine(std::string& line) {
  if (!m_in.is_open() || !std::getline(m_in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Only the first line read after Open can lose these three bytes; later in the text they are
  // kept.
  if (m_bFirst && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  m_bFirst = false;
  return true;
}

std::string CTavrinTextFile::Upper(const std::string& line) {
  std::string upper = line;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string CTavrinTextFile::Slashes(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}
