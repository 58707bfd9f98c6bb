// The DesignDB design record writers of CHQV_StructToElement.
#include "hqvstructtoelement.h"

#include "platform/base/msgdll.h"
#include "platform/base/numformat.h"

// Turns the collected leaf fields into a node that can take children. Call it once the fields are
// complete: the writers below add only nested elements after this point, and those go to the node,
// not to the T_ELEMS_XML.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeValueNode(const T_ELEMS_XML& elems) const {
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  return p;
}

// This record is flat: four texts and four integers, all leaves, so the value node goes straight
// into the pair without children.
std::unique_ptr<CXmlElements> CHQV_StructToElement::DesignCodeToElement(UINT nKey, const S_DesignCode_D& rec) const {
  T_ELEMS_XML v = MakeValueElems("DesignCode");
  AddTextField(v, "DesignRCCode", rec.DesignRCCode);
  AddTextField(v, "DesignSteelCode", rec.DesignSteelCode);
  AddTextField(v, "DesignSRCCode", rec.DesignSRCCode);
  AddTextField(v, "DesignFootingCode", rec.DesignFootingCode);
  AddIntField(v, "SpaceLimitBeam", rec.SpaceLimitBeam);
  AddIntField(v, "SpaceLimitColumn", rec.SpaceLimitColumn);
  AddIntField(v, "SpaceLimitBrace", rec.SpaceLimitBrace);
  AddIntField(v, "SpaceLimitFootingBeam", rec.SpaceLimitFootingBeam);
  return MakeRecordPair("DesignCode", nKey, MakeValueNode(v));
}

// The three coverings are leaves of the value; below them comes one nested element a section, each
// holding top bars, bottom bars, stirrup and side bar in that order.
std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignBeamToElement(UINT nKey, const S_RcDesignBeam_D& rec) const {
  // Names are matched to rec.Section by index, so their order must follow the array. Raising
  // kSections without adding a name would leave a null pointer here, from which MakeElement cannot
  // build its string.
  static const char* const kSectionNames[S_RcDesignBeam_D::kSections] = {"SectionI", "SectionM", "SectionJ"};
  T_ELEMS_XML v = MakeValueElems("RcDesignBeam");
  AddDoubleField(v, "TopCovering", rec.TopCovering);
  AddDoubleField(v, "BottomCovering", rec.BottomCovering);
  AddDoubleField(v, "SideCovering", rec.SideCovering);
  auto pValue = MakeValueNode(v);
  for (int i = 0; i < S_RcDesignBeam_D::kSections; ++i) {
    const S_RcDesignBeamSection_D& sec = rec.Section[static_cast<size_t>(i)];
    auto pSection = MakeElement(kSectionNames[i]);
    auto pTop = MakeElement("TopBar");
    // Each top bar gets its own entry element named after the record type, in array order. The
    // wrapper keeps the name and number of one bar together, as several bars under one parent
    // would otherwise run into each other.
    for (const S_REBAR_NUMBERTYPE_D& bar : sec.TopBar) {
      auto pEntry = MakeElement("S_REBAR_NUMBERTYPE_D");
      AddRebarNumberElements(bar, pEntry.get());
      // The entry is filled through its raw pointer first and moved afterwards; after the move
      // pEntry is null and can no longer be filled.
      pTop->AddChild(std::move(pEntry));
    }
    pSection->AddChild(std::move(pTop));
    auto pBottom = MakeElement("BottomBar");
    for (const S_REBAR_NUMBERTYPE_D& bar : sec.BottomBar) {
      auto pEntry = MakeElement("S_REBAR_NUMBERTYPE_D");
      AddRebarNumberElements(bar, pEntry.get());
      pBottom->AddChild(std::move(pEntry));
    }
    pSection->AddChild(std::move(pBottom));
    // Stirrup and side bar are single bars, so their fields sit directly under the element,
    // without the entry wrapper that the top and bottom bars use.
    auto pStirrup = MakeElement("StirrupBar");
    AddStirrupElements(sec.StirrupBar, pStirrup.get());
    pSection->AddChild(std::move(pStirrup));
    auto pSide = MakeElement("SideBar");
    AddRebarNumberElements(sec.SideBar, pSide.get());
    pSection->AddChild(std::move(pSide));
    // The section is handed over last, once its four parts are in place, because pSection is empty
    // after the move.
    pValue->AddChild(std::move(pSection));
  }
  return MakeRecordPair("RcDesignBeam", nKey, std::move(pValue));
}

// One writer serves both kinds, as they share a record type and layout; only the kind name
// differs.
std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignColumnToElement(UINT nKey, const S_RcDesignColumn_D& rec,
                                                                            bool bBrace) const {
  // The chosen kind goes into both the value type and the key type, so with bBrace set the pair
  // carries "S_RcDesignBrace_D" and "S_RcDesignBrace_K". Using the variable in both places keeps
  // the two from drifting apart.
  const char* szKind = bBrace ? "RcDesignBrace" : "RcDesignColumn";
  T_ELEMS_XML v = MakeValueElems(szKind);
  AddDoubleField(v, "Covering", rec.Covering);
  auto pValue = MakeValueNode(v);
  // Main bars come before stirrups, and major before minor within each. The main bars hold a name
  // and number only, while the stirrups also hold a spacing.
  auto pMajor = MakeElement("MajorAxisBar");
  AddRebarNumberElements(rec.MajorAxisBar, pMajor.get());
  pValue->AddChild(std::move(pMajor));
  auto pMinor = MakeElement("MinorAxisBar");
  AddRebarNumberElements(rec.MinorAxisBar, pMinor.get());
  pValue->AddChild(std::move(pMinor));
  auto pMajorTie = MakeElement("MajorStirrupBar");
  AddStirrupElements(rec.MajorStirrupBar, pMajorTie.get());
  pValue->AddChild(std::move(pMajorTie));
  auto pMinorTie = MakeElement("MinorStirrupBar");
  AddStirrupElements(rec.MinorStirrupBar, pMinorTie.get());
  pValue->AddChild(std::move(pMinorTie));
  return MakeRecordPair(szKind, nKey, std::move(pValue));
}

// De and Dw are leaves; the three bar groups follow as nested elements, each with a name and a
// spacing but no number.
std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignWallToElement(UINT nKey, const S_RcDesignWall_D& rec) const {
  T_ELEMS_XML v = MakeValueElems("RcDesignWall");
  AddDoubleField(v, "De", rec.De);
  AddDoubleField(v, "Dw", rec.Dw);
  auto pValue = MakeValueNode(v);
  auto pEnd = MakeElement("EndRebar");
  // A default-constructed bar still produces the "RebarName" and "Space" children, so "EndRebar"
  // has the same shape as the two groups after it.
  AddRebarSpaceElements(S_REBAR_SPACETYPE_D{}, pEnd.get());
  pValue->AddChild(std::move(pEnd));
  auto pVertical = MakeElement("VerticalRebar");
  AddRebarSpaceElements(rec.VerticalRebar, pVertical.get());
  pValue->AddChild(std::move(pVertical));
  auto pHorizontal = MakeElement("HorizontalRebar");
  AddRebarSpaceElements(rec.HorizontalRebar, pHorizontal.get());
  pValue->AddChild(std::move(pHorizontal));
  return MakeRecordPair("RcDesignWall", nKey, std::move(pValue));
}

// Shared by flat slabs and mat foundations. szKeyName changes only the name of the key field; its
// value is read from rec.SlabKey in both cases.
std::unique_ptr<CXmlElements> CHQV_StructToElement::FlatSlabToElement(const char* szKind, const char* szKeyName,
                                                                      UINT nKey,
                                                                      const S_RcDesignFlatSlab_D& rec) const {
  T_ELEMS_XML v = MakeValueElems(szKind);
  AddBoolField(v, "DoesSlabAgreement", rec.DoesSlabAgreement);
  AddUIntField(v, szKeyName, rec.SlabKey);
  AddDoubleField(v, "dDo", rec.dDo);
  auto pValue = MakeValueNode(v);
  // The lists are children of the value node and therefore come after the leaves are collected. A
  // list without values still leaves its named, empty element.
  pValue->AddChild(MakeUIntListElement("ZonePointList", rec.ZonePointList));
  pValue->AddChild(MakeUIntListElement("PartKeyList", rec.PartKeyList));
  return MakeRecordPair(szKind, nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignFlatSlabToElement(UINT nKey,
                                                                              const S_RcDesignFlatSlab_D& rec) const {
  return FlatSlabToElement("RcDesignFlatSlab", "SlabKey", nKey, rec);
}

// Reuses the slab record, so for a mat foundation rec.SlabKey must hold the key that is to appear
// as "MatKey".
std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignMatFootToElement(UINT nKey,
                                                                             const S_RcDesignFlatSlab_D& rec) const {
  return FlatSlabToElement("RcDesignMatFoot", "MatKey", nKey, rec);
}

// Shared by the parts of flat slabs and mat foundations: Location is a leaf, and the single bar
// group is nested with name, number and spacing.
std::unique_ptr<CXmlElements> CHQV_StructToElement::FlatSlabPartToElement(const char* szKind, UINT nKey,
                                                                          const S_RcDesignFlatSlabPart_D& rec) const {
  T_ELEMS_XML v = MakeValueElems(szKind);
  AddIntField(v, "Location", rec.Location);
  auto pValue = MakeValueNode(v);
  auto pRebar = MakeElement("Rebar");
  AddRebarElements(rec.Rebar, pRebar.get());
  pValue->AddChild(std::move(pRebar));
  return MakeRecordPair(szKind, nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignFlatSlabPartToElement(
    UINT nKey, const S_RcDesignFlatSlabPart_D& rec) const {
  return FlatSlabPartToElement("RcDesignFlatSlabPart", nKey, rec);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignMatFootPartToElement(
    UINT nKey, const S_RcDesignFlatSlabPart_D& rec) const {
  return FlatSlabPartToElement("RcDesignMatFootPart", nKey, rec);
}

// Shared by the three foundation kinds. szName1 labels Rebar1 and szName2 labels Rebar2; both are
// plain strings next to each other, so swapping them compiles and silently exchanges the labels.
std::unique_ptr<CXmlElements> CHQV_StructToElement::FootToElement(const char* szKind, const char* szName1,
                                                                  const char* szName2, UINT nKey,
                                                                  const S_RcDesignIsoFoot_D& rec) const {
  T_ELEMS_XML v = MakeValueElems(szKind);
  AddDoubleField(v, "Do", rec.Do);
  auto pValue = MakeValueNode(v);
  auto p1 = MakeElement(szName1);
  AddRebarElements(rec.Rebar1, p1.get());
  pValue->AddChild(std::move(p1));
  auto p2 = MakeElement(szName2);
  AddRebarElements(rec.Rebar2, p2.get());
  pValue->AddChild(std::move(p2));
  return MakeRecordPair(szKind, nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignIsoFootToElement(UINT nKey,
                                                                             const S_RcDesignIsoFoot_D& rec) const {
  return FootToElement("RcDesignIsoFoot", "RebarX", "RebarY", nKey, rec);
}

// A line foundation keeps its two bar groups in the same record fields as the others but labels
// Rebar1 "RebarLine" and Rebar2 "RebarW", where the isolated and pile kinds use "RebarX" and
// "RebarY".
std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignLineFootToElement(UINT nKey,
                                                                              const S_RcDesignIsoFoot_D& rec) const {
  return FootToElement("RcDesignLineFoot", "RebarLine", "RebarW", nKey, rec);
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignPileFootToElement(UINT nKey,
                                                                              const S_RcDesignIsoFoot_D& rec) const {
  return FootToElement("RcDesignPileFoot", "RebarX", "RebarY", nKey, rec);
}

// Shared by slabs and stairs, which differ only in the kind name given to the key and the value.
std::unique_ptr<CXmlElements> CHQV_StructToElement::RahmenSlabToElement(const char* szKind, UINT nKey,
                                                                        const S_RcDesignRahmenSlab_D& rec) const {
  T_ELEMS_XML v = MakeValueElems(szKind);
  AddTextField(v, "Type", rec.Type);
  auto pValue = MakeValueNode(v);
  // n counts from 1 for the element names, while the arrays start at 0. The first pass writes
  // "ShortDir1" from ShortDir[0] and then "LongDir1" from LongDir[0], so the two directions
  // alternate instead of forming two blocks.
  for (int n = 1; n <= S_RcDesignRahmenSlab_D::kPositions; ++n) {
    auto pShort = MakeElement(FormatC("ShortDir%d", n));
    AddRebarElements(rec.ShortDir[static_cast<size_t>(n - 1)], pShort.get());
    pValue->AddChild(std::move(pShort));
    auto pLong = MakeElement(FormatC("LongDir%d", n));
    AddRebarElements(rec.LongDir[static_cast<size_t>(n - 1)], pLong.get());
    pValue->AddChild(std::move(pLong));
  }
  return MakeRecordPair(szKind, nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignRahmenSlabToElement(
    UINT nKey, const S_RcDesignRahmenSlab_D& rec) const {
  return RahmenSlabToElement("RcDesignRahmenSlab", nKey, rec);
}

// A stair is written from the slab record, with the same Type field and the same numbered
// direction elements.
std::unique_ptr<CXmlElements> CHQV_StructToElement::RcDesignStairToElement(UINT nKey,
                                                                           const S_RcDesignRahmenSlab_D& rec) const {
  return RahmenSlabToElement("RcDesignStair", nKey, rec);
}
