/*
 * Maps the fields of the hinge lists, hinge curves, yield surfaces and result rows to named
 * entries for the archive. A record's Serialize passes the record to the table its Fields returns,
 * so a field left out of that table is not carried. The tables are function-local statics, built
 * on the first call and shared by later ones. Both hinge lists store the same record type, so a
 * change to it reaches both.
 */
#include "resulthinges.h"

const CFieldTable<T_PPHGT_D>& T_PPHGT_D::Fields() {
  static const CFieldTable<T_PPHGT_D> t{
      {"listKind", &T_PPHGT_D::nListKind},  {"itemKey", &T_PPHGT_D::nItemK},
      {"name", &T_PPHGT_D::strName},        {"hingeKind", &T_PPHGT_D::nHingeKind},
      {"noJEnd", &T_PPHGT_D::nNoJEnd},      {"form", &T_PPHGT_D::nForm},
      {"used", &T_PPHGT_D::used},           {"ends", &T_PPHGT_D::ends},
      {"curveType", &T_PPHGT_D::curveType}, {"excluded", &T_PPHGT_D::excluded},
      {"excludedJ", &T_PPHGT_D::excludedJ}, {"multiLinearI", &T_PPHGT_D::multiLinearI},
      {"femaI", &T_PPHGT_D::femaI},         {"multiLinearJ", &T_PPHGT_D::multiLinearJ},
      {"femaJ", &T_PPHGT_D::femaJ},         {"yieldSurfaceKey", &T_PPHGT_D::nYieldSurfaceK},
  };
  return t;
}

const CFieldTable<T_PPMLT_D>& T_PPMLT_D::Fields() {
  static const CFieldTable<T_PPMLT_D> t{{"translation", &T_PPMLT_D::dTrans}, {"rotation", &T_PPMLT_D::dRot}};
  return t;
}

// Index 4 of both ratio arrays is point A; 0 to 3 run from -E to -B and 5 to 8 from B to E.
const CFieldTable<T_PFEMA_D>& T_PFEMA_D::Fields() {
  static const CFieldTable<T_PFEMA_D> t{
      {"displacementRatios", &T_PFEMA_D::dDispRatio},
      {"forceRatios", &T_PFEMA_D::dForceRatio},
      {"yieldTranslation", &T_PFEMA_D::dYieldTrans},
      {"yieldRotation", &T_PFEMA_D::dYieldRot},
  };
  return t;
}

T_PHGT_YLDP T_PYLDS_D::Part(int nEnd) const {
  T_PHGT_YLDP p;
  p.nNoZAxis = nEnd == 0 ? nNoZAxisI : nNoZAxisJ;
  p.dYield = nEnd == 0 ? dYieldI : dYieldJ;
  p.dCurve = nEnd == 0 ? dCurveI : dCurveJ;
  return p;
}

// Each end's curves are one flat array of 176 values: Point(Z_SECOND, 3, 10) reads the last, at (3
// * 4 + 3) * 11 + 10 = 175.
const CFieldTable<T_PYLDS_D>& T_PYLDS_D::Fields() {
  static const CFieldTable<T_PYLDS_D> t{
      {"state", &T_PYLDS_D::nState},   {"separate", &T_PYLDS_D::nSeparate}, {"noZAxisI", &T_PYLDS_D::nNoZAxisI},
      {"yieldI", &T_PYLDS_D::dYieldI}, {"curvesI", &T_PYLDS_D::dCurveI},    {"noZAxisJ", &T_PYLDS_D::nNoZAxisJ},
      {"yieldJ", &T_PYLDS_D::dYieldJ}, {"curvesJ", &T_PYLDS_D::dCurveJ},
  };
  return t;
}

// The 94 values are four groups of 22 and then the yield times, so group 1 starts at index 22 and
// the times at 88.
const CFieldTable<T_HGSM_POVR_D>& T_HGSM_POVR_D::Fields() {
  static const CFieldTable<T_HGSM_POVR_D> t{
      {"setKey", &T_HGSM_POVR_D::nSetK}, {"entityKey", &T_HGSM_POVR_D::nEntityK}, {"values", &T_HGSM_POVR_D::dVal}};
  return t;
}

const CFieldTable<T_HGST_POVR_D>& T_HGST_POVR_D::Fields() {
  static const CFieldTable<T_HGST_POVR_D> t{
      {"setKey", &T_HGST_POVR_D::nSetK}, {"entityKey", &T_HGST_POVR_D::nEntityK}, {"values", &T_HGST_POVR_D::dVal}};
  return t;
}

// The values are one flat array, so the order of ERun is part of the stored layout: Value(STRAIN,
// 2) reads index 4 * 9 + 2 = 38.
const CFieldTable<T_WHSV_POVR_D>& T_WHSV_POVR_D::Fields() {
  static const CFieldTable<T_WHSV_POVR_D> t{{"setKey", &T_WHSV_POVR_D::nSetK},
                                            {"entityKey", &T_WHSV_POVR_D::nEntityK},
                                            {"memberKey", &T_WHSV_POVR_D::nMembK},
                                            {"values", &T_WHSV_POVR_D::dVal}};
  return t;
}

const CFieldTable<T_WHST_POVR_D>& T_WHST_POVR_D::Fields() {
  static const CFieldTable<T_WHST_POVR_D> t{
      {"setKey", &T_WHST_POVR_D::nSetK},
      {"entityKey", &T_WHST_POVR_D::nEntityK},
      {"memberKey", &T_WHST_POVR_D::nMembK},
      {"x", &T_WHST_POVR_D::nX},
      {"y", &T_WHST_POVR_D::nY},
      {"s", &T_WHST_POVR_D::nS},
  };
  return t;
}

DB_DEFINE_TABLE(CClassPPhgt)
DB_DEFINE_TABLE(CClassPIehp)
DB_DEFINE_TABLE(CClassPPmlt)
DB_DEFINE_TABLE(CClassPFema)
DB_DEFINE_TABLE(CClassPYlds)
DB_DEFINE_TABLE(CClassHgsm)
DB_DEFINE_TABLE(CClassHgst)
DB_DEFINE_TABLE(CClassWhsv)
DB_DEFINE_TABLE(CClassWhst)

void T_PPHGT_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PPMLT_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PFEMA_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PYLDS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_HGSM_POVR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_HGST_POVR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_WHSV_POVR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_WHST_POVR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
