/*
 * Keeps the main frame's shortcuts as rows built at compile time and hands them out as a read-only
 * view, without copying. Row order matters to CConvertAccelIDToString, which keeps one text per
 * command and lets the last row win.
 */
#include "acceltable.h"

#include <array>

namespace {

// Short names for the flags keep the rows readable. Each row carries V, and the text conversion
// depends on it: without that bit it leaves out the modifiers.
constexpr std::uint8_t V = ACCEL_FVIRTKEY;
constexpr std::uint8_t Ctrl = ACCEL_FCONTROL;
constexpr std::uint8_t Alt = ACCEL_FALT;
constexpr std::uint8_t Shift = ACCEL_FSHIFT;

// The function key Fn.
constexpr std::uint16_t F(int n) { return static_cast<std::uint16_t>(VK_F1 + n - 1); }

// The size must follow the rows: too many do not compile, too few leave zeroed entries at the end.
// Command 32828 stands twice, under '0' and VK_NUMPAD0, so its shown text comes from the later
// numpad row.
constexpr std::array<T_ACCEL_ENTRY, 55> kTable = {{
    {V | Ctrl, '0', 32828},
    {V | Ctrl, '5', 34878},
    {V | Ctrl, '6', 34880},
    {V | Ctrl, 'A', 33034},
    {V | Ctrl | Shift, 'A', 33047},
    {V | Ctrl, 'B', 33020},
    {V | Ctrl | Shift, 'B', 32790},
    {V | Ctrl, 'D', 34538},
    {V | Ctrl | Shift, 'D', 32821},
    {V | Ctrl, 'E', 33060},
    {V | Ctrl | Shift, 'E', 32796},
    {V | Ctrl | Shift, 'F', 32795},
    {V | Ctrl, 'H', 33024},
    {V | Ctrl | Shift, 'I', 32788},
    {V | Ctrl, 'J', 33023},
    {V | Ctrl | Shift, 'L', 32792},
    {V | Ctrl, 'N', 57600},
    {V | Ctrl, 'O', 57601},
    {V | Ctrl, 'P', 57607},
    {V | Ctrl, 'Q', 33042},
    {V | Ctrl | Shift, 'Q', 33049},
    {V | Ctrl | Shift, 'R', 32794},
    {V | Ctrl, 'S', 57603},
    {V | Ctrl | Shift, 'T', 32789},
    {V | Ctrl, 'U', 33041},
    {V | Ctrl, VK_ADD, 32778},
    {V | Ctrl, VK_DOWN, 32783},
    {V | Ctrl | Alt, VK_DOWN, 32787},
    {V | Shift, F(1), 34681},
    {V, F(10), 33146},
    {V, F(2), 33044},
    {V | Ctrl, F(2), 33045},
    {V | Shift, F(2), 34683},
    {V, F(3), 34873},
    {V | Shift, F(3), 34684},
    {V, F(4), 34833},
    {V | Shift, F(4), 34685},
    {V, F(5), 34824},
    {V, F(6), 34919},
    {V | Shift, F(6), 34928},
    {V, F(7), 33052},
    {V | Shift, F(7), 57664},
    {V, F(8), 34444},
    {V, F(9), 33054},
    {V | Ctrl, VK_LEFT, 32780},
    {V | Ctrl | Alt, VK_LEFT, 32784},
    {V | Ctrl, VK_NUMPAD0, 32828},
    {V | Ctrl, VK_RIGHT, 32781},
    {V | Ctrl | Alt, VK_RIGHT, 32785},
    {V | Ctrl, VK_SUBTRACT, 32779},
    {V | Ctrl, VK_UP, 32782},
    {V | Ctrl | Alt, VK_UP, 32786},
    {V | Ctrl | Shift, 'W', 33117},
    {V | Ctrl, 'Y', 57644},
    {V | Ctrl, 'Z', 57643},
}};

}  // namespace

// The span points into the constant array, so it stays valid for the whole run and callers need
// not copy it.
std::span<const T_ACCEL_ENTRY> GetMainFrameAccelTable() { return kTable; }
