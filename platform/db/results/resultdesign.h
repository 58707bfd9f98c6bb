// Design results: what a concrete, SRC or steel design leaves for each member group, analysis
// member or analysis element it designed. Every record names its owner (kind and key); the
// table key is a running row key, and each table keeps an index by (owner kind, owner key) that
// follows every add, modify, delete, undo, redo, read and swap.
//
// Values are stored in SI units (m, m², N, N·m); each record lists which of its fields are
// lengths, areas, forces or moments (Units), so that the queries can hand them out in the
// current units. Bar sizes and counts are plain numbers: a bar size is the bar's nominal
// diameter in mm (13 is "D13").
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultfields.h"
#include "platform/db/results/resultvalues.h"

// Who a design record belongs to.
enum EDesignOwnerKind : int {
  DESIGN_OWNER_GROUP = 1,    // a member group (the modelling database's group key)
  DESIGN_OWNER_MEMBER = 2,   // an analysis member
  DESIGN_OWNER_ELEMENT = 3,  // an analysis element
};

// The dimension of a stored value, for its conversion into the current units.
// ForceSets: sets of five values N, Vx, Vy (forces), Mx, My (moments).
enum class EDesignUnit { Length, Area, Force, Moment, ForceSets };

struct T_DESIGN_UNIT_FIELD {
  const char* field;
  EDesignUnit unit;
};

// A faulty field of a record: its name and what is wrong (an empty name: none).
using T_DESIGN_FAULT = std::pair<std::string, std::string>;

namespace designfault {
// The owner kind is not 1 to 3.
T_DESIGN_FAULT Owner(int nOwnerKind);
// A list that must hold exactly n values.
T_DESIGN_FAULT Size(const char* field, size_t nHas, size_t nWant);
// A list that must hold a multiple of n values (n per part), with as many parts as nParts.
T_DESIGN_FAULT Parts(const char* field, size_t nHas, size_t nPer, size_t nParts);
}  // namespace designfault

// Values of locations I, middle and J of a beam.
inline constexpr size_t kBeamLocations = 3;

// Beams and wall-beams.
struct T_RBEM_D {
  static constexpr UINT kVersion = 1;
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;    // a design result is there (false: an empty mark)
  bool bWallBeam = false;  // the result of a wall-beam
  // Per location I, middle, J: top and bottom bars (size, first- and second-layer counts).
  std::vector<UINT> topBarSize = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> topCount1 = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> topCount2 = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> bottomBarSize = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> bottomCount1 = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> bottomCount2 = std::vector<UINT>(kBeamLocations);
  // Per location: stirrups (size, legs, count, spacing).
  std::vector<UINT> stirrupSize = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> stirrupLegs = std::vector<UINT>(kBeamLocations);
  std::vector<UINT> stirrupCount = std::vector<UINT>(kBeamLocations);
  std::array<double, kBeamLocations> dStirrupSpacing{};  // m
  // Side bars: one size, a count per location.
  UINT nSideBarSize = 0;
  std::vector<UINT> sideCount = std::vector<UINT>(kBeamLocations);
  // Per location the pair of values that decides the stirrup legs of the drawing data (three
  // legs when the first is larger in size), and the three values written after the legs.
  std::array<double, 2 * kBeamLocations> dLegValues{};
  std::array<double, 3> dTrailing{};
  double dRatio = 0.0;  // the governing ratio
  UINT nGovCombK = 0;   // and its combination

  void Initialize() { *this = T_RBEM_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RBEM_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RBEM_D&) const = default;
};

// Columns. Required areas come in seven pairs (the two values of each, of which a reader takes
// the larger): corner, major axis, minor axis, major tie at the centre, minor tie at the centre,
// major tie at the ends, minor tie at the ends. Forces come in two sets (top, centre) of N, Vx,
// Vy, Mx, My.
struct T_RCOL_D {
  static constexpr UINT kVersion = 1;
  enum EArea : size_t {
    AREA_CORNER,
    AREA_MAJOR_AXIS,
    AREA_MINOR_AXIS,
    AREA_MAJOR_TIE_CENTRE,
    AREA_MINOR_TIE_CENTRE,
    AREA_MAJOR_TIE_END,
    AREA_MINOR_TIE_END,
    AREA_COUNT
  };
  static constexpr size_t kForces = 5;  // N, Vx, Vy, Mx, My
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;
  UINT nMainBarSize = 0;
  UINT nMainBarCount = 0;      // in all
  UINT nMainBarCountFace = 0;  // along one face
  UINT nTieBarSize = 0;
  // Ties along the major and the minor axis, at the end and at the centre.
  std::vector<UINT> majorTieCount = std::vector<UINT>(2);
  std::array<double, 2> dMajorTieSpacing{};  // m
  std::vector<UINT> minorTieCount = std::vector<UINT>(2);
  std::array<double, 2> dMinorTieSpacing{};
  std::array<double, 2 * AREA_COUNT> dRequiredArea{};  // m², pair by pair
  std::array<double, 2 * kForces> dForces{};           // N and N·m, top set then centre set
  double dRatio = 0.0;
  UINT nGovCombK = 0;

  void Initialize() { *this = T_RCOL_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RCOL_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RCOL_D&) const = default;
};

// The other factors of a column's design: its covers and plain factors.
struct T_RCOL_ELSE {
  static constexpr UINT kVersion = 1;
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  std::array<double, 2> dCover{};  // m, the first the one a reader takes as the cover
  std::vector<double> factors;     // ratios, as the design gives them

  void Initialize() { *this = T_RCOL_ELSE{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RCOL_ELSE>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RCOL_ELSE&) const = default;
};

// The checks of an SRC column: 0 not checked, 1 fine, 2 and above not fine.
struct T_RSRC_D {
  static constexpr UINT kVersion = 1;
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;
  std::vector<UINT> checkStates = std::vector<UINT>(3);

  void Initialize() { *this = T_RSRC_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RSRC_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RSRC_D&) const = default;
};

// Walls.
struct T_RWAL_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kMaxWallSlabValues = 4;
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;
  UINT nVerticalBarSize = 0;
  double dVerticalSpacing = 0.0;  // m
  UINT nHorizontalBarSize = 0;
  double dHorizontalSpacing = 0.0;
  double dVerticalArea = 0.0;  // required, m²
  double dHorizontalArea = 0.0;
  // The required areas of a wall designed as a slab as well (vertical, horizontal, vertical,
  // horizontal), up to four.
  std::vector<double> wallSlabValues;
  double dRatio = 0.0;
  UINT nGovCombK = 0;

  void Initialize() { *this = T_RWAL_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RWAL_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RWAL_D&) const = default;
};

// The other factor of a wall's design.
struct T_RWAL_ELSE {
  static constexpr UINT kVersion = 1;
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  double dFactor = 0.0;

  void Initialize() { *this = T_RWAL_ELSE{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RWAL_ELSE>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RWAL_ELSE&) const = default;
};

// Footings.
struct T_RFND_D {
  static constexpr UINT kVersion = 1;
  enum EKind : int { KIND_ISOLATED = 0, KIND_LINE = 1, KIND_PILE_CAP = 2 };
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;
  int nKind = KIND_ISOLATED;
  UINT nBarSize1 = 0;
  double dSpacing1 = 0.0;  // m
  UINT nBarSize2 = 0;
  double dSpacing2 = 0.0;
  double dRatio = 0.0;
  UINT nGovCombK = 0;

  void Initialize() { *this = T_RFND_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RFND_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RFND_D&) const = default;
};

// Slabs and mats: four bars with their spacings, layers 1 and 2 of block A, then of block B.
struct T_RSLB_D {
  static constexpr UINT kVersion = 1;
  enum EKind : int { KIND_MAT = 2, KIND_FLAT_SLAB = 3 };
  enum ELayer : size_t { LAYER_A1, LAYER_A2, LAYER_B1, LAYER_B2, LAYER_COUNT };
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;
  int nKind = 0;
  std::vector<UINT> barSize = std::vector<UINT>(LAYER_COUNT);
  std::array<double, LAYER_COUNT> dSpacing{};  // m
  // Result values an answer carries beside the bars (a wall's slab areas, m²); empty in a slab's
  // own record.
  std::vector<double> values;

  void Initialize() { *this = T_RSLB_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RSLB_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RSLB_D&) const = default;
};

// The upper mat of a mat member, in parts: each part a rectangle of four corner points (x, y)
// and four bars with their spacings (layers as T_RSLB_D).
struct T_RUMD_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kCornerValues = 8;  // four points of x, y
  static constexpr size_t kBars = 4;
  int nOwnerKind = DESIGN_OWNER_MEMBER;
  UINT nOwnerK = 0;
  std::vector<double> corners;  // m, kCornerValues per part
  std::vector<UINT> barSizes;   // kBars per part
  std::vector<double> spacings;  // m, kBars per part

  size_t GetPartCount() const { return barSizes.size() / kBars; }
  void Initialize() { *this = T_RUMD_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RUMD_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RUMD_D&) const = default;
};

// Steel base plates.
struct T_RSBP_D {
  static constexpr UINT kVersion = 1;
  int nOwnerKind = DESIGN_OWNER_GROUP;
  UINT nOwnerK = 0;
  bool bResult = false;
  std::vector<UINT> memberKeys;  // the members on the plate
  int nShapeKind = 0;            // 1: a square plate of one size
  std::array<double, 2> dSize{};  // m
  double dSingleSize = 0.0;
  double dThickness = 0.0;
  bool bRib = false;
  int nRibKind = 0;
  std::array<double, 5> dRibValues{};  // m
  std::array<double, 2> dRibSizes{};   // m
  std::string strAnchorBolt;           // the anchor bolt's name
  double dAnchorLength = 0.0;          // m
  std::string strPlateMaterial;
  std::string strAnchorMaterial;
  double dRatio = 0.0;
  UINT nGovCombK = 0;

  void Initialize() { *this = T_RSBP_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_RSBP_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_RSBP_D&) const = default;
};

// The (owner kind, owner key) index of a design table. Several records of one owner are indexed
// all; Find answers the smallest row key.
template <class T_REC>
class CDesignResultTable : public ::CRecordTable<T_REC> {
 public:
  // Lets DB_DECLARE_TABLE in a design table name this class as the base it constructs.
  using CRecordTable = CDesignResultTable;

  explicit CDesignResultTable(DB_CDataBase* pDB) : ::CRecordTable<T_REC>(pDB) {}

  using ::CRecordTable<T_REC>::Find;
  // The record of the owner, or null; valid until the table changes.
  const T_REC* FindByOwner(int nOwnerKind, UINT nOwnerK) const {
    if (nOwnerKind < DESIGN_OWNER_GROUP || nOwnerKind > DESIGN_OWNER_ELEMENT) return nullptr;
    const UINT nRowK = m_index.Find(static_cast<UINT>(nOwnerKind), nOwnerK);
    return nRowK ? this->Find(nRowK) : nullptr;
  }
  // The owners of a kind that have a record, ascending (the list is replaced).
  void GetOwnerKeys(int nOwnerKind, std::vector<UINT>& keys) const {
    keys.clear();
    for (const auto& [k, r] : this->GetRecords())
      if (r.nOwnerKind == nOwnerKind) keys.push_back(r.nOwnerK);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  }

 protected:
  void OnRecordChanging(UINT nKey, const T_REC* before, const T_REC* after) override {
    if (before) m_index.Remove(static_cast<UINT>(before->nOwnerKind), before->nOwnerK, nKey);
    if (after) m_index.Add(static_cast<UINT>(after->nOwnerKind), after->nOwnerK, nKey);
  }
  void OnRecordsReset() override {
    m_index.Clear();
    for (const auto& [k, r] : this->GetRecords()) m_index.Add(static_cast<UINT>(r.nOwnerKind), r.nOwnerK, k);
  }
  bool IsRecordValid(const T_REC& rec) const override { return rec.FindFault().first.empty(); }

 private:
  CResultValueIndex m_index;  // (owner kind, owner key, row)
};

class CClassRbem : public CDesignResultTable<T_RBEM_D> {
  DB_DECLARE_TABLE(CClassRbem, RCID_RBEM, RBEM)

 public:
  std::string GetDataName() const override { return "보 설계 결과"; }
};

class CClassRcol : public CDesignResultTable<T_RCOL_D> {
  DB_DECLARE_TABLE(CClassRcol, RCID_RCOL, RCOL)

 public:
  std::string GetDataName() const override { return "기둥 설계 결과"; }
};

class CClassRcolElse : public CDesignResultTable<T_RCOL_ELSE> {
  DB_DECLARE_TABLE(CClassRcolElse, RCID_RCOL_ELSE, RCOL_ELSE)

 public:
  std::string GetDataName() const override { return "기둥 설계 부가 계수"; }
};

class CClassRsrc : public CDesignResultTable<T_RSRC_D> {
  DB_DECLARE_TABLE(CClassRsrc, RCID_RSRC, RSRC)

 public:
  std::string GetDataName() const override { return "SRC 기둥 검토 결과"; }
};

class CClassRwal : public CDesignResultTable<T_RWAL_D> {
  DB_DECLARE_TABLE(CClassRwal, RCID_RWAL, RWAL)

 public:
  std::string GetDataName() const override { return "벽 설계 결과"; }
};

class CClassRwalElse : public CDesignResultTable<T_RWAL_ELSE> {
  DB_DECLARE_TABLE(CClassRwalElse, RCID_RWAL_ELSE, RWAL_ELSE)

 public:
  std::string GetDataName() const override { return "벽 설계 부가 계수"; }
};

class CClassRfnd : public CDesignResultTable<T_RFND_D> {
  DB_DECLARE_TABLE(CClassRfnd, RCID_RFND, RFND)

 public:
  std::string GetDataName() const override { return "기초 설계 결과"; }
};

class CClassRslb : public CDesignResultTable<T_RSLB_D> {
  DB_DECLARE_TABLE(CClassRslb, RCID_RSLB, RSLB)

 public:
  std::string GetDataName() const override { return "슬래브 설계 결과"; }
};

class CClassRumd : public CDesignResultTable<T_RUMD_D> {
  DB_DECLARE_TABLE(CClassRumd, RCID_RUMD, RUMD)

 public:
  std::string GetDataName() const override { return "상부 매트 설계 결과"; }
};

class CClassRsbp : public CDesignResultTable<T_RSBP_D> {
  DB_DECLARE_TABLE(CClassRsbp, RCID_RSBP, RSBP)

 public:
  std::string GetDataName() const override { return "베이스 플레이트 설계 결과"; }
};

// The factor from SI into the current units of value j of a field of that unit.
double DesignUnitFactor(EDesignUnit nUnit, size_t j = 0);
// Converts the fields of rec that Units names from SI into the current units.
template <class T_REC>
void ConvertDesignUnits(T_REC& rec) {
  const CFieldTable<T_REC>& t = T_REC::Fields();
  for (const T_DESIGN_UNIT_FIELD& u : T_REC::Units()) {
    const size_t i = t.FindField(u.field);
    double v = 0.0;
    for (size_t j = 0; j < t.GetCount(rec, i); ++j)
      if (t.GetReal(rec, i, j, v)) t.SetReal(rec, i, j, v * DesignUnitFactor(u.unit, j));
  }
}
