// Group design records: the reinforcement a member group is drawn with, one table per kind, keyed
// by the member group (the modelling database's group key); and the lower-mat design areas.
//
// A record holds bar names ("D13") and the grade texts they go with. GetOrMake answers a group's
// stored record, else one made from the group's design result (resultdesign.h, owner kind 1)
// without storing it, so that no reader changes the model. Lengths are stored in metres and
// leave in the current length unit.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/classbase.h"
#include "platform/db/database.h"
#include "platform/db/results/resultclassids.h"
#include "platform/db/results/resultdesign.h"
#include "platform/db/results/resultfields.h"

// The name of a bar of that size (its nominal diameter in mm): "D13"; empty for size 0.
std::string GetDesignBarName(UINT nBarSize);

// Walls: vertical and horizontal bars with their spacings.
struct T_GDWL_D {
  static constexpr UINT kVersion = 1;
  std::string strVerticalBar;
  double dVerticalSpacing = 0.0;  // m
  std::string strHorizontalBar;
  double dHorizontalSpacing = 0.0;
  std::string strGrade;
  double dValue = 0.0;  // the wall value the drawing data carries
  int nOption = 0;      // the wall option the drawing data carries

  void Initialize() { *this = T_GDWL_D{}; }
  static bool MakeFrom(const T_RWAL_D& res, T_GDWL_D& rec);
  static const CFieldTable<T_GDWL_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDWL_D&) const = default;
};

// Basement walls: a flag, the wall's length and grade, and parts (one per wall member and
// floor), each with its height and reinforcement block: twelve entries of two layer bars and
// two spacings, then four entries of a flag, a bar and two values.
struct T_GDBW_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kLayerEntries = 12;
  static constexpr size_t kLayerValues = 2 * kLayerEntries;  // bars and spacings per part
  static constexpr size_t kExtraEntries = 4;
  int nFlag = 0;
  double dLength = 0.0;  // m
  std::string strGrade;
  std::vector<UINT> memberKeys;  // per part
  std::vector<UINT> floors;      // per part
  std::vector<double> heights;   // m, per part
  std::vector<std::string> layerBars;  // kLayerValues per part
  std::vector<double> layerSpacings;   // m, kLayerValues per part
  std::vector<UINT> extraFlags;        // kExtraEntries per part
  std::vector<std::string> extraBars;  // kExtraEntries per part
  std::vector<double> extraValues;     // two per extra entry

  size_t GetPartCount() const { return memberKeys.size(); }
  void Initialize() { *this = T_GDBW_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_GDBW_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDBW_D&) const = default;
};

// Columns: main bar A (grade 1, total count and count along one face), ties B and C (grade 2,
// at the ends and at the centre); placed bars of a user column: their positions (x, y), the
// offsets added to them and pairs of bar numbers.
struct T_GDCO_D {
  static constexpr UINT kVersion = 1;
  std::string strBarA;
  std::string strBarB;
  std::string strBarC;
  std::string strGrade1;
  std::string strGrade2;
  std::vector<UINT> countsA = std::vector<UINT>(2);
  double dSpacingB = 0.0;  // m
  double dSpacingC = 0.0;
  double dValue = 0.0;  // the column value the drawing data carries
  bool bPlacedBars = false;
  UINT nBarCount = 0;
  std::vector<double> positions;  // m, x and y per bar
  std::array<double, 2> dOffset{};  // m
  std::vector<UINT> pairs;          // two bar numbers per pair

  void Initialize() { *this = T_GDCO_D{}; }
  static bool MakeFrom(const T_RCOL_D& res, T_GDCO_D& rec);
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_GDCO_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDCO_D&) const = default;
};

// Slabs: four bar names with their spacings (layers A1, A2, B1, B2), one grade.
struct T_GDSL_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kBars = 4;
  std::vector<std::string> bars = std::vector<std::string>(kBars);
  std::array<double, kBars> dSpacing{};  // m
  std::string strGrade;
  int nLayout = 0;  // 2: the slab is drawn with its bars of block B only
  int nOption = 0;
  double dValue = 0.0;

  void Initialize() { *this = T_GDSL_D{}; }
  static bool MakeFrom(const T_RSLB_D& res, T_GDSL_D& rec);
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_GDSL_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDSL_D&) const = default;
};

// Deck slabs and the like: two values, a number, a text and four bars with their spacings.
struct T_GDDS_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kBars = 4;
  std::array<double, 2> dValue{};
  int nNumber = 0;
  std::string strText;
  std::vector<std::string> bars = std::vector<std::string>(kBars);
  std::array<double, kBars> dSpacing{};  // m

  void Initialize() { *this = T_GDDS_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_GDDS_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDDS_D&) const = default;
};

// Beams: four bars (top, bottom, stirrup with the second grade, side), six count lists of two
// layers (top I, middle, J, bottom I, middle, J), the stirrup counts per location and the values
// the drawing data carries.
struct T_GDBE_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kBars = 4;
  static constexpr size_t kCounts = 12;
  int nKind = 0;
  std::vector<std::string> bars = std::vector<std::string>(kBars);
  std::string strGrade1;
  std::string strGrade2;
  std::vector<UINT> counts = std::vector<UINT>(kCounts);
  std::vector<UINT> numbers = std::vector<UINT>(3);
  std::array<double, 3> dValues{};
  std::vector<UINT> stirrupCounts = std::vector<UINT>(3);
  bool bSingleLeg = false;
  double dValue = 0.0;

  void Initialize() { *this = T_GDBE_D{}; }
  static bool MakeFrom(const T_RBEM_D& res, T_GDBE_D& rec);
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_GDBE_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDBE_D&) const = default;
};

// Mat foundations: two values and four bars with their spacings (layers A1, A2, B1, B2).
struct T_GDFM_D {
  static constexpr UINT kVersion = 1;
  static constexpr size_t kBars = 4;
  std::array<double, 2> dValue{};
  std::vector<std::string> bars = std::vector<std::string>(kBars);
  std::array<double, kBars> dSpacing{};  // m
  std::string strGrade;

  void Initialize() { *this = T_GDFM_D{}; }
  static bool MakeFrom(const T_RSLB_D& res, T_GDFM_D& rec);
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_GDFM_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDFM_D&) const = default;
};

// Isolated footings and pile caps: four values, one bar and its two spacings.
struct T_GDFC_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 4> dValue{};
  std::string strBar;
  std::array<double, 2> dSpacing{};  // m
  std::string strGrade;

  void Initialize() { *this = T_GDFC_D{}; }
  static bool MakeFrom(const T_RFND_D& res, T_GDFC_D& rec);
  static const CFieldTable<T_GDFC_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDFC_D&) const = default;
};

// Pile caps: laid out as isolated footings.
struct T_GDFP_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 4> dValue{};
  std::string strBar;
  std::array<double, 2> dSpacing{};  // m
  std::string strGrade;

  void Initialize() { *this = T_GDFP_D{}; }
  static bool MakeFrom(const T_RFND_D& res, T_GDFP_D& rec);
  static const CFieldTable<T_GDFP_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDFP_D&) const = default;
};

// Line footings: three values and two bars with their spacings.
struct T_GDFL_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 3> dValue{};
  std::string strBar1;
  double dSpacing1 = 0.0;  // m
  std::string strBar2;
  double dSpacing2 = 0.0;
  std::string strGrade;

  void Initialize() { *this = T_GDFL_D{}; }
  static bool MakeFrom(const T_RFND_D& res, T_GDFL_D& rec);
  static const CFieldTable<T_GDFL_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDFL_D&) const = default;
};

// Composite beams: a text, a number and two values.
struct T_GDCB_D {
  static constexpr UINT kVersion = 1;
  std::string strText;
  int nNumber = 0;
  std::array<double, 2> dValue{};

  void Initialize() { *this = T_GDCB_D{}; }
  static const CFieldTable<T_GDCB_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDCB_D&) const = default;
};

// Crane girders: three values and a flag.
struct T_GDCG_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 3> dValue{};
  bool bFlag = false;

  void Initialize() { *this = T_GDCG_D{}; }
  static const CFieldTable<T_GDCG_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDCG_D&) const = default;
};

// Purlins and girts: two numbers and a value.
struct T_GDPG_D {
  static constexpr UINT kVersion = 1;
  int nNumber1 = 0;
  int nNumber2 = 0;
  double dValue = 0.0;

  void Initialize() { *this = T_GDPG_D{}; }
  static const CFieldTable<T_GDPG_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_GDPG_D&) const = default;
};

// A lower-mat design area: the mat's analysis member, the elements it covers and its outline.
struct T_CLMD_D {
  static constexpr UINT kVersion = 1;
  UINT nPMembK = 0;
  std::vector<UINT> elementKeys;
  std::vector<double> outline;  // m, x and y per point

  void Initialize() { *this = T_CLMD_D{}; }
  T_DESIGN_FAULT FindFault() const;
  static const CFieldTable<T_CLMD_D>& Fields();
  static const std::vector<T_DESIGN_UNIT_FIELD>& Units();
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CLMD_D&) const = default;
};

// A group design table. RESULT_TABLE is the design-result table its records are made from, or
// void for a table whose records are only stored.
template <class T_REC, class RESULT_TABLE = void>
class CGroupDesignTable : public ::CRecordTable<T_REC> {
 public:
  using CRecordTable = CGroupDesignTable;
  explicit CGroupDesignTable(DB_CDataBase* pDB) : ::CRecordTable<T_REC>(pDB) {}

  // The group's stored record in the current units, else one made from its design result;
  // FALSE, rec untouched, with neither. The mode is the caller's and does not change the answer.
  BOOL GetOrMake(UINT nGrpK, T_REC& rec, int /*nMode*/) const {
    if (const T_REC* p = this->Find(nGrpK)) {
      rec = *p;
      ConvertDesignUnits(rec);
      return TRUE;
    }
    if constexpr (!std::is_void_v<RESULT_TABLE>) {
      T_REC made;
      if (const auto* res = FindResult(nGrpK); res && T_REC::MakeFrom(*res, made)) {
        ConvertDesignUnits(made);
        rec = made;
        return TRUE;
      }
    }
    return FALSE;
  }
  // The same, and the group's design result in the current units (untouched without one).
  template <class T_RESULT>
  BOOL GetOrMake(UINT nGrpK, T_REC& rec, T_RESULT& res, int nMode) const
    requires(!std::is_void_v<RESULT_TABLE>)
  {
    if (!GetOrMake(nGrpK, rec, nMode)) return FALSE;
    if (const auto* p = FindResult(nGrpK)) {
      res = *p;
      ConvertDesignUnits(res);
    }
    return TRUE;
  }

 protected:
  bool IsRecordValid(const T_REC& rec) const override {
    if constexpr (requires { rec.FindFault(); })
      return rec.FindFault().first.empty();
    else
      return true;
  }

 private:
  auto FindResult(UINT nGrpK) const {
    const RESULT_TABLE* p = this->GetDB() ? this->GetDB()->template GetTable<RESULT_TABLE>() : nullptr;
    return p ? p->FindByOwner(DESIGN_OWNER_GROUP, nGrpK) : nullptr;
  }
};

class CClassGdwl : public CGroupDesignTable<T_GDWL_D, CClassRwal> {
  DB_DECLARE_TABLE(CClassGdwl, RCID_GDWL, GDWL)

 public:
  std::string GetDataName() const override { return "벽 그룹 설계"; }
};

class CClassGdbw : public CGroupDesignTable<T_GDBW_D> {
  DB_DECLARE_TABLE(CClassGdbw, RCID_GDBW, GDBW)

 public:
  std::string GetDataName() const override { return "지하 외벽 그룹 설계"; }
};

class CClassGdco : public CGroupDesignTable<T_GDCO_D, CClassRcol> {
  DB_DECLARE_TABLE(CClassGdco, RCID_GDCO, GDCO)

 public:
  std::string GetDataName() const override { return "기둥 그룹 설계"; }
};

class CClassGdsl : public CGroupDesignTable<T_GDSL_D, CClassRslb> {
  DB_DECLARE_TABLE(CClassGdsl, RCID_GDSL, GDSL)

 public:
  std::string GetDataName() const override { return "슬래브 그룹 설계"; }
};

class CClassGdds : public CGroupDesignTable<T_GDDS_D> {
  DB_DECLARE_TABLE(CClassGdds, RCID_GDDS, GDDS)

 public:
  std::string GetDataName() const override { return "데크 슬래브 그룹 설계"; }
};

class CClassGdbe : public CGroupDesignTable<T_GDBE_D, CClassRbem> {
  DB_DECLARE_TABLE(CClassGdbe, RCID_GDBE, GDBE)

 public:
  std::string GetDataName() const override { return "보 그룹 설계"; }
};

class CClassGdfm : public CGroupDesignTable<T_GDFM_D, CClassRslb> {
  DB_DECLARE_TABLE(CClassGdfm, RCID_GDFM, GDFM)

 public:
  std::string GetDataName() const override { return "매트 기초 그룹 설계"; }
};

class CClassGdfc : public CGroupDesignTable<T_GDFC_D, CClassRfnd> {
  DB_DECLARE_TABLE(CClassGdfc, RCID_GDFC, GDFC)

 public:
  std::string GetDataName() const override { return "독립 기초 그룹 설계"; }
};

class CClassGdfp : public CGroupDesignTable<T_GDFP_D, CClassRfnd> {
  DB_DECLARE_TABLE(CClassGdfp, RCID_GDFP, GDFP)

 public:
  std::string GetDataName() const override { return "파일 기초 그룹 설계"; }
};

class CClassGdfl : public CGroupDesignTable<T_GDFL_D, CClassRfnd> {
  DB_DECLARE_TABLE(CClassGdfl, RCID_GDFL, GDFL)

 public:
  std::string GetDataName() const override { return "줄 기초 그룹 설계"; }
};

class CClassGdcb : public CGroupDesignTable<T_GDCB_D> {
  DB_DECLARE_TABLE(CClassGdcb, RCID_GDCB, GDCB)

 public:
  std::string GetDataName() const override { return "합성보 그룹 설계"; }
};

class CClassGdcg : public CGroupDesignTable<T_GDCG_D> {
  DB_DECLARE_TABLE(CClassGdcg, RCID_GDCG, GDCG)

 public:
  std::string GetDataName() const override { return "크레인 거더 그룹 설계"; }
};

class CClassGdpg : public CGroupDesignTable<T_GDPG_D> {
  DB_DECLARE_TABLE(CClassGdpg, RCID_GDPG, GDPG)

 public:
  std::string GetDataName() const override { return "중도리 띠장 그룹 설계"; }
};

// Lower-mat design areas; the table key is the area's own.
class CClassClmd : public CRecordTable<T_CLMD_D> {
  DB_DECLARE_TABLE(CClassClmd, RCID_CLMD, CLMD)

 public:
  std::string GetDataName() const override { return "하부 매트 설계 영역"; }
  // Every area in key order, in the current units (the list is replaced); FALSE when there is
  // none. The two further arguments are the caller's and do not change the answer.
  BOOL GetAllMatClmdArea_ForDisplay(std::vector<T_CLMD_D>& areas, int nReserved = 0, void* pReserved = nullptr) const;

 protected:
  bool IsRecordValid(const T_CLMD_D& rec) const override { return rec.FindFault().first.empty(); }
};
