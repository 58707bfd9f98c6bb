// Point input of the model views as the command line sees it: the parameter type that says
// how a picked point is written, the relative base point, the pause state while the user
// types, and the collector of polyline points.
#pragma once

#include <cstddef>
#include <vector>

#include "lineg.h"
#include "platform/base/types.h"
#include "point3d.h"

// The edges of a polyline picked point by point, in global coordinates.
//
// Mode 0 collects one edge at a time: the edge is finished when it has its points (two for a
// line, three for an arc), and a further point starts the next edge at its end. Mode 1000
// collects an outline: each edge starts at the end of the one before, and the outline is
// finished when an edge ends on the first point (within the merge tolerance) after at least
// two edges, or after one when an arc is among them; it then takes no more points.
//
// Edge modes: 1 a line; 2 an arc through start, middle and end (collinear points make no arc:
// the end is refused and the edge stays open); 4 an arc by start, centre and end,
// counter-clockwise from the start, the end moved onto the circle along its radius. A point
// that repeats the one before is refused and adds no edge.
class CPolyParamTool {
 public:
  static constexpr int MODE_EDGE = 0;
  static constexpr int MODE_OUTLINE = 1000;
  static constexpr int EDGE_LINE = 1;
  static constexpr int EDGE_ARC_3POINTS = 2;
  static constexpr int EDGE_ARC_CENTER = 4;

  void Initialize(int nMode) {
    Reset();
    m_nMode = nMode;
  }
  // Forgets the points; the mode and the edge mode stay.
  void Reset();
  int GetMode() const { return m_nMode; }

  // The kind of the next edge (the edge being collected when it has only its start).
  void SetEdgeMode(int nMode) { m_nEdgeMode = nMode; }
  int GetEdgeMode() const { return m_nEdgeMode; }
  bool IsModeEdgeArc() const { return m_nEdgeMode == EDGE_ARC_3POINTS || m_nEdgeMode == EDGE_ARC_CENTER; }

  // TRUE when the point was taken.
  BOOL PushPoint(const T_POINT3D& pt);
  // Takes the last point back (an edge it finished opens again): 1 when it took one, else 0.
  int PopPolyParamPoint();
  bool HasItem2Pop() const { return !m_pushes.empty(); }
  bool IsFinished() const { return m_state.bFinished; }
  // The finished edges in order.
  void GetLines(std::vector<T_LINE_G>& lines) const { lines = m_state.lines; }
  // The points taken, in order.
  std::vector<T_POINT3D> GetPoints() const;

 private:
  struct T_PUSH {
    T_POINT3D pt;
    int nEdgeMode;
  };
  struct T_STATE {
    std::vector<T_LINE_G> lines;
    std::vector<T_POINT3D> edge;  // the points of the edge being collected
    T_POINT3D first;              // the outline's first point
    bool bFinished = false;
  };
  // Applies one point to the state; false (the state unchanged) when it is refused.
  bool Apply(T_STATE& state, const T_PUSH& push) const;

  int m_nMode = MODE_EDGE;
  int m_nEdgeMode = EDGE_LINE;
  std::vector<T_PUSH> m_pushes;
  T_STATE m_state;
};

// Parameter types of point input.
inline constexpr int PARAM_TYPE_TEXT = 0;
inline constexpr int PARAM_TYPE_RELATIVE_FIRST = 26;
inline constexpr int PARAM_TYPE_RELATIVE_LAST = 29;
inline constexpr int PARAM_TYPE_POLAR = 31;

class CParamTool {
 public:
  virtual ~CParamTool();

  void SetParamType(int nType, int a, int b) {
    m_nParamType = nType;
    m_nParamA = a;
    m_nParamB = b;
  }
  int GetParamType() const { return m_nParamType; }
  int GetParamA() const { return m_nParamA; }
  int GetParamB() const { return m_nParamB; }

  void SetRelativeBasePoint(const T_POINT3D& pt) {
    m_base[0] = pt.x;
    m_base[1] = pt.y;
    m_base[2] = pt.z;
    m_bBase = TRUE;
  }
  void ResetRelativeBasePoint() { m_bBase = FALSE; }
  BOOL HasRelativeBasePoint() const { return m_bBase; }
  const double* GetRelativeBasePoint() const { return m_base; }

  // Picking waits while the user types.
  void SetPauseState(BOOL bPause) { m_bPaused = bPause; }
  BOOL IsPaused() const { return m_bPaused; }

  CPolyParamTool& GetPolyTool() { return m_poly; }
  const CPolyParamTool& GetPolyTool() const { return m_poly; }
  // Takes the polyline's last point back: 1 when it took one.
  int PopPolyParamPoint() { return m_poly.PopPolyParamPoint(); }

  // The tool the views deliver their picks to; null when none. A change of the tool is told to
  // the handler (the views drop the point feedback of a command that ended).
  static CParamTool* GetCurParamTool() { return s_pCur; }
  static void SetCurParamTool(CParamTool* p) {
    if (p == s_pCur) return;
    s_pCur = p;
    if (s_fnChanged) s_fnChanged();
  }
  static void ResetCurParamTool() { SetCurParamTool(nullptr); }
  static void SetCurToolChangedHandler(void (*fn)()) { s_fnChanged = fn; }

 private:
  int m_nParamType = PARAM_TYPE_TEXT, m_nParamA = 0, m_nParamB = 0;
  double m_base[3] = {0, 0, 0};
  BOOL m_bBase = FALSE;
  BOOL m_bPaused = FALSE;
  CPolyParamTool m_poly;
  static inline CParamTool* s_pCur = nullptr;
  static inline void (*s_fnChanged)() = nullptr;
};
