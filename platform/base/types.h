// Basic value types and message constants shared by every layer.
#pragma once

#include <cstdint>

using UINT = unsigned int;
using DWORD = std::uint32_t;
using DWORD_PTR = std::uintptr_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
// A window handle: a small number the message queue hands out; 0 is no window.
using HWND = std::uint32_t;

#ifndef TRUE
// BOOL is an int and any nonzero value counts as true, so test against FALSE rather than TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

inline constexpr UINT WM_NULL = 0x0000;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_KEYF1 = 0x004D;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr UINT WM_MDIACTIVATE = 0x0222;
// Values from here up to 0x7FFF are for a program's own messages; the ids RegisterWindowMessage
// hands out start above them, at 0xC000.
inline constexpr UINT WM_USER = 0x0400;

inline constexpr UINT ID_FILE_NEW = 57600;
inline constexpr UINT ID_FILE_OPEN = 57601;
inline constexpr UINT ID_FILE_CLOSE = 57602;
inline constexpr UINT ID_FILE_SAVE = 57603;
inline constexpr UINT ID_FILE_SAVE_AS = 57604;
inline constexpr UINT ID_FILE_PRINT_SETUP = 57606;
inline constexpr UINT ID_EDIT_UNDO = 57643;
inline constexpr UINT ID_EDIT_REDO = 57644;
inline constexpr UINT ID_APP_ABOUT = 57664;
inline constexpr UINT ID_APP_EXIT = 57665;
inline constexpr UINT ID_HELP = 57670;

// Message box types and answers.
inline constexpr UINT MB_OK = 0x0000;
// The box type fills the lowest hex digit and the icon the next, so one of each can be combined:
// MB_YESNO | MB_ICONQUESTION is 0x24.
inline constexpr UINT MB_OKCANCEL = 0x0001;
inline constexpr UINT MB_YESNOCANCEL = 0x0003;
inline constexpr UINT MB_YESNO = 0x0004;
// Icons are values, not single bits: MB_ICONWARNING equals MB_ICONERROR | MB_ICONQUESTION, so
// compare the whole digit.
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;

constexpr UINT LOWORD(WPARAM w) { return static_cast<UINT>(w & 0xFFFF); }
constexpr UINT HIWORD(WPARAM w) { return static_cast<UINT>((w >> 16) & 0xFFFF); }
// Each half is cut to 16 bits, so 0x12345 is kept as 0x2345. MAKEWPARAM(57600, 1) gives 0x1E100,
// which LOWORD and HIWORD split back into 57600 and 1.
constexpr WPARAM MAKEWPARAM(UINT lo, UINT hi) { return (static_cast<WPARAM>(hi & 0xFFFF) << 16) | (lo & 0xFFFF); }

// A width and a height in pixels.
struct SIZE {
  int cx = 0;
  int cy = 0;
};
