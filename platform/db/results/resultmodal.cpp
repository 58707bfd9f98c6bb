/*
 * Maps the mode, eigenvalue case and spectrum case records to archive entries and answers small
 * lookups on their tables. Mode and spectrum records check the record version first, so older
 * results still load.
 */
#include "resultmodal.h"

const CFieldTable<T_PEIGV_D>& T_PEIGV_D::Fields() {
  static const CFieldTable<T_PEIGV_D> t{
      {"circularFrequency", &T_PEIGV_D::dOmega}, {"frequency", &T_PEIGV_D::dFreq},
      {"period", &T_PEIGV_D::dPeriod},           {"tolerance", &T_PEIGV_D::dTolerance},
      {"massRatio", &T_PEIGV_D::dMassRatio},     {"massRatioSum", &T_PEIGV_D::dMassSum},
  };
  return t;
}

void T_PEIGV_D::Serialize(CDBArchive& ar) {
  if (!ar.HasRecordVersion(2)) return;  // results saved when a mode record held only its key
  Fields().Serialize(*this, ar);
}

// An empty table returns 0 and leaves rec untouched. Otherwise rec gets the first record and the
// result is the mode count, not a key.
int CClassPEigv::Get(T_PEIGV_D& rec) const {
  if (GetCount() == 0) return 0;
  rec = GetRecords().begin()->second;
  return GetNumEigv();
}

const CFieldTable<T_PECLC_D>& T_PECLC_D::Fields() {
  static const CFieldTable<T_PECLC_D> t{
      {"name", &T_PECLC_D::strName},
      {"kind", &T_PECLC_D::nKind},
      {"direction", &T_PECLC_D::nDir},
  };
  return t;
}

// Entry order matters: Serialize limits older records to the first three entries, so new fields
// belong at the end.
const CFieldTable<T_PSPLC_D>& T_PSPLC_D::Fields() {
  static const CFieldTable<T_PSPLC_D> t{
      {"name", &T_PSPLC_D::strName},
      {"angle", &T_PSPLC_D::dAngle},
      {"vertical", &T_PSPLC_D::bVertical},
      {"spectrumFunctionKey", &T_PSPLC_D::nSpfcK},
      {"modalCombination", &T_PSPLC_D::nModalComb},
      {"scaleFactor", &T_PSPLC_D::dScale},
  };
  return t;
}

void T_PSPLC_D::Serialize(CDBArchive& ar) {
  // Results saved before the spectrum function, combination and factor: name, angle, flag.
  Fields().Serialize(*this, ar, ar.HasRecordVersion(2) ? CFieldTable<T_PSPLC_D>::npos : 3);
}

// An unknown key gives an empty name.
std::string CClassPSplc::GetDisplayName(UINT nKey) const {
  const T_PSPLC_D* p = Find(nKey);
  return p ? p->strName : std::string();
}

// Returns the first vertical case found, or 0 when there is none.
UINT CClassPSplc::GetVerticalKey() const {
  for (const auto& [k, r] : GetRecords())
    if (r.bVertical) return k;
  return 0;
}

DB_DEFINE_TABLE(CClassPEigv)
DB_DEFINE_TABLE(CClassPEclc)
DB_DEFINE_TABLE(CClassPSplc)

void T_PECLC_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
