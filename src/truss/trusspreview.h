// What the truss dialogs ask of their preview picture: a wire frame to show, two marked nodes,
// the camera and the interaction mode. The windows layer gives the picture; tests fake it.
#pragma once

#include <vector>

#include "platform/base/types.h"

// One node and one member of the wire frame, keyed as the truss numbers them.
struct T_TRUSS_WIRE_NODE {
  UINT nKey = 0;
  double x = 0.0, y = 0.0, z = 0.0;
};
struct T_TRUSS_WIRE_ELEM {
  UINT nKey = 0;
  UINT nNodeI = 0, nNodeJ = 0;
  int nKind = 0;
};

class ITrussPreview {
 public:
  // Interaction modes of the picture.
  static constexpr int MODE_NONE = 0;
  static constexpr int MODE_ROTATE = 1;
  static constexpr int MODE_ZOOM = 2;
  static constexpr int MODE_PAN = 3;
  static constexpr int MODE_NODE_PICK = 4;

  virtual ~ITrussPreview() = default;
  // Copies the wire frame and clears both marks; no repaint.
  virtual void SetWireFrame(const std::vector<T_TRUSS_WIRE_NODE>& nodes,
                            const std::vector<T_TRUSS_WIRE_ELEM>& elems) = 0;
  // Node keys drawn marked (0: none).
  virtual void SetMarkedNodes(UINT nFirst, UINT nSecond) = 0;
  virtual void ZoomFit() = 0;
  // 0 iso, 1 top, 2 bottom, 3 +X, 4 -X, 5 +Y, 6 -Y.
  virtual void SetStandardView(int nView) = 0;
  virtual void SetInteractionMode(int nMode) = 0;
  virtual int GetInteractionMode() const = 0;
  virtual void ShowNodeNumbers(bool bShow) = 0;
  // One wheel step: zoom in for a positive delta, out otherwise.
  virtual void ZoomStep(int nDelta) = 0;
};
