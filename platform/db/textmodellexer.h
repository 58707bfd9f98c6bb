// The lexical rules shared by the two text model formats (docs/text-model.md): UTF-8 lines,
// section lines "*KEYWORD" with an optional ";" comment after the keyword, records of
// comma-separated fields with blanks around fields ignored, empty fields and a trailing comma
// allowed, numbers in the C locale whatever the user's locale.
#pragma once

#include <string>
#include <vector>

struct T_TEXT_RECORD {
  int nLine = 0;                    // 1-based line number in the text
  std::vector<std::string> fields;  // trimmed; a trailing empty field after the last comma is dropped
  std::string strRaw;               // the line as it stands, without its end
};

struct T_TEXT_SECTION {
  std::string strName;  // the keyword after "*", upper-cased
  int nLine = 0;
  std::vector<T_TEXT_RECORD> records;
};

class CTextModelLexer {
 public:
  // Splits the text into sections. Blank lines are dropped everywhere. FALSE, with the line
  // number in nBadLine, when a record stands before the first section line.
  static bool Split(const std::string& text, std::vector<T_TEXT_SECTION>& sections, int& nBadLine);
  // TRUE when the first non-blank line of the text is a section line.
  static bool StartsWithSection(const std::string& text);

  // Field readers: FALSE for text that is not entirely one number (blanks already trimmed).
  static bool ParseDouble(const std::string& s, double& v);
  static bool ParseInt(const std::string& s, long long& v);
  // A number formatted for a file: the shortest text that reads back as the same double.
  static std::string FormatDouble(double v);
};

// The scale between a file's unit of one quantity kind and the database's current unit. Where
// the two differ by a power of ten (mm, cm, m; N, kN), the decimal point is moved in the text, so
// that a value written and read back is the same double; otherwise the value is converted.
class CTextUnitScale {
 public:
  CTextUnitScale(int nFileForceUnit, int nFileLengthUnit, int nKind);
  // A file value in the current unit; FALSE for text that is no number.
  bool Read(const std::string& s, double& v) const;
  // A current-unit value as file text.
  std::string Write(double v) const;

 private:
  int m_nForce, m_nLength, m_nKind;
  int m_nShift = 0;  // file value x 10^shift = current value
  bool m_bDecimal = false;
};
