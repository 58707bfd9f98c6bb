// Result values. Each row belongs to one set of the set directory (resultruns.h) and one entity:
// a node (displacements, reactions), an analysis member (beam, column and brace forces) or a wall
// sequence id (wall-column and wall-beam forces, CClassPWall::GetWallSeqId). The table key is a
// running row key; a table keeps an index by (set, entity) that follows every add, modify,
// delete, undo, redo, read and swap, and answers Find(set, entity) without a scan.
//
// Values are stored in SI units (N, m, rad). Member forces list six components per station, in
// the order 1 axial, 2 shear along local y, 3 shear along local z, 4 torsion, 5 moment about
// local y, 6 moment about local z.
#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <tuple>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"

// Member force components (1-based, as the layouts count them).
enum EResultForceComponent : int {
  FORCE_AXIAL = 1,
  FORCE_SHEAR_Y = 2,
  FORCE_SHEAR_Z = 3,
  FORCE_TORSION = 4,
  FORCE_MOMENT_Y = 5,
  FORCE_MOMENT_Z = 6,
};

// Node displacements: DX, DY, DZ, RX, RY, RZ along and about the global axes.
struct T_DISP_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kCount = 6;
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the analysis node
  std::array<double, kCount> dVal{};

  static const CFieldTable<T_DISP_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_DISP_D&) const = default;
};

// Node reactions: FX, FY, FZ, MX, MY, MZ along and about the global axes.
struct T_REAC_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kCount = 6;
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the analysis node
  std::array<double, kCount> dVal{};

  static const CFieldTable<T_REAC_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_REAC_D&) const = default;
};

// Beam forces: eight equal segments, per segment the six components at its start, then the six
// at its end.
struct T_STRG_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kSegments = 8;
  static constexpr size_t kPerSegment = 12;
  static constexpr size_t kCount = kSegments * kPerSegment;  // 96
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the analysis member (a wall beam: its wall sequence id)
  std::array<double, kCount> dVal{};

  // The position of a component (1..6) at the start (bEnd false) or end of segment 0..7.
  static constexpr size_t Index(size_t nSegment, bool bEnd, int nComponent) {
    return nSegment * kPerSegment + (bEnd ? 6 : 0) + static_cast<size_t>(nComponent - 1);
  }
  static const CFieldTable<T_STRG_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_STRG_D&) const = default;
};

// Column forces: four stations of six components, in the order I end, J end, first intermediate
// point, second intermediate point.
struct T_MBCL_D {
  static constexpr UINT kVersion = 1;
  enum EStation : size_t { STATION_I = 0, STATION_J = 1, STATION_MID1 = 2, STATION_MID2 = 3 };
  static constexpr size_t kStations = 4;
  static constexpr size_t kCount = kStations * 6;  // 24
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the analysis member (a wall column: its wall sequence id)
  std::array<double, kCount> dVal{};

  // The position of a component (1..6) at a station.
  static constexpr size_t Index(EStation nStation, int nComponent) {
    return static_cast<size_t>(nStation) * 6 + static_cast<size_t>(nComponent - 1);
  }
  static const CFieldTable<T_MBCL_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MBCL_D&) const = default;
};

// Brace forces: the six components at the I end, then at the J end.
struct T_MBBR_D {
  static constexpr UINT kVersion = 1;
  enum EStation : size_t { STATION_I = 0, STATION_J = 1 };
  static constexpr size_t kStations = 2;
  static constexpr size_t kCount = kStations * 6;  // 12
  UINT nSetK = 0;
  UINT nEntityK = 0;  // the analysis member
  std::array<double, kCount> dVal{};

  static constexpr size_t Index(EStation nStation, int nComponent) {
    return static_cast<size_t>(nStation) * 6 + static_cast<size_t>(nComponent - 1);
  }
  static const CFieldTable<T_MBBR_D>& Fields();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MBBR_D&) const = default;
};

// Wall columns and wall beams, by wall sequence id, laid out as columns and beams.
using T_MBWC_D = T_MBCL_D;
using T_MBWG_D = T_STRG_D;

// What the result writer needs of every value table, whatever its record.
class IResultValueTable {
 public:
  virtual ~IResultValueTable() = default;
  // The row of (set, entity), 0 when there is none.
  virtual UINT FindKey(UINT nSetK, UINT nEntityK) const = 0;
  // The rows of a set, by ascending entity.
  virtual void GetRowsOfSet(UINT nSetK, std::vector<UINT>& rows) const = 0;
};

// The (set, entity) index of a value table. Several rows of one (set, entity) are indexed all;
// Find answers the smallest row key.
class CResultValueIndex {
 public:
  void Add(UINT nSetK, UINT nEntityK, UINT nRowK) { m_rows.emplace(nSetK, nEntityK, nRowK); }
  void Remove(UINT nSetK, UINT nEntityK, UINT nRowK) { m_rows.erase({nSetK, nEntityK, nRowK}); }
  void Clear() { m_rows.clear(); }
  UINT Find(UINT nSetK, UINT nEntityK) const;
  void GetRowsOfSet(UINT nSetK, std::vector<UINT>& rows) const;

 private:
  std::set<std::tuple<UINT, UINT, UINT>> m_rows;  // (set, entity, row)
};

template <class T_REC>
class CResultValueTable : public ::CRecordTable<T_REC>, public IResultValueTable {
 public:
  // Lets DB_DECLARE_TABLE in a value table name this class as the base it constructs.
  using CRecordTable = CResultValueTable;

  explicit CResultValueTable(DB_CDataBase* pDB) : ::CRecordTable<T_REC>(pDB) {}

  using ::CRecordTable<T_REC>::Find;
  using ::CRecordTable<T_REC>::Get;
  UINT FindKey(UINT nSetK, UINT nEntityK) const override { return m_index.Find(nSetK, nEntityK); }
  // The row of (set, entity) or null; valid until the table changes.
  const T_REC* Find(UINT nSetK, UINT nEntityK) const {
    const UINT nRowK = m_index.Find(nSetK, nEntityK);
    return nRowK ? this->Find(nRowK) : nullptr;
  }
  BOOL Get(UINT nSetK, UINT nEntityK, T_REC& rec) const {
    const T_REC* p = Find(nSetK, nEntityK);
    if (!p) return FALSE;
    rec = *p;
    return TRUE;
  }
  void GetRowsOfSet(UINT nSetK, std::vector<UINT>& rows) const override { m_index.GetRowsOfSet(nSetK, rows); }

 protected:
  void OnRecordChanging(UINT nKey, const T_REC* before, const T_REC* after) override {
    if (before) m_index.Remove(before->nSetK, before->nEntityK, nKey);
    if (after) m_index.Add(after->nSetK, after->nEntityK, nKey);
  }
  void OnRecordsReset() override {
    m_index.Clear();
    for (const auto& [k, r] : this->GetRecords()) m_index.Add(r.nSetK, r.nEntityK, k);
  }

 private:
  CResultValueIndex m_index;
};

class CClassDisp : public CResultValueTable<T_DISP_D> {
  DB_DECLARE_TABLE(CClassDisp, RCID_DISP, DISP)

 public:
  std::string GetDataName() const override { return "절점 변위"; }
};

class CClassReac : public CResultValueTable<T_REAC_D> {
  DB_DECLARE_TABLE(CClassReac, RCID_REAC, REAC)

 public:
  std::string GetDataName() const override { return "절점 반력"; }
};

class CClassStrg : public CResultValueTable<T_STRG_D> {
  DB_DECLARE_TABLE(CClassStrg, RCID_STRG, STRG)

 public:
  std::string GetDataName() const override { return "보 부재력"; }
};

class CClassMbcl : public CResultValueTable<T_MBCL_D> {
  DB_DECLARE_TABLE(CClassMbcl, RCID_MBCL, MBCL)

 public:
  std::string GetDataName() const override { return "기둥 부재력"; }
};

class CClassMbbr : public CResultValueTable<T_MBBR_D> {
  DB_DECLARE_TABLE(CClassMbbr, RCID_MBBR, MBBR)

 public:
  std::string GetDataName() const override { return "가새 부재력"; }
};

class CClassMbwc : public CResultValueTable<T_MBWC_D> {
  DB_DECLARE_TABLE(CClassMbwc, RCID_MBWC, MBWC)

 public:
  std::string GetDataName() const override { return "벽 기둥 부재력"; }
};

class CClassMbwg : public CResultValueTable<T_MBWG_D> {
  DB_DECLARE_TABLE(CClassMbwg, RCID_MBWG, MBWG)

 public:
  std::string GetDataName() const override { return "벽 보 부재력"; }
};
