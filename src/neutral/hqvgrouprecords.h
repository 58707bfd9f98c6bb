// The group and sub-group records of the building neutral file's DesignDB. Every group record
// is keyed by S_Group_K and every sub-group record by S_SubGroup_K: the group's key in the
// model's group table. A sub-group names the group it belongs to (GroupK) and lists its members.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

using S_Group_K = UINT;
using S_SubGroup_K = UINT;

// A beam, column, brace, slab or wall group: a type code and a name.
struct S_TypedGroup_D {
  int Type = 0;
  std::string Name;
};
struct S_BeamGroup_D : S_TypedGroup_D {
  void Initialize() { *this = {}; }
};
struct S_ColumnGroup_D : S_TypedGroup_D {
  void Initialize() { *this = {}; }
};
struct S_BraceGroup_D : S_TypedGroup_D {
  void Initialize() { *this = {}; }
};
struct S_SlabGroup_D : S_TypedGroup_D {
  void Initialize() { *this = {}; }
};
struct S_WallGroup_D : S_TypedGroup_D {
  void Initialize() { *this = {}; }
};

struct S_BeamSubGroup_D {
  UINT GroupK = 0;
  std::string Name;
  std::vector<UINT> BeamList;
  void Initialize() { *this = {}; }
};
struct S_ColumnSubGroup_D {
  UINT GroupK = 0;
  std::string Name;
  std::vector<UINT> ColumnList;
  void Initialize() { *this = {}; }
};
struct S_BraceSubGroup_D {
  UINT GroupK = 0;
  std::string Name;
  std::vector<UINT> BraceList;
  void Initialize() { *this = {}; }
};
struct S_SlabSubGroup_D {
  UINT GroupK = 0;
  std::string Name;
  std::vector<UINT> SlabList;
  void Initialize() { *this = {}; }
};
struct S_WallSubGroup_D {
  UINT GroupK = 0;
  std::string Name;
  std::vector<UINT> WallList;
  void Initialize() { *this = {}; }
};

struct S_IsoFootGroup_D {
  std::string Name;
  std::vector<UINT> IsoFootList;
  void Initialize() { *this = {}; }
};
struct S_LineFootGroup_D {
  std::string Name;
  std::vector<UINT> LineFootList;
  void Initialize() { *this = {}; }
};
struct S_PileFootGroup_D {
  std::string Name;
  std::vector<UINT> PileFootList;
  void Initialize() { *this = {}; }
};
struct S_StairGroup_D {
  std::string Name;
  std::vector<UINT> StairList;
  void Initialize() { *this = {}; }
};
