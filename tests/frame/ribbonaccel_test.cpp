// The shortcut texts of the main frame's accelerator table: key names, the order of the
// modifiers, later entries of a command, and combinations that give no text.
#include <gtest/gtest.h>

#include <set>

#include "src/frame/acceltable.h"
#include "src/frame/convertaccelidtostring.h"

TEST(ConvertAccelIDToStringTest, TheFramesTableGivesItsShortcutTexts) {
  EXPECT_EQ(GetMainFrameAccelTable().size(), 55u);
  const CConvertAccelIDToString texts;
  const std::pair<UINT, std::string> cases[] = {
      {32828, "Ctrl+Num 0"},  // the later of its two entries, not "Ctrl+Zero"
      {33047, "Ctrl+Shift+A"}, {32787, "Ctrl+Alt+Down"}, {57664, "Shift+F7"},  {33146, "F10"},
      {32778, "Ctrl+Num +"},   {32779, "Ctrl+Num -"},    {34878, "Ctrl+5"},    {57603, "Ctrl+S"},
      {34681, "Shift+F1"},     {33045, "Ctrl+F2"},       {32780, "Ctrl+Left"},
  };
  for (const auto& [id, expected] : cases) {
    std::string text;
    EXPECT_TRUE(texts.Lookup(id, text)) << id;
    EXPECT_EQ(text, expected) << id;
  }
  // Every command of the table has a text; other commands have none.
  std::set<UINT> commands;
  for (const T_ACCEL_ENTRY& e : GetMainFrameAccelTable()) commands.insert(e.cmd);
  EXPECT_EQ(commands.size(), 54u);
  std::string text;
  for (UINT id : commands) EXPECT_TRUE(texts.Lookup(id, text)) << id;
  text = "kept";
  EXPECT_FALSE(texts.Lookup(35043, text));
  EXPECT_EQ(text, "kept");
}

TEST(ConvertAccelIDToStringTest, ModifiersComeInOneOrderAndOnlyNonEmptyTextsAreStored) {
  const T_ACCEL_ENTRY table[] = {
      {ACCEL_FVIRTKEY | ACCEL_FSHIFT | ACCEL_FALT | ACCEL_FCONTROL, VK_F1 + 4, 1},  // all three
      {ACCEL_FVIRTKEY | ACCEL_FCONTROL, 0x07, 2},                                   // a key without a name
      {ACCEL_FVIRTKEY, 0x07, 3},                                                    // nothing at all
      {ACCEL_FCONTROL | ACCEL_FSHIFT, 'A', 4},                                      // not a virtual key: no modifiers
      {ACCEL_FVIRTKEY | ACCEL_FCONTROL, 'B', 5},
      {ACCEL_FVIRTKEY, 0x07, 5},  // an empty text does not replace the earlier one
      {ACCEL_FVIRTKEY | ACCEL_FALT, 'C', 6},
      {ACCEL_FVIRTKEY | ACCEL_FSHIFT, 'D', 6},  // the later one replaces it
  };
  const CConvertAccelIDToString texts(table);
  const std::pair<UINT, std::string> stored[] = {
      {1, "Ctrl+Alt+Shift+F5"}, {2, "Ctrl+"}, {4, "A"}, {5, "Ctrl+B"}, {6, "Shift+D"}};
  for (const auto& [id, expected] : stored) {
    std::string text;
    EXPECT_TRUE(texts.Lookup(id, text)) << id;
    EXPECT_EQ(text, expected) << id;
  }
  std::string text = "kept";
  EXPECT_FALSE(texts.Lookup(3, text));
  EXPECT_EQ(text, "kept");
}

TEST(ConvertAccelIDToStringTest, KeyNames) {
  const std::pair<std::uint16_t, std::string> cases[] = {
      {0x08, "Backspace"}, {0x13, "Pause"}, {0x21, "Page Up"}, {0x22, "Page Down"}, {0x23, "End"},     {0x24, "Home"},
      {0x25, "Left"},      {0x28, "Down"},  {0x2B, "Exe"},     {0x2D, "Ins"},       {0x2E, "Del"},     {0x30, "Zero"},
      {0x31, "1"},         {0x39, "9"},     {0x41, "A"},       {0x5A, "Z"},         {0x60, "Num 0"},   {0x69, "Num 9"},
      {0x6A, "Num *"},     {0x6B, "Num +"}, {0x6C, ""},        {0x6D, "Num -"},     {0x6E, "Num Del"}, {0x6F, "Num /"},
      {0x70, "F1"},        {0x7F, "F16"},   {0x80, ""},        {0xC0, "`"},         {0x20, ""},        {0x2F, ""},
      {0x3A, ""},          {0x5B, ""},
  };
  for (const auto& [vk, name] : cases) EXPECT_EQ(CConvertAccelIDToString::GetKeyName(vk), name) << vk;
}

TEST(ConvertAccelIDToStringTest, TheProcessHasOneInstanceMadeOnFirstUse) {
  CConvertAccelIDToString* p = GetAccelIDToString();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(g_pAccelIDToString, p);
  EXPECT_EQ(GetAccelIDToString(), p);
  std::string text;
  EXPECT_TRUE(p->Lookup(33117, text));
  EXPECT_EQ(text, "Ctrl+Shift+W");
}
