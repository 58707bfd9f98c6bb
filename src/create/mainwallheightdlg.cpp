/*
 * Settles the height of new walls, columns and vertical members from a story, a typed value or
 * picked members. The dialog half keeps its list, selection and edit value as plain state, passes
 * changes to an optional window and refills the list on model notices. The boundary half reads
 * none of that state: for a wall it collects lines from the members, sorts and cuts them along the
 * wall, checks that they cover it and builds the walls inside one database command. That order
 * must stay, because the later steps compare neighbouring pieces.
 */
#include "mainwallheightdlg.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/geomfunc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandhelper.h"
#include "src/create/clcreatemembmanager.h"

namespace {

// The view-mode notice: the active model view switched between plan and other views.
constexpr long kUpdateViewMode = 29;

CMainWallHeightDlg::WndMaker& WindowMaker() {
  // Empty until SetWindowMaker runs, and Create then makes a dialog without a window.
  static CMainWallHeightDlg::WndMaker maker;
  return maker;
}

// The dialog that lives, owned here; the document's manager only knows its address. It is
// never destroyed at exit, when the update bus it listens to may already be gone.
CMainWallHeightDlg*& LiveDialog() {
  static CMainWallHeightDlg* p = nullptr;
  return p;
}
void ReplaceLiveDialog(CMainWallHeightDlg* p) {
  // The old dialog is deleted before the new address is stored, so p must be null or another
  // object than the one that lives.
  delete LiveDialog();
  LiveDialog() = p;
}

DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }
CClassStor* Stories() {
  DB_CDataBase* pDB = ModelDB();
  return pDB ? pDB->GetClassStor() : nullptr;
}
// The database the boundary operations read and the geometry service writes.
DB_CDataBase* ServiceDB() { return CModeler2::Instance().GetDataBase(); }

double Tol() { return CFlagCtrl::GetIntsToleranceCurrentUnit(); }

T_POINT3D Plan(const T_POINT3D& p) { return {p.x, p.y, 0.0}; }
double PlanDist(const T_POINT3D& a, const T_POINT3D& b) { return std::hypot(a.x - b.x, a.y - b.y); }
bool IsSame(const T_POINT3D& a, const T_POINT3D& b, double tol) { return CMathFunc::mathLength(a, b) <= tol; }
T_LINE_G MakeLine(const T_POINT3D& a, const T_POINT3D& b) {
  T_LINE_G l;
  l.SetLine(a, b);
  return l;
}
T_LINE_G PlanLine(const T_LINE_G& l) { return MakeLine(Plan(l.p1), Plan(l.p2)); }
void ReverseDir(T_LINE_G& l) {
  std::swap(l.p1, l.p2);
  l.dSweep = -l.dSweep;
}

// The plan position of p along the wall line, measured from its start.
double Along(const T_LINE_G& wall, const T_POINT3D& p) {
  const double dx = wall.p2.x - wall.p1.x, dy = wall.p2.y - wall.p1.y;
  const double len = std::hypot(dx, dy);
  // This is the projection on the wall's direction. For a wall from (0, 0) to (3, 4) the point (3,
  // 4) gives 25 / 5 = 5. A point before the start gives a negative value, and a wall without plan
  // length gives 0 instead of a division by zero.
  return len > 0.0 ? ((p.x - wall.p1.x) * dx + (p.y - wall.p1.y) * dy) / len : 0.0;
}
// Orders the points along the wall line (stable); FALSE when the line has no plan length.
template <class T, class Key>
BOOL SortByDist(const T_LINE_G& wall, std::vector<T>& items, Key key) {
  if (PlanDist(wall.p1, wall.p2) <= Tol()) return FALSE;
  // Items at the same position keep their incoming order, so lines that start together stay in the
  // order in which their members were given.
  std::stable_sort(items.begin(), items.end(),
                   [&](const T& a, const T& b) { return Along(wall, key(a)) < Along(wall, key(b)); });
  return TRUE;
}

// The level at which the vertical through (x, y) meets the 3-D line a-b.
bool LevelOnLine(const T_POINT3D& a, const T_POINT3D& b, double x, double y, double tol, double& z) {
  T_POINT3D pt;
  if (!CMathFunc::mathIntersectLine({x, y, 0.0}, {x, y, 100.0}, a, b, tol, pt)) return false;
  z = pt.z;
  return true;
}

// The level of an area member's plane under or over (x, y): the plane through its first node.
bool LevelOnPlane(const CClassMemb& membs, UINT nKey, const T_POINT3D& first, double x, double y, double& z) {
  double a = 0, b = 0, c = 0, d = 0;
  if (!membs.CalcSlabPlaneEquation(nKey, a, b, c, d)) return false;
  T_POINT3D out;
  if (!CMathFunc::mathIntersectPointToPlane({0.0, 0.0, 1.0}, {x, y, 0.0}, {a, b, c}, first, out)) return false;
  z = out.z;
  return true;
}

// The plan rectangle around the points.
T_REGION2D PlanRegion(const std::vector<T_POINT3D>& pts) {
  // The first point seeds the rectangle, so the list must not be empty.
  T_REGION2D r{pts.front().x, pts.front().y, pts.front().x, pts.front().y};
  for (const T_POINT3D& p : pts) {
    r.minX = std::min(r.minX, p.x);
    r.minY = std::min(r.minY, p.y);
    r.maxX = std::max(r.maxX, p.x);
    r.maxY = std::max(r.maxY, p.y);
  }
  return r;
}
double Diagonal(const T_REGION2D& r) { return std::hypot(r.maxX - r.minX, r.maxY - r.minY); }

// Drops, from the last point backwards, every point within tol of an earlier one.
void DropDuplicates(std::vector<T_POINT3D>& pts, double tol) {
  // Going backwards keeps the positions still to be visited valid after an erase. The inner loop
  // must stop after it, since index i no longer names the same point.
  for (size_t i = pts.size(); i-- > 1;)
    for (size_t j = 0; j < i; ++j)
      if (PlanDist(pts[i], pts[j]) < tol) {
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
}

// Two lines with the same ends (either way round) within tol.
bool IsSameLine(const T_LINE_G& a, const T_LINE_G& b, double tol) {
  return (IsSame(a.p1, b.p1, tol) && IsSame(a.p2, b.p2, tol)) || (IsSame(a.p1, b.p2, tol) && IsSame(a.p2, b.p1, tol));
}
// b goes on from a's end in a's direction.
bool IsContinuousLine(const T_LINE_G& a, const T_LINE_G& b, double tol) {
  if (!IsSame(a.p2, b.p1, tol)) return false;
  T_POINT3D da{a.p2.x - a.p1.x, a.p2.y - a.p1.y, a.p2.z - a.p1.z};
  T_POINT3D db{b.p2.x - b.p1.x, b.p2.y - b.p1.y, b.p2.z - b.p1.z};
  if (!CMathFunc::mathNormalize(da) || !CMathFunc::mathNormalize(db)) return false;
  // A piece that folds back over the first one has a negative product and is refused, even though
  // its start meets the first one's end.
  if (da.x * db.x + da.y * db.y + da.z * db.z <= 0.0) return false;
  // The far end of b within tol of a's line.
  const T_POINT3D v{b.p2.x - a.p1.x, b.p2.y - a.p1.y, b.p2.z - a.p1.z};
  // t is the distance of b's far end along a, and what remains is its offset from a's line. With a
  // from (0, 0, 3) to (5, 0, 3) and b ending at (10, 0, 4), t is 10 and the offset is 1, so the
  // pieces join only if the tolerance is at least 1.
  const double t = v.x * da.x + v.y * da.y + v.z * da.z;
  return CMathFunc::mathLength(v.x - t * da.x, v.y - t * da.y, v.z - t * da.z) <= tol;
}

// The creation state that the dialog reads and writes.
T_CLCREATE_STATE CreateState() {
  T_CLCREATE_STATE state;
  CCLCreateMembManager::GetInstance()->GetState(state);
  return state;
}
void ClearHeightByMember() {
  // The whole state is read and written back, so that only this one flag changes.
  T_CLCREATE_STATE state = CreateState();
  state.bHeightByMember = 0;
  CCLCreateMembManager::GetInstance()->SetState(state);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The dialog's life

void CMainWallHeightDlg::SetWindowMaker(WndMaker maker) { WindowMaker() = std::move(maker); }

CMainWallHeightDlg* CMainWallHeightDlg::Find() {
  if (!CDBDoc::m_pDBDoc) return nullptr;
  auto* p = static_cast<CMainWallHeightDlg*>(CDBDoc::m_pDBDoc->GetDlgCtrl()->GetDlg(IDD));
  // The manager holds a bare address, so the pointer is handed out only when it is also the dialog
  // owned here.
  return (p && p == LiveDialog()) ? p : nullptr;
}

CMainWallHeightDlg* CMainWallHeightDlg::CreateModeless(CDBDoc* pDoc) {
  if (!pDoc) return nullptr;
  CDlgModelessMgr* pMgr = pDoc->GetDlgCtrl();
  // A registered dialog may have lost its window, which clears its created flag. It is then
  // created again in place, and its address and registration stay as they were.
  if (LiveDialog() && pMgr->GetDlg(IDD) == LiveDialog()) {
    if (!LiveDialog()->IsCreated() && !LiveDialog()->Create()) return nullptr;
    return LiveDialog();
  }
  // A dialog of a document that is gone.
  ReplaceLiveDialog(nullptr);
  // Held by a unique_ptr until it is registered, so that a failed Create frees it and leaves no
  // entry with the manager.
  auto p = std::make_unique<CMainWallHeightDlg>();
  if (!p->Create()) return nullptr;
  pMgr->Register(IDD, p.get());
  ReplaceLiveDialog(p.release());
  return LiveDialog();
}

void CMainWallHeightDlg::DestroyAll() {
  // The registration goes before the object is deleted, so the manager does not keep the address
  // of a dead dialog.
  if (CDBDoc::m_pDBDoc && CDBDoc::m_pDBDoc->GetDlgCtrl()->GetDlg(IDD) == LiveDialog())
    CDBDoc::m_pDBDoc->GetDlgCtrl()->Remove(IDD);
  ReplaceLiveDialog(nullptr);
}

CMainWallHeightDlg::CMainWallHeightDlg() = default;

CMainWallHeightDlg::~CMainWallHeightDlg() {
  // A window that was destroyed first has already cleared this pointer through OnWindowDestroyed,
  // so only a window that still exists is told to detach.
  if (m_pWnd) m_pWnd->DetachLogic();
}

BOOL CMainWallHeightDlg::Create() {
  if (m_bCreated) return TRUE;
  if (WindowMaker()) {
    m_pWnd = WindowMaker()(this);
    if (!m_pWnd) return FALSE;
  }
  // Must be set before OnInitDialog, because FillHeightCombo returns at once while the dialog is
  // not created.
  m_bCreated = true;
  OnInitDialog();
  return TRUE;
}

void CMainWallHeightDlg::OnWindowDestroyed() {
  m_pWnd = nullptr;
  m_bCreated = false;
  m_bVisible = false;
}

void CMainWallHeightDlg::OnInitDialog() {
  m_strUnit = CUnitCtrl::GetUnitSystem(2);
  m_strWindowText = "WallHeight";
  FillHeightCombo();
  EnableEdit(false);
  if (m_pWnd) m_pWnd->MoveToViewCorner();
  if (const CClassStor* pStor = Stories()) m_dEditValue = pStor->GetStoryHeight(pStor->GetCurStor());
  // EnableEdit has already synchronised the edit, but with the old value; this second call shows
  // the story height just read.
  if (m_pWnd) m_pWnd->SyncEdit();
}

void CMainWallHeightDlg::ShowDlg(BOOL bShow) {
  if (!m_bCreated) return;
  m_bVisible = bShow != FALSE;
  if (!m_pWnd) return;
  m_pWnd->ShowWnd(m_bVisible);
  // The window is placed again each time it is shown, since the active view may have moved
  // meanwhile.
  if (m_bVisible) m_pWnd->MoveToViewCorner();
}

// ---------------------------------------------------------------------------------------------
// The list

void CMainWallHeightDlg::FillHeightCombo() {
  if (!m_bCreated) return;
  m_items.clear();
  // Cleared together with the items, since GetSelData indexes the list with it and an old position
  // could lie past the new end.
  m_nSel = -1;
  const CClassStor* pStor = Stories();
  if (pStor) {
    std::vector<UINT> keys;
    pStor->GetKeyList(keys);
    const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (pView && pView->IsKVWPlaneViewMode()) {
      // The current story and the two below it, top first.
      const UINT cur = pStor->GetCurStor();
      const UINT lower = pStor->GetLowerStory(cur);
      // Near the bottom these keys may name no story; the loop below skips a key that does not
      // exist.
      keys = {cur, lower, pStor->GetLowerStory(lower)};
    }
    bool bComplete = true;
    for (UINT key : keys) {
      if (!pStor->Exist(key)) continue;
      // Each story is named by the floor above it; the model's last story has the roof.
      const UINT upper = pStor->GetNearUpperStory(key);
      std::string text = "ROOF";
      // Key 0 means that no story lies above, and the entry keeps the roof text. Otherwise a story
      // above named "3F" gives the entry "3F FL", while the item data stays the key of the story
      // below it.
      if (upper != 0) {
        const T_STOR_D* pUpper = pStor->Find(upper);
        if (!pUpper) {
          // An upper story that cannot be read ends the list here, without the two fixed entries
          // and without a selection.
          bComplete = false;
          break;
        }
        text = FormatC("%s %s", pUpper->strName.c_str(), "FL");
      }
      m_items.push_back({text, static_cast<int>(key)});
    }
    if (bComplete) {
      m_items.push_back({"레벨 지정", ITEM_LEVEL});
      m_items.push_back({"부재 지정", ITEM_MEMBER});
      // The selection follows the creation state when it asks for boundary members, and the
      // current story otherwise. If that story is not listed, nothing is selected.
      const int want = CreateState().bHeightByMember ? ITEM_MEMBER : static_cast<int>(pStor->GetCurStor());
      for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].nData == want) {
          m_nSel = static_cast<int>(i);
          break;
        }
    }
  }
  if (m_pWnd) m_pWnd->SyncList();
}

void CMainWallHeightDlg::Refresh() {
  FillHeightCombo();
  // A refill selects a story or the member entry but not the typed level, so the edit is switched
  // off with it.
  EnableEdit(false);
}

void CMainWallHeightDlg::EnableEdit(bool bEnable) {
  m_bEditEnabled = bEnable;
  if (m_pWnd) m_pWnd->SyncEdit();
}

void CMainWallHeightDlg::SelectItem(int nIndex) {
  // A position outside the list counts as no selection, which keeps m_nSel a valid index or -1.
  m_nSel = (nIndex >= 0 && nIndex < static_cast<int>(m_items.size())) ? nIndex : -1;
  if (m_pWnd) m_pWnd->SyncList();
  OnSelchangeHeight();
}

BOOL CMainWallHeightDlg::SelectItemByData(int nData) {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].nData == nData) {
      SelectItem(static_cast<int>(i));
      return TRUE;
    }
  return FALSE;
}

void CMainWallHeightDlg::SetEditValue(double dValue) {
  m_dEditValue = dValue;
  if (m_pWnd) m_pWnd->SyncEdit();
}

void CMainWallHeightDlg::OnSelchangeHeight() {
  const int nData = GetSelData();
  if (m_nSel >= 0 && nData == ITEM_LEVEL) {
    EnableEdit(true);
    if (m_pWnd) m_pWnd->FocusEdit();
  } else {
    EnableEdit(false);
  }
  // Sent for every choice, with 0 as well as 1, so that moving from the member entry to another
  // one also ends that mode.
  CCommandHelper::GetInstance()->SetCreateHeightByMember((m_nSel >= 0 && nData == ITEM_MEMBER) ? 1 : 0);
}

BOOL CMainWallHeightDlg::GetTopHeight(double& dHeight) const {
  if (m_nSel < 0) return FALSE;
  const int nData = GetSelData();
  if (nData == ITEM_LEVEL) {
    dHeight = m_dEditValue;
    return TRUE;
  }
  if (nData == ITEM_MEMBER) return TRUE;
  const CClassStor* pStor = Stories();
  const UINT key = static_cast<UINT>(nData);
  if (!pStor || !pStor->Exist(key)) return FALSE;
  const double top = pStor->GetStorTopLevel(key);
  std::vector<T_POINT3D> points;
  // A story gives a level and not a height, so a picked point is needed to measure from.
  if (CreateState().GetPickedPoints(points) == 0) return FALSE;
  T_POINT3D first = points.front();
  if (const I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) first = pView->ToGlobalPoint(first);
  // The first picked point is the base, taken in global coordinates where a view can convert it. A
  // story top at 6.0 over a point at 3.5 gives 2.5; a point above the top gives a negative height.
  dHeight = top - first.z;
  return TRUE;
}

void CMainWallHeightDlg::OnUpdate(CView* /*pSender*/, long lHint, CObject* pHint) {
  if (!m_bCreated) return;
  switch (lHint) {
    case UPDATE_RECORDS_COMMITTED: {
      const auto* pChanges = dynamic_cast<const T_UPDATE_UNDOCODES*>(pHint);
      if (!pChanges) return;
      if (const auto* pDB = dynamic_cast<const T_UPDATE_DBCHANGES*>(pHint))
        if (pDB->pDB && pDB->pDB != ModelDB()) return;
      for (int code : pChanges->codes)
        if (code == CClassStor::UR_STOR_ADD || code == CClassStor::UR_STOR_DEL) {
          // One refill covers the whole commit, so the remaining codes need no look.
          Refresh();
          return;
        }
      return;
    }
    case UPDATE_DOCUMENT_ATTACHED:
    case UPDATE_DOCUMENT_DETACHED:
      ClearHeightByMember();
      return;
    case UPDATE_CURRENT_STORY:
      // In a plane view the list holds only the current story and those below it, so a new current
      // story changes its entries.
      if (m_bFollowStory) Refresh();
      return;
    case kUpdateViewMode: {
      const I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
      const int bPlane = (pView && pView->IsKVWPlaneViewMode()) ? 1 : 0;
      const bool bChanged = bPlane != m_bPlaneView;
      // Both flags take the new state before the refill. A repeated notice for the same kind of
      // view sets them again but leaves the list and the user's selection alone.
      m_bPlaneView = m_bFollowStory = bPlane;
      if (bChanged) Refresh();
      return;
    }
    default:
      return;
  }
}

// ---------------------------------------------------------------------------------------------
// Boundary geometry

BOOL CMainWallHeightDlg::ClipLineByPolygon(const T_LINE_G& line, const std::vector<T_POINT3D>& polygon,
                                           T_LINE_G& out) const {
  const double tol = Tol();
  const size_t n = polygon.size();
  if (n < 3) return FALSE;
  const T_POINT3D a = Plan(line.p1), b = Plan(line.p2);
  std::vector<T_POINT3D> pts;
  // The modulo closes the polygon: with four points the last edge runs from point 3 back to point
  // 0.
  for (size_t i = 0; i < n; ++i) {
    double dist = 0.0;
    T_POINT3D pt;
    if (CMathFunc::mathIntersectLine2(a, b, Plan(polygon[i]), Plan(polygon[(i + 1) % n]), tol, dist, pt) && dist <= tol)
      pts.push_back(Plan(pt));
  }
  if (CGeomFunc::IsPointInPolygon2(a, polygon, 1, tol)) pts.push_back(a);
  if (CGeomFunc::IsPointInPolygon2(b, polygon, 1, tol)) pts.push_back(b);
  // A crossing at a corner can be found on both of its edges, and an end on the outline can also
  // be a crossing, so duplicates go before the count. For a 4 by 4 square at the origin, the
  // segment from (1, 1) to (5, 1) leaves (4, 1) and (1, 1). The result can thus run against the
  // wall; SortBoundaryLines turns it.
  DropDuplicates(pts, tol);
  if (pts.size() != 2) return FALSE;
  out = MakeLine(pts[0], pts[1]);
  return TRUE;
}

BOOL CMainWallHeightDlg::GetLineOverlap(const T_LINE_G& a, const T_LINE_G& b, T_LINE_G& out) const {
  const double tol = Tol();
  const T_POINT3D a1 = Plan(a.p1), a2 = Plan(a.p2), b1 = Plan(b.p1), b2 = Plan(b.p2);
  std::vector<T_POINT3D> pts;
  for (const T_POINT3D& p : {b1, b2})
    if (CMathFunc::mathDistanceToLine(a1, a2, p) < tol) pts.push_back(p);
  for (const T_POINT3D& p : {a1, a2})
    if (CMathFunc::mathDistanceToLine(b1, b2, p) < tol) pts.push_back(p);
  // Two equal segments give each end twice; without this step four points would remain and the
  // overlap would be refused.
  DropDuplicates(pts, tol);
  if (pts.size() != 2) return FALSE;
  out = MakeLine(pts[0], pts[1]);
  return TRUE;
}

void CMainWallHeightDlg::GetBoundaryLines(const T_LINE_G& wall, const std::vector<UINT>& membs,
                                          std::vector<T_LINE_G>& lines) const {
  lines.clear();
  DB_CDataBase* pDB = ServiceDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return;
  const double tol = Tol();
  // Members are matched with the wall in plan, whatever their level. The level is worked out
  // afterwards at the two ends of the stretch that was found.
  const T_LINE_G planWall = PlanLine(wall);
  for (UINT key : membs) {
    const T_MEMB_D* pRec = pMemb->Find(key);
    std::vector<T_POINT3D> pts;
    // A member that cannot be read ends the collection with what was found so far.
    if (!pRec || !pMemb->GetPontDList3D(key, pts)) return;
    const UINT type = static_cast<UINT>(pRec->nMembType);
    if (CClassMemb::IsGeometryArea(type) && pts.size() > 2) {
      T_LINE_G clip;
      if (!ClipLineByPolygon(planWall, pts, clip)) continue;
      double z1 = 0.0, z2 = 0.0;
      if (!LevelOnPlane(*pMemb, key, pts.front(), clip.p1.x, clip.p1.y, z1) ||
          !LevelOnPlane(*pMemb, key, pts.front(), clip.p2.x, clip.p2.y, z2))
        continue;
      lines.push_back(MakeLine({clip.p1.x, clip.p1.y, z1}, {clip.p2.x, clip.p2.y, z2}));
    } else if (CClassMemb::IsGeometryLine(type) && pts.size() >= 2) {
      T_LINE_G overlap;
      // Only the first and last points of a line member count, so it is taken as straight between
      // them.
      if (!GetLineOverlap(planWall, MakeLine(Plan(pts.front()), Plan(pts.back())), overlap)) continue;
      double z1 = 0.0, z2 = 0.0;
      if (!LevelOnLine(pts.front(), pts.back(), overlap.p1.x, overlap.p1.y, tol, z1) ||
          !LevelOnLine(pts.front(), pts.back(), overlap.p2.x, overlap.p2.y, tol, z2))
        continue;
      lines.push_back(MakeLine({overlap.p1.x, overlap.p1.y, z1}, {overlap.p2.x, overlap.p2.y, z2}));
    }
  }
  // A member at the wall's base is no boundary.
  for (size_t i = lines.size(); i-- > 0;)
    if (std::fabs(lines[i].p1.z - wall.p1.z) <= tol && std::fabs(lines[i].p2.z - wall.p1.z) <= tol)
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
}

int CMainWallHeightDlg::SortBoundaryLines(const T_LINE_G& wall, std::vector<T_LINE_G>& lines) const {
  const double tol = Tol();
  // The ends of every line, in plan, in order along the wall.
  std::vector<T_POINT3D> pts;
  for (const T_LINE_G& l : lines) {
    pts.push_back(Plan(l.p1));
    pts.push_back(Plan(l.p2));
  }
  // Without a plan length there is no order along the wall; the lines are then left as they came.
  if (!SortByDist(wall, pts, [](const T_POINT3D& p) { return p; })) return 0;
  // The points are sorted, so comparing neighbours is enough to find repeated ones.
  for (size_t i = pts.size(); i-- > 1;)
    if (IsSame(pts[i], pts[i - 1], tol)) pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));

  // Every line runs the wall's way and is cut at each of those points strictly inside it.
  auto orient = [&](T_LINE_G& l) {
    if (PlanDist(wall.p1, l.p1) > PlanDist(wall.p1, l.p2)) ReverseDir(l);
  };
  std::vector<T_LINE_G> pieces;
  // rest is a copy that shrinks from its start as the sorted points pass. A line from 0 to 10 with
  // points at 0, 4, 6 and 10 becomes 0-4, 4-6 and 6-10.
  for (T_LINE_G rest : lines) {
    orient(rest);
    for (const T_POINT3D& q : pts) {
      const T_REGION2D box = PlanRegion({rest.p1, rest.p2});
      if (!CGeomFunc::IsPointInRegion({q.x, q.y}, box, tol)) continue;
      if (CMathFunc::mathDistanceToLine(Plan(rest.p1), Plan(rest.p2), q) > tol) continue;
      // A point at an end of the rest would cut off a piece without length.
      if (PlanDist(q, rest.p1) < tol || PlanDist(q, rest.p2) < tol) continue;
      double z = 0.0;
      // The level is taken from the line itself, so both parts of a sloping boundary keep its
      // slope.
      if (!LevelOnLine(rest.p1, rest.p2, q.x, q.y, tol, z)) continue;
      const T_POINT3D cut{q.x, q.y, z};
      pieces.push_back(MakeLine(rest.p1, cut));
      rest = MakeLine(cut, rest.p2);
    }
    pieces.push_back(rest);
  }
  for (T_LINE_G& l : pieces) orient(l);
  // Pieces with the same start become neighbours here, which CreateWallByMember relies on when it
  // thins them out.
  if (!SortByDist(wall, pieces, [](const T_LINE_G& l) { return l.p1; })) return 0;
  lines = std::move(pieces);
  return static_cast<int>(lines.size());
}

BOOL CMainWallHeightDlg::CheckBoundaryCoverage(const T_LINE_G& wall, const std::vector<T_LINE_G>& pieces) const {
  const double tol = Tol();
  double covered = 0.0;
  if (!pieces.empty()) {
    std::vector<T_POINT3D> ends;
    for (const T_LINE_G& l : pieces) {
      ends.push_back(l.p1);
      ends.push_back(l.p2);
    }
    // This is the outer extent of all pieces and says nothing about holes between them. For a wall
    // from 0 to 10 with pieces 0-4 and 6-10 it is 10 and passes, and the loop below then finds the
    // gap because 6 lies beyond 4. Without pieces it stays 0.
    covered = Diagonal(PlanRegion(ends));
  }
  if (Diagonal(PlanRegion({wall.p1, wall.p2})) > covered + tol) {
    AfxMessageBox(kWallHeightNoBoundaryText, MB_OK);
    return FALSE;
  }
  for (size_t j = 1; j < pieces.size(); ++j)
    if (PlanDist(wall.p1, pieces[j].p1) > PlanDist(wall.p1, pieces[j - 1].p2) + tol) {
      AfxMessageBox(kWallHeightGapText, MB_OK);
      return FALSE;
    }
  return TRUE;
}

BOOL CMainWallHeightDlg::CreateWallByMember(const T_LINE_G& wall, T_MODELER2_PARAM_MEMB& param,
                                            const std::vector<UINT>& membs) const {
  if (membs.empty()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_MEMBER", MB_OK);
    return FALSE;
  }
  const double tol = Tol();
  std::vector<T_LINE_G> pieces;
  GetBoundaryLines(wall, membs, pieces);
  SortBoundaryLines(wall, pieces);
  // Nothing has been written to the database yet, so a refusal here needs no cancel.
  if (!CheckBoundaryCoverage(wall, pieces)) return FALSE;

  // One piece for each stretch: a repeated piece goes, and of two starting together the lower.
  for (size_t k = pieces.size(); k-- > 1;) {
    if (IsSameLine(pieces[k], pieces[k - 1], tol)) {
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
    } else if (PlanDist(pieces[k].p1, pieces[k - 1].p1) <= tol) {
      // The sum of the two end levels decides, so a piece at 3 and 3 (sum 6) replaces one at 3.5
      // and 3.5 (sum 7). On equal sums the later piece is kept.
      if (pieces[k].p1.z + pieces[k].p2.z <= pieces[k - 1].p1.z + pieces[k - 1].p2.z) pieces[k - 1] = pieces[k];
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  // Two pieces that run on into each other make one wall.
  std::vector<T_LINE_G> walls;
  for (size_t k = 0; k < pieces.size();) {
    T_LINE_G piece = pieces[k];
    if (k + 1 < pieces.size() && IsContinuousLine(piece, pieces[k + 1], tol)) {
      // The joined piece runs between the outer ends. The index then passes both, so a third piece
      // in the same direction starts its own wall.
      piece = MakeLine(piece.p1, pieces[k + 1].p2);
      k += 2;
    } else {
      k += 1;
    }
    walls.push_back(piece);
  }

  DB_CDataBase* pDB = ServiceDB();
  if (!pDB) return FALSE;
  CDBCommand cmd(pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_WG_CMD_MC_Create_Member"), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  const bool bLevel = std::fabs(wall.p2.z - wall.p1.z) <= tol;
  const double length = PlanDist(wall.p1, wall.p2);
  auto baseAt = [&](const T_POINT3D& p, double zEnd) {
    if (bLevel) return zEnd;
    // On a sloping wall the base is interpolated by plan distance from the start. With a length of
    // 10 and a base rising from 0 to 2, a point at distance 5 stands at 1, and a boundary at level
    // 4 there gives a height of 3.
    return length > 0.0 ? wall.p1.z + (wall.p2.z - wall.p1.z) * PlanDist(wall.p1, p) / length : wall.p1.z;
  };
  for (const T_LINE_G& piece : walls) {
    const double baseStart = baseAt(piece.p1, wall.p1.z);
    const double baseEnd = baseAt(piece.p2, wall.p2.z);
    // Heights are measured from the base under each end, so a boundary below the wall gives
    // negative values. They are written into the caller's param and replaced for each wall.
    param.dTopHeight1 = piece.p1.z - baseStart;
    param.dTopHeight2 = piece.p2.z - baseEnd;
    std::vector<T_POINT3D> points = {{piece.p1.x, piece.p1.y, baseStart}, {piece.p2.x, piece.p2.y, baseEnd}};
    int nShape = 1;
    if (wall.bCurve) {
      // A curved wall passes three points with p3 in front of the two ends, and the shape number
      // changes with it.
      points.insert(points.begin(), wall.p3);
      nShape = 3;
    }
    const std::vector<T_LINE_G> one = {piece};
    if (!CModeler2::Instance().TR_CreateWallByPoints(points, param, nShape, &one, 1, 0)) {
      // One wall that cannot be made cancels the command that all of them share.
      pDB->CancelCommand(&cmd);
      return FALSE;
    }
  }
  pDB->CommitCommand(&cmd);
  return TRUE;
}

BOOL CMainWallHeightDlg::GetColumnTopPoint(T_POINT3D& top, const T_POINT3D& base,
                                           const std::vector<UINT>& membs) const {
  // Cleared first, so after a failure the caller finds the origin here and not an older point.
  top = T_POINT3D{};
  if (membs.empty()) return FALSE;
  DB_CDataBase* pDB = ServiceDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  const double tol = Tol();
  std::vector<T_POINT3D> candidates;
  for (UINT key : membs) {
    const T_MEMB_D* pRec = pMemb->Find(key);
    std::vector<T_POINT3D> pts;
    // A member that cannot be read fails the whole search here, whereas GetBoundaryLines keeps
    // what it has found.
    if (!pRec || !pMemb->GetPontDList3D(key, pts)) return FALSE;
    const UINT type = static_cast<UINT>(pRec->nMembType);
    double z = 0.0;
    if (CClassMemb::IsGeometryArea(type) && pts.size() > 2) {
      if (!CGeomFunc::IsPointInPolygon2(base, pts, 1, tol)) continue;
      if (!LevelOnPlane(*pMemb, key, pts.front(), base.x, base.y, z)) continue;
    } else if (CClassMemb::IsGeometryLine(type) && pts.size() >= 2) {
      if (!CGeomFunc::IsPointInRegion({base.x, base.y}, PlanRegion({pts.front(), pts.back()}), tol)) continue;
      if (!LevelOnLine(pts.front(), pts.back(), base.x, base.y, tol, z)) continue;
    } else {
      continue;
    }
    // A boundary at the base's own level would give a member without height, so it is no
    // candidate.
    if (std::fabs(z - base.z) > tol) candidates.push_back({base.x, base.y, z});
  }
  if (candidates.empty()) {
    AfxMessageBox(kColumnHeightNoBoundaryText, MB_OK);
    return FALSE;
  }
  // The search starts from the last candidate and changes only for a closer one. Around a base at
  // 0, levels 3 and -2 give -2, while with 3 and then -3 the later one stays.
  top = candidates.back();
  for (const T_POINT3D& c : candidates)
    if (std::fabs(c.z - base.z) < std::fabs(top.z - base.z) - 1e-12) top = c;
  return TRUE;
}

BOOL CMainWallHeightDlg::CreateColumnByMember(const T_POINT3D& base, T_MODELER2_PARAM_MEMB& param,
                                              const std::vector<UINT>& membs, std::vector<UINT>& keysOut,
                                              int nFlag) const {
  // GetColumnTopPoint returns FALSE without a message for an empty list, so the user is told here.
  if (membs.empty()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_MEMBER", MB_OK);
    return FALSE;
  }
  T_POINT3D top;
  if (!GetColumnTopPoint(top, base, membs)) return FALSE;
  param.dTopHeight1 = top.z - base.z;
  return CModeler2::Instance().TR_CreateColumnByPos(base, param, keysOut, nFlag) ? TRUE : FALSE;
}

BOOL CMainWallHeightDlg::CreateVerticalMembByMember(const T_POINT3D& base, T_MODELER2_PARAM_MEMB& param,
                                                    const std::vector<UINT>& membs) const {
  if (membs.empty()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_MEMBER", MB_OK);
    return FALSE;
  }
  T_POINT3D top;
  if (!GetColumnTopPoint(top, base, membs)) return FALSE;
  // Negative when the nearest boundary lies below the base, as the level difference keeps its
  // sign.
  param.dTopHeight1 = top.z - base.z;
  return CModeler2::Instance().TR_CreateLineMemberBy2Pos(top, base, param, 1, nullptr, 0, 0, 0, 0, 0) ? TRUE : FALSE;
}
