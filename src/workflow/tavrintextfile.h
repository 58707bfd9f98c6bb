// Reading the workflow's content and checklist files: UTF-8 text, lines ending in "\r\n" or "\n",
// a byte-order mark at the start dropped.
#pragma once

#include <fstream>
#include <string>

class CTavrinTextFile {
 public:
  // FALSE when the path names no readable file (a folder included).
  bool Open(const std::string& path);
  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string& line);

  // The line with its ASCII letters upper-cased (other bytes, Korean included, kept in place).
  static std::string Upper(const std::string& line);
  // "\" read as "/".
  static std::string Slashes(std::string text);

 private:
  std::ifstream m_in;
  bool m_bFirst = true;
};
