// The one way engines write the result database.
//
//   CResultWriter w(mdb.GetDBPost());
//   w.Begin(run);                          // a step on the result database; the replacement
//   w.ReplaceTable<CClassPNode>(nodes);    //   the run's kind asks for
//   UINT set = w.AddSet({CASE_KIND_STATIC, 1, 0, RESULT_FAMILY_STATIC});
//   w.AddValue<CClassDisp>(row);           // row.nSetK = set
//   w.Commit();                            // adds the run record
//
// The write is all or nothing. Its step leaves no undo entry: the commit empties the result
// database's undo and redo lists (the modelling database's stay) and broadcasts update code 3
// once, naming the result database and every record it changed. Abort, an open writer going out
// of scope, or a commit after any refused call takes everything back and broadcasts nothing.
//
// Replacement rules, applied inside the step:
// - a generation (RUN_KIND_GENERATION) empties the analysis-model tables and the tables of the
//   modal and design families, and drops every set with its value rows and every strength and
//   checker record: they belonged to the old model;
// - any other run replaces the families it writes: the families of its run record at Begin, the
//   family of each set it adds and of each family table it replaces, when first seen; the sets of
//   those families that the database held are dropped with their value rows, and their tables
//   (the modes and eigen cases of the eigen family, the spectrum cases of the spectrum family,
//   the design results and group design records of each design family) emptied. Other families stay (a design leaves the static sets alone).
// The run record that Commit adds holds the families of the record given to Begin, of every set
// added and of every family table replaced.
#pragma once

#include <map>
#include <type_traits>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultvalues.h"

class CResultWriter {
 public:
  explicit CResultWriter(DB_CDataBase* pDBPost);
  ~CResultWriter();
  CResultWriter(const CResultWriter&) = delete;
  CResultWriter& operator=(const CResultWriter&) = delete;

  // Opens the write of one run. FALSE (nothing opened) when the database is not a result
  // database, a step is open on it, or this writer is open.
  BOOL Begin(const T_PRUN_D& run);
  BOOL IsOpen() const;
  // TRUE once a call of the open write was refused: its commit will fail.
  BOOL IsFailed() const { return m_bFailed ? TRUE : FALSE; }
  // The run record Commit adds (the engine may still set its end time and state).
  T_PRUN_D& GetRun() { return m_run; }

  // Makes a table hold exactly these records (keys not 0). Refused for the run, set and value
  // tables, which only the writer fills, and for checker keys outside the check codes.
  template <class TABLE>
  BOOL ReplaceTable(const typename TABLE::RecordMap& recs) {
    return ReplaceTable<TABLE>(typename TABLE::RecordMap(recs));
  }
  // The same, taking the records over (recs is left empty).
  template <class TABLE>
  BOOL ReplaceTable(typename TABLE::RecordMap&& recs);

  // Adds a set to the directory; its key, 0 when refused: the family is not exactly one family
  // bit, or the directory already holds the same address and family.
  UINT AddSet(const T_PRSET_D& set);

  // Adds a value row; its row key, 0 when refused: the set has no directory entry, or the table
  // holds a row of the same set and entity.
  template <class TABLE>
  UINT AddValue(const typename TABLE::Record& rec);

  // Adds the run record and ends the write. FALSE, with nothing written and nothing broadcast,
  // when the writer is not open or a call was refused.
  BOOL Commit();
  // Takes back everything the write did; nothing is broadcast.
  void Abort();
  // The key of the run record of the last commit, 0 before.
  UINT GetRunKey() const { return m_nRunK; }

  // The class ids of the analysis-model tables (the tables a generation empties).
  static bool IsAnalysisModelClass(UINT nClassID);
  // The family a table's records belong to (the modal and design tables), 0 for the other tables.
  static UINT GetTableFamily(UINT nClassID);

 private:
  // Marks the write failed; the value for a refused call.
  UINT Fail() {
    m_bFailed = true;
    return 0;
  }
  bool CanWrite() const { return IsOpen() && !m_bFailed; }
  bool IsWriterTable(const CClassBase* p) const;
  // Deletes every record of a table inside the step.
  bool EmptyTable(CClassBase* p);
  // Drops the sets of the families (bits) with their value rows and empties their tables, once
  // per family and write.
  bool ReplaceFamilies(UINT nFamilies);

  DB_CDataBase* m_pDB;
  CDBCommand m_cmd;
  T_PRUN_D m_run;
  UINT m_nReplaced = 0;  // families already replaced in this write
  UINT m_nRunK = 0;
  bool m_bFailed = false;
};

template <class TABLE>
BOOL CResultWriter::ReplaceTable(typename TABLE::RecordMap&& recs) {
  if (!CanWrite()) return Fail();
  TABLE* p = m_pDB->GetTable<TABLE>();
  if (!p || IsWriterTable(p)) return Fail();
  // A table of a family is that family's result: the write replaces the family first.
  if (const UINT nFamily = GetTableFamily(TABLE::m_nClassID)) {
    if (!ReplaceFamilies(nFamily)) return Fail();
    m_run.nFamilies |= nFamily;
  }
  if constexpr (std::is_same_v<TABLE, CClassPChkr>) {
    if (!recs.empty() &&
        (recs.begin()->first < T_PCHKR_D::kFirstCheckCode || recs.rbegin()->first > T_PCHKR_D::kLastCheckCode))
      return Fail();
  }
  // A refused call leaves the step half done; the failed write is taken back as a whole.
  return p->PrivateReplaceAll(std::move(recs)) ? TRUE : Fail();
}

template <class TABLE>
UINT CResultWriter::AddValue(const typename TABLE::Record& rec) {
  static_assert(std::is_base_of_v<IResultValueTable, TABLE>, "AddValue takes a value table");
  if (!CanWrite()) return Fail();
  TABLE* p = m_pDB->GetTable<TABLE>();
  const CClassPRset* pSets = m_pDB->GetTable<CClassPRset>();
  if (!p || !pSets || !pSets->Exist(rec.nSetK) || p->FindKey(rec.nSetK, rec.nEntityK)) return Fail();
  const UINT nKey = p->GetNewKey();
  if (nKey == 0 || !p->PrivateAdd(nKey, rec)) return Fail();
  return nKey;
}
