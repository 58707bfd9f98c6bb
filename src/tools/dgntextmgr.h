// Text tables: lines of separated fields, read and written by line number. The regression
// wizard's interface files are such tables.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"

// The fields of one line.
struct T_DGN_TEXTLINE_D {
  std::vector<std::string> fields;
};

// Lines by number, the first line is 1.
using CDgnTextTable = std::map<UINT, T_DGN_TEXTLINE_D>;

// Separator kinds:
//  1  fields end at a comma, a line end, or a space after a character; other spaces are skipped;
//     written joined by ", "
//  2  fields end at a line end or a space after a character; other spaces are skipped; joined by " "
//  3  fields end at a comma or a line end; each field is trimmed; joined by ","
//  4  the whole line is one field; joined by " "
// Fields have no length limit.
class CDgnTextMgr {
 public:
  virtual ~CDgnTextMgr() = default;

  // Empties the table and reads the whole file, one entry a line. FALSE only when the file
  // cannot be opened.
  BOOL ReadFile(const std::string& path, CDgnTextTable& table, int nKind);
  // Writes the lines in ascending number, an empty line for each number skipped; with the
  // double-space flag (kinds 1 to 3) every line is followed by an empty one. FALSE for an empty
  // table, a kind other than 1 to 4 (the file is left empty) or a file that cannot be written.
  BOOL WriteFile(const std::string& path, const CDgnTextTable& table, int nKind, BOOL bDoubleSpace);
  // One line's fields; FALSE at the end of the file or for a kind other than 1 to 4.
  BOOL ReadLine(FILE* pFile, std::vector<std::string>& fields, int nKind);
};
