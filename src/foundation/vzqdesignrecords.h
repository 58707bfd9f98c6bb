// The concrete design records of the foundation exchange file: the reinforcement, required areas,
// covers and end forces of a column or brace, and the wall's values. Each is a plain record whose
// fields bear the names of the elements they are written as; Initialize empties every text and
// sets every number 0.
#pragma once

#include <string>

#include "platform/base/types.h"

namespace vzq {

// A group of main bars.
struct F_RcBar {
  std::string RebarName;
  std::string Grade;
  double Dia = 0.0;
  int Number = 0;
};

// A group of stirrups.
struct F_RcStirrup {
  std::string RebarName;
  std::string Grade;
  double Dia = 0.0;
  double Space = 0.0;
  int Number = 0;
};

// A set of member forces.
struct F_RcForce {
  double N = 0.0;
  double Vx = 0.0;
  double Vy = 0.0;
  double Mx = 0.0;
  double My = 0.0;
  double T = 0.0;
};

struct S_RcDesignColumn_D {
  F_RcBar CornerBar;
  F_RcBar MidMajorAxisBar;
  F_RcBar MidMinorAxisBar;
  F_RcStirrup StirrupBarOfCircle;
  F_RcStirrup MajorStirrupBarOfCenter;
  F_RcStirrup MinorStirrupBarOfCenter;
  F_RcStirrup MajorStirrupBarOfEnd;
  F_RcStirrup MinorStirrupBarOfEnd;
  std::string MainBarGrade;
  std::string StirrupGrade;
  double ReqCornerAs = 0.0;
  double ReqMajorAxisAs = 0.0;
  double ReqMinorAxisAs = 0.0;
  double ReqMajorStirrupAsOfCenter = 0.0;
  double ReqMinorStirrupAsOfCenter = 0.0;
  double ReqMajorStirrupAsOfEnd = 0.0;
  double ReqMinorStirrupAsOfEnd = 0.0;
  double Covering1 = 0.0;  // both covers are written as "Covering"
  int SeismicGrade = 0;
  int SeismicIntensity = 0;
  double Covering2 = 0.0;  // the cover of the design's further factors
  F_RcForce ForceUp;
  F_RcForce ForceCent;
  F_RcForce ForceDown;
  void Initialize() { *this = {}; }
};

// A brace's design has the layout of a column's.
using S_RcDesignBrace_D = S_RcDesignColumn_D;

struct S_RcDesignWall_D {
  double Dw = 0.0;
  double De = 0.0;
  std::string VBarGrade;
  std::string HBarGrade;
  double ReqAsVertical = 0.0;
  double ReqAsHorizontal = 0.0;
  int SeismicGrade = 0;
  int SeismicIntensity = 0;
  double NFcA = 0.0;
  void Initialize() { *this = {}; }
};

}  // namespace vzq
