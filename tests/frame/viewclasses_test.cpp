// The thin views of tables, graphs and the report editor: the report editor quits its editor
// once and frees the library only after the event being handled, tables join the titled views
// only with a title, the result table passes the model's changes on, and a new graph frame
// stays hidden on its first activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/reporteditor.h"
#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "src/frame/loadwordlib.h"
#include "src/frame/viewclasses.h"
#include "tests/platform/base/scopedenv.h"

namespace {

// Plain function pointers are handed out as the library's entry points, so the fakes cannot
// capture the fixture and count through these file-wide variables. SetUp zeroes both before each
// test.
int g_nQuits = 0;
int g_nImports = 0;
void FakeQuit() { ++g_nQuits; }
void FakeImport(int* a, int* b) {
  ++g_nImports;
  *a = *b = 1;
}

// A window that counts the messages it gets.
struct CCountingTarget : public CWndTarget {
  int count = 0;
  // Counts every message whatever its id, so a count of 0 proves that nothing at all was delivered
  // to this window.
  LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return ++count; }
};

class ReportEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Delivers what an earlier test left waiting before the counters are zeroed, so that a late
    // message cannot disturb this test's counts.
    CMsgQueue::Pump();
    g_nQuits = g_nImports = 0;
    // Only the address serves, as a non-null module handle. It is static because the singleton
    // keeps the handle after SetUp returns.
    static int module = 0;
    CLoadWordLib::GetInstance().AttachForTest(&module, [](const char* name) -> void* {
      // Two names resolve to the fakes; every other lookup gives null, as for an entry point the
      // library does not have.
      const std::string n = name;
      if (n == "EditorQuit") return reinterpret_cast<void*>(&FakeQuit);
      if (n == "EditorTempleteImport") return reinterpret_cast<void*>(&FakeImport);
      return nullptr;
    });
  }
  void TearDown() override {
    // The holder is a singleton, so the attached library would otherwise still be there for the
    // next test.
    CLoadWordLib::GetInstance().FreeEditorLibrary();
    CMsgQueue::Pump();
  }
};

TEST_F(ReportEditorTest, AViewWithoutTheEditorFlagLeavesTheLibraryLoaded) {
  {
    CAMRWordView view;
    view.WindowProc(WM_CLOSE, 0, 0);
    view.DestroyWindow();
    view.PostNcDestroy();
  }
  // The library is freed only after the current event, so a wrongly requested free would show up
  // only after this pump.
  CMsgQueue::Pump();
  EXPECT_TRUE(CLoadWordLib::GetInstance().IsLoaded());
  EXPECT_EQ(g_nQuits, 0);
}

TEST_F(ReportEditorTest, TheEditorQuitsOnceAndTheLibraryGoesAfterTheCurrentEventWithoutAPump) {
  // Its message waits in the queue before the close. If closing the editor pumped messages itself,
  // count would already be 1 inside the block below.
  CCountingTarget other;
  ::PostMessage(other.GetSafeHwnd(), WM_USER, 0, 0);
  {
    CAMRWordView view;
    view.m_bEditor = TRUE;
    view.WindowProc(WM_CLOSE, 0, 0);
    // Nothing waiting ran inside the close, and the library is still there for it.
    EXPECT_EQ(other.count, 0);
    EXPECT_TRUE(CLoadWordLib::GetInstance().IsLoaded());
    // The remaining teardown calls follow the close as they would for a real window. The flag is
    // cleared on the way, so the four calls together quit the editor once.
    view.WindowProc(CAMRWordView::WM_DESTROY, 0, 0);
    view.DestroyWindow();
    view.PostNcDestroy();
    EXPECT_FALSE(view.m_bEditor);
  }
  EXPECT_EQ(g_nQuits, 1);
  CMsgQueue::Pump();
  EXPECT_EQ(other.count, 1);
  EXPECT_FALSE(CLoadWordLib::GetInstance().IsLoaded());
}

TEST_F(ReportEditorTest, TheTemplateImportNeedsTheLibrary) {
  std::vector<std::string> boxes;
  // The modal handler is global: the old one is kept and put back, because this one refers to the
  // local vector.
  const ModalHandler before = SetModalHandler([&](const ModalRequest& r) {
    boxes.push_back(r.text);
    return ModalResult{IDOK, {}, {}};
  });
  CAMRWordView view;
  // With the library there is one import and no box; without it there is a box and no import; the
  // unrelated command 0x402 does neither. Hence one import and one text in the end.
  view.WindowProc(WM_USER, CAMRWordView::kTemplateImport, 0);
  EXPECT_EQ(g_nImports, 1);
  CLoadWordLib::GetInstance().FreeEditorLibrary();
  view.WindowProc(WM_USER, CAMRWordView::kTemplateImport, 0);
  view.WindowProc(WM_USER, 0x402, 0);
  SetModalHandler(before);
  EXPECT_EQ(g_nImports, 1);
  EXPECT_EQ(boxes, std::vector<std::string>{"Dravonel를 실행하십시오."});
}

TEST(LoadWordLib, ALibraryThatCannotBeLoadedIsReported) {
  CTempFolder tmp;
  // Reload follows the change of the variable so that the registry works from the temporary
  // folder. Being declared after tmp, xdg is destroyed before the folder is.
  CScopedEnv xdg("XDG_CONFIG_HOME", tmp.Path().string());
  CRegistry::Reload();
  ASSERT_TRUE(CRegistry::WriteProfileStringW(CLoadWordLib::kSection, CLoadWordLib::kValuePath,
                                             (tmp.Path() / "missing.so").string()));
  std::vector<std::string> boxes;
  const ModalHandler before = SetModalHandler([&](const ModalRequest& r) {
    boxes.push_back(r.text);
    return ModalResult{IDOK, {}, {}};
  });
  CLoadWordLib& lib = CLoadWordLib::GetInstance();
  // An earlier test may have left a library in the singleton; freeing it first makes the load
  // really try the missing file.
  lib.FreeEditorLibrary();
  EXPECT_FALSE(lib.LoadEditorLibrary());
  CRegistry::Reload();
  SetModalHandler(before);
  EXPECT_FALSE(lib.IsLoaded());
  EXPECT_EQ(lib.GetModule(), nullptr);
  EXPECT_EQ(boxes, std::vector<std::string>{"Mfc Dll failure !"});
}

TEST(LoadWordLib, WithoutANamedLibraryTheProgramsOwnEditorIsBoundByName) {
  CTempFolder tmp;
  CScopedEnv xdg("XDG_CONFIG_HOME", tmp.Path().string());
  CRegistry::Reload();
  CLoadWordLib::InstallReportEditorHost();
  CLoadWordLib& holder = CLoadWordLib::GetInstance();
  holder.FreeEditorLibrary();
  IReportEditorLib* pHost = IReportEditorLib::GetInstance();
  ASSERT_EQ(pHost, &holder);
  EXPECT_TRUE(pHost->LoadEditorLibrary());
  EXPECT_NE(pHost->GetModule(), nullptr);
  // Each name must give the very address in the program's own entry table, while a name outside
  // it, EditorRedraw, gives null.
  for (const char* name : {"EditorCreate", "EditorLoad", "EditorInsertText2BookMark", "EditorChangeText2BookMark",
                           "EditorSave", "EditorQuit", "ExecuteWord"})
    EXPECT_EQ(pHost->GetProc(name), calyra::reporteditor::FindReportEditorEntry(name)) << name;
  EXPECT_EQ(pHost->GetProc("EditorRedraw"), nullptr);
  holder.FreeEditorLibrary();
  EXPECT_FALSE(holder.IsLoaded());
  // Undoes the installation, so later tests do not find this host through the interface.
  IReportEditorLib::SetGetter(nullptr);
  CRegistry::Reload();
}

TEST(TitledViews, ATableJoinsTheTitledViewsOnlyWithATitle) {
  CTablePreView untitled;
  EXPECT_TRUE(untitled.Create());
  EXPECT_FALSE(CTitleCtrlView::IsInList(&untitled));
  {
    // The inner block destroys the titled view before the list is checked. The untitled one is
    // still alive then, so the empty list also shows that it never joined.
    CTablePropView titled;
    titled.SetWindowTitleName("부재 속성");
    EXPECT_TRUE(titled.Create());
    EXPECT_TRUE(CTitleCtrlView::IsInList(&titled));
  }
  EXPECT_TRUE(CTitleCtrlView::GetList().empty()) << "a view leaves the list when it goes";
}

TEST(TitledViews, TheResultTablePassesTheModelsChangesOn) {
  CTablePostView view;
  // The view was only constructed, never created as a window, and the notification reaches it all
  // the same.
  CNotifyCtrl::NotifyUpdate(nullptr, 3, nullptr);
  EXPECT_EQ(view.m_nUpdateCount, 1);
}

TEST(GraphFrame, TheFirstActivationKeepsANewFrameHiddenAndLaterOnesShowAsAsked) {
  CGraphFrame frame;
  frame.ActivateFrame(SW_SHOWMAXIMIZED);
  // Zero is SW_HIDE: the first call overrides the requested maximizing, and the identical second
  // call is obeyed.
  EXPECT_EQ(frame.m_nShowCmd, 0);
  frame.ActivateFrame(SW_SHOWMAXIMIZED);
  EXPECT_EQ(frame.m_nShowCmd, SW_SHOWMAXIMIZED);
}

}  // namespace
