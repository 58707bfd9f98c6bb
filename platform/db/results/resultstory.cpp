/*
 * Describes the six story records to the archive code, one field list per record, and each
 * Serialize runs through its record's list. Four of the records name their set and story in their
 * own fields. The weights and masses hold neither key, since they do not depend on a case and the
 * table key is the story.
 */
#include "resultstory.h"

const CFieldTable<T_PDSP_D>& T_PDSP_D::Fields() {
  static const CFieldTable<T_PDSP_D> t{
      {"setKey", &T_PDSP_D::nSetK}, {"entityKey", &T_PDSP_D::nEntityK}, {"moduleKey", &T_PDSP_D::nMdulK},
      {"nodeKey", &T_PDSP_D::nNodeK}, {"max", &T_PDSP_D::dMax},         {"average", &T_PDSP_D::dAvg},
  };
  return t;
}

const CFieldTable<T_PDFT_D>& T_PDFT_D::Fields() {
  // The three check points go as one array, while the pairs are fields of their own. Nothing here
  // derives one from the other, so whoever fills the record must set both.
  static const CFieldTable<T_PDFT_D> t{
      {"setKey", &T_PDFT_D::nSetK},
      {"entityKey", &T_PDFT_D::nEntityK},
      {"moduleKey", &T_PDFT_D::nMdulK},
      {"height", &T_PDFT_D::dHeight},
      {"drifts", &T_PDFT_D::dDrift},
      {"pairDrift1", &T_PDFT_D::dPairDrift1},
      {"pairRatio1", &T_PDFT_D::dPairRatio1},
      {"pairDrift2", &T_PDFT_D::dPairDrift2},
      {"pairRatio2", &T_PDFT_D::dPairRatio2},
      {"exceed", &T_PDFT_D::nExceed},
  };
  return t;
}

const CFieldTable<T_PSSFR_D>& T_PSSFR_D::Fields() {
  static const CFieldTable<T_PSSFR_D> t{
      {"setKey", &T_PSSFR_D::nSetK},           {"entityKey", &T_PSSFR_D::nEntityK},
      {"moduleKey", &T_PSSFR_D::nMdulK},       {"frameRatio", &T_PSSFR_D::dFrameRatio},
      {"wallRatio", &T_PSSFR_D::dWallRatio},   {"shear", &T_PSSFR_D::dShear},
  };
  return t;
}

const CFieldTable<T_TSLD_D>& T_TSLD_D::Fields() {
  // Carries the module and story names as text beside the story's key, where the other
  // case-dependent records hold a module key.
  static const CFieldTable<T_TSLD_D> t{
      {"setKey", &T_TSLD_D::nSetK}, {"entityKey", &T_TSLD_D::nEntityK}, {"module", &T_TSLD_D::strMdul},
      {"story", &T_TSLD_D::strStor}, {"x", &T_TSLD_D::dX},              {"y", &T_TSLD_D::dY},
      {"z", &T_TSLD_D::dZ},
  };
  return t;
}

const CFieldTable<T_TSWT_D>& T_TSWT_D::Fields() {
  // The array has COUNT = 6 values with SUM at position 5. A family added before SUM moves the sum
  // and lengthens the stored array.
  static const CFieldTable<T_TSWT_D> t{
      {"module", &T_TSWT_D::strMdul}, {"story", &T_TSWT_D::strStor}, {"values", &T_TSWT_D::dVal}};
  return t;
}

const CFieldTable<T_TSMS_D>& T_TSMS_D::Fields() {
  // Mixed quantities in one array: positions 0 to 3 are masses, 4 and 5 the coordinates of the
  // centre.
  static const CFieldTable<T_TSMS_D> t{
      {"module", &T_TSMS_D::strMdul}, {"story", &T_TSMS_D::strStor}, {"values", &T_TSMS_D::dVal}};
  return t;
}

DB_DEFINE_TABLE(CClassPDsp)
DB_DEFINE_TABLE(CClassPDft)
DB_DEFINE_TABLE(CClassPSsfr)
DB_DEFINE_TABLE(CClassTSld)
DB_DEFINE_TABLE(CClassTSwt)
DB_DEFINE_TABLE(CClassTSms)

void T_PDSP_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PDFT_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PSSFR_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_TSLD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_TSWT_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_TSMS_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
