// The member records of the foundation exchange file: beams, columns, walls and the arcs of
// curved lines. A member's nodes, section, thickness and material are key references.
#include <array>
#include <utility>

#include "vzqstructtoelement.h"

namespace {

// "Curve" 1 or 0; only a curved member then gets its arc: the nested "CenterPoint" and the leaf
// "Radius".
void AddCurve(const CVZQ_StructToElement& writer, T_ELEMS_XML& value, CXmlElements& node, BOOL bCurve,
              const std::array<double, 3>& centre, double dRadius) {
  // A flag with any non-zero value is written as 1: a bCurve of 2 gives 1, not 2.
  CVZQ_StructToElement::AddIntLeaf(value, "Curve", bCurve != 0 ? 1 : 0);
  // For a straight member the centre and the radius passed in are ignored, whatever they hold.
  if (bCurve == 0) return;
  // The arc is split over two holders: the centre goes straight to the node as a child, the radius
  // into value. The caller must therefore call SetElements after this function, or "Radius" would
  // be missing from the node.
  node.AddChild(writer.MakeDoubleRunElement("CenterPoint", centre));
  CVZQ_StructToElement::AddDoubleLeaf(value, "Radius", dRadius);
}

// The six offsets of a member's ends, in this order.
template <class R>
void AddEndOffsets(T_ELEMS_XML& value, const R& rec) {
  CVZQ_StructToElement::AddDoubleLeaf(value, "Ecx1", rec.Ecx1);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Ecy1", rec.Ecy1);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Ecz1", rec.Ecz1);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Ecx2", rec.Ecx2);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Ecy2", rec.Ecy2);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Ecz2", rec.Ecz2);
}

}  // namespace

// The node is made empty first, so that children can be attached while the leaves are still being
// gathered in value; SetElements then joins the two.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeBeamPair(vzq::S_Beam_K nKey, const vzq::S_Beam_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_Beam_D");
  auto pValue = std::make_unique<CXmlElements>(m_pFile);
  pValue->AddChild(MakeKeyRefListField("PNodeK", "S_Node_K", rec.PNodeK));
  AddCurve(*this, value, *pValue, rec.Curve, rec.CenterPoint, rec.Radius);
  pValue->SetElements(value);
  return MakePair("S_Beam_K", nKey, std::move(pValue));
}

// Has the same two holders as a beam: key references become children of the node, and numbers
// become leaves in value. The order of the calls matters within each holder.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeColumnPair(vzq::S_Column_K nKey,
                                                                   const vzq::S_Column_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_Column_D");
  auto pValue = std::make_unique<CXmlElements>(m_pFile);
  pValue->AddChild(MakeKeyRefField("Material", "S_DesignMaterial_K", rec.Material));
  pValue->AddChild(MakeKeyRefField("Section", "S_Section_K", rec.Section));
  AddDoubleLeaf(value, "BetaAngle", rec.BetaAngle);
  pValue->AddChild(MakeKeyRefListField("PNodeK", "S_Node_K", rec.PNodeK));
  AddEndOffsets(value, rec);
  // Written with the number the record holds, unlike "Curve" and "bWallLL", which are reduced to 1
  // or 0.
  AddIntLeaf(value, "bBrace", rec.bBrace);
  pValue->SetElements(value);
  return MakePair("S_Column_K", nKey, std::move(pValue));
}

// Differs from a column in taking a "Thickness" reference instead of a "Section", and in having an
// optional arc. AddCurve runs after AddEndOffsets, so "Curve" follows the six offsets among the
// leaves.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeWallPair(vzq::S_Wall_K nKey, const vzq::S_Wall_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_Wall_D");
  auto pValue = std::make_unique<CXmlElements>(m_pFile);
  pValue->AddChild(MakeKeyRefField("Material", "S_DesignMaterial_K", rec.Material));
  pValue->AddChild(MakeKeyRefField("Thickness", "S_Thickness_K", rec.Thickness));
  pValue->AddChild(MakeKeyRefListField("PNodeK", "S_Node_K", rec.PNodeK));
  AddEndOffsets(value, rec);
  AddCurve(*this, value, *pValue, rec.Curve, rec.CenterPoint, rec.Radius);
  AddIntLeaf(value, "bWallLL", rec.bWallLL != 0 ? 1 : 0);
  // Comes after the last leaf, because AddCurve and the lines after it still add to value.
  pValue->SetElements(value);
  return MakePair("S_Wall_K", nKey, std::move(pValue));
}

// An arc record refers to no other record, so it consists of leaves alone and needs no separate
// node for children.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeCurvInfoPair(vzq::S_CurvInfo_K nKey,
                                                                     const vzq::S_CurvInfo_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_CurvInfo_D");
  AddDoubleLeaf(value, "dCx", rec.dCx);
  AddDoubleLeaf(value, "dCy", rec.dCy);
  AddDoubleLeaf(value, "dRadius", rec.dRadius);
  AddDoubleLeaf(value, "dAngleStart", rec.dAngleStart);
  AddDoubleLeaf(value, "dAngleEnd", rec.dAngleEnd);
  return MakePair("S_CurvInfo_K", nKey, MakeNode(value));
}
