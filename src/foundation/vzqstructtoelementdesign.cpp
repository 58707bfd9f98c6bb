// The concrete design records of the foundation exchange file: columns and braces, and walls.
// They are keyed by their member's key type.
#include <utility>

#include "vzqstructtoelement.h"

namespace {

using vzq::F_RcBar;
using vzq::F_RcForce;
using vzq::F_RcStirrup;
using vzq::S_RcDesignColumn_D;

// Starts a block that carries only its element name; the caller adds the leaves in file order and
// turns it into a node with MakeNode.
T_ELEMS_XML NamedElems(const char* name) {
  T_ELEMS_XML elems;
  elems.Initialize();
  elems.strName = name;
  return elems;
}

// Each row ties an element name to the record field it is read from, through a pointer to member.
// The loop in MakeRcDesignColumnPair follows the rows, so their order is the order of the blocks
// in the file.
constexpr std::pair<const char*, F_RcBar S_RcDesignColumn_D::*> kBars[] = {
    {"CornerBar", &S_RcDesignColumn_D::CornerBar},
    {"MidMajorAxisBar", &S_RcDesignColumn_D::MidMajorAxisBar},
    {"MidMinorAxisBar", &S_RcDesignColumn_D::MidMinorAxisBar},
};

// The stirrups of the circle and of the centre zone write their grade before their name, those
// of the end zones after it; the rest follows as "Number", "Dia", "Space".
struct StirrupElement {
  const char* name;
  // Names a field, not an object: it gives a stirrup only when applied to a record, as in
  // rec.*element.field.
  F_RcStirrup S_RcDesignColumn_D::*field;
  bool bGradeFirst;
};
constexpr StirrupElement kStirrups[] = {
    {"StirrupBarOfCircle", &S_RcDesignColumn_D::StirrupBarOfCircle, true},
    {"MajorStirrupBarOfCenter", &S_RcDesignColumn_D::MajorStirrupBarOfCenter, true},
    {"MinorStirrupBarOfCenter", &S_RcDesignColumn_D::MinorStirrupBarOfCenter, true},
    {"MajorStirrupBarOfEnd", &S_RcDesignColumn_D::MajorStirrupBarOfEnd, false},
    {"MinorStirrupBarOfEnd", &S_RcDesignColumn_D::MinorStirrupBarOfEnd, false},
};

constexpr std::pair<const char*, F_RcForce S_RcDesignColumn_D::*> kForces[] = {
    {"ForceUp", &S_RcDesignColumn_D::ForceUp},
    {"ForceCent", &S_RcDesignColumn_D::ForceCent},
    {"ForceDown", &S_RcDesignColumn_D::ForceDown},
};

}  // namespace

// Columns and braces share this writer; bBrace changes nothing but the value's type name and the
// key's type name. The record's own leaves come first, then the child blocks: three bars, five
// stirrups, three forces.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeRcDesignColumnPair(UINT nKey,
                                                                           const vzq::S_RcDesignColumn_D& rec,
                                                                           BOOL bBrace) const {
  T_ELEMS_XML value = MakeValueElems(bBrace ? "S_RcDesignBrace_D" : "S_RcDesignColumn_D");
  // The name "Covering" is written twice, here for Covering1 and after "SeismicIntensity" for
  // Covering2. Only the position tells the two apart, so the order of these leaves must stay.
  AddDoubleLeaf(value, "Covering", rec.Covering1);
  AddIntLeaf(value, "SeismicGrade", rec.SeismicGrade);
  AddIntLeaf(value, "SeismicIntensity", rec.SeismicIntensity);
  AddDoubleLeaf(value, "Covering", rec.Covering2);
  AddTextLeaf(value, "MainBarGrade", rec.MainBarGrade);
  AddTextLeaf(value, "StirrupGrade", rec.StirrupGrade);
  AddDoubleLeaf(value, "ReqCornerAs", rec.ReqCornerAs);
  AddDoubleLeaf(value, "ReqMajorAxisAs", rec.ReqMajorAxisAs);
  AddDoubleLeaf(value, "ReqMinorAxisAs", rec.ReqMinorAxisAs);
  AddDoubleLeaf(value, "ReqMajorStirrupAsOfCenter", rec.ReqMajorStirrupAsOfCenter);
  AddDoubleLeaf(value, "ReqMinorStirrupAsOfCenter", rec.ReqMinorStirrupAsOfCenter);
  AddDoubleLeaf(value, "ReqMajorStirrupAsOfEnd", rec.ReqMajorStirrupAsOfEnd);
  AddDoubleLeaf(value, "ReqMinorStirrupAsOfEnd", rec.ReqMinorStirrupAsOfEnd);
  // The record's own leaves are complete at this point; what follows is attached to the node as
  // child blocks.
  auto pValue = MakeNode(value);

  for (const auto& [name, field] : kBars) {
    const F_RcBar& bar = rec.*field;
    T_ELEMS_XML block = NamedElems(name);
    AddTextLeaf(block, "RebarName", bar.RebarName);
    AddTextLeaf(block, "Grade", bar.Grade);
    // Bars put "Dia" before "Number", while the stirrups below put "Number" before "Dia". The two
    // loops can't share one leaf sequence.
    AddDoubleLeaf(block, "Dia", bar.Dia);
    AddIntLeaf(block, "Number", bar.Number);
    pValue->AddChild(MakeNode(block));
  }
  for (const StirrupElement& element : kStirrups) {
    const F_RcStirrup& stirrup = rec.*element.field;
    T_ELEMS_XML block = NamedElems(element.name);
    // For example "MajorStirrupBarOfCenter" gives Grade, RebarName, Number, Dia, Space, and
    // "MajorStirrupBarOfEnd" gives RebarName, Grade, Number, Dia, Space.
    if (element.bGradeFirst) {
      AddTextLeaf(block, "Grade", stirrup.Grade);
      AddTextLeaf(block, "RebarName", stirrup.RebarName);
    } else {
      AddTextLeaf(block, "RebarName", stirrup.RebarName);
      AddTextLeaf(block, "Grade", stirrup.Grade);
    }
    AddIntLeaf(block, "Number", stirrup.Number);
    AddDoubleLeaf(block, "Dia", stirrup.Dia);
    AddDoubleLeaf(block, "Space", stirrup.Space);
    pValue->AddChild(MakeNode(block));
  }
  for (const auto& [name, field] : kForces) {
    const F_RcForce& force = rec.*field;
    T_ELEMS_XML block = NamedElems(name);
    AddDoubleLeaf(block, "N", force.N);
    AddDoubleLeaf(block, "Mx", force.Mx);
    AddDoubleLeaf(block, "My", force.My);
    AddDoubleLeaf(block, "Vx", force.Vx);
    AddDoubleLeaf(block, "Vy", force.Vy);
    AddDoubleLeaf(block, "T", force.T);
    pValue->AddChild(MakeNode(block));
  }
  // The key name is chosen by the same flag as the value type above, so the two agree. The node is
  // handed over to the pair, and pValue is empty afterwards.
  return MakePair(bBrace ? "S_Brace_K" : "S_Column_K", nKey, std::move(pValue));
}

// A brace record is accepted where a column record is expected, so a leaf added to the column
// writer appears in both kinds.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeRcDesignBracePair(UINT nKey,
                                                                          const vzq::S_RcDesignBrace_D& rec) const {
  return MakeRcDesignColumnPair(nKey, rec, TRUE);
}

// A wall has leaves only and no child blocks, so its node can be made in the same step as the
// pair.
std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeRcDesignWallPair(UINT nKey,
                                                                         const vzq::S_RcDesignWall_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_RcDesignWall_D");
  AddDoubleLeaf(value, "Dw", rec.Dw);
  AddDoubleLeaf(value, "De", rec.De);
  AddIntLeaf(value, "SeismicGrade", rec.SeismicGrade);
  AddIntLeaf(value, "SeismicIntensity", rec.SeismicIntensity);
  AddDoubleLeaf(value, "NFcA", rec.NFcA);
  AddTextLeaf(value, "HBarGrade", rec.HBarGrade);
  AddTextLeaf(value, "VBarGrade", rec.VBarGrade);
  AddDoubleLeaf(value, "ReqAsHorizontal", rec.ReqAsHorizontal);
  AddDoubleLeaf(value, "ReqAsVertical", rec.ReqAsVertical);
  return MakePair("S_Wall_K", nKey, MakeNode(value));
}
