/*
 * Translates the frame's shortcut table entry by entry: modifiers become flags, the key becomes a
 * toolkit code and the command a toolkit id. Entries whose key has no translation are dropped, so
 * the installed table can be shorter than the source.
 */
#include "frameaccelerators.h"

#include <wx/window.h>

#include "platform/ui/wxbridge.h"

bool MakeFrameAccelEntry(const T_ACCEL_ENTRY& entry, wxAcceleratorEntry& out) {
  int flags = wxACCEL_NORMAL;
  if (entry.fVirt & ACCEL_FCONTROL) flags |= wxACCEL_CTRL;
  if (entry.fVirt & ACCEL_FALT) flags |= wxACCEL_ALT;
  if (entry.fVirt & ACCEL_FSHIFT) flags |= wxACCEL_SHIFT;
  const int vk = entry.key;
  int code = 0;
  // Without the virtual-key flag the value is a character and is taken unchanged, before the key
  // ranges are tried.
  if (!(entry.fVirt & ACCEL_FVIRTKEY)) {
    code = vk;  // a character
  } else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
    code = vk;
  } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
    // Both sides number the keypad digits in sequence: VK_NUMPAD0 + 5 becomes WXK_NUMPAD0 + 5. The
    // function keys below work alike, up to F24.
    code = WXK_NUMPAD0 + (vk - VK_NUMPAD0);
  } else if (vk >= VK_F1 && vk < VK_F1 + 24) {
    code = WXK_F1 + (vk - VK_F1);
  } else {
    switch (vk) {
      case VK_LEFT:
        code = WXK_LEFT;
        break;
      case VK_UP:
        code = WXK_UP;
        break;
      case VK_RIGHT:
        code = WXK_RIGHT;
        break;
      case VK_DOWN:
        code = WXK_DOWN;
        break;
      case VK_ADD:
        code = WXK_NUMPAD_ADD;
        break;
      case VK_SUBTRACT:
        code = WXK_NUMPAD_SUBTRACT;
        break;
      default:
        // Leaves out untouched; a new key needs a case above.
        return false;
    }
  }
  out.Set(flags, code, calyra::ui::WxIdFor(entry.cmd));
  return true;
}

std::vector<wxAcceleratorEntry> MakeFrameAccelEntries() {
  std::vector<wxAcceleratorEntry> entries;
  for (const T_ACCEL_ENTRY& e : GetMainFrameAccelTable()) {
    wxAcceleratorEntry a;
    if (MakeFrameAccelEntry(e, a)) entries.push_back(a);
  }
  return entries;
}

void InstallFrameAccelerators(wxWindow& frame) {
  const std::vector<wxAcceleratorEntry> entries = MakeFrameAccelEntries();
  frame.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));
}
