// The ModelDB records of the building neutral file: the building information, stories, nodes,
// analysis elements, members, slabs, openings, stairs and foundations. Each is a plain record
// whose fields bear the names of the elements they are written as; Initialize resets it before
// it is filled for the next key. The material and section records are in hqvmaterialsection.h.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// Every key of these records is one unsigned 32-bit key (the building information has none: its
// "Key" is always 1).
using S_BuildingInfo_K = UINT;
using S_Story_K = UINT;
using S_Node_K = UINT;
using S_Element_K = UINT;
using S_Beam_K = UINT;
using S_Column_K = UINT;
using S_Brace_K = UINT;
using S_Wall_K = UINT;
using S_Slab_K = UINT;
using S_Stair_K = UINT;
using S_SlabOpen_K = UINT;
using S_IsoFoot_K = UINT;
using S_MatFoot_K = UINT;
using S_LineFoot_K = UINT;
using S_PileFoot_K = UINT;
using S_Pedestal_K = UINT;

struct S_BuildingInfo_D {
  std::string ProjectName;
  std::string Location1;
  std::string Location2;
  std::string Location3;
  std::string Use1;
  std::string Use2;
  double TotalFloorArea = 0.0;
  std::string StructureType1;  // structural system
  std::string StructureType2;  // structural material
  std::string Environment;
  std::string SoilType;
  double BearingCapacity = 0.0;
  double AverageLevel = 0.0;
  double WaterLevel = 0.0;
  double GroundLevel = 0.0;
  void Initialize() { *this = {}; }
};

struct S_Node_D {
  double X = 0.0;
  double Y = 0.0;
  double Z = 0.0;
  void Initialize() { *this = {}; }
};

struct S_Element_D {
  std::vector<UINT> NodeKeyList;
  std::vector<double> CurveRatioList;
  int IsCurved = 0;  // nonzero: curved
  void Initialize() { *this = {}; }
};

struct S_Beam_D {
  int Type = 0;
  std::vector<UINT> ElementKeyList;
  UINT SectKey = 0;
  UINT MatlKey = 0;
  double BetaAngle = 0.0;
  double OffsetStt = 0.0;
  double OffsetEnd = 0.0;
  double EccStt = 0.0;
  double EccEnd = 0.0;
  double AddLengthStt = 0.0;
  double AddLengthEnd = 0.0;
  void Initialize() { *this = {}; }
};

// A column; a brace has the same layout.
struct S_Column_D {
  std::vector<UINT> ElementKeyList;
  UINT SectKey = 0;
  UINT MatlKey = 0;
  double BetaAngle = 0.0;
  double OffsetStt = 0.0;
  double OffsetEnd = 0.0;
  double AddLengthTop = 0.0;
  double AddLengthBot = 0.0;
  void Initialize() { *this = {}; }
};

struct S_Brace_D : S_Column_D {
  void Initialize() { *this = {}; }
};

struct S_Pedestal_D {
  UINT ElementKey = 0;
  UINT SectKey = 0;
  UINT MatlKey = 0;
  double BetaAngle = 0.0;
  double OffsetStt = 0.0;
  double OffsetEnd = 0.0;
  void Initialize() { *this = {}; }
};

struct S_IsoFoot_D {
  std::vector<UINT> ElementKeyList;
  UINT MatlKey = 0;
  double Lx = 0.0;
  double Ly = 0.0;
  double Thickness = 0.0;
  double BetaAngle = 0.0;
  double OffsetX = 0.0;
  double OffsetY = 0.0;
  void Initialize() { *this = {}; }
};

struct S_LineFoot_D {
  std::vector<UINT> ElementKeyList;
  UINT MatlKey = 0;
  double Thickness = 0.0;
  double Ly = 0.0;
  double DLy = 0.0;
  void Initialize() { *this = {}; }
};

struct S_MatFoot_D {
  std::vector<UINT> ElementKeyList;
  UINT MatlKey = 0;
  double Thickness = 0.0;
  std::vector<UINT> TCElemKeyList;
  void Initialize() { *this = {}; }
};

struct S_PileFoot_D {
  std::vector<UINT> ElementKeyList;
  double Lx = 0.0;
  double Ly = 0.0;
  double Thickness = 0.0;
  double BetaAngle = 0.0;
  UINT MatlKey = 0;
  double OffsetStt = 0.0;
  double OffsetEnd = 0.0;
  double PileDia = 0.0;
  double PileLength = 0.0;
  double PileCount = 0.0;  // written without its fraction
  double PileSpace = 0.0;
  UINT PileMatlKey = 0;
  void Initialize() { *this = {}; }
};

struct S_Story_D {
  std::string Name;
  double Height = 0.0;
  double StartLevel = 0.0;
  int IsTransfer = 0;  // written as stored
  void Initialize() { *this = {}; }
};

struct S_Wall_D {
  int Type = 0;
  std::vector<UINT> ElementKeyList;
  std::vector<UINT> OpeningKeyList;
  double Thickness = 0.0;
  UINT MatlKey = 0;
  double OffsetStt = 0.0;
  double OffsetEnd = 0.0;
  double AddLengthTop = 0.0;
  double AddLengthBot = 0.0;
  void Initialize() { *this = {}; }
};

struct S_Slab_D {
  int Type = 0;
  UINT ElementKey = 0;
  std::vector<UINT> OpeningKeyList;
  double Thickness = 0.0;
  UINT MatlKey = 0;
  double Ecc = 0.0;
  void Initialize() { *this = {}; }
};

struct S_Stair_D {
  UINT ElemKey = 0;
  double StairThickness = 0.0;
  int Count = 0;
  UINT LeftLandingKey = 0;
  UINT RightLandingKey = 0;
  double LeftThickness = 0.0;
  double RightThickness = 0.0;
  void Initialize() { *this = {}; }
};

struct S_SlabOpen_D {
  int Type = 0;
  std::vector<UINT> NodeKeyList;
  void Initialize() { *this = {}; }
};
