// A menu without the toolkit: an item is a command (its id) or a sub-menu (its items); a
// separator has no text. The menu-path tool and the guided workflow's menu trees read it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct CMenuNode {
  std::string strText;
  UINT nID = 0;
  bool bPopup = false;
  std::vector<CMenuNode> items;

  static CMenuNode Command(std::string text, UINT nID) { return CMenuNode{std::move(text), nID, false, {}}; }
  static CMenuNode Popup(std::string text, std::vector<CMenuNode> items) {
    return CMenuNode{std::move(text), 0, true, std::move(items)};
  }
  static CMenuNode Separator() { return CMenuNode{}; }
  bool IsSeparator() const { return !bPopup && strText.empty() && nID == 0; }
};
