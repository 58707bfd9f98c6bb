// Point input of the model views as the command line sees it: the parameter type that says
// how a picked point is written, the relative base point, the pause state while the user
// types, and the collector of polyline points.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

struct T_LINE_G {
  T_POINT3D p1;
  T_POINT3D p2;
};

// The points of a polyline being picked, one after the other.
class CPolyParamTool {
 public:
  void Initialize(int nMode) {
    Reset();
    m_nMode = nMode;
  }
  void Reset() {
    m_points.clear();
    m_bFinished = false;
  }
  void SetEdgeMode(int nMode) { m_nEdgeMode = nMode; }
  bool IsModeEdgeArc() const { return m_nEdgeMode == kEdgeArc; }
  BOOL PushPoint(const T_POINT3D& pt) {
    m_points.push_back(pt);
    return TRUE;
  }
  BOOL PopPoint() {
    if (m_points.empty()) return FALSE;
    m_points.pop_back();
    return TRUE;
  }
  bool HasItem2Pop() const { return !m_points.empty(); }
  void Finish() { m_bFinished = true; }
  bool IsFinished() const { return m_bFinished; }
  // The segments between consecutive points.
  void GetLines(std::vector<T_LINE_G>& lines) const {
    lines.clear();
    for (std::size_t i = 1; i < m_points.size(); ++i) lines.push_back({m_points[i - 1], m_points[i]});
  }
  const std::vector<T_POINT3D>& GetPoints() const { return m_points; }
  int GetMode() const { return m_nMode; }

  static constexpr int kEdgeLine = 0;
  static constexpr int kEdgeArc = 1;

 private:
  std::vector<T_POINT3D> m_points;
  int m_nMode = 0;
  int m_nEdgeMode = kEdgeLine;
  bool m_bFinished = false;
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

  // The tool the views deliver their picks to; null when none.
  static CParamTool* GetCurParamTool() { return s_pCur; }
  static void SetCurParamTool(CParamTool* p) { s_pCur = p; }
  static void ResetCurParamTool() { s_pCur = nullptr; }

 private:
  int m_nParamType = PARAM_TYPE_TEXT, m_nParamA = 0, m_nParamB = 0;
  double m_base[3] = {0, 0, 0};
  BOOL m_bBase = FALSE;
  BOOL m_bPaused = FALSE;
  CPolyParamTool m_poly;
  static inline CParamTool* s_pCur = nullptr;
};
