// Record tables. A table keeps plain records by 32-bit key, keys listed in ascending order.
//
// Writes:
//   TR_Add / TR_Modify / TR_Del   inside an open step they join it; outside any step each
//                                 makes a one-operation step of its own, named after the table
//                                 (GetTableName) with its UR_XXXX_CMD code, and commits it.
//   PrivateAdd / PrivateModify / PrivateDel
//                                 only inside an open step; without one they fail and change
//                                 nothing. Geometry operations and other multi-record edits use
//                                 these, so that nothing they do escapes the caller's step.
// Adding a key that exists (or key 0, which means "none" in records), modifying or deleting a
// key that does not exist, and any write into a step that was cancelled from inside all fail
// with FALSE and change nothing.
//
// A new table is a record struct (fields, kVersion, Serialize, operator==) plus
//   class CClassXxxx : public CRecordTable<T_XXXX_D> { DB_DECLARE_TABLE(CClassXxxx, id, XXXX) };
// and one line in the database's table list (database.cpp).
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

#include "dbarchive.h"
#include "dbchange.h"
#include "platform/base/types.h"

class DB_CDataBase;

class CClassBase {
 public:
  explicit CClassBase(DB_CDataBase* pDB) : m_pDB(pDB) {}
  virtual ~CClassBase() = default;
  CClassBase(const CClassBase&) = delete;
  CClassBase& operator=(const CClassBase&) = delete;

  DB_CDataBase* GetDB() const { return m_pDB; }

  virtual UINT GetClassID() const = 0;
  // The table's record code ("MEMB"): names its own steps.
  virtual const char* GetTableName() const = 0;
  // The layout version of the table's records in the model file.
  virtual UINT GetRecordVersion() const = 0;
  // The table's undo code of an operation (DBOP_ADD ... DBOP_CMD).
  int GetUndoCode(int nOp) const { return static_cast<int>(GetClassID()) * 10 + nOp; }

  virtual UINT GetCount() const = 0;
  virtual BOOL Exist(UINT nKey) const = 0;
  virtual void GetKeyList(std::vector<UINT>& keys) const = 0;
  // The largest key + 1; 1 for an empty table; 0 when the largest key is already 0xFFFFFFFF.
  virtual UINT GetNewKey() const = 0;
  virtual BOOL TR_Del(UINT nKey) = 0;
  virtual BOOL PrivateDel(UINT nKey) = 0;

  // For the database and the model file only.
  // Puts the table's record under key back to state (an empty state removes it); no step.
  virtual void RestoreState(UINT nKey, const std::any& state) = 0;
  // Writes every record (key, then fields) in key order.
  virtual void WriteRecords(CDBArchive& ar) const = 0;
  // Reads count records into this empty table; FALSE on a short or malformed block, a key of
  // 0 or keys not strictly ascending.
  virtual bool ReadRecords(CDBArchive& ar, UINT nCount) = 0;
  // Exchanges the records with a table of the same class; FALSE for another class.
  virtual bool SwapRecords(CClassBase& other) = 0;
  virtual void ClearRecords() = 0;

 protected:
  // Runs fnApply inside a step: the open one, or a one-operation step of its own when none is
  // open and bPrivate is false. FALSE when the write is refused.
  BOOL RunWrite(bool bPrivate, const std::function<BOOL()>& fnApply);
  // Appends an applied change to the open step.
  void RecordChange(T_DB_CHANGE&& change);

  DB_CDataBase* m_pDB;
};

template <class T_REC>
class CRecordTable : public CClassBase {
 public:
  using Record = T_REC;
  using RecordMap = std::map<UINT, T_REC>;

  explicit CRecordTable(DB_CDataBase* pDB) : CClassBase(pDB) {}

  BOOL Get(UINT nKey, T_REC& rec) const {
    auto it = m_records.find(nKey);
    if (it == m_records.end()) return FALSE;
    rec = it->second;
    return TRUE;
  }
  // The record or null; valid until the table changes.
  const T_REC* Find(UINT nKey) const {
    auto it = m_records.find(nKey);
    return it == m_records.end() ? nullptr : &it->second;
  }
  const RecordMap& GetRecords() const { return m_records; }

  UINT GetRecordVersion() const override { return T_REC::kVersion; }
  UINT GetCount() const override { return static_cast<UINT>(m_records.size()); }
  BOOL Exist(UINT nKey) const override { return m_records.count(nKey) ? TRUE : FALSE; }
  void GetKeyList(std::vector<UINT>& keys) const override {
    keys.clear();
    keys.reserve(m_records.size());
    for (const auto& kv : m_records) keys.push_back(kv.first);
  }
  UINT GetNewKey() const override {
    if (m_records.empty()) return 1;
    const UINT last = m_records.rbegin()->first;
    return last == 0xFFFFFFFFu ? 0 : last + 1;
  }

  BOOL TR_Add(UINT nKey, const T_REC& rec) {
    return RunWrite(false, [&] { return Apply(DBOP_ADD, nKey, &rec); });
  }
  BOOL TR_Modify(UINT nKey, const T_REC& rec) {
    return RunWrite(false, [&] { return Apply(DBOP_MFD, nKey, &rec); });
  }
  BOOL TR_Del(UINT nKey) override {
    return RunWrite(false, [&] { return Apply(DBOP_DEL, nKey, nullptr); });
  }
  BOOL PrivateAdd(UINT nKey, const T_REC& rec) {
    return RunWrite(true, [&] { return Apply(DBOP_ADD, nKey, &rec); });
  }
  BOOL PrivateModify(UINT nKey, const T_REC& rec) {
    return RunWrite(true, [&] { return Apply(DBOP_MFD, nKey, &rec); });
  }
  BOOL PrivateDel(UINT nKey) override {
    return RunWrite(true, [&] { return Apply(DBOP_DEL, nKey, nullptr); });
  }

  void RestoreState(UINT nKey, const std::any& state) override {
    if (!state.has_value())
      m_records.erase(nKey);
    else
      m_records[nKey] = std::any_cast<const T_REC&>(state);
  }

  void WriteRecords(CDBArchive& ar) const override {
    for (const auto& [key, rec] : m_records) {
      UINT k = key;
      T_REC copy = rec;  // Serialize serves both directions, so it takes a mutable record
      ar.Field(k);
      copy.Serialize(ar);
    }
  }

  bool ReadRecords(CDBArchive& ar, UINT nCount) override {
    if (!m_records.empty()) return false;
    UINT prev = 0;
    for (UINT i = 0; i < nCount; ++i) {
      UINT key = 0;
      ar.Field(key);
      T_REC rec{};
      rec.Serialize(ar);
      if (ar.IsFailed() || key == 0 || key <= prev) {
        m_records.clear();
        return false;
      }
      prev = key;
      m_records.emplace_hint(m_records.end(), key, std::move(rec));
    }
    return true;
  }

  bool SwapRecords(CClassBase& other) override {
    auto* p = dynamic_cast<CRecordTable<T_REC>*>(&other);
    if (!p || p->GetClassID() != GetClassID()) return false;
    m_records.swap(p->m_records);
    return true;
  }
  void ClearRecords() override { m_records.clear(); }

 private:
  BOOL Apply(int nOp, UINT nKey, const T_REC* pRec) {
    auto it = m_records.find(nKey);
    const bool bExists = it != m_records.end();
    if (nOp == DBOP_ADD ? (bExists || nKey == 0) : !bExists) return FALSE;
    T_DB_CHANGE change;
    change.nClassID = GetClassID();
    change.nKey = nKey;
    change.nOp = nOp;
    change.nUndoCode = GetUndoCode(nOp);
    if (bExists) change.before = it->second;
    if (pRec) change.after = *pRec;
    if (nOp == DBOP_ADD)
      m_records.emplace(nKey, *pRec);
    else if (nOp == DBOP_MFD)
      it->second = *pRec;
    else
      m_records.erase(it);
    RecordChange(std::move(change));
    return TRUE;
  }

  RecordMap m_records;
};

// Inside the body of a concrete table: its class id, undo codes, constructor and names.
#define DB_DECLARE_TABLE(cls, id, code)                                        \
 public:                                                                       \
  static constexpr UINT m_nClassID = id;                                       \
  static constexpr int UR_##code##_ADD = static_cast<int>(id) * 10 + DBOP_ADD; \
  static constexpr int UR_##code##_DEL = static_cast<int>(id) * 10 + DBOP_DEL; \
  static constexpr int UR_##code##_MFD = static_cast<int>(id) * 10 + DBOP_MFD; \
  static constexpr int UR_##code##_CMD = static_cast<int>(id) * 10 + DBOP_CMD; \
  explicit cls(DB_CDataBase* pDB = nullptr) : CRecordTable(pDB) {}             \
  UINT GetClassID() const override { return m_nClassID; }                      \
  const char* GetTableName() const override { return #code; }
