// The load records of the foundation exchange file: load cases, load groups, and the column and
// wall loads of the load cases and of the construction stages. A load names its member and its
// load case by a leaf holding the key, never by a key reference.
#include <algorithm>
#include <utility>

#include "src/neutral/hqvxmldocument.h"
#include "vzqstructtoelement.h"

namespace {

template <class R>
constexpr bool kHasStage = requires(const R& rec) {
  rec.nStageNo;
};

// A column load: the stage first when the record has one, then the column, the load case and
// the five forces.
template <class R>
T_ELEMS_XML ColumnLoadValue(const char* strRecordType, const R& rec) {
  T_ELEMS_XML value = CVZQ_StructToElement::MakeValueElems(strRecordType);
  if constexpr (kHasStage<R>) CVZQ_StructToElement::AddIntLeaf(value, "nStageNo", rec.nStageNo);
  CVZQ_StructToElement::AddKeyLeaf(value, "ColumnKey", rec.ColumnKey);
  CVZQ_StructToElement::AddKeyLeaf(value, "LoadKey", rec.LoadKey);
  CVZQ_StructToElement::AddDoubleLeaf(value, "N", rec.N);
  CVZQ_StructToElement::AddDoubleLeaf(value, "My", rec.My);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Mz", rec.Mz);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Qy", rec.Qy);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Qz", rec.Qz);
  return value;
}

// A wall load: its leaves (the stage first when the record has one), one "Forces" a
// distribution point in order, then an empty "ForceList". The two lists are read pairwise: only
// as many points are written as both hold, so a shorter list of places never reads past its end.
template <class R>
std::unique_ptr<CXmlElements> WallLoadValue(const CVZQ_StructToElement& writer, const char* strRecordType,
                                            const R& rec) {
  T_ELEMS_XML value = CVZQ_StructToElement::MakeValueElems(strRecordType);
  if constexpr (kHasStage<R>) CVZQ_StructToElement::AddIntLeaf(value, "nStageNo", rec.nStageNo);
  CVZQ_StructToElement::AddKeyLeaf(value, "WallKey", rec.WallKey);
  CVZQ_StructToElement::AddKeyLeaf(value, "LoadKey", rec.LoadKey);
  auto pValue = std::make_unique<CXmlElements>(writer.GetFile());
  const size_t nPoints = std::min(rec.DistanceRatio.size(), rec.Force.size());
  for (size_t i = 0; i < nPoints; ++i) {
    T_ELEMS_XML forces;
    forces.Initialize();
    forces.strName = "Forces";
    CVZQ_StructToElement::AddDoubleLeaf(forces, "DistanceRatio", rec.DistanceRatio[i]);
    CVZQ_StructToElement::AddDoubleLeaf(forces, "Force", rec.Force[i]);
    pValue->AddChild(writer.MakeNode(forces));
  }
  pValue->AddChild(MakeXmlNamedNode(writer.GetFile(), "ForceList"));
  CVZQ_StructToElement::AddDoubleLeaf(value, "Qy", rec.Qy);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Qz", rec.Qz);
  CVZQ_StructToElement::AddKeyLeaf(value, "OrgMemberKey", rec.OrgMemberKey);
  CVZQ_StructToElement::AddDoubleLeaf(value, "X1", rec.X1);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Y1", rec.Y1);
  CVZQ_StructToElement::AddDoubleLeaf(value, "X2", rec.X2);
  CVZQ_StructToElement::AddDoubleLeaf(value, "Y2", rec.Y2);
  pValue->SetElements(value);
  return pValue;
}

}  // namespace

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeLoadCasePair(vzq::S_LoadCase_K nKey,
                                                                     const vzq::S_LoadCase_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_LoadCase_D");
  AddTextLeaf(value, "Name", rec.Name);
  AddIntLeaf(value, "LoadCaseType", rec.LoadCaseType);
  AddIntLeaf(value, "LoadType", rec.LoadType);
  return MakePair("S_LoadCase_K", nKey, MakeNode(value));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeLoadGroupPair(vzq::S_LoadGroup_K nKey,
                                                                      const vzq::S_LoadGroup_D& rec) const {
  T_ELEMS_XML value = MakeValueElems("S_LoadGroup_D");
  AddTextLeaf(value, "Name", rec.Name);
  AddIntLeaf(value, "GroupType", rec.GroupType);
  AddIntLeaf(value, "CombinationType", rec.CombinationType);
  auto pValue = MakeNode(value);
  auto pList = MakeXmlNamedNode(m_pFile, "LoadRateList");
  for (const vzq::F_LoadGroupRate& item : rec.LoadRateList) {
    T_ELEMS_XML rate;
    rate.Initialize();
    rate.strName = "LoadGroupRate";
    AddIntLeaf(rate, "Type", item.Type);
    AddKeyLeaf(rate, "LoadKey", item.LoadKey);
    AddDoubleLeaf(rate, "Rate", item.Rate);
    pList->AddChild(MakeNode(rate));
  }
  pValue->AddChild(std::move(pList));
  return MakePair("S_LoadGroup_K", nKey, std::move(pValue));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeColumnLoadPair(vzq::S_ColumnLoad_K nKey,
                                                                       const vzq::S_ColumnLoad_D& rec) const {
  return MakePair("S_ColumnLoad_K", nKey, MakeNode(ColumnLoadValue("S_ColumnLoad_D", rec)));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeCSColumnLoadPair(vzq::S_CSColumnLoad_K nKey,
                                                                         const vzq::S_CSColumnLoad_D& rec) const {
  return MakePair("S_CSColumnLoad_K", nKey, MakeNode(ColumnLoadValue("S_CSColumnLoad_D", rec)));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeWallLoadPair(vzq::S_WallLoad_K nKey,
                                                                     const vzq::S_WallLoad_D& rec) const {
  return MakePair("S_WallLoad_K", nKey, WallLoadValue(*this, "S_WallLoad_D", rec));
}

std::unique_ptr<CXmlElements> CVZQ_StructToElement::MakeCSWallLoadPair(vzq::S_CSWallLoad_K nKey,
                                                                       const vzq::S_CSWallLoad_D& rec) const {
  return MakePair("S_CSWallLoad_K", nKey, WallLoadValue(*this, "S_CSWallLoad_D", rec));
}
