// The shortcut text of each command of the main frame's accelerator table ("Ctrl+S", "F10",
// "Ctrl+Num 0"), shown beside the items of the ribbon's drop-down lists.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

#include "platform/base/types.h"
#include "src/frame/acceltable.h"

class CConvertAccelIDToString {
 public:
  // Reads the main frame's accelerator table.
  CConvertAccelIDToString();
  // Reads the given table instead (tests).
  explicit CConvertAccelIDToString(std::span<const T_ACCEL_ENTRY> table);
  virtual ~CConvertAccelIDToString() = default;

  // TRUE and the text when the command has a shortcut; FALSE and the text untouched otherwise.
  BOOL Lookup(UINT nID, std::string& text) const;
  // The name of a virtual key ("Page Up", "Zero", "A", "Num +", "F10"); empty for keys without
  // a name.
  static std::string GetKeyName(std::uint16_t vk);

 private:
  // Modifiers "Ctrl+", "Alt+", "Shift+" always in this order, then the key's name; a later entry
  // of a command replaces an earlier one; an empty text is not stored.
  void LoadAccelTable(std::span<const T_ACCEL_ENTRY> table);

  std::unordered_map<UINT, std::string> m_map;
};

// The one instance of the process, made (and the table read) on first use.
CConvertAccelIDToString* GetAccelIDToString();
// The instance once made, else null.
extern CConvertAccelIDToString* g_pAccelIDToString;
