/*
 * Reads and writes model files that carry only selected tables, leaving the file format itself to
 * CModelFile. Writing gathers the chosen tables into two temporary databases and hands those over;
 * reading clears both targets on failure.
 */
#include "refdbfile.h"

#include <algorithm>
#include <new>

#include "dbarchive.h"

namespace {

// Copies every record of from into the empty table to; false when it does not read back.
bool CopyRecords(const CClassBase& from, CClassBase& to) {
  // The copy goes through the archive form in memory, so it works for a class known only by its
  // base. Bytes left over count as failure, as does a refused read.
  std::vector<unsigned char> bytes;
  CDBArchive out(bytes);
  from.WriteRecords(out);
  CDBArchive in(bytes.data(), bytes.size());
  return to.ReadRecords(in, from.GetCount()) && in.GetRemaining() == 0;
}

}  // namespace

bool CRefDBFile::Read(const std::filesystem::path& path, DB_CDataBase& db, DB_CDataBase& dbPost) {
  try {
    if (CModelFile::Read(path, db, dbPost) == EModelFileStatus::Ok) return true;
  } catch (const std::bad_alloc&) {
  }
  // A refused read or exhausted memory can stop halfway, so both databases are emptied.
  db.ClearContents();
  dbPost.ClearContents();
  return false;
}

EModelFileStatus CRefDBFile::WriteTables(const std::filesystem::path& path, const DB_CDataBase& db,
                                         const DB_CDataBase& dbPost, const std::vector<UINT>& classIds) {
  DB_CDataBase outDb(DBKIND_MODEL);
  DB_CDataBase outPost(DBKIND_POST);
  outDb.SetDocSettings(db.GetDocSettings());
  for (UINT nID : classIds) {
    const CClassBase* from = db.GetClass(nID);
    CClassBase* to = outDb.GetClass(nID);
    if (!from) {
      from = dbPost.GetClass(nID);
      to = outPost.GetClass(nID);
    }
    // An id that neither database knows is skipped, and the file is still written.
    if (!from || !to) continue;
    if (!CopyRecords(*from, *to)) return EModelFileStatus::WriteFailed;
  }
  return CModelFile::Write(path, outDb, outPost);
}
