// The table commands: windows found by title, group windows with a tab per kind, the tracer
// of the member tables and of the result sheets, kinds by mode and the hinge dialogs.
#include "app/doccommandfixture.h"
#include "src/frame/viewclasses.h"

namespace doccmd {
namespace {

// The base set-up runs first, then the targets are set to record, so that a command's effects can
// be read from the log.
class DocTableTest : public DocCommandTest {
 protected:
  void SetUp() override {
    DocCommandTest::SetUp();
    RecordAllTargets();
  }
  // The titles of the open table windows of a view class, in the order they were made.
  Log Titles(const CRuntimeClass* pViewClass) const {
    Log out;
    // A view counts only while it has a parent frame whose window is alive, so a closed window's
    // title drops out even if its view is still listed.
    for (CView* v : doc->GetViews())
      if (v->IsKindOf(pViewClass) && v->GetParentFrame() && v->GetParentFrame()->IsWindowAlive())
        out.push_back(v->GetWindowTitleName());
    return out;
  }
  // Returns the frame of the first view with this title, without the alive check that Titles
  // makes. The result is null when no view matches or when the frame is not a FakeChild, so
  // callers check it before use.
  FakeChild* FrameTitled(const std::string& title) const {
    for (CView* v : doc->GetViews())
      if (v->GetWindowTitleName() == title) return dynamic_cast<FakeChild*>(v->GetParentFrame());
    return nullptr;
  }
};

TEST_F(DocTableTest, ASecondIdOfTheSameKindActivatesTheOpenWindowWithoutASecondSheet) {
  Command(33789);
  EXPECT_EQ(Titles(CTablePostView::GetThisClass()), Log{"R48"});
  EXPECT_EQ(log, Log{"AddMembForceView"});
  FakeChild* window = FrameTitled("R48");
  ASSERT_NE(window, nullptr);
  // The count is taken after opening and compared as a difference, since opening the window may
  // already have activated it.
  const int activated = window->activated;
  Clear();
  Command(33790);
  EXPECT_EQ(Titles(CTablePostView::GetThisClass()), Log{"R48"});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(window->activated, activated + 1);
}

TEST_F(DocTableTest, AMemberTableSwitchesTheOpenMemberWindowsTabOutsideTheTracer) {
  Command(32861);
  EXPECT_EQ(log, Log{"SetTable P160"});
  Clear();
  // The open window keeps its title P160 while its tab changes, so the title tells which table
  // opened the window, not which one it shows now.
  Command(34545);
  EXPECT_EQ(Titles(CTablePreView::GetThisClass()), Log{"P160"});
  EXPECT_EQ(log, Log{"tab 3"});

  // In the tracer, check modes 28, 29, 30 and 36 end the step and open a new window.
  Listener listener;
  doc->SetTracerMode(TRUE);
  // Mode 31 is outside the listed modes, so the same command neither ends the step nor loads a
  // sheet, and the log stays empty.
  tables.nCheckMode = 31;
  Clear();
  Command(34545);
  EXPECT_TRUE(log.empty());
  tables.nCheckMode = 28;
  Command(34545);
  EXPECT_EQ(listener.hints, Log{"FINISH_MBTB_TABLE"});
  EXPECT_EQ(log, (Log{"StartTracerMode", "checker flag", "SetTable P143"}));
  // The first window stays open beside the new one. Both carry the title P160, although the new
  // one was filled with sheet P143.
  EXPECT_EQ(Titles(CTablePreView::GetThisClass()), (Log{"P160", "P160"}));
}

TEST_F(DocTableTest, EffectiveLengthHasItsOwnWindowInEachMode) {
  Command(34818);
  doc->SetMode(CDBDoc::MODE_POST);
  Command(34818);
  EXPECT_EQ(Titles(CTablePreView::GetThisClass()), (Log{"P51", "P56"}));
  EXPECT_EQ(log, (Log{"SetTable P51", "SetTable P56"}));
}

TEST_F(DocTableTest, AHingeTableOpensOnlyAfterItsDialogWasConfirmed) {
  // With the dialog cancelled, the log holds the dialog alone: no sheet is set and no window is
  // left behind. After IDOK the dialog's number 127 is also passed on as the sheet's parameter.
  tables.nHingeAnswer = IDCANCEL;
  Command(34312);
  EXPECT_EQ(log, Log{"hinge dialog 121"});
  EXPECT_TRUE(Titles(CTablePreView::GetThisClass()).empty());
  tables.nHingeAnswer = IDOK;
  Clear();
  Command(34417);
  EXPECT_EQ(log, (Log{"hinge dialog 127", "SetTable P127 param 127"}));
  EXPECT_EQ(Titles(CTablePreView::GetThisClass()), Log{"P127"});
}

TEST_F(DocTableTest, TheTracerChoosesTheSheetOfAnOpenResultWindowAndTheTableIdIsConsumed) {
  struct {
    UINT nID;
    UINT nCheckerTable;
    int nItem;
    std::string expected;
  } cases[] = {
      {33976, 33976, 301, "ActiveMembDeflectionTab 1"}, {33976, 33976, 201, "ActiveMembDeflectionTab 0"},
      {33008, 33008, 7, "ActiveStorDispTab 7"},         {34602, 34602, 0, "ActiveMaxFctTab 2"},
      {34603, 34603, 0, "ActiveMaxFctTab 1"},           {33818, 34604, 0, "ActiveMaxFctTab 3"},
  };
  // Each case issues its command twice: once outside the tracer to have the window open, then
  // inside it to choose the sheet. Item 301 gives deflection tab 1 and item 201 gives tab 0, while
  // for 33008 item 7 is itself the tab. In the last row command 33818 runs with checker table
  // 34604 and gets tab 3, so the checker's table id decides there, not the command id.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nID);
    doc->SetTracerMode(FALSE);
    Command(c.nID);  // the window, open before the tracer asks
    doc->SetTracerMode(TRUE);
    doc->SetTableID4Checker(c.nCheckerTable);
    tables.nItemValue = c.nItem;
    Clear();
    Command(c.nID);
    EXPECT_EQ(log, Log{c.expected});
    // The id must be back at zero, or a later command would still be steered by this request.
    EXPECT_EQ(doc->GetTableID4Checker(), 0u);
  }
}

TEST_F(DocTableTest, PropertyMaterialAndRebarTablesGetTheirKinds) {
  Command(33667);
  Command(33666);
  EXPECT_EQ(Titles(CTablePropView::GetThisClass()), (Log{"Q2", "Q1"}));
  Clear();
  Command(33667);
  EXPECT_EQ(log, Log{"tab 1"});
  Clear();
  Command(34760);
  Command(35086);
  EXPECT_EQ(log, (Log{"SetTable P160", "SetTable B7"}));
  EXPECT_EQ(Titles(CTableRebarView::GetThisClass()), Log{"B7"});
}

TEST_F(DocTableTest, AnIdOutsideTheTablesIsAnUnregisteredTable) {
  // The handlers are called directly because the ids lie outside their tables. Each call adds one
  // message box, hence three equal texts.
  doc->OnModelTable(34545 + 1000);
  doc->OnResultTable(33004);
  doc->OnPropertyTable(33668);
  EXPECT_EQ(boxes, Log(3, T("IDS_MAIN_ERROR_Unregistred_Table")));
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace doccmd
