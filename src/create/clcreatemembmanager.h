// The state of member creation between the answers of a creation command: picked points,
// options and the defaults the command line offers. The creation commands fill it; the
// interpreter reads it for Enter defaults and resets it when a command ends.
#pragma once

#include <string>
#include <vector>

#include "platform/db/point3d.h"

struct T_CLCREATE_STATE {
  int bSupport = 0;          // deck slab: construction support, 1 = yes
  double dRibAngle = 0.0;    // deck slab: rib direction angle, degrees
  int bTopHeightByMemb = 0;  // top height taken from the member above
  T_POINT3D curPoint;        // the current point
  std::vector<T_POINT3D> aPickedPoints;
  int nSegments = 0;
  std::string strOption;

  int GetPickedPoints(std::vector<T_POINT3D>& points) const {
    points = aPickedPoints;
    return static_cast<int>(points.size());
  }
};

class CCLCreateMembManager {
 public:
  static CCLCreateMembManager* GetInstance() {
    static CCLCreateMembManager instance;
    return &instance;
  }
  // Clears the picked points, the segment count and the option text.
  void ResetState() {
    m_state.aPickedPoints.clear();
    m_state.nSegments = 0;
    m_state.strOption.clear();
    ++m_nResets;
  }
  int GetResetCount() const { return m_nResets; }

  T_CLCREATE_STATE m_state;

 private:
  CCLCreateMembManager() = default;
  int m_nResets = 0;
};
