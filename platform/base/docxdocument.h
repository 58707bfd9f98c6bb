// A Word document filled through its bookmarks in place of a word processor: the runs between a
// bookmark's start and its end are replaced by one run of the given text, which keeps the first
// run's properties ("\n" becomes a line break), and marking a bookmark turns the empty box "□"
// it encloses into the filled box "■". No other program is started. The same class reads a
// written document back (the text of a bookmark).
#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ooxmlpackage.h"

class CDocxDocument {
 public:
  static constexpr const char* kEmptyBox = "□";
  static constexpr const char* kFilledBox = "■";

  // Reads the document; false when it is no Word document.
  bool Load(const std::filesystem::path& path);
  bool IsLoaded() const { return m_bLoaded; }
  // False when the document has no bookmark of that name (or it has no end).
  bool InsertText(const std::string& bookmark, const std::string& text);
  // bMark: "□" becomes "■"; else "■" becomes "□". False without that bookmark.
  bool MarkBookmark(const std::string& bookmark, bool bMark = true);
  // False with the system's cause in *pErrno when the file cannot be written; an older file is
  // then left as it was.
  bool Save(const std::filesystem::path& path, int* pErrno = nullptr);
  void Close();

  // Reading: the text between a bookmark's start and end, line breaks as "\n"; false without
  // that bookmark.
  bool GetBookmarkText(const std::string& bookmark, std::string& text) const;
  std::vector<std::string> GetBookmarkNames() const;

 private:
  // The runs between the bookmark's start and its end, in document order; false without the
  // bookmark or its end.
  bool CollectRuns(const std::string& bookmark, pugi::xml_node& start, std::vector<pugi::xml_node>& runs) const;

  COoxmlPackage m_package;
  pugi::xml_document m_doc;
  bool m_bLoaded = false;
};
