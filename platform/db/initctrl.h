// The user's preferences, kept in the user profile under "Software\VELOR\Calyra\Preference"
// (lengths in millimetres there, in the current length unit in the record).
// The tooltip options live in the application's view settings, where the ribbon reads them.
#pragma once

#include <array>
#include <string>

#include "platform/base/types.h"

struct T_PREFERENCE {
  static constexpr int MATCH_COUNT = 20;
  static constexpr int USER_INFO_COUNT = 8;

  // The user's information, texts 1 to 8 ("UserInfo1" ... in the profile): 1 office name, 2 its
  // address, 3 its telephone number, 4 a text for report covers, 5 the designer's name, 6 not
  // used, 7 the designer's seal or signature picture, 8 the user's logo file.
  std::array<std::string, USER_INFO_COUNT> strUserInfo;
  // Text n (1 to 8); empty for any other n.
  const std::string& GetUserInfo(int n) const;

  double dGridSpacingX = 1000.0;   // point-grid snap spacing
  double dGridSpacingY = 1000.0;
  int nEqualSpacing = 1;           // Y spacing follows X
  double dLevelMoveLimit = 3000.0;  // largest distance of a level move
  double dLengthTolerance = 1.0;    // division at wall openings
  double dZeroTolerance = 1e-6;     // a value this close to another counts as equal (no unit)
  // Attribute groups that matching member attributes copies, in order (non-zero = copy).
  std::array<int, MATCH_COUNT> nMatch{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // Tooltip options, kept in the view settings ("ENV_VIEW") of the application's profile key:
  // show tooltips ("Tooltip"), function descriptions in ribbon tooltips ("Tooltip_menu"),
  // structural-term descriptions in dialogs ("Tooltip_term"). Non-zero = on.
  int nShowToolTip = 1;
  int nShowRibbonDescription = 1;
  int nShowDialogTerm = 1;
  // The grade marks of slab bars in exported design data: with the switch set, a bar whose
  // nominal diameter (mm) is at least the threshold (a number as text) takes the first grade,
  // a thinner one the second; a grade "HD" puts "H" before the bar's name.
  std::string strRebarGradeThreshold;
  int nUseRebarGrade = 0;
  std::string strRebarGrade1;
  std::string strRebarGrade2;

  // The defaults, with the lengths in the current length unit.
  void Initialize();
  bool operator==(const T_PREFERENCE&) const = default;
};

class CInitCtrl {
 public:
  static constexpr const char* kPreferenceKey = "Software\\VELOR\\Calyra\\Preference";
  // The profile section of the tooltip options: the application's key + "\\ENV_VIEW".
  static std::string GetViewSettingsKey();

  // Reads the preferences from the profile; a value that is missing or not a number takes its
  // default. Lengths come in the current length unit. Always TRUE.
  static BOOL GetPreference(T_PREFERENCE& pref);
  // Writes every value of the record to the profile (lengths in millimetres). The three flags
  // are the callers' (1, 1, 1) and select nothing: every call writes the whole record. FALSE
  // when the profile could not be written.
  static BOOL SetPreference(const T_PREFERENCE& pref, int nFlag1 = 1, int nFlag2 = 1, int nFlag3 = 1);
};
