// Record tables. A table keeps plain records by 32-bit key, keys listed in ascending order.
//
// Writes:
//   TR_Add / TR_Modify / TR_Del   inside an open step they join it; outside any step each
//                                 makes a one-operation step of its own, named by the operation
//                                 ("추가 : ", "수정 : ", "삭제 : ") and the table's display name
//                                 (GetDataName), with its UR_XXXX_CMD code, and commits it.
//   PrivateAdd / PrivateModify / PrivateDel
//                                 only inside an open step; without one they fail and change
//                                 nothing. Geometry operations and other multi-record edits use
//                                 these, so that nothing they do escapes the caller's step.
//   PrivateReplaceAll / PrivateDelAll
//                                 only inside an open step: the table holds exactly the given
//                                 records (none). The step keeps the write as one change that
//                                 holds the records before it, not a copy of every record (nor
//                                 of those after it: undo and redo exchange the two); listeners,
//                                 cancel, undo and redo see it as the deletes, modifies and adds
//                                 that have the same effect.
// Adding a key that exists (or key 0, which means "none" in records), and modifying or deleting
// a key that does not exist fail with FALSE and change nothing, and so does a write of a record
// whose values the table refuses (IsRecordValid: a node with a coordinate that is not finite).
//
// Keys never come back: GetNewKey is one more than the largest key the table has ever held
// (kept with the table and saved with the model), so an undone add or a deleted record never
// lends its key to a newer one. A table may begin its keys above 1 (GetFirstKey).
//
// A new table is a record struct (fields, kVersion, Serialize, operator==) plus
//   class CClassXxxx : public CRecordTable<T_XXXX_D> { DB_DECLARE_TABLE(CClassXxxx, id, XXXX) };
// with DB_DEFINE_TABLE(CClassXxxx) in the header's source file, and one line in the database's
// table list (database.cpp).
#pragma once

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dbarchive.h"
#include "dbchange.h"
#include "platform/base/arena.h"
#include "platform/base/types.h"

class DB_CDataBase;

// The records of a table by key, in ascending key order, in an arena of the table's own.
template <class T_REC>
using DBRecordMap = CPoolMap<UINT, T_REC>;

class CClassBase {
 public:
  explicit CClassBase(DB_CDataBase* pDB) : m_pDB(pDB) {}
  virtual ~CClassBase() = default;
  CClassBase(const CClassBase&) = delete;
  CClassBase& operator=(const CClassBase&) = delete;

  DB_CDataBase* GetDB() const { return m_pDB; }

  virtual UINT GetClassID() const = 0;
  // The table's record code ("MEMB").
  virtual const char* GetTableName() const = 0;
  // The table's display name: names the steps of its writes.
  virtual std::string GetDataName() const { return GetTableName(); }
  // The first key the table hands out.
  virtual UINT GetFirstKey() const { return 1; }
  // The largest key the table has ever held (0: none); the model file keeps it.
  UINT GetLargestKeyEver() const { return m_nLargestKeyEver; }
  void SetLargestKeyEver(UINT nKey) { m_nLargestKeyEver = nKey; }
  // The layout version of the table's records in the model file, and the oldest layout it still
  // reads (a record struct that grew says so with kOldestVersion).
  virtual UINT GetRecordVersion() const = 0;
  virtual UINT GetOldestRecordVersion() const { return GetRecordVersion(); }
  // The table's undo code of an operation (DBOP_ADD ... DBOP_CMD).
  int GetUndoCode(int nOp) const { return static_cast<int>(GetClassID()) * 10 + nOp; }

  virtual UINT GetCount() const = 0;
  virtual BOOL Exist(UINT nKey) const = 0;
  virtual void GetKeyList(std::vector<UINT>& keys) const = 0;
  // One more than the largest key ever held (at least GetFirstKey); 0 when that is already
  // 0xFFFFFFFF.
  virtual UINT GetNewKey() const = 0;
  virtual BOOL TR_Del(UINT nKey) = 0;
  virtual BOOL PrivateDel(UINT nKey) = 0;
  // Inside the open step: puts a copy of the record under nFrom at nTo (added or replaced).
  virtual BOOL PrivateCopy(UINT nFrom, UINT nTo) = 0;
  // Inside the open step: deletes every record, as one change of the step.
  virtual BOOL PrivateDelAll() = 0;

  // For the database and the model file only.
  // Puts the table's record under key back to state (an empty state removes it); no step.
  virtual void RestoreState(UINT nKey, const std::any& state) = 0;
  // Exchanges the table's records with those of a whole-table write's state (the records on
  // the other side of the write); no step.
  virtual void ExchangeRecords(std::any& state) = 0;
  // Writes every record (key, then fields) in key order.
  virtual void WriteRecords(CDBArchive& ar) const = 0;
  // The records as the model digest reads them: as the file writes them, less the fields an
  // analysis never reads (a table with such fields leaves them out here).
  virtual void WriteDigestRecords(CDBArchive& ar) const { WriteRecords(ar); }
  // Reads count records into this empty table; FALSE on a short or malformed block, a key of
  // 0, keys not strictly ascending or a record the table refuses (IsRecordValid).
  virtual bool ReadRecords(CDBArchive& ar, UINT nCount) = 0;
  // Exchanges the records with a table of the same class; FALSE for another class.
  virtual bool SwapRecords(CClassBase& other) = 0;
  virtual void ClearRecords() = 0;

  // Tests only: after nAfter more record writes (of any table) have run, the next one is refused
  // as if the table had refused its record; then writes run again (negative: no refusal).
  static void RefuseWriteAfterForTest(int nAfter);

 protected:
  // A number no table of the process has had before (see CRecordTable::GetContentStamp).
  static uint64_t NewContentStamp();
  // Runs fnApply inside a step: the open one, or a one-operation step of its own when none is
  // open and bPrivate is false. FALSE when the write is refused.
  BOOL RunWrite(bool bPrivate, int nOp, const std::function<BOOL()>& fnApply);
  // Appends an applied change to the open step.
  void RecordChange(T_DB_CHANGE&& change);
  void NoteKey(UINT nKey) {
    if (nKey > m_nLargestKeyEver) m_nLargestKeyEver = nKey;
  }

  DB_CDataBase* m_pDB;
  UINT m_nLargestKeyEver = 0;
};

template <class T_REC>
class CRecordTable : public CClassBase {
 public:
  using Record = T_REC;
  using RecordMap = DBRecordMap<T_REC>;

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
  // Stands for the records as they are: every change of them takes a number no table has had
  // before, and a swap carries it along with them. What was worked out from the records (on
  // another thread, say) still holds while the number is the same.
  uint64_t GetContentStamp() const { return m_nContentStamp; }

  UINT GetRecordVersion() const override { return T_REC::kVersion; }
  UINT GetOldestRecordVersion() const override {
    if constexpr (requires { T_REC::kOldestVersion; })
      return T_REC::kOldestVersion;
    else
      return T_REC::kVersion;
  }
  UINT GetCount() const override { return static_cast<UINT>(m_records.size()); }
  BOOL Exist(UINT nKey) const override { return m_records.count(nKey) ? TRUE : FALSE; }
  void GetKeyList(std::vector<UINT>& keys) const override {
    keys.clear();
    keys.reserve(m_records.size());
    for (const auto& kv : m_records) keys.push_back(kv.first);
  }
  UINT GetNewKey() const override {
    UINT last = m_nLargestKeyEver;
    if (!m_records.empty() && m_records.rbegin()->first > last) last = m_records.rbegin()->first;
    if (last < GetFirstKey()) return GetFirstKey();
    return last == 0xFFFFFFFFu ? 0 : last + 1;
  }
  // Keys in descending order.
  void GetKeyListReverse(std::vector<UINT>& keys) const {
    keys.clear();
    keys.reserve(m_records.size());
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) keys.push_back(it->first);
  }
  // Keys and records in ascending key order.
  void GetList(std::vector<UINT>& keys, std::vector<T_REC>& recs) const {
    keys.clear();
    recs.clear();
    keys.reserve(m_records.size());
    recs.reserve(m_records.size());
    for (const auto& [k, r] : m_records) {
      keys.push_back(k);
      recs.push_back(r);
    }
  }

  BOOL TR_Add(UINT nKey, const T_REC& rec) {
    return RunWrite(false, DBOP_ADD, [&] { return Apply(DBOP_ADD, nKey, &rec); });
  }
  // Adds each key with its record (or every key with the one record): all or nothing.
  BOOL TR_Add(const std::vector<UINT>& keys, const std::vector<T_REC>& recs) {
    if (keys.size() != recs.size() && recs.size() != 1) return FALSE;
    return RunWrite(false, DBOP_ADD, [&] {
      return ApplyAll(DBOP_ADD, keys, [&](size_t i) { return &recs[recs.size() == 1 ? 0 : i]; });
    });
  }
  BOOL TR_Modify(UINT nKey, const T_REC& rec) {
    return RunWrite(false, DBOP_MFD, [&] { return Apply(DBOP_MFD, nKey, &rec); });
  }
  BOOL TR_Modify(const std::vector<UINT>& keys, const std::vector<T_REC>& recs) {
    if (keys.size() != recs.size()) return FALSE;
    return RunWrite(false, DBOP_MFD, [&] { return ApplyAll(DBOP_MFD, keys, [&](size_t i) { return &recs[i]; }); });
  }
  // Adds the record, or modifies it when the key exists.
  BOOL TR_Replace(UINT nKey, const T_REC& rec) {
    return RunWrite(false, DBOP_MFD, [&] { return Apply(m_records.count(nKey) ? DBOP_MFD : DBOP_ADD, nKey, &rec); });
  }
  BOOL TR_Del(UINT nKey) override {
    return RunWrite(false, DBOP_DEL, [&] { return Apply(DBOP_DEL, nKey, nullptr); });
  }
  BOOL TR_Del(const std::vector<UINT>& keys) {
    return RunWrite(false, DBOP_DEL, [&] { return ApplyAll(DBOP_DEL, keys, [](size_t) { return nullptr; }); });
  }
  BOOL PrivateAdd(UINT nKey, const T_REC& rec) {
    return RunWrite(true, DBOP_ADD, [&] { return Apply(DBOP_ADD, nKey, &rec); });
  }
  BOOL PrivateModify(UINT nKey, const T_REC& rec) {
    return RunWrite(true, DBOP_MFD, [&] { return Apply(DBOP_MFD, nKey, &rec); });
  }
  BOOL PrivateDel(UINT nKey) override {
    return RunWrite(true, DBOP_DEL, [&] { return Apply(DBOP_DEL, nKey, nullptr); });
  }
  BOOL PrivateCopy(UINT nFrom, UINT nTo) override {
    const T_REC* p = Find(nFrom);
    if (!p) return FALSE;
    const T_REC rec = *p;
    return RunWrite(true, DBOP_ADD, [&] { return Apply(m_records.count(nTo) ? DBOP_MFD : DBOP_ADD, nTo, &rec); });
  }
  // Inside the open step: the table holds exactly recs afterwards, which it takes over (recs is
  // left empty). A record equal to the one under its key is no change. FALSE, with nothing
  // changed, for key 0 or a record the table refuses.
  BOOL PrivateReplaceAll(RecordMap&& recs) {
    return RunWrite(true, DBOP_MFD, [&] { return ApplyTable(std::move(recs)); });
  }
  BOOL PrivateDelAll() override { return PrivateReplaceAll(RecordMap()); }

  void RestoreState(UINT nKey, const std::any& state) override {
    auto it = m_records.find(nKey);
    if (!state.has_value()) {
      if (it == m_records.end()) return;
      OnRecordChanging(nKey, &it->second, nullptr);
      m_records.erase(it);
    } else {
      const T_REC& rec = std::any_cast<const T_REC&>(state);
      OnRecordChanging(nKey, it == m_records.end() ? nullptr : &it->second, &rec);
      m_records[nKey] = rec;
      NoteKey(nKey);
    }
    m_nContentStamp = NewContentStamp();
  }

  void ExchangeRecords(std::any& state) override {
    m_records.swap(std::any_cast<RecordMap&>(state));
    if (!m_records.empty()) NoteKey(m_records.rbegin()->first);
    m_nContentStamp = NewContentStamp();
    OnRecordsReset();
  }

  void WriteRecords(CDBArchive& ar) const override {
    for (const auto& [key, rec] : m_records) {
      UINT k = key;
      ar.Field(k);
      // Serialize serves both directions, so it takes a mutable record; storing only reads it.
      const_cast<T_REC&>(rec).Serialize(ar);
    }
  }

  bool ReadRecords(CDBArchive& ar, UINT nCount) override {
    if (!m_records.empty()) return false;
    m_nContentStamp = NewContentStamp();
    UINT prev = 0;
    for (UINT i = 0; i < nCount; ++i) {
      UINT key = 0;
      ar.Field(key);
      T_REC rec{};
      rec.Serialize(ar);
      if (ar.IsFailed() || key == 0 || key <= prev || !IsRecordValid(rec)) {
        m_records.clear();
        OnRecordsReset();
        return false;
      }
      prev = key;
      m_records.emplace_hint(m_records.end(), key, std::move(rec));
      NoteKey(key);
    }
    OnRecordsReset();
    return true;
  }

  bool SwapRecords(CClassBase& other) override {
    auto* p = dynamic_cast<CRecordTable<T_REC>*>(&other);
    if (!p || p->GetClassID() != GetClassID()) return false;
    m_records.swap(p->m_records);
    std::swap(m_nLargestKeyEver, p->m_nLargestKeyEver);
    std::swap(m_nContentStamp, p->m_nContentStamp);
    OnRecordsSwapped(*p);
    return true;
  }
  void ClearRecords() override {
    m_records.clear();
    m_nContentStamp = NewContentStamp();
    m_nLargestKeyEver = 0;
    OnRecordsReset();
  }

 protected:
  // Tables that keep indices of their records override these two: the first hears of every
  // single change before it is made (before or after is null for an add or a delete), the
  // second of a wholesale change (read, swap, clear) after it was made.
  virtual void OnRecordChanging(UINT /*nKey*/, const T_REC* /*before*/, const T_REC* /*after*/) {}
  virtual void OnRecordsReset() {}
  // After the records of two tables of the class were swapped: both reset, unless the table
  // takes along the indices that follow their records.
  virtual void OnRecordsSwapped(CRecordTable& other) {
    OnRecordsReset();
    other.OnRecordsReset();
  }
  // Tables with rules for the values of their records override this: a write (add, modify,
  // copy) of a record it refuses fails and changes nothing, and a file that holds one is damaged.
  virtual bool IsRecordValid(const T_REC& /*rec*/) const { return true; }

 private:
  BOOL Apply(int nOp, UINT nKey, const T_REC* pRec) {
    auto it = m_records.find(nKey);
    const bool bExists = it != m_records.end();
    if (nOp == DBOP_ADD ? (bExists || nKey == 0) : !bExists) return FALSE;
    if (pRec && !IsRecordValid(*pRec)) return FALSE;
    T_DB_CHANGE change;
    change.nClassID = GetClassID();
    change.nKey = nKey;
    change.nOp = nOp;
    change.nUndoCode = GetUndoCode(nOp);
    if (bExists) change.before = it->second;
    if (pRec) change.after = *pRec;
    OnRecordChanging(nKey, bExists ? &it->second : nullptr, pRec);
    if (nOp == DBOP_ADD) {
      m_records.emplace(nKey, *pRec);
      NoteKey(nKey);
    } else if (nOp == DBOP_MFD)
      it->second = *pRec;
    else
      m_records.erase(it);
    m_nContentStamp = NewContentStamp();
    RecordChange(std::move(change));
    return TRUE;
  }
  // Makes the table hold exactly recs, as one change of the step: the records before go into
  // the change whole. Those after are not copied: undoing the change exchanges the table's
  // records with the change's, so the change then holds them for a redo.
  BOOL ApplyTable(RecordMap&& recs) {
    if (!recs.empty() && recs.begin()->first == 0) return FALSE;
    for (const auto& kv : recs)
      if (!IsRecordValid(kv.second)) return FALSE;
    // The operations a write of record after record would make: the deletes, then the
    // modifies and adds in key order.
    auto ops = std::make_shared<std::vector<T_DB_KEY_OP>>();
    auto nit = recs.begin();
    for (const auto& kv : m_records) {
      while (nit != recs.end() && nit->first < kv.first) ++nit;
      if (nit == recs.end() || nit->first != kv.first) ops->push_back({kv.first, DBOP_DEL});
    }
    auto oit = m_records.begin();
    for (const auto& kv : recs) {
      while (oit != m_records.end() && oit->first < kv.first) ++oit;
      if (oit == m_records.end() || oit->first != kv.first)
        ops->push_back({kv.first, DBOP_ADD});
      else if (!(oit->second == kv.second))
        ops->push_back({kv.first, DBOP_MFD});
    }
    if (ops->empty()) {
      recs = RecordMap();
      return TRUE;
    }
    T_DB_CHANGE change;
    change.nClassID = GetClassID();
    change.nOp = DBOP_TABLE;
    change.before = std::make_any<RecordMap>(std::move(m_records));
    m_records = std::move(recs);
    recs = RecordMap();
    if (!m_records.empty()) NoteKey(m_records.rbegin()->first);
    change.keyOps = std::move(ops);
    m_nContentStamp = NewContentStamp();
    OnRecordsReset();
    RecordChange(std::move(change));
    return TRUE;
  }
  // Applies one operation to several keys, all or nothing: the keys must all be valid for the
  // operation (and distinct) before anything changes.
  template <class FnRec>
  BOOL ApplyAll(int nOp, const std::vector<UINT>& keys, FnRec fnRec) {
    std::vector<UINT> sorted(keys);
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return FALSE;
    for (size_t i = 0; i < keys.size(); ++i) {
      const bool bExists = m_records.count(keys[i]) != 0;
      if (nOp == DBOP_ADD ? (bExists || keys[i] == 0) : !bExists) return FALSE;
      const T_REC* pRec = fnRec(i);
      if (pRec && !IsRecordValid(*pRec)) return FALSE;
    }
    for (size_t i = 0; i < keys.size(); ++i) Apply(nOp, keys[i], fnRec(i));
    return TRUE;
  }

  RecordMap m_records;
  uint64_t m_nContentStamp = NewContentStamp();
};

// Inside the body of a concrete table: its class id, undo codes, constructor and names.
#define DB_DECLARE_TABLE(cls, id, code)                                        \
 public:                                                                       \
  static constexpr UINT m_nClassID = id;                                       \
  static constexpr int UR_##code##_ADD = static_cast<int>(id) * 10 + DBOP_ADD; \
  static constexpr int UR_##code##_DEL = static_cast<int>(id) * 10 + DBOP_DEL; \
  static constexpr int UR_##code##_MFD = static_cast<int>(id) * 10 + DBOP_MFD; \
  static constexpr int UR_##code##_CMD = static_cast<int>(id) * 10 + DBOP_CMD; \
  explicit cls(DB_CDataBase* pDB = nullptr);                                   \
  ~cls() override;                                                             \
  UINT GetClassID() const override { return m_nClassID; }                      \
  const char* GetTableName() const override { return #code; }

// In the source file of the table's header: its constructor and destructor. The table's virtual
// functions (reading, writing, undo of its records) are compiled there, once, and not in every
// file that makes or owns one of its tables.
#define DB_DEFINE_TABLE(cls)                           \
  cls::cls(DB_CDataBase* pDB) : CRecordTable(pDB) {} \
  cls::~cls() = default;
