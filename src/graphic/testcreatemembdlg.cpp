#include "testcreatemembdlg.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/closedpathfinder.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/graphic/3dview.h"
#include "src/graphic/testcreatemodeler.h"
#include "src/graphic/transactionobj.h"
#include "src/graphic/viewstatusdefault.h"
#include "src/graphic/viewstatusmgr.h"
#include "src/graphic/viewstatuspoints.h"

namespace {

using D = CTestCreateMembDlg;

constexpr int kColumn = 101;

const std::vector<T_TESTCREATE_METHOD> kColumnMethods = {
    {0, "IDS_MAIN_TESTCREATE_Intersection_point_within_range", D::STATE_DEFAULT, D::CB_TRACING},
    {1, "IDS_MAIN_TESTCREATE_Picking_Position", D::STATE_POS, D::CB_POS},
};

const std::vector<T_TESTCREATE_METHOD> kLineMethods = {
    {0, "IDS_MAIN_TESTCREATE_Picking_2_Position", D::STATE_2POS, D::CB_2POS},
    {1, "IDS_MAIN_TESTCREATE_Column_on_tracing_line", D::STATE_DEFAULT, D::CB_TRACING},
    {2, "IDS_MAIN_TESTCREATE_2_Selected_Points", D::STATE_DEFAULT, D::CB_SELECT},
    {3, "IDS_MAIN_TESTCREATE_2_Selected_Columns", D::STATE_DEFAULT, D::CB_SELECT},
    {4, "IDS_MAIN_TESTCREATE_2_Cross_Points_of_Tracing_Line", D::STATE_DEFAULT, D::CB_SELECT},
    {5, "IDS_MAIN_TESTCREATE_Picking_tracing_line", D::STATE_DEFAULT, D::CB_SELECT},
};

// The line methods and the wall tracing lines.
const std::vector<T_TESTCREATE_METHOD> kWallMethods = [] {
  std::vector<T_TESTCREATE_METHOD> v = kLineMethods;
  v.push_back({6, "IDS_MAIN_TESTCREATE_Using_wall_tracing_line", D::STATE_DEFAULT, D::CB_TRACING});
  return v;
}();

const std::vector<T_TESTCREATE_METHOD> kAreaMethods = {
    {0, "IDS_MAIN_TESTCREATE_Rectangle", D::STATE_RECT, D::CB_RECT},
    {1, "IDS_MAIN_TESTCREATE_Polygon", D::STATE_MULTI, D::CB_POLYGON},
    {2, "IDS_MAIN_TESTCREATE_Rectangle_Intersect_with_columns", D::STATE_RECT, D::CB_RECT},
    {3, "IDS_MAIN_TESTCREATE_Closed_Area_by_Beam", D::STATE_DEFAULT, D::CB_SELECT},
    {4, "IDS_MAIN_TESTCREATE_Closed_Area_by_Beam_and_Wall", D::STATE_DEFAULT, D::CB_SELECT},
};

const std::vector<T_TESTCREATE_METHOD> kNoMethods;

bool IsLineKind(int nKind) { return (nKind >= 200 && nKind <= 205) || nKind == 208; }
bool IsAreaKind(int nKind) { return nKind == 300 || nKind == 301 || nKind == 302 || nKind == 400; }

T_POINT3D Pt(const C3DPoint& p) { return T_POINT3D{p.x, p.y, p.z}; }
C3DPoint CPt(const T_POINT3D& p) { return C3DPoint(p.x, p.y, p.z); }

// Plan distance of (x, y) from the infinite line through a and b.
double PlanDistanceToLine(const C3DPoint& a, const C3DPoint& b, double x, double y) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::hypot(dx, dy);
  if (len <= 0.0) return std::hypot(x - a.x, y - a.y);
  return std::fabs(dx * (y - a.y) - dy * (x - a.x)) / len;
}

double Dist2(const T_POINT3D& a, const T_POINT3D& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// 3-D distance of p from the infinite line through a and b (from a when they coincide).
double DistanceFromLine(const T_POINT3D& a, const T_POINT3D& b, const T_POINT3D& p) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double vx = p.x - a.x, vy = p.y - a.y, vz = p.z - a.z;
  const double len2 = ux * ux + uy * uy + uz * uz;
  if (len2 <= 0.0) return std::sqrt(vx * vx + vy * vy + vz * vz);
  const double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
  return std::sqrt((cx * cx + cy * cy + cz * cz) / len2);
}

// 3-D distance of p from the segment a-b.
double DistanceFromSegment(const T_POINT3D& a, const T_POINT3D& b, const T_POINT3D& p) {
  const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const double len2 = ux * ux + uy * uy + uz * uz;
  double t = len2 > 0.0 ? ((p.x - a.x) * ux + (p.y - a.y) * uy + (p.z - a.z) * uz) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const T_POINT3D f{a.x + t * ux, a.y + t * uy, a.z + t * uz};
  return std::sqrt(Dist2(f, p));
}

// One creation step named like every member creation, guarded: a routine left while it is
// still open cancels it.
class CCreateStep {
 public:
  explicit CCreateStep(DB_CDataBase* pDB) : m_cmd(pDB), m_guard(&m_cmd) {
    m_cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_MAIN_RIBBON_MEMB_CreateMemb"), 2, 0, 1, CClassMemb::UR_MEMB_CMD);
  }
  BOOL Begin() {
    if (!m_cmd.GetDB() || !m_cmd.GetDB()->BeginCommand(&m_cmd)) return FALSE;
    m_guard.SetActive(TRUE);
    return TRUE;
  }
  // Commits on success, cancels otherwise; the result passed on.
  BOOL End(BOOL bOk) {
    if (bOk) return m_guard.Commit() ? TRUE : FALSE;
    m_guard.Cancel();
    return FALSE;
  }

 private:
  CDBCommand m_cmd;
  CTransactionObj m_guard;
};

C3DView* ViewOf(CWnd* pView) { return dynamic_cast<C3DView*>(pView); }

// The wheel and Ctrl+click of a point state: TRUE when handled.
template <class TState>
bool HandleViewEvent(TState* pState, C3DView* pView) {
  if (pState->m_bWheelEvent) {
    pView->ZoomByWheel(pState->m_nWheelDelta);
    return true;
  }
  if (pState->m_bCtrlClickEvent) {
    T_PIXEL p;
    pState->GetCtrlClickPoint(p);
    pView->CenterOnScreenPoint(p);
    return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables

const std::vector<T_TESTCREATE_KIND>& CTestCreateMembDlg::GetKinds() {
  static const std::vector<T_TESTCREATE_KIND> kinds = {
      {"IDS_MAIN_RIBBON_MEMB_Column", 101, "KZ1", ROW_SECT},
      {"IDS_MAIN_RIBBON_LOAD_Beam", 201, "KL1", ROW_SECT},
      {"IDS_MAIN_RIBBON_MEMB_SubBeam", 205, "", ROW_SECT},
      {"IDS_MAIN_RIBBON_LOAD_Wall", 202, "Q1", ROW_THIK},
      {"IDS_MAIN_TESTCREATE_Retaining_Wall", 208, "", ROW_THIK},
      {"IDS_MAIN_RIBBON_MEMB_Line", 200, "", ROW_NONE},
      {"IDS_MAIN_RIBBON_LOAD_Slab", 301, "LB1", ROW_THIK},
      {"IDS_MAIN_MAINFRM_Opening", 302, "", ROW_NONE},
      {"IDS_MAIN_TESTCREATE_Foundation", 400, "", ROW_THIK},
      {"IDS_MAIN_TESTCREATE_Area", 300, "", ROW_NONE},
  };
  return kinds;
}

const std::vector<T_TESTCREATE_METHOD>& CTestCreateMembDlg::GetMethods(int nKind) {
  if (nKind == kColumn) return kColumnMethods;
  if (nKind == 202 || nKind == 208) return kWallMethods;
  if (nKind == 200 || nKind == 201 || nKind == 205) return kLineMethods;
  if (IsAreaKind(nKind)) return kAreaMethods;
  return kNoMethods;
}

int CTestCreateMembDlg::GetDropWidth(int nKind) { return IsAreaKind(nKind) ? 200 : 180; }

std::string CTestCreateMembDlg::GetDefaultName(int nKind) {
  for (const T_TESTCREATE_KIND& k : GetKinds())
    if (k.nCode == nKind) return k.szDefaultName;
  return {};
}

const char* CTestCreateMembDlg::GetControlText(UINT nID) {
  switch (nID) {
    case IDC_TYPE:
      return "Type";
    case IDC_MORE:
      return "...";
    case IDC_SECT_LABEL:
      return "Sect.";
    case IDC_THIK_LABEL:
      return "Thick.";
    case IDC_METHOD_LABEL:
      return "Method";
    default:
      return "";
  }
}

// ---------------------------------------------------------------------------------------------
// The dialog's state

CTestCreateMembDlg::CTestCreateMembDlg() = default;

CTestCreateMembDlg::~CTestCreateMembDlg() { PopState(); }

int CTestCreateMembDlg::GetKind() const {
  const auto& kinds = GetKinds();
  return m_nKindIndex >= 0 && m_nKindIndex < static_cast<int>(kinds.size()) ? kinds[m_nKindIndex].nCode : 0;
}

int CTestCreateMembDlg::GetMethod() const {
  const auto& methods = GetMethodList();
  return m_nMethodIndex >= 0 && m_nMethodIndex < static_cast<int>(methods.size()) ? methods[m_nMethodIndex].nData
                                                                                  : 0;
}

void CTestCreateMembDlg::InitControls() {
  m_methods.clear();
  m_nKindIndex = 0;  // the column kind
  m_bTypeChecked = false;
  m_nSectK = m_nThikK = 0;
  if (CDBDoc::m_pDBDoc) {
    const DB_CDataBase* pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    if (const CClassSect* p = pDB ? pDB->GetTable<CClassSect>() : nullptr)
      if (!p->GetRecords().empty()) m_nSectK = p->GetRecords().begin()->first;
    if (const CClassThik* p = pDB ? pDB->GetTable<CClassThik>() : nullptr)
      if (!p->GetRecords().empty()) m_nThikK = p->GetRecords().begin()->first;
  }
  SetupPicking();
}

void CTestCreateMembDlg::SetupPicking() {
  CViewStatusMgr* pMgr = CViewStatusMgr::GetInstance();
  const int nKind = GetKind();
  auto it = m_methods.find(nKind);
  const int nMethod = it == m_methods.end() ? 0 : it->second;
  const auto& methods = GetMethods(nKind);
  m_nMethodIndex = 0;
  for (size_t i = 0; i < methods.size(); ++i)
    if (methods[i].nData == nMethod) m_nMethodIndex = static_cast<int>(i);
  if (pMgr) PushState(pMgr);
  int nRow = ROW_NONE;
  for (const T_TESTCREATE_KIND& k : GetKinds())
    if (k.nCode == nKind) nRow = k.nRow;
  m_bSectRow = nRow == ROW_SECT ? TRUE : FALSE;
  m_bThikRow = nRow == ROW_THIK ? TRUE : FALSE;
  Refresh();
}

void CTestCreateMembDlg::PushState(CViewStatusMgr* pMgr) {
  const auto& methods = GetMethodList();
  if (m_nMethodIndex < 0 || m_nMethodIndex >= static_cast<int>(methods.size())) return;
  const T_TESTCREATE_METHOD& m = methods[m_nMethodIndex];
  CViewStatusBase* pState = nullptr;
  switch (m.nState) {
    case STATE_DEFAULT:
      pState = new CViewStatusDefault(this, m.nCallback == CB_TRACING ? &OnPickTracing : &OnPickSelect);
      break;
    case STATE_POS:
      pState = new CViewStatusGetPos3D(this, &OnPickPos);
      break;
    case STATE_2POS:
      pState = new CViewStatusGet2Pos3D(this, &OnPick2Pos);
      break;
    case STATE_RECT:
      pState = new CViewStatusGetRectUcsPlane(this, &OnPickRect);
      break;
    case STATE_MULTI:
      pState = new CViewStatusGetMultiPos3D(this, &OnPickPolygon);
      break;
    default:
      return;
  }
  pMgr->PushStatus(pState);
  m_bPushed = TRUE;
}

void CTestCreateMembDlg::PopState() {
  // Only the state this dialog pushed is taken away, never the views' own.
  if (!m_bPushed) return;
  if (CViewStatusMgr* pMgr = CViewStatusMgr::GetInstance()) pMgr->PopStatus();
  m_bPushed = FALSE;
}

void CTestCreateMembDlg::OnKindChanged(int nKindIndex) {
  PopState();
  if (nKindIndex >= 0 && nKindIndex < static_cast<int>(GetKinds().size())) m_nKindIndex = nKindIndex;
  SetupPicking();
}

void CTestCreateMembDlg::OnMethodChanged(int nMethodIndex) {
  PopState();
  const auto& methods = GetMethodList();
  if (nMethodIndex >= 0 && nMethodIndex < static_cast<int>(methods.size()))
    m_methods[GetKind()] = methods[nMethodIndex].nData;
  SetupPicking();
}

void CTestCreateMembDlg::OnTypeCheck(bool bChecked) {
  m_bTypeChecked = bChecked;
  if (bChecked) {
    PopState();
    Refresh();
    return;
  }
  SetupPicking();
}

void CTestCreateMembDlg::OnMoreButton() { AfxMessageBox("Comming Soon!", MB_OK); }

void CTestCreateMembDlg::PostNcDestroy() { PopState(); }

// ---------------------------------------------------------------------------------------------
// Callbacks

int CTestCreateMembDlg::OnPickTracing(CViewStatusDefault* pState, CWnd* pWnd, void* pUserData) {
  auto* pDlg = static_cast<CTestCreateMembDlg*>(pUserData);
  C3DView* pView = ViewOf(pWnd);
  if (!pDlg || !pView || !pState) return 0;
  if (HandleViewEvent(pState, pView) || pState->m_bKeyEvent) return 1;
  T_PIXEL press, release;
  if (pState->m_bRange) {
    pState->GetDragRect(press, release);
  } else {
    pState->GetPickPoint(press);
    release = press;
  }
  pDlg->CreateOnTracingLines(pView, pState->m_bRange, press, release);
  return 1;
}

int CTestCreateMembDlg::OnPickSelect(CViewStatusDefault* pState, CWnd* pWnd, void* pUserData) {
  auto* pDlg = static_cast<CTestCreateMembDlg*>(pUserData);
  C3DView* pView = ViewOf(pWnd);
  if (!pDlg || !pView || !pState) return 0;
  if (HandleViewEvent(pState, pView) || pState->m_bKeyEvent) return 1;
  if (pState->m_bRange) {
    T_PIXEL press, release;
    pState->GetDragRect(press, release);
    pDlg->CreateFromRange(pView, TRUE, press, release);
  } else {
    T_PIXEL press;
    pState->GetPickPoint(press);
    pDlg->CreateOnPickedSegment(pView, press);
  }
  return 1;
}

int CTestCreateMembDlg::OnPickPos(CViewStatusGetPos3D* pState, CWnd* pWnd, void* pUserData) {
  auto* pDlg = static_cast<CTestCreateMembDlg*>(pUserData);
  C3DView* pView = ViewOf(pWnd);
  if (!pDlg || !pView || !pState) return 0;
  if (HandleViewEvent(pState, pView)) return 1;
  C3DPoint pt = pState->m_point;
  GMsgOutFormatNF("OnPick: %g,%g,%g", pt.x, pt.y, pt.z);
  pt.z = 0.0;
  pDlg->CreateColumnAt(pView, pt);
  return 1;
}

int CTestCreateMembDlg::OnPick2Pos(CViewStatusGet2Pos3D* pState, CWnd* pWnd, void* pUserData) {
  auto* pDlg = static_cast<CTestCreateMembDlg*>(pUserData);
  C3DView* pView = ViewOf(pWnd);
  if (!pDlg || !pView || !pState) return 0;
  if (HandleViewEvent(pState, pView)) return 1;
  const C3DPoint& a = pState->m_first;
  const C3DPoint& b = pState->m_second;
  GMsgOutFormatNF("OnPick: (%g,%g,%g), (%g,%g,%g)", a.x, a.y, a.z, b.x, b.y, b.z);
  pDlg->CreateLineMember(pView, a, b, TRUE);
  return 1;
}

int CTestCreateMembDlg::OnPickRect(CViewStatusGet2Pos3D* pState, CWnd* pWnd, void* pUserData) {
  auto* pDlg = static_cast<CTestCreateMembDlg*>(pUserData);
  C3DView* pView = ViewOf(pWnd);
  if (!pDlg || !pView || !pState) return 0;
  if (HandleViewEvent(pState, pView)) return 1;
  std::vector<C3DPoint> corners;
  pState->GetRectPoints(pWnd, corners);
  pDlg->CreateAreas(pView, corners, TRUE);
  return 1;
}

int CTestCreateMembDlg::OnPickPolygon(CViewStatusGetMultiPos3D* pState, CWnd* pWnd, void* pUserData) {
  auto* pDlg = static_cast<CTestCreateMembDlg*>(pUserData);
  C3DView* pView = ViewOf(pWnd);
  if (!pDlg || !pView || !pState) return 0;
  if (HandleViewEvent(pState, pView)) return 1;
  const std::vector<C3DPoint> vertices = pState->m_vertices;
  GMsgOutFormatNF("OnPick: %d", static_cast<int>(vertices.size()));
  pDlg->CreateAreas(pView, vertices, TRUE);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Creation

CTestCreateModeler& CTestCreateMembDlg::Modeler(C3DView* pView) const {
  CTestCreateModeler& modeler = CTestCreateModeler::Instance();
  modeler.SetDataBase(pView->GetModelDB());
  return modeler;
}

BOOL CTestCreateMembDlg::GetStoryPlan(C3DView* pView, std::vector<UINT>& plans) const {
  plans.clear();
  const DB_CDataBase* pDB = pView ? pView->GetModelDB() : nullptr;
  const T_STOR_D* pStory = pDB ? pDB->GetClassStor()->Find(pView->GetStory()) : nullptr;
  if (!pStory) return FALSE;
  plans.push_back(pStory->nPlanK);
  return TRUE;
}

UINT CTestCreateMembDlg::GetLinePropKey() const {
  if (m_bThikRow) return m_nThikK;
  if (m_bSectRow) return m_nSectK;
  return 0;
}

UINT CTestCreateMembDlg::FindOrCreatePoint(C3DView* pView, const std::vector<UINT>& plans, const C3DPoint& pt) {
  const DB_CDataBase* pDB = pView->GetModelDB();
  const CClassPont* pPont = pDB->GetClassPont();
  const CClassStor* pStor = pDB->GetClassStor();
  const UINT nStory = pView->GetStory();
  // A node at the position: of the view's story first, else of any story.
  if (UINT k = pPont->GetByPos(Pt(pt), nStory)) return k;
  for (const auto& [nStorK, rec] : pStor->GetRecords())
    if (UINT k = pPont->GetByPos(Pt(pt), nStorK)) return k;
  if (!Modeler(pView).CreatePoint(1, plans, FALSE, std::string(), 0, 1, {}, pt.x, pt.y, 0.0, 1, 1, nStory)) return 0;
  // The new node lies on the story's plane.
  return pPont->GetByPos(T_POINT3D{pt.x, pt.y, pStor->GetStorTopLevel(nStory)}, nStory);
}

BOOL CTestCreateMembDlg::CreateLineMember(C3DView* pView, const C3DPoint& a, const C3DPoint& b, BOOL bOwnStep) {
  std::vector<UINT> plans;
  if (!GetStoryPlan(pView, plans)) return FALSE;
  std::optional<CCreateStep> step;
  if (bOwnStep) {
    step.emplace(pView->GetModelDB());
    if (!step->Begin()) return FALSE;
  }
  auto end = [&](BOOL bOk) { return step ? step->End(bOk) : bOk; };
  std::vector<UINT> nodes;
  for (const C3DPoint* p : {&a, &b}) {
    const UINT k = FindOrCreatePoint(pView, plans, *p);
    if (!k) return end(FALSE);
    nodes.push_back(k);
  }
  const int nKind = GetKind();
  const std::string name = GetDefaultName(nKind);
  const BOOL bOk = Modeler(pView).CreateLineMember(1, plans, name.empty() ? FALSE : TRUE, name, nodes,
                                                   PARAM_MPROP{nKind, GetLinePropKey()}, pView->GetStory());
  return end(bOk);
}

BOOL CTestCreateMembDlg::CreateColumnAt(C3DView* pView, const C3DPoint& pt) {
  std::vector<UINT> plans;
  if (!GetStoryPlan(pView, plans)) return FALSE;
  // One undo step, like every other creation of the tool.
  CCreateStep step(pView->GetModelDB());
  if (!step.Begin()) return FALSE;
  const BOOL bOk = Modeler(pView).CreateColumnAtPoint(1, plans, TRUE, "KZ1", 0, 1, {}, pt.x, pt.y, pt.z, 1, 1,
                                                      PARAM_MPROP{kColumn, m_nSectK}, pView->GetStory());
  return step.End(bOk);
}

BOOL CTestCreateMembDlg::CreateColumnsAtCrossings(C3DView* pView, const T_PIXEL& press, const T_PIXEL& release) {
  std::vector<T_POINT3D> points;
  pView->GetDmlnIntersectionsInRect(press, release, points);
  std::vector<UINT> plans;
  if (points.empty() || !GetStoryPlan(pView, plans)) return FALSE;
  CCreateStep step(pView->GetModelDB());
  if (!step.Begin()) return FALSE;
  const BOOL bOk = Modeler(pView).CreateColumnsAtPoints(1, plans, TRUE, "KZ1", 0, 1, {}, points, 1, 1,
                                                        PARAM_MPROP{kColumn, m_nSectK}, pView->GetStory());
  return step.End(bOk);
}

BOOL CTestCreateMembDlg::CreateAreas(C3DView* pView, const std::vector<C3DPoint>& pts, BOOL bOwnStep) {
  const int nKind = GetKind();
  if (!IsAreaKind(nKind)) return FALSE;
  std::vector<UINT> plans;
  if (!GetStoryPlan(pView, plans)) return FALSE;
  std::optional<CCreateStep> step;
  if (bOwnStep) {
    step.emplace(pView->GetModelDB());
    if (!step->Begin()) return FALSE;
  }
  auto end = [&](BOOL bOk) { return step ? step->End(bOk) : bOk; };
  const int nMethod = GetMethod();
  if (nMethod == 0 || nMethod == 1) {
    std::vector<UINT> nodes;
    for (const C3DPoint& p : pts) {
      const UINT k = FindOrCreatePoint(pView, plans, p);
      if (!k) return end(FALSE);
      nodes.push_back(k);
    }
    const std::string name = GetDefaultName(nKind);
    return end(Modeler(pView).CreateAreaMember(1, plans, name.empty() ? FALSE : TRUE, name, nodes,
                                               PARAM_MPROP{nKind, GetAreaPropKey()}, 0, 0, pView->GetStory()));
  }
  if (nMethod == 2 && pts.size() == 4) return end(CreateAreaBySplit(pView, plans, pts));
  return end(FALSE);
}

BOOL CTestCreateMembDlg::CreateAreaBySplit(C3DView* pView, const std::vector<UINT>& plans,
                                           const std::vector<C3DPoint>& pts) {
  // Columns, points and plan all of the view's story.
  const DB_CDataBase* pDB = pView->GetModelDB();
  const UINT nStory = pView->GetStory();
  const C3DPoint &p0 = pts[0], &p1 = pts[1], &p3 = pts[3];
  std::vector<UINT> edge1, edge3, inner;
  const int n = pView->GetColumnsOnLine(nStory, p0, p1, edge1);
  const int m = pView->GetColumnsOnLine(nStory, p0, p3, edge3);
  pView->GetColumnsInPolygon(nStory, pts, inner);
  std::erase_if(inner, [&](UINT k) {
    return std::find(edge1.begin(), edge1.end(), k) != edge1.end() ||
           std::find(edge3.begin(), edge3.end(), k) != edge3.end();
  });
  if (static_cast<long>(inner.size()) != static_cast<long>(m - 1) * (n - 1)) {
    AfxMessageBoxKey("IDS_MAIN_TESTCREATE_ERROR_COLUMN_NUM_IS_NOT_RIGHT");
    return FALSE;
  }
  std::vector<UINT> ordered;
  std::map<UINT, double> dist1;
  SortByDistanceToLine(pDB, p0, p3, inner, ordered);
  MapDistanceToLine(pDB, p0, p1, inner, dist1);
  const int nKind = GetKind();
  const std::string name = GetDefaultName(nKind);
  std::vector<UINT> prev = edge3;
  size_t next = 0;
  for (int k = 1; k < n; ++k) {
    if (next + static_cast<size_t>(m - 1) > ordered.size()) {
      AfxMessageBoxKey("IDS_MAIN_TESTCREATE_ERROR_COLUMN_DISTRIBUTION_IS_NOT_RIGHT");
      return FALSE;
    }
    std::vector<UINT> row(ordered.begin() + static_cast<long>(next), ordered.begin() + static_cast<long>(next + m - 1));
    next += static_cast<size_t>(m - 1);
    std::stable_sort(row.begin(), row.end(), [&](UINT a, UINT b) { return dist1[a] < dist1[b]; });
    row.insert(row.begin(), edge1[static_cast<size_t>(k)]);
    for (int i = 0; i + 1 < m; ++i) {
      const std::vector<UINT> nodes{prev[i], row[i], row[i + 1], prev[i + 1]};
      if (!Modeler(pView).CreateAreaMember(1, plans, name.empty() ? FALSE : TRUE, name, nodes,
                                           PARAM_MPROP{nKind, GetAreaPropKey()}, 0, 0, nStory))
        return FALSE;
    }
    prev = std::move(row);
  }
  return TRUE;
}

BOOL CTestCreateMembDlg::CreateOnPickedSegment(C3DView* pView, const T_PIXEL& p) {
  if (!IsLineKind(GetKind()) || GetMethod() != 5) return FALSE;
  UINT nDmln = 0;
  C3DPoint a, b;
  if (!pView->PickDmln(p, nDmln) || !pView->GetDmlnSegmentAtPoint(p, nDmln, a, b)) return FALSE;
  CCreateStep step(pView->GetModelDB());
  if (!step.Begin()) return FALSE;
  return step.End(CreateLineMember(pView, a, b, FALSE));
}

BOOL CTestCreateMembDlg::CreateFromRange(C3DView* pView, BOOL, const T_PIXEL& press, const T_PIXEL& release) {
  const int nKind = GetKind();
  const int nMethod = GetMethod();
  DB_CDataBase* pDB = pView->GetModelDB();
  if (!pDB) return FALSE;
  if (IsLineKind(nKind)) {
    std::vector<T_POINT3D> points;
    const CClassPont* pPont = pDB->GetClassPont();
    if (nMethod == 2 || nMethod == 3) {
      std::vector<UINT> nodes;
      if (nMethod == 2) {
        if (pView->GetPointsInRect(press, release, nodes) < 2) {
          GMsgOutFormatNF("Number of selected points must be at least two!");
          return FALSE;
        }
      } else {
        std::vector<UINT> columns;
        if (pView->GetColumnsInRect(0, press, release, columns) < 2) {
          GMsgOutFormatNF("Number of selected columns must be at least two!");
          return FALSE;
        }
        for (UINT k : columns)
          if (const T_MEMB_D* pMemb = pDB->GetClassMemb()->Find(k); pMemb && !pMemb->nodes.empty())
            nodes.push_back(pMemb->nodes.front());
      }
      for (UINT k : nodes) {
        T_POINT3D pos;
        if (pPont->Get3DPos(k, pos)) points.push_back(pos);
      }
    } else if (nMethod == 4 || nMethod == 5) {
      std::vector<C3DPoint> crossings;
      if (pView->GetDmlnCrossPointsInRect(1, press, release, crossings) < 2) {
        GMsgOutFormatNF("Number of tracing line points must be at least two!");
        return FALSE;
      }
      for (const C3DPoint& c : crossings) points.push_back(Pt(c));
    } else {
      return FALSE;
    }
    if (points.size() < 2) return FALSE;
    int a = 0, b = 1;
    if (points.size() > 2 && !FindLineEnds(points, a, b)) {
      GMsgOutFormatNF("선택된 점 중에서 일직선 상에 있지 않은 점이 있습니다.");
      return FALSE;
    }
    CCreateStep step(pDB);
    if (!step.Begin()) return FALSE;
    return step.End(CreateLineMember(pView, CPt(points[a]), CPt(points[b]), FALSE));
  }
  if (!IsAreaKind(nKind)) return FALSE;
  if (nMethod != 3 && nMethod != 4) {
    AfxMessageBoxKey("IDS_MAIN_Error_Cannot_find_closed_area");
    return FALSE;
  }
  std::vector<UINT> plans;
  if (!GetStoryPlan(pView, plans)) return FALSE;
  std::vector<UINT> membs;
  pView->GetObjectsInRect(press, release, membs);
  const CClassMemb* pMemb = pDB->GetClassMemb();
  if (nMethod == 3)
    pMemb->FilterByMembType(std::vector<int>{201}, membs);
  else
    pMemb->FilterByMembType(std::vector<int>{201, 202, 208}, membs);
  std::vector<T_PATH_MEMB> graph;
  const CClassPont* pPont = pDB->GetClassPont();
  for (UINT k : membs) {
    const T_MEMB_D* r = pMemb->Find(k);
    if (!r || r->nodes.size() != 2) continue;
    T_POINT3D p1, p2;
    if (!pPont->Get3DPos(r->nodes.front(), p1) || !pPont->Get3DPos(r->nodes.back(), p2)) continue;
    graph.push_back(T_PATH_MEMB{k, r->nodes.front(), T_POINT2D{p1.x, p1.y}, r->nodes.back(), T_POINT2D{p2.x, p2.y}});
  }
  std::vector<T_CLOSED_PATH> paths;
  if (IClosedPathFinder::Find(graph, paths) < 1) return FALSE;
  const std::string name = GetDefaultName(nKind);
  CCreateStep step(pDB);
  if (!step.Begin()) return FALSE;
  for (const T_CLOSED_PATH& path : paths) {
    if (path.nodeKeys.size() <= 2) continue;
    if (!Modeler(pView).CreateAreaMember(1, plans, name.empty() ? FALSE : TRUE, name, path.nodeKeys,
                                         PARAM_MPROP{nKind, GetAreaPropKey()}, 0, 0, pView->GetStory()))
      return step.End(FALSE);
  }
  return step.End(TRUE);
}

BOOL CTestCreateMembDlg::CreateOnTracingLines(C3DView* pView, BOOL bRange, const T_PIXEL& start, const T_PIXEL& end) {
  const int nKind = GetKind();
  if (nKind == 208 || (nKind == 202 && GetMethod() == 6)) return CreateWallOnWallTracingLines(pView, start, end);
  if (nKind == kColumn) return bRange ? CreateColumnsAtCrossings(pView, start, end) : FALSE;
  if (nKind < 200 || nKind > 205) return FALSE;
  DB_CDataBase* pDB = pView->GetModelDB();
  if (!pDB) return FALSE;
  CCreateStep step(pDB);
  if (!step.Begin()) return FALSE;
  std::vector<UINT> lines, columns;
  pView->GetDmlnsInRect(bRange ? 1 : 0, start, end, lines);
  const CClassPont* pPont = pDB->GetClassPont();
  for (UINT nDmln : lines) {
    if (pView->GetColumnsOnDmln(nDmln, columns) < 2) continue;
    T_POINT3D a, b;
    if (!pPont->Get3DPos(columns.front(), a) || !pPont->Get3DPos(columns.back(), b)) continue;
    if (!CreateLineMember(pView, CPt(a), CPt(b), FALSE)) return step.End(FALSE);
  }
  return step.End(TRUE);
}

BOOL CTestCreateMembDlg::CreateWallOnWallTracingLines(C3DView* pView, const T_PIXEL& start, const T_PIXEL& end) {
  const int nKind = GetKind();
  if (GetMethod() != 6 || (nKind != 202 && nKind != 208)) return FALSE;
  std::vector<T_POINT3D> points;
  if (pView->GetDmlnSnapPointsInRect(start, end, points) < 2) return FALSE;
  T_POINT3D lo = points.front(), hi = points.front();
  for (const T_POINT3D& p : points) {
    lo = T_POINT3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = T_POINT3D{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  const double mx = (lo.x + hi.x) / 2.0, my = (lo.y + hi.y) / 2.0;
  C3DPoint a, b;
  if (hi.x - lo.x > hi.y - lo.y) {
    a = C3DPoint(lo.x, my, lo.z);
    b = C3DPoint(hi.x, my, lo.z);
  } else {
    a = C3DPoint(mx, lo.y, lo.z);
    b = C3DPoint(mx, hi.y, lo.z);
  }
  CCreateStep step(pView->GetModelDB());
  if (!step.Begin()) return FALSE;
  return step.End(CreateLineMember(pView, a, b, FALSE));
}

// ---------------------------------------------------------------------------------------------
// Geometry helpers

BOOL CTestCreateMembDlg::FindLineEnds(const std::vector<T_POINT3D>& pts, int& nEndA, int& nEndB) {
  nEndA = 0;
  nEndB = 1;
  if (pts.size() < 2) return FALSE;
  constexpr double kTol = 1e-10;
  for (size_t i = 2; i < pts.size(); ++i) {
    const T_POINT3D& a = pts[static_cast<size_t>(nEndA)];
    const T_POINT3D& b = pts[static_cast<size_t>(nEndB)];
    const T_POINT3D& p = pts[i];
    if (DistanceFromLine(a, b, p) > kTol) return FALSE;
    if (DistanceFromSegment(a, b, p) <= kTol) continue;
    if (Dist2(p, a) > Dist2(p, b))
      nEndB = static_cast<int>(i);
    else
      nEndA = static_cast<int>(i);
  }
  return TRUE;
}

void CTestCreateMembDlg::SortByDistanceToLine(const DB_CDataBase* pDB, const C3DPoint& a, const C3DPoint& b,
                                              const std::vector<UINT>& keys, std::vector<UINT>& out) {
  std::map<UINT, double> dists;
  MapDistanceToLine(pDB, a, b, keys, dists);
  std::vector<UINT> sorted;
  for (UINT k : keys)
    if (dists.count(k)) sorted.push_back(k);
  std::stable_sort(sorted.begin(), sorted.end(), [&](UINT l, UINT r) { return dists[l] < dists[r]; });
  out.insert(out.end(), sorted.begin(), sorted.end());
}

void CTestCreateMembDlg::MapDistanceToLine(const DB_CDataBase* pDB, const C3DPoint& a, const C3DPoint& b,
                                           const std::vector<UINT>& keys, std::map<UINT, double>& out) {
  const CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
  if (!pPont) return;
  for (UINT k : keys)
    if (const T_PONT_D* p = pPont->Find(k)) out[k] = PlanDistanceToLine(a, b, p->x, p->y);
}
