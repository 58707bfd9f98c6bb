// The story nodes of the analysis model: for each story, the top nodes of its columns and the top
// corners of its walls, each with its lower node (the bottom of the same member). Only stories
// that have such nodes are listed (not the base story of a plain frame), lowest level first.
// Story displacements and drifts are taken at these nodes; the top story is the last listed.
#pragma once

#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

struct T_STORY_NODE {
  UINT nNodeK = 0;
  UINT nLowerK = 0;
  bool operator==(const T_STORY_NODE&) const = default;
};

struct T_STORY_NODE_SET {
  UINT nStorK = 0;
  UINT nMdulK = 0;
  double dLevel = 0.0;  // the story's level, current length unit
  std::vector<T_STORY_NODE> nodes;  // a node once, in the order of its first member's key
};

class CStoryNodes {
 public:
  // The story nodes of the analysis model of post; empty without one.
  static std::vector<T_STORY_NODE_SET> Collect(const DB_CDataBase& post);

  // The families of analysis members by member type.
  static bool IsColumnType(int nType) { return nType == 101 || nType == 102 || nType == 105; }
  static bool IsBraceType(int nType) { return nType == 206 || nType == 233 || nType == 252; }
  static bool IsWallType(int nType) { return nType == 202 || (nType >= 216 && nType <= 219); }
  static bool IsSlabType(int nType) { return nType == 301 || nType == 306 || (nType >= 314 && nType <= 316); }
  static bool IsBeamType(int nType);
};
