/*
 * Collects polyline edges by keeping the accepted points as a log and deriving the edges from it.
 * PushPoint applies a point to the state and logs it only when it was taken. PopPolyParamPoint
 * drops the last entry and replays the rest from an empty state, so Apply may depend on nothing
 * that the log, the mode and the merge tolerance don't give.
 */
#include "paramtool.h"

#include <cmath>

#include "flagctrl.h"

namespace {

bool IsSame(const T_POINT3D& a, const T_POINT3D& b, double dTol) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z) <= dTol;
}

}  // namespace

void CPolyParamTool::Reset() {
  m_pushes.clear();
  m_state = T_STATE{};
}

bool CPolyParamTool::Apply(T_STATE& state, const T_PUSH& push) const {
  const bool bOutline = m_nMode == MODE_OUTLINE;
  if (bOutline && state.bFinished) return false;
  if (state.edge.empty()) {
    state.edge.push_back(push.pt);
    state.first = push.pt;
    return true;
  }
  const double dTol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  if (IsSame(push.pt, state.edge.back(), dTol)) return false;

  const bool bArc = push.nEdgeMode == EDGE_ARC_3POINTS || push.nEdgeMode == EDGE_ARC_CENTER;
  const size_t nNeed = bArc ? 3 : 2;
  // The 1 counts the incoming point: an arc with only its start has 1 + 1 < 3 and stores a middle
  // or centre, while a line has its two points and goes on.
  if (state.edge.size() + 1 < nNeed) {
    if (state.bFinished) {  // one edge at a time: the next one begins
      state.lines.clear();
      state.bFinished = false;
    }
    state.edge.push_back(push.pt);
    return true;
  }

  const bool bCloses = bOutline && IsSame(push.pt, state.first, dTol);
  // Snaps to the exact first point, so that the closed outline has no gap within the tolerance.
  const T_POINT3D end = bCloses ? state.first : push.pt;
  const T_POINT3D& start = state.edge.front();
  T_LINE_G line;
  if (push.nEdgeMode == EDGE_ARC_3POINTS) {
    if (!line.SetArcBy3Points(start, state.edge[1], end, dTol)) return false;
  } else if (push.nEdgeMode == EDGE_ARC_CENTER) {
    if (!line.SetArcByCenter(start, state.edge[1], end)) return false;
  } else {
    line.SetLine(start, end);
  }

  if (bOutline) {
    bool bHasArc = line.bCurve;
    for (const T_LINE_G& l : state.lines) bHasArc = bHasArc || l.bCurve;
    const size_t nBefore = state.lines.size();
    // nBefore leaves out the new edge: a third line back to the start closes the outline, a second
    // edge only when either is an arc.
    state.bFinished = bCloses && (nBefore >= 2 || (nBefore >= 1 && bHasArc));
  } else {
    state.lines.clear();
    state.bFinished = true;
  }
  state.lines.push_back(line);
  // The next edge starts at the line's own end, which for a centre arc can differ from the picked
  // point.
  state.edge.assign(1, line.p2);
  return true;
}

BOOL CPolyParamTool::PushPoint(const T_POINT3D& pt) {
  const T_PUSH push{pt, m_nEdgeMode};
  if (!Apply(m_state, push)) return FALSE;
  m_pushes.push_back(push);
  return TRUE;
}

int CPolyParamTool::PopPolyParamPoint() {
  if (m_pushes.empty()) return 0;
  // Moved out first, since Reset clears the log and the replay fills it again.
  std::vector<T_PUSH> pushes = std::move(m_pushes);
  // Back to the state before the point came, edge kind included.
  m_nEdgeMode = pushes.back().nEdgeMode;
  pushes.pop_back();
  Reset();
  for (const T_PUSH& p : pushes)
    if (Apply(m_state, p)) m_pushes.push_back(p);
  return 1;
}

std::vector<T_POINT3D> CPolyParamTool::GetPoints() const {
  std::vector<T_POINT3D> pts;
  pts.reserve(m_pushes.size());
  for (const T_PUSH& p : m_pushes) pts.push_back(p.pt);
  return pts;
}

CParamTool::~CParamTool() {
  if (s_pCur == this) s_pCur = nullptr;
}
