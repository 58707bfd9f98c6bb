/*
 * Works on a record the caller supplies. Loading fills it with the report options and each type's
 * member groups, the window's ticks are read back into it, and saving writes it to the model as
 * one command. A member pick closes the dialog halfway, so the current type, the ticks, the pick
 * group and the view's former activation mode stay in the record, while the include and plate
 * options are members of the dialog. Without a record, loading, picking and saving report failure.
 * Saving also needs the type list that loading builds.
 */
#include "memberdesignresultoptnewdlg.h"

#include <algorithm>
#include <set>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classimdr.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/viewctrl.h"

namespace {

// The dialog whose DoModal is running, or null. DoModal and the destructor keep it up to date.
CMemberDesignResultOptNewDlg* g_pRunning = nullptr;

constexpr int kTypeCount = T_CL_GROUP_REPORT_D::TYPE_COUNT;

// Plate types list groups that belong to other types, so their rows are disabled and saving skips
// their groups.
bool IsPlateType(int nType) {
  return nType == CMemberDesignResultOptNewDlg::TYPE_BASE_PLATE ||
         nType == CMemberDesignResultOptNewDlg::TYPE_EMBEDDED_PLATE;
}

void SendToMainWindow(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
}

}  // namespace

CMemberDesignResultOptNewDlg::CMemberDesignResultOptNewDlg(void* /*pParent*/) {}

// A dialog destroyed while still registered must not stay reachable through GetRunning.
CMemberDesignResultOptNewDlg::~CMemberDesignResultOptNewDlg() {
  if (g_pRunning == this) g_pRunning = nullptr;
}

CMemberDesignResultOptNewDlg* CMemberDesignResultOptNewDlg::GetRunning() { return g_pRunning; }

DB_CDataBase* CMemberDesignResultOptNewDlg::GetDB() const {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

// The index doubles as the type number, because loading stores type t at place t. The bound is the
// list's real size, so a record not yet loaded gives null.
T_Group_Report_Opt_D* CMemberDesignResultOptNewDlg::GetType(int nType) const {
  if (!m_pRecord || nType < 0 || nType >= static_cast<int>(m_pRecord->aTypes.size())) return nullptr;
  return &m_pRecord->aTypes[static_cast<size_t>(nType)];
}

// For base plates, column groups 3 and 7 with stair group 4 give the list 3, 7, 4. The stairs are
// fetched into a list of their own and then appended, so the column keys stay in front.
void CMemberDesignResultOptNewDlg::GetReportGroupKeys(const CClassImdr& imdr, int nType, std::vector<UINT>& keys) {
  keys.clear();
  if (nType == TYPE_BASE_PLATE) {
    std::vector<UINT> more;
    imdr.GetMgrpKeyListByImdrType(TYPE_COLUMN, keys);
    imdr.GetMgrpKeyListByImdrType(TYPE_STAIR, more);
    keys.insert(keys.end(), more.begin(), more.end());
    return;
  }
  imdr.GetMgrpKeyListByImdrType(nType == TYPE_EMBEDDED_PLATE ? TYPE_BEAM : nType, keys);
}

std::string CMemberDesignResultOptNewDlg::GetGroupName(const CClassMgrp& mgrp, UINT nKey, int nType) {
  if (nType == TYPE_BASE_PLATE) return mgrp.GetGrupName4BasePlate(nKey);
  if (nType == TYPE_EMBEDDED_PLATE) return mgrp.GetEmbeddedPlateGrupName(nKey);
  return mgrp.GetGrupName4GroupReport(nKey);
}

// Replaces what the record held, so ticks not yet saved are lost. Without a database it still
// returns 1, with default options and empty group lists.
int CMemberDesignResultOptNewDlg::LoadGroupReportOptions() {
  if (!m_pRecord) return 0;
  m_pRecord->Clear();
  DB_CDataBase* pDB = GetDB();
  const CClassImdr* pImdr = pDB ? pDB->GetTable<CClassImdr>() : nullptr;
  const CClassMgrp* pMgrp = pDB ? pDB->GetTable<CClassMgrp>() : nullptr;
  T_IMDR_D options;
  if (!pImdr || !pImdr->Get(options)) options.Initialize();
  m_bInclude = options.bInclude;
  m_nMatOption = options.bMatResult;
  m_nTransferOption = options.bTransferSlabResult;

  m_pRecord->aTypes.resize(kTypeCount);
  for (int t = 0; t < kTypeCount; ++t) {
    T_Group_Report_Opt_D& type = m_pRecord->aTypes[static_cast<size_t>(t)];
    type.Clear();
    type.nType = t;
    type.nPrint = options.bIncludeType[t];
    if (pImdr) GetReportGroupKeys(*pImdr, t, type.aGroupKeys);
    const size_t n = type.aGroupKeys.size();
    // Names, ticks and members run parallel to the group keys. A group that cannot be read keeps
    // an empty name and zeros instead of being dropped, so that one index fits all four lists.
    type.aNames.assign(n, std::string());
    type.aChecks.assign(n, 0);
    type.aMembKeys.assign(n, 0);
    for (size_t i = 0; i < n && pMgrp; ++i) {
      T_MGRP_D grp;
      if (!pMgrp->Get(type.aGroupKeys[i], grp)) continue;
      type.aNames[i] = GetGroupName(*pMgrp, type.aGroupKeys[i], t);
      type.aChecks[i] = grp.bReport;
      type.aMembKeys[i] = grp.nReportMembK;
    }
  }
  return 1;
}

// Finds the group by key, not by row. With groups 4 and 9, pick group 9 and picked member 31, only
// the second entry gets tick 1 and member 31. A pick that ended without a member (0) changes
// nothing, yet the result is still 1.
int CMemberDesignResultOptNewDlg::ApplyPickedMember() {
  T_Group_Report_Opt_D* pType = m_pRecord ? GetType(m_pRecord->nCurType) : nullptr;
  if (!pType) return 0;
  DB_CDataBase* pDB = GetDB();
  const CClassMgrp* pMgrp = pDB ? pDB->GetTable<CClassMgrp>() : nullptr;
  for (size_t i = 0; i < pType->aGroupKeys.size() && pMgrp; ++i) {
    if (!pMgrp->Exist(pType->aGroupKeys[i])) continue;
    if (pType->aGroupKeys[i] != m_pRecord->nPickGroupK || m_pRecord->nPickedMembK == 0) continue;
    pType->aChecks[i] = 1;
    pType->aMembKeys[i] = m_pRecord->nPickedMembK;
  }
  return 1;
}

int CMemberDesignResultOptNewDlg::DoModal() {
  // The outer dialog is remembered and put back afterwards, so nested runs leave GetRunning
  // correct.
  CMemberDesignResultOptNewDlg* pOuter = g_pRunning;
  g_pRunning = this;
  ModalRequest req;
  req.kind = kClassName;
  const ModalResult r = RunModal(req);
  g_pRunning = pOuter;
  // Every answer other than IDOK counts as a cancel.
  return r.code == IDOK ? IDOK : IDCANCEL;
}

void CMemberDesignResultOptNewDlg::OnInitDialog() {
  if (!m_pRecord || !m_pRecord->bPicking) return;
  // Cleared first, so that one pick is ended only once, even if the dialog opens again.
  m_pRecord->bPicking = 0;
  if (auto* pView = dynamic_cast<CModelViewState*>(I_ModelBase::GetCurMySelfST()))
    pView->SetActivationMode(m_pRecord->nSavedActivation);
  SendToMainWindow(ID_ACTIVE_PREVIOUS);
}

std::vector<CMemberDesignResultOptNewDlg::T_ROW> CMemberDesignResultOptNewDlg::GetTypeRows() const {
  std::vector<T_ROW> rows;
  if (!m_pRecord) return rows;
  for (const T_Group_Report_Opt_D& type : m_pRecord->aTypes)
    rows.push_back({CClassImdr::GetImdrTypeName(type.nType), type.nPrint == 1, true});
  return rows;
}

// The caller must pass a listed type and an index within its groups, as GetGroupRows does; neither
// is checked here.
int CMemberDesignResultOptNewDlg::GetShownCheck(int nType, size_t nIndex) const {
  const T_Group_Report_Opt_D* pType = GetType(nType);
  const UINT nKey = pType->aGroupKeys[nIndex];
  // Looks the group up by key, since its place differs between lists: stair group 4 may be third
  // among the base plates but first among the stairs. The tick is left alone when the key is not
  // found.
  auto mirrored = [&](int nOther, int& nCheck) {
    const T_Group_Report_Opt_D* p = GetType(nOther);
    if (!p) return false;
    auto it = std::find(p->aGroupKeys.begin(), p->aGroupKeys.end(), nKey);
    if (it == p->aGroupKeys.end()) return false;
    nCheck = p->aChecks[static_cast<size_t>(it - p->aGroupKeys.begin())];
    return true;
  };
  int nCheck = pType->aChecks[nIndex];
  if (nType == TYPE_BASE_PLATE) {
    // The stairs are asked only when the columns do not hold the group. If neither does, the
    // type's own tick stands.
    if (!mirrored(TYPE_COLUMN, nCheck)) mirrored(TYPE_STAIR, nCheck);
  } else if (nType == TYPE_EMBEDDED_PLATE) {
    mirrored(TYPE_BEAM, nCheck);
  }
  return nCheck;
}

std::vector<CMemberDesignResultOptNewDlg::T_ROW> CMemberDesignResultOptNewDlg::GetGroupRows() const {
  std::vector<T_ROW> rows;
  const T_Group_Report_Opt_D* pType = m_pRecord ? GetType(m_pRecord->nCurType) : nullptr;
  if (!pType) return rows;
  DB_CDataBase* pDB = GetDB();
  const CClassMgrp* pMgrp = pDB ? pDB->GetTable<CClassMgrp>() : nullptr;
  const CClassPrel* pPrel = pDB ? pDB->GetTable<CClassPrel>() : nullptr;
  const bool bEnabled = !IsPlateType(pType->nType);
  for (size_t i = 0; i < pType->aGroupKeys.size(); ++i) {
    T_ROW row;
    row.bEnabled = bEnabled;
    // A group that no longer exists leaves a blank row rather than none, because OnGroupButton
    // uses the row number as an index into the keys.
    if (pMgrp && pMgrp->Exist(pType->aGroupKeys[i])) {
      row.text = pType->aNames[i];
      // The stored key is translated to the member number shown: name C1 whose key maps to member
      // 12 reads "C1(12)".
      if (pType->aMembKeys[i] != 0)
        row.text = FormatC("%s(%d)", pType->aNames[i].c_str(),
                           pPrel ? static_cast<int>(pPrel->GetPMembKOfPrel(pType->aMembKeys[i])) : 0);
      row.bCheck = GetShownCheck(pType->nType, i) == 1;
    }
    rows.push_back(row);
  }
  return rows;
}

void CMemberDesignResultOptNewDlg::ReadTypes(const std::vector<int>& checks) {
  if (!m_pRecord || checks.size() != m_pRecord->aTypes.size()) return;
  for (size_t i = 0; i < checks.size(); ++i) m_pRecord->aTypes[i].nPrint = checks[i] != 0 ? 1 : 0;
}

void CMemberDesignResultOptNewDlg::ReadGroups(const std::vector<int>& checks) {
  T_Group_Report_Opt_D* pType = m_pRecord ? GetType(m_pRecord->nCurType) : nullptr;
  // A tick list of another length belongs to other rows and is ignored as a whole.
  if (!pType || checks.size() != pType->aChecks.size()) return;
  for (size_t i = 0; i < checks.size(); ++i) pType->aChecks[i] = checks[i] != 0 ? 1 : 0;
}

BOOL CMemberDesignResultOptNewDlg::OnMemberTypeChanged(int nType, const std::vector<int>& groupChecks) {
  if (!m_pRecord || nType < 0 || nType >= kTypeCount || nType == m_pRecord->nCurType) return FALSE;
  // Must come before the current type changes, because ReadGroups writes to whichever type is
  // current.
  ReadGroups(groupChecks);
  m_pRecord->nCurType = nType;
  return TRUE;
}

BOOL CMemberDesignResultOptNewDlg::OnGroupButton(int nRow) {
  const T_Group_Report_Opt_D* pType = m_pRecord ? GetType(m_pRecord->nCurType) : nullptr;
  if (!pType || nRow < 0 || nRow >= static_cast<int>(pType->aGroupKeys.size())) return FALSE;
  m_pRecord->nPickGroupK = pType->aGroupKeys[static_cast<size_t>(nRow)];
  return StartMemberPick();
}

// Needs nPickGroupK to be set already, as OnGroupButton does.
BOOL CMemberDesignResultOptNewDlg::StartMemberPick() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!m_pRecord || !pDoc || !pDoc->IsPostMode()) return FALSE;
  // Forgets the member of an earlier pick, so that an abandoned pick leaves ApplyPickedMember
  // nothing to apply.
  m_pRecord->nPickedMembK = 0;
  m_pRecord->bPicking = 1;
  DB_CDataBase* pDB = GetDB();
  const CClassMgrp* pMgrp = pDB ? pDB->GetTable<CClassMgrp>() : nullptr;
  std::vector<UINT> prels;
  // A group that cannot be read, or that has no analysis members, starts no pick: the flag goes
  // again, so that the end of the command restores nothing that was never saved.
  if (!pMgrp || m_pRecord->nPickGroupK == 0 || !pMgrp->GetPMemberKeyList(m_pRecord->nPickGroupK, prels) ||
      prels.empty()) {
    m_pRecord->bPicking = 0;
    return FALSE;
  }
  if (I_ModelBase* pBase = I_ModelBase::GetCurMySelfST()) {
    std::vector<UINT> pmembs;
    // The group lists its members by one table's keys and the view works with another's, so they
    // are translated before the two sets are compared.
    if (const CClassPrel* pPrel = pDB->GetTable<CClassPrel>()) pPrel->GetPMembKeyListFromPrel(prels, pmembs);
    const std::set<UINT> active(pmembs.begin(), pmembs.end());
    std::vector<UINT> others;
    DB_CDataBase* pPost = pDoc->GetMDBCtrl()->GetDBPost();
    if (const CClassPMemb* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr) {
      std::vector<UINT> all;
      pPMemb->GetKeyList(all);
      for (UINT k : all)
        if (!active.count(k)) others.push_back(k);
    }
    // The view keeps each change of its active set for Active Previous, which the end of the
    // pick sends: one change when the group's members are all active already.
    auto* pState = dynamic_cast<CModelViewState*>(pBase);
    std::vector<UINT> hidden;
    for (UINT k : pmembs)
      if (pState && !pState->IsObjectActive(CViewCtrl::SEL_RESULT_MEMB, k)) hidden.push_back(k);
    pBase->InactivateObjects(nullptr, nullptr, nullptr, &others);
    if (!hidden.empty()) pBase->ActivateObjects(nullptr, nullptr, nullptr, &hidden);
    // The former mode is kept in the record for OnInitDialog to restore when the dialog opens
    // again.
    if (pState) m_pRecord->nSavedActivation = pState->SetActivationMode(1);
    pBase->DoRedraw();
  }
  return TRUE;
}

int CMemberDesignResultOptNewDlg::SaveGroupReportOptions() {
  DB_CDataBase* pDB = GetDB();
  CClassImdr* pImdr = pDB ? pDB->GetTable<CClassImdr>() : nullptr;
  CClassMgrp* pMgrp = pDB ? pDB->GetTable<CClassMgrp>() : nullptr;
  if (!m_pRecord || !pImdr || !pMgrp || m_pRecord->aTypes.size() < static_cast<size_t>(kTypeCount)) return 0;
  T_IMDR_D options;
  // Starts from the stored options, so that fields this dialog does not handle keep their values.
  if (!pImdr->Get(options)) options.Initialize();
  options.bMatResult = m_nMatOption;
  options.bTransferSlabResult = m_nTransferOption;

  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + CMsgDll::pfuncLoadStr("IDS_MAIN_MEMB_DGN_RES"), 2, 0, 0, 0);
  if (!cmd.Begin()) return 0;
  options.bInclude = m_bInclude;
  for (int t = 0; t < kTypeCount; ++t) {
    const T_Group_Report_Opt_D& type = m_pRecord->aTypes[static_cast<size_t>(t)];
    options.bIncludeType[t] = type.nPrint;
    // These groups are written under their column, stair or beam type. Writing them here too would
    // let the plate type's own copy of the tick, which may be out of date, overwrite the user's
    // choice.
    if (IsPlateType(t)) continue;
    for (size_t i = 0; i < type.aGroupKeys.size(); ++i) {
      T_MGRP_D grp;
      if (!pMgrp->Get(type.aGroupKeys[i], grp)) {
        // One group that cannot be read or written cancels the whole step, including groups
        // already modified.
        cmd.Cancel();
        return 0;
      }
      // Only groups whose tick or member differs are written.
      if (grp.bReport == type.aChecks[i] && grp.nReportMembK == type.aMembKeys[i]) continue;
      grp.bReport = type.aChecks[i];
      grp.nReportMembK = type.aMembKeys[i];
      if (!pMgrp->PrivateModify(type.aGroupKeys[i], grp)) {
        cmd.Cancel();
        return 0;
      }
    }
  }
  std::vector<UINT> keys;
  pImdr->GetKeyList(keys);
  // The options are kept as one record: added under key 1 when the table is empty, otherwise the
  // first existing record is changed.
  const BOOL bStored = keys.empty() ? pImdr->TR_Add(1, options) : pImdr->TR_Modify(keys.front(), options);
  if (!bStored) {
    cmd.Cancel();
    return 0;
  }
  return cmd.Commit() ? 1 : 0;
}

BOOL CMemberDesignResultOptNewDlg::OnOK() { return SaveGroupReportOptions() ? TRUE : FALSE; }

BOOL CMemberDesignResultOptNewDlg::OnConfirm() { return SaveGroupReportOptions() ? TRUE : FALSE; }

// Changes only this dialog's members; the model gets the values at the next save.
void CMemberDesignResultOptNewDlg::OnPlateOptions() {
  CMainReportPlateOptDlg dlg;
  dlg.m_nTransferSlab = m_nTransferOption;
  dlg.m_nMatFoundation = m_nMatOption;
  if (dlg.DoModal() != IDOK) return;
  m_nTransferOption = dlg.m_nTransferSlab;
  m_nMatOption = dlg.m_nMatFoundation;
}

int CMainReportPlateOptDlg::DoModal() {
  ModalRequest req;
  req.kind = kClassName;
  req.params = {{"transfer", std::to_string(m_nTransferSlab)}, {"mat", std::to_string(m_nMatFoundation)}};
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return IDCANCEL;
  // A key absent from the answer keeps the old value; "1" gives 1 and any other text gives 0.
  auto value = [&r](const char* key, int nOld) {
    auto it = r.values.find(key);
    return it == r.values.end() ? nOld : (it->second == "1" ? 1 : 0);
  };
  m_nTransferSlab = value("transfer", m_nTransferSlab);
  m_nMatFoundation = value("mat", m_nMatFoundation);
  return IDOK;
}
