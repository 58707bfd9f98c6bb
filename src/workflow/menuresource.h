// The guided workflow's menus, kept as data files beside the program: "res/menus/<id>.json".
// A file holds {"menu": id, "items": [...]}; an item is {"text": ..., "id": n} (a command),
// {"text": ..., "items": [...]} (a sub-menu) or {} (a separator). Texts keep their "&" marks,
// "&&" and shortcut texts after a tab as the menus show them (docs/menus.md).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/types.h"
#include "src/common/menunode.h"

class CMenuResource {
 public:
  // The menu bar of the id as a node whose items are the top-level items; null when its file
  // is missing or unsound.
  static std::shared_ptr<const CMenuNode> Load(UINT nMenuID);
  // The same from a file; strError (when given) says why it failed.
  static std::shared_ptr<const CMenuNode> LoadFile(const std::filesystem::path& file, std::string* strError = nullptr);
  static std::filesystem::path GetMenuFile(UINT nMenuID);
};
