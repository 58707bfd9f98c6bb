// The rebar entries of the neutral file's design records.
#pragma once

#include <string>

#include "platform/base/types.h"

// A bar and its number.
struct S_REBAR_NUMBERTYPE_D {
  std::string strRebarName;
  int nNumber = 0;
  void Initialize() { *this = {}; }
};

// A bar and its spacing.
struct S_REBAR_SPACETYPE_D {
  std::string strRebarName;
  double dSpace = 0.0;
  void Initialize() { *this = {}; }
};

// A bar, its number and its spacing.
struct S_REBAR_NUMSPACETYPE_D {
  std::string strRebarName;
  int nNumber = 0;
  double dSpace = 0.0;
  void Initialize() { *this = {}; }
};

// A stirrup: held as bar, spacing, number; written as bar, number, spacing.
struct S_REBAR_STIRRUPTYPE_D {
  std::string strRebarName;
  double dSpace = 0.0;
  int nNumber = 0;
  void Initialize() { *this = {}; }
};
