// While a modal dialog of the framework is open, the program's hot keys must still reach the
// main frame. The program makes one object of a derived class at start-up that tells whether a
// key is one of them; the dialogs find it through m_pInstance.
#pragma once

#include <string>

#include "types.h"

// A key as the keyboard gave it: a virtual-key code ('A'..'Z', '0'..'9', 0x70 for F1, ...) and
// the modifier keys held with it.
struct T_KEYMSG {
  UINT nKeyCode = 0;
  bool bAlt = false;
  bool bCtrl = false;
  bool bShift = false;
};

class CModalDlgHotKey {
 public:
  // The object alive now (the last one made), or null.
  static CModalDlgHotKey* m_pInstance;

  CModalDlgHotKey() { m_pInstance = this; }
  virtual ~CModalDlgHotKey() {
    if (m_pInstance == this) m_pInstance = nullptr;
  }
  CModalDlgHotKey(const CModalDlgHotKey&) = delete;
  CModalDlgHotKey& operator=(const CModalDlgHotKey&) = delete;

  virtual BOOL IsHotKey(const T_KEYMSG& key) = 0;
  // The command a hot key stands for; 0 when the key is none.
  virtual UINT GetHotKeyCommand(const T_KEYMSG& key) = 0;

  // The accelerator text of a key: "Ctrl+", "Alt+", "Shift+" in this order for the modifiers
  // held, then the key's name ("Ctrl+Shift+F2", "Alt+Down", "Ctrl+Num +"). Empty for a key
  // without a name (see GetKeyName).
  static std::string FormatKey(const T_KEYMSG& key);
  // The name of a virtual-key code: "A".."Z", "1".."9", "Zero", "F1".."F16", "Num 0".."Num 9",
  // "Num *", "Num +", "Num -", "Num Del", "Num /", "Backspace", "Pause", "Page Up",
  // "Page Down", "End", "Home", "Left", "Up", "Right", "Down", "Exe", "Ins", "Del", "`";
  // empty for every other code.
  static std::string GetKeyName(UINT nKeyCode);
};
