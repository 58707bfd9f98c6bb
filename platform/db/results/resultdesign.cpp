/*
 * Gives each design result record a table of named fields, a list of the fields that carry a unit,
 * and a check of its contents. Serialize works through the field table, and the unit lists refer
 * to fields by the names used there. DesignUnitFactor turns a unit into a multiplier. A fault is a
 * pair of field name and message, and an empty field name means that nothing is wrong.
 */
#include "resultdesign.h"

#include "platform/db/results/postctrl.h"

namespace designfault {

T_DESIGN_FAULT Owner(int nOwnerKind) {
  // This is a range test, so it depends on the owner kinds being consecutive, with group lowest
  // and element highest. The empty pair is what First reads as no fault.
  if (nOwnerKind >= DESIGN_OWNER_GROUP && nOwnerKind <= DESIGN_OWNER_ELEMENT) return {};
  return {"ownerKind", "not an owner kind (1 group, 2 analysis member, 3 analysis element)"};
}

T_DESIGN_FAULT Size(const char* field, size_t nHas, size_t nWant) {
  if (nHas == nWant) return {};
  // A checkStates list of two entries where three are wanted gives the field name and "not a list
  // of 3 values".
  return {field, "not a list of " + std::to_string(nWant) + " values"};
}

T_DESIGN_FAULT Parts(const char* field, size_t nHas, size_t nPer, size_t nParts) {
  // With four values per part and two parts, a list of eight passes and a list of seven is a
  // fault. With no parts the list must be empty.
  if (nHas == nPer * nParts) return {};
  return {field, "not " + std::to_string(nPer) + " values for each of " + std::to_string(nParts) + " parts"};
}

}  // namespace designfault

namespace {

// The first fault of a list of checks.
T_DESIGN_FAULT First(std::initializer_list<T_DESIGN_FAULT> faults) {
  // The checks have all run by the time the loop starts, because they are evaluated to build the
  // list. Their order decides only which fault is reported, so a check must not rely on an earlier
  // one having passed.
  for (const T_DESIGN_FAULT& f : faults)
    if (!f.first.empty()) return f;
  return {};
}

constexpr EDesignUnit kLength = EDesignUnit::Length;
constexpr EDesignUnit kArea = EDesignUnit::Area;

}  // namespace

// The position j within the field's values matters only for ForceSets. The other units use one
// factor for the whole field.
double DesignUnitFactor(EDesignUnit nUnit, size_t j) {
  // Converting 1.0 gives the factor itself, which holds as long as the conversion is a plain
  // multiplication.
  const double l = CPostCtrl::ToLength(1.0);
  const double f = CPostCtrl::ToForce(1.0);
  switch (nUnit) {
    case EDesignUnit::Length:
      return l;
    case EDesignUnit::Area:
      // Area takes the length factor twice: if a length were multiplied by 1000, an area would be
      // multiplied by 1000000.
      return l * l;
    case EDesignUnit::Force:
      return f;
    case EDesignUnit::Moment:
      return f * l;
    case EDesignUnit::ForceSets:
      // The values come in sets of five, three forces followed by two moments. Positions 0 to 2
      // take the force factor and 3 and 4 the moment factor. Position 7 is the third value of the
      // second set, a force, and position 8 is a moment.
      return j % 5 < 3 ? f : f * l;
  }
  // Units without a case above are left unscaled.
  return 1.0;
}

// Beams.
const CFieldTable<T_RBEM_D>& T_RBEM_D::Fields() {
  using T = T_RBEM_D;
  // The table is a function-local static, built on the first call and then shared by all records
  // of the type. The other Fields and Units functions here work the same way, which is why they
  // can return references.
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"hasResult", &T::bResult},
      {"wallBeam", &T::bWallBeam},
      {"topBarSize", &T::topBarSize},
      {"topCount1", &T::topCount1},
      {"topCount2", &T::topCount2},
      {"bottomBarSize", &T::bottomBarSize},
      {"bottomCount1", &T::bottomCount1},
      {"bottomCount2", &T::bottomCount2},
      {"stirrupSize", &T::stirrupSize},
      {"stirrupLegs", &T::stirrupLegs},
      {"stirrupCount", &T::stirrupCount},
      {"stirrupSpacing", &T::dStirrupSpacing},
      {"sideBarSize", &T::nSideBarSize},
      {"sideCount", &T::sideCount},
      {"legValues", &T::dLegValues},
      {"trailingValues", &T::dTrailing},
      {"ratio", &T::dRatio},
      {"governingCombinationKey", &T::nGovCombK},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RBEM_D::Units() {
  // Only the spacing is listed. The fields legValues, trailingValues and ratio have no unit
  // assigned here.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"stirrupSpacing", kLength}};
  return u;
}

T_DESIGN_FAULT T_RBEM_D::FindFault() const {
  using namespace designfault;
  // The lists below need one entry for each beam location, so that the same location index can be
  // used in each of them. The check does not look at bResult, so a record without a result must
  // have full lists too.
  const size_t n = kBeamLocations;
  return First({Owner(nOwnerKind), Size("topBarSize", topBarSize.size(), n), Size("topCount1", topCount1.size(), n),
                Size("topCount2", topCount2.size(), n), Size("bottomBarSize", bottomBarSize.size(), n),
                Size("bottomCount1", bottomCount1.size(), n), Size("bottomCount2", bottomCount2.size(), n),
                Size("stirrupSize", stirrupSize.size(), n), Size("stirrupLegs", stirrupLegs.size(), n),
                Size("stirrupCount", stirrupCount.size(), n), Size("sideCount", sideCount.size(), n)});
}

// Columns.
const CFieldTable<T_RCOL_D>& T_RCOL_D::Fields() {
  using T = T_RCOL_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"hasResult", &T::bResult},
      {"mainBarSize", &T::nMainBarSize},
      {"mainBarCount", &T::nMainBarCount},
      {"mainBarCountFace", &T::nMainBarCountFace},
      {"tieBarSize", &T::nTieBarSize},
      {"majorTieCount", &T::majorTieCount},
      {"majorTieSpacing", &T::dMajorTieSpacing},
      {"minorTieCount", &T::minorTieCount},
      {"minorTieSpacing", &T::dMinorTieSpacing},
      {"requiredAreas", &T::dRequiredArea},
      {"forces", &T::dForces},
      {"ratio", &T::dRatio},
      {"governingCombinationKey", &T::nGovCombK},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RCOL_D::Units() {
  // The forces field mixes forces and moments, so its factor depends on the position of the value.
  // The other three fields take one factor throughout.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{
      {"majorTieSpacing", kLength},
      {"minorTieSpacing", kLength},
      {"requiredAreas", kArea},
      {"forces", EDesignUnit::ForceSets}};
  return u;
}

T_DESIGN_FAULT T_RCOL_D::FindFault() const {
  using namespace designfault;
  // Both tie count lists need exactly two entries, whatever bResult says.
  return First({Owner(nOwnerKind), Size("majorTieCount", majorTieCount.size(), 2),
                Size("minorTieCount", minorTieCount.size(), 2)});
}

const CFieldTable<T_RCOL_ELSE>& T_RCOL_ELSE::Fields() {
  using T = T_RCOL_ELSE;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"covers", &T::dCover},
      {"factors", &T::factors},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RCOL_ELSE::Units() {
  // The covers are lengths, while factors is left out and gets no unit.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"covers", kLength}};
  return u;
}

T_DESIGN_FAULT T_RCOL_ELSE::FindFault() const { return designfault::Owner(nOwnerKind); }

// SRC columns.
const CFieldTable<T_RSRC_D>& T_RSRC_D::Fields() {
  using T = T_RSRC_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"hasResult", &T::bResult},
      {"checkStates", &T::checkStates},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RSRC_D::Units() {
  // The empty list means that no field of this record carries a unit. It is still a static object
  // because the function returns a reference.
  static const std::vector<T_DESIGN_UNIT_FIELD> u;
  return u;
}

T_DESIGN_FAULT T_RSRC_D::FindFault() const {
  using namespace designfault;
  // The owner is checked first, so a record with a bad owner kind and a wrong number of states
  // reports the owner.
  return First({Owner(nOwnerKind), Size("checkStates", checkStates.size(), 3)});
}

// Walls.
const CFieldTable<T_RWAL_D>& T_RWAL_D::Fields() {
  using T = T_RWAL_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"hasResult", &T::bResult},
      {"verticalBarSize", &T::nVerticalBarSize},
      {"verticalSpacing", &T::dVerticalSpacing},
      {"horizontalBarSize", &T::nHorizontalBarSize},
      {"horizontalSpacing", &T::dHorizontalSpacing},
      {"verticalArea", &T::dVerticalArea},
      {"horizontalArea", &T::dHorizontalArea},
      {"wallSlabValues", &T::wallSlabValues},
      {"ratio", &T::dRatio},
      {"governingCombinationKey", &T::nGovCombK},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RWAL_D::Units() {
  // The entries of wallSlabValues are scaled as areas, like the two bar areas. The ratio has no
  // unit entry.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"verticalSpacing", kLength},
                                                  {"horizontalSpacing", kLength},
                                                  {"verticalArea", kArea},
                                                  {"horizontalArea", kArea},
                                                  {"wallSlabValues", kArea}};
  return u;
}

T_DESIGN_FAULT T_RWAL_D::FindFault() const {
  // This is an upper limit only, so shorter lists and an empty one pass. The message spells out
  // the number, so it has to change together with kMaxWallSlabValues. The test comes before the
  // owner check and its fault is reported first.
  if (wallSlabValues.size() > kMaxWallSlabValues) return {"wallSlabValues", "more than four values"};
  return designfault::Owner(nOwnerKind);
}

const CFieldTable<T_RWAL_ELSE>& T_RWAL_ELSE::Fields() {
  using T = T_RWAL_ELSE;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"factor", &T::dFactor},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RWAL_ELSE::Units() {
  // The single factor of this record has no unit, so the list stays empty.
  static const std::vector<T_DESIGN_UNIT_FIELD> u;
  return u;
}

T_DESIGN_FAULT T_RWAL_ELSE::FindFault() const { return designfault::Owner(nOwnerKind); }

// Footings.
const CFieldTable<T_RFND_D>& T_RFND_D::Fields() {
  using T = T_RFND_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind}, {"ownerKey", &T::nOwnerK},   {"hasResult", &T::bResult},
      {"kind", &T::nKind},           {"barSize1", &T::nBarSize1}, {"spacing1", &T::dSpacing1},
      {"barSize2", &T::nBarSize2},   {"spacing2", &T::dSpacing2}, {"ratio", &T::dRatio},
      {"governingCombinationKey", &T::nGovCombK},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RFND_D::Units() {
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacing1", kLength}, {"spacing2", kLength}};
  return u;
}

T_DESIGN_FAULT T_RFND_D::FindFault() const {
  // The range test needs isolated footings to be the lowest kind and pile caps the highest. The
  // message repeats the range as 0 to 2, so a new kind means changing both. A bad kind is reported
  // ahead of a bad owner.
  if (nKind < KIND_ISOLATED || nKind > KIND_PILE_CAP) return {"kind", "not a footing kind (0 to 2)"};
  return designfault::Owner(nOwnerKind);
}

// Slabs.
const CFieldTable<T_RSLB_D>& T_RSLB_D::Fields() {
  using T = T_RSLB_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind}, {"ownerKey", &T::nOwnerK}, {"hasResult", &T::bResult}, {"kind", &T::nKind},
      {"barSizes", &T::barSize},     {"spacings", &T::dSpacing}, {"values", &T::values},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RSLB_D::Units() {
  // Although the field is called values, its entries are scaled as areas.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"spacings", kLength}, {"values", kArea}};
  return u;
}

T_DESIGN_FAULT T_RSLB_D::FindFault() const {
  using namespace designfault;
  // There must be one bar size for each layer, so a new layer changes the length that this check
  // accepts.
  return First({Owner(nOwnerKind), Size("barSizes", barSize.size(), LAYER_COUNT)});
}

// Upper mats.
const CFieldTable<T_RUMD_D>& T_RUMD_D::Fields() {
  using T = T_RUMD_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind}, {"ownerKey", &T::nOwnerK},  {"corners", &T::corners},
      {"barSizes", &T::barSizes},    {"spacings", &T::spacings},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RUMD_D::Units() {
  // Corner values are scaled as lengths, just like the spacings, while bar sizes have no unit
  // entry.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"corners", kLength}, {"spacings", kLength}};
  return u;
}

T_DESIGN_FAULT T_RUMD_D::FindFault() const {
  using namespace designfault;
  // The number of parts is not stored but derived from the bar sizes, rounded up so that an
  // incomplete part counts. If kBars were 4, eight sizes would make two parts. Nine would make
  // three, and the check below would then want twelve and report barSizes.
  const size_t n = (barSizes.size() + kBars - 1) / kBars;
  // The bar sizes are tested before the corners and spacings because the part count comes from
  // them. If they are wrong, the count is doubtful and messages about the other lists would
  // mislead. With no bar sizes, both other lists must be empty.
  return First({Owner(nOwnerKind), Parts("barSizes", barSizes.size(), kBars, n),
                Parts("corners", corners.size(), kCornerValues, n), Parts("spacings", spacings.size(), kBars, n)});
}

// Base plates.
const CFieldTable<T_RSBP_D>& T_RSBP_D::Fields() {
  using T = T_RSBP_D;
  static const CFieldTable<T> t{
      {"ownerKind", &T::nOwnerKind},
      {"ownerKey", &T::nOwnerK},
      {"hasResult", &T::bResult},
      {"memberKeys", &T::memberKeys},
      {"shapeKind", &T::nShapeKind},
      {"sizes", &T::dSize},
      {"singleSize", &T::dSingleSize},
      {"thickness", &T::dThickness},
      {"rib", &T::bRib},
      {"ribKind", &T::nRibKind},
      {"ribValues", &T::dRibValues},
      {"ribSizes", &T::dRibSizes},
      {"anchorBolt", &T::strAnchorBolt},
      {"anchorLength", &T::dAnchorLength},
      {"plateMaterial", &T::strPlateMaterial},
      {"anchorMaterial", &T::strAnchorMaterial},
      {"ratio", &T::dRatio},
      {"governingCombinationKey", &T::nGovCombK},
  };
  return t;
}

const std::vector<T_DESIGN_UNIT_FIELD>& T_RSBP_D::Units() {
  // Every field listed here is a length, including all entries of ribValues. The ratio and the
  // kind fields are left out.
  static const std::vector<T_DESIGN_UNIT_FIELD> u{{"sizes", kLength},     {"singleSize", kLength},
                                                  {"thickness", kLength}, {"ribValues", kLength},
                                                  {"ribSizes", kLength},  {"anchorLength", kLength}};
  return u;
}

// Only the owner kind is checked, so the member keys and the shape and rib kinds are accepted as
// they are.
T_DESIGN_FAULT T_RSBP_D::FindFault() const { return designfault::Owner(nOwnerKind); }

DB_DEFINE_TABLE(CClassRbem)
DB_DEFINE_TABLE(CClassRcol)
DB_DEFINE_TABLE(CClassRcolElse)
DB_DEFINE_TABLE(CClassRsrc)
DB_DEFINE_TABLE(CClassRwal)
DB_DEFINE_TABLE(CClassRwalElse)
DB_DEFINE_TABLE(CClassRfnd)
DB_DEFINE_TABLE(CClassRslb)
DB_DEFINE_TABLE(CClassRumd)
DB_DEFINE_TABLE(CClassRsbp)

void T_RBEM_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
// The field table decides what is serialized, so a member added to the record must also be added
// to Fields. FindFault is not called here, so checking the contents is a separate step.
void T_RCOL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RCOL_ELSE::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RSRC_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RWAL_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RWAL_ELSE::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RFND_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RSLB_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RUMD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_RSBP_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
