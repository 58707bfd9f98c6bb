// The model document's view and display commands: blending, the colour bar, the status bar,
// temporary 3D views, design pages, the Help menu's tools and the dialog-font toggle.
#include "src/app/docdisplay.h"

#include "app/doccommandfixture.h"
#include "platform/base/fontutil.h"
#include "src/command/commandlineedit.h"
#include "src/frame/viewclasses.h"
#include "src/graphic/exportdisplaysetting.h"

namespace {

constexpr UINT ID_ZOOM = 15;  // the interpreter's zoom command, which waits for an answer

// Writes each 3D view call as a line of text into the test's log, which it does not own and which
// must outlive it.
struct Rec3DView : I3DViewOps {
  explicit Rec3DView(doccmd::Log* l) : log(l) {}
  void SetStandardView(CView* v, int n) override { log->push_back(Name(v) + " standard " + std::to_string(n)); }
  void SetPlanViewMode(CView* v, int n) override { log->push_back(Name(v) + " plan mode " + std::to_string(n)); }
  // A null view or one of another class gives "?", so a call on the wrong view fails as a text
  // difference instead of a crash.
  static std::string Name(CView* v) { return v && v->IsKindOf(RUNTIME_CLASS(C3DView)) ? "3D" : "?"; }
  doccmd::Log* log;
};

// A ribbon window that counts its layouts.
struct CountingRibbonWindow : IRibbonWindow {
  explicit CountingRibbonWindow(int* p) : pCount(p) {}
  void Realize() override { ++*pCount; }
  void Show(bool) override {}
  bool IsShown() const override { return true; }
  int* pCount;
};

// Display settings, fonts, view targets and the ribbon's window maker are shared by the whole
// process. Each test therefore starts from reset targets and fonts, and puts back what it changed.
class DocDisplayTest : public doccmd::DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    CDocViewTargets::Get().Reset();
    CFontUtil::GetInstance()->Reset();
    ExportDisplaySetting::GET(saved);
  }
  void TearDown() override {
    ExportDisplaySetting::SET(saved);
    // The tests hang callbacks and pointers to their own locals on the targets; the reset drops
    // them before another test could call them.
    CDocViewTargets::Get().Reset();
    CFontUtil::GetInstance()->Reset();
    COvraRibbonBar::SetWindowMaker(nullptr);
    DocCommandTest::TearDown();
  }
  size_t FramesOf(const CRuntimeClass* c) const {
    size_t n = 0;
    // Only living frames that hold a view are counted, and the view is tested for null before its
    // class is asked.
    for (const auto& ch : children.children) n += ch->IsWindowAlive() && ch->view && ch->view->IsKindOf(c) ? 1 : 0;
    return n;
  }
  void StartWaitingCommand() {
    Type("Z");
    ASSERT_EQ(h->GetCurrentCommandId(), ID_ZOOM);
    Clear();
  }
  GDisplaySetting saved;
};

TEST(DocDisplay, DialogFontToggleSizes) {
  struct Case {
    int size, next;
    double scale;
  };
  // Only 11 goes down, to 9 at scale 1.0. Any other size tried, even 10 or 0, goes to 11 at 1.4,
  // so an odd starting size falls into the pair after one toggle.
  for (const Case& c : {Case{11, 9, 1.0}, Case{9, 11, 1.4}, Case{10, 11, 1.4}, Case{0, 11, 1.4}}) {
    double scale = 0;
    EXPECT_EQ(NextDialogFontSize(c.size, scale), c.next) << c.size;
    EXPECT_EQ(scale, c.scale) << c.size;
  }
}

TEST_F(DocDisplayTest, FontToggleSetsTheCommandFontBroadcastsOnceAndLaysTheRibbonOut) {
  int layouts = 0;
  COvraRibbonBar::SetWindowMaker(
      [&layouts](COvraRibbonBar&) { return std::make_unique<CountingRibbonWindow>(&layouts); });
  ASSERT_TRUE(frame.GetRibbonBar().Create(&frame));
  // Creating the bar may lay it out already, so the count starts again here and covers the toggles
  // alone.
  layouts = 0;
  CFontUtil* font = CFontUtil::GetInstance();
  font->SetSize_dlg(11);
  for (int expected : {9, 11, 9}) {
    // A new listener for each toggle makes the count of 1 hold for that toggle and not for the
    // sum.
    Listener heard;
    Command(32777);
    EXPECT_EQ(font->GetSize_dlg(), expected);
    EXPECT_EQ(font->GetFontScale(), expected == 9 ? 1.0 : 1.4);
    EXPECT_EQ(std::count(heard.codes.begin(), heard.codes.end(), UPDATE_DISPLAY_OPTIONS), 1);
    std::string face;
    int tenths = 0;
    GetCommandFontSetting(face, tenths);
    // The command font is kept in tenths, so size 9 reads back as 90.
    EXPECT_EQ(tenths, expected * 10);
  }
  EXPECT_EQ(layouts, 3);
  EXPECT_EQ(font->GetVisualFontApplied(), 3);
}

TEST_F(DocDisplayTest, BlendingCommandsSwitchTheirOwnKind) {
  // The starting values are read rather than assumed, since they belong to the process. Two
  // switches of each kind must lead back to them.
  const BOOL etc = ExportDisplaySetting::GetUseEtcBlending();
  const BOOL slab = ExportDisplaySetting::GetUseSlabBlending();
  Command(34878);
  EXPECT_NE(ExportDisplaySetting::GetUseEtcBlending(), etc);
  EXPECT_EQ(ExportDisplaySetting::GetUseSlabBlending(), slab);
  Command(34880);
  EXPECT_NE(ExportDisplaySetting::GetUseSlabBlending(), slab);
  Command(34878);
  Command(34880);
  EXPECT_EQ(ExportDisplaySetting::GetUseEtcBlending(), etc);
  EXPECT_EQ(ExportDisplaySetting::GetUseSlabBlending(), slab);
}

TEST_F(DocDisplayTest, ColourBarActsOnlyWithAPaletteOnTheRibbon) {
  int selected = 0;
  std::vector<int> schemes;
  CDocViewTargets& t = CDocViewTargets::Get();
  t.paletteSelection = [&selected](UINT) { return selected; };
  t.setDispColorScheme = [&schemes](int n) { schemes.push_back(n); };

  // The ribbon holds no colour bar: nothing is read, nothing said.
  Command(33661);
  EXPECT_TRUE(schemes.empty());
  EXPECT_TRUE(History().empty());

  // An element with this id in the ribbon's model is all the handler needs to go on and read the
  // palette.
  T_RIBBON_ELEMENT bar;
  bar.nID = 33661;
  frame.GetRibbonBar().GetModel().categories.push_back({"View", 0, 0, {{"Display", false, {bar}}}});
  // Only 0 and 1 are passed on as schemes; 2 and -1 are read from the palette and dropped.
  for (int item : {0, 1, 2, -1}) {
    selected = item;
    Command(33661);
  }
  EXPECT_EQ(schemes, (std::vector<int>{0, 1}));
}

TEST_F(DocDisplayTest, StatusBarCommandsLayTheFrameOut) {
  // The frame may have been laid out before, so the test compares the increase, one for each
  // command.
  const int before = frame.nLayouts;
  Command(33664);
  Command(33665);
  EXPECT_EQ(frame.nLayouts, before + 2);
}

TEST_F(DocDisplayTest, TemporaryViewsOpenOnceAndTakeTheirStandardViews) {
  // Without the render library's 3D view: the not-available line and no frame.
  Command(33659);
  EXPECT_EQ(History(), doccmd::Log{NotAvailable(33659)});
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(C3DView)), 0u);

  Rec3DView ops(&log);
  // With the operations set, the first command makes the frame and the other two use it again,
  // which is why one frame is left after three commands. Plan mode is set before the standard
  // view.
  CDocViewTargets::Get().p3DView = &ops;
  struct Case {
    UINT nID;
    doccmd::Log expected;
  } cases[] = {
      {33659, {"3D standard 1"}},
      {32827, {"3D plan mode 0", "3D standard 0"}},
      {32916, {"3D plan mode 0", "3D standard 0"}},
  };
  for (const Case& c : cases) {
    Clear();
    Command(c.nID);
    EXPECT_EQ(log, c.expected) << c.nID;
  }
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(C3DView)), 1u);
}

TEST_F(DocDisplayTest, DesignPageIsMadeOnceThenBroughtForwardAndReloaded) {
  Command(34224);
  EXPECT_EQ(History(), doccmd::Log{NotAvailable(34224)});
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(CExpertOfferView)), 0u);

  std::vector<CView*> reloaded;
  CDocViewTargets::Get().reloadDesignPage = [&reloaded](CView* v) { reloaded.push_back(v); };
  for (UINT id : {34224u, 34225u, 34260u}) Command(id);
  // A page just made is not reloaded; the callback is for a page that is already there, as the
  // second 34225 shows.
  EXPECT_TRUE(reloaded.empty());
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(CExpertOfferView)), 1u);
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(COptimumDgnView)), 1u);
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(COptimumSectView)), 1u);

  Command(34225);
  ASSERT_EQ(reloaded.size(), 1u);
  EXPECT_TRUE(reloaded[0]->IsKindOf(RUNTIME_CLASS(COptimumDgnView)));
  EXPECT_EQ(FramesOf(RUNTIME_CLASS(COptimumDgnView)), 1u);
  auto* child = dynamic_cast<FakeChild*>(reloaded[0]->GetParentFrame());
  ASSERT_NE(child, nullptr);
  // One activation comes from making the page and one from bringing it forward; more would do no
  // harm.
  EXPECT_GE(child->activated, 2);
}

TEST_F(DocDisplayTest, DebugDialogIsMadeOnlyWhenAbsentAndLookDialogRunsModally) {
  Command(32821);
  Command(33122);
  EXPECT_EQ(History(), (doccmd::Log{NotAvailable(32821), NotAvailable(33122)}));

  // The callback holds this by reference, so the test can turn a failed creation, 0, into a
  // successful one without registering the dialogs again.
  int createAnswer = 0;
  for (const char* name : {"CTestAutoMembTypeDlg", "CTestSkinDlg"})
    CDocTargets::Get().ownDialogs.Register(name, [this, name, &createAnswer](const T_OWN_DLG_CALL& c) {
      log.push_back(std::string(name) + " " + doccmd::OwnOpName(c.op));
      return c.op == EOwnDlgOp::Create ? createAnswer : IDOK;
    });
  // Its window failed: nothing is shown.
  Clear();
  Command(32821);
  EXPECT_EQ(log, doccmd::Log{"CTestAutoMembTypeDlg Create"});
  Clear();
  createAnswer = 1;
  Command(32821);
  EXPECT_EQ(log, (doccmd::Log{"CTestAutoMembTypeDlg Create", "CTestAutoMembTypeDlg Activate"}));
  // Open already: shown and activated, no second one.
  int dlg = 0;
  // The recorded Create registers nothing, so the test enters the dialog itself to make it count
  // as open.
  doc->GetDlgCtrl()->Register(IDD_TEST_AUTO_MEMB_TYPE_DLG, &dlg);
  Clear();
  Command(32821);
  EXPECT_EQ(log, doccmd::Log{"CTestAutoMembTypeDlg Activate"});
  // The entry points to a local of this test and is taken out before that local goes.
  doc->GetDlgCtrl()->Remove(IDD_TEST_AUTO_MEMB_TYPE_DLG);

  Clear();
  Command(33122);
  EXPECT_EQ(log, doccmd::Log{"CTestSkinDlg DoModal"});
}

TEST_F(DocDisplayTest, NoneOfTheseCommandsEndsATypedCommand) {
  for (UINT id : {34038u, 34911u, 34523u, 34129u, 34878u, 33664u, 33659u, 34224u, 32821u, 32777u}) {
    // Each id needs a fresh zoom, because the one before it is expected to be still waiting. These
    // handlers have no opening step, so the user can change the display in the middle of a typed
    // command.
    h->ResetForTest();
    StartWaitingCommand();
    Command(id);
    EXPECT_EQ(h->GetCurrentCommandId(), ID_ZOOM) << id;
    EXPECT_FALSE(HistoryHas(T("IDS_MAIN_Canceled"))) << id;
  }
}

}  // namespace
