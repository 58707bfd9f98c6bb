// Command ids and program names that several folders share.
#pragma once

#include "platform/base/types.h"

// Application commands.
inline constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
inline constexpr UINT ID_SHOW_START_PAGE = 33168;
inline constexpr UINT ID_AUTO_VERIFY_RESULTS = 34374;

// Result fixtures (developer commands of the Help category, switch "EnableResultFixture").
inline constexpr UINT ID_RESULT_FIXTURE_LOAD = 39990;
inline constexpr UINT ID_RESULT_FIXTURE_SAVE = 39991;

// The file manager beside the program that the Directory command starts.
inline constexpr const char* FILE_BROWSER_NAME = "FileBrowser.exe";
