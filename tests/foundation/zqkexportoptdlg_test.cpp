// The options of the foundation file's export: which stories the list offers, what the
// controls start with, and that the result is the controls' state when OK is pressed.
#include "src/foundation/zqkexportoptdlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classstor.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "shippedcatalogue.h"

namespace {

// Drives the export options dialog without a user. Run installs a modal handler; while DoModal
// waits in it, the handler notes what the running dialog shows, lets the test act on its controls
// and returns the chosen answer. The tests then compare the dialog's result members with those
// actions, for OK and for Cancel. Stories must be called before the dialog is built, as it sets up
// the story table that the list is filled from.
constexpr UINT kBase = 200000;

class ExportOptDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    ASSERT_TRUE(doc.OnNewDocument());
  }
  void TearDown() override {
    SetModalHandler(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
  }
  // The base story and n stories above it, "1F" ...
  void Stories(int n) {
    CClassStor* pStor = doc.GetMDBCtrl()->GetDB()->GetClassStor();
    // The keys are copied out first, so deleting stories doesn't disturb the walk over them.
    std::vector<UINT> keys;
    pStor->GetKeyList(keys);
    for (UINT k : keys)
      if (k != kBase) ASSERT_TRUE(pStor->TR_Del(k));
    // Stories(2) adds 200001 as "1F" and 200002 as "2F", so a list index i stands for the key
    // kBase + i + 1.
    for (int i = 1; i <= n; ++i) {
      T_STOR_D st;
      st.dHeight = 3.0;
      st.strName = std::to_string(i) + "F";
      ASSERT_TRUE(pStor->TR_Add(kBase + static_cast<UINT>(i), st));
    }
  }
  // Runs the dialog; the user acts on the shown dialog, then answers code.
  int Run(CZQK_ExportOptDlg& dlg, const std::function<void(CZQK_ExportOptDlg&)>& act, int code = IDOK) {
    SetModalHandler([&](const ModalRequest& req) {
      kinds.push_back(req.kind + " " + req.caption);
      CZQK_ExportOptDlg* shown = CZQK_ExportOptDlg::GetRunning();
      EXPECT_EQ(shown, &dlg);
      // The check above doesn't stop the handler, so a null pointer has to be kept out here.
      if (shown) {
        // Everything is read before act runs, so these members hold the dialog's opening state.
        names.clear();
        for (int i = 0; i < shown->m_cobxStor.GetCount(); ++i) names.push_back(shown->m_cobxStor.GetText(i));
        selAtStart = shown->m_cobxStor.GetCurSel();
        enabledAtStart = shown->m_cobxStor.IsWindowEnabled();
        if (act) act(*shown);
      }
      return ModalResult{code, {}, {}};
    });
    const int answer = dlg.DoModal();
    // The running pointer must be cleared when DoModal returns, as the dialog may be destroyed
    // soon after.
    EXPECT_EQ(CZQK_ExportOptDlg::GetRunning(), nullptr);
    return answer;
  }

  CDBDoc doc;
  std::vector<std::string> kinds;
  std::vector<std::string> names;
  // Neither a list index nor -1 for no selection, so a handler that never ran can't pass for a
  // result.
  int selAtStart = -2;
  BOOL enabledAtStart = TRUE;
};

TEST_F(ExportOptDlgTest, OkAtOnceAsksForNothingAndTheBaseStoryIsNotOffered) {
  Stories(2);
  CZQK_ExportOptDlg dlg(&doc);
  EXPECT_EQ(Run(dlg, nullptr), IDOK);
  EXPECT_EQ(kinds, std::vector<std::string>{"CZQK_ExportOptDlg Tarvel VQZ File"});
  EXPECT_EQ(names, (std::vector<std::string>{"1F", "2F"}));
  EXPECT_EQ(selAtStart, 0) << "two stories: the first is selected";
  EXPECT_FALSE(enabledAtStart);
  EXPECT_EQ(dlg.m_bOtherStory, 0);
  EXPECT_EQ(dlg.m_nOtherStoryKey, 0u);
  EXPECT_EQ(dlg.m_bExportStiffness, 0);
  EXPECT_EQ(dlg.m_bExportCSResult, 0);
}

TEST_F(ExportOptDlgTest, OneStoryIsNotSelectedAndTickingTheBoxAloneGivesStoryZero) {
  Stories(1);
  CZQK_ExportOptDlg dlg(&doc);
  EXPECT_EQ(Run(dlg,
                [](CZQK_ExportOptDlg& d) {
                  // Setting the variable doesn't call the handler, so the test calls it as a click
                  // would.
                  d.m_bCheckOtherStory = TRUE;
                  d.OnSelectStoryCheck();
                }),
            IDOK);
  EXPECT_EQ(names, std::vector<std::string>{"1F"});
  EXPECT_EQ(selAtStart, -1);
  EXPECT_EQ(dlg.m_bOtherStory, 1);
  EXPECT_EQ(dlg.m_nOtherStoryKey, 0u) << "nothing was selected";
}

TEST_F(ExportOptDlgTest, OnlyTheStateAtOkCounts) {
  Stories(2);
  CZQK_ExportOptDlg dlg(&doc);
  // Both start at the opposite of the expected value, so the checks fail unless the action really
  // ran.
  BOOL enabledWhenTicked = FALSE, enabledWhenUnticked = TRUE;
  Run(dlg, [&](CZQK_ExportOptDlg& d) {
    d.m_bCheckOtherStory = TRUE;
    d.OnSelectStoryCheck();
    enabledWhenTicked = d.m_cobxStor.IsWindowEnabled();
    // Index 1 is "2F". The selection has to survive the box being unticked and ticked again, which
    // gives the key 200002 at OK.
    d.m_cobxStor.SetCurSel(1);
    d.m_bCheckOtherStory = FALSE;
    d.OnSelectStoryCheck();
    enabledWhenUnticked = d.m_cobxStor.IsWindowEnabled();
    // Ticked without calling the handler: the result comes from the variable's value at OK, not
    // from the click.
    d.m_bCheckOtherStory = TRUE;
    d.m_bCheckStiffness = TRUE;
    d.m_bCheckStiffness = FALSE;
    d.m_bCheckCSResult = TRUE;
  });
  EXPECT_TRUE(enabledWhenTicked);
  EXPECT_FALSE(enabledWhenUnticked);
  EXPECT_EQ(dlg.m_bOtherStory, 1);
  EXPECT_EQ(dlg.m_nOtherStoryKey, kBase + 2);
  EXPECT_EQ(dlg.m_bExportStiffness, 0);
  EXPECT_EQ(dlg.m_bExportCSResult, 1);

  // Cancelled, the controls' state is not taken.
  CZQK_ExportOptDlg cancelled(&doc);
  EXPECT_EQ(Run(cancelled,
                [](CZQK_ExportOptDlg& d) {
                  d.m_bCheckOtherStory = TRUE;
                  d.m_bCheckStiffness = TRUE;
                },
                IDCANCEL),
            IDCANCEL);
  EXPECT_EQ(cancelled.m_bOtherStory, 0);
  EXPECT_EQ(cancelled.m_bExportStiffness, 0);
}

}  // namespace
