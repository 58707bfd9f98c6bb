/*
 * Turns virtual-key codes into accelerator texts and holds the pointer to the live hot-key object.
 * FormatKey relies on GetKeyName and adds the modifiers in front.
 */
#include "modalhotkey.h"

// Constant-initialised, so it is already null before any constructor can set it, even during
// static start-up.
CModalDlgHotKey* CModalDlgHotKey::m_pInstance = nullptr;

std::string CModalDlgHotKey::GetKeyName(UINT nKeyCode) {
  switch (nKeyCode) {
    case 0x08: return "Backspace";
    case 0x13: return "Pause";
    case 0x21: return "Page Up";
    case 0x22: return "Page Down";
    case 0x23: return "End";
    case 0x24: return "Home";
    case 0x25: return "Left";
    case 0x26: return "Up";
    case 0x27: return "Right";
    case 0x28: return "Down";
    case 0x2B: return "Exe";
    case 0x2D: return "Ins";
    case 0x2E: return "Del";
    case 0x30: return "Zero";
    case 0x6A: return "Num *";
    case 0x6B: return "Num +";
    case 0x6D: return "Num -";
    case 0x6E: return "Num Del";
    case 0x6F: return "Num /";
    case 0xC0: return "`";
    default: break;
  }
  // The codes of the digits and letters equal their ASCII characters, so the code itself is the
  // name; 0x30 was answered above.
  if (nKeyCode >= 0x31 && nKeyCode <= 0x39) return std::string(1, static_cast<char>(nKeyCode));
  if (nKeyCode >= 0x41 && nKeyCode <= 0x5A) return std::string(1, static_cast<char>(nKeyCode));
  if (nKeyCode >= 0x60 && nKeyCode <= 0x69) return "Num " + std::to_string(nKeyCode - 0x60);
  // Counted from F1 at 0x70: 0x72 gives 2 + 1, "F3".
  if (nKeyCode >= 0x70 && nKeyCode <= 0x7F) return "F" + std::to_string(nKeyCode - 0x70 + 1);
  return {};
}

std::string CModalDlgHotKey::FormatKey(const T_KEYMSG& key) {
  const std::string name = GetKeyName(key.nKeyCode);
  // Modifiers alone make no text. With Ctrl and Alt held, 0x63 gives "Ctrl+Alt+Num 3", but 0x6C
  // has no name and gives an empty string.
  if (name.empty()) return {};
  std::string text;
  if (key.bCtrl) text += "Ctrl+";
  if (key.bAlt) text += "Alt+";
  if (key.bShift) text += "Shift+";
  return text + name;
}
