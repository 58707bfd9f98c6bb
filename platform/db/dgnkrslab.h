// The design records that the slab design hands out and that the neutral file, the calculation
// report and the drawing-data export read: the common leading part, the design-section
// preference block, the slab design report with its zones, the group head and the slab group
// summary. Every record owns its texts and lists; copying one copies every list at the source's
// length. Defaults are those of each constructor and of Initialize.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/dbrebartool.h"
#include "platform/db/dgnkrgroup.h"

// One steel section item.
struct DGNSTL_SECTION {
  std::string strName1;
  std::string strName2;
  std::uint8_t bFlag = 0;
  int nValue = 1;
  std::array<double, 9> dValues{};
  std::string strName3;
  std::uint8_t bFlag2 = 0;
  std::array<double, 5> dValues2{};
};

// One stud-bolt item.
struct DGNSTL_STUD_BOLT {
  std::string strName;
  double dValue = 0.0;
};

// One rebar option item.
struct DGNGEN_DGN_OPTION_REBAR_INFO {
  std::string strName;
  std::array<double, 4> dValues{};
};

// List items of the design, copied as whole items.
struct DGNGEN_PREF_DESIGN_SECTION_SHEAR_LEG1 {
  std::array<double, 4> dValues{};
};
struct DGNGEN_PREF_DESIGN_SECTION_SHEAR_BAR1 {
  std::string strName;
  std::array<double, 4> dValues{};
};
struct DGNGEN_PREF_DESIGN_SECTION_REBAR_ZONE {
  std::string strName;
  std::array<double, 4> dValues{};
};
struct DGN_POINT3D {
  double x = 0.0, y = 0.0, z = 0.0;
};
struct DGNKR_SLAB_GENSECT_BEAM {
  std::array<double, 4> dValues{};
};
struct DGNKR_SLAB_PUNCHING_FORCE {
  std::array<double, 4> dValues{};
};

// A section block of the common part.
struct DGNKR_SECTION_BLOCK {
  std::array<std::string, 3> texts;
  std::vector<DGNSTL_SECTION> sections1;
  std::vector<DGNSTL_SECTION> sections2;
  std::vector<double> values;
};

// The leading part of the slab and base-plate reports.
struct DGNKR_COMMON {
  static constexpr int kPrefBlocks = 6;
  struct NAMED {
    std::string strName;
    int nValue = 0;
  };
  struct FLAGGED {
    std::uint8_t bFlag = 0;
    std::array<double, 9> dValues{};
  };
  struct PREF {
    std::uint8_t bFlag = 0;
    double dRatio = 0.04;
    std::array<double, 6> dValues{};
  };

  int nKey = 0;
  std::array<NAMED, 12> named{};
  std::array<FLAGGED, 6> flagged{};
  std::array<std::string, 4> texts;
  std::array<int, 4> ints{};
  std::array<PREF, kPrefBlocks> prefs{};
  // The text block.
  std::string strText;
  int nTextValue = 0;
  std::array<std::string, 50> textList;
  std::uint8_t bTextFlag1 = 0;
  std::uint8_t bTextFlag2 = 1;
  std::vector<double> textValues1;
  std::vector<double> textValues2;
  std::vector<double> textValues3;
  std::string strOption;
  std::vector<DGNGEN_DGN_OPTION_REBAR_INFO> options;
  DGNKR_SECTION_BLOCK section1;
  std::vector<DGNSTL_STUD_BOLT> studBolts;
  DGNKR_SECTION_BLOCK section2;

  DGNKR_COMMON() { Initialize(); }
  void Initialize() { *this = DGNKR_COMMON(0); }

 private:
  explicit DGNKR_COMMON(int) {}
};

// The body of the design-section preference block.
struct DGNKR_SECT_PREF_DATA {
  int nValue = 0;
  std::array<double, 8> dValues{};
  double dFactor = 1.5;
  std::array<std::string, 2> texts;
  int nValue2 = 0;
  std::vector<DGNGEN_PREF_DESIGN_SECTION_SHEAR_LEG1> legs;
  int nBarCount = 0;
  std::vector<DGNGEN_PREF_DESIGN_SECTION_SHEAR_BAR1> bars;
  int nZoneCount1 = 0;
  int nZoneCount2 = 0;
  std::vector<DGNGEN_PREF_DESIGN_SECTION_REBAR_ZONE> zones;
  std::array<double, 4> dTrailing{};
  void Initialize() { *this = DGNKR_SECT_PREF_DATA{}; }
};

struct DGNKR_SECT_PREF {
  short nFlag = 0;
  DGNKR_SECT_PREF_DATA data;
};

// A rebar item of the slab report: two bars, each with its spacing as the seventh value.
struct DGNKR_SLAB_REBAR {
  struct BAR {
    std::string strName;
    int nValue = 0;
    std::array<double, 7> dValues{};  // [6] the spacing
    double Space() const { return dValues[6]; }
  };
  std::string strName;
  std::array<double, 2> dValues{};
  BAR bar1;
  BAR bar2;
};

// One zone of the slab report: positions 1 to 3.
struct DGNKR_SLAB_ZONE_DATA {
  std::array<double, 2> dZone{};
  std::uint8_t bFlag = 0;
  std::array<DGNKR_SLAB_REBAR, 3> rebars{};
  std::array<double, 4> dTrailing{};
  // With nFlag 0 the zone values and the flag as well.
  void Reset(int nFlag);
};

struct DGNKR_SLAB_GENSECT {
  int nValue = 0;
  double dValue = 0.0;
  std::vector<DGN_POINT3D> points;
  std::vector<DGNKR_SLAB_GENSECT_BEAM> beams;
  int nValue2 = 0;
  std::array<double, 12> dValues{};
};

struct DGNKR_SLAB_PUNCHING {
  std::array<int, 3> ints{};
  std::array<double, 4> dValues{};
  std::vector<DGNKR_SLAB_PUNCHING_FORCE> forces;
  std::uint8_t bFlag = 0;
  std::array<DGNKR_SLAB_REBAR, 4> rebars{};
};

struct DGNKR_SLAB_CHECK {
  std::array<int, 2> ints{};
  std::array<std::string, 2> texts;
  int nValue = 0;
  double dRatio = 0.5;
  std::array<double, 15> dValues{};
  double dTolerance = 0.001;
  int nValue2 = 0;
  double dLimit1 = 360.0;
  double dLimit2 = 180.0;
};

// The slab design report of one slab group.
struct DGNKR_SLAB {
  static constexpr int kFlags = 28;
  static constexpr int kZones = 6;  // short-direction zones 1 to 3, then long-direction zones 1 to 3

  DGNKR_COMMON common;
  std::array<std::uint8_t, kFlags> flags{};
  DGNKR_SECT_PREF pref;
  std::array<double, 8> dValues{};
  int nSlabType = 0;  // 0 A, 1 B, 2 C
  int nValue = 0;
  std::array<DGNKR_SLAB_ZONE_DATA, kZones> zones{};
  std::array<double, 8> dBlock{};  // [0] and [1]: the two values the summary takes
  std::string strText;
  DGNKR_SLAB_GENSECT genSect;
  DGNKR_SLAB_PUNCHING punching;
  DGNKR_SLAB_CHECK check;
  const void* pDesign = nullptr;  // the design's own, copied and never freed

  DGNKR_SLAB() { Initialize(); }
  void Initialize();
};

// One zone of the slab group summary.
struct DGNKR_SLAB_ZONE {
  std::array<double, 2> dZone{};
  std::array<T_GSLAB_REBAR, 3> rebars{};
  int nFlag = 0;
  void Initialize() { *this = DGNKR_SLAB_ZONE{}; }
};

// The slab group summary.
struct DGNKR_SLAB_GROUP {
  DGNKR_GROUP_HEAD head;
  std::array<double, 6> dValues{0.0, 0.0, 1.0, 0.0, 0.0, 0.0};  // [0] and [1] filled from the report
  int nSlabType = 0;
  std::array<DGNKR_SLAB_ZONE, DGNKR_SLAB::kZones> zones{};
  std::array<std::uint8_t, 16> block{};
  std::array<int, 2> ints{};
  std::string strText;
  std::array<int, 3> ints2{};
};
