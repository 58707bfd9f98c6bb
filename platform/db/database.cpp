#include "database.h"

#include <algorithm>
#include <iterator>

#include "classawop.h"
#include "classelnk.h"
#include "classclwz.h"
#include "classdsgnattrs.h"
#include "classdmln.h"
#include "classdmpt.h"
#include "classfmat.h"
#include "classfnld.h"
#include "classloadctrl.h"
#include "classgrnd.h"
#include "classmatl.h"
#include "classmembattrs.h"
#include "classmbtp.h"
#include "classmemg.h"
#include "classmems.h"
#include "classmgrp.h"
#include "classprel.h"
#include "classspts.h"
#include "classpreg.h"
#include "classsdir.h"
#include "classwlwz.h"
#include "classoffs.h"
#include "classpgrp.h"
#include "classplld.h"
#include "classpnum.h"
#include "classsect.h"
#include "classsprs.h"
#include "classthik.h"
#include "classtrln.h"
#include "classtwop.h"
#include "dbcommand.h"
#include "dbdoc.h"
#include "modeltables.h"
#include "results/resultcases.h"
#include "results/resultcopies.h"
#include "results/resultmodel.h"
#include "results/resultmodes.h"
#include "results/resultreserved.h"
#include "results/resultruns.h"
#include "results/resultvalues.h"

DB_CDataBase::DB_CDataBase(int nKind) : m_nKind(nKind), m_undo(this) {
  // The tables of each kind of database. A new table is one line here.
  if (nKind == DBKIND_MODEL) {
    AddTable(std::make_unique<CClassMdul>(this));
    AddTable(std::make_unique<CClassPlan>(this));
    AddTable(std::make_unique<CClassStor>(this));
    AddTable(std::make_unique<CClassPont>(this));
    AddTable(std::make_unique<CClassMemb>(this));
    AddTable(std::make_unique<CClassActl>(this));
    AddTable(std::make_unique<CClassSect>(this));
    AddTable(std::make_unique<CClassThik>(this));
    AddTable(std::make_unique<CClassMatl>(this));
    AddTable(std::make_unique<CClassOffs>(this));
    AddTable(std::make_unique<CClassMbtp>(this));
    AddTable(std::make_unique<CClassTrln>(this));
    AddTable(std::make_unique<CClassDmln>(this));
    AddTable(std::make_unique<CClassDmpt>(this));
    AddTable(std::make_unique<CClassAwop>(this));
    AddTable(std::make_unique<CClassTwop>(this));
    AddTable(std::make_unique<CClassClwz>(this));
    AddTable(std::make_unique<CClassMemg>(this));
    AddTable(std::make_unique<CClassMems>(this));
    // Member and user groups, soil and water pressures, ground data, static load cases and the
    // member attributes that matching copies.
    AddTable(std::make_unique<CClassMgrp>(this));
    AddTable(std::make_unique<CClassUgrp>(this));
    AddTable(std::make_unique<CClassSprs>(this));
    AddTable(std::make_unique<CClassWprs>(this));
    AddTable(std::make_unique<CClassGrnd>(this));
    AddTable(std::make_unique<CClassStld>(this));
    AddTable(std::make_unique<CClassFrls>(this));
    AddTable(std::make_unique<CClassFrsf>(this));
    AddTable(std::make_unique<CClassWssf>(this));
    AddTable(std::make_unique<CClassMcor>(this));
    AddTable(std::make_unique<CClassSinf>(this));
    AddTable(std::make_unique<CClassUswl>(this));
    AddTable(std::make_unique<CClassLcug>(this));
    AddTable(std::make_unique<CClassLdct>(this));
    AddTable(std::make_unique<CClassStnd>(this));
    // Slab rebar directions and rebar types, grouping precision, preliminary design, wind
    // directions of the wind load cases and the wind wizard's data.
    AddTable(std::make_unique<CClassSdir>(this));
    AddTable(std::make_unique<CClassSrtp>(this));
    AddTable(std::make_unique<CClassPreg>(this));
    AddTable(std::make_unique<CClassPrdg>(this));
    AddTable(std::make_unique<CClassWind>(this));
    AddTable(std::make_unique<CClassWlwz>(this));
    // The design model: analysis members and their relations to the modelling members.
    AddTable(std::make_unique<CClassAmem>(this));
    AddTable(std::make_unique<CClassPrel>(this));
    // Area loads, finishes and finish materials, pile groups and pile numbers.
    AddTable(std::make_unique<CClassPlld>(this));
    AddTable(std::make_unique<CClassFnld>(this));
    AddTable(std::make_unique<CClassFmat>(this));
    AddTable(std::make_unique<CClassPgrp>(this));
    AddTable(std::make_unique<CClassPnum>(this));
    AddTable(std::make_unique<CClassSssf>(this));
    AddTable(std::make_unique<CClassKfac>(this));
    AddTable(std::make_unique<CClassLtsr>(this));
    AddTable(std::make_unique<CClassMrft>(this));
    AddTable(std::make_unique<CClassLeng>(this));
    AddTable(std::make_unique<CClassCtrd>(this));
    AddTable(std::make_unique<CClassMasn>(this));
    AddTable(std::make_unique<CClassPgrw>(this));
    // Elastic links between nodes.
    AddTable(std::make_unique<CClassElnk>(this));
    // Supports, by node key.
    AddTable(std::make_unique<CClassSpts>(this));
    // Records keyed by member key, and the member-type records, go with their member.
    CClassMemb::RegisterAttachedTable(CClassOffs::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassAwop::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassMems::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassSprs::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassWprs::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassFrls::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassFrsf::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassWssf::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassMcor::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassSinf::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassUswl::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassSdir::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassSrtp::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassPlld::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassFnld::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassPgrp::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassPnum::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassSssf::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassMasn::m_nClassID);
    CClassMemb::RegisterAttachedTable(CClassPgrw::m_nClassID);
    CClassMemb::RegisterMbtpTable(CClassMbtp::m_nClassID);
  }
  if (nKind == DBKIND_POST) {
    // The analysis model.
    AddTable(std::make_unique<CClassPStor>(this));
    AddTable(std::make_unique<CClassPMdul>(this));
    AddTable(std::make_unique<CClassPNode>(this));
    AddTable(std::make_unique<CClassPElem>(this));
    AddTable(std::make_unique<CClassPMemb>(this));
    AddTable(std::make_unique<CClassPSect>(this));
    AddTable(std::make_unique<CClassPThik>(this));
    AddTable(std::make_unique<CClassPMatl>(this));
    AddTable(std::make_unique<CClassPCons>(this));
    AddTable(std::make_unique<CClassPFrls>(this));
    AddTable(std::make_unique<CClassPOffs>(this));
    AddTable(std::make_unique<CClassPPofs>(this));
    AddTable(std::make_unique<CClassPCurv>(this));
    AddTable(std::make_unique<CClassPWall>(this));
    AddTable(std::make_unique<CClassPSemap>(this));
    AddTable(std::make_unique<CClassPNdtf>(this));
    AddTable(std::make_unique<CClassPBmtf>(this));
    AddTable(std::make_unique<CClassPCmtf>(this));
    AddTable(std::make_unique<CClassPWltf>(this));
    // Load cases and combinations.
    AddTable(std::make_unique<CClassPStld>(this));
    AddTable(std::make_unique<CClassPLcom>(this));
    // Runs and the set directory.
    AddTable(std::make_unique<CClassPRun>(this));
    AddTable(std::make_unique<CClassPRset>(this));
    // Result values.
    AddTable(std::make_unique<CClassDisp>(this));
    AddTable(std::make_unique<CClassReac>(this));
    AddTable(std::make_unique<CClassStrg>(this));
    AddTable(std::make_unique<CClassMbcl>(this));
    AddTable(std::make_unique<CClassMbbr>(this));
    AddTable(std::make_unique<CClassMbwc>(this));
    AddTable(std::make_unique<CClassMbwg>(this));
    // Strength ratios and checker results.
    AddTable(std::make_unique<CClassPRstr>(this));
    AddTable(std::make_unique<CClassPChkr>(this));
    // Modes, construction stages, pushover and time-history cases.
    AddTable(std::make_unique<CClassPEigv>(this));
    AddTable(std::make_unique<CClassPErsq>(this));
    AddTable(std::make_unique<CClassPolc>(this));
    AddTable(std::make_unique<CClassThnl>(this));
    // Copied onto the analysis model: stiffness factors, elastic links, member groups.
    AddTable(std::make_unique<CClassPElnk>(this));
    AddTable(std::make_unique<CClassPFrsf>(this));
    AddTable(std::make_unique<CClassPWssf>(this));
    AddTable(std::make_unique<CClassPMemg>(this));
  }
  m_viewCtrl.SetChangedHandler([this](CView* pSender, BOOL /*bRedraw*/) {
    if (m_pDoc)
      m_pDoc->UpdateAllViews(pSender, UPDATE_SELECTION_CHANGED, nullptr);
    else
      CNotifyCtrl::NotifyUpdate(pSender, UPDATE_SELECTION_CHANGED, nullptr);
  });
}

DB_CDataBase::~DB_CDataBase() = default;

void DB_CDataBase::AddTable(std::unique_ptr<CClassBase> p) {
  CClassBase* raw = p.get();
  m_tables.push_back(std::move(p));
  m_list.insert(
      std::upper_bound(m_list.begin(), m_list.end(), raw,
                       [](const CClassBase* a, const CClassBase* b) { return a->GetClassID() < b->GetClassID(); }),
      raw);
}

CClassBase* DB_CDataBase::GetClass(UINT nClassID) const {
  for (CClassBase* p : m_list)
    if (p->GetClassID() == nClassID) return p;
  return nullptr;
}

CClassStor* DB_CDataBase::GetClassStor() const { return GetTable<CClassStor>(); }
CClassPont* DB_CDataBase::GetClassPont() const { return GetTable<CClassPont>(); }
CClassMemb* DB_CDataBase::GetClassMemb() const { return GetTable<CClassMemb>(); }

BOOL DB_CDataBase::IsEmpty() const {
  for (const CClassBase* p : m_list)
    if (p->GetCount() != 0) return FALSE;
  return TRUE;
}

void DB_CDataBase::InitNewModel() {
  CClassStor* pStor = GetClassStor();
  CClassMdul* pMdul = GetTable<CClassMdul>();
  CClassPlan* pPlan = GetTable<CClassPlan>();
  if (!pStor || !pMdul || !pPlan) return;
  if (!pMdul->Exist(1)) pMdul->RestoreState(1, T_MDUL_D{"Module 1", 0.0});
  if (!pPlan->Exist(1)) pPlan->RestoreState(1, T_PLAN_D{"Base", 0, 0});
  if (pStor->GetCount() == 0) {
    T_STOR_D base;
    base.dHeight = 1000.0;
    base.strName = "Base";
    pStor->RestoreState(CClassStor::kFirstStoryKey, base);
  }
  pStor->SetCurStor(pStor->GetBaseStor());
}

void DB_CDataBase::ClearContents() {
  m_docSettings.Initialize();
  m_step.reset();
  for (CClassBase* p : m_list) p->ClearRecords();
  m_undo.Clear();
  m_recentPont.clear();
  m_recentMemb.clear();
  m_viewCtrl.Clear();
}

BOOL DB_CDataBase::SwapContents(DB_CDataBase& other) {
  if (other.m_nKind != m_nKind || m_step || other.m_step || other.m_list.size() != m_list.size()) return FALSE;
  for (size_t i = 0; i < m_list.size(); ++i)
    if (m_list[i]->GetClassID() != other.m_list[i]->GetClassID()) return FALSE;
  for (size_t i = 0; i < m_list.size(); ++i) m_list[i]->SwapRecords(*other.m_list[i]);
  std::swap(m_docSettings, other.m_docSettings);
  m_undo.Clear();
  other.m_undo.Clear();
  m_recentPont.clear();
  m_recentMemb.clear();
  other.m_recentPont.clear();
  other.m_recentMemb.clear();
  m_viewCtrl.Clear();
  other.m_viewCtrl.Clear();
  return TRUE;
}

std::uint64_t DB_CDataBase::BeginStep(const CDBCommand& cmd, bool& bJoined, std::size_t& nSavepoint) {
  if (m_step) {
    ++m_step->nDepth;
    bJoined = true;
    nSavepoint = m_step->changes.size();
    return m_step->nId;
  }
  T_OPEN_STEP step;
  step.nId = ++m_nLastStepId;
  step.strText = cmd.GetText();
  step.nKind = cmd.GetKind();
  step.nReserved = cmd.GetReserved();
  step.nCount = cmd.GetCount();
  step.nUndoCode = cmd.GetUndoCode();
  step.bNoUndoEntry = cmd.IsNoUndoEntry();
  m_step = std::move(step);
  bJoined = false;
  nSavepoint = 0;
  return m_step->nId;
}

BOOL DB_CDataBase::BeginCommand(CDBCommand* pCmd) {
  if (!pCmd || pCmd->GetDB() != this) return FALSE;
  return pCmd->Begin();
}

BOOL DB_CDataBase::CommitCommand(CDBCommand* pCmd) {
  if (!pCmd || pCmd->GetDB() != this) return FALSE;
  return pCmd->Commit();
}

BOOL DB_CDataBase::CancelCommand(CDBCommand* pCmd) {
  if (!pCmd || pCmd->GetDB() != this) return FALSE;
  return pCmd->Cancel();
}

BOOL DB_CDataBase::CommitStep(std::uint64_t nId, bool bJoined) {
  if (!IsStepLive(nId)) return FALSE;
  if (bJoined) {
    --m_step->nDepth;
    return TRUE;
  }
  T_OPEN_STEP step = std::move(*m_step);
  m_step.reset();
  if (step.changes.empty()) return TRUE;
  // The hint is made first: the entry's changes move into the undo list.
  T_UPDATE_DBCHANGES hint = MakeHint(step.changes, false);
  AfterChanges(step.changes, false, true);
  if (step.bNoUndoEntry) {
    // What came before such a step cannot be replayed over it.
    m_undo.Clear();
    Broadcast(hint);
    return TRUE;
  }
  T_UNDO_ENTRY entry;
  entry.strText = std::move(step.strText);
  entry.nKind = step.nKind;
  entry.nCount = step.nCount;
  entry.nUndoCode = step.nUndoCode;
  entry.changes = std::move(step.changes);
  m_undo.Push(std::move(entry));
  // The step is closed before anyone hears of it, so a listener may begin its own.
  Broadcast(hint);
  return TRUE;
}

BOOL DB_CDataBase::CancelStep(std::uint64_t nId, bool bJoined, std::size_t nSavepoint) {
  if (!IsStepLive(nId)) return FALSE;
  std::vector<T_DB_CHANGE>& changes = m_step->changes;
  if (!bJoined) nSavepoint = 0;
  if (nSavepoint < changes.size()) {
    std::vector<T_DB_CHANGE> tail(std::make_move_iterator(changes.begin() + static_cast<std::ptrdiff_t>(nSavepoint)),
                                  std::make_move_iterator(changes.end()));
    changes.resize(nSavepoint);
    ApplyChanges(tail, true);
  }
  if (bJoined)
    --m_step->nDepth;
  else
    m_step.reset();
  return TRUE;
}

void DB_CDataBase::AfterChanges(const std::vector<T_DB_CHANGE>& changes, bool bBackwards, bool bCommit) {
  std::vector<UINT> addedPont, addedMemb, deletedPont, deletedMemb;
  for (const T_DB_CHANGE& c : changes) {
    int nOp = c.nOp;
    if (bBackwards && nOp == DBOP_ADD)
      nOp = DBOP_DEL;
    else if (bBackwards && nOp == DBOP_DEL)
      nOp = DBOP_ADD;
    const bool bPont = c.nClassID == CClassPont::m_nClassID;
    const bool bMemb = c.nClassID == CClassMemb::m_nClassID;
    if (!bPont && !bMemb) continue;
    if (nOp == DBOP_ADD) (bPont ? addedPont : addedMemb).push_back(c.nKey);
    if (nOp == DBOP_DEL) (bPont ? deletedPont : deletedMemb).push_back(c.nKey);
  }
  if (bCommit && (!addedPont.empty() || !addedMemb.empty())) {
    m_recentPont = addedPont;
    m_recentMemb = addedMemb;
  }
  m_viewCtrl.DropDeleted(deletedPont, deletedMemb);
}

void DB_CDataBase::AddChange(T_DB_CHANGE&& change) {
  if (m_step) m_step->changes.push_back(std::move(change));
}

void DB_CDataBase::ApplyChanges(const std::vector<T_DB_CHANGE>& changes, bool bBackwards) {
  auto apply = [this](const T_DB_CHANGE& c, const std::any& state) {
    if (CClassBase* p = GetClass(c.nClassID)) p->RestoreState(c.nKey, state);
  };
  if (bBackwards) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) apply(*it, it->before);
  } else {
    for (const T_DB_CHANGE& c : changes) apply(c, c.after);
  }
}

T_UPDATE_DBCHANGES DB_CDataBase::MakeHint(const std::vector<T_DB_CHANGE>& changes, bool bBackwards) {
  T_UPDATE_DBCHANGES hint;
  hint.pDB = this;
  auto add = [&](const T_DB_CHANGE& c) {
    int nOp = c.nOp;
    if (bBackwards && nOp == DBOP_ADD)
      nOp = DBOP_DEL;
    else if (bBackwards && nOp == DBOP_DEL)
      nOp = DBOP_ADD;
    const int code = static_cast<int>(c.nClassID) * 10 + nOp;
    hint.items.push_back({c.nClassID, c.nKey, code});
    if (hint.codes.empty() || hint.codes.back() != code) hint.codes.push_back(code);
  };
  if (bBackwards) {
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) add(*it);
  } else {
    for (const T_DB_CHANGE& c : changes) add(c);
  }
  return hint;
}

void DB_CDataBase::Broadcast(T_UPDATE_DBCHANGES& hint) {
  if (m_pDoc) {
    m_pDoc->SetModifiedFlag(true);
    m_pDoc->UpdateAllViews(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  } else {
    CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  }
}
