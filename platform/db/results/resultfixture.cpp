/*
 * Moves analysis results and a few modelling tables between a JSON text and the two databases of a
 * CMDBCtrl. Loading runs in two phases: the text is parsed and checked into a CPending, where the
 * first fault stops the load by exception, and then Apply writes the pending records. Saving runs
 * the other way and writes the run with the highest key, the non-empty tables and the sets with
 * their value rows. Both directions go through the same list of table objects from MakeTables and
 * the same record field tables, so a field added to a field table is read and written without a
 * change here.
 */
#include "resultfixture.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/db/classprel.h"
#include "platform/db/classsset.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/classprept.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultdwgtables.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultgroupdesign.h"
#include "platform/db/results/resulthinges.h"
#include "platform/db/results/resultloads.h"
#include "platform/db/results/resultmodal.h"
#include "platform/db/results/resultlslb.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/results/resultplates.h"
#include "platform/db/results/resultreserved.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultstory.h"
#include "platform/db/results/resultvalues.h"
#include "platform/db/results/resultwriter.h"

namespace {

using json = nlohmann::ordered_json;

// A fault of the file: the JSON path and what is wrong there.
struct CFixtureFault {
  // Empty for a fault of the root itself; Message then leaves the path out of the text.
  std::string path;
  std::string what;
};

// Being noreturn, it lets the readers below end in a call to it with no return value after it.
// LoadText catches what it throws and turns it into the error text.
[[noreturn]] void Fault(const std::string& path, const std::string& what) { throw CFixtureFault{path, what}; }

// Used in both directions: name to bit when reading, bit to name when saving. The values are
// combined with OR in a run's family mask, while a set holds a single one of them.
const std::pair<const char*, UINT> kFamilyNames[] = {
    {"static", RESULT_FAMILY_STATIC},
    {"combination", RESULT_FAMILY_COMBINATION},
    {"story", RESULT_FAMILY_STORY},
    {"eigen", RESULT_FAMILY_EIGEN},
    {"spectrum", RESULT_FAMILY_SPECTRUM},
    {"pushover", RESULT_FAMILY_PUSHOVER},
    {"timeHistory", RESULT_FAMILY_TIME_HISTORY},
    {"rcBeam", RESULT_FAMILY_RC_BEAM},
    {"rcColumn", RESULT_FAMILY_RC_COLUMN},
    {"rcWall", RESULT_FAMILY_RC_WALL},
    {"rcOther", RESULT_FAMILY_RC_OTHER},
    {"steelBeam", RESULT_FAMILY_STEEL_BEAM},
    {"steelColumn", RESULT_FAMILY_STEEL_COLUMN},
    {"steelBrace", RESULT_FAMILY_STEEL_BRACE},
    {"steelOther", RESULT_FAMILY_STEEL_OTHER},
    {"srcBeam", RESULT_FAMILY_SRC_BEAM},
    {"srcColumn", RESULT_FAMILY_SRC_COLUMN},
    {"srcOther", RESULT_FAMILY_SRC_OTHER},
    {"checker", RESULT_FAMILY_CHECKER},
    {"drawingInfo", RESULT_FAMILY_DRAWING_INFO},
};

// ReadRun takes 0 to mean that no name matched, so a state listed here must not have the value 0.
const std::pair<const char*, int> kStateNames[] = {
    {"done", RUN_STATE_DONE},
    {"failed", RUN_STATE_FAILED},
    {"cancelled", RUN_STATE_CANCELLED},
};

// Together with Item this builds the paths of fault messages. For the third set,
// Member(Item("sets", 2), "key") gives "sets[2].key"; indexes count from 0, and a member of the
// root has no leading dot.
std::string Member(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }
std::string Item(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Returns a reference into obj, which stays valid as long as the parsed document does.
const json& Require(const json& obj, const std::string& path, const char* name) {
  auto it = obj.find(name);
  if (it == obj.end()) Fault(Member(path, name), "missing");
  return *it;
}

UINT ReadUInt(const json& v, const std::string& path) {
  // The parser marks non-negative whole numbers as unsigned, so -1, 5.0 and "5" are all refused
  // here, and 4294967296 fails the range test.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<UINT>::max())
    return static_cast<UINT>(v.get<std::uint64_t>());
  Fault(path, "not an unsigned 32-bit integer");
}

int ReadInt(const json& v, const std::string& path) {
  // A number written with a fraction or exponent, such as 2.0, is a floating-point value to the
  // parser and is refused even when it is whole.
  if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
      v.get<std::int64_t>() <= std::numeric_limits<int>::max())
    return static_cast<int>(v.get<std::int64_t>());
  Fault(path, "not a 32-bit integer");
}

double ReadNumber(const json& v, const std::string& path) {
  // Whole numbers pass too, so 3 is accepted for a real field and becomes 3.0.
  if (!v.is_number()) Fault(path, "not a number");
  return v.get<double>();
}

// Hands out the string held inside the document without copying it; the reference must not outlive
// v.
const std::string& ReadString(const json& v, const std::string& path) {
  if (!v.is_string()) Fault(path, "not a text");
  return v.get_ref<const std::string&>();
}

// Refuses members of an object other than the names given.
void OnlyMembers(const json& obj, const std::string& path, std::initializer_list<const char*> names) {
  // Stops at the first unknown name, so a misspelt optional member is reported instead of being
  // silently ignored.
  for (const auto& [k, v] : obj.items()) {
    bool bKnown = false;
    for (const char* n : names) bKnown = bKnown || k == n;
    if (!bKnown) Fault(Member(path, k), "unknown member");
  }
}

// Reads a record's fields from an object by its field table: every field present, no other member
// but "key".
template <class T_REC>
void ReadRecord(const json& obj, const std::string& path, T_REC& rec) {
  // The checks run both ways: the first loop refuses names the table does not know, the second
  // refuses fields the object lacks. A record in a file is therefore complete, and no field
  // silently keeps its default.
  const CFieldTable<T_REC>& t = T_REC::Fields();
  for (const auto& [k, v] : obj.items())
    if (k != "key" && t.FindField(k) == CFieldTable<T_REC>::npos) Fault(Member(path, k), "unknown field");
  const std::vector<T_FIELD_DESC>& descs = t.Describe();
  // The position i in the description list is also the field index that the setters take, so it
  // must be counted over the full list.
  for (size_t i = 0; i < descs.size(); ++i) {
    const T_FIELD_DESC& d = descs[i];
    const std::string fpath = Member(path, d.name);
    auto it = obj.find(d.name);
    if (it == obj.end()) Fault(fpath, "missing field");
    const json& v = *it;
    switch (d.type) {
      case EFieldType::Text:
        t.SetText(rec, i, ReadString(v, fpath));
        break;
      case EFieldType::Bool:
        if (!v.is_boolean()) Fault(fpath, "not true or false");
        // Booleans and integers go through the same double-valued setter as reals. A double holds
        // every 32-bit integer exactly, so nothing is rounded on the way.
        t.SetReal(rec, i, 0, v.get<bool>() ? 1.0 : 0.0);
        break;
      case EFieldType::Int:
        t.SetReal(rec, i, 0, ReadInt(v, fpath));
        break;
      case EFieldType::UInt:
        t.SetReal(rec, i, 0, ReadUInt(v, fpath));
        break;
      case EFieldType::Real:
        t.SetReal(rec, i, 0, ReadNumber(v, fpath));
        break;
      case EFieldType::TextList: {
        if (!v.is_array()) Fault(fpath, "not a list");
        // The list gets its length first, and then its elements are set by index.
        t.SetCount(rec, i, v.size());
        for (size_t j = 0; j < v.size(); ++j) t.SetText(rec, i, j, ReadString(v[j], Item(fpath, j)));
        break;
      }
      case EFieldType::UIntList:
      case EFieldType::RealList:
      case EFieldType::RealArray: {
        if (!v.is_array()) Fault(fpath, "not a list");
        // A RealArray has a fixed length given by its description: with nCount 6, a list of 5 or 7
        // numbers is refused. The other two kinds take the length of the JSON list.
        if (d.type == EFieldType::RealArray && v.size() != d.nCount)
          Fault(fpath, "not a list of " + std::to_string(d.nCount) + " numbers");
        if (d.type != EFieldType::RealArray) t.SetCount(rec, i, v.size());
        for (size_t j = 0; j < v.size(); ++j) {
          const std::string epath = Item(fpath, j);
          // Both branches give a double, but a UIntList element first passes the unsigned check,
          // so 1.5 or -1 in such a list is a fault.
          const double x = d.type == EFieldType::UIntList ? ReadUInt(v[j], epath) : ReadNumber(v[j], epath);
          t.SetReal(rec, i, j, x);
        }
        break;
      }
    }
  }
}

// The counterpart of ReadRecord: it must write each field type in the form that ReadRecord
// accepts, or a saved file could not be loaded again.
template <class T_REC>
json WriteRecord(UINT nKey, const T_REC& rec) {
  const CFieldTable<T_REC>& t = T_REC::Fields();
  json obj = json::object();
  // The key is not a field of the record, so it is added by hand. The ordered JSON type keeps
  // insertion order, which puts it first in the record.
  obj["key"] = nKey;
  const std::vector<T_FIELD_DESC>& descs = t.Describe();
  for (size_t i = 0; i < descs.size(); ++i) {
    const T_FIELD_DESC& d = descs[i];
    double x = 0.0;
    switch (d.type) {
      case EFieldType::Text: {
        std::string s;
        t.GetText(rec, i, s);
        obj[d.name] = s;
        break;
      }
      case EFieldType::Bool:
        t.GetReal(rec, i, 0, x);
        obj[d.name] = x != 0.0;
        break;
      case EFieldType::Int:
        t.GetReal(rec, i, 0, x);
        // Without the cast the value would be stored as a floating-point number and written as
        // 3.0, which ReadInt refuses on loading.
        obj[d.name] = static_cast<std::int64_t>(x);
        break;
      case EFieldType::UInt:
        t.GetReal(rec, i, 0, x);
        // Unsigned for the same reason: ReadUInt accepts only numbers without a fraction or sign.
        obj[d.name] = static_cast<std::uint64_t>(x);
        break;
      case EFieldType::Real:
        t.GetReal(rec, i, 0, x);
        obj[d.name] = x;
        break;
      case EFieldType::TextList: {
        json a = json::array();
        std::string s;
        for (size_t j = 0; j < t.GetCount(rec, i); ++j) {
          t.GetText(rec, i, j, s);
          a.push_back(s);
        }
        obj[d.name] = std::move(a);
        break;
      }
      case EFieldType::UIntList:
      case EFieldType::RealList:
      case EFieldType::RealArray: {
        json a = json::array();
        const size_t n = t.GetCount(rec, i);
        for (size_t j = 0; j < n; ++j) {
          t.GetReal(rec, i, j, x);
          // List elements need the same distinction as single fields, so that 7 is written as 7 in
          // a UIntList and as 7.0 in a list of reals.
          if (d.type == EFieldType::UIntList)
            a.push_back(static_cast<std::uint64_t>(x));
          else
            a.push_back(x);
        }
        obj[d.name] = std::move(a);
        break;
      }
    }
  }
  return obj;
}

// What a table needs beyond its field table to be written: PLCOM's lists of equal length,
// PCHKR's keys among the check codes, and the rules of records that name a faulty field
// themselves (FindFault: the field's name and what is wrong, or an empty name).
template <class T_REC>
void CheckRecord(UINT nKey, const T_REC& rec, const std::string& path) {
  // Tested at compile time, so a record type without FindFault needs no stub and skips this step.
  if constexpr (requires { rec.FindFault(); }) {
    const auto [field, what] = rec.FindFault();
    if (!field.empty()) Fault(Member(path, field), what);
  }
  if constexpr (std::is_same_v<T_REC, T_PLCOM_D>) {
    // The three lists are parallel: entry i of each describes the same component. Two kinds with
    // two case keys but one factor is refused.
    if (rec.kinds.size() != rec.caseKeys.size() || rec.kinds.size() != rec.factors.size())
      Fault(path, "component lists of different lengths");
  } else if constexpr (std::is_same_v<T_REC, T_PCHKR_D>) {
    // The key itself carries meaning in this table, so its range is checked in addition to the
    // general rule that a key is not 0.
    if (nKey < T_PCHKR_D::kFirstCheckCode || nKey > T_PCHKR_D::kLastCheckCode)
      Fault(Member(path, "key"), "not a check code (1 to 140)");
  } else {
    (void)nKey;
    (void)rec;
    (void)path;
  }
}

// One table of the fixture: reads its records into a pending list, writes them, and saves.
class ITableIO {
 public:
  // The table objects are owned and deleted through pointers to this interface, which needs the
  // virtual destructor.
  virtual ~ITableIO() = default;
  virtual bool IsPost() const = 0;
  // Value tables are filled and saved through their sets, with ParseValues, ApplyValues and
  // SaveValues; the others use Parse, Save and one of ApplyModel or ApplyPost.
  virtual bool IsValue() const = 0;
  // True once Parse has been given a list, even an empty one. It stays false for value tables.
  virtual bool HasPending() const = 0;
  // Records of "tables" (keys unique within the table).
  virtual void Parse(const json& arr, const std::string& path) = 0;
  // Value rows of the set at nSetIndex whose file key is nFileSetK.
  virtual void ParseValues(const json& arr, const std::string& path, UINT nFileSetK, size_t nSetIndex) = 0;
  // Makes the modelling table hold the pending records, inside the open step.
  virtual bool ApplyModel(DB_CDataBase* pDB) = 0;
  virtual bool ApplyPost(CResultWriter& w) = 0;
  // setKeys holds the database key of each set, in the order in which the sets were read.
  virtual bool ApplyValues(CResultWriter& w, const std::vector<UINT>& setKeys) = 0;
  virtual json Save(const DB_CDataBase& db) const = 0;
  virtual json SaveValues(const DB_CDataBase& db, UINT nSetK) const = 0;
  virtual size_t GetCount(const DB_CDataBase& db) const = 0;
};

// Implements the interface once for all table types. bPost tells which database holds the table;
// whether it is a value table follows from its base class, and code for the wrong kind is left out
// at compile time because those members need not exist.
template <class TABLE, bool bPost>
class CTableIO : public ITableIO {
  using T_REC = typename TABLE::Record;

 public:
  bool IsPost() const override { return bPost; }
  bool IsValue() const override { return std::is_base_of_v<IResultValueTable, TABLE>; }
  bool HasPending() const override { return m_bGiven; }

  void Parse(const json& arr, const std::string& path) override {
    if (IsValue()) Fault(path, "value rows belong to a set");
    if (!arr.is_array()) Fault(path, "not a list");
    // Set before the loop so that an empty list counts as given. For a modelling table, "AMEM": []
    // means that the table is to be emptied, while leaving the member out means that it is not
    // touched.
    m_bGiven = true;
    for (size_t i = 0; i < arr.size(); ++i) {
      const std::string rpath = Item(path, i);
      const UINT nKey = ReadKey(arr[i], rpath);
      T_REC rec{};
      ReadRecord(arr[i], rpath, rec);
      CheckRecord(nKey, rec, rpath);
      // The emplace cannot meet an existing key, since ReadKey has already refused duplicates.
      m_recs.emplace(nKey, rec);
    }
  }

  void ParseValues(const json& arr, const std::string& path, UINT nFileSetK, size_t nSetIndex) override {
    if constexpr (std::is_base_of_v<IResultValueTable, TABLE>) {
      if (!arr.is_array()) Fault(path, "not a list");
      for (size_t i = 0; i < arr.size(); ++i) {
        const std::string rpath = Item(path, i);
        // Called for its checks alone. The key of a value row must be present, nonzero and unique
        // over all sets of the table, but it is not kept; ApplyValues hands over just the record.
        ReadKey(arr[i], rpath);
        T_REC rec{};
        ReadRecord(arr[i], rpath, rec);
        // The row repeats the key of the set it stands in. Under a set with key 7, a row with
        // setKey 8 is a fault.
        if (rec.nSetK != nFileSetK) Fault(Member(rpath, "setKey"), "a value row of a set that does not exist");
        // Insert reports false for a pair already present. The same entity may appear again under
        // another set, because the set index is part of the pair.
        if (!m_entities.insert({nSetIndex, rec.nEntityK}).second)
          Fault(Member(rpath, "entityKey"), "a second row of the entity in this set");
        // Stores the position of the set instead of its file key, since the key that the set will
        // have in the database is not known until AddSet has run.
        m_values.emplace_back(nSetIndex, rec);
      }
    } else {
      (void)arr;
      (void)nFileSetK;
      (void)nSetIndex;
      Fault(path, "not a value table");
    }
  }

  // Brings the table to exactly the pending records by deleting, changing and adding, and leaves
  // equal records alone. It must run inside the step that Apply has begun, so that the changes can
  // be cancelled together.
  bool ApplyModel(DB_CDataBase* pDB) override {
    TABLE* p = pDB->GetTable<TABLE>();
    if (!p) return false;
    // The keys are copied into a list first, so the deletions below do not disturb the loop over
    // them.
    std::vector<UINT> keys;
    p->GetKeyList(keys);
    for (UINT k : keys)
      if (!m_recs.count(k) && !p->PrivateDel(k)) return false;
    for (const auto& [k, rec] : m_recs) {
      const T_REC* cur = p->Find(k);
      // The condition is true on failure. An equal record gives false without a write, a differing
      // one is modified, and a key not yet in the table is added.
      if (cur ? (*cur == rec ? false : !p->PrivateModify(k, rec)) : !p->PrivateAdd(k, rec)) return false;
    }
    return true;
  }

  bool ApplyPost(CResultWriter& w) override {
    if constexpr (std::is_base_of_v<IResultValueTable, TABLE>) {
      (void)w;
      // Nothing to do: the rows of a value table wait in m_values for ApplyValues.
      return true;
    } else {
      // Copied into the map type of the table itself, which is what ReplaceTable takes.
      typename TABLE::RecordMap recs;
      for (const auto& [k, rec] : m_recs) recs.emplace(k, rec);
      return w.ReplaceTable<TABLE>(recs) != FALSE;
    }
  }

  bool ApplyValues(CResultWriter& w, const std::vector<UINT>& setKeys) override {
    if constexpr (std::is_base_of_v<IResultValueTable, TABLE>) {
      // Each entry is taken by value, so putting in the database key leaves the pending record
      // unchanged.
      for (auto [nSetIndex, rec] : m_values) {
        // Replaces the file's set key by the real one. If the set with file key 7 was read first
        // and AddSet returned 12, its rows carry index 0 and are written with set key 12.
        rec.nSetK = setKeys[nSetIndex];
        if (!w.AddValue<TABLE>(rec)) return false;
      }
    } else {
      (void)w;
      (void)setKeys;
    }
    // Tables without value rows report success, so they do not stop the caller's loop.
    return true;
  }

  json Save(const DB_CDataBase& db) const override {
    json arr = json::array();
    // A table that the database does not have gives an empty list, the same as an empty table.
    if (const TABLE* p = db.GetTable<TABLE>())
      for (const auto& [k, rec] : p->GetRecords()) arr.push_back(WriteRecord(k, rec));
    return arr;
  }

  json SaveValues(const DB_CDataBase& db, UINT nSetK) const override {
    json arr = json::array();
    if constexpr (std::is_base_of_v<IResultValueTable, TABLE>) {
      if (const TABLE* p = db.GetTable<TABLE>()) {
        std::vector<UINT> rows;
        // Collects the row keys of one set. Their setKey field matches the key under which
        // SaveText writes the set, as ParseValues demands on loading.
        p->GetRowsOfSet(nSetK, rows);
        for (UINT k : rows)
          if (const T_REC* r = p->Find(k)) arr.push_back(WriteRecord(k, *r));
      }
    } else {
      (void)db;
      (void)nSetK;
    }
    return arr;
  }

  size_t GetCount(const DB_CDataBase& db) const override {
    const TABLE* p = db.GetTable<TABLE>();
    return p ? p->GetCount() : 0;
  }

 private:
  // Checks the record's shape and its key before any field is read. It also remembers the key, so
  // calling it twice for one record would report a duplicate.
  UINT ReadKey(const json& obj, const std::string& rpath) {
    if (!obj.is_object()) Fault(rpath, "not a record");
    const std::string kpath = Member(rpath, "key");
    const UINT nKey = ReadUInt(Require(obj, rpath, "key"), kpath);
    if (nKey == 0) Fault(kpath, "key 0");
    if (!m_keys.insert(nKey).second) Fault(kpath, "duplicate key " + std::to_string(nKey));
    return nKey;
  }

  bool m_bGiven = false;
  // Shared by all calls, so for a value table it spans the rows of all sets.
  std::set<UINT> m_keys;
  std::map<UINT, T_REC> m_recs;
  // Pairs of set index and entity key already read; ParseValues uses them to refuse a second row.
  std::set<std::pair<size_t, UINT>> m_entities;
  // Rows in file order, each with the index of its set in CPending::sets.
  std::vector<std::pair<size_t, T_REC>> m_values;
};

// Every table a fixture may hold, by record code, in the order a save writes them.
using TableList = std::vector<std::pair<std::string, std::unique_ptr<ITableIO>>>;

// The code is the member name in the file, so changing one makes existing files with the old name
// unreadable. Pass false for a table of the modelling database.
template <class TABLE, bool bPost = true>
void Add(TableList& list, const char* code) {
  list.emplace_back(code, std::make_unique<CTableIO<TABLE, bPost>>());
}

// Builds a fresh list with nothing pending. Its order is the order of the tables in a saved file
// and also the order in which Apply writes them, whatever their order in the file being loaded.
TableList MakeTables() {
  TableList t;
  // The result database: analysis model, cases, modes and cases of other analyses, strength and
  // checker results, the records copied onto the analysis model, design results, values.
  Add<CClassPStor>(t, "PSTOR");
  Add<CClassPMdul>(t, "PMDUL");
  Add<CClassPNode>(t, "PNODE");
  Add<CClassPElem>(t, "PELEM");
  Add<CClassPMemb>(t, "PMEMB");
  Add<CClassPSect>(t, "PSECT");
  Add<CClassPThik>(t, "PTHIK");
  Add<CClassPMatl>(t, "PMATL");
  Add<CClassPCons>(t, "PCONS");
  Add<CClassPFrls>(t, "PFRLS");
  Add<CClassPOffs>(t, "POFFS");
  Add<CClassPPofs>(t, "PPOFS");
  Add<CClassPCurv>(t, "PCURV");
  Add<CClassPPgrp>(t, "PPGRP");
  Add<CClassPSinf>(t, "PSINF");
  Add<CClassPWall>(t, "PWALL");
  Add<CClassPSemap>(t, "PSEMAP");
  Add<CClassPNdtf>(t, "PNDTF");
  Add<CClassPBmtf>(t, "PBMTF");
  Add<CClassPCmtf>(t, "PCMTF");
  Add<CClassPWltf>(t, "PWLTF");
  Add<CClassPLslb>(t, "PLSLB");
  Add<CClassPStld>(t, "PSTLD");
  Add<CClassPLcom>(t, "PLCOM");
  Add<CClassPSplc>(t, "PSPLC");
  Add<CClassPEigv>(t, "PEIGV");
  Add<CClassPEclc>(t, "PECLC");
  Add<CClassPErsq>(t, "PERSQ");
  Add<CClassPolc>(t, "POLC");
  Add<CClassThnl>(t, "THNL");
  Add<CClassInld>(t, "INLD");
  Add<CClassPofc>(t, "POFC");
  Add<CClassPhgt>(t, "PHGT");
  Add<CClassPhge>(t, "PHGE");
  Add<CClassThnf>(t, "THNF");
  Add<CClassIehp>(t, "IEHP");
  Add<CClassIehe>(t, "IEHE");
  Add<CClassPCnld>(t, "PCNLD");
  Add<CClassPBmld>(t, "PBMLD");
  Add<CClassPWlld>(t, "PWLLD");
  Add<CClassPPres>(t, "PPRES");
  Add<CClassPSpres>(t, "PSPRES");
  Add<CClassPSdsp>(t, "PSDSP");
  Add<CClassPRstr>(t, "PRSTR");
  Add<CClassPChkr>(t, "PCHKR");
  Add<CClassPRept>(t, "PREPT");
  Add<CClassPElnk>(t, "PELNK");
  Add<CClassPFrsf>(t, "PFRSF");
  Add<CClassPWssf>(t, "PWSSF");
  Add<CClassPMemg>(t, "PMEMG");
  Add<CClassRbem>(t, "RBEM");
  Add<CClassRcol>(t, "RCOL");
  Add<CClassRcolElse>(t, "RCOL_ELSE");
  Add<CClassRsrc>(t, "RSRC");
  Add<CClassRwal>(t, "RWAL");
  Add<CClassRwalElse>(t, "RWAL_ELSE");
  Add<CClassRfnd>(t, "RFND");
  Add<CClassRslb>(t, "RSLB");
  Add<CClassRumd>(t, "RUMD");
  Add<CClassRsbp>(t, "RSBP");
  Add<CClassGdwl>(t, "GDWL");
  Add<CClassGdbw>(t, "GDBW");
  Add<CClassGdco>(t, "GDCO");
  Add<CClassGdsl>(t, "GDSL");
  Add<CClassGdds>(t, "GDDS");
  Add<CClassGdbe>(t, "GDBE");
  Add<CClassGdfm>(t, "GDFM");
  Add<CClassGdfc>(t, "GDFC");
  Add<CClassGdfp>(t, "GDFP");
  Add<CClassGdfl>(t, "GDFL");
  Add<CClassGdcb>(t, "GDCB");
  Add<CClassGdcg>(t, "GDCG");
  Add<CClassGdpg>(t, "GDPG");
  Add<CClassClmd>(t, "CLMD");
  Add<CClassDisp>(t, "DISP");
  Add<CClassReac>(t, "REAC");
  Add<CClassStrg>(t, "STRG");
  Add<CClassMbcl>(t, "MBCL");
  Add<CClassMbbr>(t, "MBBR");
  Add<CClassMbwc>(t, "MBWC");
  Add<CClassMbwg>(t, "MBWG");
  Add<CClassStrp>(t, "STRP");
  // Story results: the value rows of a case's set, the weights and masses by story.
  Add<CClassPDsp>(t, "PDSP");
  Add<CClassPDft>(t, "PDFT");
  Add<CClassPSsfr>(t, "PSSFR");
  Add<CClassTSld>(t, "TSLD");
  Add<CClassTSwt>(t, "TSWT");
  Add<CClassTSms>(t, "TSMS");
  // Plastic hinges: the lists, the types' curves and surfaces, and the result rows.
  Add<CClassPPhgt>(t, "PPHGT");
  Add<CClassPIehp>(t, "PIEHP");
  Add<CClassPPmlt>(t, "PPMLT");
  Add<CClassPFema>(t, "PFEMA");
  Add<CClassPYlds>(t, "PYLDS");
  Add<CClassHgsm>(t, "HGSM");
  Add<CClassHgst>(t, "HGST");
  Add<CClassWhsv>(t, "WHSV");
  Add<CClassWhst>(t, "WHST");
  // The modelling database: analysis members, relations and stair sets.
  Add<CClassAmem, false>(t, "AMEM");
  Add<CClassPrel, false>(t, "PREL");
  Add<CClassSset, false>(t, "SSET");
  return t;
}

// Matches the code exactly, including case. The pointer belongs to the list, and null means that
// no such table is known.
ITableIO* FindTable(TableList& list, const std::string& code) {
  for (auto& [c, p] : list)
    if (c == code) return p.get();
  return nullptr;
}

struct CPendingSet {
  UINT nFileKey = 0;
  T_PRSET_D set;
};

// Everything read from one file, held until all checks have passed. Because the table objects
// collect records, a CPending serves for one load.
struct CPending {
  T_PRUN_D run;
  TableList tables = MakeTables();
  std::vector<CPendingSet> sets;
};

UINT ReadFamily(const json& v, const std::string& path) {
  const UINT n = CResultFixture::FamilyFromName(ReadString(v, path));
  // 0 is the answer of FamilyFromName for an unknown name, so it cannot be used as a family.
  if (n == 0) Fault(path, "unknown family");
  return n;
}

void ReadRun(const json& run, CPending& p) {
  const std::string path = "run";
  if (!run.is_object()) Fault(path, "not an object");
  OnlyMembers(run, path, {"engineId", "state", "families", "startTime", "endTime"});
  p.run.nRunKind = RUN_KIND_FIXTURE;
  p.run.strEngineId = CResultFixture::kEngineId;
  // The engineId of the file is kept as the engine version, while the engine id itself marks the
  // run as a fixture. SaveText undoes this, so the text survives loading and saving.
  p.run.strEngineVersion = ReadString(Require(run, path, "engineId"), Member(path, "engineId"));
  const std::string& state = ReadString(Require(run, path, "state"), Member(path, "state"));
  p.run.nState = 0;
  for (const auto& [name, n] : kStateNames)
    if (state == name) p.run.nState = n;
  if (p.run.nState == 0) Fault(Member(path, "state"), "not done, failed or cancelled");
  const std::string fpath = Member(path, "families");
  const json& fam = Require(run, path, "families");
  if (!fam.is_array()) Fault(fpath, "not a list");
  p.run.nFamilies = 0;
  // Names are joined into one mask, so repeating a name has no effect and an empty list gives 0.
  for (size_t i = 0; i < fam.size(); ++i) p.run.nFamilies |= ReadFamily(fam[i], Item(fpath, i));
  // The times are optional; without them the run keeps the initial values of its record.
  if (run.contains("startTime")) p.run.dStartTime = ReadNumber(run["startTime"], Member(path, "startTime"));
  if (run.contains("endTime")) p.run.dEndTime = ReadNumber(run["endTime"], Member(path, "endTime"));
}

void ReadSets(const json& sets, CPending& p) {
  const std::string path = "sets";
  if (!sets.is_array()) Fault(path, "not a list");
  std::set<UINT> keys;
  // Kind, case key, stage and family together identify a set. Two sets may share the first three
  // if their families differ.
  std::set<std::tuple<int, UINT, int, UINT>> addresses;
  for (size_t i = 0; i < sets.size(); ++i) {
    const std::string spath = Item(path, i);
    const json& s = sets[i];
    if (!s.is_object()) Fault(spath, "not an object");
    OnlyMembers(s, spath, {"key", "kind", "caseKey", "stage", "family", "values"});
    CPendingSet ps;
    ps.nFileKey = ReadUInt(Require(s, spath, "key"), Member(spath, "key"));
    if (ps.nFileKey == 0) Fault(Member(spath, "key"), "key 0");
    if (!keys.insert(ps.nFileKey).second) Fault(Member(spath, "key"), "duplicate key " + std::to_string(ps.nFileKey));
    ps.set.nKind = ReadInt(Require(s, spath, "kind"), Member(spath, "kind"));
    ps.set.nCaseK = ReadUInt(Require(s, spath, "caseKey"), Member(spath, "caseKey"));
    ps.set.nStage = ReadInt(Require(s, spath, "stage"), Member(spath, "stage"));
    ps.set.nFamily = ReadFamily(Require(s, spath, "family"), Member(spath, "family"));
    if (!addresses.insert({ps.set.nKind, ps.set.nCaseK, ps.set.nStage, ps.set.nFamily}).second)
      Fault(spath, "a second set of the same address and family");
    if (s.contains("values")) {
      const std::string vpath = Member(spath, "values");
      const json& values = s["values"];
      if (!values.is_object()) Fault(vpath, "not an object");
      for (const auto& [code, arr] : values.items()) {
        ITableIO* t = FindTable(p.tables, code);
        // Ordinary tables are refused here just as value tables are refused under "tables", so
        // each kind has one place in the file.
        if (!t || !t->IsValue()) Fault(Member(vpath, code), "not a value table");
        // The size of p.sets before the push below is the index this set is about to get. Moving
        // the push above this loop would tie the rows to the wrong set.
        t->ParseValues(arr, Member(vpath, code), ps.nFileKey, p.sets.size());
      }
    }
    p.sets.push_back(ps);
  }
}

// Checks format, version and units before any record, so a file of another kind fails on its
// header. "tables" and "sets" may be missing; the other members are required.
void ReadFixture(const json& root, CPending& p) {
  if (!root.is_object()) Fault("", "not a JSON object");
  OnlyMembers(root, "", {"format", "version", "units", "run", "tables", "sets"});
  if (ReadString(Require(root, "", "format"), "format") != CResultFixture::kFormat)
    Fault("format", std::string("not \"") + CResultFixture::kFormat + "\"");
  if (ReadInt(Require(root, "", "version"), "version") != CResultFixture::kVersion) Fault("version", "not 1");
  const json& units = Require(root, "", "units");
  if (!units.is_object()) Fault("units", "not an object");
  OnlyMembers(units, "units", {"force", "length"});
  // Units are checked and not converted: the numbers are stored as they stand in the file.
  if (ReadString(Require(units, "units", "force"), "units.force") != "N") Fault("units.force", "not \"N\"");
  if (ReadString(Require(units, "units", "length"), "units.length") != "m") Fault("units.length", "not \"m\"");
  ReadRun(Require(root, "", "run"), p);
  if (root.contains("tables")) {
    const json& tables = root["tables"];
    if (!tables.is_object()) Fault("tables", "not an object");
    for (const auto& [code, arr] : tables.items()) {
      ITableIO* t = FindTable(p.tables, code);
      if (!t) Fault(Member("tables", code), "unknown table");
      t->Parse(arr, Member("tables", code));
    }
  }
  if (root.contains("sets")) ReadSets(root["sets"], p);
}

// Writes what was read: the modelling tables in one undoable step, the result tables through the
// writer. FALSE, with nothing changed, when a write is refused.
bool Apply(CPending& p, CMDBCtrl& mdb) {
  bool bModel = false;
  // A file with results alone opens no undoable step on the modelling database.
  for (auto& [code, t] : p.tables) bModel = bModel || (!t->IsPost() && t->HasPending());
  CDBCommand cmd(mdb.GetDB());
  if (bModel) {
    cmd.SetCmd(CResultFixture::kStepName, 0, 0, 0, 0);
    if (!cmd.Begin()) return false;
    for (auto& [code, t] : p.tables)
      if (!t->IsPost() && t->HasPending() && !t->ApplyModel(mdb.GetDB())) {
        cmd.Cancel();
        return false;
      }
  }
  CResultWriter w(mdb.GetDBPost());
  // From here bOk carries the first failure forward: the later loops test it before each write and
  // do nothing more once it is false.
  bool bOk = w.Begin(p.run) != FALSE;
  for (auto& [code, t] : p.tables)
    if (bOk && t->IsPost() && t->HasPending()) bOk = t->ApplyPost(w);
  std::vector<UINT> setKeys;
  for (const CPendingSet& s : p.sets) {
    if (!bOk) break;
    // Sets must be added before the value rows, which need the keys returned here. A key of 0
    // means that the set was refused.
    const UINT k = w.AddSet(s.set);
    bOk = k != 0;
    // One key per set in reading order, so that the index stored with each value row finds its
    // set.
    setKeys.push_back(k);
  }
  for (auto& [code, t] : p.tables)
    if (bOk && t->IsValue()) bOk = t->ApplyValues(w, setKeys);
  if (bOk) {
    // The run record is assigned again just before the commit, so that its state, families and
    // times are those of the file.
    w.GetRun() = p.run;
    bOk = w.Commit() != FALSE;
  } else {
    // Reached when any write failed, and also when Begin itself was refused.
    w.Abort();
  }
  if (!bOk) {
    // The modelling step is still open at this point, so refused results take back the modelling
    // changes too. This is why the step is committed after the writer.
    if (bModel) cmd.Cancel();
    return false;
  }
  if (bModel && !cmd.Commit()) return false;
  return true;
}

// Gives "a.json: run.state: missing" for a fault inside the document and "a.json: not JSON (byte
// 10)" where there is no path.
std::string Message(const std::string& name, const std::string& path, const std::string& what) {
  return path.empty() ? name + ": " + what : name + ": " + path + ": " + what;
}

}  // namespace

// The comparison is exact, including case, and 0 stands for an unknown name.
unsigned CResultFixture::FamilyFromName(const std::string& name) {
  for (const auto& [n, bit] : kFamilyNames)
    if (name == n) return bit;
  return 0;
}

std::string CResultFixture::FamilyName(unsigned nFamily) {
  // Compares the whole value, so a mask of several families, or 0, gives an empty name.
  for (const auto& [n, bit] : kFamilyNames)
    if (nFamily == bit) return n;
  return {};
}

bool CResultFixture::LoadText(const std::string& text, const std::string& strName, CMDBCtrl& mdb,
                              std::string& strError) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    strError = Message(strName, "", "not JSON (byte " + std::to_string(e.byte) + ")");
    return false;
  }
  // Declared outside the try block because Apply needs it afterwards. No database is touched until
  // ReadFixture has returned without a fault.
  CPending p;
  try {
    ReadFixture(root, p);
  } catch (const CFixtureFault& f) {
    strError = Message(strName, f.path, f.what);
    return false;
  }
  if (!Apply(p, mdb)) {
    strError = Message(strName, "", "the databases refused the records");
    return false;
  }
  // A successful load clears any message left from an earlier call.
  strError.clear();
  return true;
}

bool CResultFixture::Load(const std::string& path, CMDBCtrl& mdb, std::string& strError) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // With an error code, file_size reports a missing file here and does not throw.
  if (ec) {
    strError = Message(path, "", "cannot be read");
    return false;
  }
  // Tested before the read, because the whole file is held in memory as text and then again as a
  // parsed document.
  if (size > kMaxFileSize) {
    strError = Message(path, "", "larger than 256 MiB");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  // Catches a file that could not be opened: its stream has failed without reaching the end. An
  // empty file passes this test and is then refused by the parser as not JSON.
  if (!in && !in.eof()) {
    strError = Message(path, "", "cannot be read");
    return false;
  }
  return LoadText(ss.str(), path, mdb, strError);
}

std::string CResultFixture::SaveText(CMDBCtrl& mdb) {
  const DB_CDataBase& db = *mdb.GetDB();
  const DB_CDataBase& post = *mdb.GetDBPost();
  json root = json::object();
  root["format"] = kFormat;
  root["version"] = kVersion;
  root["units"] = {{"force", "N"}, {"length", "m"}};

  // The latest run stands for the results.
  json run = json::object();
  T_PRUN_D last;
  last.strEngineId = kEngineId;
  const CClassPRun* pRuns = post.GetTable<CClassPRun>();
  // The records are ordered by key, so the last one has the highest key.
  if (pRuns && pRuns->GetCount()) last = pRuns->GetRecords().rbegin()->second;
  // For a fixture run this gives back the engineId stored by ReadRun; a run of another engine is
  // written under its own id. With no run at all, the id set above selects the first branch.
  run["engineId"] = last.strEngineId == kEngineId ? last.strEngineVersion : last.strEngineId;
  // Stays "done" when the run's state is none of the three named ones, so that ReadRun finds a
  // name it knows.
  std::string state = "done";
  for (const auto& [name, n] : kStateNames)
    if (last.nState == n) state = name;
  run["state"] = state;
  json families = json::array();
  for (const auto& [name, bit] : kFamilyNames)
    if (last.nFamilies & bit) families.push_back(name);
  run["families"] = std::move(families);
  run["startTime"] = last.dStartTime;
  run["endTime"] = last.dEndTime;
  root["run"] = std::move(run);

  TableList tables = MakeTables();
  json jt = json::object();
  for (auto& [code, t] : tables) {
    // Value rows are written below under their sets, where ReadSets expects them.
    if (t->IsValue()) continue;
    const DB_CDataBase& src = t->IsPost() ? post : db;
    // Empty tables are left out. For a modelling table this matters on loading, since an absent
    // table is left as it is while an empty list would clear it.
    if (t->GetCount(src)) jt[code] = t->Save(src);
  }
  root["tables"] = std::move(jt);

  json sets = json::array();
  if (const CClassPRset* pSets = post.GetTable<CClassPRset>()) {
    for (const auto& [k, s] : pSets->GetRecords()) {
      json js = json::object();
      // The database key serves as the file key. Loading may assign another one, which is harmless
      // because the rows find their set by position.
      js["key"] = k;
      js["kind"] = s.nKind;
      js["caseKey"] = s.nCaseK;
      js["stage"] = s.nStage;
      js["family"] = FamilyName(s.nFamily);
      json values = json::object();
      for (auto& [code, t] : tables) {
        if (!t->IsValue()) continue;
        json rows = t->SaveValues(post, k);
        // Value tables without a row for this set are left out, but "values" itself is written
        // even when empty.
        if (!rows.empty()) values[code] = std::move(rows);
      }
      js["values"] = std::move(values);
      sets.push_back(std::move(js));
    }
  }
  root["sets"] = std::move(sets);
  // Indents by one space and keeps non-ASCII characters as they are. Text that is not valid UTF-8
  // would make dump throw by default; with replace, the bad bytes become replacement characters.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

bool CResultFixture::Save(const std::string& path, CMDBCtrl& mdb, std::string& strError) {
  // The text is complete before the file is opened, because opening with trunc empties an existing
  // file at once.
  const std::string text = SaveText(mdb);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, and a full disk may show up only then. The state is therefore
  // tested after the close, which also covers a failed open or write.
  out.close();
  if (!out) {
    strError = Message(path, "", "cannot be written");
    return false;
  }
  strError.clear();
  return true;
}
