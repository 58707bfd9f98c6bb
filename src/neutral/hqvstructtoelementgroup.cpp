// The DesignDB group and sub-group record writers of CHQV_StructToElement: one layout row a
// kind, in the order the file has the elements.
#include "hqvstructtoelement.h"

namespace {

using namespace hqvform;

// Beam, column, brace, slab and wall groups: the name before the type.
const T_HQV_COLUMN<S_TypedGroup_D> kTypedGroupRow[] = {
    {"Name", F, &S_TypedGroup_D::Name},
    {"Type", F, &S_TypedGroup_D::Type},
};

// The foundation and stair groups carry their member list directly and have no "Type", unlike the
// typed groups, whose row has no list. Entries are written from top to bottom, so moving one
// changes the element order in the file.
const T_HQV_COLUMN<S_IsoFootGroup_D> kIsoFootGroupRow[] = {
    {"Name", F, &S_IsoFootGroup_D::Name},
    {"IsoFootList", L, &S_IsoFootGroup_D::IsoFootList},
};
const T_HQV_COLUMN<S_LineFootGroup_D> kLineFootGroupRow[] = {
    {"Name", F, &S_LineFootGroup_D::Name},
    {"LineFootList", L, &S_LineFootGroup_D::LineFootList},
};
const T_HQV_COLUMN<S_PileFootGroup_D> kPileFootGroupRow[] = {
    {"Name", F, &S_PileFootGroup_D::Name},
    {"PileFootList", L, &S_PileFootGroup_D::PileFootList},
};
// Same shape as the foundation rows: the stairs are listed in the group itself, and this class has
// no stair sub-group writer.
const T_HQV_COLUMN<S_StairGroup_D> kStairGroupRow[] = {
    {"Name", F, &S_StairGroup_D::Name},
    {"StairList", L, &S_StairGroup_D::StairList},
};

// The sub-group rows put "GroupK" between the name and the member list. Beams, columns, braces,
// slabs and walls have their members listed at this level, since their group row holds only name
// and type.
const T_HQV_COLUMN<S_BeamSubGroup_D> kBeamSubGroupRow[] = {
    {"Name", F, &S_BeamSubGroup_D::Name},
    {"GroupK", F, &S_BeamSubGroup_D::GroupK},
    {"BeamList", L, &S_BeamSubGroup_D::BeamList},
};
const T_HQV_COLUMN<S_ColumnSubGroup_D> kColumnSubGroupRow[] = {
    {"Name", F, &S_ColumnSubGroup_D::Name},
    {"GroupK", F, &S_ColumnSubGroup_D::GroupK},
    {"ColumnList", L, &S_ColumnSubGroup_D::ColumnList},
};
const T_HQV_COLUMN<S_BraceSubGroup_D> kBraceSubGroupRow[] = {
    {"Name", F, &S_BraceSubGroup_D::Name},
    {"GroupK", F, &S_BraceSubGroup_D::GroupK},
    {"BraceList", L, &S_BraceSubGroup_D::BraceList},
};
// Each row needs its own record type because the list field has a different name in each, even
// though the three-part shape is the same.
const T_HQV_COLUMN<S_SlabSubGroup_D> kSlabSubGroupRow[] = {
    {"Name", F, &S_SlabSubGroup_D::Name},
    {"GroupK", F, &S_SlabSubGroup_D::GroupK},
    {"SlabList", L, &S_SlabSubGroup_D::SlabList},
};
const T_HQV_COLUMN<S_WallSubGroup_D> kWallSubGroupRow[] = {
    {"Name", F, &S_WallSubGroup_D::Name},
    {"GroupK", F, &S_WallSubGroup_D::GroupK},
    {"WallList", L, &S_WallSubGroup_D::WallList},
};

// The row length N is deduced from the array, so an entry added to a row is picked up without
// changing a count. R is named in the inner call because a plain array does not let the compiler
// deduce it through a span parameter.
template <class R, size_t N>
std::vector<T_HQV_CELL> Cells(const R& rec, const T_HQV_COLUMN<R> (&row)[N]) {
  return ReadHqvCells<R>(rec, row);
}

// Formats the key as the one-kind MakeLayoutPair template does. The writers below need the text
// themselves because they call the overload that takes separate kinds for key and value.
std::string KeyText(UINT nKey) { return FormatD(static_cast<std::uint32_t>(nKey)); }

}  // namespace

// The key kind and the value kind differ: the pair has a key of "S_Group_K" and a value of
// "S_BeamGroup_D". The one-kind overload would derive both from a single name, so it does not fit
// here.
std::unique_ptr<CXmlElements> CHQV_StructToElement::BeamGroupToElement(S_Group_K nKey, const S_BeamGroup_D& rec) const {
  // Cells is told to treat the record as S_TypedGroup_D, the type that the member pointers of the
  // shared row belong to.
  return MakeLayoutPair("Group", KeyText(nKey), "BeamGroup", Cells<S_TypedGroup_D>(rec, kTypedGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::ColumnGroupToElement(S_Group_K nKey,
                                                                         const S_ColumnGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "ColumnGroup", Cells<S_TypedGroup_D>(rec, kTypedGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::BraceGroupToElement(S_Group_K nKey,
                                                                        const S_BraceGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "BraceGroup", Cells<S_TypedGroup_D>(rec, kTypedGroupRow));
}

// Slab groups go through the typed row, so only name and type are written here; the slabs
// themselves are listed by SlabSubGroupToElement.
std::unique_ptr<CXmlElements> CHQV_StructToElement::SlabGroupToElement(S_Group_K nKey, const S_SlabGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "SlabGroup", Cells<S_TypedGroup_D>(rec, kTypedGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::WallGroupToElement(S_Group_K nKey, const S_WallGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "WallGroup", Cells<S_TypedGroup_D>(rec, kTypedGroupRow));
}

// The row is made for this record type, so Cells deduces R from its arguments and needs no
// explicit type, as in the foundation and sub-group writers.
std::unique_ptr<CXmlElements> CHQV_StructToElement::StairGroupToElement(S_Group_K nKey,
                                                                        const S_StairGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "StairGroup", Cells(rec, kStairGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::IsoFootGroupToElement(S_Group_K nKey,
                                                                          const S_IsoFootGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "IsoFootGroup", Cells(rec, kIsoFootGroupRow));
}

// Value kind and row must be changed together: the row decides which fields are read, while the
// kind only labels the result.
std::unique_ptr<CXmlElements> CHQV_StructToElement::LineFootGroupToElement(S_Group_K nKey,
                                                                           const S_LineFootGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "LineFootGroup", Cells(rec, kLineFootGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::PileFootGroupToElement(S_Group_K nKey,
                                                                           const S_PileFootGroup_D& rec) const {
  return MakeLayoutPair("Group", KeyText(nKey), "PileFootGroup", Cells(rec, kPileFootGroupRow));
}

// Sub-groups use the key kind "SubGroup", giving "S_SubGroup_K", while the value keeps its own
// kind, here "S_BeamSubGroup_D".
std::unique_ptr<CXmlElements> CHQV_StructToElement::BeamSubGroupToElement(S_SubGroup_K nKey,
                                                                          const S_BeamSubGroup_D& rec) const {
  return MakeLayoutPair("SubGroup", KeyText(nKey), "BeamSubGroup", Cells(rec, kBeamSubGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::ColumnSubGroupToElement(S_SubGroup_K nKey,
                                                                            const S_ColumnSubGroup_D& rec) const {
  return MakeLayoutPair("SubGroup", KeyText(nKey), "ColumnSubGroup", Cells(rec, kColumnSubGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::BraceSubGroupToElement(S_SubGroup_K nKey,
                                                                           const S_BraceSubGroup_D& rec) const {
  return MakeLayoutPair("SubGroup", KeyText(nKey), "BraceSubGroup", Cells(rec, kBraceSubGroupRow));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::SlabSubGroupToElement(S_SubGroup_K nKey,
                                                                          const S_SlabSubGroup_D& rec) const {
  return MakeLayoutPair("SubGroup", KeyText(nKey), "SlabSubGroup", Cells(rec, kSlabSubGroupRow));
}

// Follows the same path as the other sub-groups; a further kind would need a row, a writer like
// this one and its declaration in the class.
std::unique_ptr<CXmlElements> CHQV_StructToElement::WallSubGroupToElement(S_SubGroup_K nKey,
                                                                          const S_WallSubGroup_D& rec) const {
  return MakeLayoutPair("SubGroup", KeyText(nKey), "WallSubGroup", Cells(rec, kWallSubGroupRow));
}
