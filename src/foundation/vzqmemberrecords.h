// The member records of the foundation exchange file: the beams, columns (and braces) and walls
// that stand on the foundation, and the arcs of curved grid lines. Each is a plain record whose
// fields bear the names of the elements they are written as; Initialize resets it before it is
// filled for the next key: the node list emptied, every other field 0.
//
// A member names its nodes, section, thickness and material by their keys only; the writer
// turns those into key references.
#pragma once

#include <array>
#include <vector>

#include "platform/base/types.h"

namespace vzq {

using S_Beam_K = UINT;
using S_Column_K = UINT;
using S_Wall_K = UINT;
using S_CurvInfo_K = UINT;

struct S_Beam_D {
  std::vector<UINT> PNodeK;             // the beam's nodes, in order
  BOOL Curve = 0;                       // any non-zero value: curved
  std::array<double, 3> CenterPoint{};  // centre of the arc: x, y, z (curved only)
  double Radius = 0.0;                  // curved only
  void Initialize() { *this = {}; }
};

struct S_Column_D {
  std::vector<UINT> PNodeK;
  UINT Section = 0;   // key of an S_Section_K record
  UINT Material = 0;  // key of an S_DesignMaterial_K record
  double BetaAngle = 0.0;
  double Ecx1 = 0.0;
  double Ecy1 = 0.0;
  double Ecz1 = 0.0;
  double Ecx2 = 0.0;
  double Ecy2 = 0.0;
  double Ecz2 = 0.0;
  BOOL bBrace = 0;  // written as stored
  void Initialize() { *this = {}; }
};

struct S_Wall_D {
  std::vector<UINT> PNodeK;
  UINT Thickness = 0;  // key of an S_Thickness_K record
  UINT Material = 0;   // key of an S_DesignMaterial_K record
  BOOL Curve = 0;
  std::array<double, 3> CenterPoint{};
  double Radius = 0.0;
  BOOL bWallLL = 0;  // set for a member that is not a wall but is exported as one
  double Ecx1 = 0.0;
  double Ecy1 = 0.0;
  double Ecz1 = 0.0;
  double Ecx2 = 0.0;
  double Ecy2 = 0.0;
  double Ecz2 = 0.0;
  void Initialize() { *this = {}; }
};

struct S_CurvInfo_D {
  double dCx = 0.0;  // centre of the arc
  double dCy = 0.0;
  double dRadius = 0.0;
  double dAngleStart = 0.0;
  double dAngleEnd = 0.0;
  void Initialize() { *this = {}; }
};

}  // namespace vzq
