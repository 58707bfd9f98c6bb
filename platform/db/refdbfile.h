// Reference files (docs/reference-db.md) are model files that hold a few tables: reading one
// table out of such a file, or out of any model file, without touching the open model, and
// writing a file of chosen tables through the model file's safe writer.
#pragma once

#include <filesystem>
#include <vector>

#include "database.h"
#include "modelfile.h"

class CRefDBFile {
 public:
  // Reads a model or reference file into two empty databases; false (both left empty) when the
  // model-file reader refuses it.
  static bool Read(const std::filesystem::path& path, DB_CDataBase& db, DB_CDataBase& dbPost);

  // The keys and records of TABLE in the file, in file order (ascending keys); none when the
  // file cannot be read or lacks the table. The table is looked for in the modelling database,
  // then in the result database.
  template <class TABLE>
  static void GetListFromFile(const std::filesystem::path& path, std::vector<UINT>& keys,
                              std::vector<typename TABLE::Record>& recs) {
    keys.clear();
    recs.clear();
    DB_CDataBase db(DBKIND_MODEL);
    DB_CDataBase dbPost(DBKIND_POST);
    if (!Read(path, db, dbPost)) return;
    const TABLE* p = db.GetTable<TABLE>();
    if (!p) p = dbPost.GetTable<TABLE>();
    if (p) p->GetList(keys, recs);
  }

  // Writes a model file that holds the records of the tables of classIds (taken from db, else
  // from dbPost) and empty tables otherwise, with db's settings. The target is replaced only
  // when the whole file was written.
  static EModelFileStatus WriteTables(const std::filesystem::path& path, const DB_CDataBase& db,
                                      const DB_CDataBase& dbPost, const std::vector<UINT>& classIds);
};
