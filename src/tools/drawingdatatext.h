// The line grammar of the drawing-data text file: a keyword line ("*STORY"), record lines that
// begin with two blanks and join their fields with ", ", one empty line after a section.
// Integers print as "%d", reals as "%g", both in the C locale; a text goes out quoted or bare as
// its format asks, with a double quote turned into a single quote and a line break into a blank
// so that no name can break a line of the file. Lists go on one line and an empty list writes no
// line at all. Everything is collected in memory; the caller puts it into the file.
#pragma once

#include <string>
#include <vector>

#include "platform/db/point3d.h"

class CDrawingDataText {
 public:
  // "*KEYWORD\n".
  void Keyword(const char* keyword);
  // Starts a record line ("  ") and ends a line ("\n").
  void Begin(const char* indent = "  ") {
    m_text += indent;
    m_bFirst = true;
  }
  void End() { m_text += '\n'; }
  void EmptyLine() { m_text += '\n'; }
  // One field: the first of a line follows the two blanks, every further one ", ".
  void Int(long long n);
  void Real(double d);
  void Quoted(const std::string& text);
  void Bare(const std::string& text);
  // Raw text as it stands (fixed texts of the program).
  void Raw(const char* text) { m_text += text; }
  // The lists: one line, nothing for an empty list.
  void IntList(const std::vector<long long>& items);
  void PairList(const std::vector<std::pair<double, double>>& items);
  void TripleList(const std::vector<T_POINT3D>& items);

  const std::string& GetText() const { return m_text; }
  size_t GetSize() const { return m_text.size(); }

  // The text as written between quotes.
  static std::string Clean(const std::string& text);
  static std::string FormatReal(double d);

 private:
  void Separator();
  std::string m_text;
  bool m_bFirst = true;
};
