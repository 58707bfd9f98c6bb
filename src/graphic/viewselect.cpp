// The render view's selection shapes, selection commands and active-object sets.
#include "grenderview.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"

namespace {

// PushActiveSets and ActivePrevious use these values as indexes into an array of four sets, so
// each has to stay within 0 to 3.
constexpr int kKinds[] = {CViewCtrl::SEL_MEMB, CViewCtrl::SEL_PONT, CViewCtrl::SEL_RESULT_NODE,
                          CViewCtrl::SEL_RESULT_MEMB};

}  // namespace

void GRenderView::DrawOverlay(ICanvas& dc) const {
  if (m_shapePts.empty()) {
    m_scene.DrawOverlay(dc, m_cursor);
    return;
  }
  // The shape goes into a copy, since the method is const and m_cursor has to stay as it is.
  T_SCENE_CURSOR cursor = m_cursor;
  cursor.shape = m_shapePts;
  m_scene.DrawOverlay(dc, cursor);
}

// ---------------------------------------------------------------------------------------------
// Shapes

int GRenderView::CurrentPickShape() const {
  // An unselect shape in progress takes precedence; m_selShape counts only when none of the three
  // is set.
  switch (m_unselShape) {
    case UNSEL_RECT:
      return SEL_RECT;
    case UNSEL_POLYGON:
      return SEL_POLYGON;
    case UNSEL_POLYLINE:
      return SEL_POLYLINE;
    default:
      return m_selShape;
  }
}

void GRenderView::FinishShape() {
  std::vector<T_PIXEL> pts;
  // The swap empties m_shapePts, so from here on DrawOverlay shows the plain cursor again while
  // the local points go into the pick.
  pts.swap(m_shapePts);
  SyncScene();
  // The shape is in window pixels, so the objects need their projection before they can be
  // compared with it.
  if (!m_scene.HasProjection()) m_scene.RefreshSnapIndex();
  T_SCENE_PICK pick = MakePick(false);
  pick.bLine = CurrentPickShape() == SEL_POLYLINE;
  pick.shape = std::move(pts);
  pick.bRange = true;
  m_scene.SelectAtPick(pick);
  RequestRedraw();
}

// ---------------------------------------------------------------------------------------------
// Selection commands

void GRenderView::UnSelectAll() {
  // The scene's current database comes first, and the view's own one serves when the scene has
  // none.
  DB_CDataBase* pDB = m_scene.GetCurrentDB();
  if (!pDB) pDB = GetDatabase();
  if (CViewCtrl* pCtrl = pDB ? pDB->GetViewCtrl() : nullptr) pCtrl->UnselectAll();
}

void GRenderView::SelectPrevious() {
  DB_CDataBase* pDB = GetDatabase();
  CViewCtrl* pCtrl = pDB ? pDB->GetViewCtrl() : nullptr;
  if (!pCtrl) return;
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassMemb* pMemb = pDB->GetClassMemb();
  // The predicate decides which remembered keys may come back: inactive objects are refused, and
  // so are points and members deleted since. Result kinds are tested for activity only.
  pCtrl->RestorePrevSelection([&](int nKind, UINT nKey) {
    if (!IsObjectActive(nKind, nKey)) return false;
    if (nKind == CViewCtrl::SEL_PONT) return pPont && pPont->Exist(nKey);
    if (nKind == CViewCtrl::SEL_MEMB) return pMemb && pMemb->Exist(nKey);
    return true;
  });
}

// ---------------------------------------------------------------------------------------------
// Active sets

void GRenderView::PushActiveSets() {
  // Despite the names, the stack holds the inactive keys of each kind. Callers push before they
  // change anything, so the entry describes the state to return to.
  std::array<std::set<UINT>, 4> sets;
  for (int k : kKinds) sets[static_cast<size_t>(k)] = GetInactiveKeys(k);
  m_prevActive.push_back(std::move(sets));
  // One entry is added per call, so dropping the single oldest one is enough to keep the limit.
  if (m_prevActive.size() > kMaxPreviousViews) m_prevActive.erase(m_prevActive.begin());
}

// Takes the newest entry off the stack and makes it the current state. The state it replaces is
// not pushed, so this step cannot itself be taken back.
void GRenderView::ActivePrevious() {
  if (m_prevActive.empty()) return;
  std::array<std::set<UINT>, 4> sets = std::move(m_prevActive.back());
  m_prevActive.pop_back();
  for (int k : kKinds) SetInactiveKeys(k, std::move(sets[static_cast<size_t>(k)]));
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SelectionKeys(std::vector<UINT>& ponts, std::vector<UINT>& membs) const {
  // Both lists are emptied first, so a view without a database or view control reports an empty
  // selection and not the caller's old keys.
  ponts.clear();
  membs.clear();
  DB_CDataBase* pDB = m_scene.IsPostMode() ? m_scene.GetCurrentDB() : GetDatabase();
  const CViewCtrl* pCtrl = pDB ? pDB->GetViewCtrl() : nullptr;
  if (!pCtrl) return;
  const bool bPost = m_scene.IsPostMode();
  pCtrl->GetSelected(bPost ? CViewCtrl::SEL_RESULT_NODE : CViewCtrl::SEL_PONT, ponts);
  pCtrl->GetSelected(bPost ? CViewCtrl::SEL_RESULT_MEMB : CViewCtrl::SEL_MEMB, membs);
}

void GRenderView::SetCurTempToActiveLayer() {
  SyncScene();
  std::vector<UINT> ponts, membs;
  SelectionKeys(ponts, membs);
  // Returning before PushActiveSets keeps a command without a selection from adding an entry to
  // the stack.
  if (ponts.empty() && membs.empty()) return;
  // Every object other than the selected ones becomes inactive.
  const bool bPost = m_scene.IsPostMode();
  DB_CDataBase* pDB = bPost ? m_scene.GetCurrentDB() : GetDatabase();
  if (!pDB) return;
  const std::set<UINT> keepP(ponts.begin(), ponts.end()), keepM(membs.begin(), membs.end());
  // Outside post mode these collect what is not selected: with points 1, 2, 3 and only 2 selected,
  // offP is {1, 3}. If no member is selected, every member goes into offM.
  std::vector<UINT> offP, offM;
  if (const CClassPont* pPont = bPost ? nullptr : pDB->GetClassPont())
    for (const auto& [k, r] : pPont->GetRecords())
      if (!keepP.count(k)) offP.push_back(k);
  if (const CClassMemb* pMemb = bPost ? nullptr : pDB->GetClassMemb())
    for (const auto& [k, r] : pMemb->GetRecords())
      if (!keepM.count(k)) offM.push_back(k);
  PushActiveSets();
  CModelViewState::ActivateObjects(bPost ? nullptr : &ponts, bPost ? nullptr : &membs, bPost ? &ponts : nullptr,
                                   bPost ? &membs : nullptr);
  CModelViewState::InactivateObjects(&offP, &offM);
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::SetCurTempToDeActiveLayer() {
  SyncScene();
  std::vector<UINT> ponts, membs;
  SelectionKeys(ponts, membs);
  if (ponts.empty() && membs.empty()) return;
  const bool bPost = m_scene.IsPostMode();
  PushActiveSets();
  // The first two arguments take model points and members, the last two result nodes and members;
  // the pair that does not belong to the mode is null.
  CModelViewState::InactivateObjects(bPost ? nullptr : &ponts, bPost ? nullptr : &membs, bPost ? &ponts : nullptr,
                                     bPost ? &membs : nullptr);
  // What cannot be seen cannot stay selected.
  UnSelectAll();
  m_scene.InvalidateProjection();
  RequestRedraw();
}

void GRenderView::InverseCurActive() {
  DB_CDataBase* pDB = GetDatabase();
  if (!pDB) return;
  PushActiveSets();
  // Both sets are gathered before either is stored, so every IsObjectActive answer comes from the
  // old state. They replace the stored sets whole: with points 1, 2, 3 and 3 inactive, offP is {1,
  // 2} and 3 becomes active again.
  std::set<UINT> offP, offM;
  if (const CClassPont* pPont = pDB->GetClassPont())
    for (const auto& [k, r] : pPont->GetRecords())
      if (IsObjectActive(CViewCtrl::SEL_PONT, k)) offP.insert(k);
  if (const CClassMemb* pMemb = pDB->GetClassMemb())
    for (const auto& [k, r] : pMemb->GetRecords())
      if (IsObjectActive(CViewCtrl::SEL_MEMB, k)) offM.insert(k);
  SetInactiveKeys(CViewCtrl::SEL_PONT, std::move(offP));
  SetInactiveKeys(CViewCtrl::SEL_MEMB, std::move(offM));
  UnSelectAll();
  m_scene.InvalidateProjection();
  RequestRedraw();
}
