// The load records of the foundation exchange file: the load cases, the load groups (load
// combinations) and the forces that columns and walls bring down onto the foundation, for the
// load cases and for the construction stages. Each is a plain record whose fields bear the names
// of the elements they are written as; Initialize resets it before it is filled for the next
// key. The construction-stage records keep their stage number over a reset.
//
// A load record names its member and its load case by their keys as plain numbers.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

namespace vzq {

// The key of a load record is the number the converter gave the record.
using S_LoadCase_K = UINT;
using S_LoadGroup_K = UINT;
using S_ColumnLoad_K = UINT;
using S_CSColumnLoad_K = UINT;
using S_WallLoad_K = UINT;
using S_CSWallLoad_K = UINT;

struct S_LoadCase_D {
  std::string Name;
  int LoadCaseType = 0;
  int LoadType = 0;
  void Initialize() { *this = {}; }
};

// One load of a load group with its factor.
struct F_LoadGroupRate {
  int Type = 0;
  UINT LoadKey = 0;  // the number of a load-case record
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

// A wall's line load: the force at each distribution point, read pairwise with its place along
// the wall (DistanceRatio); the ends of the wall in plan.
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

}  // namespace vzq
