// The review mode's subject dialog over the starter review content: sections shown and left
// out, check marks passed down and up, showing only the checked items and all again, and what
// OK remembers and opens.
#include "src/workflow/tavrinreviewsubjectdlg.h"

#include "src/dialogs/filefinderdlg.h"
#include "tests/workflow/tavrinmodefixture.h"

namespace {

// Drives the review subject dialog without a real window: the fake window counts refreshes and
// keeps the result passed to EndDialog. The fixture owns both, and tests call Open before they
// toggle sections, click tree items or press buttons. Results are read back as a flat text picture
// of the tree and through the dialog's getters. The tests that press OK go on to check the
// program's shared state: the open model, the workflow mode and the remembered check marks.
class FakeReviewWnd : public ITavrinReviewWnd {
 public:
  void Refresh() override { ++refreshes; }
  void EndDialog(int nResult) override { ended = nResult; }
  int refreshes = 0, ended = 0;
};

// Button ids that ToggleSection takes, not section numbers: 1267 stands for section "4" and 1197
// for section "7".
constexpr UINT kSection4 = 1267, kSection7 = 1197;

class ReviewDlgTest : public TavrinModeTest {
 protected:
  // The window, the restore setting and the review file are all set before OnInitDialog, so they
  // are in place when it fills the dialog. Without an argument the review file is empty, and the
  // dialog then starts with OK disabled.
  void Open(const std::string& file = {}) {
    dlg.Attach(&wnd);
    dlg.SetRestore(1);
    dlg.SetReviewFile(file);
    dlg.OnInitDialog();
  }
  // The shown items in visible order: key, depth and mark ("4-1:2+" is checked at depth 2).
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    // The lambda calls itself, so it needs a named std::function captured by reference. A parent
    // is written before its children, which gives "14:1-" and then "14-1:2-".
    std::function<void(const T_REVIEW_NODE*, int)> walk = [&](const T_REVIEW_NODE* n, int depth) {
      out.push_back(n->strKey + ":" + std::to_string(depth) + (n->bChecked ? "+" : "-"));
      for (const T_REVIEW_NODE* c : n->children) walk(c, depth + 1);
    };
    for (const T_REVIEW_NODE* n : dlg.GetTopNodes()) walk(n, 0);
    return out;
  }
  std::string SaveModelFile(const std::string& name) {
    const std::string path = Path(name);
    COvraDoc doc;
    // The document lives on the stack, so it must not be deleted automatically by the framework.
    doc.m_bAutoDelete = false;
    // The qualified call runs CDBDoc's own version directly, without virtual dispatch.
    doc.CDBDoc::OnNewDocument();
    EXPECT_TRUE(doc.OnSaveDocument(path));
    return path;
  }
  // Declared before the dialog and so destroyed after it; the dialog is given a pointer to this
  // window.
  FakeReviewWnd wnd;
  CTavrinReviewSubjectDlg dlg;
};

TEST_F(ReviewDlgTest, AFirstOpeningShowsEveryItemUnchecked) {
  Open();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"R:0-", "1:1-", "2:1-", "4:1-", "4-1:2-", "7:1-", "7-1:2-", "8:1-",
                                               "13:1-", "14:1-", "14-1:2-", "20:1-"}));
  EXPECT_FALSE(dlg.IsOkEnabled());
  for (const T_REVIEW_SECTION& s : CTavrinReviewSubjectDlg::GetSections()) EXPECT_TRUE(dlg.IsSectionChecked(s.nID));
  // This value follows the item marks, not the section's check box: all sections are checked here,
  // yet it is 1 because no item of section 4 is.
  EXPECT_EQ(dlg.GetSectionOff("4"), 1);
  EXPECT_EQ(dlg.FindNode("4-1")->nImage, 8);  // a command
  EXPECT_EQ(dlg.FindNode("R")->nImage, 5);    // "#Info#"
  EXPECT_EQ(dlg.FindNode("4")->nImage, 4);    // "#None#"
}

TEST_F(ReviewDlgTest, ASectionLeftOutGoesWithItsBranchAndComesBackCheckedInItsPlace) {
  Open();
  dlg.ToggleSection(kSection4, false);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"R:0-", "1:1-", "2:1-", "7:1-", "7-1:2-", "8:1-", "13:1-", "14:1-",
                                               "14-1:2-", "20:1-"}));
  dlg.ToggleSection(kSection7, false);
  // Bringing section 4 back checks "4" and "4-1" but leaves the root unchecked, unlike a click on
  // an item, which also checks its ancestors.
  dlg.ToggleSection(kSection4, true);
  // After "2", the nearest earlier section shown; only its own items, all checked.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"R:0-", "1:1-", "2:1-", "4:1+", "4-1:2+", "8:1-", "13:1-", "14:1-",
                                               "14-1:2-", "20:1-"}));
  EXPECT_EQ(dlg.GetSectionOff("4"), 0);
  EXPECT_EQ(dlg.GetSectionOff("7"), 1);
}

TEST_F(ReviewDlgTest, ClickingAnItemTurnsItAndItsBranchOverAndChecksItsAncestors) {
  Open();
  dlg.OnTreeClick(dlg.FindNode("14"));
  EXPECT_TRUE(dlg.FindNode("14")->bChecked);
  EXPECT_TRUE(dlg.FindNode("14-1")->bChecked);
  EXPECT_TRUE(dlg.FindNode("R")->bChecked);
  EXPECT_EQ(dlg.GetSectionOff("14"), 0);
  dlg.OnTreeClick(dlg.FindNode("14"));
  EXPECT_FALSE(dlg.FindNode("14")->bChecked);
  EXPECT_FALSE(dlg.FindNode("14-1")->bChecked);
  EXPECT_TRUE(dlg.FindNode("R")->bChecked);  // ancestors stay as they are
  EXPECT_EQ(dlg.GetSectionOff("14"), 1);
  // Clicking only the child is enough to check "7" and to turn its section's value to 0.
  dlg.OnTreeClick(dlg.FindNode("7-1"));
  EXPECT_TRUE(dlg.FindNode("7")->bChecked);
  EXPECT_EQ(dlg.GetSectionOff("7"), 0);
}

TEST_F(ReviewDlgTest, ShowSelectedThenShowAllBringsTheUncheckedItemsBackUnchecked) {
  Open();
  dlg.OnTreeClick(dlg.FindNode("4"));
  dlg.OnTreeClick(dlg.FindNode("7-1"));
  // The click on "4" had checked "4-1" as well; this one clears the child alone, so "4" stays in
  // the filtered tree without it.
  dlg.OnTreeClick(dlg.FindNode("4-1"));  // unchecked again
  dlg.OnShowSelected();
  // True while only the checked items are shown, and false again once OnShowAll has run.
  EXPECT_TRUE(dlg.IsShowAll());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"R:0+", "4:1+", "7:1+", "7-1:2+"}));
  // A section removed while the tree is filtered stays out: OnShowAll restores the unchecked items
  // of the other sections, but not "7" or "7-1".
  dlg.ToggleSection(kSection7, false);
  dlg.OnShowAll();
  EXPECT_FALSE(dlg.IsShowAll());
  EXPECT_EQ(Shown(), (std::vector<std::string>{"R:0+", "1:1-", "2:1-", "4:1+", "4-1:2-", "8:1-", "13:1-", "14:1-",
                                               "14-1:2-", "20:1-"}));
}

TEST_F(ReviewDlgTest, OkRemembersTheRootAndTheCheckedItemsOfTheSectionsLeftIn) {
  const std::string path = SaveModelFile("review.tvlq");
  Open(path);
  EXPECT_TRUE(dlg.IsOkEnabled());
  EXPECT_EQ(dlg.GetPathText(), path);
  dlg.OnTreeClick(dlg.FindNode("4"));
  dlg.OnTreeClick(dlg.FindNode("14"));
  dlg.ToggleSection(1262, false);  // section 14 left out
  // "14" and "14-1" were checked by the click, but their section is out, so they are not
  // collected. The root comes along because clicking "4" checked it.
  EXPECT_EQ(dlg.CollectCheckedItems(), (std::vector<std::string>{"R", "4", "4-1"}));
  dlg.OnOK();
  EXPECT_EQ(wnd.ended, IDOK);
  EXPECT_EQ(GetTavrinCheckedMenuKeys().size(), 3u);
  EXPECT_EQ(GetTavrinCheckedMenuKeys().count("14"), 0u);
  ASSERT_NE(CDBDoc::m_pDBDoc, nullptr);
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetPathName(), path);
  EXPECT_EQ(GetTavrinMode(), TAVRIN_MODE_REVIEW);
  EXPECT_EQ(GetTavrinContentFolder(), GetTavrinReviewFolder());
  EXPECT_TRUE(WorkflowCommandPosted());

  // The next opening shows the remembered marks.
  CTavrinReviewSubjectDlg again;
  // This second dialog gets no window and no file; its marks come from what OnOK stored outside
  // the first dialog.
  again.OnInitDialog();
  EXPECT_TRUE(again.FindNode("4-1")->bChecked);
  EXPECT_FALSE(again.FindNode("14")->bChecked);
  EXPECT_EQ(again.GetSectionOff("14"), 1);
}

TEST_F(ReviewDlgTest, ACancelledBrowseKeepsTheFileChosenBefore) {
  Open();
  const std::string path = SaveModelFile("chosen.tvlq");
  AnswerFile(CMainFileFinderNewDlg::kClassName, path);
  dlg.OnBrowseReviewFile();
  EXPECT_TRUE(dlg.IsOkEnabled());
  // With no scripted answer left, the file finder behaves as if it had been cancelled.
  answers.erase(CMainFileFinderNewDlg::kClassName);
  dlg.OnBrowseReviewFile();
  EXPECT_EQ(dlg.GetReviewFile(), path);
  dlg.OnOK();
  ASSERT_EQ(wnd.ended, IDOK);
  EXPECT_EQ(CDBDoc::m_pDBDoc->GetPathName(), path);
}

TEST_F(ReviewDlgTest, AReviewFileThatDoesNotOpenIsReportedAndTheDialogStays) {
  const std::string path = Write("broken.tvlq", "not a model");
  Open(path);
  dlg.OnOK();
  EXPECT_EQ(wnd.ended, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), SubstituteMsgArgs(Text("IDS_MAIN_TAVRIN_MODEL_NOT_OPENED_s"), {path}));
  EXPECT_EQ(GetTavrinMode(), 0);
  EXPECT_FALSE(WorkflowCommandPosted());
}

TEST_F(ReviewDlgTest, WithoutAReviewFileOkStartsOnANewModelOnlyWhenFileNewMadeOne) {
  Open();
  // The open model has changes and the user cancels the question whether to save them: File
  // New makes no model, and the old one is not taken for a new one.
  ASSERT_NE(app.OpenDocumentFile(SaveModelFile("old.tvlq")), nullptr);
  CDBDoc* pOld = CDBDoc::m_pDBDoc;
  // Unsaved changes make File New ask first, and that question is what stops the new model.
  pOld->SetModifiedFlag(true);
  dlg.OnOK();
  EXPECT_EQ(wnd.ended, 0);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), Text("IDS_MAIN_TAVRIN_NEW_MODEL_NOT_MADE"));
  EXPECT_EQ(CDBDoc::m_pDBDoc, pOld);
  EXPECT_EQ(GetTavrinMode(), 0);

  // With no changes left there is no question, so the same OK now gets its new model, recognizable
  // by its empty path.
  pOld->SetModifiedFlag(false);
  dlg.OnOK();
  EXPECT_EQ(wnd.ended, IDOK);
  ASSERT_NE(CDBDoc::m_pDBDoc, nullptr);
  EXPECT_TRUE(CDBDoc::m_pDBDoc->GetPathName().empty());
  EXPECT_EQ(GetTavrinMode(), TAVRIN_MODE_REVIEW);
}

TEST_F(ReviewDlgTest, NamePrefixesAndSectionButtons) {
  struct Case {
    const char* key;
    const char* prefix;
    UINT nButton;
  };
  // The prefix is the text before the first hyphen, without quotes or outer blanks: "14" in quotes
  // followed by -2-3 gives 14. "R" and "21" are valid prefixes but have no button, hence 0.
  for (const Case& c : {Case{"4-1", "4", 1267}, Case{"\"14\"-2-3", "14", 1262}, Case{" 20 ", "20", 1271},
                        Case{"R", "R", 0}, Case{"21-1", "21", 0}}) {
    EXPECT_EQ(CTavrinReviewSubjectDlg::GetNamePrefix(c.key), c.prefix) << c.key;
    EXPECT_EQ(CTavrinReviewSubjectDlg::GetSectionButtonId(c.prefix), c.nButton) << c.key;
  }
}

}  // namespace
