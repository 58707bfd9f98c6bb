/*
 * Splits a path string into directory, name and extension, tests whether the file exists, and
 * makes names fit for files. The splitting works on the text alone, with '/' as the separator, and
 * rests on NameStart and ExtDot.
 */
#include "filectrl.h"

#include <filesystem>

size_t CFileCtrl::NameStart() const {
  const size_t slash = m_path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

size_t CFileCtrl::ExtDot() const {
  const size_t dot = m_path.find_last_of('.');
  // A dot in a directory or at the start of the name begins no extension: "a.b/c" and ".profile"
  // have none.
  if (dot == std::string::npos || dot <= NameStart()) return std::string::npos;
  return dot;
}

BOOL CFileCtrl::FileExists() const {
  std::error_code ec;
  if (m_path.empty()) return FALSE;
  const auto status = std::filesystem::status(m_path, ec);
  return (!ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status)) ? TRUE : FALSE;
}

std::string CFileCtrl::GetFileExt() const {
  const size_t dot = ExtDot();
  return dot == std::string::npos ? std::string() : m_path.substr(dot + 1);
}

std::string CFileCtrl::GetFilePath() const { return m_path.substr(0, NameStart()); }

std::string CFileCtrl::GetFileName() const {
  const size_t start = NameStart();
  const size_t dot = ExtDot();
  // Only the last extension goes: "/x/a.tar.gz" gives "a.tar".
  return m_path.substr(start, (dot == std::string::npos ? m_path.size() : dot) - start);
}

std::string CFileCtrl::GetFileNameExt() const { return m_path.substr(NameStart()); }

std::string CFileCtrl::GetFilePathName() const {
  const size_t dot = ExtDot();
  return dot == std::string::npos ? m_path : m_path.substr(0, dot);
}

std::string CFileCtrl::ConvertToValidFileName(const std::string& name) {
  static const std::string kNotAllowed = "/\\:*?\"<>|";
  std::string out;
  out.reserve(name.size() + 1);
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so UTF-8 characters stay whole.
    out += (u < 0x20 || u == 0x7f || kNotAllowed.find(c) != std::string::npos) ? '_' : c;
  }
  // An empty name becomes "_" and ".." becomes "_..", so the result is never empty, hidden or a
  // directory reference.
  if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
  return out;
}
