// A workbook file filled in place of a spreadsheet program: a template is opened, cells of one
// sheet are written as inline texts that keep the template cell's style, parts of a text are
// set as subscripts, and the book is saved under another name. No other program is started.
// The same class reads a written book back (the texts and subscripts of its cells).
#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ooxmlpackage.h"

class CXlsxWorkbook {
 public:
  // Reads the book; false when it is no workbook.
  bool Open(const std::filesystem::path& path);
  bool IsOpen() const { return m_bOpen; }
  // Makes the sheet of that name (ASCII letters compared case-blind) the one written and read;
  // false when the book has none.
  bool SetActiveSheet(const std::string& name);
  // Writes a text (UTF-8, "\n" kept) into a cell ("C19") of the active sheet, making the row and
  // the cell where the sheet has none; false for a bad address or without an active sheet.
  bool SetValue(const std::string& cell, const std::string& text);
  // Sets nLength characters of the cell's text, from character nFirst (counted from 1), as
  // subscript; false when the cell has no text written by SetValue.
  bool SetSubscript(const std::string& cell, int nFirst, int nLength);
  // The file name of the opened book.
  std::string GetBookName() const { return m_strBookName; }
  // Saves the book to path (the book name is only checked against the opened one); the
  // calculation chain is dropped so that the reader recalculates. False with the system's cause
  // in *pErrno when the file cannot be written; an older file is then left as it was.
  bool SaveAs(const std::string& bookName, const std::filesystem::path& path, int* pErrno = nullptr);
  void Close();

  // Reading: the text of a cell of the active sheet (inline, shared or plain value; empty
  // when there is none) and its subscript ranges (first character from 1, length).
  std::string GetCellText(const std::string& cell) const;
  std::vector<std::pair<int, int>> GetSubscripts(const std::string& cell) const;
  // The names of the sheets in book order.
  std::vector<std::string> GetSheetNames() const;

  // A cell address split into its column (1 for A) and row; false when it is none.
  static bool ParseCell(const std::string& cell, int& nCol, int& nRow);

 private:
  pugi::xml_node FindCell(const std::string& cell) const;
  pugi::xml_node FindOrMakeCell(const std::string& cell);
  void StoreSheet();

  COoxmlPackage m_package;
  pugi::xml_document m_workbook;
  pugi::xml_document m_rels;
  pugi::xml_document m_sheet;
  pugi::xml_document m_shared;
  std::string m_strSheetPart;
  std::string m_strBookName;
  bool m_bOpen = false;
};
