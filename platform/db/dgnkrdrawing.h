// The drawing records of stairs, steel base plates and bolted connections. The program builds
// one blank record per group or connection and hands the keyed map to the drawing service,
// which fills them (service "vdraw", requests 1, 2 and 3); the drawing-data export reads them
// back. Every record begins with the group head (dgnkrgroup.h); the defaults are what the
// service receives.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/mapex.h"
#include "platform/base/types.h"
#include "platform/db/dgnkrgroup.h"

// The bars of one stair part: four entries of two bar texts and two reals (the first real is
// the spacing, mm), then an integer.
struct GURST_BAR_SET {
  struct Entry {
    std::string strBar1;
    std::string strBar2;
    double dSpacing = 0.0;  // mm
    double dValue = 0.0;
    bool operator==(const Entry&) const = default;
  };
  std::array<Entry, 4> entries{};
  int nValue = 0;

  void Reset() { *this = GURST_BAR_SET{}; }
  bool operator==(const GURST_BAR_SET&) const = default;
};

// A stair group's drawing data.
struct T_GURST_D {
  DGNKR_GROUP_HEAD head;
  double dBarStrength = 0.0;  // the strength the stair's bars are named by (MPa)
  std::array<double, 3> dStrengthBlock{};
  std::uint8_t bFlag = 0;
  double dFactor = 1.0;
  int nValue = 0;
  std::array<double, 4> dNumbers1{};
  std::string strText1;
  int nText1 = 0;
  std::string strText2;
  int nText2 = 0;
  std::array<double, 3> dPartLength{};  // mm, one per stair part
  std::array<double, 4> dNumbers2{};
  std::array<GURST_BAR_SET, 3> barSets{};  // one per part
  int nValue2 = 0;
  int nValue3 = 0;
  std::string strText3;
  int nValue4 = 0;
  std::uint8_t byValue = 0;
  short sValue = 0;
  std::string strText4;
  int nValue5 = 0;
  int nValue6 = 0;

  bool operator==(const T_GURST_D&) const = default;
};

// One force case of a base plate or of a connection.
struct T_GUMD_FORCE {
  struct Entry {
    std::string strText1;
    std::string strText2;
    int nValue = 0;
    bool operator==(const Entry&) const = default;
  };
  int nValue = 0;
  std::string strText1;
  std::string strText2;
  std::array<double, 8> dValues{};
  std::array<Entry, 3> entries{};
  bool operator==(const T_GUMD_FORCE&) const = default;
};
using T_GUSBC_FORCE = T_GUMD_FORCE;

// A steel base plate's drawing data.
struct T_GUSBP_D {
  DGNKR_GROUP_HEAD head;
  std::string strPlateMaterial;  // written first of the plate's two material texts
  std::string strText;
  std::string strAnchorMaterial;  // written second
  std::array<double, 4> dNumbers{};
  std::vector<T_GUMD_FORCE> forces;
  std::string strColumnShape;  // the column section's shape ("H", "P", ...)
  std::string strColumnText;
  int nValue = 0;
  int nShapeKind = 0;               // 1: square, of the single size
  std::array<double, 2> dSize{};    // the two sizes of the plate
  double dSingleSize = 0.0;         // both sizes of a square plate
  double dThickness = 0.0;
  double dAnchorValue = 0.0;        // the anchor bolts' embedment
  std::string strAnchorBolt;        // the anchor bolt's name
  std::uint8_t bRib = 0;
  std::array<double, 2> dRibSizes{};
  short sValue = 0;
  int nRibKind = 0;                     // the rib layout (see the steel catalogue)
  std::array<double, 5> dRibValues{};   // thickness, height, column face distances x and y, a cut
  int nAnchorCount = 0;                 // the anchor bolts (their layout, see the steel catalogue)
  double dAnchorEdge = 0.0;             // the anchor bolts' distance from the plate's edges

  // The plate's two sizes: the single size twice for a square plate.
  double GetSizeX() const { return nShapeKind == 1 ? dSingleSize : dSize[0]; }
  double GetSizeY() const { return nShapeKind == 1 ? dSingleSize : dSize[1]; }
  bool operator==(const T_GUSBP_D&) const = default;
};

// A bolted connection's drawing data.
struct T_GUSBC_D {
  DGNKR_GROUP_HEAD head;
  std::string strName;
  std::string strText2;
  int nKind = 0;  // 2: a connection of one bolt group (no second group, no further reals)
  std::uint8_t bFlagA = 0;
  std::uint8_t bFlagB = 1;
  int nOne = 1;
  int nValue = 0;
  std::string strText3;
  std::string strText4;
  std::uint8_t byValue = 0;
  std::array<double, 4> dNumbers{};
  std::vector<T_GUSBC_FORCE> forces;
  std::string strAfterForces;
  std::string strAfterReals;
  std::array<double, 4> dNumbers2{};
  std::uint8_t bFlagC = 1;
  std::uint8_t bFlagD = 1;
  int nBoltM = 0;          // the rows of the first bolt group
  double dPitchM = 0.0;    // their pitch
  int nBoltN = 0;          // the rows of the second bolt group
  std::array<double, 2> dPitchN{};  // its pitch and gauge
  std::array<double, 2> dFurther{};  // the first group's gauge and the edge distance

  bool operator==(const T_GUSBC_D&) const = default;
};

// The keyed maps handed to the drawing service: 97 buckets, set before the first entry.
constexpr UINT kDrawingRecordBuckets = 97;
using CGurstMap = CMapEx<UINT, UINT, T_GURST_D, const T_GURST_D&>;
using CGusbpMap = CMapEx<UINT, UINT, T_GUSBP_D, const T_GUSBP_D&>;
using CGusbcMap = CMapEx<UINT, UINT, T_GUSBC_D, const T_GUSBC_D&>;
