/*
 * Turns design results into the bar names, counts and spacings a member group is drawn with, and
 * describes each record to the code that stores, checks and converts it. Every record has a field
 * table, which Serialize walks, and a list naming its length fields. Records with variable-length
 * lists also report the first list of the wrong size, and the tables refuse such a record. The
 * MakeFrom functions fill a record from a design result without storing it; they return false,
 * leaving the target untouched, when there is no usable result.
 */
#include "resultgroupdesign.h"

#include <cstdio>

namespace {

constexpr EDesignUnit kLength = EDesignUnit::Length;

// One shared empty list for records without length fields. It is static because callers receive a
// reference that has to outlive the call.
const std::vector<T_DESIGN_UNIT_FIELD>& NoUnits() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u;
  return u;
}

// Returns the first entry with a non-empty name, or an empty fault when all checks pass. The
// braced list is built before the call, so every check runs; its order only decides which fault is
// reported.
T_DESIGN_FAULT First(std::initializer_list<T_DESIGN_FAULT> faults) {
  for (const T_DESIGN_FAULT& f : faults)
    if (!f.first.empty()) return f;
  return {};
}

}  // namespace

std::string GetDesignBarName(UINT nBarSize) {
  if (nBarSize == 0) return {};
  // Sixteen characters hold the longest possible name: "D4294967295" for the largest 32-bit size
  // is 11 characters plus the terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "D%u", nBarSize);
  return buf;
}

// Walls.
const CFieldTable<T_GDWL_D>& T_GDWL_D::Fields() {
  using T = T_GDWL_D;
  // Units() refers to fields by the names given here, so renaming a length field means changing
  // both lists.
  static const CFieldTable<T> t{
      {"verticalBar", &T::strVerticalBar},
      {"verticalSpacing", &T::dVerticalSpacing},
      {"horizontalBar", &T::strHorizontalBar},
      {"horizontalSpacing", &T::dHorizontalSpacing},
      {"grade", &T::strGrade},
      {"value", &T::dValue},
      {"option", &T::nOption},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDWL_D::Units() {
  // Only the two spacings are listed. "value" is absent, so it keeps its stored number whatever
  // the current length unit is.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"verticalSpacing", kLength}, {"horizontalSpacing", kLength}};
  return u;
}

bool T_GDWL_D::MakeFrom(const T_RWAL_D& res, T_GDWL_D& rec) {
  if (!res.bResult) return false;
  // Resets the whole record once the result is known to be usable, so that the grade, value and
  // option, which the result does not supply here, hold their defaults and not leftovers from the
  // caller.
  rec = T_GDWL_D{};
  rec.strVerticalBar = GetDesignBarName(res.nVerticalBarSize);
  rec.dVerticalSpacing = res.dVerticalSpacing;
  rec.strHorizontalBar = GetDesignBarName(res.nHorizontalBarSize);
  rec.dHorizontalSpacing = res.dHorizontalSpacing;
  return true;
}

// Basement walls.
const CFieldTable<T_GDBW_D>& T_GDBW_D::Fields() {
  using T = T_GDBW_D;
  static const CFieldTable<T> t{
      {"flag", &T::nFlag},
      {"length", &T::dLength},
      {"grade", &T::strGrade},
      {"memberKeys", &T::memberKeys},
      {"floors", &T::floors},
      {"heights", &T::heights},
      {"layerBars", &T::layerBars},
      {"layerSpacings", &T::layerSpacings},
      {"extraFlags", &T::extraFlags},
      {"extraBars", &T::extraBars},
      {"extraValues", &T::extraValues},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDBW_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{
      {"length", kLength}, {"heights", kLength}, {"layerSpacings", kLength}};
  return u;
}

// The number of member keys sets the number of parts, and the other lists are measured against it.
// Two parts need 2 floors, 2 heights, 48 layer bars, 48 layer spacings, 8 extra flags, 8 extra
// bars and 16 extra values. A record with no parts therefore needs all of these lists empty.
T_DESIGN_FAULT T_GDBW_D::FindFault() const {
  using designfault::Parts;
  const size_t n = memberKeys.size();
  return First({Parts("floors", floors.size(), 1, n), Parts("heights", heights.size(), 1, n),
                Parts("layerBars", layerBars.size(), kLayerValues, n),
                Parts("layerSpacings", layerSpacings.size(), kLayerValues, n),
                Parts("extraFlags", extraFlags.size(), kExtraEntries, n),
                Parts("extraBars", extraBars.size(), kExtraEntries, n),
                Parts("extraValues", extraValues.size(), 2 * kExtraEntries, n)});
}

// Columns.
const CFieldTable<T_GDCO_D>& T_GDCO_D::Fields() {
  using T = T_GDCO_D;
  static const CFieldTable<T> t{
      {"barA", &T::strBarA},         {"barB", &T::strBarB},         {"barC", &T::strBarC},
      {"grade1", &T::strGrade1},     {"grade2", &T::strGrade2},     {"countsA", &T::countsA},
      {"spacingB", &T::dSpacingB},   {"spacingC", &T::dSpacingC},   {"value", &T::dValue},
      {"placedBars", &T::bPlacedBars}, {"barCount", &T::nBarCount}, {"positions", &T::positions},
      {"offsets", &T::dOffset},      {"pairs", &T::pairs},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDCO_D::Units() {
  // Offsets are added to positions, so both have to be converted together; listing only one would
  // mix metres with the current unit.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{
      {"spacingB", kLength}, {"spacingC", kLength}, {"positions", kLength}, {"offsets", kLength}};
  return u;
}

T_DESIGN_FAULT T_GDCO_D::FindFault() const {
  using namespace designfault;
  // The halved size makes this a test for complete pairs. Five positions give 5 / 2 = 2 bars,
  // which call for 4 values, so the list is refused; six give 3 bars and pass. The same holds for
  // the bar number pairs.
  return First({Size("countsA", countsA.size(), 2), Parts("positions", positions.size(), 2, positions.size() / 2),
                Parts("pairs", pairs.size(), 2, pairs.size() / 2)});
}

bool T_GDCO_D::MakeFrom(const T_RCOL_D& res, T_GDCO_D& rec) {
  if (!res.bResult) return false;
  rec = T_GDCO_D{};
  rec.strBarA = GetDesignBarName(res.nMainBarSize);
  // Assigns exactly two entries, total first and then the count along one face, which is the size
  // FindFault demands.
  rec.countsA = {res.nMainBarCount, res.nMainBarCountFace};
  // The result has one tie size, so both ties get the same name and differ only in their spacing.
  rec.strBarB = rec.strBarC = GetDesignBarName(res.nTieBarSize);
  rec.dSpacingB = res.dMajorTieSpacing[0];
  rec.dSpacingC = res.dMajorTieSpacing[1];
  return true;
}

// Slabs.
const CFieldTable<T_GDSL_D>& T_GDSL_D::Fields() {
  using T = T_GDSL_D;
  static const CFieldTable<T> t{
      {"bars", &T::bars},     {"spacings", &T::dSpacing}, {"grade", &T::strGrade},
      {"layout", &T::nLayout}, {"option", &T::nOption},    {"value", &T::dValue},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDSL_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacings", kLength}};
  return u;
}

// Only the bars need a size check: they are a vector, which can be given any length, while the
// spacings are a fixed array of four.
T_DESIGN_FAULT T_GDSL_D::FindFault() const { return designfault::Size("bars", bars.size(), kBars); }

bool T_GDSL_D::MakeFrom(const T_RSLB_D& res, T_GDSL_D& rec) {
  // Slab and mat results share one type. Mats are turned away here and accepted only by
  // T_GDFM_D::MakeFrom, so a single result never yields both a slab and a mat record.
  if (!res.bResult || res.nKind == T_RSLB_D::KIND_MAT) return false;
  rec = T_GDSL_D{};
  for (size_t i = 0; i < kBars; ++i) {
    rec.bars[i] = GetDesignBarName(res.barSize[i]);
    rec.dSpacing[i] = res.dSpacing[i];
  }
  return true;
}

// Deck slabs.
const CFieldTable<T_GDDS_D>& T_GDDS_D::Fields() {
  using T = T_GDDS_D;
  static const CFieldTable<T> t{
      {"values", &T::dValue}, {"number", &T::nNumber}, {"text", &T::strText},
      {"bars", &T::bars},     {"spacings", &T::dSpacing},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDDS_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacings", kLength}};
  return u;
}

T_DESIGN_FAULT T_GDDS_D::FindFault() const { return designfault::Size("bars", bars.size(), kBars); }

// Beams.
const CFieldTable<T_GDBE_D>& T_GDBE_D::Fields() {
  using T = T_GDBE_D;
  static const CFieldTable<T> t{
      {"kind", &T::nKind},
      {"bars", &T::bars},
      {"grade1", &T::strGrade1},
      {"grade2", &T::strGrade2},
      {"counts", &T::counts},
      {"numbers", &T::numbers},
      {"values", &T::dValues},
      {"stirrupCounts", &T::stirrupCounts},
      {"singleLeg", &T::bSingleLeg},
      {"value", &T::dValue},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDBE_D::Units() { return NoUnits(); }

T_DESIGN_FAULT T_GDBE_D::FindFault() const {
  using designfault::Size;
  // These four lists are vectors with a fixed expected length. MakeFrom writes counts and
  // stirrupCounts by index and relies on the sizes their initializers give them.
  return First({Size("bars", bars.size(), kBars), Size("counts", counts.size(), kCounts),
                Size("numbers", numbers.size(), 3), Size("stirrupCounts", stirrupCounts.size(), 3)});
}

bool T_GDBE_D::MakeFrom(const T_RBEM_D& res, T_GDBE_D& rec) {
  if (!res.bResult) return false;
  rec = T_GDBE_D{};
  // The record has room for one name per bar, so the size at the first location stands for the
  // whole beam. The order is top, bottom, stirrup, side.
  rec.bars = {GetDesignBarName(res.topBarSize[0]), GetDesignBarName(res.bottomBarSize[0]),
              GetDesignBarName(res.stirrupSize[0]), GetDesignBarName(res.nSideBarSize)};
  // Each location takes two neighbouring slots, one per layer, with all top counts before the
  // bottom ones. With three locations, i = 1 puts the top counts in slots 2 and 3 and the bottom
  // counts in 2 * (3 + 1) = 8 and 9; i = 2 ends at slot 11, the last of the twelve.
  for (size_t i = 0; i < kBeamLocations; ++i) {
    rec.counts[2 * i] = res.topCount1[i];
    rec.counts[2 * i + 1] = res.topCount2[i];
    rec.counts[2 * (kBeamLocations + i)] = res.bottomCount1[i];
    rec.counts[2 * (kBeamLocations + i) + 1] = res.bottomCount2[i];
    rec.stirrupCounts[i] = res.stirrupCount[i];
  }
  return true;
}

// Mat foundations.
const CFieldTable<T_GDFM_D>& T_GDFM_D::Fields() {
  using T = T_GDFM_D;
  static const CFieldTable<T> t{
      {"values", &T::dValue}, {"bars", &T::bars}, {"spacings", &T::dSpacing}, {"grade", &T::strGrade}};
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDFM_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacings", kLength}};
  return u;
}

T_DESIGN_FAULT T_GDFM_D::FindFault() const { return designfault::Size("bars", bars.size(), kBars); }

bool T_GDFM_D::MakeFrom(const T_RSLB_D& res, T_GDFM_D& rec) {
  // The counterpart of the slab test: anything but a mat is refused.
  if (!res.bResult || res.nKind != T_RSLB_D::KIND_MAT) return false;
  rec = T_GDFM_D{};
  for (size_t i = 0; i < kBars; ++i) {
    rec.bars[i] = GetDesignBarName(res.barSize[i]);
    rec.dSpacing[i] = res.dSpacing[i];
  }
  return true;
}

// Isolated footings and pile caps.
namespace {
// Shared by isolated footings and pile caps, whose records both have strBar and a pair of
// spacings. nKind selects which results the record type accepts. Only the first bar size is used,
// for both spacings.
template <class T_REC>
bool MakeFooting(const T_RFND_D& res, int nKind, T_REC& rec) {
  if (!res.bResult || res.nKind != nKind) return false;
  rec = T_REC{};
  rec.strBar = GetDesignBarName(res.nBarSize1);
  rec.dSpacing = {res.dSpacing1, res.dSpacing2};
  return true;
}
}  // namespace

const CFieldTable<T_GDFC_D>& T_GDFC_D::Fields() {
  using T = T_GDFC_D;
  static const CFieldTable<T> t{
      {"values", &T::dValue}, {"bar", &T::strBar}, {"spacings", &T::dSpacing}, {"grade", &T::strGrade}};
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDFC_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacings", kLength}};
  return u;
}

bool T_GDFC_D::MakeFrom(const T_RFND_D& res, T_GDFC_D& rec) { return MakeFooting(res, T_RFND_D::KIND_ISOLATED, rec); }

const CFieldTable<T_GDFP_D>& T_GDFP_D::Fields() {
  using T = T_GDFP_D;
  static const CFieldTable<T> t{
      {"values", &T::dValue}, {"bar", &T::strBar}, {"spacings", &T::dSpacing}, {"grade", &T::strGrade}};
  return t;
}

// Borrows the isolated footing's list because the length field has the same name in both. A length
// field added to only one of the two records would need separate lists.
const std::vector<T_DESIGN_UNIT_FIELD>& T_GDFP_D::Units() { return T_GDFC_D::Units(); }

bool T_GDFP_D::MakeFrom(const T_RFND_D& res, T_GDFP_D& rec) { return MakeFooting(res, T_RFND_D::KIND_PILE_CAP, rec); }

// Line footings.
const CFieldTable<T_GDFL_D>& T_GDFL_D::Fields() {
  using T = T_GDFL_D;
  static const CFieldTable<T> t{
      {"values", &T::dValue},     {"bar1", &T::strBar1},         {"spacing1", &T::dSpacing1},
      {"bar2", &T::strBar2},      {"spacing2", &T::dSpacing2},   {"grade", &T::strGrade},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_GDFL_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacing1", kLength}, {"spacing2", kLength}};
  return u;
}

// Does not go through MakeFooting because a line footing keeps two bars, each with its own size
// and spacing.
bool T_GDFL_D::MakeFrom(const T_RFND_D& res, T_GDFL_D& rec) {
  if (!res.bResult || res.nKind != T_RFND_D::KIND_LINE) return false;
  rec = T_GDFL_D{};
  rec.strBar1 = GetDesignBarName(res.nBarSize1);
  rec.dSpacing1 = res.dSpacing1;
  rec.strBar2 = GetDesignBarName(res.nBarSize2);
  rec.dSpacing2 = res.dSpacing2;
  return true;
}

// Steel groups.
const CFieldTable<T_GDCB_D>& T_GDCB_D::Fields() {
  using T = T_GDCB_D;
  static const CFieldTable<T> t{{"text", &T::strText}, {"number", &T::nNumber}, {"values", &T::dValue}};
  return t;
}
// The three steel group records have no length fields and no variable-length lists, so they need
// neither conversion nor a FindFault.
const std::vector<T_DESIGN_UNIT_FIELD>& T_GDCB_D::Units() { return NoUnits(); }

const CFieldTable<T_GDCG_D>& T_GDCG_D::Fields() {
  using T = T_GDCG_D;
  static const CFieldTable<T> t{{"values", &T::dValue}, {"flag", &T::bFlag}};
  return t;
}
const std::vector<T_DESIGN_UNIT_FIELD>& T_GDCG_D::Units() { return NoUnits(); }

const CFieldTable<T_GDPG_D>& T_GDPG_D::Fields() {
  using T = T_GDPG_D;
  static const CFieldTable<T> t{{"number1", &T::nNumber1}, {"number2", &T::nNumber2}, {"value", &T::dValue}};
  return t;
}
const std::vector<T_DESIGN_UNIT_FIELD>& T_GDPG_D::Units() { return NoUnits(); }

// Lower-mat areas.
const CFieldTable<T_CLMD_D>& T_CLMD_D::Fields() {
  using T = T_CLMD_D;
  static const CFieldTable<T> t{
      {"analysisMemberKey", &T::nPMembK}, {"elementKeys", &T::elementKeys}, {"outline", &T::outline}};
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_CLMD_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"outline", kLength}};
  return u;
}

T_DESIGN_FAULT T_CLMD_D::FindFault() const {
  // An odd number of values leaves a point without its y and is reported, by the same halving as
  // for column positions.
  return designfault::Parts("outline", outline.size(), 2, outline.size() / 2);
}

BOOL CClassClmd::GetAllMatClmdArea_ForDisplay(std::vector<T_CLMD_D>& areas, int, void*) const {
  // Cleared first, so a FALSE return leaves the caller with an empty list and not the previous
  // areas.
  areas.clear();
  for (const auto& [k, rec] : GetRecords()) {
    // The copy is made before the conversion, which changes its argument in place; the stored
    // record stays in metres.
    areas.push_back(rec);
    ConvertDesignUnits(areas.back());
  }
  return areas.empty() ? FALSE : TRUE;
}

// Each table class declared with DB_DECLARE_TABLE in the header has its matching definition in
// this list; a new table needs both.
DB_DEFINE_TABLE(CClassGdwl)
DB_DEFINE_TABLE(CClassGdbw)
DB_DEFINE_TABLE(CClassGdco)
DB_DEFINE_TABLE(CClassGdsl)
DB_DEFINE_TABLE(CClassGdds)
DB_DEFINE_TABLE(CClassGdbe)
DB_DEFINE_TABLE(CClassGdfm)
DB_DEFINE_TABLE(CClassGdfc)
DB_DEFINE_TABLE(CClassGdfp)
DB_DEFINE_TABLE(CClassGdfl)
DB_DEFINE_TABLE(CClassGdcb)
DB_DEFINE_TABLE(CClassGdcg)
DB_DEFINE_TABLE(CClassGdpg)
DB_DEFINE_TABLE(CClassClmd)

void T_GDWL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
// As for the other records, the field table alone decides what is archived: a member missing from
// Fields() would not be saved or loaded.
void T_GDBW_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDCO_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDSL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDDS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDBE_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDFM_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDFC_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDFP_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDFL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDCB_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDCG_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_GDPG_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_CLMD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
