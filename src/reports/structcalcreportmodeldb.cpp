/*
 * Answers the report's questions about a model by reading tables of two databases: stories,
 * groups, loads and options from the modelling one, analysis members from the result one. Tables
 * are fetched anew on each call and nothing is cached, so answers follow the current state of the
 * databases. A missing table gives an empty, false or zero answer instead of an error. The crane
 * list builds on the story list and takes over its order.
 */
#include "src/reports/structcalcreportmodeldb.h"

#include <algorithm>

#include "platform/db/classimdr.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classsprs.h"
#include "platform/db/classstor.h"
#include "platform/db/results/resultmodel.h"

namespace {

constexpr int kCraneGirder = 231;
constexpr int kAnyType = 0;
constexpr size_t kUserTextCount = 8;

}  // namespace

bool CStructCalcReportModelDB::HasGroupTable() const { return m_db.GetTable<CClassMgrp>() != nullptr; }

bool CStructCalcReportModelDB::GetReportOptions(T_IMDR_D& options) const {
  const CClassImdr* p = m_db.GetTable<CClassImdr>();
  return p && p->Get(options);
}

std::vector<std::string> CStructCalcReportModelDB::GetUserTexts() const {
  return std::vector<std::string>(kUserTextCount);
}

bool CStructCalcReportModelDB::GetBuildingInfo(T_REPORT_BUILDING_D&) const { return false; }

T_REPORT_BUILDING_D CStructCalcReportModelDB::GetBuildingInfoFromBuildingData() const { return {}; }

bool CStructCalcReportModelDB::HasSnowLoadCase() const {
  const CClassLdct* pLdct = m_db.GetTable<CClassLdct>();
  const CClassPres* pPres = m_db.GetTable<CClassPres>();
  const CClassStld* pStld = m_db.GetTable<CClassStld>();
  T_LDCT_D ldct;
  // The snow switch is read from the control record with key 1; if it is off, the pressure loads
  // are not searched.
  if (!pLdct || !pPres || !pStld || !pLdct->Get(1, ldct) || !ldct.bSnowLoad) return false;
  const UINT balanced = pStld->GetBalanceSnowCaseKey();
  const UINT unbalanced = pStld->GetUnbalanceSnowCaseKey();
  for (const auto& [key, rec] : pPres->GetRecords())
    if (rec.nLcK != 0 && (rec.nLcK == balanced || rec.nLcK == unbalanced)) return true;
  return false;
}

std::vector<UINT> CStructCalcReportModelDB::GetStoryKeys() const {
  std::vector<UINT> keys;
  const CClassStor* p = m_db.GetTable<CClassStor>();
  if (!p) return keys;
  p->GetKeyListWithoutBase(keys);
  // A stable sort keeps stories of equal level in the order the table gave them: levels 3.5, 0,
  // 3.5 become second, first, third.
  std::stable_sort(keys.begin(), keys.end(), [p](UINT a, UINT b) {
    return p->GetStorStartLevel(a) < p->GetStorStartLevel(b);
  });
  return keys;
}

std::string CStructCalcReportModelDB::GetStoryName(UINT nStorK) const {
  const CClassStor* p = m_db.GetTable<CClassStor>();
  const T_STOR_D* rec = p ? p->Find(nStorK) : nullptr;
  return rec ? rec->strName : std::string();
}

bool CStructCalcReportModelDB::StoryHasMemberOfType(UINT nStorK, int nMembType) const {
  const CClassPMemb* p = m_post.GetTable<CClassPMemb>();
  if (!p) return false;
  for (const auto& [key, rec] : p->GetRecords())
    if (rec.nStorK == nStorK && (nMembType == kAnyType || rec.nMembType == nMembType)) return true;
  return false;
}

bool CStructCalcReportModelDB::StoryHasAnalysisMembers(UINT nStorK) const {
  return StoryHasMemberOfType(nStorK, kAnyType);
}

std::vector<UINT> CStructCalcReportModelDB::GetCraneKeys() const {
  std::vector<UINT> keys = GetStoryKeys();
  std::erase_if(keys, [this](UINT k) { return !StoryHasMemberOfType(k, kCraneGirder); });
  return keys;
}

std::vector<UINT> CStructCalcReportModelDB::GetMgrpKeyListByImdrType(int nType) const {
  std::vector<UINT> keys;
  if (const CClassImdr* p = m_db.GetTable<CClassImdr>()) p->GetMgrpKeyListByImdrType(nType, keys);
  return keys;
}

bool CStructCalcReportModelDB::GetGroup(UINT nMgrpK, T_REPORT_GROUP_D& group) const {
  const CClassMgrp* p = m_db.GetTable<CClassMgrp>();
  T_MGRP_D rec;
  if (!p || !p->Get(nMgrpK, rec)) return false;
  // Filled apart from the caller's record, which therefore stays unchanged if the member list
  // cannot be read.
  T_REPORT_GROUP_D out;
  out.bReport = rec.bReport;
  // The concrete flag is tested first and wins if both are set.
  out.nMaterial = rec.bRC ? 0 : rec.bNonRC ? 1 : 2;
  if (!p->GetPMemberKeyList(nMgrpK, out.pmembs)) return false;
  group = std::move(out);
  return true;
}

int CStructCalcReportModelDB::GetPMembKindFlag(UINT nPMembK) const {
  const CClassPMemb* p = m_post.GetTable<CClassPMemb>();
  const T_PMEMB_D* rec = p ? p->Find(nPMembK) : nullptr;
  // A result of 0 can also be a stored value, so it does not prove that the member is missing.
  return rec ? rec->nValue : 0;
}
