// The user's preferences, kept in the user profile under "Software\VELOR\Calyra\Preference"
// (lengths in millimetres there, in the current length unit in the record).
#pragma once

#include <array>

#include "platform/base/types.h"

struct T_PREFERENCE {
  static constexpr int MATCH_COUNT = 20;

  double dGridSpacingX = 1000.0;   // point-grid snap spacing
  double dGridSpacingY = 1000.0;
  int nEqualSpacing = 1;           // Y spacing follows X
  double dLevelMoveLimit = 3000.0;  // largest distance of a level move
  double dLengthTolerance = 1.0;    // division at wall openings
  // Attribute groups that matching member attributes copies, in order (non-zero = copy).
  std::array<int, MATCH_COUNT> nMatch{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

  // The defaults, with the lengths in the current length unit.
  void Initialize();
  bool operator==(const T_PREFERENCE&) const = default;
};

class CInitCtrl {
 public:
  static constexpr const char* kPreferenceKey = "Software\\VELOR\\Calyra\\Preference";

  // Reads the preferences from the profile; a value that is missing or not a number takes its
  // default. Lengths come in the current length unit. Always TRUE.
  static BOOL GetPreference(T_PREFERENCE& pref);
  // Writes every value of the record to the profile (lengths in millimetres). The three flags
  // are the callers' (1, 1, 1) and select nothing: every call writes the whole record. FALSE
  // when the profile could not be written.
  static BOOL SetPreference(const T_PREFERENCE& pref, int nFlag1 = 1, int nFlag2 = 1, int nFlag3 = 1);
};
