// The design records of the building neutral file's DesignDB: the design codes and the
// reinforcement found for the concrete member groups, flat slabs, mats and their parts. Each
// record's Initialize empties every text and list and sets every number to 0.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "hqvrebar.h"
#include "platform/base/types.h"

struct S_DesignCode_D {
  std::string DesignRCCode;
  std::string DesignSteelCode;
  std::string DesignSRCCode;
  std::string DesignFootingCode;
  int SpaceLimitBeam = 0;
  int SpaceLimitColumn = 0;
  int SpaceLimitBrace = 0;
  int SpaceLimitFootingBeam = 0;
  void Initialize() { *this = {}; }
};

// One section of a beam (I, middle, J).
struct S_RcDesignBeamSection_D {
  std::vector<S_REBAR_NUMBERTYPE_D> TopBar;
  std::vector<S_REBAR_NUMBERTYPE_D> BottomBar;
  S_REBAR_STIRRUPTYPE_D StirrupBar;
  S_REBAR_NUMBERTYPE_D SideBar;
  void Initialize() { *this = {}; }
};

struct S_RcDesignBeam_D {
  static constexpr int kSections = 3;
  std::array<S_RcDesignBeamSection_D, kSections> Section{};
  double TopCovering = 0.0;
  double BottomCovering = 0.0;
  double SideCovering = 0.0;
  void Initialize() { *this = {}; }
};

// Columns and braces.
struct S_RcDesignColumn_D {
  S_REBAR_NUMBERTYPE_D MajorAxisBar;
  S_REBAR_NUMBERTYPE_D MinorAxisBar;
  S_REBAR_STIRRUPTYPE_D MajorStirrupBar;
  S_REBAR_STIRRUPTYPE_D MinorStirrupBar;
  double Covering = 0.0;
  void Initialize() { *this = {}; }
};

struct S_RcDesignWall_D {
  S_REBAR_SPACETYPE_D VerticalRebar;
  S_REBAR_SPACETYPE_D HorizontalRebar;
  double Dw = 0.0;
  double De = 0.0;
  void Initialize() { *this = {}; }
};

// Flat slabs and mats: the slab's (or mat's) key and its four part keys.
struct S_RcDesignFlatSlab_D {
  int DoesSlabAgreement = 0;
  UINT SlabKey = 0;
  std::vector<UINT> PartKeyList;
  std::vector<UINT> ZonePointList;
  double dDo = 0.0;
  void Initialize() { *this = {}; }
};

// One part of a flat slab or a mat.
struct S_RcDesignFlatSlabPart_D {
  int Location = 0;
  S_REBAR_NUMSPACETYPE_D Rebar;
  void Initialize() { *this = {}; }
};

// Isolated, line and pile footings: the depth and the bars of the two directions (for a line
// footing along the line and across it).
struct S_RcDesignIsoFoot_D {
  double Do = 0.0;
  S_REBAR_NUMSPACETYPE_D Rebar1;
  S_REBAR_NUMSPACETYPE_D Rebar2;
  void Initialize() { *this = {}; }
};

// Frame slabs and stairs: the slab type and five bars of each direction.
struct S_RcDesignRahmenSlab_D {
  static constexpr int kPositions = 5;
  std::string Type;
  std::array<S_REBAR_NUMSPACETYPE_D, kPositions> ShortDir{};
  std::array<S_REBAR_NUMSPACETYPE_D, kPositions> LongDir{};
  void Initialize() { *this = {}; }
};
