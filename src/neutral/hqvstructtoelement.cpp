/*
 * Builds the common frame and small elements from which the record writers assemble their output.
 * A writer starts with MakeValueElems, adds the leaf fields, wraps them in a CXmlElements node,
 * attaches nested children, and hands the node to MakeRecordPair, which puts the key in front.
 * Leaves live inside a T_ELEMS_XML, while nested elements are separate nodes created on m_pFile
 * and owned by their parent once added. Nothing here changes the object after construction.
 */
#include "hqvstructtoelement.h"

#include "platform/base/numformat.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"

// The fields initialize in the order the class declares them, and each pointer is read from the
// one before, so that order must be kept. Without a current document, m_pMDBCtrl and m_pClassStor
// both end up null.
CHQV_StructToElement::CHQV_StructToElement(CFileBase* pFile)
    : m_pFile(pFile),
      m_pDoc(CDBDoc::m_pDBDoc),
      m_pMDBCtrl(m_pDoc ? m_pDoc->GetMDBCtrl() : nullptr),
      m_pClassStor(m_pMDBCtrl ? m_pMDBCtrl->GetDB()->GetClassStor() : nullptr) {}

CHQV_StructToElement::~CHQV_StructToElement() = default;

T_ELEMS_XML CHQV_StructToElement::MakeValueElems(const std::string& strKind) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = "Value";
  // The kind is wrapped on both sides, so "Story" gives "S_Story_D".
  elems.AddAttr("xsi:type", "S_" + strKind + "_D");
  return elems;
}

// Takes over pValue, so the caller's pointer is empty afterwards and the value must be finished
// before the call.
std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeRecordPair(const std::string& strKind, UINT nKey,
                                                                   std::unique_ptr<CXmlElements> pValue) const {
  auto pPair = MakeElement("Pair");
  T_ELEMS_XML key;
  key.Initialize();
  key.strName = "Key";
  key.AddAttr("xsi:type", "S_" + strKind + "_K");
  AddUIntField(key, "Value", nKey);
  auto pKey = std::make_unique<CXmlElements>(m_pFile);
  pKey->SetElements(key);
  // The key is attached before the value, which fixes their order inside the pair.
  pPair->AddChild(std::move(pKey));
  pPair->AddChild(std::move(pValue));
  return pPair;
}

void CHQV_StructToElement::AddTextField(T_ELEMS_XML& elems, const std::string& strName, const std::string& strText) {
  elems.AddElem(strName, strText);
}

void CHQV_StructToElement::AddIntField(T_ELEMS_XML& elems, const std::string& strName, int nValue) {
  elems.AddElem(strName, FormatD(static_cast<std::int32_t>(nValue)));
}

void CHQV_StructToElement::AddUIntField(T_ELEMS_XML& elems, const std::string& strName, UINT nValue) {
  elems.AddElem(strName, FormatD(static_cast<std::uint32_t>(nValue)));
}

void CHQV_StructToElement::AddDoubleField(T_ELEMS_XML& elems, const std::string& strName, double dValue) {
  elems.AddElem(strName, FormatG(dValue));
}

void CHQV_StructToElement::AddBoolField(T_ELEMS_XML& elems, const std::string& strName, int bValue) {
  // Any nonzero value counts as yes, so 2 is written as "true" just like 1.
  elems.AddElem(strName, BoolText(bValue));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeElement(const std::string& strName,
                                                                const std::string& strText) const {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = strName;
  elems.strText = strText;
  // The node gets its content only after name and text are set, since SetElements is given the
  // finished description.
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  return p;
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeUIntElement(UINT nValue) const {
  return MakeElement("unsignedInt", FormatD(static_cast<std::uint32_t>(nValue)));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeDoubleElement(double dValue) const {
  return MakeElement("double", FormatG(dValue));
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeUIntListElement(const std::string& strName,
                                                                        const std::vector<UINT>& values) const {
  auto pList = MakeElement(strName);
  // Values {3, 7} under the name "PartKeyList" become one node with two "unsignedInt" children, 3
  // then 7; duplicates are kept.
  for (const UINT v : values) pList->AddChild(MakeUIntElement(v));
  return pList;
}

std::unique_ptr<CXmlElements> CHQV_StructToElement::MakeDoubleListElement(const std::string& strName,
                                                                          const std::vector<double>& values) const {
  auto pList = MakeElement(strName);
  for (const double v : values) pList->AddChild(MakeDoubleElement(v));
  return pList;
}

// pParent is only borrowed here; the new children pass to it, while the caller still owns the
// parent and attaches it.
void CHQV_StructToElement::AddRebarNumberElements(const S_REBAR_NUMBERTYPE_D& rebar, CXmlElements* pParent) const {
  pParent->AddChild(MakeElement("RebarName", rebar.strRebarName));
  pParent->AddChild(MakeElement("Number", FormatD(static_cast<std::int32_t>(rebar.nNumber))));
}

void CHQV_StructToElement::AddRebarSpaceElements(const S_REBAR_SPACETYPE_D& rebar, CXmlElements* pParent) const {
  pParent->AddChild(MakeElement("RebarName", rebar.strRebarName));
  pParent->AddChild(MakeElement("Space", FormatG(rebar.dSpace)));
}

void CHQV_StructToElement::AddRebarElements(const S_REBAR_NUMSPACETYPE_D& rebar, CXmlElements* pParent) const {
  pParent->AddChild(MakeElement("RebarName", rebar.strRebarName));
  pParent->AddChild(MakeElement("Number", FormatD(static_cast<std::int32_t>(rebar.nNumber))));
  pParent->AddChild(MakeElement("Space", FormatG(rebar.dSpace)));
}

// Writes the same three elements as AddRebarElements but from a separate record type, so a change
// to one layout does not reach the other.
void CHQV_StructToElement::AddStirrupElements(const S_REBAR_STIRRUPTYPE_D& rebar, CXmlElements* pParent) const {
  pParent->AddChild(MakeElement("RebarName", rebar.strRebarName));
  pParent->AddChild(MakeElement("Number", FormatD(static_cast<std::int32_t>(rebar.nNumber))));
  pParent->AddChild(MakeElement("Space", FormatG(rebar.dSpace)));
}
