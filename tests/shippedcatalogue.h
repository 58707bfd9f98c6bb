// The program's message catalogue (res/messages of the source tree), for tests that read texts.
#pragma once

#include <filesystem>

#include "platform/base/msgdll.h"

inline bool LoadShippedCatalogue() {
  return CMsgDll::LoadCatalogue(std::filesystem::path(CALYRA_SOURCE_DIR) / CMsgDll::kCatalogueFolder);
}
