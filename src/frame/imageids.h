// The skin-dependent bitmap ids of the main frame: ribbon category strips, toolbars and pane
// icons, 48 entries with one id for the new skin and one for the old.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/types.h"

inline constexpr size_t kImageIdCount = 48;

struct T_IMAGE_ID_ENTRY {
  UINT nNewSkin;
  UINT nOldSkin;
};

// The table, by entry (CMainFrame::m_ImageIds[i] is entry i of the chosen skin).
const std::array<T_IMAGE_ID_ENTRY, kImageIdCount>& GetImageIdTable();
// The 48 ids of one skin.
std::array<UINT, kImageIdCount> MakeImageIds(bool bOldSkin);
// The new-skin id of a bitmap id of either skin: the entry's new-skin id for an old-skin id of
// the table, else the id itself (both skins draw the same pictures).
UINT GetNewSkinImageId(UINT nID);

// Entries of the application menu's and the categories' strips (small and large).
namespace imageentry {
inline constexpr size_t kStructureLarge = 0, kStructureSmall = 1;
inline constexpr size_t kAppMenuLarge = 2, kAppMenuSmall = 3;
inline constexpr size_t kHelpLarge = 4, kHelpSmall = 5;
inline constexpr size_t kInformationLarge = 6, kInformationSmall = 7;
inline constexpr size_t kModelingLarge = 8, kModelingSmall = 9;
inline constexpr size_t kExtraResultsLarge = 10, kExtraResultsSmall = 11;
inline constexpr size_t kResultLarge = 12, kResultSmall = 13;
inline constexpr size_t kToolsLarge = 14, kToolsSmall = 15;
inline constexpr size_t kViewLarge = 18, kViewSmall = 19;
inline constexpr size_t kWindowLarge = 20, kWindowSmall = 21;
}  // namespace imageentry
