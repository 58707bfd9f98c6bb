// The application look: the look command stored in the profile, and the visual manager that
// draws the program. The manager follows the skin choice of the model library, never the look.
#pragma once

#include "platform/base/types.h"

// The look commands of the look menu; 33071 is the look of a first start.
inline constexpr UINT ID_VIEW_APPLOOK_2000 = 33123;
inline constexpr UINT ID_VIEW_APPLOOK_2007_LUNA = 33070;
inline constexpr UINT ID_VIEW_APPLOOK_2007_OBSIDIAN = 33071;
inline constexpr UINT ID_VIEW_APPLOOK_2007_AQUA = 33072;
inline constexpr UINT kDefaultAppLook = ID_VIEW_APPLOOK_2007_OBSIDIAN;

// Where the look is kept.
inline constexpr const char* kAppLookSection = "DispOpt-General";
inline constexpr const char* kAppLookValue = "ApplicationLook";
inline constexpr const char* kUpPanelCaptionValue = "UpPanelCation";
inline constexpr const char* kWorkspaceSection = "Workspace";

// The manager and style library a skin asks for: style 5 and the classic manager with the old
// skin, style 4 and the standard manager with the new.
struct T_VISUAL_MANAGER_CHOICE {
  int nStyle = 4;
  bool bClassic = false;

  bool operator==(const T_VISUAL_MANAGER_CHOICE&) const = default;
};
T_VISUAL_MANAGER_CHOICE ChooseVisualManager(bool bOldSkin);

// Reads the look and the upper-panel caption switch from the profile (defaults 33071 and 0).
void ReadAppLookProfile(int& nLook, int& nCaption);
// Writes the look to the kit's workspace and to the profile.
void WriteAppLook(UINT nLook);

// Selects the style library and installs the manager of the current skin, then lets it read
// its style for the display in use. The choice it made.
T_VISUAL_MANAGER_CHOICE InstallVisualManager(int nBitsPerPixel, bool bHighContrast);
