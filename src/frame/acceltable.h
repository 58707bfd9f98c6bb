// The main frame's keyboard shortcuts (accelerator table 104): one row per key combination and
// the command it sends, in table order. The UI installs them as the frame's accelerators; the
// drop-down lists of the ribbon show them as texts (CConvertAccelIDToString).
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/types.h"

// Flags of an entry, as the system's accelerator tables have them.
inline constexpr std::uint8_t ACCEL_FVIRTKEY = 0x01;  // the key is a virtual-key code
inline constexpr std::uint8_t ACCEL_FSHIFT = 0x04;
inline constexpr std::uint8_t ACCEL_FCONTROL = 0x08;
inline constexpr std::uint8_t ACCEL_FALT = 0x10;

// Virtual-key codes the table uses besides digits ('0'..'9') and letters ('A'..'Z').
inline constexpr std::uint16_t VK_LEFT = 0x25;
inline constexpr std::uint16_t VK_UP = 0x26;
inline constexpr std::uint16_t VK_RIGHT = 0x27;
inline constexpr std::uint16_t VK_DOWN = 0x28;
inline constexpr std::uint16_t VK_NUMPAD0 = 0x60;
inline constexpr std::uint16_t VK_ADD = 0x6B;
inline constexpr std::uint16_t VK_SUBTRACT = 0x6D;
inline constexpr std::uint16_t VK_F1 = 0x70;  // VK_F1 + n - 1 is Fn

struct T_ACCEL_ENTRY {
  std::uint8_t fVirt;  // ACCEL_F* flags
  std::uint16_t key;   // virtual-key code
  UINT cmd;            // the command sent
};

// Accelerator table 104, 55 entries in table order (a command may have two entries).
std::span<const T_ACCEL_ENTRY> GetMainFrameAccelTable();
