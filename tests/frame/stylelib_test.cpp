// The look's style: the OVRA text read into one record, the state rules that pick colours, brushes
// and pictures, the look selection over the style folders, and the docking-dialog test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/scopedenv.h"
#include "platform/base/testenv.h"
#include "src/frame/stylelib.h"
#include "src/frame/visualmanager.h"

namespace {

// Feeds small style texts to the parser and compares the resulting records, then asks the
// selection functions which colour, brush or picture number a set of state flags gives. The state
// tests mostly parse a text of a few values, so an expected answer can come only from those values
// or from a fallback such as the kit. The look tests drive static state of CVisualManagerOvra2014,
// which their fixture resets around each test. Their order of calls matters: set a default
// manager, select a library, then update the system colours, which fills the style record.
const CKitColors kKit;

// Returns a default record overwritten by the text. A refused text is reported through an
// expectation, since a fatal assertion can't be used in a function that returns a value; the
// caller then goes on with whatever the record holds.
T_OVRA_STYLE Parse(const std::string& ovra) {
  T_OVRA_STYLE s;
  EXPECT_TRUE(ParseOvraStyleXML(ovra, s)) << ovra;
  return s;
}

}  // namespace

TEST(StyleLibParse, EachSmallTextSetsOnlyItsOwnValues) {
  struct Case {
    const char* text;
    void (*expect)(T_OVRA_STYLE&);  // sets the values the text should set on a default record
  };
  const Case cases[] = {
      {"<DOCKING_DIALOG><BackColor>30, 31, 36</BackColor></DOCKING_DIALOG>",
       [](T_OVRA_STYLE& s) { s.clrDlgBack = StyleRGB(30, 31, 36); }},
      {"<DOCKING_DIALOG><GLOBAL><COMBOBOX><BackFocused>1,2,3</BackFocused><LineFocused>4,5,6</LineFocused>"
       "</COMBOBOX></GLOBAL></DOCKING_DIALOG>",
       [](T_OVRA_STYLE& s) {
         // Combo colours are arrays indexed by state, so the focused tags fill the CS_FOCUSED slot
         // and the other slots must keep their defaults.
         s.clrComboBack[CS_FOCUSED] = StyleRGB(1, 2, 3);
         s.clrComboLine[CS_FOCUSED] = StyleRGB(4, 5, 6);
       }},
      {"<DOCKING_DIALOG><TABS><IconOnly>TRUE</IconOnly><TabAnimationAcceleration>0.25</TabAnimationAcceleration>"
       "<TabPadding>4, 2</TabPadding><TabGap>3</TabGap></TABS></DOCKING_DIALOG>",
       [](T_OVRA_STYLE& s) {
         s.bTabIconOnly = true;
         s.dTabAnimationAcceleration = 0.25;
         s.sizeTabPadding = {4, 2};
         s.nTabGap = 3;
       }},
      // Malformed values leave their defaults; an empty renderer tag takes its default image.
      {"<DOCKING_DIALOG><TextNormal>1, 2</TextNormal><TextDisabled>300, 0, 0</TextDisabled>"
       "<TAB_CTRL><TabMinWidth>wide</TabMinWidth><TAB_BACK/></TAB_CTRL></DOCKING_DIALOG>",
       [](T_OVRA_STYLE& s) {
         // The text "1, 2" has two parts where a colour has three, 300 is above the 255 a colour
         // part can hold, and "wide" is no number, so none of those tags appears in the expected
         // record. The empty TAB_BACK gives an image name and a count of 1, and the flipped
         // renderer is the same record with only bFlipped changed.
         s.ctrlDlgTabBack.strImage = "DOCKDLG_TABCTRL_TAB_BACK.png";
         s.ctrlDlgTabBack.nCount = 1;
         s.ctrlDlgTabBackFlipped = s.ctrlDlgTabBack;
         s.ctrlDlgTabBackFlipped.bFlipped = true;
       }},
      {"<STATUS_BAR><DIVIDE_SNAP><FIX_BUTTON><IMAGE>fix.png</IMAGE><COUNT>6</COUNT>"
       "<CORNERS>1, 2, 3, 4</CORNERS></FIX_BUTTON></DIVIDE_SNAP></STATUS_BAR>",
       [](T_OVRA_STYLE& s) { s.ctrlFixButton = {"fix.png", 6, 1, 2, 3, 4, false}; }},
  };
  for (const Case& c : cases) {
    // Comparing whole records, starting from the defaults, also catches a text that disturbs a
    // field it doesn't mention.
    T_OVRA_STYLE expected;
    c.expect(expected);
    EXPECT_EQ(Parse(c.text), expected) << c.text;
  }
}

TEST(StyleLibParse, RefusesEmptyOrBrokenTextsAndNeedsTheStyleTag) {
  T_OVRA_STYLE s;
  EXPECT_FALSE(ParseOvraStyleXML("  ", s));
  // BackColor is still open when DOCKING_DIALOG closes, so the text is not well formed and is
  // refused as a whole.
  EXPECT_FALSE(ParseOvraStyleXML("<DOCKING_DIALOG><BackColor>1,2,3</DOCKING_DIALOG>", s));
  // ParseStyleXML expects STYLE as the outer tag, with OVRA inside it. ParseOvraStyleXML takes
  // what stands inside OVRA, which is why the other tests pass DOCKING_DIALOG directly.
  EXPECT_FALSE(ParseStyleXML("<OVRA><DOCKING_DIALOG/></OVRA>", s));
  // A STYLE without an OVRA part is accepted and sets nothing. Success therefore doesn't mean that
  // any value was read.
  EXPECT_TRUE(ParseStyleXML("<STYLE><VERSION>1</VERSION></STYLE>", s));
  EXPECT_EQ(s, T_OVRA_STYLE());
  EXPECT_TRUE(ParseStyleXML("<STYLE><OVRA><DOCKING_DIALOG><BackColor>9,8,7</BackColor></DOCKING_DIALOG></OVRA></STYLE>", s));
  EXPECT_EQ(s.clrDlgBack, StyleRGB(9, 8, 7));
  s.CleanUp();
  EXPECT_EQ(s, T_OVRA_STYLE());
  // The literals pin the defaults themselves; the comparison with a fresh record would still hold
  // if both sides changed together. The defaults are not all zero, so CleanUp can't simply clear
  // the memory.
  EXPECT_EQ(s.dTabAnimationAcceleration, 0.1);
  EXPECT_EQ(s.clrDlgBack, kStyleNoColor);
}

TEST(StyleLibStates, EditBrushFollowsTheFirstSetStateThenNormalThenKit) {
  const T_OVRA_STYLE hlOnly = Parse(
      "<DOCKING_DIALOG><GLOBAL><EDIT><BackHighlighted>1,1,1</BackHighlighted></EDIT></GLOBAL></DOCKING_DIALOG>");
  const T_OVRA_STYLE hlAndNormal = Parse(
      "<DOCKING_DIALOG><GLOBAL><EDIT><BackHighlighted>1,1,1</BackHighlighted><BackNormal>2,2,2</BackNormal>"
      "</EDIT></GLOBAL></DOCKING_DIALOG>");
  CEditFlags focused;
  focused.bFocused = true;
  // The style has no focused brush, and the highlighted one is passed over because that flag is
  // not set, so the normal brush 2,2,2 is taken. Without a normal brush, as in the next check, the
  // kit's item brush is the last resort.
  EXPECT_EQ(GetEditBackBrush(hlAndNormal, kKit, focused), (CStyleBrush{CStyleBrush::STYLE, StyleRGB(2, 2, 2)}));
  EXPECT_EQ(GetEditBackBrush(hlOnly, kKit, focused), (CStyleBrush{CStyleBrush::KIT_ITEM, kKit.clrItemBrush}));
  CEditFlags hot = focused;
  hot.bHighlighted = true;
  // Focus is still set but has no brush in the style, so the search moves on to the highlighted
  // state, whose flag is now set and whose brush is 1,1,1.
  EXPECT_EQ(GetEditBackBrush(hlOnly, kKit, hot), (CStyleBrush{CStyleBrush::STYLE, StyleRGB(1, 1, 1)}));
  // A disabled edit without its own brush still takes the first brush whose condition holds.
  CEditFlags disabledHot = hot;
  disabledHot.bDisabled = true;
  EXPECT_EQ(GetEditBackBrush(hlOnly, kKit, disabledHot), (CStyleBrush{CStyleBrush::STYLE, StyleRGB(1, 1, 1)}));
}

TEST(StyleLibStates, EditTextFallsBackThroughTheDialogColourToTheKit) {
  const T_OVRA_STYLE s = Parse(
      "<DOCKING_DIALOG><TextHighlighted>5,5,5</TextHighlighted>"
      "<GLOBAL><EDIT><TextReadOnly>6,6,6</TextReadOnly></EDIT></GLOBAL></DOCKING_DIALOG>");
  // One flags record gathers the states step by step, so each later text check also shows that the
  // newly set flag wins over those set before it.
  CEditFlags f;
  // With no flag set, the dialog's highlighted colour must not be used, and the kit's plain text
  // colour is the answer.
  EXPECT_EQ(GetEditTextColor(s, kKit, f), kKit.clrText);
  f.bFocused = true;
  // The edit has no focused text colour of its own, so the dialog's TextHighlighted, 5,5,5, stands
  // in before the kit is asked.
  EXPECT_EQ(GetEditTextColor(s, kKit, f), StyleRGB(5, 5, 5));
  f.bReadOnly = true;
  EXPECT_EQ(GetEditTextColor(s, kKit, f), StyleRGB(6, 6, 6));
  f.bDisabled = true;
  // Neither the edit nor the dialog sets a disabled text colour, and the answer goes to the kit
  // instead of back to the read-only 6,6,6. This differs from the back brush in the test above,
  // where a disabled edit does take the brush of another state that holds.
  EXPECT_EQ(GetEditTextColor(s, kKit, f), kKit.clrTextDisabled);
  EXPECT_EQ(GetEditBorderColor(s, kKit, f), kKit.clrBorder);
}

TEST(StyleLibStates, ComboFocusedValuesChangeOnlyTheFocusedState) {
  const T_OVRA_STYLE s = Parse(
      "<DOCKING_DIALOG><GLOBAL><COMBOBOX><BackFocused>1,2,3</BackFocused><LineFocused>4,5,6</LineFocused>"
      "<BackDisabled>7,7,7</BackDisabled><LineDisabled>8,8,8</LineDisabled><TextNormal>9,9,9</TextNormal>"
      "</COMBOBOX></GLOBAL></DOCKING_DIALOG>");
  // Only the last argument, focus, is set here. Further down all four are set, and the disabled
  // values are expected.
  const EStyleComboState focused = GetComboState(false, false, false, true);
  ASSERT_EQ(focused, CS_FOCUSED);
  EXPECT_EQ(GetComboBackColor(s, kKit, focused), StyleRGB(1, 2, 3));
  EXPECT_EQ(GetComboLineColor(s, kKit, focused), StyleRGB(4, 5, 6));
  EXPECT_EQ(GetComboBackBrush(s, kKit, focused), (CStyleBrush{CStyleBrush::STYLE, StyleRGB(1, 2, 3)}));
  EXPECT_EQ(GetComboTextColor(s, kKit, focused), StyleRGB(9, 9, 9));  // no focused text colour
  // Disabled wins over focus and keeps its own values; the other states fall back.
  const EStyleComboState disabled = GetComboState(true, true, true, true);
  EXPECT_EQ(GetComboBackColor(s, kKit, disabled), StyleRGB(7, 7, 7));
  EXPECT_EQ(GetComboLineColor(s, kKit, disabled), StyleRGB(8, 8, 8));
  for (EStyleComboState e : {CS_NORMAL, CS_HIGHLIGHTED, CS_DROPPEDDOWN}) {
    // The two getters fall back differently when the style has no value: the back colour becomes
    // the kit's text colour, while the brush becomes the kit's combo brush. Neither can replace
    // the other for an unset state.
    EXPECT_EQ(GetComboBackColor(s, kKit, e), kKit.clrText) << e;
    EXPECT_EQ(GetComboBackBrush(s, kKit, e), (CStyleBrush{CStyleBrush::KIT_COMBO, kKit.clrComboBrush})) << e;
  }
}

TEST(StyleLibStates, ButtonPictureNumbers) {
  struct Case {
    CButtonFlags f;
    int nCount;
    int nImage;
  };
  CButtonFlags focused;
  focused.bFocused = true;
  CButtonFlags focusedHot = focused;
  focusedHot.bHighlighted = true;
  CButtonFlags def;
  def.bDefault = true;
  CButtonFlags checkedHot;
  checkedHot.bChecked = checkedHot.bHighlighted = true;
  CButtonFlags pressedHot;
  pressedHot.bPressed = pressedHot.bHighlighted = true;
  CButtonFlags disabled;
  // Focus is set as well, so that this case shows disabled taking precedence over it.
  disabled.bDisabled = disabled.bFocused = true;
  // Picture 7, for focus alone, needs a strip of eight: a count of 8 gives 7, while counts of 7
  // and 1 give 0, because picture 7 would lie outside the strip. Highlight (1) wins over focus,
  // pressed (2) wins over highlight, and checked with highlight has a picture of its own, 4.
  const Case cases[] = {
      {CButtonFlags{}, 8, 0}, {focused, 8, 7},    {focused, 7, 0},   {focused, 1, 0},
      {focusedHot, 8, 1},     {def, 8, 5},        {checkedHot, 8, 4}, {pressedHot, 8, 2},
      {disabled, 8, 6},
  };
  for (const Case& c : cases) EXPECT_EQ(GetButtonImageIndex(c.f, c.nCount), c.nImage) << c.nCount;
  // Goes through counts 0 to 7 with all 64 combinations of the six flags, since a strip with fewer
  // than eight pictures must not yield picture 7 for any of them.
  for (int n = 0; n < 8; ++n)
    for (int bits = 0; bits < 64; ++bits) {
      // The initialisers follow the order in which the flags are declared, one bit for each, so
      // reordering the struct's members changes which flag a bit sets.
      const CButtonFlags f{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                           (bits & 8) != 0, (bits & 16) != 0, (bits & 32) != 0};
      EXPECT_NE(GetButtonImageIndex(f, n), 7) << n << " " << bits;
    }
}

TEST(StyleLibStates, CheckTabAndFixButtonPictureNumbers) {
  // These numbers fit four pictures for each check value: 1 * 4 + 2 = 6 when pressed, 1 * 4 + 3 =
  // 7 when disabled, 0 * 4 + 1 = 1 when highlighted and 2 * 4 + 0 = 8 for the plain third value.
  EXPECT_EQ(GetCheckImageIndex(1, false, true, true), 6);
  EXPECT_EQ(GetCheckImageIndex(1, true, true, true), 7);
  EXPECT_EQ(GetCheckImageIndex(0, false, false, true), 1);
  EXPECT_EQ(GetCheckImageIndex(2, false, false, false), 8);
  // The tab numbers fit two groups of three: a true first argument adds 3, so the second
  // argument's 1 becomes 3 + 1 = 4, and the third argument gives 3 + 2 = 5.
  EXPECT_EQ(GetTabImageIndex(false, true, false), 1);
  EXPECT_EQ(GetTabImageIndex(true, true, false), 4);
  EXPECT_EQ(GetTabImageIndex(true, false, true), 5);
  // The third and fourth arguments together give 4. A true second argument overrides them with 2,
  // and a true first argument overrides everything with 5.
  EXPECT_EQ(GetFixButtonImageIndex(false, false, true, true), 4);
  EXPECT_EQ(GetFixButtonImageIndex(false, true, true, true), 2);
  EXPECT_EQ(GetFixButtonImageIndex(true, true, true, true), 5);
  const T_OVRA_STYLE s = Parse("<DOCKING_DIALOG><TAB_CTRL><TAB_BACK><IMAGE>t.png</IMAGE><COUNT>4</COUNT>"
                               "<CORNERS>1, 2, 3, 4</CORNERS></TAB_BACK></TAB_CTRL></DOCKING_DIALOG>");
  // A single TAB_BACK text fills both the upright and the flipped renderer, and the second
  // argument chooses between them.
  EXPECT_FALSE(GetDlgTabRenderer(s, false).bFlipped);
  EXPECT_TRUE(GetDlgTabRenderer(s, true).bFlipped);
  EXPECT_EQ(GetDlgTabRenderer(s, true).nCornerTop, 4);
}

TEST(StyleLibStates, RendererPictureIsItsRowOfTheStrip) {
  CStyleRenderer six;
  six.strImage = "b.png";
  six.nCount = 6;
  const CStyleRenderer sixFlipped = six.Flipped();
  // A default renderer names no image, so it has no picture even when the index and sizes are in
  // range.
  const CStyleRenderer none;
  struct Case {
    const CStyleRenderer* r;
    int nWidth, nHeight, nIndex;
    bool bFound;
    CStyleRect rc;
  };
  // A picture's height is the strip's height divided by the count in whole numbers: 96 / 6 = 16,
  // so picture 5 starts at row 80. In a flipped strip the order runs from the foot, so picture 4
  // starts at (6 - 1 - 4) * 16 = 16. A height of 98 still gives 16 with two rows over, and a
  // height of 5 gives 0, which is refused.
  const Case cases[] = {
      {&six, 16, 96, 0, true, {0, 0, 16, 16}},
      {&six, 16, 96, 5, true, {0, 80, 16, 16}},
      {&sixFlipped, 16, 96, 0, true, {0, 80, 16, 16}},  // the flipped image holds picture 0 at its foot
      {&sixFlipped, 16, 96, 4, true, {0, 16, 16, 16}},
      {&six, 16, 98, 2, true, {0, 32, 16, 16}},  // rows left over at the foot are not a picture
      {&six, 16, 96, 6, false, {}},
      {&six, 16, 96, -1, false, {}},
      {&six, 16, 5, 0, false, {}},  // fewer rows than pictures
      {&six, 0, 96, 0, false, {}},
      {&none, 16, 96, 0, false, {}},
  };
  for (const Case& c : cases) {
    CStyleRect rc;
    EXPECT_EQ(GetRendererPicture(*c.r, c.nWidth, c.nHeight, c.nIndex, rc), c.bFound) << c.nIndex;
    // The rectangle is compared only after success; the test sets no rule for what a refused call
    // leaves in it.
    if (c.bFound) {
      EXPECT_EQ(rc, c.rc) << c.nIndex << (c.r->bFlipped ? " flipped" : "");
    }
  }
}

TEST(StyleLibStates, UnsetColoursFallBack) {
  const T_OVRA_STYLE s;
  EXPECT_EQ(GetGroupTextColor(s, kKit), kKit.clrText);
  EXPECT_EQ(GetGroupLineColor(s, kKit), kKit.clrGroupLine);
  EXPECT_EQ(GetTabTextColor(s, kKit, true, false), kKit.clrTextDisabled);
  // The optional last argument is a fallback that comes between the style and the kit, so it is
  // used here because the style is unset.
  EXPECT_EQ(GetTabTextColor(s, kKit, true, false, StyleRGB(1, 1, 1)), StyleRGB(1, 1, 1));
  EXPECT_EQ(GetDlgTabTextColor(s, true, false), kStyleNoColor);  // no fallback
  EXPECT_EQ(GetButtonTextColor(s, kKit, CButtonFlags{false, true, false, false, false, false}), kKit.clrTextChecked);
  // Pressed and highlighted are both set, and the pushed colour is expected.
  EXPECT_EQ(GetButtonTextColor(s, kKit, CButtonFlags{false, false, true, true, false, false}), kKit.clrTextPushed);
  EXPECT_EQ(GetGroupDesignDlgBackColor(s, kKit), kKit.clrBorder);
  EXPECT_EQ(GetGroupDesignDlgTopColor(s, kKit), kKit.clrTextChecked);
  EXPECT_EQ(GetGroupDesignOuterTopColor(s, kKit), kKit.clrOuterBack);
  EXPECT_EQ(GetTreeSeparatorTopColor(s, kKit), kKit.clrTextDisabled);
  EXPECT_EQ(GetTreeSeparatorBottomColor(s, kKit), kKit.clrTextChecked);
  EXPECT_EQ(GetTreeSeparatorHeight(s, 5), 2);
  // With only the dialog's TextNormal set, group text and enabled static text take it before the
  // kit. Disabled static text does not: a missing disabled colour goes straight to the kit.
  const T_OVRA_STYLE g = Parse("<DOCKING_DIALOG><TextNormal>3,3,3</TextNormal></DOCKING_DIALOG>");
  EXPECT_EQ(GetGroupTextColor(g, kKit), StyleRGB(3, 3, 3));
  EXPECT_EQ(GetStaticTextColor(g, kKit, false), StyleRGB(3, 3, 3));
  EXPECT_EQ(GetStaticTextColor(g, kKit, true), kKit.clrTextDisabled);
}

namespace {

// Holds a temporary styles folder and resets the manager's static state on both sides of a test,
// so that a look selected elsewhere in the process can't affect it and its own look doesn't
// outlast it.
class StyleLookTest : public ::testing::Test {
 protected:
  void SetUp() override { CVisualManagerOvra2014::ResetForTest(); }
  void TearDown() override { CVisualManagerOvra2014::ResetForTest(); }

  // A styles folder with look 4's library holding the given style text.
  std::string MakeLook4(const std::string& text) {
    const auto dir = folder.Path() / "OV_style";
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the file is complete on
    // disk before the folder is handed to SetStyleLibrary. Callers get the parent folder, since
    // OV_style is part of the library's own path.
    std::ofstream(dir / "VLX_2014_STYLE.xml") << text;
    return folder.Path().string();
  }

  CTempFolder folder;
};

// Stands in for a window with the three facts that the docking-dialog test needs: its kind, its
// parent and whether it has a handle. The parent is a plain pointer that is not owned, so a parent
// must be declared before its children and outlive them.
class FakeWindow : public IStyleWindow {
 public:
  FakeWindow(EKind kind, const IStyleWindow* parent, bool bHandle = true)
      : m_kind(kind), m_parent(parent), m_bHandle(bHandle) {}
  bool HasHandle() const override { return m_bHandle; }
  EKind GetKind() const override { return m_kind; }
  const IStyleWindow* GetParentWindow() const override { return m_parent; }

 private:
  EKind m_kind;
  const IStyleWindow* m_parent;
  bool m_bHandle;
};

}  // namespace

TEST_F(StyleLookTest, SelectingLooks) {
  using VM = CVisualManagerOvra2014;
  // Without one of our managers the number is only stored.
  EXPECT_TRUE(VM::SetStyleLibrary(9));
  EXPECT_EQ(VM::GetCurrentLook(), 9);
  // Drops the stored 9, so the checks with a manager start from no selected look.
  CVisualManagerOvra2014::ResetForTest();

  VM::SetDefaultManager(VM::MANAGER_STANDARD);
  const std::string styles = MakeLook4("<STYLE/>");
  // With a manager in place a number can be refused: the folder holds look 4's library and nothing
  // for look 6.
  EXPECT_FALSE(VM::SetStyleLibrary(6, styles));
  EXPECT_TRUE(VM::SetStyleLibrary(4, styles));
  EXPECT_EQ(VM::GetCurrentLook(), 4);
  EXPECT_TRUE(VM::IsStyleLibraryLoaded());
  // The current look with its library loaded is kept, even from another folder.
  EXPECT_TRUE(VM::SetStyleLibrary(4, "/nonexistent"));
  // The folder is still the first one, which shows that the call above succeeded by keeping the
  // loaded library and not by searching "/nonexistent".
  EXPECT_EQ(VM::GetStyleLibraryFolder(), (std::filesystem::path(styles) / "OV_style").string());
  // A missing library keeps the previous look and leaves no library loaded.
  EXPECT_FALSE(VM::SetStyleLibrary(5, styles));
  EXPECT_EQ(VM::GetCurrentLook(), 4);
  EXPECT_FALSE(VM::IsStyleLibraryLoaded());
  // A resource name can't be built from the look's number by one pattern, as looks 4 and 1 show.
  EXPECT_EQ(VM::GetStyleResourceName(4), "VLX_2014_STYLE");
  EXPECT_EQ(VM::GetStyleResourceName(1), "IDR_VLX_STYLE");
}

TEST_F(StyleLookTest, UpdateLoadsTheStyleOnlyOnARichDisplay) {
  using VM = CVisualManagerOvra2014;
  VM::SetDefaultManager(VM::MANAGER_STANDARD);
  const std::string styles = MakeLook4(
      "<STYLE><OVRA><DOCKING_DIALOG><BackColor>30, 31, 36</BackColor></DOCKING_DIALOG></OVRA></STYLE>");
  ASSERT_TRUE(VM::SetStyleLibrary(4, styles));
  VM& vm = VM::Get();
  // Selecting the library does not fill the style record by itself; this update does, and its
  // result says whether a style is in place.
  EXPECT_TRUE(vm.OnUpdateSystemColors({32, false}));
  EXPECT_EQ(vm.GetStyle().clrDlgBack, StyleRGB(30, 31, 36));
  // Either condition is enough on its own to refuse the style: 8 bits of colour, or the second
  // field set at a full 32 bits. A refusal also has to empty the record, so the 30, 31, 36 read
  // earlier must be gone.
  for (const CStyleDisplayInfo d : {CStyleDisplayInfo{8, false}, CStyleDisplayInfo{32, true}}) {
    EXPECT_FALSE(vm.OnUpdateSystemColors(d));
    EXPECT_EQ(vm.GetStyle(), T_OVRA_STYLE());
  }
  // A failed library: every value falls back until a later update finds the library again.
  EXPECT_FALSE(VM::SetStyleLibrary(5, styles));
  // Look 4 is still the current number, but the failed switch to 5 dropped its library, so this
  // call can't take the path that keeps a loaded look and has to fail.
  EXPECT_FALSE(VM::SetStyleLibrary(4, "/nonexistent"));
  // The update looks for the library again by itself. Pointing the program path at a folder
  // without styles keeps it from finding any there.
  CProduct::SetProgramPathForTest(folder.Path() / "program");  // no styles/ beside it
  EXPECT_FALSE(vm.OnUpdateSystemColors({32, false}));
  CProduct::SetProgramPathForTest({});
  EXPECT_EQ(vm.GetStyle(), T_OVRA_STYLE());
  EXPECT_EQ(vm.GetComboBoxBackColorFocused(kKit), kKit.clrText);
}

TEST_F(StyleLookTest, EveryColourUpdateTellsTheWindowsWithTheStyleInPlace) {
  using VM = CVisualManagerOvra2014;
  VM::SetDefaultManager(VM::MANAGER_STANDARD);
  ASSERT_TRUE(VM::SetStyleLibrary(4, MakeLook4("<STYLE><OVRA><DOCKING_DIALOG><BackColor>1, 2, 3</BackColor>"
                                               "</DOCKING_DIALOG></OVRA></STYLE>")));
  std::vector<COLORREF> seen;
  // The hook reads the colour at the moment it is called. If it ran before the new style was in
  // place, the first entry would be the old value instead of 1, 2, 3.
  VM::SetStyleChangedHook([&] { seen.push_back(VM::Get().GetStyle().clrDlgBack); });
  VM::Get().OnUpdateSystemColors({32, false});
  VM::Get().OnUpdateSystemColors({8, false});  // no style: the windows go back to their own colours
  // The hook refers to the local list, so it is taken away before the list goes out of scope. The
  // third update must then add nothing, which leaves two entries for three updates.
  VM::SetStyleChangedHook({});
  VM::Get().OnUpdateSystemColors({32, false});
  EXPECT_EQ(seen, (std::vector<COLORREF>{StyleRGB(1, 2, 3), kStyleNoColor}));
}

TEST_F(StyleLookTest, ShippedStylesParse) {
  using VM = CVisualManagerOvra2014;
  const std::string styles = std::string(CALYRA_SOURCE_DIR) + "/templates/styles";
  for (int nLook = 0; nLook <= VM::kMaxLook; ++nLook) {
    // Each pass starts from a clean manager, so a look can't pass on the strength of a library
    // loaded in the pass before.
    CVisualManagerOvra2014::ResetForTest();
    VM::SetDefaultManager(nLook == VM::kLookClassic ? VM::MANAGER_CLASSIC : VM::MANAGER_STANDARD);
    ASSERT_TRUE(VM::SetStyleLibrary(nLook, styles)) << nLook;
    VM& vm = VM::Get();
    EXPECT_EQ(vm.IsClassic(), nLook == VM::kLookClassic);
    ASSERT_TRUE(vm.OnUpdateSystemColors({32, false})) << nLook;
    // A text without any OVRA values also parses successfully, so a real dialog colour is needed
    // to show that the style was read.
    EXPECT_NE(vm.GetStyle().clrDlgBack, kStyleNoColor) << nLook;
    // The style text only names its pictures, so these four renderers are followed to the files on
    // disk. Validity is asserted first because the path is built from the renderer's image.
    for (const CStyleRenderer* r : {&vm.GetStyle().ctrlButton, &vm.GetStyle().ctrlCheckBox,
                                     &vm.GetStyle().ctrlRadioBtn, &vm.GetStyle().ctrlFixButton}) {
      ASSERT_TRUE(r->IsValid()) << nLook;
      EXPECT_TRUE(std::filesystem::exists(vm.GetImagePath(*r))) << nLook << " " << r->strImage;
    }
  }
}

// The edit lies two steps below the control bar, so looking at the direct parent alone would miss
// it. The dead window has the same ancestors as the edit and is refused only for its missing
// handle, and null is a permitted argument that gives false.
TEST(StyleDockingDialog, AncestorsDecide) {
  const FakeWindow bar(IStyleWindow::CONTROL_BAR, nullptr);
  const FakeWindow panel(IStyleWindow::OTHER, &bar);
  const FakeWindow edit(IStyleWindow::OTHER, &panel);
  const FakeWindow frame(IStyleWindow::OTHER, nullptr);
  const FakeWindow loose(IStyleWindow::OTHER, &frame);
  const FakeWindow dead(IStyleWindow::OTHER, &panel, false);
  EXPECT_TRUE(CVisualManagerOvra2014::IsInDockingDialog(&edit));
  EXPECT_FALSE(CVisualManagerOvra2014::IsInDockingDialog(&bar));  // itself is not its ancestor
  EXPECT_FALSE(CVisualManagerOvra2014::IsInDockingDialog(&loose));
  EXPECT_FALSE(CVisualManagerOvra2014::IsInDockingDialog(&dead));
  EXPECT_FALSE(CVisualManagerOvra2014::IsInDockingDialog(nullptr));
}
