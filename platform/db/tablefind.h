// Looking up the records of a table by their name (a record struct with strName) or by their
// whole value, and a name that no record of the table has yet.
#pragma once

#include <string>

#include "classbase.h"

// The key of the first record of that name (in key order); 0 when none has it.
template <class TABLE>
UINT DBGetKeyByName(const TABLE& table, const std::string& strName) {
  for (const auto& [k, r] : table.GetRecords())
    if (r.strName == strName) return k;
  return 0;
}

template <class TABLE>
BOOL DBExistName(const TABLE& table, const std::string& strName) {
  return DBGetKeyByName(table, strName) != 0 ? TRUE : FALSE;
}

// The key of the first record equal to rec; 0 when none is.
template <class TABLE>
UINT DBGetKeyFromData(const TABLE& table, const typename TABLE::Record& rec) {
  for (const auto& [k, r] : table.GetRecords())
    if (r == rec) return k;
  return 0;
}

// The table's code followed by the smallest number from 1 that gives a name no record has
// ("PHGT1", "PHGT2", ...).
template <class TABLE>
std::string DBGetNewName(const TABLE& table) {
  for (unsigned n = 1;; ++n) {
    std::string name = std::string(table.GetTableName()) + std::to_string(n);
    if (!DBExistName(table, name)) return name;
  }
}
