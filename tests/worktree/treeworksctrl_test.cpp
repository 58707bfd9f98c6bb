// The model works tree on an in-memory tree: what a full rebuild shows, the branches a change
// rebuilds, the kept expansion and selection, and the helpers every works tree shares.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <map>
#include <set>

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/db/classawop.h"
#include "platform/db/classchkn.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/results/resultmodel.h"
#include "src/graphic/dispoptmgr.h"
#include "src/worktree/treeworksctrl.h"
#include "platform/db/results/postresults.h"

namespace {

// A new document already holds a story at the first story key, shown as "Base"; the fixture adds
// 1F and 2F at the two keys after it.
constexpr UINT kBase = CClassStor::kFirstStoryKey, k1F = kBase + 1, k2F = kBase + 2;
constexpr UINT kDrawingA = 1;

// Texts of the format keys the tree fills; every other key shows as itself.
std::string TestText(const std::string& key) {
  static const std::map<std::string, std::string> texts = {
      {"IDS_TM_WORK_s_Pre_Mode", "Pre:%s"},          {"IDS_TM_WORK_s_Post_Mode", "Post:%s"},
      {"IDS_TM_WORK_s_s", "%s %s"},                  {"IDS_TM_WORK__On", "on"},
      {"IDS_TM_WORK__Off", "off"},                   {"IDS_TM_WORK_Property_d__s", "%s:%s"},
      {"IDS_TM_WORK_Property_Undefined", "%s:undefined"}, {"IDS_TM_WORK_s_Slab_s_Wall_s", "%s/%s/%s"},
  };
  // Falling back to the key makes expected texts such as "IDS_TM_WORK_Works" independent of the
  // language resources. Only formats with placeholders need an entry above, as a bare key would
  // drop the values filled into it.
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

// Builds a category item (with one child) for the member categories a test names.
class CategoryTree : public CTreeWorksCtrl {
 public:
  // Empty unless a test fills it, so the Members branch has no children after SetUp. Filling it
  // shows nothing by itself; a rebuild has to follow.
  std::set<UINT> categories;

 protected:
  // Returning 0 means the category has no item. A named category gets a child coded one higher,
  // for example 1014 under 1013, so that it has something to expand.
  HTREEITEM SetTreeItemMembCategory(UINT nCode, HTREEITEM hMembers, int /*nValue*/) override {
    if (!categories.count(nCode)) return 0;
    HTREEITEM h = InsertTreeItem(GetTreeKit(), hMembers, nCode, "cat", -1, -1);
    InsertTreeItem(GetTreeKit(), h, nCode + 1, "item", -1, -1);
    return h;
  }
};

// Every test starts with a tree already built from the same small model: three stories, one
// tracing drawing, three materials and one beam. The helpers read the tree back through the
// in-memory kit, so tests compare codes, texts or handles.
class WorksTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    // The directory is removed first because an aborted run may have left settings behind.
    m_config = std::filesystem::temp_directory_path() / ("calyra-worktree-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    // The variable must be set before the registry is reloaded, or the profile values would still
    // be those of the previous location.
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CMsgDll::SetLoadStrFunc(&TestText);
    CDBLib::SetIsCalyra(TRUE);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    {
      // The guard's scope ends before the view and the tree are connected, so the tree first sees
      // the finished model.
      CDBCommandGuard step(db, "fixture");
      T_STOR_D s;
      s.dHeight = 3000.0;
      s.strName = "1F";
      db->GetClassStor()->PrivateAdd(k1F, s);
      s.strName = "2F";
      // The same record is reused for both stories, and the drawing is set only after 1F was
      // added. That is why 2F shows as "2F [A]" and 1F without a drawing.
      s.nTrlnK = kDrawingA;
      db->GetClassStor()->PrivateAdd(k2F, s);
      T_TRLN_D a;
      a.strName = "A";
      a.nKind = T_TRLN_D::KIND_LAYERED;
      a.nLayer[T_TRLN_D::LAYER_WALL] = 1;
      a.nLayer[T_TRLN_D::LAYER_CENTRE] = 1;
      db->GetTable<CClassTrln>()->PrivateAdd(kDrawingA, a);
      // Key 3 is left out on purpose: the beam below refers to it, which gives the undefined
      // material line between 2 and 4.
      for (UINT k : {1u, 2u, 4u}) {
        T_MATL_D m;
        m.strName = "M" + std::to_string(k);
        db->GetTable<CClassMatl>()->PrivateAdd(k, m);
      }
      db->GetClassPont()->PrivateAdd(1, {0.0, 0.0, 0.0, 1, 0, k1F, 1});
      db->GetClassPont()->PrivateAdd(2, {6000.0, 0.0, 0.0, 1, 0, k1F, 2});
      T_MEMB_D beam;
      beam.nMembType = 201;
      beam.nodes = {1, 2};
      beam.nMatlK = 3;
      beam.nStorK = k1F;
      db->GetClassMemb()->PrivateAdd(1, beam);
    }
    view.SetDatabase(db);
    view.ShowTracingLine(kDrawingA, FALSE);
    // The drawing has both layers, but the view hides the wall layer. The tree thus shows the
    // centre line as on and the wall line as off.
    view.SetTracingLineLayer(kDrawingA, T_TRLN_D::LAYER_WALL, FALSE);
    I_ModelBase::SetCurMySelfST(&view);
    // The kit has to be set before the document is attached, because attaching builds the whole
    // tree into it.
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  // These settings are static and outlive the fixture. The current view in particular must be
  // cleared before the view member is destroyed, and the product flag is put back because some
  // tests switch it off.
  void TearDown() override {
    I_ModelBase::SetCurMySelfST(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBLib::SetIsCalyra(TRUE);
    std::filesystem::remove_all(m_config);
  }

  // Looks only at direct children of the root and gives 0 when the branch is missing, which tests
  // use to check for absence.
  HTREEITEM Branch(UINT nCode) const { return tree.FindChildItemByCode(tree.GetRootItem(), nCode); }
  // The branch header's descendants, in tree order: new handles mean a rebuild.
  std::vector<HTREEITEM> Under(UINT nCode) const {
    std::vector<HTREEITEM> items;
    const HTREEITEM hBranch = Branch(nCode);
    // The walk goes down through all levels and ends at the header's next sibling. For the last
    // branch that sibling is 0, and the walk ends when the tree has no further item.
    for (HTREEITEM h = kit.GetChildItem(hBranch); h && h != kit.GetNextSiblingItem(hBranch);
         h = kit.GetNextItemInOrder(h))
      items.push_back(h);
    return items;
  }
  std::vector<UINT> RootCodes() const {
    std::vector<UINT> codes;
    for (HTREEITEM h = kit.GetChildItem(tree.GetRootItem()); h; h = kit.GetNextSiblingItem(h))
      codes.push_back(kit.GetItemData(h));
    return codes;
  }
  HTREEITEM StoryItem(const std::string& text) const {
    // The whole text must match, so the story with a drawing is found as "2F [A]" and not as "2F".
    for (HTREEITEM h = kit.GetChildItem(Branch(TreeCode::STORIES)); h; h = kit.GetNextSiblingItem(h))
      if (kit.GetItemText(h) == text) return h;
    return 0;
  }
  std::vector<std::string> SelectedTexts() const {
    std::vector<HTREEITEM> items;
    tree.GetSelectedTreeItems(items);
    std::vector<std::string> texts;
    for (HTREEITEM h : items) texts.push_back(kit.GetItemText(h));
    return texts;
  }

  std::filesystem::path m_config;
  // Members are destroyed in reverse order: the tree goes before the kit it writes to, and the
  // view before the document whose database it uses. Keep this order when adding members.
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  CModelViewState view;
  CMemTreeKit kit;
  CategoryTree tree;
};

}  // namespace

TEST_F(WorksTreeTest, AFullRebuildShowsTheFixedBranchesOfTheModel) {
  // Each dumped line is code, text and picture, indented by two blanks per level, with -1 for an
  // item inserted without a picture. Stories run from the top down, and material 3 is listed
  // although only the beam mentions it.
  EXPECT_EQ(kit.Dump(),
            "0|Pre:IDS_TM_WORK_Works|0\n"
            "  70|IDS_MAIN_WORKSTREE_INFORMATION|1\n"
            "    72|IDS_MAIN_WORKSTREE_INFORMATION_STORY|2\n"
            "    73|IDS_MAIN_WORKSTREE_INFORMATION_STRUCTURE|3\n"
            "  111|IDS_TM_WORK_Trlns|7\n"
            "    113|A on|8\n"
            "      114|IDS_MAIN_RIBBON_Center_Line on|-1\n"
            "      114|IDS_MAIN_RIBBON_Wall_Line off|-1\n"
            "  104|IDS_TM_WORK_Stories|2\n"
            "    106|2F [A]|6\n"
            "    106|1F|6\n"
            "    106|Base|6\n"
            "  500|구조재료|9\n"
            "    501|1:M1|10\n"
            "    501|2:M2|10\n"
            "    501|3:undefined|10\n"
            "    501|4:M4|10\n"
            "  1010|IDS_TM_WORK_Members|11\n");
  EXPECT_TRUE(kit.IsExpanded(tree.GetRootItem()));
  EXPECT_TRUE(kit.IsExpanded(Branch(TreeCode::INFO)));
  EXPECT_FALSE(kit.IsExpanded(Branch(TreeCode::TRLNS)));
  EXPECT_TRUE(kit.IsExpanded(Branch(TreeCode::STORIES)));
  EXPECT_FALSE(kit.IsExpanded(Branch(TreeCode::STRUCT_MATLS)));
  // Every item finds its record.
  const std::vector<HTREEITEM> stories = Under(TreeCode::STORIES);
  // Items are in tree order, so index 0 is 2F and index 2 is Base. For the drawing, index 0 is the
  // drawing itself and the next two are its layers.
  EXPECT_EQ(tree.GetStoryKeyOfItem(stories[0]), k2F);
  EXPECT_EQ(tree.GetStoryKeyOfItem(stories[2]), kBase);
  const std::vector<HTREEITEM> drawing = Under(TreeCode::TRLNS);
  EXPECT_EQ(tree.GetTrlnKeyOfItem(drawing[0]), kDrawingA);
  EXPECT_EQ(tree.GetTrlnLayerOfItem(drawing[1]), T_TRLN_D::LAYER_CENTRE);
  EXPECT_EQ(tree.GetTrlnLayerOfItem(drawing[2]), T_TRLN_D::LAYER_WALL);
  EXPECT_EQ(tree.GetStructMatlKeys(), (std::vector<UINT>{1, 2, 3, 4}));
}

TEST_F(WorksTreeTest, OtherProductsShowTheirInformationAndBranchesInOrder) {
  CDBLib::SetIsCalyra(FALSE);
  // The tree was built in SetUp under the other product setting, so switching the flag needs a
  // full rebuild to show.
  tree.SetTreeItemAll(TRUE);
  // The order is that of the build and not of the codes: 111 comes before 104.
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 111, 104, 500, 600, 601, 1010, 1266, 1398}));
  std::vector<UINT> info;
  for (HTREEITEM h = kit.GetChildItem(Branch(TreeCode::INFO)); h; h = kit.GetNextSiblingItem(h))
    info.push_back(kit.GetItemData(h));
  EXPECT_EQ(info, (std::vector<UINT>{71, 72, 73, 74, 75}));
}

TEST_F(WorksTreeTest, ResultModeShowsTheResultStoriesCollapsed) {
  CDBLib::SetIsCalyra(FALSE);
  auto* pstor = doc.GetMDBCtrl()->GetDBPost()->GetTable<CClassPStor>();
  // The result stories reuse the keys of the model stories. This is how R2F still shows drawing A,
  // which only the model's 2F refers to.
  T_PSTOR_D s;
  s.strName = "R1F";
  ASSERT_TRUE(pstor->TR_Add(k1F, s));
  s.strName = "R2F";
  ASSERT_TRUE(pstor->TR_Add(k2F, s));
  ASSERT_TRUE(postresults::GiveStaticResults(doc.GetMDBCtrl()->GetDBPost()));
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);

  EXPECT_EQ(kit.GetItemText(tree.GetRootItem()), "Post:IDS_TM_WORK_Works");
  // Compared with the modelling mode of the same product, the finish headers 600 and 601 are gone.
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 111, 104, 500, 1010, 1266, 1398}));
  EXPECT_FALSE(kit.IsExpanded(Branch(TreeCode::INFO)));
  EXPECT_EQ(kit.GetItemText(Branch(TreeCode::STORIES)), "IDS_TM_WORK_PStories");
  EXPECT_EQ(kit.GetItemImage(Branch(TreeCode::STORIES)), 6);
  const std::vector<HTREEITEM> stories = Under(TreeCode::STORIES);
  // Only the two result stories are listed; Base has no result record. The one without a drawing
  // keeps the blank that separates name and drawing.
  ASSERT_EQ(stories.size(), 2u);
  EXPECT_EQ(kit.GetItemText(stories[0]), "R2F [A]");
  EXPECT_EQ(kit.GetItemText(stories[1]), "R1F ");
}

TEST_F(WorksTreeTest, PlansComeWithCode24AndHeadersArePlacedByCode) {
  {
    CDBCommandGuard step(db, "plans");
    db->GetTable<CClassPlan>()->PrivateAdd(4, T_PLAN_D{"P4", 202, 301});
    // 999 stands where P4 has its wall type 202, the last of the three parts of the text. The slab
    // part is still filled, so the text of P9 ends with the slash.
    db->GetTable<CClassPlan>()->PrivateAdd(9, T_PLAN_D{"P9", 999, 301});
  }
  tree.OnUpdate(nullptr, UPDATE_CREATION_DIALOG, nullptr);
  ASSERT_TRUE(Branch(TreeCode::PLANS));
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 101, 111, 104, 500, 1010}));
  std::vector<UINT> codes;
  for (HTREEITEM h : Under(TreeCode::PLANS)) codes.push_back(kit.GetItemData(h));
  EXPECT_EQ(codes, (std::vector<UINT>{102, 103, 103}));
  // A type id that is not a wall or slab type shows an empty name.
  EXPECT_EQ(kit.GetItemText(Under(TreeCode::PLANS)[2]).substr(0, 3), "P9/");
  EXPECT_EQ(kit.GetItemText(Under(TreeCode::PLANS)[2]).back(), '/');

  // Both headers are removed but only 500 is prepared again. It lands after 104, the next smaller
  // code at the root, and 111 stays away.
  kit.DeleteItem(Branch(TreeCode::STRUCT_MATLS));
  kit.DeleteItem(Branch(TreeCode::TRLNS));
  const HTREEITEM h = tree.PrepareTopBranchItem(TreeCode::STRUCT_MATLS, 1, 9);
  ASSERT_TRUE(h);
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 101, 104, 500, 1010}));
  EXPECT_EQ(kit.GetItemImage(h), 9);
}

TEST_F(WorksTreeTest, CollectChildItemsByCodeStopsAtAnotherCodeFromTheFourthChild) {
  struct Case {
    std::vector<UINT> children;
    std::vector<size_t> expected;  // positions
  };
  const Case cases[] = {
      {{603, 603, 602, 601, 603}, {0, 1}},
      {{601, 603, 601, 603, 603}, {1, 3, 4}},
      {{603, 601, 601, 601, 603}, {0}},
  };
  for (const Case& c : cases) {
    const HTREEITEM hParent = InsertTreeItem(&kit, tree.GetRootItem(), 600, "p", -1, -1);
    std::vector<HTREEITEM> children;
    for (UINT code : c.children) children.push_back(InsertTreeItem(&kit, hParent, code, "c", -1, -1));
    // The list starts with an unrelated handle that is absent from the expected result, so the
    // call must empty the list before collecting.
    std::vector<HTREEITEM> found = {hParent};
    tree.CollectChildItemsByCode(found, hParent, 603);
    std::vector<HTREEITEM> expected;
    for (size_t i : c.expected) expected.push_back(children[i]);
    EXPECT_EQ(found, expected);
    kit.DeleteItem(hParent);
  }
}

TEST_F(WorksTreeTest, InsertedItemsSetOnlyThePicturesGivenAndTheSelectionIsCollectedInTreeOrder) {
  const struct {
    int image, selImage;
    // Starting from 5, a picture adds 2 and a selected picture adds 32, hence 7 and 39.
    UINT mask;
  } cases[] = {{-1, -1, 5}, {3, -1, 7}, {3, 3, 39}};
  for (const auto& c : cases) {
    InsertTreeItem(&kit, tree.GetRootItem(), 7, "x", c.image, c.selImage);
    EXPECT_EQ(kit.GetLastInsertMask(), c.mask);
  }
  kit.DeselectAllItems();
  // The made-up handles show that the list is emptied even when nothing is selected.
  std::vector<HTREEITEM> items = {1, 2, 3};
  EXPECT_EQ(tree.GetSelectedTreeItems(items), 0);
  EXPECT_TRUE(items.empty());
  // Selected from the bottom up, yet collected from the top down: the order of selecting has no
  // influence.
  kit.SelectItem(StoryItem("Base"), true);
  kit.SelectItem(StoryItem("2F [A]"), true);
  EXPECT_EQ(SelectedTexts(), (std::vector<std::string>{"2F [A]", "Base"}));
}

TEST_F(WorksTreeTest, TextAndBackgroundColoursComeFromTheProfile) {
  const struct {
    const char* value;
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 12x" gives 12. Text without a leading number gives 0.
    DWORD text;
  } cases[] = {{"", 0}, {"255", 255}, {"abc", 0}, {" 12x", 12}};
  for (const auto& c : cases) {
    ASSERT_TRUE(CRegistry::WriteProfileStringW(CDispOptMgr::GetProfileKey(), "View\tWorktree Text:Value", c.value));
    EXPECT_EQ(tree.GetTextColor(), c.text) << c.value;
  }
  // No background value was written to the fresh profile, so this is the default.
  EXPECT_EQ(tree.GetWorksTreeBkColor(), 16052719u);
  tree.InitColorsAndImages();
  EXPECT_EQ(kit.GetColors().crBack, 16052719u);
  EXPECT_EQ(kit.GetColors().crSelText, 0xFFFFFFu);
}

TEST_F(WorksTreeTest, TheImageListHasThreeStripsOfTheSkin) {
  for (BOOL bOld : {FALSE, TRUE}) {
    CDBLib::SetUseOldSkin(bOld);
    tree.InitColorsAndImages();
    std::vector<UINT> ids;
    int nCount = 0;
    for (const T_TREE_IMAGE_STRIP& s : kit.GetImageStrips()) {
      ids.push_back(s.nResourceID);
      nCount += s.nCount;
    }
    EXPECT_EQ(ids, bOld ? (std::vector<UINT>{14238, 720, 14215}) : (std::vector<UINT>{719, 720, 305}));
    // The sum must be the same for both skins, because items refer to pictures by their index in
    // the joined list.
    EXPECT_EQ(nCount, CTreeWorksCtrl::kImageCount);
  }
  CDBLib::SetUseOldSkin(FALSE);
}

TEST_F(WorksTreeTest, TheWorksUtilityFollowsTheDocumentAndTheView) {
  CTreeWorksUtil util;
  // Without a document every query answers 0, FALSE or null, so callers may ask before attaching.
  EXPECT_EQ(util.GetViewMode(0), 0);
  EXPECT_FALSE(util.IsPreModeView(0));
  EXPECT_FALSE(util.IsPostModeView(0));
  EXPECT_EQ(util.GetViewCtrl(), nullptr);
  EXPECT_EQ(util.GetShownDB(), nullptr);
  util.AttachDocument(1);
  view.SetViewMode(CModelViewState::VIEW_3D);
  EXPECT_EQ(util.GetViewMode(0), 10);
  EXPECT_EQ(util.GetViewMode(1), 20);
  EXPECT_TRUE(util.IsPostModeView(1));
  // The database shown follows the view mode: in the 3D view it is the 3D model database.
  EXPECT_EQ(util.GetShownDB(), doc.GetMDBCtrl()->GetDBPre3D());
  std::vector<UINT> keys = {7};
  EXPECT_EQ(util.GetStorKeysOfCurPlan(keys), 3);
  util.AttachDocument(0);
  EXPECT_EQ(util.GetDocument(), nullptr);
  EXPECT_EQ(util.GetViewMode(1), 0);
}

TEST_F(WorksTreeTest, ACommittedStepRebuildsOnlyTheBranchesOfItsTables) {
  tree.categories = {1013};
  // The rebuild brings in the category just named, so the Members branch has items whose handles
  // can change.
  tree.SetTreeItemAll(TRUE);
  struct Case {
    const char* name;
    std::function<void()> change;
    std::set<UINT> rebuilt;
  };
  // The cases run one after another on the same model, so each starts from what the earlier ones
  // left.
  const Case cases[] = {
      {"member moved",
       [&] {
         T_MEMB_D m;
         db->GetClassMemb()->Get(1, m);
         m.dAngle = 90.0;
         db->GetClassMemb()->TR_Modify(1, m);
       },
       {TreeCode::STORIES, TreeCode::MEMBERS}},
      {"section added", [&] { db->GetTable<CClassSect>()->TR_Add(5, T_SECT_D{}); },
       {TreeCode::STRUCT_MATLS, TreeCode::MEMBERS}},
      {"wall opening changed", [&] { db->GetTable<CClassAwop>()->TR_Add(1, T_AWOP_D{}); }, {}},
      {"tracing drawing added", [&] { db->GetTable<CClassTrln>()->TR_Add(2, T_TRLN_D{"B", 0, 0, {}}); },
       {TreeCode::TRLNS}},
      {"story's drawing unreadable",
       [&] {
         T_STOR_D s;
         db->GetClassStor()->Get(k1F, s);
         // No drawing has key 99, so the story refers to a missing record.
         s.nTrlnK = 99;
         db->GetClassStor()->TR_Modify(k1F, s);
       },
       {TreeCode::STORIES}},
  };
  const UINT branches[] = {TreeCode::INFO, TreeCode::TRLNS, TreeCode::STORIES, TreeCode::STRUCT_MATLS,
                           TreeCode::MEMBERS};
  for (const Case& c : cases) {
    // Every round starts with an open drawing inside a closed branch and a scrolled view, so that
    // a rebuild that loses any of these shows up.
    kit.Expand(Under(TreeCode::TRLNS)[0], TVE_EXPAND);
    kit.Expand(Branch(TreeCode::TRLNS), TVE_COLLAPSE);
    kit.SetFirstVisibleRow(3);
    std::map<UINT, std::vector<HTREEITEM>> before;
    for (UINT b : branches) before[b] = Under(b);

    c.change();

    // Handles are compared instead of texts, because a rebuilt branch may read exactly as before.
    // The check works both ways: branches outside the set must keep their items.
    for (UINT b : branches) EXPECT_EQ(before[b] != Under(b), c.rebuilt.count(b) != 0) << c.name << " " << b;
    // The drawing keeps its expansion; the branch opens when its drawings changed.
    EXPECT_TRUE(kit.IsExpanded(Under(TreeCode::TRLNS)[0])) << c.name;
    EXPECT_EQ(kit.IsExpanded(Branch(TreeCode::TRLNS)), c.rebuilt.count(TreeCode::TRLNS) != 0) << c.name;
    EXPECT_EQ(kit.GetFirstVisibleRow(), 3) << c.name;
  }
  // Materials were rebuilt before the members: their items are older.
  EXPECT_LT(Under(TreeCode::STRUCT_MATLS).back(), Under(TreeCode::MEMBERS).front());
  // A story whose drawing cannot be read still shows, by its name.
  EXPECT_TRUE(StoryItem("1F"));

  // A notice about the result database changes nothing.
  const std::string dump = kit.Dump();
  const std::vector<HTREEITEM> stories = Under(TreeCode::STORIES);
  T_UPDATE_DBCHANGES hint;
  // The same change code from the model database would rebuild the stories and the members, so the
  // database is what makes the tree ignore it. The handles are compared as well, since a rebuild
  // would give an equal dump.
  hint.pDB = doc.GetMDBCtrl()->GetDBPost();
  hint.codes = {CClassMemb::UR_MEMB_MFD};
  tree.OnUpdate(nullptr, UPDATE_RECORDS_COMMITTED, &hint);
  EXPECT_EQ(kit.Dump(), dump);
  EXPECT_EQ(Under(TreeCode::STORIES), stories);
}

TEST_F(WorksTreeTest, EveryMemberCategoryKeepsItsOwnExpansion) {
  tree.categories = {1051, 1077};
  tree.SetTreeItemAll(TRUE);
  // The two rounds open one category and close the other in turn, so a single state shared by all
  // categories would fail in one of them.
  for (UINT expanded : {1051u, 1077u}) {
    const HTREEITEM hMembers = Branch(TreeCode::MEMBERS);
    kit.Expand(tree.FindChildItemByCode(hMembers, 1051), expanded == 1051 ? TVE_EXPAND : TVE_COLLAPSE);
    kit.Expand(tree.FindChildItemByCode(hMembers, 1077), expanded == 1077 ? TVE_EXPAND : TVE_COLLAPSE);
    // The partial rebuild replaces the items below the Members header but keeps the header, so its
    // handle stays valid. The category items are new and must be looked up again.
    tree.SetTreeItemMemb(FALSE, 0);
    EXPECT_EQ(kit.IsExpanded(tree.FindChildItemByCode(hMembers, 1051)), expanded == 1051);
    EXPECT_EQ(kit.IsExpanded(tree.FindChildItemByCode(hMembers, 1077)), expanded == 1077);
  }
}

TEST_F(WorksTreeTest, UpdateCodesRebuildWhatTheyNameAndKeepTheSelectedStory) {
  // 26: only the stories; of two selected stories the first in tree order stays selected.
  const std::vector<HTREEITEM> grid = Under(TreeCode::TRLNS);
  kit.DeselectAllItems();
  kit.SelectItem(StoryItem("1F"), true);
  kit.SelectItem(StoryItem("2F [A]"), true);
  const std::vector<HTREEITEM> stories = Under(TreeCode::STORIES);
  tree.OnUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_NE(Under(TreeCode::STORIES), stories);
  EXPECT_EQ(Under(TreeCode::TRLNS), grid);
  EXPECT_EQ(SelectedTexts(), (std::vector<std::string>{"2F [A]"}));

  // 5: nothing is rebuilt; the first selected story is selected again, alone.
  kit.SelectItem(StoryItem("Base"), true);
  const std::string dump = kit.Dump();
  tree.OnUpdate(nullptr, 5, nullptr);
  EXPECT_EQ(kit.Dump(), dump);
  EXPECT_EQ(SelectedTexts(), (std::vector<std::string>{"2F [A]"}));

  // In a model of two modules the story is found under the Stories branch all the same.
  db->GetTable<CClassMdul>()->TR_Add(2, T_MDUL_D{"Module 2", 0.0});
  kit.DeselectAllItems();
  kit.SelectItem(StoryItem("1F"), true);
  tree.OnUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_EQ(SelectedTexts(), (std::vector<std::string>{"1F"}));

  // 19: the whole tree collapsed, no reselection.
  tree.OnUpdate(nullptr, 19, nullptr);
  EXPECT_FALSE(kit.IsExpanded(Branch(TreeCode::INFO)));
  EXPECT_FALSE(kit.IsExpanded(Branch(TreeCode::STORIES)));
  EXPECT_EQ(SelectedTexts(), (std::vector<std::string>{"Pre:IDS_TM_WORK_Works"}));

  // 18: an empty tree; detaching empties it too.
  tree.OnUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  EXPECT_EQ(kit.GetItemCount(), 0u);
  // This update builds the tree again from nothing, so emptying it did not detach the document.
  tree.OnUpdate(nullptr, UPDATE_MODELLING_MODE, nullptr);
  EXPECT_NE(kit.GetItemCount(), 0u);
  tree.AttachDocument(0);
  EXPECT_EQ(kit.GetItemCount(), 0u);
}

TEST_F(WorksTreeTest, CheckNotesHaveTheirBranchOnlyWhileThereAreNotes) {
  // Note dates are shown as calendar days, which depend on the time zone. In UTC, 0 seconds is
  // 1970-01-01, and 365 days later is 1971-01-01.
  setenv("TZ", "UTC", 1);
  tzset();
  for (BOOL bExpand : {FALSE, TRUE}) {
    tree.SetTreeItemAll(bExpand);
    EXPECT_FALSE(Branch(TreeCode::CHECK_NOTES)) << bExpand;
  }
  // The first note makes the branch after the branch of the next smaller code.
  auto* pChkn = db->GetTable<CClassChkn>();
  ASSERT_TRUE(pChkn->TR_Add(7, T_CHKN_D{"Beam", "Kim", 0}));
  ASSERT_TRUE(Branch(TreeCode::CHECK_NOTES));
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 111, 104, 500, 1010, 2001}));
  ASSERT_TRUE(pChkn->TR_Add(9, T_CHKN_D{"Slab", "Lee", 86400LL * 365}));
  const std::vector<HTREEITEM> notes = Under(TreeCode::CHECK_NOTES);
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(kit.GetItemText(notes[0]), "Beam(Kim:1970-01-01)");
  EXPECT_EQ(kit.GetItemText(notes[1]), "Slab(Lee:1971-01-01)");
  EXPECT_EQ(kit.GetItemImage(notes[1]), 13);
  EXPECT_EQ(tree.GetChknKeyOfItem(notes[1]), 9u);
  tree.SetTreeItemAll(TRUE);
  EXPECT_EQ(Under(TreeCode::CHECK_NOTES).size(), 2u);

  ASSERT_TRUE(pChkn->TR_Del(7));
  ASSERT_TRUE(pChkn->TR_Del(9));
  EXPECT_FALSE(Branch(TreeCode::CHECK_NOTES));
}

TEST_F(WorksTreeTest, ABranchGoesAfterTheRootChildWithTheNextSmallerCode) {
  kit.DeleteItem(Branch(TreeCode::TRLNS));
  ASSERT_EQ(RootCodes(), (std::vector<UINT>{70, 104, 500, 1010}));
  // Of 70, 104, 500 and 1010, the largest code below 111 is 104. No code is below 50, so the
  // second call gives 0.
  EXPECT_EQ(tree.FindInsertAfterBranch(111), Branch(TreeCode::STORIES));
  EXPECT_EQ(tree.FindInsertAfterBranch(50), 0u);
}
