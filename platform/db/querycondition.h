// What a view is asked to show or pick: a kind (2 materials, 3 sections, 4 thicknesses, 21
// stories, 22 stories by plan, 44 releases, ...), two flags and the keys as texts.
#pragma once

#include <string>
#include <vector>

struct CQueryCondition {
  int nKind = 0;
  int nFlag1 = 0;
  std::vector<std::string> keys;
  int nFlag2 = 0;
};
