/*
 * Stores the load records and answers questions about them by scanning: how many belong to a load
 * case, which line loads are of a kind, which slabs carry a load type. No index is kept, so each
 * answer reflects the current records at the cost of a walk through the table. The slabs of a load
 * type are found in another table, CClassSbla, reached through the database.
 */
#include "classloads.h"

#include "database.h"

namespace {

// The records of a table whose load case is nLcK.
template <class T_TABLE>
int CountLoadsOfCase(const T_TABLE& table, UINT nLcK) {
  // Works for any record type with an nLcK field; asking for case 0 counts the records whose load
  // case was left at its default.
  int n = 0;
  for (const auto& [k, r] : table.GetRecords())
    if (r.nLcK == nLcK) ++n;
  return n;
}

}  // namespace

void T_SWGT_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  for (double& v : dFactor) ar.Field(v);
}

int CClassSwgt::GetCountOfCase(UINT nLcK) const { return CountLoadsOfCase(*this, nLcK); }

void T_PTLD_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  ar.Field(nPontK);
  for (double& v : dLoad) ar.Field(v);
}

int CClassPtld::GetCountOfCase(UINT nLcK) const { return CountLoadsOfCase(*this, nLcK); }

void T_CMLD_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  ar.Field(nMembK);
  ar.Field(dRatio);
  for (double& v : dLoad) ar.Field(v);
}

int CClassCmld::GetCountOfCase(UINT nLcK) const { return CountLoadsOfCase(*this, nLcK); }

void T_LNLD_D::Serialize(CDBArchive& ar) {
  // The three kinds share one layout, so a free line also stores nMembK and a beam also stores the
  // two node keys.
  ar.Field(nKind);
  ar.Field(nLcK);
  ar.Field(nMembK);
  ar.Field(nPontI);
  ar.Field(nPontJ);
  ar.Field(nDir);
  ar.Field(dW1);
  ar.Field(dW2);
  ar.Field(dD1);
  ar.Field(dD2);
  ar.Field(bRelative);
  // nShape comes last so that both versions read alike up to here; in a fresh record it stays
  // SHAPE_DISTRIBUTED.
  if (!ar.HasRecordVersion(2)) return;  // models saved before concentrated loads
  ar.Field(nShape);
}

UINT CClassLnld::CountKind(int nKind) const {
  UINT n = 0;
  for (const auto& [k, r] : GetRecords())
    if (r.nKind == nKind) ++n;
  return n;
}

void CClassLnld::KeysOfKind(int nKind, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nKind == nKind) keys.push_back(k);
}

int CClassLnld::GetCountOfCase(int nKind, UINT nLcK) const {
  // The kind is tested too, because beam, wall and line loads of one case lie in the same table.
  int n = 0;
  for (const auto& [k, r] : GetRecords())
    if (r.nKind == nKind && r.nLcK == nLcK) ++n;
  return n;
}

void T_PRES_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  ar.Field(nMembK);
  ar.Field(nDir);
  ar.Field(dValue);
}

int CClassPres::GetCountOfCase(UINT nLcK) const { return CountLoadsOfCase(*this, nLcK); }

void T_SDSP_D::Serialize(CDBArchive& ar) {
  ar.Field(nLcK);
  ar.Field(nPontK);
  // The flags only mark which components are given; all six values are stored regardless.
  ar.Field(strComp);
  for (double& v : dDisp) ar.Field(v);
}

int CClassSdsp::GetCountOfCase(UINT nLcK) const { return CountLoadsOfCase(*this, nLcK); }

void T_SLTP_D::Serialize(CDBArchive& ar) {
  ar.Field(strName);
  ar.Field(dDead);
  ar.Field(dLive);
}

UINT CClassSltp::GetKey(const std::string& strName) const {
  // The match is exact, letter case included; with duplicate names the first record met wins.
  for (const auto& [k, r] : GetRecords())
    if (r.strName == strName) return k;
  return 0;
}

int CClassSltp::GetUsedMembKList(UINT nKey, std::vector<UINT>& membs) const {
  // Cleared before the table is looked up, so the caller gets an empty list even when there is no
  // database.
  membs.clear();
  const CClassSbla* pSbla = GetDB() ? GetDB()->GetTable<CClassSbla>() : nullptr;
  if (!pSbla) return 0;
  for (const auto& [k, r] : pSbla->GetRecords())
    if (r.nSltpK == nKey) membs.push_back(k);
  return static_cast<int>(membs.size());
}

void T_SBLA_D::Serialize(CDBArchive& ar) { ar.Field(nSltpK); }

DB_DEFINE_TABLE(CClassSwgt)
DB_DEFINE_TABLE(CClassPtld)
DB_DEFINE_TABLE(CClassCmld)
DB_DEFINE_TABLE(CClassLnld)
DB_DEFINE_TABLE(CClassPres)
DB_DEFINE_TABLE(CClassSdsp)
DB_DEFINE_TABLE(CClassSltp)
DB_DEFINE_TABLE(CClassSbla)
