/*
 * Builds the XML elements for sections, design materials, thicknesses, nodes, grid lines, dummy
 * points and lines, and the single project, unit and parameter records. Each record method gathers
 * its plain values as leaves in a T_ELEMS_XML, turns that into a node with MakeNode, hangs nested
 * nodes below it and gives the result to MakePair, which puts the key in front. Leaves have to be
 * complete before MakeNode, and nested nodes can only follow it, so this sequence fixes the order
 * in the output. The methods keep no state between calls: they share just the borrowed file
 * pointer and the neutral writer, and ownership of each finished tree passes to the caller.
 */
#include "vzqstructtoelement.h"

#include <cstdint>
#include <utility>

#include "platform/base/numformat.h"
#include "src/neutral/hqvxmldocument.h"

// The neutral writer gets the same file pointer, so the elements it makes for a section belong to
// the same sink as those made here. The pointer is only borrowed and is never freed here.
CVZQ_StructToElement::CVZQ_StructToElement(CFileBase* pFile) : m_pFile(pFile), m_neutral(pFile) {}

CVZQ_StructToElement::~CVZQ_StructToElement() = default;

// Returns only the description of the element, not a node, so the caller can still add leaves
// before passing it to MakeNode.
T_ELEMS_XML CVZQ_StructToElement::MakeValueElems(const std::string& strRecordType) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = "Value";
  elems.AddAttr("xsi:type", strRecordType);
  return elems;
}

// The node takes a copy of elems, so a leaf added to elems after this call does not reach the
// node. Finish the leaves first, then call this and add children.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeNode(const T_ELEMS_XML& elems) const {
  auto p = std::make_unique<CXmlElements>(m_pFile);
  p->SetElements(elems);
  return p;
}

void CVZQ_StructToElement::AddIntLeaf(T_ELEMS_XML& elems, const std::string& strName, int nValue) {
  elems.AddElem(strName, FormatD(static_cast<std::int32_t>(nValue)));
}

// With "%g" a value keeps at most six significant digits: 1.0 is written as 1, and 1234567.0 as
// 1.23457e+06.
void CVZQ_StructToElement::AddDoubleLeaf(T_ELEMS_XML& elems, const std::string& strName, double dValue) {
  elems.AddElem(strName, FormatG(dValue));
}

// The text is handed on exactly as it stands; nothing is trimmed, replaced or checked here.
void CVZQ_StructToElement::AddTextLeaf(T_ELEMS_XML& elems, const std::string& strName, const std::string& strText) {
  elems.AddElem(strName, strText);
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeDoubleRunElement(const std::string& strName,
                                                                         std::span<const double> values) const {
  return m_neutral.MakeDoubleGroupElement(strName, values);
}

// The key type becomes the element name here, whereas in the "Key" of a pair it is the "xsi:type"
// attribute. Key 7 of type S_Node_K gives a node S_Node_K with the leaf Value 7.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeKeyRefElement(const std::string& strKeyType, UINT nKey) const {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = strKeyType;
  elems.AddElem("Value", FormatD(static_cast<std::uint32_t>(nKey)));
  return MakeNode(elems);
}

void CVZQ_StructToElement::AddKeyLeaf(T_ELEMS_XML& elems, const std::string& strName, UINT nKey) {
  elems.AddElem(strName, FormatD(static_cast<std::uint32_t>(nKey)));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeKeyRefField(const std::string& strField,
                                                                    const std::string& strKeyType, UINT nKey) const {
  auto pField = MakeXmlNamedNode(m_pFile, strField.c_str());
  pField->AddChild(MakeKeyRefElement(strKeyType, nKey));
  return pField;
}

// The keys are written as they come: a 0 or a repeated key is neither dropped nor merged. For
// example, {7, 9, 7} gives three children holding 7, 9 and 7.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeKeyRefListField(const std::string& strField,
                                                                        const std::string& strKeyType,
                                                                        const std::vector<UINT>& keys) const {
  auto pField = MakeXmlNamedNode(m_pFile, strField.c_str());
  for (UINT nKey : keys) pField->AddChild(MakeKeyRefElement(strKeyType, nKey));
  return pField;
}

// Takes ownership of pValue and adds it after the key, so "Key" is always the first child. pValue
// must already be complete, because the caller no longer holds it afterwards.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakePair(const std::string& strKeyType, UINT nKey,
                                                             std::unique_ptr<CXmlElements> pValue) const {
  T_ELEMS_XML pair;
  pair.Initialize();
  pair.strName = "Pair";
  auto pPair = MakeNode(pair);
  T_ELEMS_XML key;
  key.Initialize();
  key.strName = "Key";
  key.AddAttr("xsi:type", strKeyType);
  key.AddElem("Value", FormatD(static_cast<std::uint32_t>(nKey)));
  pPair->AddChild(MakeNode(key));
  pPair->AddChild(std::move(pValue));
  return pPair;
}

// Plain values go out first as leaves, then the two offset runs, both section ends, the stiffness
// and the design block as nested nodes.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeSectionPair(UINT nKey, const S_Section_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_Section_D");
  AddIntLeaf(value, "Num", rec.Num);
  AddIntLeaf(value, "MatlType", rec.MatlType);
  AddIntLeaf(value, "SType", rec.SType);
  AddTextLeaf(value, "SName", rec.SName);
  AddTextLeaf(value, "Shape", rec.Shape);
  AddIntLeaf(value, "OffsetPoint", rec.OffsetPoint);
  AddIntLeaf(value, "Lytype", rec.Lytype);
  AddIntLeaf(value, "Lztype", rec.Lztype);
  AddIntLeaf(value, "SRCtype", rec.SRCtype);
  AddDoubleLeaf(value, "Matl_Elast", rec.Matl_Elast);
  AddDoubleLeaf(value, "Matl_Density", rec.Matl_Density);
  AddDoubleLeaf(value, "Matl_Poisson_S", rec.Matl_Poisson_S);
  AddDoubleLeaf(value, "Matl_Poisson_C", rec.Matl_Poisson_C);
  AddDoubleLeaf(value, "Matl_StiffFactor", rec.Matl_StiffFactor);
  AddIntLeaf(value, "BuiltUpFlag", rec.BuiltUpFlag);
  // Any non-zero value is written as 1, so a stored 2 or -1 also comes out as 1.
  // ConsiderShearDeform below is treated alike, while the other integers keep their stored value.
  AddIntLeaf(value, "Symmetric", rec.Symmetric != 0 ? 1 : 0);
  AddIntLeaf(value, "OffsetCenter", rec.OffsetCenter);
  AddIntLeaf(value, "HorzOffsetOpt", rec.HorzOffsetOpt);
  AddIntLeaf(value, "VertOffsetOpt", rec.VertOffsetOpt);
  AddIntLeaf(value, "ConsiderShearDeform", rec.ConsiderShearDeform != 0 ? 1 : 0);
  // From here on only child nodes can be added; a further leaf put into value would be lost.
  auto pValue = MakeNode(value);
  pValue->AddChild(MakeDoubleRunElement("UserDefOffsetY", rec.UserDefOffsetY));
  pValue->AddChild(MakeDoubleRunElement("UserDefOffsetZ", rec.UserDefOffsetZ));
  pValue->AddChild(m_neutral.MakeSectionEndElement("SectI", rec.SectI));
  pValue->AddChild(m_neutral.MakeSectionEndElement("SectJ", rec.SectJ));
  pValue->AddChild(m_neutral.MakeStiffnessElement(rec.Stiffness));
  pValue->AddChild(m_neutral.MakeDesignElement(rec.Design));
  return MakePair("S_Section_K", nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeDesignMaterialPair(UINT nKey, const S_Material_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_DesignMaterial_D");
  AddTextLeaf(value, "Type", rec.Type);
  AddTextLeaf(value, "Name", rec.Name);
  AddIntLeaf(value, "bChangeSteel", rec.bChangeSteel != 0 ? 1 : 0);
  AddTextLeaf(value, "MainRebarMatlName", rec.MainRebarMatlName);
  AddTextLeaf(value, "SubRebarMatlName", rec.SubRebarMatlName);
  auto pValue = MakeNode(value);
  // Both blocks have the same layout and differ only in name and source, so one loop writes them,
  // Data1 first. The pairs hold pointers into rec, so the data is not copied. Both blocks are
  // written even if their texts are empty.
  for (const auto& [name, data] : {std::pair{"Data1", &rec.Data1}, std::pair{"Data2", &rec.Data2}}) {
    T_ELEMS_XML block;
    block.Initialize();
    block.strName = name;
    AddTextLeaf(block, "CodeName", data->CodeName);
    AddTextLeaf(block, "CodeMatlName", data->CodeMatlName);
    T_ELEMS_XML analysis;
    analysis.Initialize();
    analysis.strName = "Analysis";
    // Names and values are parallel arrays read with the same index. A value added to the material
    // data needs its name at the same position, or the leaves after it are mislabelled.
    for (int i = 0; i < S_MaterialData_D::kValueCount; ++i)
      AddDoubleLeaf(analysis, S_MaterialData_D::kValueNames[i], data->Value[i]);
    // The block's two text leaves are already in place; the analysis values hang below it as a
    // child node.
    auto pBlock = MakeNode(block);
    pBlock->AddChild(MakeNode(analysis));
    pValue->AddChild(std::move(pBlock));
  }
  return MakePair("S_DesignMaterial_K", nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeThicknessPair(UINT nKey, const vzq::S_Thickness_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_Thickness_D");
  AddIntLeaf(value, "Num", rec.Num);
  AddIntLeaf(value, "nType", rec.nType);
  auto pValue = MakeNode(value);
  T_ELEMS_XML inner;
  inner.Initialize();
  // This is a second "Value" inside the record's own "Value".
  inner.strName = "Value";  // no type: the thickness block
  AddIntLeaf(inner, "ThickType", rec.ThickType);
  AddDoubleLeaf(inner, "ThickIn", rec.ThickIn);
  AddDoubleLeaf(inner, "ThickOut", rec.ThickOut);
  pValue->AddChild(MakeNode(inner));
  return MakePair("S_Thickness_K", nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeNodePair(UINT nKey, const vzq::S_Node_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_Node_D");
  AddIntLeaf(value, "ID", rec.ID);
  AddIntLeaf(value, "bBaseStoryNode", rec.bBaseStoryNode);
  AddDoubleLeaf(value, "x", rec.x);
  AddDoubleLeaf(value, "y", rec.y);
  AddDoubleLeaf(value, "z", rec.z);
  return MakePair("S_Node_K", nKey, MakeNode(value));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeGridLinePair(UINT nKey, const vzq::S_GridLine_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_GridLine_D");
  AddTextLeaf(value, "Name", rec.Name);
  AddDoubleLeaf(value, "dX", rec.dX);
  AddDoubleLeaf(value, "dY", rec.dY);
  return MakePair("S_GridLine_K", nKey, MakeNode(value));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeDummyPointPair(UINT nKey,
                                                                       const vzq::S_DummyPoint_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_DummyPoint_D");
  AddIntLeaf(value, "GridLineKey", rec.GridLineKey);
  AddDoubleLeaf(value, "x", rec.x);
  AddDoubleLeaf(value, "y", rec.y);
  AddDoubleLeaf(value, "z", rec.z);
  return MakePair("S_DummyPoint_K", nKey, MakeNode(value));
}

// The linked keys are written as signed integer leaves rather than key references, so a negative
// one would keep its sign.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeDummyLinePair(UINT nKey, const vzq::S_DummyLine_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_DummyLine_D");
  AddIntLeaf(value, "GridLineKey", rec.GridLineKey);
  AddIntLeaf(value, "DmptKey1", rec.DmptKey1);
  AddIntLeaf(value, "DmptKey2", rec.DmptKey2);
  AddIntLeaf(value, "CurvInfoKey", rec.CurvInfoKey);
  return MakePair("S_DummyLine_K", nKey, MakeNode(value));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeProjectInfoPair(const vzq::S_ProjectInfo_D& rec) const {
  // Pairs each leaf name with a pointer to the matching member; the row order is the order of the
  // leaves. A new text field in the record is not written until it has a row here.
  static constexpr std::pair<const char*, std::string vzq::S_ProjectInfo_D::*> kFields[] = {
      {"ProjectName", &vzq::S_ProjectInfo_D::ProjectName},
      {"ClientCompany", &vzq::S_ProjectInfo_D::ClientCompany},
      {"DesignConsultant", &vzq::S_ProjectInfo_D::DesignConsultant},
      {"DesignCompany", &vzq::S_ProjectInfo_D::DesignCompany},
      {"Designer", &vzq::S_ProjectInfo_D::Designer},
      {"DesignerEMail", &vzq::S_ProjectInfo_D::DesignerEMail},
      {"DesignerAddress", &vzq::S_ProjectInfo_D::DesignerAddress},
      {"DesignerTelephone", &vzq::S_ProjectInfo_D::DesignerTelephone},
      {"DesignerFax", &vzq::S_ProjectInfo_D::DesignerFax},
      {"Checker", &vzq::S_ProjectInfo_D::Checker},
      {"Verifier", &vzq::S_ProjectInfo_D::Verifier},
      {"Approver", &vzq::S_ProjectInfo_D::Approver},
      {"DesciplineChief", &vzq::S_ProjectInfo_D::DesciplineChief},
      {"DesignChief", &vzq::S_ProjectInfo_D::DesignChief},
      {"DepartmentDirector", &vzq::S_ProjectInfo_D::DepartmentDirector},
      {"Department", &vzq::S_ProjectInfo_D::Department},
      {"Date", &vzq::S_ProjectInfo_D::Date},
      {"Comments", &vzq::S_ProjectInfo_D::Comments},
  };
  T_ELEMS_XML value = MakeValueElems("S_ProjectInfo_D");
  // rec.*field reads the member that the row points to.
  for (const auto& [name, field] : kFields) AddTextLeaf(value, name, rec.*field);
  return MakePair("S_ProjectInfo_K", 1, MakeNode(value));
}

// A freshly initialized record gives Length 1 and Force 4, since those are the record's defaults
// rather than 0.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeUnitFlagPair(const vzq::S_UnitFlag_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_UnitFlag_D");
  AddIntLeaf(value, "Length", rec.Length);
  AddIntLeaf(value, "Force", rec.Force);
  return MakePair("S_UnitFlag_K", 1, MakeNode(value));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeParameterPair(const vzq::S_Parameter_D& rec) const {
  // The factors are gathered first but attached last, so in the output they follow the leaves of
  // the record.
  T_ELEMS_XML factors;
  factors.Initialize();
  factors.strName = "ReductFact";
  AddDoubleLeaf(factors, "ReductFactor1", rec.ReductFactor1);
  AddDoubleLeaf(factors, "ReductFactor2", rec.ReductFactor2);
  AddDoubleLeaf(factors, "ReductFactor3", rec.ReductFactor3);
  AddDoubleLeaf(factors, "ReductFactor4", rec.ReductFactor4);
  AddDoubleLeaf(factors, "ReductFactor5", rec.ReductFactor5);
  AddDoubleLeaf(factors, "ReductFactor6", rec.ReductFactor6);

  T_ELEMS_XML value = MakeValueElems("S_Parameter_D");
  // HaveBasement is an unsigned char; passing it as an int writes the digit 0 or 1 and not a raw
  // character.
  AddIntLeaf(value, "HaveBasement", rec.HaveBasement);
  AddDoubleLeaf(value, "OutsideDesignElev", rec.OutsideDesignElev);
  AddDoubleLeaf(value, "InsideDesignElev", rec.InsideDesignElev);
  AddDoubleLeaf(value, "BasementFloorElev", rec.BasementFloorElev);
  AddDoubleLeaf(value, "LoadPotElev", rec.LoadPotElev);
  AddDoubleLeaf(value, "WaterElev", rec.WaterElev);
  AddTextLeaf(value, "StiffnessResultFileName", rec.StiffnessResultFileName);
  auto pValue = MakeNode(value);
  pValue->AddChild(MakeNode(factors));
  return MakePair("S_Parameter_K", 1, std::move(pValue));
}
