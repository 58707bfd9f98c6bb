// The nonlinear tree on an in-memory tree over a small result database: its branches in the two
// modes, the labels, the order of stories and members, the hinge colours, the partial refresh,
// the commands and the hinge assignment by dragging.
#include "src/trees/nonlinearworksctrl.h"

#include <gtest/gtest.h>

#include <deque>
#include <tuple>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultnonlinear.h"
#include "platform/db/viewctrl.h"
#include "src/graphic/exportdisplaysetting.h"
#include "src/trees/nonlinearlabels.h"
#include "src/worktree/treekit.h"
#include "tests/recorders.h"
#include "tests/shippedcatalogue.h"

namespace {

using namespace NonlinearCode;
using Strings = std::vector<std::string>;

// Looks a label up by its key through the function SetUp installs, so it works only between SetUp
// and TearDown. Comparing through keys keeps the tests independent of the catalogue's wording.
std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

class CommandFrame : public CFrameWnd {
 public:
  std::vector<UINT> commands;
  CommandFrame() {
    // The range covers each command number from 0 to 0xFFFF, so whatever the tree sends to the
    // main window is recorded and nothing else happens.
    AddCommandMap({{0, 0xFFFF, [this](UINT nID) { commands.push_back(nID); }}});
  }
};

T_PHGT_D Hinge(const std::string& name, int nKind) {
  T_PHGT_D h;
  h.strName = name;
  h.nMembKind = nKind;
  return h;
}

class NonlinearTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The catalogue is loaded and the lookup function set before the tree is attached, because
    // both the tree's labels and T() read from it. A failed ASSERT here keeps the test body from
    // running.
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    ASSERT_TRUE(doc.OnNewDocument());
    post = doc.GetMDBCtrl()->GetDBPost();
    app.m_pMainWnd = &frame;
    CMsgPrinter::SetPrinter(&printer);
    // Each message box is answered with OK at once and only its text is kept. The previous handler
    // is stored so that TearDown can put it back.
    m_old = SetModalHandler([this](const ModalRequest& req) {
      boxes.push_back(req.text);
      return ModalResult{IDOK, {}, {}};
    });
    // The opener is static and captures this fixture, so it must be removed in TearDown. It
    // reports success without opening a window, leaving class, key and modeless flag for the tests
    // to compare.
    CNonlinearWorksCtrl::SetLibDialogOpener([this](const std::string& cls, UINT nKey, bool bModeless) {
      dialogs.emplace_back(cls, nKey, bModeless);
      return TRUE;
    });
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  // The opener, modal handler, printer, main window and string lookup all outlive the fixture
  // while some point into it; leaving one set would let a later test call into a destroyed object.
  void TearDown() override {
    CNonlinearWorksCtrl::SetLibDialogOpener(nullptr);
    SetModalHandler(m_old);
    CMsgPrinter::SetPrinter(nullptr);
    app.m_pMainWnd = nullptr;
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }

  // Pushover: initial load (1.0, 0.5), two cases, one function, two hinge properties of which
  // the first is carried by members 101 and 102 (story 1F) and 103 (story 2F); time history:
  // one case with one entry on one function (Tg 0.4, EPA 0.2). Module M1 has the stories 1F,
  // 2F and 3F (no members).
  void Fill() {
    // All records are written in one command step on the result database, so the tree hears of the
    // finished model instead of each single record.
    CDBCommandGuard step(post, "fixture");
    T_PMDUL_D mdul;
    mdul.strName = "M1";
    post->GetTable<CClassPMdul>()->PrivateAdd(1, mdul);
    for (auto [k, name] : {std::pair{11u, "1F"}, std::pair{12u, "2F"}, std::pair{13u, "3F"}}) {
      T_PSTOR_D s;
      s.strName = name;
      s.nMdulK = 1;
      post->GetTable<CClassPStor>()->PrivateAdd(k, s);
    }
    // The second number is the story key. Member 104 is on 2F but gets no hinge, so it must not
    // show up in the tree and is free for the drag test.
    for (auto [k, stor] : {std::pair{101u, 11u}, std::pair{102u, 11u}, std::pair{103u, 12u}, std::pair{104u, 12u}}) {
      T_PMEMB_D m;
      m.nStorK = stor;
      post->GetTable<CClassPMemb>()->PrivateAdd(k, m);
    }
    post->GetTable<CClassInld>()->PrivateAdd(CClassInld::KEY_PUSHOVER, T_INLD_D{1.0, 0.5});
    // The three numbers pick the three parts of the label: 1, 2, 2 reads acceleration,
    // displacement, increment function, and 0, 0, 0 reads static, automatic, automatic.
    T_POLC_D c1{"PO1", 1, 2, 2}, c2{"PO2", 0, 0, 0};
    post->GetTable<CClassPolc>()->PrivateAdd(1, c1);
    post->GetTable<CClassPolc>()->PrivateAdd(2, c2);
    post->GetTable<CClassPofc>()->PrivateAdd(1, T_POFC_D{"INC1"});
    post->GetTable<CClassPhgt>()->PrivateAdd(1, Hinge("H1", 2));
    post->GetTable<CClassPhgt>()->PrivateAdd(2, Hinge("H2", 1));
    UINT n = 1;
    // The order is deliberately not sorted: assignment 1 goes to member 103, 2 to 101 and 3 to
    // 102. A tree that merely followed the assignment keys would still look right per story, but
    // Select must return the members in ascending order.
    for (UINT membK : {103u, 101u, 102u}) {
      T_PHGE_D a;
      a.nMembK = membK;
      a.nPropK = 1;
      post->GetTable<CClassPhge>()->PrivateAdd(n++, a);
    }
    post->GetTable<CClassThnf>()->PrivateAdd(1, T_THNF_D{"EQ", 0.4, 0.2});
    post->GetTable<CClassThnl>()->PrivateAdd(1, Case("TH1", {Ground("G1", 1)}));
  }
  static T_THNL_GROUND Ground(const std::string& name, UINT nFunc) {
    T_THNL_GROUND g;
    g.strName = name;
    g.nFuncX = nFunc;
    g.dValue1 = 1;
    g.dValue2 = 0.05;
    return g;
  }
  // An empty list of entries is allowed and gives a case without any, which the test of skipped
  // cases uses.
  static T_THNL_D Case(const std::string& name, const std::vector<T_THNL_GROUND>& grounds) {
    T_THNL_D c;
    c.strName = name;
    for (const T_THNL_GROUND& g : grounds) c.AddGround(g);
    return c;
  }
  void ResultMode() { doc.SetMode(CDBDoc::MODE_POST); }

  HTREEITEM Find(UINT nCode, const std::string& text = {}) const {
    // Walks the tree in display order and returns the first match, or 0 when there is none. An
    // empty text matches any item with the code. Handles should be looked up again after a
    // rebuild, since rebuilt branches get new items.
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemData(h) == nCode && (text.empty() || kit.GetItemText(h) == text)) return h;
    return 0;
  }
  Strings Children(HTREEITEM hParent) const {
    Strings out;
    // Lists direct children only, in display order; deeper levels need another call.
    for (HTREEITEM h = kit.GetChildItem(hParent); h; h = kit.GetNextSiblingItem(h)) out.push_back(kit.GetItemText(h));
    return out;
  }
  void Select(std::initializer_list<HTREEITEM> items) {
    kit.DeselectAllItems();
    for (HTREEITEM h : items) kit.SelectItem(h, true);
    // The first item of the list becomes the caret item, so the list must not be empty.
    kit.SetCaretItem(*items.begin());
  }
  std::vector<UINT> ViewSelection() const {
    std::vector<UINT> keys;
    post->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, keys);
    return keys;
  }

  CWinApp app;
  CommandFrame frame;
  CDBDoc doc;
  DB_CDataBase* post = nullptr;
  CMemTreeKit kit;
  CNonlinearWorksCtrl tree;
  RecPrinter printer;
  Strings boxes;
  std::vector<std::tuple<std::string, UINT, bool>> dialogs;
  ModalHandler m_old;
};

TEST_F(NonlinearTreeTest, ModellingModeShowsTheRootOnlyAndTheFirstResultBuildOnlyCategoriesWithData) {
  tree.BuildTree(TRUE);
  // The whole dump is compared, so any further item under the root would fail the test.
  EXPECT_EQ(kit.Dump(), "0|" + T("IDS_TM_NONLINEAR_MAIN") + "|8\n");

  ResultMode();
  tree.BuildTree(TRUE);
  // On an empty result database the argument decides: TRUE marks the first build and leaves empty
  // categories out, FALSE lists both of them.
  EXPECT_TRUE(Children(kit.GetRootItem()).empty());
  tree.BuildTree(FALSE);
  EXPECT_EQ(Children(kit.GetRootItem()),
            (Strings{T("IDS_TREEMENU_Pushover_Analysis"), T("IDS_TREEMENU_Nonlinear_Time_History_Analysis")}));

  // Time history only: the first build leaves the empty pushover category out.
  {
    CDBCommandGuard step(post, "th");
    // A single time-history function, without any case, is enough to make its category appear.
    post->GetTable<CClassThnf>()->PrivateAdd(1, T_THNF_D{"EQ", 0.4, 0.2});
  }
  tree.BuildTree(TRUE);
  EXPECT_EQ(Children(kit.GetRootItem()), Strings{T("IDS_TREEMENU_Nonlinear_Time_History_Analysis")});
}

TEST_F(NonlinearTreeTest, LabelsReadTheRecords) {
  Fill();
  ResultMode();
  tree.BuildTree(TRUE);
  // The load has the factors 1.0 and 0.5. A factor of 1 is left out of the text, so the first
  // argument is empty and only 0.5 is written.
  EXPECT_EQ(kit.GetItemText(Find(PO_INITIAL_LOAD)),
            SubstituteMsgArgs(T("IDS_MAIN_WORKSTREE_INITIAL_LOAD__s__DL__s__LL"), {"", "0.5"}));
  HTREEITEM hCases = Find(PO_CASES);
  EXPECT_EQ(Children(hCases),
            (Strings{"PO1 [" + T("IDS_MAIN_WORKSTREE_ACCEL") + " / " + T("IDS_MAIN_WORKSTREE_DISP") + " / " +
                         T("IDS_MAIN_WORKSTREE_INC_FUNC") + "]",
                     "PO2 [" + T("IDS_MAIN_WORKSTREE_Static") + " / " + T("IDS_MAIN_WORKSTREE_AUTO") + " / " +
                         T("IDS_MAIN_WORKSTREE_AUTO") + "]"}));
  EXPECT_EQ(kit.GetItemText(Find(TH_FUNC)), "EQ [Tg : 0.4 / EPA: 0.2]");
  EXPECT_EQ(kit.GetItemText(Find(TH_GROUND)), "G1 [EQ / 1 / 0.05]");
  EXPECT_EQ(kit.GetItemText(Find(TH_CASE)), "TH1 [" + T("IDS_TWCI_SINGLE_DIR") + T("IDS_TWCI_X_DIR") +
                                                T("IDS_TWCI_MODAL") + T("IDS_TWCI_MODAL_DAMP") + "]");

  // The first number, 7, has no text, so its place stays empty while the separators remain; the 1
  // in second place reads as load.
  T_POLC_D odd{"PO3", 7, 1, 0};
  EXPECT_EQ(CNonlinearLabels::PushoverCase(odd),
            "PO3 [ / " + T("IDS_MAIN_MAINFRM_Load") + " / " + T("IDS_MAIN_WORKSTREE_AUTO") + "]");
}

TEST_F(NonlinearTreeTest, HingeLabelsAndComponentCodes) {
  // Components 1, 3 and 6 are switched on and the other three off, which the expected codes below
  // can be traced from.
  const std::vector<UINT> on = {1, 0, 1, 0, 0, 1};
  struct Case {
    int nMode;
    std::vector<UINT> switches, positions, counts;
    // In mode 0 an off component writes 0 and an on component a letter for its position: 0 is I, 1
    // is J, 2 is A, so I, 0, J, 0, 0, A. Mode 1 writes the counts with slashes. In the unknown
    // mode only the three off components leave their zeros.
    std::string expected;
  } cases[] = {
      {0, on, {0, 0, 1, 0, 0, 2}, {}, "I0J00A"},
      {1, on, {}, {2, 0, 1, 0, 0, 3}, "2/0/1/0/0/3"},
      {0, {1, 1, 0, 0, 0, 0}, {5, 1, 0, 0, 0, 0}, {}, "J0000"},  // an unknown end adds nothing
      {2, on, {}, {}, "000"},                                    // nor does an unknown mode
  };
  for (const Case& c : cases) {
    T_PHGT_D h = Hinge("B", 0);
    h.nDefMode = c.nMode;
    h.switches = c.switches;
    // Positions and counts are replaced only where a case names them; otherwise the record keeps
    // its defaults.
    if (!c.positions.empty()) h.positions = c.positions;
    if (!c.counts.empty()) h.counts = c.counts;
    EXPECT_EQ(CNonlinearLabels::ComponentCode(h), c.expected) << c.expected;
  }
  // Only the beam-column label ends in the component code, here six zeros because no component is
  // switched on. The wall label stops after the material, and the truss label, asked for with the
  // flag set, ends with the text for none.
  T_PHGT_D beam = Hinge("B", 0);
  beam.nInteraction = 1;
  EXPECT_EQ(CNonlinearLabels::HingeProperty(beam, false),
            "B [" + T("IDS_MAIN_WORKSTREE_BEAM_COLUMN") + " ; " + T("IDS_MAIN_WORKSTREE_RC") + " ; " +
                T("IDS_MAIN_WORKSTREE_PMM") + " ; 000000]");
  EXPECT_EQ(CNonlinearLabels::HingeProperty(Hinge("W", 1), false),
            "W [" + T("IDS_MAIN_RIBBON_LOAD_Wall") + " ; " + T("IDS_MAIN_WORKSTREE_RC") + "]");
  EXPECT_EQ(CNonlinearLabels::HingeProperty(Hinge("T", 2), true),
            "T [" + T("IDS_MAIN_WORKSTREE_TRUSS") + " ; " + T("IDS_MAIN_WORKSTREE_RC") + " ; " +
                T("IDS_MAIN_WORKSTREE_NONE") + "]");
}

TEST_F(NonlinearTreeTest, StoriesRunDownAndMembersUpAndHingesAreColouredByTheirState) {
  Fill();
  ResultMode();
  tree.BuildTree(TRUE);
  HTREEITEM hModule = Find(PO_MODULE, "M1");
  // Stops here if the module is missing, since the loops below would otherwise run over nothing
  // and hide the cause.
  ASSERT_NE(hModule, 0u);
  // Story 3F has no members and therefore gets no item, although its key is the highest.
  EXPECT_EQ(Children(hModule), (Strings{"2F", "1F"}));
  std::vector<UINT> membs;
  for (HTREEITEM hStory = kit.GetChildItem(hModule); hStory; hStory = kit.GetNextSiblingItem(hStory))
    for (HTREEITEM h = kit.GetChildItem(hStory); h; h = kit.GetNextSiblingItem(h)) {
      UINT nAssignK = 0, nMembK = 0;
      // A member item shows only the name of its hinge property, so the member key has to be read
      // through GetAssignment and cannot be taken from the text.
      ASSERT_TRUE(tree.GetAssignment(h, nAssignK, nMembK));
      EXPECT_EQ(kit.GetItemText(h), "H1");
      membs.push_back(nMembK);
    }
  // The upper story comes first with 103, then 1F with 101 and 102 in ascending order.
  EXPECT_EQ(membs, (std::vector<UINT>{103, 101, 102}));

  HTREEITEM hH1 = Find(PO_HINGE), hH2 = kit.GetNextSiblingItem(hH1);
  EXPECT_EQ(tree.GetItemTextColor(hH1), CNonlinearWorksCtrl::kDefaultTextColor);
  // No member carries H2, while three carry H1. The colour is checked both as the tree computes it
  // and as the kit stores it.
  EXPECT_EQ(tree.GetItemTextColor(hH2), CNonlinearWorksCtrl::kUnassignedColor);
  EXPECT_EQ(kit.GetItemTextColor(hH2), CNonlinearWorksCtrl::kUnassignedColor);
  {
    CDBCommandGuard step(post, "elsewhere");
    post->GetTable<CClassPhgt>()->PrivateDel(1);
    // The check sits inside the command step on purpose: the record is already gone but the tree
    // has not been refreshed, so the old item still exists and must cope with a missing record.
    // Once the step closes, only H2 is left.
    EXPECT_EQ(tree.GetItemTextColor(hH1), CNonlinearWorksCtrl::kDeletedColor);
  }
  EXPECT_EQ(Children(Find(PO_HINGES)).size(), 1u);
}

TEST_F(NonlinearTreeTest, APartialRefreshRebuildsOnlyTheChangedBranchAndKeepsUnchangedTextsExpanded) {
  Fill();
  ResultMode();
  tree.BuildTree(TRUE);
  kit.Expand(Find(PO_CASES), TVE_EXPAND);
  kit.Expand(Find(PO_MODULE), TVE_EXPAND);
  kit.Expand(Find(PO_STORY, "1F"), TVE_EXPAND);
  kit.Expand(Find(PO_STORY, "2F"), TVE_EXPAND);
  // The handle serves as an identity mark: if it is still the same after the change, the
  // time-history branch was not rebuilt.
  const HTREEITEM hThCase = Find(TH_CASE);
  {
    CDBCommandGuard step(post, "case and story");
    T_POLC_D c = *post->GetTable<CClassPolc>()->Find(2);
    // Two records of different branches change in one step, so a single refresh has to deal with
    // both.
    c.strName = "PO2b";
    post->GetTable<CClassPolc>()->PrivateModify(2, c);
    T_PSTOR_D s = *post->GetTable<CClassPStor>()->Find(12);
    s.strName = "2F-b";
    post->GetTable<CClassPStor>()->PrivateModify(12, s);
  }
  EXPECT_EQ(Find(TH_CASE), hThCase);  // the time-history branch was left alone
  EXPECT_NE(Find(PO_CASE, "PO2b [" + T("IDS_MAIN_WORKSTREE_Static") + " / " + T("IDS_MAIN_WORKSTREE_AUTO") + " / " +
                              T("IDS_MAIN_WORKSTREE_AUTO") + "]"),
            0u);
  // The case list was rebuilt but its own text did not change, so it is opened again, as are the
  // module and 1F.
  EXPECT_TRUE(kit.IsExpanded(Find(PO_CASES)));
  EXPECT_TRUE(kit.IsExpanded(Find(PO_MODULE)));
  EXPECT_TRUE(kit.IsExpanded(Find(PO_STORY, "1F")));
  // Expansion is restored by text. "2F" became "2F-b", so no remembered text matches and the story
  // comes back closed.
  EXPECT_FALSE(kit.IsExpanded(Find(PO_STORY, "2F-b")));
}

TEST_F(NonlinearTreeTest, PropertiesOpensTheDialogOfTheItemsOwnRecord) {
  Fill();
  ResultMode();
  tree.BuildTree(TRUE);
  HTREEITEM hPO1 = kit.GetChildItem(Find(PO_CASES)), hPO2 = kit.GetNextSiblingItem(hPO1);
  Select({hPO1, hPO2});
  tree.OnCommand(CNonlinearWorksCtrl::ID_PROPERTIES);
  // With two items selected the command refuses with a message instead of taking the first or the
  // caret item.
  EXPECT_EQ(boxes, Strings{T("IDS_MAIN_Error_it_is_impossible_to_change_multiple_properties")});
  EXPECT_TRUE(dialogs.empty());

  Select({hPO2});
  tree.OnCommand(CNonlinearWorksCtrl::ID_PROPERTIES);
  Select({Find(PO_FUNC)});
  tree.OnCommand(CNonlinearWorksCtrl::ID_PROPERTIES);
  // Each dialog receives the record's key, 2 for the second case and 1 for the function. The
  // pushover case opens modeless, the function does not.
  EXPECT_EQ(dialogs, (std::vector<std::tuple<std::string, UINT, bool>>{{"CLDPolcItemDlg", 2, true},
                                                                        {"CLDPofcDlg", 1, false}}));
  Select({Find(PO_INITIAL_LOAD)});
  tree.OnCommand(CNonlinearWorksCtrl::ID_PROPERTIES);
  // The initial load has no library dialog here; the request goes to the main frame as a command.
  EXPECT_EQ(frame.commands, std::vector<UINT>{CNonlinearWorksCtrl::ID_PUSHOVER_INITIAL_LOAD});

  // Without the dialog the message window says so.
  CNonlinearWorksCtrl::SetLibDialogOpener(nullptr);
  Select({Find(PO_HINGE)});
  tree.OnCommand(CNonlinearWorksCtrl::ID_PROPERTIES);
  EXPECT_EQ(printer.lines, Strings{SubstituteMsgArgs(T("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), {"CLDPhgtItemDlg"})});
}

TEST_F(NonlinearTreeTest, ATimeHistoryCaseOrEntryThatCannotBeShownIsSkippedAndTheRestBuilt) {
  Fill();
  {
    CDBCommandGuard step(post, "more cases");
    // Case 1 is replaced by one without entries, which cannot be shown. In case 2 the first entry
    // names function 9, which does not exist, and the second is good.
    post->GetTable<CClassThnl>()->PrivateDel(1);
    post->GetTable<CClassThnl>()->PrivateAdd(1, Case("EMPTY", {}));
    post->GetTable<CClassThnl>()->PrivateAdd(2, Case("TH2", {Ground("LOST", 9), Ground("G2", 1)}));
    post->GetTable<CClassIehp>()->PrivateAdd(1, T_IEHP_D{});
  }
  ResultMode();
  tree.BuildTree(TRUE);
  HTREEITEM hCase = Find(TH_CASE);
  ASSERT_NE(hCase, 0u);
  // Find returns the first case in the tree, so getting TH2 here shows that the empty case left no
  // item.
  EXPECT_EQ(kit.GetItemText(hCase).substr(0, 3), "TH2");
  EXPECT_EQ(Children(hCase), Strings{"G2 [EQ / 1 / 0.05]"});
  // The functions, hinges and assignments are still there, so skipping a case does not cut the
  // build short.
  EXPECT_NE(Find(TH_FUNC), 0u);
  EXPECT_NE(Find(TH_HINGE), 0u);
  EXPECT_NE(Find(TH_ASSIGNS), 0u);

  // The item acts on its own case, whatever came before it.
  Select({hCase});
  tree.OnCommand(CNonlinearWorksCtrl::ID_PROPERTIES);
  // The item is the first one shown but belongs to record 2; key 2 proves that the position in the
  // tree is not used as the key.
  EXPECT_EQ(dialogs, (std::vector<std::tuple<std::string, UINT, bool>>{{"CLDThnlItemDlg", 2, false}}));
  tree.OnCommand(CNonlinearWorksCtrl::ID_DELETE);
  // The hidden empty case survives the deletion, because only the selected item's own record is
  // removed.
  EXPECT_TRUE(post->GetTable<CClassThnl>()->Exist(1));
  EXPECT_FALSE(post->GetTable<CClassThnl>()->Exist(2));
}

TEST_F(NonlinearTreeTest, DeleteSelectAndDisplayActOnTheSelection) {
  Fill();
  ResultMode();
  tree.BuildTree(TRUE);
  HTREEITEM hPO1 = kit.GetChildItem(Find(PO_CASES)), hPO2 = kit.GetNextSiblingItem(hPO1);
  Select({hPO1, hPO2});
  tree.OnCommand(CNonlinearWorksCtrl::ID_DELETE);
  EXPECT_EQ(post->GetTable<CClassPolc>()->GetCount(), 0u);
  // Deleting the last cases also removes their heading, and no confirmation was asked for.
  EXPECT_EQ(Find(PO_CASES), 0u);
  EXPECT_TRUE(boxes.empty());

  Select({Find(PO_HINGE, "")});
  tree.OnCommand(CNonlinearWorksCtrl::ID_SELECT);
  // Selecting a hinge property selects the members that carry it, so 104 is missing.
  EXPECT_EQ(ViewSelection(), (std::vector<UINT>{101, 102, 103}));
  post->GetViewCtrl()->UnselectAll(nullptr, FALSE);
  post->GetViewCtrl()->Select(CViewCtrl::SEL_RESULT_MEMB, 104);
  // Adding to and removing from the selection do nothing for a hinge property; member 104 stays
  // selected alone after both commands.
  for (UINT nID : {CNonlinearWorksCtrl::ID_SELECT_PLUS, CNonlinearWorksCtrl::ID_UNSELECT}) {
    tree.OnCommand(nID);
    EXPECT_EQ(ViewSelection(), std::vector<UINT>{104});
  }
  HTREEITEM hMemb = Find(PO_MEMB);
  Select({hMemb});
  tree.OnCommand(CNonlinearWorksCtrl::ID_SELECT_PLUS);
  // On a member item the command adds: 103, the first member in the tree, joins 104, which stays
  // in front.
  EXPECT_EQ(ViewSelection(), (std::vector<UINT>{104, 103}));

  GDisplaySetting before;
  ExportDisplaySetting::GET(before);
  // The command flips the pushover hinge display and leaves the inelastic one alone, because the
  // selected item belongs to the pushover branch.
  tree.OnCommand(CNonlinearWorksCtrl::ID_DISPLAY);
  GDisplaySetting after;
  ExportDisplaySetting::GET(after);
  EXPECT_EQ(after.m_nShowPushoverHinge, before.m_nShowPushoverHinge ? 0 : 1);
  EXPECT_EQ(after.m_nShowInelasticHinge, before.m_nShowInelasticHinge);
  // The display setting is shared beyond this test, so the value read before the command is put
  // back.
  ExportDisplaySetting::SET(before);

  Select({hMemb, kit.GetChildItem(Find(PO_STORY, "1F"))});
  tree.OnCommand(CNonlinearWorksCtrl::ID_DISPLAY);
  // The display command works on one item at a time; two member items give a message.
  EXPECT_EQ(boxes, Strings{T("IDS_MAIN_ERROR_ONLY_1_ITEM_SHOULD_BE_SELECTED")});
}

TEST_F(NonlinearTreeTest, DraggingAHingePropertyAssignsItToTheViewsSelection) {
  Fill();
  ResultMode();
  tree.BuildTree(TRUE);
  HTREEITEM hH1 = Find(PO_HINGE), hH2 = kit.GetNextSiblingItem(hH1);

  // Two properties: the drag starts refused; released at once it does nothing.
  Select({hH1, hH2});
  tree.OnBeginDrag();
  EXPECT_EQ(kit.GetDragCursor(), CNonlinearWorksCtrl::kCursorNoDrop);
  EXPECT_TRUE(kit.HasMouseCapture());
  // The release comes before any move, so the refusal from the start still stands and the drag
  // ends silently with the mouse capture given back.
  tree.OnDragButtonUp();
  EXPECT_TRUE(boxes.empty());
  EXPECT_FALSE(kit.HasMouseCapture());
  // After a move the release reports that only one can be assigned.
  tree.OnBeginDrag();
  tree.OnDragMouseMove();
  // A move shows the allowed cursor even for two properties, so the check for a single one is left
  // to the release.
  EXPECT_EQ(kit.GetDragCursor(), CNonlinearWorksCtrl::kCursorDrop);
  tree.OnDragButtonUp();
  EXPECT_EQ(boxes, Strings{T("IDS_TM_WORK_Err_Multiple_Assign")});
  EXPECT_EQ(kit.GetDragCursor(), 0u);

  // One property with nothing selected in the views.
  boxes.clear();
  Select({hH2});
  tree.OnBeginDrag();
  // A single property starts with the allowed cursor, so unlike the pair it needs no move before
  // the release is acted on.
  EXPECT_EQ(kit.GetDragCursor(), CNonlinearWorksCtrl::kCursorDrop);
  tree.OnDragButtonUp();
  EXPECT_EQ(boxes, Strings{T("IDS_LD_Error___No_selected_element_")});

  // Released over the tree itself: the property goes to the selected members, replacing 103's.
  boxes.clear();
  // Member 103 already carries H1 and member 104 carries nothing, so one drop covers both
  // replacing and adding.
  post->GetViewCtrl()->Select(CViewCtrl::SEL_RESULT_MEMB, 103);
  post->GetViewCtrl()->Select(CViewCtrl::SEL_RESULT_MEMB, 104);
  Select({hH2});
  tree.OnBeginDrag();
  tree.OnDragButtonUp();
  EXPECT_TRUE(boxes.empty());
  std::vector<UINT> membs;
  post->GetTable<CClassPhge>()->GetAssignedMembList(2, membs);
  EXPECT_EQ(membs, (std::vector<UINT>{103, 104}));
  post->GetTable<CClassPhge>()->GetAssignedMembList(1, membs);
  // Member 103 has left the first property's list, so a member carries one pushover property and
  // not both.
  EXPECT_EQ(membs, (std::vector<UINT>{101, 102}));
  EXPECT_TRUE(ViewSelection().empty());
  // Three assignments existed before; 103's was replaced and one was added for 104, which makes
  // four. Five would mean that 103 kept its old record as well.
  EXPECT_EQ(post->GetTable<CClassPhge>()->GetCount(), 4u);
}

}  // namespace
