/*
 * Reads the records of one kind from a file and writes them into a database's tables, with a rule
 * per kind for records that meet ones already there. Import picks the method by kind number;
 * several methods only pair a table class with one of the templates below. A list is read before
 * the table is looked up, and an empty one counts as success, so a null database fails only when
 * there is something to write. The first refused write ends the import with the earlier records
 * still in place, so the caller has to cancel its step on FALSE.
 */
#include "refdbimporter.h"

#include <vector>

#include "platform/db/classbwtp.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classllct.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmctl.h"
#include "platform/db/classsect.h"
#include "platform/db/classseis.h"
#include "platform/db/classthik.h"
#include "platform/db/classtwop.h"
#include "platform/db/classwlwz.h"
#include "platform/db/database.h"
#include "platform/db/refdbfile.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/tablefind.h"
#include "refdbkinds.h"

namespace {

// Gives null for a null database, so the callers need just one test for a null database and a
// table that was not found.
template <class TABLE>
TABLE* Table(DB_CDataBase* pDB) {
  return pDB ? pDB->GetTable<TABLE>() : nullptr;
}

// Every record added as read, under the key the table hands out.
template <class TABLE>
BOOL AddAsRead(DB_CDataBase* pDB, const std::string& path) {
  std::vector<UINT> keys;
  std::vector<typename TABLE::Record> recs;
  CRefDBFile::GetListFromFile<TABLE>(path, keys, recs);
  // The file's keys serve only to tell whether it held records; they are not carried over to the
  // table.
  if (keys.empty()) return TRUE;
  TABLE* p = Table<TABLE>(pDB);
  if (!p) return FALSE;
  // A key is asked for again before each add, when the previous record is already in the table.
  for (const auto& rec : recs)
    if (!p->TR_Add(p->GetNewKey(), rec)) return FALSE;
  return TRUE;
}

// Every record under a new key: the first one the table hands out, then counting on from it,
// so that no record meets a key the table holds or ever held.
template <class TABLE>
BOOL AddUnderNewKeys(DB_CDataBase* pDB, const std::string& path) {
  std::vector<UINT> keys;
  std::vector<typename TABLE::Record> recs;
  CRefDBFile::GetListFromFile<TABLE>(path, keys, recs);
  if (keys.empty()) return TRUE;
  TABLE* p = Table<TABLE>(pDB);
  if (!p) return FALSE;
  // The table is asked once and the rest are counted up: with a first key of 12, three records get
  // 12, 13 and 14.
  const UINT nFirst = p->GetNewKey();
  // The last key is nFirst + size - 1 and must fit in 32 bits. Subtracting from the maximum tests
  // this without the sum wrapping round: from 0xFFFFFFFE two records fit (1 is not above 1) and
  // three are refused (2 is). The test comes before the first add, so a list that is too long
  // writes nothing.
  if (nFirst == 0 || recs.size() - 1 > 0xFFFFFFFFu - nFirst) return FALSE;
  for (size_t i = 0; i < recs.size(); ++i)
    if (!p->TR_Add(nFirst + static_cast<UINT>(i), recs[i])) return FALSE;
  return TRUE;
}

// A record whose name the table knows replaces that record; the others are added.
template <class TABLE>
BOOL ReplaceByName(DB_CDataBase* pDB, const std::string& path) {
  std::vector<UINT> keys;
  std::vector<typename TABLE::Record> recs;
  CRefDBFile::GetListFromFile<TABLE>(path, keys, recs);
  if (keys.empty()) return TRUE;
  TABLE* p = Table<TABLE>(pDB);
  if (!p) return FALSE;
  for (const auto& rec : recs) {
    // Key 0 means that no record has the name. The lookup is made afresh for each record, so a
    // name that comes twice in the file ends with the later record's data.
    const UINT nKey = DBGetKeyByName(*p, rec.strName);
    if (!(nKey != 0 ? p->TR_Modify(nKey, rec) : p->TR_Add(p->GetNewKey(), rec))) return FALSE;
  }
  return TRUE;
}

// A record of a name the table has takes a new name first.
template <class TABLE>
BOOL RenameOnClash(DB_CDataBase* pDB, const std::string& path) {
  std::vector<UINT> keys;
  std::vector<typename TABLE::Record> recs;
  CRefDBFile::GetListFromFile<TABLE>(path, keys, recs);
  if (keys.empty()) return TRUE;
  TABLE* p = Table<TABLE>(pDB);
  if (!p) return FALSE;
  for (auto& rec : recs) {
    // The incoming record gives way and the one in the table keeps its name. The test sees the
    // records added earlier in this loop too, so two records of one name within the file also end
    // up with different names.
    if (DBExistName(*p, rec.strName)) rec.strName = DBGetNewName(*p);
    if (!p->TR_Add(p->GetNewKey(), rec)) return FALSE;
  }
  return TRUE;
}

// The file's list of TABLE, or one default record when it has none.
template <class TABLE>
std::vector<typename TABLE::Record> ListOrDefault(const std::string& path) {
  std::vector<UINT> keys;
  std::vector<typename TABLE::Record> recs;
  CRefDBFile::GetListFromFile<TABLE>(path, keys, recs);
  // Guarantees at least one element, so that ImportLCD can call front() on the result without a
  // test of its own.
  if (keys.empty()) recs.assign(1, typename TABLE::Record{});
  return recs;
}

}  // namespace

BOOL CRefDBImporter::ImportMCD(DB_CDataBase* pDB, const std::string& szPath) { return AddAsRead<CClassMctl>(pDB, szPath); }

BOOL CRefDBImporter::ImportLCD(DB_CDataBase* pDB, const std::string& szPath) {
  std::vector<UINT> keys;
  std::vector<T_LDCT_D> ldcts;
  // This list alone decides whether there is anything to import: without it the file's other
  // tables are not even read.
  CRefDBFile::GetListFromFile<CClassLdct>(szPath, keys, ldcts);
  if (keys.empty()) return TRUE;
  CClassLdct* p = Table<CClassLdct>(pDB);
  if (!p) return FALSE;
  const std::vector<T_WIND_D> winds = ListOrDefault<CClassWind>(szPath);
  const std::vector<T_SEIS_D> seiss = ListOrDefault<CClassSeis>(szPath);
  const std::vector<T_SPKR_D> spkrs = ListOrDefault<CClassSpkr>(szPath);
  std::vector<T_SPFC_D> spfcs;
  CRefDBFile::GetListFromFile<CClassSpfc>(szPath, keys, spfcs);
  // A missing list becomes two default records here, not one, and the whole list is handed on,
  // while the other tables pass only their first record.
  if (keys.empty()) spfcs.assign(2, T_SPFC_D{});
  std::vector<T_LLCT_D> llcts = ListOrDefault<CClassLlct>(szPath);
  const std::vector<T_LCUG_D> lcugs = ListOrDefault<CClassLcug>(szPath);
  // Fill loads by listed slabs name slabs of the file's model, which this model does not have.
  T_LLCT_D& llct = llcts.front();
  // Only a record in use with mode 1 is altered; any other goes on as read. Mode and list change
  // together, since mode 1 with an emptied list would still ask for listed slabs.
  if (llct.bUse != 0 && llct.nMode == 1) {
    llct.nMode = 0;
    llct.slabs.clear();
  }
  // All seven parts go in through one call on the CClassLdct table, so the other tables are not
  // fetched here.
  return p->TR_Add_All(ldcts.front(), winds.front(), seiss.front(), spkrs.front(), spfcs, llct, lcugs.front());
}

BOOL CRefDBImporter::ImportDCD(DB_CDataBase* pDB, const std::string& szPath) {
  std::vector<UINT> keys;
  std::vector<T_DCTL_D> recs;
  CRefDBFile::GetListFromFile<CClassDctl>(szPath, keys, recs);
  if (keys.empty()) return TRUE;
  CClassDctl* p = Table<CClassDctl>(pDB);
  if (!p) return FALSE;
  // The records are changed in place, before the add, so the table never receives the foreign
  // keys.
  for (T_DCTL_D& rec : recs) {
    // The lists hold keys of the file's model.
    std::vector<UINT>().swap(rec.membs);
    std::vector<UINT>().swap(rec.groups);
    std::vector<UINT>().swap(rec.stories);
    if (!p->TR_Add(p->GetNewKey(), rec)) return FALSE;
  }
  return TRUE;
}

BOOL CRefDBImporter::ImportMATL(DB_CDataBase* pDB, const std::string& szPath) {
  // Names are not compared on this path or the next two: a record is added beside one of the same
  // name, not put in its place.
  return AddUnderNewKeys<CClassMatl>(pDB, szPath);
}
BOOL CRefDBImporter::ImportSECT(DB_CDataBase* pDB, const std::string& szPath) {
  return AddUnderNewKeys<CClassSect>(pDB, szPath);
}
BOOL CRefDBImporter::ImportTHIK(DB_CDataBase* pDB, const std::string& szPath) {
  return AddUnderNewKeys<CClassThik>(pDB, szPath);
}

BOOL CRefDBImporter::ImportLOAD(DB_CDataBase* pDB, const std::string& szPath) {
  // A file without the first list still goes on to the second, because an empty list answers TRUE.
  // If the second fails, the first list's changes are already made and are left to the caller's
  // cancel.
  return ReplaceByName<CClassBwtp>(pDB, szPath) && ReplaceByName<CClassSltp>(pDB, szPath);
}

BOOL CRefDBImporter::ImportWOPN(DB_CDataBase* pDB, const std::string& szPath) {
  std::vector<UINT> keys;
  std::vector<T_TWOP_D> recs;
  CRefDBFile::GetListFromFile<CClassTwop>(szPath, keys, recs);
  if (keys.empty()) return TRUE;
  CClassTwop* p = Table<CClassTwop>(pDB);
  if (!p) return FALSE;
  for (const T_TWOP_D& rec : recs)
    if (DBGetKeyFromData(*p, rec) == 0 && !p->TR_Add(p->GetNewKey(), rec)) return FALSE;
  return TRUE;
}

BOOL CRefDBImporter::ImportPOLD(DB_CDataBase* pDB, const std::string& szPath) {
  return RenameOnClash<CClassPhgt>(pDB, szPath);
}
BOOL CRefDBImporter::ImportNLCD(DB_CDataBase* pDB, const std::string& szPath) {
  return RenameOnClash<CClassIehp>(pDB, szPath);
}

// The database is passed on as given, so the caller has to choose it with IsResultKind first.
BOOL CRefDBImporter::Import(int nKind, DB_CDataBase* pDB, const std::string& szPath) {
  switch (nKind) {
    case CRefDBKinds::MCD: return ImportMCD(pDB, szPath);
    case CRefDBKinds::LCD: return ImportLCD(pDB, szPath);
    case CRefDBKinds::DCD: return ImportDCD(pDB, szPath);
    case CRefDBKinds::MATL: return ImportMATL(pDB, szPath);
    case CRefDBKinds::SECT: return ImportSECT(pDB, szPath);
    case CRefDBKinds::THIK: return ImportTHIK(pDB, szPath);
    case CRefDBKinds::LOAD: return ImportLOAD(pDB, szPath);
    case CRefDBKinds::WOPN: return ImportWOPN(pDB, szPath);
    case CRefDBKinds::POLD: return ImportPOLD(pDB, szPath);
    case CRefDBKinds::NLCD: return ImportNLCD(pDB, szPath);
    default: return FALSE;
  }
}

// CRefDBLoadDlg uses this both to choose the target database and to decide whether a second step
// is opened. A kind whose table moves to the other database has to change here as well.
bool CRefDBImporter::IsResultKind(int nKind) { return nKind == CRefDBKinds::POLD || nKind == CRefDBKinds::NLCD; }
