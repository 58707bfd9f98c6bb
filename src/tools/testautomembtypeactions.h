// The actions of the developer dialog's combo box: their texts and numbers in the order the combo
// lists them (the number is the entry's item data and picks the action), and the profiler actions,
// which need no window.
//
// "View Analysis Model" is listed only when the test switch "VELOR" equals the developer code kept
// in the program's settings (section "Developer", value "DebugCode"); with no code set it never is.
#pragma once

#include <string>
#include <vector>

class CTestAutoMembTypeActions {
 public:
  enum : int {
    ACT_KXF_SHELL = 0,
    ACT_PRINT_CMD_LIST = 1,
    ACT_WALL_HINGE_SELECT = 2,
    ACT_CHECK_SLAB_OVERLAP = 3,
    ACT_CHECK_SLAB_INNER = 4,
    ACT_PERFORMANCE_TEST = 5,
    ACT_START_PROFILING = 6,
    ACT_STOP_PROFILING = 7,
    ACT_PRINT_PROFILING = 8,
    ACT_CLEAR_PROFILE_DATA = 9,
    ACT_CONTINUOUS_BEAM = 10,
    ACT_CONTINUOUS_COLUMN = 11,
    ACT_STATIC_LOAD_LABEL = 12,
    ACT_GENERATE_SIMPLE_MODEL = 13,
    ACT_PRINT_WUPS = 14,
    ACT_START_PROFILE = 15,
    ACT_STOP_PROFILE = 16,
    ACT_CLEAR_PROFILE = 17,
    ACT_PRINT_PROFILE_RESULT = 18,
    ACT_PRINT_DATABASE_INFO = 19,
    ACT_VIEW_STATE_TEST = 20,
    ACT_VIEW_ANALYSIS_MODEL = 21,
    ACT_DEFAULT_FINISHES = 22,
    ACT_RUN_DESIGN_ONLY = 23,
    ACT_RUN_ANALYSIS_ONLY = 24,
    ACT_EXPORT_DRAWING_DATA = 25,
    ACT_IMPORT_IFC = 26,
    ACT_STORY_COMPARE = 27,
    ACT_GROUP_COMPARE = 28,
    ACT_EDUCATION_EXPORT = 29,
  };

  struct Entry {
    std::string text;
    int nAction;
  };

  // The combo's entries, in order.
  static std::vector<Entry> GetEntries();
  // TRUE when a developer code is set and the test switch "VELOR" equals it.
  static bool IsDeveloperCodeGiven();

  // Runs a profiler action (start, stop, clear, print through either printer); false for any
  // other action, which is left to the caller.
  static bool RunProfilerAction(int nAction);

  // Where the developer code is kept.
  static const char* const kSettingsSection;
  static const char* const kDeveloperCodeValue;
};
