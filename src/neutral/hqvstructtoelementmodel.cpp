// The ModelDB record writers of CHQV_StructToElement but the section: one layout row a kind, in
// the order the file has the elements.
#include "hqvstructtoelement.h"

#include "platform/db/classstor.h"

namespace {

using namespace hqvform;

using R_BuildingInfo = T_HQV_COLUMN<S_BuildingInfo_D>;
// Each row pairs an element name with the member its text comes from. The string is what goes into
// the file, so renaming a member needs no change there, while editing the string changes the
// output. The cells are read in row order, so moving a row moves its element among those of the
// same form.
const R_BuildingInfo kBuildingInfoRow[] = {
    {"ProjectName", F, &S_BuildingInfo_D::ProjectName},
    {"Location1", F, &S_BuildingInfo_D::Location1},
    {"Location2", F, &S_BuildingInfo_D::Location2},
    {"Location3", F, &S_BuildingInfo_D::Location3},
    {"Use1", F, &S_BuildingInfo_D::Use1},
    {"Use2", F, &S_BuildingInfo_D::Use2},
    {"TotalFloorArea", F, &S_BuildingInfo_D::TotalFloorArea},
    {"StructureType1", F, &S_BuildingInfo_D::StructureType1},
    {"StructureType2", F, &S_BuildingInfo_D::StructureType2},
    {"Environment", F, &S_BuildingInfo_D::Environment},
    {"SoilType", F, &S_BuildingInfo_D::SoilType},
    {"BearingCapacity", F, &S_BuildingInfo_D::BearingCapacity},
    {"AverageLevel", F, &S_BuildingInfo_D::AverageLevel},
    {"WaterLevel", F, &S_BuildingInfo_D::WaterLevel},
    {"GroundLevel", F, &S_BuildingInfo_D::GroundLevel},
};

// The story's key is not a column. StoryToElement hands it over separately as the text of the
// pair's Key.
const T_HQV_COLUMN<S_Story_D> kStoryRow[] = {
    {"Name", F, &S_Story_D::Name},
    {"StartLevel", F, &S_Story_D::StartLevel},
    {"Height", F, &S_Story_D::Height},
    {"IsTransfer", F, &S_Story_D::IsTransfer},
};

// No unit conversion happens in these writers. A coordinate goes out in whatever units the record
// was filled, which BuildModelDB sets before it calls the gatherers.
const T_HQV_COLUMN<S_Node_D> kNodeRow[] = {
    {"X", F, &S_Node_D::X},
    {"Y", F, &S_Node_D::Y},
    {"Z", F, &S_Node_D::Z},
};

// IsCurved stands last in the row, yet MakeLayoutPair takes the field cells in its first pass and
// the two lists in its second. It is also the one column here with a format of its own; the lists
// take the default.
const T_HQV_COLUMN<S_Element_D> kElementRow[] = {
    {"NodeKeyList", L, &S_Element_D::NodeKeyList},
    {"CurveRatioList", L, &S_Element_D::CurveRatioList},
    {"IsCurved", F, &S_Element_D::IsCurved, EHqvFormat::YesNo},
};

// Lists and nested values share the second pass of MakeLayoutPair, so ElementKeyList keeps its
// place between Type and SectKey. Adding a column in the middle therefore shifts what follows it
// in the file.
const T_HQV_COLUMN<S_Beam_D> kBeamRow[] = {
    {"Type", N, &S_Beam_D::Type},
    {"ElementKeyList", L, &S_Beam_D::ElementKeyList},
    {"SectKey", N, &S_Beam_D::SectKey},
    {"MatlKey", N, &S_Beam_D::MatlKey},
    {"BetaAngle", N, &S_Beam_D::BetaAngle},
    {"OffsetStt", N, &S_Beam_D::OffsetStt},
    {"OffsetEnd", N, &S_Beam_D::OffsetEnd},
    {"EccStt", N, &S_Beam_D::EccStt},
    {"EccEnd", N, &S_Beam_D::EccEnd},
    {"AddLengthStt", N, &S_Beam_D::AddLengthStt},
    {"AddLengthEnd", N, &S_Beam_D::AddLengthEnd},
};

// Columns and braces.
const T_HQV_COLUMN<S_Column_D> kColumnRow[] = {
    {"ElementKeyList", L, &S_Column_D::ElementKeyList},
    {"SectKey", N, &S_Column_D::SectKey},
    {"MatlKey", N, &S_Column_D::MatlKey},
    {"BetaAngle", N, &S_Column_D::BetaAngle},
    {"OffsetStt", N, &S_Column_D::OffsetStt},
    {"OffsetEnd", N, &S_Column_D::OffsetEnd},
    {"AddLengthTop", N, &S_Column_D::AddLengthTop},
    {"AddLengthBot", N, &S_Column_D::AddLengthBot},
};

// A wall carries two key lists, its elements and its openings. Each gets a list element of its
// own, even when it has no entries to show.
const T_HQV_COLUMN<S_Wall_D> kWallRow[] = {
    {"Type", N, &S_Wall_D::Type},
    {"ElementKeyList", L, &S_Wall_D::ElementKeyList},
    {"OpeningKeyList", L, &S_Wall_D::OpeningKeyList},
    {"MatlKey", N, &S_Wall_D::MatlKey},
    {"Thickness", N, &S_Wall_D::Thickness},
    {"OffsetStt", N, &S_Wall_D::OffsetStt},
    {"OffsetEnd", N, &S_Wall_D::OffsetEnd},
    {"AddLengthTop", N, &S_Wall_D::AddLengthTop},
    {"AddLengthBot", N, &S_Wall_D::AddLengthBot},
};

// Unlike the beam and the wall, the slab names a single ElementKey, written as one value and not
// as a list.
const T_HQV_COLUMN<S_Slab_D> kSlabRow[] = {
    {"Type", N, &S_Slab_D::Type},
    {"MatlKey", N, &S_Slab_D::MatlKey},
    {"ElementKey", N, &S_Slab_D::ElementKey},
    {"Thickness", N, &S_Slab_D::Thickness},
    {"Ecc", N, &S_Slab_D::Ecc},
    {"OpeningKeyList", L, &S_Slab_D::OpeningKeyList},
};

// The element name is ElemKey here, not ElementKey as in the slab and pedestal rows. The strings
// differ on purpose of the layout, so do not unify them without changing the file format.
const T_HQV_COLUMN<S_Stair_D> kStairRow[] = {
    {"ElemKey", N, &S_Stair_D::ElemKey},
    {"Count", N, &S_Stair_D::Count},
    {"LeftLandingKey", N, &S_Stair_D::LeftLandingKey},
    {"RightLandingKey", N, &S_Stair_D::RightLandingKey},
    {"StairThickness", N, &S_Stair_D::StairThickness},
    {"LeftThickness", N, &S_Stair_D::LeftThickness},
    {"RightThickness", N, &S_Stair_D::RightThickness},
};

const T_HQV_COLUMN<S_SlabOpen_D> kSlabOpenRow[] = {
    {"Type", N, &S_SlabOpen_D::Type},
    {"NodeKeyList", L, &S_SlabOpen_D::NodeKeyList},
};

// The list comes first here, while the mat, line and pile footings below begin with MatlKey. Each
// kind has its own order, so a row cannot be copied from one footing to another unchecked.
const T_HQV_COLUMN<S_IsoFoot_D> kIsoFootRow[] = {
    {"ElementKeyList", L, &S_IsoFoot_D::ElementKeyList},
    {"MatlKey", N, &S_IsoFoot_D::MatlKey},
    {"Lx", N, &S_IsoFoot_D::Lx},
    {"Ly", N, &S_IsoFoot_D::Ly},
    {"Thickness", N, &S_IsoFoot_D::Thickness},
    {"BetaAngle", N, &S_IsoFoot_D::BetaAngle},
    {"OffsetX", N, &S_IsoFoot_D::OffsetX},
    {"OffsetY", N, &S_IsoFoot_D::OffsetY},
};

const T_HQV_COLUMN<S_MatFoot_D> kMatFootRow[] = {
    {"MatlKey", N, &S_MatFoot_D::MatlKey},
    {"Thickness", N, &S_MatFoot_D::Thickness},
    {"ElementKeyList", L, &S_MatFoot_D::ElementKeyList},
    {"TCElemKeyList", L, &S_MatFoot_D::TCElemKeyList},
};

const T_HQV_COLUMN<S_LineFoot_D> kLineFootRow[] = {
    {"MatlKey", N, &S_LineFoot_D::MatlKey},
    {"ElementKeyList", L, &S_LineFoot_D::ElementKeyList},
    {"Thickness", N, &S_LineFoot_D::Thickness},
    {"Ly", N, &S_LineFoot_D::Ly},
    {"DLy", N, &S_LineFoot_D::DLy},
};

// PileCount asks for EHqvFormat::Truncated, the only column of this row that does not take the
// default format. The pile's own material is a separate key, PileMatlKey, at the end, apart from
// the footing's MatlKey at the start.
const T_HQV_COLUMN<S_PileFoot_D> kPileFootRow[] = {
    {"MatlKey", N, &S_PileFoot_D::MatlKey},
    {"ElementKeyList", L, &S_PileFoot_D::ElementKeyList},
    {"Thickness", N, &S_PileFoot_D::Thickness},
    {"Lx", N, &S_PileFoot_D::Lx},
    {"Ly", N, &S_PileFoot_D::Ly},
    {"BetaAngle", N, &S_PileFoot_D::BetaAngle},
    {"OffsetStt", N, &S_PileFoot_D::OffsetStt},
    {"OffsetEnd", N, &S_PileFoot_D::OffsetEnd},
    {"PileDia", N, &S_PileFoot_D::PileDia},
    {"PileLength", N, &S_PileFoot_D::PileLength},
    {"PileCount", N, &S_PileFoot_D::PileCount, EHqvFormat::Truncated},
    {"PileSpace", N, &S_PileFoot_D::PileSpace},
    {"PileMatlKey", N, &S_PileFoot_D::PileMatlKey},
};

const T_HQV_COLUMN<S_Pedestal_D> kPedestalRow[] = {
    {"MatlKey", N, &S_Pedestal_D::MatlKey},
    {"ElementKey", N, &S_Pedestal_D::ElementKey},
    {"SectKey", N, &S_Pedestal_D::SectKey},
    {"BetaAngle", N, &S_Pedestal_D::BetaAngle},
    {"OffsetStt", N, &S_Pedestal_D::OffsetStt},
    {"OffsetEnd", N, &S_Pedestal_D::OffsetEnd},
};

// The material writes its six texts only.
struct S_MaterialTexts {
  // MaterialToElement fills these by position, not by name. As they share one type, swapping two
  // of them here still compiles but sends the texts to the wrong elements, so keep this order and
  // the initializer's in step.
  std::string Type, Name, CodeName1, CodeMatlName1, CodeName2, CodeMatlName2;
};
// The columns point into S_MaterialTexts and not into S_Material_D, because the code names lie one
// level down, in Data1 and Data2, where a plain pointer to a member of the record does not reach.
const T_HQV_COLUMN<S_MaterialTexts> kMaterialRow[] = {
    {"Type", F, &S_MaterialTexts::Type},
    {"Name", F, &S_MaterialTexts::Name},
    {"CodeName1", F, &S_MaterialTexts::CodeName1},
    {"CodeMatlName1", F, &S_MaterialTexts::CodeMatlName1},
    {"CodeName2", F, &S_MaterialTexts::CodeName2},
    {"CodeMatlName2", F, &S_MaterialTexts::CodeMatlName2},
};

}  // namespace

// Builds one record as a Pair node with two children, the Key and the Value. The cells are walked
// twice: field cells become elements of the Value node itself, the others become child nodes. The
// key arrives as text, so a caller can write something other than the record's own key, as
// StoryToElement does.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeLayoutPair(const std::string& strKeyKind,
                                                                   const std::string& strKeyText,
                                                                   const std::string& strValueKind,
                                                                   const std::vector<T_HQV_CELL>& cells) const {
  T_ELEMS_XML value = MakeValueElems(strValueKind);
  // The fields are gathered before SetElements receives the value. With cells in the order list,
  // list, field, as for an element, the field is picked up here and both lists wait for the second
  // loop.
  for (const T_HQV_CELL& cell : cells)
    if (cell.eForm == EHqvForm::Field) value.AddElem(cell.strName, cell.strText);
  auto pValue = std::make_unique<CXmlElements>(m_pFile);
  pValue->SetElements(value);
  // A list cell holds only a pointer to its numbers, so the record the cells were read from must
  // stay alive until this loop is done.
  for (const T_HQV_CELL& cell : cells) {
    // The order of the tests matters: a list with pReals set is written as doubles, and any other
    // list as keys. If pKeys is null too, an empty vector stands in, so the element is still
    // written and the layout keeps its place for it.
    if (cell.eForm == EHqvForm::Nested)
      pValue->AddChild(MakeElement(cell.strName, cell.strText));
    else if (cell.eForm == EHqvForm::List && cell.pReals)
      pValue->AddChild(MakeDoubleListElement(cell.strName, *cell.pReals));
    else if (cell.eForm == EHqvForm::List)
      pValue->AddChild(MakeUIntListElement(cell.strName, cell.pKeys ? *cell.pKeys : std::vector<UINT>{}));
  }

  auto pPair = MakeElement("Pair");
  T_ELEMS_XML key;
  key.Initialize();
  key.strName = "Key";
  // The type is put together from the kind: "Beam" gives "S_Beam_K". The key's text goes into a
  // "Value" element inside the Key, which is not the same node as the record's Value beside it.
  key.AddAttr("xsi:type", "S_" + strKeyKind + "_K");
  key.AddElem("Value", strKeyText);
  auto pKey = std::make_unique<CXmlElements>(m_pFile);
  pKey->SetElements(key);
  // Key goes in before Value. Both pointers give up their nodes here, so nothing may be added
  // through pKey or pValue afterwards.
  pPair->AddChild(std::move(pKey));
  pPair->AddChild(std::move(pValue));
  return pPair;
}

// There is no key parameter because the model has one such record; its key is fixed at 1.
std::unique_ptr<CXmlElements> CHQV_StructToElement::BuildingInfoToElement(const S_BuildingInfo_D& rec) const {
  return MakeLayoutPair<S_BuildingInfo_D>("BuildingInfo", 1, rec, kBuildingInfoRow);
}

// The key written is the sequence number the class store gives for nKey, not nKey itself. If nKey
// is 7 and GetSeq answers 3, the file shows 3. With no class store the number is 0.
std::unique_ptr<CXmlElements> CHQV_StructToElement::StoryToElement(S_Story_K nKey, const S_Story_D& rec) const {
  const int nSeq = m_pClassStor ? m_pClassStor->GetSeq(nKey) : 0;
  // This calls the overload that takes ready key text and cells, since the number written differs
  // from the record's key.
  return MakeLayoutPair("Story", FormatD(static_cast<std::int32_t>(nSeq)), "Story",
                        ReadHqvCells<S_Story_D>(rec, kStoryRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::NodeToElement(S_Node_K nKey, const S_Node_D& rec) const {
  return MakeLayoutPair<S_Node_D>("Node", nKey, rec, kNodeRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::ElementToElement(S_Element_K nKey, const S_Element_D& rec) const {
  return MakeLayoutPair<S_Element_D>("Element", nKey, rec, kElementRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::BeamToElement(S_Beam_K nKey, const S_Beam_D& rec) const {
  return MakeLayoutPair<S_Beam_D>("Beam", nKey, rec, kBeamRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::ColumnToElement(S_Column_K nKey, const S_Column_D& rec) const {
  return MakeLayoutPair<S_Column_D>("Column", nKey, rec, kColumnRow);
}

// Braces reuse the column row, so rec is passed as an S_Column_D and a column added to kColumnRow
// appears for both kinds. Only the kind "Brace" keeps their pairs apart from the columns' in the
// file.
std::unique_ptr<CXmlElements> CHQV_StructToElement::BraceToElement(S_Brace_K nKey, const S_Brace_D& rec) const {
  return MakeLayoutPair<S_Column_D>("Brace", nKey, rec, kColumnRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::WallToElement(S_Wall_K nKey, const S_Wall_D& rec) const {
  return MakeLayoutPair<S_Wall_D>("Wall", nKey, rec, kWallRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::SlabToElement(S_Slab_K nKey, const S_Slab_D& rec) const {
  return MakeLayoutPair<S_Slab_D>("Slab", nKey, rec, kSlabRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::StairToElement(S_Stair_K nKey, const S_Stair_D& rec) const {
  return MakeLayoutPair<S_Stair_D>("Stair", nKey, rec, kStairRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::SlabOpenToElement(S_SlabOpen_K nKey,
                                                                      const S_SlabOpen_D& rec) const {
  return MakeLayoutPair<S_SlabOpen_D>("SlabOpen", nKey, rec, kSlabOpenRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::IsoFootToElement(S_IsoFoot_K nKey, const S_IsoFoot_D& rec) const {
  return MakeLayoutPair<S_IsoFoot_D>("IsoFoot", nKey, rec, kIsoFootRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::MatFootToElement(S_MatFoot_K nKey, const S_MatFoot_D& rec) const {
  return MakeLayoutPair<S_MatFoot_D>("MatFoot", nKey, rec, kMatFootRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::LineFootToElement(S_LineFoot_K nKey,
                                                                      const S_LineFoot_D& rec) const {
  return MakeLayoutPair<S_LineFoot_D>("LineFoot", nKey, rec, kLineFootRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::PileFootToElement(S_PileFoot_K nKey,
                                                                      const S_PileFoot_D& rec) const {
  return MakeLayoutPair<S_PileFoot_D>("PileFoot", nKey, rec, kPileFootRow);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::PedestalToElement(S_Pedestal_K nKey,
                                                                      const S_Pedestal_D& rec) const {
  return MakeLayoutPair<S_Pedestal_D>("Pedestal", nKey, rec, kPedestalRow);
}

// Flattens the two code data blocks of the material into six texts next to each other, then writes
// them like any other record. Other members of S_Material_D do not reach the file through here.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MaterialToElement(S_Material_K nKey,
                                                                      const S_Material_D& rec) const {
  // Data1 supplies CodeName1 and CodeMatlName1, Data2 the pair ending in 2. The values must follow
  // the member order of S_MaterialTexts.
  const S_MaterialTexts texts{rec.Type,           rec.Name,           rec.Data1.CodeName,
                              rec.Data1.CodeMatlName, rec.Data2.CodeName, rec.Data2.CodeMatlName};
  return MakeLayoutPair<S_MaterialTexts>("Material", nKey, texts, kMaterialRow);
}
