/*
 * Turns accelerator rows into shortcut texts and answers lookups by command. The constructors fill
 * the map once through LoadAccelTable, which takes key names from GetKeyName; Lookup then only
 * reads it. GetAccelIDToString builds the shared instance on its first call and also publishes it
 * through g_pAccelIDToString.
 */
#include "convertaccelidtostring.h"

#include <memory>

CConvertAccelIDToString* g_pAccelIDToString = nullptr;

CConvertAccelIDToString::CConvertAccelIDToString() { LoadAccelTable(GetMainFrameAccelTable()); }

CConvertAccelIDToString::CConvertAccelIDToString(std::span<const T_ACCEL_ENTRY> table) { LoadAccelTable(table); }

void CConvertAccelIDToString::LoadAccelTable(std::span<const T_ACCEL_ENTRY> table) {
  m_map.clear();
  for (const T_ACCEL_ENTRY& e : table) {
    std::string text;
    // Modifiers count only for virtual-key entries. For example, Ctrl and Alt with VK_DOWN give
    // "Ctrl+Alt+Down".
    if (e.fVirt & ACCEL_FVIRTKEY) {
      if (e.fVirt & ACCEL_FCONTROL) text += "Ctrl+";
      if (e.fVirt & ACCEL_FALT) text += "Alt+";
      if (e.fVirt & ACCEL_FSHIFT) text += "Shift+";
    }
    text += GetKeyName(e.key);
    // Assignment overwrites, unlike insert: command 32828 first gets "Ctrl+Zero" from '0', then
    // "Ctrl+Num 0" from the numpad row.
    if (!text.empty()) m_map[e.cmd] = text;
  }
}

BOOL CConvertAccelIDToString::Lookup(UINT nID, std::string& text) const {
  const auto it = m_map.find(nID);
  if (it == m_map.end()) return FALSE;
  text = it->second;
  return TRUE;
}

std::string CConvertAccelIDToString::GetKeyName(std::uint16_t vk) {
  switch (vk) {
    case 0x08:
      return "Backspace";
    case 0x13:
      return "Pause";
    case 0x21:
      return "Page Up";
    case 0x22:
      return "Page Down";
    case 0x23:
      return "End";
    case 0x24:
      return "Home";
    case 0x25:
      return "Left";
    case 0x26:
      return "Up";
    case 0x27:
      return "Right";
    case 0x28:
      return "Down";
    case 0x2B:
      return "Exe";
    case 0x2D:
      return "Ins";
    case 0x2E:
      return "Del";
    case 0x30:
      return "Zero";
    case 0x6A:
      return "Num *";
    case 0x6B:
      return "Num +";
    case 0x6D:
      return "Num -";
    case 0x6E:
      return "Num Del";
    case 0x6F:
      return "Num /";
    case 0xC0:
      return "`";
    default:
      break;
  }
  // Codes of digits and letters equal their ASCII characters, so they convert directly. 0x30 never
  // gets here, as the switch has already named it "Zero".
  if (vk >= 0x31 && vk <= 0x39) return std::string(1, static_cast<char>(vk));
  if (vk >= 0x41 && vk <= 0x5A) return std::string(1, static_cast<char>(vk));
  // The offset from 0x60 is the digit: 0x65 gives '0' + 5, so "Num 5".
  if (vk >= 0x60 && vk <= 0x69) return "Num " + std::string(1, static_cast<char>('0' + (vk - 0x60)));
  // Counts from 1: 0x79 - 0x70 + 1 is 10, so "F10".
  if (vk >= 0x70 && vk <= 0x7F) return "F" + std::to_string(vk - 0x70 + 1);
  return {};
}

CConvertAccelIDToString* GetAccelIDToString() {
  // Made once and kept until the process ends.
  static const std::unique_ptr<CConvertAccelIDToString> instance = [] {
    auto p = std::make_unique<CConvertAccelIDToString>();
    // A borrowed pointer, null until the first call of GetAccelIDToString; the static unique_ptr
    // keeps ownership, so nobody may delete it.
    g_pAccelIDToString = p.get();
    return p;
  }();
  return instance.get();
}
