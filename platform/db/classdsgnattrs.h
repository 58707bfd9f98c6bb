// Design attributes of members read and written by the attribute panel: slab stiffness
// factors, effective length factors, limiting slenderness, moment redistribution, unbraced
// lengths, the project's design defaults, masonry unit weights and the row counts of line
// pile groups.
//
// Slab stiffness factors, masonry unit weights and pile rows are keyed by the member's key.
// Effective length factors, slenderness limits, moment redistribution and unbraced lengths
// have keys of their own and name their member (GetKeyListByMembK). The design defaults are
// one record under key 1.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "classbase.h"

// Three stiffness factors of a slab.
struct T_SSSF_D {
  static constexpr UINT kVersion = 1;
  std::array<double, 3> dFactor{1.0, 1.0, 1.0};
  void Initialize() { *this = T_SSSF_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_SSSF_D&) const = default;
};
class CClassSssf : public CRecordTable<T_SSSF_D> {
  DB_DECLARE_TABLE(CClassSssf, 30, SSSF)
 public:
  std::string GetDataName() const override { return "슬래브 강성 계수"; }
};

// The keys of a table's records that name a member, in key order.
template <class TABLE>
void GetKeysOfMemb(const TABLE& table, UINT nMembK, std::vector<UINT>& keys) {
  keys.clear();
  std::vector<UINT> all;
  table.GetKeyList(all);
  for (UINT k : all) {
    typename TABLE::record_type rec;
    if (table.Get(k, rec) && rec.nMembK == nMembK) keys.push_back(k);
  }
}

// Two effective length factors of a column.
struct T_KFAC_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;
  double dKx = 1.0;
  double dKy = 1.0;
  void Initialize() { *this = T_KFAC_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_KFAC_D&) const = default;
};
class CClassKfac : public CRecordTable<T_KFAC_D> {
  DB_DECLARE_TABLE(CClassKfac, 31, KFAC)
 public:
  using record_type = T_KFAC_D;
  std::string GetDataName() const override { return "유효길이계수"; }
  void GetKeyListByMembK(UINT nMembK, std::vector<UINT>& keys) const { GetKeysOfMemb(*this, nMembK, keys); }
};

// Two limiting slenderness values of a column.
struct T_LTSR_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;
  double dLimit1 = 0.0;
  double dLimit2 = 0.0;
  void Initialize() { *this = T_LTSR_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LTSR_D&) const = default;
};
class CClassLtsr : public CRecordTable<T_LTSR_D> {
  DB_DECLARE_TABLE(CClassLtsr, 32, LTSR)
 public:
  using record_type = T_LTSR_D;
  std::string GetDataName() const override { return "한계 세장비"; }
  void GetKeyListByMembK(UINT nMembK, std::vector<UINT>& keys) const { GetKeysOfMemb(*this, nMembK, keys); }
};

// The moment redistribution factor of a beam.
struct T_MRFT_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;
  double dFactor = 0.0;
  void Initialize() { *this = T_MRFT_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MRFT_D&) const = default;
};
class CClassMrft : public CRecordTable<T_MRFT_D> {
  DB_DECLARE_TABLE(CClassMrft, 33, MRFT)
 public:
  using record_type = T_MRFT_D;
  std::string GetDataName() const override { return "모멘트 재분배계수"; }
  void GetKeyListByMembK(UINT nMembK, std::vector<UINT>& keys) const { GetKeysOfMemb(*this, nMembK, keys); }
};

// Unbraced lengths of a frame member (current length unit); with the two-value flag set only
// the first two count.
struct T_LENG_D {
  static constexpr UINT kVersion = 1;
  UINT nMembK = 0;
  std::array<double, 3> dLength{};
  int nTwoValues = 0;
  void Initialize() { *this = T_LENG_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_LENG_D&) const = default;
};
class CClassLeng : public CRecordTable<T_LENG_D> {
  DB_DECLARE_TABLE(CClassLeng, 34, LENG)
 public:
  using record_type = T_LENG_D;
  std::string GetDataName() const override { return "비지지 길이"; }
  void GetKeyListByMembK(UINT nMembK, std::vector<UINT>& keys) const { GetKeysOfMemb(*this, nMembK, keys); }
};

// The project's design defaults (one record, key 1).
struct T_CTRD_D {
  static constexpr UINT kVersion = 4;
  static constexpr UINT kOldestVersion = 1;
  double dMomentRedist = 0.0;  // moment redistribution factor of beams without their own
  int nSlabRebarType = 0;      // 0 A, 1 B, 2 C: slabs without their own
  // From version 2: the applied pile diameter (current length unit) and the allowable capacity
  // of one pile (current force unit).
  double dPileDiameter = 0.0;
  double dPileCapacity = 0.0;
  // From version 3, lengths in the current length unit: the covers of beams and columns, the
  // wall's De and Dw, the depths to the bars of isolated and line footings, of pile caps and of
  // flat slabs, and the space limits of beams, columns, braces and footing beams.
  double dBeamCover = 0.0;
  double dColumnCover = 0.0;
  double dWallDe = 0.0;
  double dWallDw = 0.0;
  double dFootingDo = 0.0;
  double dPileCapDo = 0.0;
  double dFlatSlabDo = 0.0;
  int nSpaceLimitBeam = 0;
  int nSpaceLimitColumn = 0;
  int nSpaceLimitBrace = 0;
  int nSpaceLimitFootingBeam = 0;
  // From version 4, the bar grades: one grade for every bar, or a split at a bar size with
  // the grade of the bars at or above it and the grade of those below it.
  int bSingleGrade = 0;
  std::string strSplitBarName;  // the smallest bar of the upper range, e.g. "D16"
  std::string strLowerBarName;  // the largest bar of the lower range, e.g. "D13"
  std::string strUpperGrade;    // e.g. "SD400"
  std::string strLowerGrade;
  std::string strSingleGrade;
  void Initialize() { *this = T_CTRD_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_CTRD_D&) const = default;
};
class CClassCtrd : public CRecordTable<T_CTRD_D> {
  DB_DECLARE_TABLE(CClassCtrd, 35, CTRD)
 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "설계 기본값"; }
  // The record, or the defaults when the model holds none.
  T_CTRD_D GetOrDefault() const;
};

// The design defaults (one record, key 1): the cover of the bars of steel-reinforced concrete
// members (current length unit) and the bar grades of the concrete design.
struct T_DCTL_D {
  static constexpr UINT kVersion = 3;
  static constexpr UINT kOldestVersion = 1;
  double dCover = 0.0;
  // The bar grades of the concrete design (keys of GetGradeStringByKey): main bars and stirrups
  // of columns, vertical and horizontal bars of walls. Records of the first layout have none
  // and take these.
  UINT nColMainGradeK = 3;
  UINT nColStirrupGradeK = 3;
  UINT nWallVertGradeK = 3;
  UINT nWallHorzGradeK = 3;
  // From version 3: the members, member groups and stories the settings were made for (keys
  // of this model, emptied when the settings go into another one).
  std::vector<UINT> membs;
  std::vector<UINT> groups;
  std::vector<UINT> stories;
  void Initialize() { *this = T_DCTL_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_DCTL_D&) const = default;
};
class CClassDctl : public CRecordTable<T_DCTL_D> {
  DB_DECLARE_TABLE(CClassDctl, 147, DCTL)
 public:
  static constexpr UINT kKey = 1;
  std::string GetDataName() const override { return "합성부재 설계 기본값"; }
  // The record, or the defaults when the model holds none.
  T_DCTL_D GetOrDefault() const;
  // The name of a bar grade ("SD300", "SD350", "SD400", "SD500", "SD600" for keys 1 to 5);
  // empty for any other key.
  static std::string GetGradeStringByKey(UINT nGradeK);
};

// The unit weight of a brick or block wall.
struct T_MASN_D {
  static constexpr UINT kVersion = 1;
  double dDensity = 0.0;
  void Initialize() { *this = T_MASN_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_MASN_D&) const = default;
};
class CClassMasn : public CRecordTable<T_MASN_D> {
  DB_DECLARE_TABLE(CClassMasn, 36, MASN)
 public:
  std::string GetDataName() const override { return "조적 단위중량"; }
  // The wall's unit weight; 0 without a record.
  double GetMembDensity(UINT nMembK) const;
};

// Rows of a line pile group placed in two lines, at the left/bottom and the right/top side
// (-1: chosen automatically).
struct T_PGRW_D {
  static constexpr UINT kVersion = 1;
  int nRowsLeft = -1;
  int nRowsRight = -1;
  void Initialize() { *this = T_PGRW_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PGRW_D&) const = default;
};
class CClassPgrw : public CRecordTable<T_PGRW_D> {
  DB_DECLARE_TABLE(CClassPgrw, 37, PGRW)
 public:
  std::string GetDataName() const override { return "파일 2열 행수"; }
};
