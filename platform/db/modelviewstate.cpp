/*
 * Answers what one model view shows and applies picks and display switches to it. Database queries
 * go through GetDatabase and give empty or zero results when there is no database or table. In
 * plan mode the current story filters the members and nodes, and the sets of inactive keys filter
 * them in every mode; SelectAll builds on these same lists. The selection lives in the database's
 * view control, while the work plane, tracing drawings, snaps, toggles and inactive keys are kept
 * per view. Tracing picks are collected only between BeginTracingLinePick and EndTracingLinePick.
 */
#include "modelviewstate.h"

#include <algorithm>

#include "classmemb.h"
#include "classpont.h"
#include "classstor.h"
#include "database.h"
#include "viewctrl.h"

namespace {

// The snap modes a view keeps; 1419 (the drawing snap as a whole) is on while any of the
// drawing snaps 1414 to 1418 is on.
constexpr UINT kSnapModes[] = {1403, 1405, 1407, 1410, 1414, 1415, 1416, 1417, 1418, 1451, 1452, 1454, 1455, 1456};
// 1419 is not in kSnapModes and is never stored in m_snapOn; its state is derived from 1414 to
// 1418, which must stay consecutive because the loops below step through them.
constexpr UINT kDrawingSnap = 1419;
constexpr UINT kDrawingSnapFirst = 1414;
constexpr UINT kDrawingSnapLast = 1418;

bool IsSnapMode(UINT nID) {
  return std::find(std::begin(kSnapModes), std::end(kSnapModes), nID) != std::end(kSnapModes);
}

// A null list means that no objects of that kind are given, so the set stays as it is.
void AddTo(std::set<UINT>& set, const std::vector<UINT>* pKeys) {
  if (pKeys) set.insert(pKeys->begin(), pKeys->end());
}

void RemoveFrom(std::set<UINT>& set, const std::vector<UINT>* pKeys) {
  if (pKeys)
    for (UINT k : *pKeys) set.erase(k);
}

// Returns the number of keys in from, not the final size of keys: appending 3 keys to a list of 2
// with nReplace 0 leaves 5 and returns 3. Duplicates are kept. The two vectors must be different
// objects, as keys is cleared before from is read.
int GiveKeys(const std::vector<UINT>& from, std::vector<UINT>& keys, int nReplace) {
  if (nReplace) keys.clear();
  keys.insert(keys.end(), from.begin(), from.end());
  return static_cast<int>(from.size());
}

}  // namespace

// GetDatabase is virtual, but during construction this class's own version runs, so the tracing
// drawing comes from the pDB passed here even if a derived view overrides GetDatabase.
CModelViewState::CModelViewState(DB_CDataBase* pDB, int nViewMode) : m_pDB(pDB), m_nViewMode(nViewMode) {
  if (pDB) ShowCurrentStoryTracingLine();
}

CViewCtrl* CModelViewState::GetViewCtrl() const {
  DB_CDataBase* pDB = GetDatabase();
  return pDB ? pDB->GetViewCtrl() : nullptr;
}

UINT CModelViewState::GetCurStory() const {
  DB_CDataBase* pDB = GetDatabase();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  return pStor ? pStor->GetCurStor() : 0;
}

double CModelViewState::GetCurStoryLevel() const {
  DB_CDataBase* pDB = GetDatabase();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  const UINT nCur = pStor ? pStor->GetCurStor() : 0;
  // A non-zero nCur implies that pStor is not null, so it needs no second check; story key 0
  // stands for no current story and gives level 0.
  return nCur ? pStor->GetStorStartLevel(nCur) : 0.0;
}

// ---------------------------------------------------------------------------------------------
// What the view shows

int CModelViewState::GetSelectedMembers(std::vector<UINT>& keys, int nReplace) const {
  std::vector<UINT> sel;
  if (const CViewCtrl* pCtrl = GetViewCtrl()) pCtrl->GetAllSelectedMemb(sel);
  return GiveKeys(sel, keys, nReplace);
}

int CModelViewState::GetSelectedPoints(std::vector<UINT>& keys, int nReplace) const {
  std::vector<UINT> sel;
  if (const CViewCtrl* pCtrl = GetViewCtrl()) pCtrl->GetAllSelectedPont(sel);
  return GiveKeys(sel, keys, nReplace);
}

// Unlike the selection getters, this always empties keys first. Without a current story, a plan
// view matches only the records whose nStorK is 0.
int CModelViewState::GetViewMembers(std::vector<UINT>& keys, int /*nReserved*/) const {
  keys.clear();
  DB_CDataBase* pDB = GetDatabase();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return 0;
  const bool bPlan = IsKVWPlaneViewMode();
  const UINT nCur = GetCurStory();
  for (const auto& [k, r] : pMemb->GetRecords()) {
    if (bPlan && r.nStorK != nCur) continue;
    // The SEL_ constants index m_inactive directly, so they have to stay within 0 to kKindCount -
    // 1.
    if (m_inactive[CViewCtrl::SEL_MEMB].count(k)) continue;
    keys.push_back(k);
  }
  return static_cast<int>(keys.size());
}

int CModelViewState::GetViewPoints(std::vector<UINT>& keys) const {
  keys.clear();
  DB_CDataBase* pDB = GetDatabase();
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (!pPont) return 0;
  const bool bPlan = IsKVWPlaneViewMode();
  const UINT nCur = GetCurStory();
  for (const auto& [k, r] : pPont->GetRecords()) {
    if (bPlan && r.nStorK != nCur) continue;
    if (m_inactive[CViewCtrl::SEL_PONT].count(k)) continue;
    keys.push_back(k);
  }
  return static_cast<int>(keys.size());
}

// ---------------------------------------------------------------------------------------------
// Work plane

T_POINT3D CModelViewState::ToGlobalPoint(const T_POINT3D& pt) const {
  // Only z is shifted; the x and y of the work plane play no part. With the work plane at z 3000,
  // a working z of 200 becomes 3200 in plan mode, and other modes return the point unchanged.
  if (!IsKVWPlaneViewMode()) return pt;
  double x, y, z;
  GetWorkPlane(x, y, z);
  return {pt.x, pt.y, pt.z + z};
}

// The inverse of ToGlobalPoint: with the work plane at 3000, a global z of 3200 gives 200 again.
T_POINT3D CModelViewState::ToWorkingPoint(const T_POINT3D& pt) const {
  if (!IsKVWPlaneViewMode()) return pt;
  double x, y, z;
  GetWorkPlane(x, y, z);
  return {pt.x, pt.y, pt.z - z};
}

void CModelViewState::GetWorkPlane(double& x, double& y, double& z) const {
  if (m_bWorkPlaneSet) {
    x = m_workPlane.x;
    y = m_workPlane.y;
    z = m_workPlane.z;
    return;
  }
  x = 0.0;
  y = 0.0;
  // Read anew on each call rather than stored, which is what lets an unset work plane follow a
  // change of current story.
  z = GetCurStoryLevel();
}

void CModelViewState::SetWorkPlane(double x, double y, double z) {
  m_workPlane = {x, y, z};
  m_bWorkPlaneSet = true;
}

// The old coordinates stay in m_workPlane but are not read while the flag is off.
void CModelViewState::ResetWorkPlane() { m_bWorkPlaneSet = false; }

// ---------------------------------------------------------------------------------------------
// Selection keywords and picks

void CModelViewState::SelectUsefulPrevious() {
  DB_CDataBase* pDB = GetDatabase();
  CViewCtrl* pCtrl = GetViewCtrl();
  if (!pCtrl) return;
  // GetViewCtrl returns non-null only when there is a database, so the check on pCtrl covers pDB
  // as well.
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  // The callback answers whether a remembered key still has its record; a missing table counts as
  // no record. Kinds other than nodes and members are accepted unchecked.
  pCtrl->RestorePrevSelection([&](int nKind, UINT nKey) {
    if (nKind == CViewCtrl::SEL_PONT) return pPont && pPont->Exist(nKey);
    if (nKind == CViewCtrl::SEL_MEMB) return pMemb && pMemb->Exist(nKey);
    return true;
  });
}

void CModelViewState::SelectRecently() {
  DB_CDataBase* pDB = GetDatabase();
  CViewCtrl* pCtrl = GetViewCtrl();
  if (!pCtrl) return;
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  // An undo may have taken the recent objects away again.
  std::vector<UINT> ponts, membs;
  for (UINT k : pDB->GetRecentPontKeys())
    if (pPont && pPont->Exist(k)) ponts.push_back(k);
  for (UINT k : pDB->GetRecentMembKeys())
    if (pMemb && pMemb->Exist(k)) membs.push_back(k);
  pCtrl->Select(nullptr, &ponts, &membs, nullptr, nullptr);
}

// Takes only what the view shows: inactive objects are left out, and so are other stories' objects
// in plan mode.
void CModelViewState::SelectAll() {
  CViewCtrl* pCtrl = GetViewCtrl();
  if (!pCtrl) return;
  std::vector<UINT> ponts, membs;
  GetViewPoints(ponts);
  GetViewMembers(membs, 0);
  pCtrl->Select(nullptr, &ponts, &membs, nullptr, nullptr);
}

BOOL CModelViewState::ApplyPick(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs) {
  CViewCtrl* pCtrl = GetViewCtrl();
  if (!pCtrl) return FALSE;
  if (m_bRemoveMode) return pCtrl->Unselect(nullptr, pPonts, pMembs, nullptr, nullptr);
  return pCtrl->Select(nullptr, pPonts, pMembs, nullptr, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Tracing drawings

void CModelViewState::GetShownTracingLines(std::vector<UINT>& keys) const { keys = m_shownTracing; }

BOOL CModelViewState::IsTracingLineShown(UINT nKey) const {
  return std::find(m_shownTracing.begin(), m_shownTracing.end(), nKey) != m_shownTracing.end() ? TRUE : FALSE;
}

void CModelViewState::ShowTracingLine(UINT nKey, BOOL bExclusive) {
  // Key 0 means no drawing. Returning before the clear keeps the shown drawings even when
  // bExclusive is set.
  if (nKey == 0) return;
  if (bExclusive) m_shownTracing.clear();
  if (!IsTracingLineShown(nKey)) m_shownTracing.push_back(nKey);
}

void CModelViewState::HideTracingLine(UINT nKey) { std::erase(m_shownTracing, nKey); }

void CModelViewState::HideAllTracingLines(int /*nReserved*/) { m_shownTracing.clear(); }

// A drawing without stored switches reports every layer as on, and asking does not create an
// entry.
void CModelViewState::GetTracingLineLayers(UINT nKey, int layers[kTracingLayerCount]) const {
  auto it = m_tracingLayers.find(nKey);
  for (int i = 0; i < kTracingLayerCount; ++i) layers[i] = it == m_tracingLayers.end() ? 1 : it->second[i];
}

BOOL CModelViewState::SetTracingLineLayer(UINT nKey, int nLayer, BOOL bOn) {
  if (nLayer < 0 || nLayer >= kTracingLayerCount) return FALSE;
  auto [it, bNew] = m_tracingLayers.try_emplace(nKey);
  // A new entry starts as all zeros, so it is filled with 1 first; otherwise switching one layer
  // off would also turn off the others, which read as on until then.
  if (bNew) it->second.fill(1);
  it->second[nLayer] = bOn ? 1 : 0;
  return TRUE;
}

void CModelViewState::ShowCurrentStoryTracingLine() {
  DB_CDataBase* pDB = GetDatabase();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  const UINT nCur = pStor ? pStor->GetCurStor() : 0;
  // A story without a drawing has nTrlnK 0, which ShowTracingLine ignores. Passing FALSE adds the
  // drawing to those already shown.
  if (const T_STOR_D* p = nCur ? pStor->Find(nCur) : nullptr) ShowTracingLine(p->nTrlnK, FALSE);
}

// Drops the picks of the previous round. Ending a pick keeps its list, so the result can still be
// read afterwards.
void CModelViewState::BeginTracingLinePick(int /*nMode*/, int /*nReserved1*/, int /*nReserved2*/) {
  m_bTracingPick = true;
  m_pickedTracing.clear();
}

void CModelViewState::AddPickedTracingLine(UINT nKey) {
  if (!m_bTracingPick) return;
  if (std::find(m_pickedTracing.begin(), m_pickedTracing.end(), nKey) == m_pickedTracing.end())
    m_pickedTracing.push_back(nKey);
}

// ---------------------------------------------------------------------------------------------
// Snap modes and view toggles

BOOL CModelViewState::IsSnapModeOn(UINT nID) const {
  if (nID == kDrawingSnap) {
    for (UINT n = kDrawingSnapFirst; n <= kDrawingSnapLast; ++n)
      if (m_snapOn.count(n)) return TRUE;
    return FALSE;
  }
  return m_snapOn.count(nID) ? TRUE : FALSE;
}

BOOL CModelViewState::ToggleSnapMode(UINT nID) {
  if (nID == kDrawingSnap) {
    // Any single drawing snap counts as on, so with only 1416 on the toggle clears all five and
    // returns FALSE; the next toggle turns all five on and returns TRUE.
    const bool bOn = !IsSnapModeOn(kDrawingSnap);
    for (UINT n = kDrawingSnapFirst; n <= kDrawingSnapLast; ++n) {
      if (bOn)
        m_snapOn.insert(n);
      else
        m_snapOn.erase(n);
    }
    return bOn ? TRUE : FALSE;
  }
  // FALSE for an unknown ID looks the same to the caller as a mode just switched off.
  if (!IsSnapMode(nID)) return FALSE;
  // erase returns the number removed, so a non-zero result means the mode was on and is now off.
  if (m_snapOn.erase(nID)) return FALSE;
  m_snapOn.insert(nID);
  return TRUE;
}

BOOL CModelViewState::IsViewToggleOn(UINT nID) const { return m_togglesOn.count(nID) ? TRUE : FALSE; }

// Any ID is accepted here, with no list of known ones as for the snap modes.
void CModelViewState::SetViewToggle(UINT nID, BOOL bOn) {
  if (bOn)
    m_togglesOn.insert(nID);
  else
    m_togglesOn.erase(nID);
}

// ---------------------------------------------------------------------------------------------
// Active and inactive objects

void CModelViewState::ActivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                      const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  RemoveFrom(m_inactive[CViewCtrl::SEL_PONT], pPonts);
  RemoveFrom(m_inactive[CViewCtrl::SEL_MEMB], pMembs);
  RemoveFrom(m_inactive[CViewCtrl::SEL_RESULT_NODE], pResultNodes);
  RemoveFrom(m_inactive[CViewCtrl::SEL_RESULT_MEMB], pResultMembs);
}

// Only inactive keys are recorded, so new objects start out active. The keys are not checked
// against the database.
void CModelViewState::InactivateObjects(const std::vector<UINT>* pPonts, const std::vector<UINT>* pMembs,
                                        const std::vector<UINT>* pResultNodes, const std::vector<UINT>* pResultMembs) {
  AddTo(m_inactive[CViewCtrl::SEL_PONT], pPonts);
  AddTo(m_inactive[CViewCtrl::SEL_MEMB], pMembs);
  AddTo(m_inactive[CViewCtrl::SEL_RESULT_NODE], pResultNodes);
  AddTo(m_inactive[CViewCtrl::SEL_RESULT_MEMB], pResultMembs);
}

void CModelViewState::MakeAllActive() {
  for (auto& s : m_inactive) s.clear();
}

BOOL CModelViewState::IsObjectActive(int nKind, UINT nKey) const {
  // Guards the array index; an unknown kind is reported as inactive, whereas an unknown key of a
  // valid kind is reported as active.
  if (nKind < 0 || nKind >= kKindCount) return FALSE;
  return m_inactive[nKind].count(nKey) ? FALSE : TRUE;
}

void CModelViewState::DoRedraw(int nFlag1, int nFlag2) {
  // Calling an empty std::function would throw, hence the test for a view that has no handler.
  if (m_fnRedraw) m_fnRedraw(nFlag1, nFlag2);
}
