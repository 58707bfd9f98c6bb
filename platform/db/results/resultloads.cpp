/*
 * Maps the analysis load records to named archive entries and counts the loads of a static load
 * case. Two templates do the counting for the six tables: one matches the case alone, the other
 * the case and the load kind. The GetCountOfCase methods pass their own table to the template that
 * fits their record's fields. Serialize goes through the table from Fields, as the counts go
 * through GetRecords.
 */
#include "resultloads.h"

namespace {

// Walks the whole table on each call, since records are keyed by their own key and not by load
// case. A case without loads gives 0. T_TABLE's records need an nLcK member.
template <class T_TABLE>
int CountPLoadsOfCase(const T_TABLE& table, UINT nLcK) {
  int n = 0;
  for (const auto& [k, r] : table.GetRecords())
    if (r.nLcK == nLcK) ++n;
  return n;
}

// Both conditions must hold: with two loads under case 3, of kinds 4 and 9, asking for case 3 and
// kind 4 gives 1. No kind value means "any kind"; 0 matches just the records that store 0. The
// records need nLoadKind, which pressures and specified displacements lack.
template <class T_TABLE>
int CountPLoadsOfCaseAndKind(const T_TABLE& table, UINT nLcK, int nLoadKind) {
  int n = 0;
  for (const auto& [k, r] : table.GetRecords())
    if (r.nLcK == nLcK && r.nLoadKind == nLoadKind) ++n;
  return n;
}

}  // namespace

const CFieldTable<T_PCNLD_D>& T_PCNLD_D::Fields() {
  static const CFieldTable<T_PCNLD_D> t{
      {"loadCaseKey", &T_PCNLD_D::nLcK},
      {"loadKind", &T_PCNLD_D::nLoadKind},
      {"nodeKey", &T_PCNLD_D::nNodeK},
      {"load", &T_PCNLD_D::dLoad},
  };
  return t;
}

const CFieldTable<T_PBMLD_D>& T_PBMLD_D::Fields() {
  static const CFieldTable<T_PBMLD_D> t{
      {"loadCaseKey", &T_PBMLD_D::nLcK},
      {"loadKind", &T_PBMLD_D::nLoadKind},
      {"elementKey", &T_PBMLD_D::nElemK},
      {"direction", &T_PBMLD_D::nDir},
      {"w1", &T_PBMLD_D::dW1},
      {"w2", &T_PBMLD_D::dW2},
      {"d1", &T_PBMLD_D::dD1},
      {"d2", &T_PBMLD_D::dD2},
  };
  return t;
}

// Same entry names and order as for T_PBMLD_D, but the member pointers belong to a separate type,
// so a field added to one must be added to the other by hand.
const CFieldTable<T_PWLLD_D>& T_PWLLD_D::Fields() {
  static const CFieldTable<T_PWLLD_D> t{
      {"loadCaseKey", &T_PWLLD_D::nLcK},
      {"loadKind", &T_PWLLD_D::nLoadKind},
      {"elementKey", &T_PWLLD_D::nElemK},
      {"direction", &T_PWLLD_D::nDir},
      {"w1", &T_PWLLD_D::dW1},
      {"w2", &T_PWLLD_D::dW2},
      {"d1", &T_PWLLD_D::dD1},
      {"d2", &T_PWLLD_D::dD2},
  };
  return t;
}

const CFieldTable<T_PPRES_D>& T_PPRES_D::Fields() {
  static const CFieldTable<T_PPRES_D> t{
      {"loadCaseKey", &T_PPRES_D::nLcK},
      {"elementKey", &T_PPRES_D::nElemK},
      {"direction", &T_PPRES_D::nDir},
      {"value", &T_PPRES_D::dValue},
  };
  return t;
}

const CFieldTable<T_PSPRES_D>& T_PSPRES_D::Fields() {
  static const CFieldTable<T_PSPRES_D> t{
      {"loadCaseKey", &T_PSPRES_D::nLcK},
      {"elementKey", &T_PSPRES_D::nElemK},
      {"values", &T_PSPRES_D::dValue},
  };
  return t;
}

// The component flags and the values are separate entries; a value of 0 does not by itself tell
// whether its component was given.
const CFieldTable<T_PSDSP_D>& T_PSDSP_D::Fields() {
  static const CFieldTable<T_PSDSP_D> t{
      {"loadCaseKey", &T_PSDSP_D::nLcK},
      {"nodeKey", &T_PSDSP_D::nNodeK},
      {"components", &T_PSDSP_D::strComp},
      {"displacements", &T_PSDSP_D::dDisp},
  };
  return t;
}

int CClassPCnld::GetCountOfCase(UINT nLcK, int nLoadKind) const {
  return CountPLoadsOfCaseAndKind(*this, nLcK, nLoadKind);
}
int CClassPBmld::GetCountOfCase(UINT nLcK, int nLoadKind) const {
  return CountPLoadsOfCaseAndKind(*this, nLcK, nLoadKind);
}
int CClassPWlld::GetCountOfCase(UINT nLcK, int nLoadKind) const {
  return CountPLoadsOfCaseAndKind(*this, nLcK, nLoadKind);
}
int CClassPPres::GetCountOfCase(UINT nLcK) const { return CountPLoadsOfCase(*this, nLcK); }
int CClassPSpres::GetCountOfCase(UINT nLcK) const { return CountPLoadsOfCase(*this, nLcK); }
int CClassPSdsp::GetCountOfCase(UINT nLcK) const { return CountPLoadsOfCase(*this, nLcK); }

DB_DEFINE_TABLE(CClassPCnld)
DB_DEFINE_TABLE(CClassPBmld)
DB_DEFINE_TABLE(CClassPWlld)
DB_DEFINE_TABLE(CClassPPres)
DB_DEFINE_TABLE(CClassPSpres)
DB_DEFINE_TABLE(CClassPSdsp)

void T_PCNLD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PBMLD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PWLLD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PPRES_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PSPRES_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
void T_PSDSP_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
