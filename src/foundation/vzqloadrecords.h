// The load and curve records of the foundation exchange file that the converter fills: load
// cases, column and wall loads (ordinary and per construction stage), load groups and the curve
// information of curved grid lines. Each is a plain record whose fields bear the names of the
// elements they are written as; Initialize resets it before it is filled for the next key.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace vzq {

struct S_LoadCase_D {
  std::string Name;
  int LoadCaseType = 0;
  int LoadType = 0;
  void Initialize() { *this = {}; }
};

struct S_ColumnLoad_D {
  UINT ColumnKey = 0;
  UINT LoadKey = 0;
  double N = 0.0;
  double My = 0.0;
  double Mz = 0.0;
  double Qy = 0.0;
  double Qz = 0.0;
  void Initialize() { *this = {}; }
};

// The stage number keeps its value through a reset.
struct S_CSColumnLoad_D {
  UINT ColumnKey = 0;
  UINT LoadKey = 0;
  int nStageNo = 0;
  double N = 0.0;
  double My = 0.0;
  double Mz = 0.0;
  double Qy = 0.0;
  double Qz = 0.0;
  void Initialize() {
    const int stage = nStageNo;
    *this = {};
    nStageNo = stage;
  }
};

// A linear line load along the wall's bottom: Force[i] at DistanceRatio[i] of the way from
// (X1, Y1) to (X2, Y2).
struct S_WallLoad_D {
  UINT WallKey = 0;
  UINT LoadKey = 0;
  double Qy = 0.0;
  double Qz = 0.0;
  std::vector<double> DistanceRatio;
  std::vector<double> Force;
  double X1 = 0.0;
  double Y1 = 0.0;
  double X2 = 0.0;
  double Y2 = 0.0;
  UINT OrgMemberKey = 0;
  void Initialize() { *this = {}; }
};

// The stage number keeps its value through a reset.
struct S_CSWallLoad_D {
  UINT WallKey = 0;
  UINT LoadKey = 0;
  int nStageNo = 0;
  double Qy = 0.0;
  double Qz = 0.0;
  std::vector<double> DistanceRatio;
  std::vector<double> Force;
  double X1 = 0.0;
  double Y1 = 0.0;
  double X2 = 0.0;
  double Y2 = 0.0;
  UINT OrgMemberKey = 0;
  void Initialize() {
    const int stage = nStageNo;
    *this = {};
    nStageNo = stage;
  }
};

struct F_LoadGroupRate {
  int Type = 0;
  UINT LoadKey = 0;
  double Rate = 0.0;
  bool operator==(const F_LoadGroupRate&) const = default;
};

struct S_LoadGroup_D {
  std::string Name;
  int GroupType = 1;
  int CombinationType = 0;
  std::vector<F_LoadGroupRate> LoadRateList;
  void Initialize() { *this = {}; }
};

struct S_CurvInfo_D {
  double dCx = 0.0;
  double dCy = 0.0;
  double dRadius = 0.0;
  double dAngleStart = 0.0;
  double dAngleEnd = 0.0;
  void Initialize() { *this = {}; }
};

}  // namespace vzq
