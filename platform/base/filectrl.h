// The parts of a file path: folder, name, extension.
#pragma once

#include <string>

#include "types.h"

class CFileCtrl {
 public:
  CFileCtrl() = default;
  explicit CFileCtrl(const std::string& path) : m_path(path) {}

  // Sets the whole path (folder, name and extension).
  void SetFilePathNameExt(const std::string& path) { m_path = path; }
  const std::string& GetFilePathNameExt() const { return m_path; }

  // TRUE when the path names a file that exists (a folder is no file).
  BOOL FileExists() const;
  // "/m/house.tvlq": "tvlq", "/m/", "house", "house.tvlq", "/m/house". A name without a dot, or
  // whose only dot is its first character, has no extension.
  std::string GetFileExt() const;
  std::string GetFilePath() const;
  std::string GetFileName() const;
  std::string GetFileNameExt() const;
  std::string GetFilePathName() const;

  // The name as a file name in one folder: path separators, the characters ":*?\"<>|" and
  // control characters become "_", and a name that is empty or begins with a dot gets a leading
  // "_", so it can neither leave its folder nor name a hidden file.
  static std::string ConvertToValidFileName(const std::string& name);

 private:
  // The position of the extension's dot in m_path, or npos.
  size_t ExtDot() const;
  size_t NameStart() const;

  std::string m_path;
};
