// The records the editing and property commands keep between their answers. The interpreter
// owns one of each; the step functions fill them, and each record's Reset returns it to the
// state it was made in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/modeler2.h"
#include "platform/db/point3d.h"

using CUIntArray = std::vector<UINT>;

// Copy (CO), move (M) and scale (SC).
struct T_CL_MOVE_D {
  CUIntArray aKeys1, aKeys2;
  double base[3] = {0.0, 0.0, 0.0};
  T_POINT3D second;
  void Reset() { *this = T_CL_MOVE_D{}; }
};

// Offset (OM): the selected members, the base members, the side and the selection kind.
struct T_CL_OFFSET_D {
  CUIntArray aMembKeys;
  UINT nBaseMemb1 = 0, nBaseMemb2 = 0;
  int nDirection = 0;  // 0 "L", 1 "R"
  int nSelKind = 0;    // 101 columns, 201 beams and walls
};

// Section commands (SR, SECTITEM): what their dialogs hand back and the command keeps between
// runs.
struct T_SECT_ITEM_DLG_D {
  int nCreateMembs = 0;  // the user chose to place members with the section
  int bPlaced = 0;       // a placement was finished: the dialog reopens on the pending section
  int bSingleSect = 0;   // SECTITEM: one section by its key
  int nSectKey = 0;
  int nItemKind = 0;     // the member type the single-section dialog is made for
  int nReserved = 0;
  int nListPage = 0;     // SR: the page the section list opens on
  void Reset() { *this = T_SECT_ITEM_DLG_D{}; }
};

// Mirror (MI): the mirror line.
struct T_CL_MIRROR_D {
  CUIntArray aKeys1, aKeys2;
  int nOption = 0;
  T_POINT3D p1, p2;
  void Reset() { *this = T_CL_MIRROR_D{}; }
};

// Link (LK), unlink (UK), level move (LM), project to slab, snow load (SN).
struct T_CL_LINK_D {
  std::map<UINT, UINT> mapKeys1, mapKeys2;
  CUIntArray aKeys;
  int n1 = 0, n2 = 0;
  UINT nSlabK = 0;     // LK: the boundary slab
  double dDist = 0.0;  // LM: the distance
  void Reset() { *this = T_CL_LINK_D{}; }
};

// Grouping (GR).
struct T_CL_GROUPING_D {
  std::string strName;
  int nType = 0;
  CUIntArray aMembKeys;
  void Reset() { *this = T_CL_GROUPING_D{}; }
};

// BA: the soil and water pressure dialog's settings, kept between the command's steps.
struct T_SPRS_WPRS_DLG_D {
  int nReserved = 0;
  int nMembKind = 0;  // 0 walls, 1 slabs
  int bAuto = 1;      // automatic calculation
  double dH = 0.0;    // ground level
  double dW = 0.0;    // ground-water level measured from the ground level
  int nSoilKind = 1;  // 1-based
  double dHp = 0.0;
  double dP1 = 0.0;
  double dP2 = 0.0;
  double dReserved = 0.0;
  double dP3 = 0.0;
  double dHq = 0.0;
  double dQ1 = 0.0;
  double dQ2 = 0.0;
  void Reset() { *this = T_SPRS_WPRS_DLG_D{}; }
};

// Rotate (RO) and rotate-copy.
struct T_CL_ROTATE_D {
  CUIntArray aKeys1, aKeys2;
  T_POINT3D base;
  double dAngle = 0.0;
  void Reset() { *this = T_CL_ROTATE_D{}; }
};

// Project (PR) and the two-reference-point copy.
struct T_CL_REF_POINT_D {
  CUIntArray aKeys1, aKeys2;
  T_POINT3D ref1, ref2;
  void Reset() { *this = T_CL_REF_POINT_D{}; }
};

// Merge (MG), tracing move, member set (SE).
struct T_CL_MERGE_D {
  CUIntArray aKeys1, aKeys2;
  int nOption = 0;
  void Reset() { *this = T_CL_MERGE_D{}; }
};

// Divide (DIV).
struct T_CL_DIVIDE_D {
  int n1 = 0, n2 = 0;
  CUIntArray aMembKeys;
  void Reset() { *this = T_CL_DIVIDE_D{}; }
};

// Story copy (SCO): T_CL_STORY_COPY_D of the geometry service (platform/db/modeler2.h), which
// takes the record whole; its four option flags start at 1.

// Slab rebar direction (DR) and slab load direction (LR).
// Slab rebar direction (DR) and slab load direction (LR): what the command and its dialog share.
struct T_SLAB_DIR_DEF_DLG_D {
  int nDirMode = 0;      // 0 automatic, 1 angle typed, 2 two points
  double dAngle = 0.0;   // degrees, counter-clockwise positive
  int bSelectMemb = 0;   // the dialog closed to let the user select slabs
  int bPickPoints = 0;   // the dialog closed to let the user pick two points
  CUIntArray aMembKeys;  // the slabs and mats the direction is applied to
};
struct T_SLAB_LOADING_TYPE_DLG_D {
  int nLoadType = 0;     // 0 one-way, 1 two-way
  int nDirMode = 0;      // 0 angle typed, 1 two points
  double dAngle = 0.0;   // degrees, counter-clockwise positive
  int bSelectMemb = 0;
  int bPickPoints = 0;
  CUIntArray aMembKeys;  // the slabs to change
};

// Snow-load wizard (SN): its member-selection request, the member set being edited, the member
// sets and the snow load on their slabs (kN/m²).
struct T_SNOW_WIZARD_DLG_D {
  static constexpr double kDefaultLoad = 0.5;  // what a model without the wizard's record starts on
  int bSelectMemb = 0;
  int nCurSet = 0;
  std::vector<CUIntArray> aMembSets;
  double dLoad = kDefaultLoad;
  void Initialize() { *this = T_SNOW_WIZARD_DLG_D{}; }
};
// Wind-load wizard (WZ): its settings, measured values, the load case and the member sets.
struct T_WIND_WIZARD_D {
  static constexpr int kValueCount = 8;
  int nValue[3] = {0, 0, 0};
  double dValue[kValueCount] = {};  // measured values (the first two: the plan dimensions)
  UINT nStldK = 0;                  // the wind load case the wizard starts on
  std::vector<CUIntArray> aMembSets;
  void Initialize() { *this = T_WIND_WIZARD_D{}; }
};
struct T_WIND_WIZARD_DLG_D {
  int bMeasure = 0;     // the wizard closed for a distance measurement
  int bSelectMemb = 0;  // the wizard closed for a member selection
  int nMeasureTarget = 0;  // the measured value the next measurement fills
  int nCurSet = 0;         // the member set being edited
};

// Pile arrangement (PI).
struct T_PILE_ARRANGE_DLG_D {
  int nPileNum = 1;        // 1 to 10, or -1: as assigned to each column
  double dPileDia = 0.0;   // current length unit; 0 or less: the list's third diameter
  T_LINE_G line;           // the placement line; bCurve for an arc
  int bLine = 0;           // two-point or arc placement
  CUIntArray aMembKeys;    // the columns of column placement
  int bPoint = 0;          // placement at one point
  T_POINT3D point;         // the point of one-point placement
  int bColumn = 0;         // placement under picked columns
  // The state the table's first build puts it in.
  void Init() { *this = T_PILE_ARRANGE_DLG_D{}; }
};

// Pile length reduce.
struct T_PILE_LENGTH_REDUCE_DLG_D {
  CUIntArray aPileKeys;
  int n1 = 0, n2 = 0;
  double d1 = 0.0, d2 = 0.0;
  void Init() { *this = T_PILE_LENGTH_REDUCE_DLG_D{}; }
};
