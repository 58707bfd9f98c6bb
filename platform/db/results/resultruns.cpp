/*
 * Lists the fields of run records and set directory entries for serialization, and finds a set's
 * key from its address and family.
 */
#include "resultruns.h"

const CFieldTable<T_PRUN_D>& T_PRUN_D::Fields() {
  static const CFieldTable<T_PRUN_D> t{
      {"runKind", &T_PRUN_D::nRunKind},
      {"engineId", &T_PRUN_D::strEngineId},
      {"engineVersion", &T_PRUN_D::strEngineVersion},
      {"modelDigest", &T_PRUN_D::strModelDigest},
      {"startTime", &T_PRUN_D::dStartTime},
      {"endTime", &T_PRUN_D::dEndTime},
      {"state", &T_PRUN_D::nState},
      {"families", &T_PRUN_D::nFamilies},
      {"unitSystem", &T_PRUN_D::nUnitSystem},
  };
  return t;
}

const CFieldTable<T_PRSET_D>& T_PRSET_D::Fields() {
  static const CFieldTable<T_PRSET_D> t{
      {"kind", &T_PRSET_D::nKind},
      {"caseKey", &T_PRSET_D::nCaseK},
      {"stage", &T_PRSET_D::nStage},
      {"family", &T_PRSET_D::nFamily},
  };
  return t;
}

UINT CClassPRset::FindSet(int nKind, UINT nCaseK, int nStage, UINT nFamily) const {
  // Filled by member order: swapping nKind and nStage in the struct would still compile but search
  // for another address.
  const T_PRSET_D want{nKind, nCaseK, nStage, nFamily};
  // A linear scan over whole records. Stage 0 matches only entries stored with 0; among equal
  // entries the first one met wins.
  for (const auto& [key, rec] : GetRecords())
    if (rec == want) return key;
  return 0;
}

DB_DEFINE_TABLE(CClassPRun)
DB_DEFINE_TABLE(CClassPRset)

void T_PRUN_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PRSET_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
