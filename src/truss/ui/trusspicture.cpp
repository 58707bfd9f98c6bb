/*
 * Draws small wire-frame pictures of trusses from default sizes. Draw takes the record from
 * DefaultParam, lets the maker for the kind and pattern generate nodes and elements, projects the
 * nodes to a plane, and scales and centres the result in the bitmap. The bounds must be complete
 * before the first line is drawn, so the nodes are gone through before the elements.
 */
#include "trusspicture.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

TW_PARAM_D CTrussPicture::DefaultParam(int nTrussType, int nPattern) {
  TW_PARAM_D p;
  p.nTrussType = nTrussType;
  p.nPattern = nPattern;
  p.aRectSpaceX.assign(5, 3000);
  p.aRectSpaceY.assign(5, 3000);
  p.dRectHeight = 1500;
  p.dCircleOuterD = 60000;
  p.dCircleInnerD = 5000;
  p.nCircleDivM = 24;
  p.nCircleDivN = 5;
  p.dCircleHeight = 1500;
  p.dSphereOuterD = 32000;
  p.dSphereInnerD = 0;
  p.dSphereRise = 4287.19;
  // Pattern 1 of the spherical kind is drawn with 6 divisions, the others with 24.
  p.nSphereDivM = nPattern == 1 ? 6 : 24;
  p.nSphereDivN = 5;
  p.dColFaceLenX = 30000;
  p.dColFaceLenY = 30000;
  p.dColFaceRise = 15000;
  p.nColFaceDivX = 15;
  p.nColFaceDivY = 15;
  p.dColFaceHeight = 1500;
  p.nPlanePanels = 4;
  p.dPlaneH1 = 1200;
  p.dPlaneH2 = 1200;
  p.dPlaneLength = 6000;
  return p;
}

wxBitmap CTrussPicture::Draw(int nTrussType, int nPattern, int w, int h) {
  wxBitmap bmp(w, h, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  CTrussNodeMap nodes;
  CTrussElemMap elems;
  std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(nTrussType, nPattern));
  if (!maker || !maker->Make(DefaultParam(nTrussType, nPattern), nodes, elems)) {
    dc.SelectObject(wxNullBitmap);
    return bmp;
  }
  // Space trusses from above at an angle; plane trusses from the front.
  const bool bFront = nTrussType == 5;
  const double c = std::cos(0.5), s = std::sin(0.5);
  // The plan is turned by 0.5 radian and its depth flattened to 0.45; v is negated because pixels
  // count downwards. A node at (1000, 0, 0) lands at about u = 878, v = -216, and one at (0, 0,
  // 1000) at u = 0, v = -1000.
  auto project = [&](const TW_NODE_D& n, double& u, double& v) {
    if (bFront) {
      u = n.dX;
      v = -n.dZ;
      return;
    }
    u = n.dX * c - n.dY * s;
    v = -(n.dX * s + n.dY * c) * 0.45 - n.dZ;
  };
  double u0 = std::numeric_limits<double>::max(), v0 = u0, u1 = -u0, v1 = -u0;
  nodes.ForEach([&](UINT, const TW_NODE_D& n) {
    double u, v;
    project(n, u, v);
    u0 = std::min(u0, u);
    u1 = std::max(u1, u);
    v0 = std::min(v0, v);
    v1 = std::max(v1, v);
  });
  const int margin = std::max(4, std::min(w, h) / 20);
  // One scale for both axes keeps the proportions. At 140 x 140 the margin is 7, which leaves 126
  // pixels for the larger extent; the 1e-9 floor prevents a division by zero when the nodes have
  // no extent in a direction.
  const double k = std::min((w - 2.0 * margin) / std::max(u1 - u0, 1e-9), (h - 2.0 * margin) / std::max(v1 - v0, 1e-9));
  const double ou = (w - k * (u1 - u0)) / 2, ov = (h - k * (v1 - v0)) / 2;
  auto at = [&](UINT key) {
    double u = 0, v = 0;
    if (const TW_NODE_D* n = nodes.PLookup(key)) project(*n, u, v);
    return wxPoint(static_cast<int>(std::lround(ou + (u - u0) * k)), static_cast<int>(std::lround(ov + (v - v0) * k)));
  };
  const wxColour colours[] = {wxColour(0, 0, 255), wxColour(255, 0, 0), wxColour(0, 160, 0), wxColour(0, 160, 0)};
  elems.ForEach([&](UINT, const TW_ELEM_D& e) {
    dc.SetPen(wxPen(colours[std::clamp(e.nKind, 0, 3)], 1));
    dc.DrawLine(at(e.nNodeI), at(e.nNodeJ));
  });
  dc.SelectObject(wxNullBitmap);
  return bmp;
}
