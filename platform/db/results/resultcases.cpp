/*
 * Looks up static load cases and load combinations and builds the texts that name them. Case
 * queries go by key or scan the records for a load type. A combination's description starts in
 * MakeLcomDesc, which resolves the name of each component, then JoinTerms adds the signs and
 * FormatFactor writes the numbers.
 */
#include "resultcases.h"

#include <cmath>

#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/results/postctrl.h"

const CFieldTable<T_PSTLD_D>& T_PSTLD_D::Fields() {
  static const CFieldTable<T_PSTLD_D> t{
      {"type", &T_PSTLD_D::strType},
      {"name", &T_PSTLD_D::strName},
  };
  return t;
}

int CClassPStld::GetKeyListByType(const std::string& strType, std::vector<UINT>& keys, int /*nFilter*/,
                                  int /*nReserved*/) const {
  keys.clear();
  for (const auto& [key, rec] : GetRecords())
    if (rec.strType == strType) keys.push_back(key);
  return static_cast<int>(keys.size());
}

void CClassPStld::GetKeyList(std::vector<UINT>& keys, int /*nOrder*/, int /*nReserved*/) const {
  // The qualified name picks the base class overload that takes only the list.
  CRecordTable::GetKeyList(keys);
}

std::string CClassPStld::GetFullLCName(UINT nKey) const {
  const T_PSTLD_D* p = Find(nKey);
  if (!p) return {};
  // A case named "DL" of type "D" reads "DL(D)".
  return p->strType.empty() ? p->strName : p->strName + "(" + p->strType + ")";
}

UINT CClassPStld::GetBalanceSnowCaseKey() const {
  std::vector<UINT> keys;
  // The count is tested first because front() must not be called on an empty list.
  return GetKeyListByType(kBalanceSnowType, keys) ? keys.front() : 0;
}

UINT CClassPStld::GetUnbalanceSnowCaseKey() const {
  std::vector<UINT> keys;
  return GetKeyListByType(kUnbalanceSnowType, keys) ? keys.front() : 0;
}

UINT CClassPStld::GetDeadCaseKey() const {
  for (const auto& [key, rec] : GetRecords())
    if (rec.strType == kDeadType) return key;
  return 0;
}

BOOL CClassPStld::IsDeadLoad(UINT nKey) const {
  const T_PSTLD_D* p = Find(nKey);
  return p && p->strType == kDeadType ? TRUE : FALSE;
}

BOOL CClassPStld::IsLiveLoad(UINT nKey) const {
  const T_PSTLD_D* p = Find(nKey);
  return p && p->strType == kLiveType ? TRUE : FALSE;
}

const CFieldTable<T_PLCOM_D>& T_PLCOM_D::Fields() {
  static const CFieldTable<T_PLCOM_D> t{
      {"name", &T_PLCOM_D::strName},
      {"loadType", &T_PLCOM_D::nLoadType},
      {"listing", &T_PLCOM_D::nListing},
      {"kinds", &T_PLCOM_D::kinds},
      {"caseKeys", &T_PLCOM_D::caseKeys},
      {"factors", &T_PLCOM_D::factors},
      {"envelope", &T_PLCOM_D::nEnvelope},
  };
  return t;
}

void T_PLCOM_D::Serialize(CDBArchive& ar) {
  Fields().Serialize(*this, ar);
  // Code that walks the components takes the count from kinds and uses the same index in the other
  // two lists. Unequal lengths would let it read past the end of one of them, so such a record
  // fails the load.
  if (ar.IsLoading() && (caseKeys.size() != kinds.size() || factors.size() != kinds.size())) ar.SetFailed();
}

UINT CClassPLcom::GetKey(const std::string& strName, int nLoadType) const {
  for (const auto& [key, rec] : GetRecords())
    if (rec.strName == strName && rec.nLoadType == nLoadType) return key;
  return 0;
}

std::string CClassPLcom::FormatFactor(double dFactor) {
  // The %.4g format drops trailing zeros, so 1.0 comes out as "1" and 0.6375 stays whole.
  std::string text = FormatC("%.4g", dFactor);
  // A point, an exponent or the n of "inf" and "nan" means the text is left alone. So "1" becomes
  // "1.0", but "2e+04" stays as it is.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

std::string CClassPLcom::JoinTerms(const std::vector<std::pair<double, std::string>>& terms) {
  std::string text;
  for (size_t i = 0; i < terms.size(); ++i) {
    const auto& [dFactor, strName] = terms[i];
    if (dFactor < 0)
      text += "-";
    else if (i > 0)
      text += "+";
    // The sign is already in the text, so only the magnitude is formatted. The terms (0.9, "DL")
    // and (-1.3, "WX") give "0.9DL-1.3WX".
    text += FormatFactor(std::fabs(dFactor)) + strName;
  }
  return text;
}

BOOL CClassPLcom::MakeLcomDesc(UINT nKey, std::string& desc) const {
  const T_PLCOM_D* pComb = Find(nKey);
  if (!pComb) return FALSE;
  if (pComb->nEnvelope) {
    desc = pComb->strName;
    return TRUE;
  }
  // A null table matters only when a static component turns up, and the description then fails.
  const CClassPStld* pStld = GetDB() ? GetDB()->GetTable<CClassPStld>() : nullptr;
  // Terms are collected here and desc is written only after the loop, so a missing name part way
  // through leaves it unchanged.
  std::vector<std::pair<double, std::string>> terms;
  for (size_t i = 0; i < pComb->GetComponentCount(); ++i) {
    const UINT nCaseK = pComb->caseKeys[i];
    std::string strName;
    if (pComb->kinds[i] == CASE_KIND_STATIC) {
      const T_PSTLD_D* pCase = pStld ? pStld->Find(nCaseK) : nullptr;
      if (!pCase) return FALSE;
      strName = pCase->strName;
    } else if (pComb->kinds[i] == CASE_KIND_COMBINATION) {
      // Only the other combination's name is used. Its components are not expanded, so
      // combinations that refer to each other cannot cause endless recursion.
      const T_PLCOM_D* pOther = Find(nCaseK);
      if (!pOther) return FALSE;
      strName = pOther->strName;
    } else {
      strName = std::to_string(nCaseK);
    }
    terms.emplace_back(pComb->factors[i], strName);
  }
  desc = JoinTerms(terms);
  return TRUE;
}

DB_DEFINE_TABLE(CClassPStld)
DB_DEFINE_TABLE(CClassPLcom)

void T_PSTLD_D::Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
