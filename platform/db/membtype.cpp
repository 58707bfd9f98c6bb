/*
 * Keeps the member types in one constant table and answers questions about a type code from its
 * row. Find turns a code into a row through a small index, and the family and geometry predicates
 * build on it, so an unknown code answers FALSE. The type maps scan the whole table instead, while
 * the selection filters first translate a filter number into a family and then ask HasFamily. Two
 * codes are also written outside the table and must be kept in step with it: 219 for the user wall
 * and 102, which is added to the column map.
 */
#include "membtype.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

namespace {

// The short names below exist to keep each row of kTypes on one line. Geometry is a single value
// for each row, while families are bits joined with OR: 251 is at once a beam, a truss, a truss
// beam and a type sized by a section.
constexpr EMembGeometry P = MEMB_GEOM_POINT;
constexpr EMembGeometry L = MEMB_GEOM_LINE;
constexpr EMembGeometry A = MEMB_GEOM_AREA;

constexpr unsigned NODE = MEMB_FAM_NODE;
constexpr unsigned COL = MEMB_FAM_COLUMN;
constexpr unsigned BEAM = MEMB_FAM_BEAM;
constexpr unsigned BRACE = MEMB_FAM_BRACE;
constexpr unsigned WALL = MEMB_FAM_WALL;
constexpr unsigned SLAB = MEMB_FAM_SLAB;
constexpr unsigned SLABM = MEMB_FAM_SLAB_MODELING;
constexpr unsigned MAT = MEMB_FAM_MAT;
constexpr unsigned FOUN = MEMB_FAM_FOUNDATION;
constexpr unsigned NONST = MEMB_FAM_NON_STRUCTURAL;
constexpr unsigned PURL = MEMB_FAM_PURLIN_GIRTH;
constexpr unsigned TRUSS = MEMB_FAM_TRUSS;
constexpr unsigned TBEAM = MEMB_FAM_TRUSS_BEAM;
constexpr unsigned TBRTR = MEMB_FAM_TRUSS_BRTR;
constexpr unsigned SECT = MEMB_FAM_SECTION;
constexpr unsigned THIK = MEMB_FAM_THICKNESS;
constexpr unsigned NONOTE = MEMB_FAM_NO_SECTION_NOTICE;

// Ascending by code (Find searches it by halves).
constexpr T_MEMB_TYPE_INFO kTypes[] = {
    {100, "절점", P, NODE | NONOTE},
    {101, "기둥", P, COL | SECT},
    {102, "페데스탈", P, SECT},
    {103, "독립기초", P, FOUN | SECT},
    {104, "독립파일기초", P, FOUN | SECT},
    {105, "파일", P, FOUN | SECT},
    {200, "선", L, NONOTE},
    {201, "보", L, BEAM | SECT},
    {202, "벽", L, WALL | THIK},
    {205, "작은보", L, BEAM | SECT},
    {206, "가새", L, BRACE | SECT},
    {214, "단차보", L, BEAM | SECT},
    {215, "줄기초", L, FOUN | SECT},
    {216, "벽돌벽", L, WALL | NONST | THIK},
    {217, "블록벽", L, WALL | NONST | THIK},
    {218, "비구조 콘크리트벽", L, WALL | NONST | THIK},
    {219, "사용자정의벽", L, WALL | NONST | THIK},
    {224, "줄파일", L, FOUN | SECT},
    {228, "단차 작은보", L, BEAM | SECT},
    {231, "크레인 주행보", L, BEAM | SECT},
    {232, "크레인 횡지지보", L, BEAM | SECT},
    {233, "크레인 가새", L, BRACE | SECT},
    {249, "J단 높이 작은보", L, BEAM | SECT},
    {250, "J단 높이 보", L, BEAM | SECT},
    {251, "현재", L, BEAM | TRUSS | TBEAM | SECT},
    {252, "사재", L, TRUSS | TBRTR | SECT},
    {261, "중도리", L, BEAM | NONST | PURL | SECT},
    {262, "띠장", L, BEAM | NONST | PURL | SECT},
    {263, "철골계단보", L, BEAM | SECT},
    {301, "슬래브", A, SLAB | SLABM | THIK},
    {302, "개구부", A, SLABM},
    {306, "계단", A, SLAB | SLABM | THIK},
    {310, "매트기초", A, SLABM | MAT | FOUN | THIK},
    {312, "마감영역", A, SLABM | NONOTE},
    {313, "면하중", A, SLABM | NONOTE},
    {314, "사용자슬래브", A, SLAB | SLABM | NONST | THIK},
    {315, "데크 슬래브", A, SLAB | SLABM | THIK},
    {316, "철골경사로", A, SLAB | SLABM | NONST | THIK},
};

// A row entered out of order stops the build. Find depends on this order because it takes the code
// of the last row as the largest and sizes its index by it. Equal neighbours pass the check, so
// codes must also be kept unique by hand: with a duplicate, Find would return the later row.
static_assert(std::is_sorted(std::begin(kTypes), std::end(kTypes),
                             [](const T_MEMB_TYPE_INFO& a, const T_MEMB_TYPE_INFO& b) { return a.nType < b.nType; }),
              "member types must be in ascending order");

// Ties a filter number to the family a member type must belong to in order to pass.
struct T_FILTER_ROW {
  int nFilterType;
  unsigned nFamily;
};

constexpr T_FILTER_ROW kFilters[] = {
    {CMembTypeTable::FILTER_COLUMN, COL},
    {CMembTypeTable::FILTER_BEAM, BEAM},
    {CMembTypeTable::FILTER_WALL, WALL},
    {CMembTypeTable::FILTER_NO_SECTION_NOTICE, NONOTE},
};

// Null stands for an unknown filter number, which IsFilterType and IsInFilter both turn into
// FALSE.
const T_FILTER_ROW* FindFilter(int nFilterType) {
  for (const T_FILTER_ROW& r : kFilters)
    if (r.nFilterType == nFilterType) return &r;
  return nullptr;
}

}  // namespace

std::span<const T_MEMB_TYPE_INFO> CMembTypeTable::GetAll() { return kTypes; }

const T_MEMB_TYPE_INFO* CMembTypeTable::Find(UINT nMembType) {
  // The types are small numbers: a row index by number answers at once. Walks over every member
  // ask this for each.
  constexpr UINT kLastType = std::end(kTypes)[-1].nType;
  // Rows are stored as row number plus one, so the largest stored value equals the row count and
  // has to fit in a std::uint8_t.
  static_assert(std::size(kTypes) < 255, "the index holds row numbers in a byte");
  // Filled once, on the first call, and only read afterwards. Code 100 sits in row 0 and is stored
  // as 1, code 101 as 2; the last code, 316, makes the array 317 bytes long.
  static const std::array<std::uint8_t, kLastType + 1> s_rowOf = [] {
    std::array<std::uint8_t, kLastType + 1> rows{};  // row + 1; 0 for a number that is no type
    for (size_t i = 0; i < std::size(kTypes); ++i) rows[kTypes[i].nType] = static_cast<std::uint8_t>(i + 1);
    return rows;
  }();
  // The range test must come first, since a code above 316 would read past the array. A gap such
  // as 203 is within range but holds 0, so it gives nullptr as well.
  if (nMembType > kLastType || s_rowOf[nMembType] == 0) return nullptr;
  return &kTypes[s_rowOf[nMembType] - 1];
}

BOOL CMembTypeTable::HasFamily(UINT nMembType, unsigned nFamilies) {
  const T_MEMB_TYPE_INFO* p = Find(nMembType);
  // Every requested bit must be present: WALL | NONST holds for 216 but not for 202, which lacks
  // NONST. A request for no family is refused explicitly, because the mask comparison alone would
  // be true for it.
  return (p && nFamilies != 0 && (p->nFamilies & nFamilies) == nFamilies) ? TRUE : FALSE;
}

std::string CMembTypeTable::GetMembTypeName(UINT nMembType) {
  const T_MEMB_TYPE_INFO* p = Find(nMembType);
  return p ? p->szName : std::string();
}

BOOL CMembTypeTable::IsColumn(UINT nMembType, int /*nOption*/) { return HasFamily(nMembType, COL); }
BOOL CMembTypeTable::IsBeam(UINT nMembType, int /*nOption*/) { return HasFamily(nMembType, BEAM); }
BOOL CMembTypeTable::IsBrace(UINT nMembType) { return HasFamily(nMembType, BRACE); }
BOOL CMembTypeTable::IsWall(UINT nMembType) { return HasFamily(nMembType, WALL); }
BOOL CMembTypeTable::IsSlab(UINT nMembType) { return HasFamily(nMembType, SLAB); }
BOOL CMembTypeTable::IsSlabType_Modeling(UINT nMembType) { return HasFamily(nMembType, SLABM); }
BOOL CMembTypeTable::IsMat(UINT nMembType) { return HasFamily(nMembType, MAT); }
BOOL CMembTypeTable::IsFoundation(UINT nMembType) { return HasFamily(nMembType, FOUN); }
BOOL CMembTypeTable::IsNonStructural(UINT nMembType) { return HasFamily(nMembType, NONST); }
BOOL CMembTypeTable::IsPurlinGirth(UINT nMembType) { return HasFamily(nMembType, PURL); }
BOOL CMembTypeTable::IsTruss(UINT nMembType) { return HasFamily(nMembType, TRUSS); }
BOOL CMembTypeTable::IsTrussBeam(UINT nMembType) { return HasFamily(nMembType, TBEAM); }
BOOL CMembTypeTable::IsTrussBrtr(UINT nMembType) { return HasFamily(nMembType, TBRTR); }
BOOL CMembTypeTable::IsSectionType(UINT nMembType) { return HasFamily(nMembType, SECT); }
BOOL CMembTypeTable::IsThicknessType(UINT nMembType) { return HasFamily(nMembType, THIK); }

// An unknown code has no row to compare, so all three geometry tests answer FALSE for it.
BOOL CMembTypeTable::IsGeometryPoint(UINT nMembType) {
  const T_MEMB_TYPE_INFO* p = Find(nMembType);
  return (p && p->eGeometry == MEMB_GEOM_POINT) ? TRUE : FALSE;
}

BOOL CMembTypeTable::IsGeometryLine(UINT nMembType) {
  const T_MEMB_TYPE_INFO* p = Find(nMembType);
  return (p && p->eGeometry == MEMB_GEOM_LINE) ? TRUE : FALSE;
}

BOOL CMembTypeTable::IsGeometryArea(UINT nMembType) {
  const T_MEMB_TYPE_INFO* p = Find(nMembType);
  return (p && p->eGeometry == MEMB_GEOM_AREA) ? TRUE : FALSE;
}

// One shared bit is enough here, whereas HasFamily wants them all. The callers below pass a single
// family, for which the two tests agree: SLAB gives 301, 306, 314, 315 and 316.
std::map<int, int> CMembTypeTable::MakeTypeMap(unsigned nFamily) {
  std::map<int, int> map;
  for (const T_MEMB_TYPE_INFO& r : kTypes)
    if (r.nFamilies & nFamily) map.emplace(static_cast<int>(r.nType), static_cast<int>(r.nType));
  return map;
}

BOOL CMembTypeTable::IsUserWall(UINT nMembType) { return nMembType == 219 ? TRUE : FALSE; }
// The types with neither bit, and so without a material, are 100, 200, 302, 312 and 313.
BOOL CMembTypeTable::IsNeedMaterial(UINT nMembType) {
  return IsSectionType(nMembType) || IsThicknessType(nMembType) ? TRUE : FALSE;
}

std::map<int, int> CMembTypeTable::GetColumnTypeMap() {
  std::map<int, int> m = MakeTypeMap(COL);
  // Row 102 has only the section bit, so the family scan finds 101 alone and the pedestal is added
  // by hand. IsColumn(102) stays FALSE.
  m[102] = 102;
  return m;
}
std::map<int, int> CMembTypeTable::GetBeamTypeMap() { return MakeTypeMap(BEAM); }
std::map<int, int> CMembTypeTable::GetWallTypeMap() { return MakeTypeMap(WALL); }
std::map<int, int> CMembTypeTable::GetSlabTypeMap() { return MakeTypeMap(SLAB); }

BOOL CMembTypeTable::IsFilterType(int nFilterType) { return FindFilter(nFilterType) ? TRUE : FALSE; }

// The filter goes by family, not by the type maps: FILTER_COLUMN passes 101 but rejects 102,
// although GetColumnTypeMap holds both.
BOOL CMembTypeTable::IsInFilter(int nFilterType, UINT nMembType) {
  const T_FILTER_ROW* f = FindFilter(nFilterType);
  return f ? HasFamily(nMembType, f->nFamily) : FALSE;
}
