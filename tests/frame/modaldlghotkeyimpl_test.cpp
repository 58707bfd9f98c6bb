// The hot keys that reach the main frame while a modal dialog is open.
#include "src/frame/modaldlghotkeyimpl.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/base/docview.h"
#include "src/common/regmsgs.h"

namespace {

constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_F2 = 0x71;

T_KEYMSG Key(UINT code, bool ctrl = false, bool shift = false, bool alt = false) {
  T_KEYMSG k;
  k.nKeyCode = code;
  k.bCtrl = ctrl;
  k.bShift = shift;
  k.bAlt = alt;
  return k;
}

class HotKeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.m_pMainWnd = &frame;
    old = CModalDlgHotKeyImpl::SetAccelLookup([this](UINT cmd) {
      auto it = accels.find(cmd);
      return it == accels.end() ? std::string() : it->second;
    });
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    CModalDlgHotKeyImpl::SetAccelLookup(std::move(old));
  }

  CWinApp app;
  CFrameWnd frame;
  // Go to Command Line has an accelerator, written as a user might; the others have none, and
  // F5 belongs to a command that is not a hot key.
  std::map<UINT, std::string> accels = {{34473, "ctrl+m"}, {33831, ""}, {34824, "F5"}};
  CModalDlgHotKeyImpl::AccelLookup old;
  // The program's own object answers again once the test's object is gone.
  struct KeepProgramObject {
    CModalDlgHotKey* p = CModalDlgHotKey::m_pInstance;
    ~KeepProgramObject() { CModalDlgHotKey::m_pInstance = p; }
  } keep;
  CModalDlgHotKeyImpl hotKeys;
};

}  // namespace

TEST(HotKeyText, KeysFormatAsAcceleratorTexts) {
  EXPECT_EQ(CModalDlgHotKey::FormatKey(Key(VK_F2, true, true)), "Ctrl+Shift+F2");
  EXPECT_EQ(CModalDlgHotKey::FormatKey(Key(0x28, true, true, true)), "Ctrl+Alt+Shift+Down");
  EXPECT_EQ(CModalDlgHotKey::FormatKey(Key(0x6B, true)), "Ctrl+Num +");
  EXPECT_EQ(CModalDlgHotKey::FormatKey(Key(0x30)), "Zero");
  EXPECT_EQ(CModalDlgHotKey::FormatKey(Key(0x7F)), "F16");
  EXPECT_EQ(CModalDlgHotKey::FormatKey(Key(VK_SHIFT, false, true)), "") << "a key without a name";
}

TEST(HotKeyText, TheProgramHoldsItsFourCommandsInOrder) {
  ASSERT_FALSE(GetProgramMessageNames().empty());  // the static start is part of the program
  auto* impl = dynamic_cast<CModalDlgHotKeyImpl*>(CModalDlgHotKey::m_pInstance);
  ASSERT_NE(impl, nullptr) << "made at the static start";
  EXPECT_EQ(impl->GetCommandIds(), (std::vector<UINT>{33831, 34531, 34074, 34473}));
}

TEST_F(HotKeyTest, OnlyTheExactAcceleratorOfAHeldCommandIsAHotKey) {
  struct Case {
    const char* what;
    T_KEYMSG key;
    BOOL hot;
  };
  const Case cases[] = {
      {"Ctrl+M, the accelerator of 34473", Key('M', true), TRUE},
      {"with an extra Shift", Key('M', true, true), FALSE},
      {"with an extra Alt", Key('M', true, false, true), FALSE},
      {"without Ctrl", Key('M'), FALSE},
      {"the accelerator of a command that is not held", Key(0x74), FALSE},
      {"a key without a name against an empty accelerator", Key(VK_SHIFT), FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(hotKeys.IsHotKey(c.key), c.hot) << c.what;
  EXPECT_EQ(hotKeys.GetHotKeyCommand(Key('M', true)), 34473u);
  EXPECT_EQ(hotKeys.GetHotKeyCommand(Key('M')), 0u);
}

TEST_F(HotKeyTest, WithoutMainWindowOrAcceleratorsNothingIsAHotKey) {
  app.m_pMainWnd = nullptr;
  EXPECT_FALSE(hotKeys.IsHotKey(Key('M', true)));
  app.m_pMainWnd = &frame;
  CModalDlgHotKeyImpl::SetAccelLookup({});
  EXPECT_FALSE(hotKeys.IsHotKey(Key('M', true)));
}
