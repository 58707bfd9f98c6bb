// Named sections the section forms offer to fill their shape and sizes from: the sections of
// the section reference files, the shipped ones (the rolled H-shapes) first, then the user's.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/classsect.h"
#include "src/create/sectdlg.h"

struct T_SECT_LIB_ROW {
  std::string strTitle;  // the reference file's title
  std::string strLabel;  // what the form lists: "title: section name"
  T_SECT_D sect;
};

class CSectLibrary {
 public:
  // The named sections of every section reference file found directly in the folders, file by
  // file in the listing's order and in each file by key. Unreadable files give none.
  static std::vector<T_SECT_LIB_ROW> Load(const std::vector<std::filesystem::path>& folders);
  // The same over the shipped and the user's reference folders.
  static std::vector<T_SECT_LIB_ROW> Load();

  // Writes the row's kind, shape and four sizes into a form's fields; the name is taken too
  // when the form's is empty. Number, key and member type stay.
  static void Apply(const T_SECT_LIB_ROW& row, T_DLG_FIELDS& fields);
};
