// Window messages of the model views' mouse and keys, with their parameters: a client point
// travels in lParam as x in the low word and y in the high word, each a signed 16-bit number
// (a point left of or above the window, under capture, is negative).
#pragma once

#include "platform/base/types.h"

inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_KEYUP = 0x0101;
inline constexpr UINT WM_CHAR = 0x0102;
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_RBUTTONUP = 0x0205;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDOWN = 0x0207;
inline constexpr UINT WM_MOUSEWHEEL = 0x020A;

// Mouse-key flags of a mouse message's wParam.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// Virtual key codes of the keys the views know.
inline constexpr UINT kViewKeyEscape = 27;
inline constexpr UINT kViewKeyDelete = 46;

inline constexpr LPARAM MakePointParam(int x, int y) {
  return static_cast<LPARAM>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
// The signed x and y of a packed point.
inline constexpr int PointParamX(LPARAM l) { return static_cast<std::int16_t>(static_cast<std::uint32_t>(l) & 0xFFFF); }
inline constexpr int PointParamY(LPARAM l) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(l) >> 16) & 0xFFFF);
}
// The signed wheel delta in the high word of a wheel message's wParam.
inline constexpr int WheelDeltaParam(WPARAM w) {
  return static_cast<std::int16_t>((static_cast<std::uint32_t>(w) >> 16) & 0xFFFF);
}
