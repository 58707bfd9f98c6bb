// The leading part of the per-group design and drawing records that the design and drawing
// services hand back (stairs, steel base plates, bolted connections): the group's name and
// number, its information block and two trailing integers.
#pragma once

#include <array>
#include <string>

// The information block of a group head: a text, three small numeric blocks, a large one and
// an integer, all zero and the text empty when constructed.
struct DGNKR_GROUP_INFO {
  std::string strText;
  std::array<double, 4> dBlock1{};
  std::array<double, 4> dBlock2{};
  std::array<double, 4> dBlock3{};
  std::array<double, 32> dValues{};
  int nValue = 0;

  DGNKR_GROUP_INFO();
  bool operator==(const DGNKR_GROUP_INFO&) const = default;
};

struct DGNKR_GROUP_HEAD {
  std::string strName;
  int nValue = 0;
  DGNKR_GROUP_INFO info;
  int nValue2 = 0;
  int nValue3 = 0;

  // Resets the head in place: texts empty, every number 0.
  void Initialize();
  bool operator==(const DGNKR_GROUP_HEAD&) const = default;
};
