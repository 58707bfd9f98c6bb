// The section record writer of CHQV_StructToElement: the record's field elements, then its
// offsets, both ends, its stiffness and its design values as nested elements.
#include "hqvstructtoelement.h"

namespace {

using namespace hqvform;

// Only the plain fields are listed. The offsets, ends, stiffness and design values are added by
// SectionToElement as child nodes. Symmetric and ConsiderShearDeform take the OneZero format, not
// the YesNo that IsCurved of an element uses.
const T_HQV_COLUMN<S_Section_D> kSectionRow[] = {
    {"Num", F, &S_Section_D::Num},
    {"SType", F, &S_Section_D::SType},
    {"SName", F, &S_Section_D::SName},
    {"Shape", F, &S_Section_D::Shape},
    {"OffsetPoint", F, &S_Section_D::OffsetPoint},
    {"Lytype", F, &S_Section_D::Lytype},
    {"Lztype", F, &S_Section_D::Lztype},
    {"SRCtype", F, &S_Section_D::SRCtype},
    {"Matl_Elast", F, &S_Section_D::Matl_Elast},
    {"Matl_Density", F, &S_Section_D::Matl_Density},
    {"Matl_Poisson_S", F, &S_Section_D::Matl_Poisson_S},
    {"Matl_Poisson_C", F, &S_Section_D::Matl_Poisson_C},
    {"Matl_StiffFactor", F, &S_Section_D::Matl_StiffFactor},
    {"PeriIn", F, &S_Section_D::PeriIn},
    {"PeriOut", F, &S_Section_D::PeriOut},
    {"BuiltUpFlag", F, &S_Section_D::BuiltUpFlag},
    {"Symmetric", F, &S_Section_D::Symmetric, EHqvFormat::OneZero},
    {"OffsetCenter", F, &S_Section_D::OffsetCenter},
    {"HorzOffsetOpt", F, &S_Section_D::HorzOffsetOpt},
    {"VertOffsetOpt", F, &S_Section_D::VertOffsetOpt},
    {"ConsiderShearDeform", F, &S_Section_D::ConsiderShearDeform, EHqvFormat::OneZero},
};

// One row serves both ends, so a column added here appears under SectI and SectJ alike.
const T_HQV_COLUMN<S_SectionEnd_D> kSectionEndRow[] = {
    {"Shape", F, &S_SectionEnd_D::Shape},
    {"DBName", F, &S_SectionEnd_D::DBName},
    {"SName", F, &S_SectionEnd_D::SName},
    {"SName2", F, &S_SectionEnd_D::SName2},
    {"PeriIn", F, &S_SectionEnd_D::PeriIn},
    {"PeriOut", F, &S_SectionEnd_D::PeriOut},
    {"BuiltUpFlag", F, &S_SectionEnd_D::BuiltUpFlag},
};

// The corner values come before the scale factors, which follow as "dScaleFactor".
const T_HQV_COLUMN<S_SectionStiffness_D> kStiffnessRow[] = {
    {"Area", F, &S_SectionStiffness_D::Area}, {"Asy", F, &S_SectionStiffness_D::Asy},
    {"Asz", F, &S_SectionStiffness_D::Asz},   {"Rxx", F, &S_SectionStiffness_D::Rxx},
    {"Ryy", F, &S_SectionStiffness_D::Ryy},   {"Rzz", F, &S_SectionStiffness_D::Rzz},
    {"Cyp", F, &S_SectionStiffness_D::Cyp},   {"Cym", F, &S_SectionStiffness_D::Cym},
    {"Czp", F, &S_SectionStiffness_D::Czp},   {"Czm", F, &S_SectionStiffness_D::Czm},
    {"Qyb", F, &S_SectionStiffness_D::Qyb},   {"Qzb", F, &S_SectionStiffness_D::Qzb},
    {"WArea", F, &S_SectionStiffness_D::WArea}, {"dx1", F, &S_SectionStiffness_D::dx1},
    {"dy1", F, &S_SectionStiffness_D::dy1},   {"dx2", F, &S_SectionStiffness_D::dx2},
    {"dy2", F, &S_SectionStiffness_D::dy2},   {"dx3", F, &S_SectionStiffness_D::dx3},
    {"dy3", F, &S_SectionStiffness_D::dy3},   {"dx4", F, &S_SectionStiffness_D::dx4},
    {"dy4", F, &S_SectionStiffness_D::dy4},
};

// The names run parallel to the design array: index 0 is "YBar", index 13 is "Beta". If
// kDesignCount grew without a new name, the spare entries would be null pointers and
// MakeDesignElement would pass them on; inserting a name in the middle would relabel every value
// after it.
const char* const kDesignNames[S_Section_D::kDesignCount] = {"YBar", "ZBar", "Syy", "Szz", "Zyy", "Zzz", "Roy",
                                                             "Roz",  "Cwp",  "TanA", "Rop", "XO",  "RO",  "Beta"};

// Field elements of a node from its row's cells (every form here is a field).
template <class R, size_t N>
void AddFields(T_ELEMS_XML& elems, const R& rec, const T_HQV_COLUMN<R> (&row)[N]) {
  // The form of a cell is not looked at. A nested or list column put into one of these rows would
  // be written as a plain field, so such data needs a child node instead.
  for (const T_HQV_CELL& cell : ReadHqvCells<R>(rec, row)) elems.AddElem(cell.strName, cell.strText);
}

T_ELEMS_XML NamedElems(const std::string& strName) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = strName;
  return elems;
}

}  // namespace

// Writes a run of numbers as one named node with a "double" element for each value, in order. Two
// values give two elements of the same name, told apart by position alone. An empty span leaves
// the node with no such elements.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeDoubleGroupElement(const std::string& strName,
                                                                           std::span<const double> values) const {
  T_ELEMS_XML elems = NamedElems(strName);
  for (const double v : values) elems.AddElem("double", FormatG(v));
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  return p;
}

// The scale factors are an array and cannot be a column of the row, so they follow as a child node
// of their own.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeStiffnessElement(const S_SectionStiffness_D& stiff) const {
  T_ELEMS_XML elems = NamedElems("Stiffness");
  AddFields(elems, stiff, kStiffnessRow);
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  p->AddChild(MakeDoubleGroupElement("dScaleFactor", stiff.dScaleFactor));
  return p;
}

// Pairs each value with the name at the same index. The parameter type fixes the length to
// kDesignCount, the size of kDesignNames, so the loop cannot run past the names.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeDesignElement(
    const std::array<double, S_Section_D::kDesignCount>& design) const {
  T_ELEMS_XML elems = NamedElems("Design");
  for (size_t i = 0; i < design.size(); ++i) elems.AddElem(kDesignNames[i], FormatG(design[i]));
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  return p;
}

// Used for both ends; strName alone tells them apart. The stiffness and design helpers are the
// ones the section itself uses, so a change in either shows in three places of each section
// record.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeSectionEndElement(const std::string& strName,
                                                                          const S_SectionEnd_D& end) const {
  T_ELEMS_XML elems = NamedElems(strName);
  AddFields(elems, end, kSectionEndRow);
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  // The children are added in file order: Size, then Stiffness, then Design.
  p->AddChild(MakeDoubleGroupElement("Size", end.Size));
  p->AddChild(MakeStiffnessElement(end.Stiffness));
  p->AddChild(MakeDesignElement(end.Design));
  return p;
}

// Builds the Value node by hand and leaves the key and the pair to MakeRecordPair. A layout cell
// carries a text or a flat list, which is not enough for ends that hold nodes within nodes.
std::unique_ptr<CXmlElements> CHQV_StructToElement::SectionToElement(S_Section_K nKey, const S_Section_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("Section");
  AddFields(value, rec, kSectionRow);
  auto pValue = std::make_unique<CXmlElements>(m_pFile);
  pValue->SetElements(value);
  // From here on the order of the calls is the order of the children: both offsets, end I, end J,
  // then the section's own stiffness and design values.
  pValue->AddChild(MakeDoubleGroupElement("UserDefOffsetY", rec.UserDefOffsetY));
  pValue->AddChild(MakeDoubleGroupElement("UserDefOffsetZ", rec.UserDefOffsetZ));
  pValue->AddChild(MakeSectionEndElement("SectI", rec.SectI));
  pValue->AddChild(MakeSectionEndElement("SectJ", rec.SectJ));
  pValue->AddChild(MakeStiffnessElement(rec.Stiffness));
  pValue->AddChild(MakeDesignElement(rec.Design));
  // pValue is handed over complete; it is empty after this call.
  return MakeRecordPair("Section", nKey, std::move(pValue));
}
