// The model works tree's items as model records: the keys a selection of items stands for, the
// colours of the items by use, Delete, Assign and drops, on the real model database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classelnk.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classsprs.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeler2.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/results/postresults.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "recorders.h"
#include "src/app/treeworkshostimpl.h"
#include "src/truss/trusseditmemb.h"
#include "src/worktree/treeworksctrl.h"

namespace {

// Each string is its own key followed by one placeholder, so captions and messages can be
// recognised by key without any real texts.
std::string TestText(const std::string& key) { return key + " %s"; }

// The base story is not added by the fixture: it comes with the new document, as plan 1 does.
// Numbers repeat between section types, since B1, C1, F1 and G1 all have number 1, so tests pick a
// section by item code and text together.
enum : UINT {
  kBase = 200000,
  k1F = 200001,
  k2F = 200002,
  // Sections and thicknesses.
  kB1 = 11,
  kB2 = 12,
  kB3 = 13,
  kC1 = 21,
  kC2 = 22,
  kF0 = 31,
  kF1 = 32,
  kG1 = 41,
  kT1 = 51,
  kD1 = 52,
  // Members.
  kCol1 = 1,
  kCol2 = 2,
  kPedestal = 3,
  kBeam1 = 4,
  kBeam2 = 5,
  kBeam3 = 6,
  kSubBeam = 7,
  kGirth = 8,
  kRoom = 9,
  kSlab = 10,
};

// The model: columns 1 and 2 and beams 4 to 6 in a chain over nodes 1 to 4, a pedestal, a
// sub-beam and a girth on nodes 5 and 6, a room and a slab (with a user-wall record); stories
// 1F (current) and 2F empty, 2F on plan 2 with material 5, which no member uses; the girth
// uses material 7, which is not defined. Two load cases, a support, a release, an offset and
// an elastic link.
class TreeOpsTest : public ::testing::Test {
 protected:
  // Puts the string source and the library flag in place before the document is created, fills the
  // database, and attaches the tree last. The tests thus start with a complete tree, an empty undo
  // list and no recorded messages.
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&TestText);
    CDBLib::SetIsCalyra(FALSE);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    post = doc.GetMDBCtrl()->GetDBPost();
    CTreeWorksHostImpl::Install();
    {
      CDBCommandGuard step(db, "fixture");
      db->GetTable<CClassPlan>()->PrivateAdd(2, T_PLAN_D{"P2", 0, 0});
      db->GetTable<CClassPlan>()->PrivateAdd(3, T_PLAN_D{"P3", 0, 0});
      T_STOR_D s;
      s.strName = "1F";
      s.dHeight = 3000;
      db->GetClassStor()->PrivateAdd(k1F, s);
      s.strName = "2F";
      // The record is reused, so 2F keeps the height of 1F and only gains a plan and a material.
      s.nPlanK = 2;
      s.nMatlK = 5;
      db->GetClassStor()->PrivateAdd(k2F, s);
      for (UINT n = 1; n <= 6; ++n) {
        T_PONT_D p;
        p.x = 1000.0 * n;
        p.nStorK = kBase;
        db->GetClassPont()->PrivateAdd(n, p);
      }
      // The materials cover the different uses: 1 is used by members, 2 by nothing and 5 by a
      // story alone.
      auto* pMatl = db->GetTable<CClassMatl>();
      pMatl->PrivateAdd(1, T_MATL_D{"C24", "C", 0, 0, 0});
      pMatl->PrivateAdd(2, T_MATL_D{"SS275", "S", 0, 0, 0});
      pMatl->PrivateAdd(5, T_MATL_D{"C30", "C", 0, 0, 0});
      auto sect = [&](UINT k, int nID, const char* name, int type) {
        T_SECT_D r;
        r.nID = nID;
        r.strName = name;
        r.nMembType = type;
        db->GetTable<CClassSect>()->PrivateAdd(k, r);
      };
      sect(kB1, 1, "B1", 201);
      sect(kB2, 2, "B2", 201);
      sect(kB3, 3, "B3", 201);
      sect(kC1, 1, "C1", 101);
      sect(kC2, 2, "C2", 101);
      sect(kF0, 0, "F0", 103);
      sect(kF1, 1, "F1", 103);
      sect(kG1, 1, "G1", 262);
      db->GetTable<CClassThik>()->PrivateAdd(kT1, T_THIK_D{1, "T200", 200.0, 301});
      db->GetTable<CClassThik>()->PrivateAdd(kD1, T_THIK_D{1, "D150", 150.0, 315});
      Memb(kCol1, 101, kC1, {1}, 1);
      Memb(kCol2, 101, kC1, {2}, 1);
      // The pedestal is of type 102 but stands on a column section, as the sub-beam of type 205
      // below uses a beam section. Both serve to check which types a section or category takes in.
      Memb(kPedestal, 102, kC1, {5}, 1);
      Memb(kBeam1, 201, kB1, {1, 2}, 1);
      Memb(kBeam2, 201, kB1, {2, 3}, 1);
      Memb(kBeam3, 201, kB2, {3, 4}, 1);
      Memb(kSubBeam, 205, kB1, {5, 6}, 1);
      Memb(kGirth, 262, kG1, {5, 6}, 7);
      Memb(kRoom, 312, 0, {1, 2, 3}, 0);
      Memb(kSlab, 301, kT1, {1, 2, 3}, 1);
      db->GetTable<CClassUswl>()->PrivateAdd(kSlab, T_USWL_D{});
      // Offsets and releases are stored under the key of their member, so deleting beam 1 has to
      // take both records along.
      db->GetTable<CClassOffs>()->PrivateAdd(kBeam1, T_OFFS_D{});
      db->GetTable<CClassFrls>()->PrivateAdd(kBeam1, T_FRLS_D{{1, 0, 0, 0, 0, 0}, {}});
      T_SPTS_D spts;
      spts.strFix = "111111";
      db->GetTable<CClassSpts>()->PrivateAdd(1, spts);
      T_ELNK_D link;
      // Node 4 belongs to beam 6 alone, so the link loses an end when the beams are deleted.
      link.nPontI = 3;
      link.nPontJ = 4;
      db->GetTable<CClassElnk>()->PrivateAdd(1, link);
      auto* pStld = db->GetTable<CClassStld>();
      pStld->PrivateAdd(1, T_STLD_D{"DL", "D"});
      pStld->PrivateAdd(2, T_STLD_D{"LL", "L"});
      // A slab load type: the static loads branch counts it, though it shows no item for it.
      db->GetTable<CClassSltp>()->PrivateAdd(1, T_SLTP_D{});
      db->GetTable<CClassPtld>()->PrivateAdd(1, T_PTLD_D{1, 1, {}});
      db->GetTable<CClassPtld>()->PrivateAdd(2, T_PTLD_D{2, 3, {}});
      db->GetTable<CClassSdsp>()->PrivateAdd(1, T_SDSP_D{1, 2, "001000", {}});
      db->GetTable<CClassSwgt>()->PrivateAdd(1, T_SWGT_D{1, {}});
      db->GetTable<CClassCmld>()->PrivateAdd(1, T_CMLD_D{1, kCol1, 1.0, {}});
      for (int nKind : {T_LNLD_D::KIND_LINE, T_LNLD_D::KIND_BEAM, T_LNLD_D::KIND_WALL}) {
        T_LNLD_D l;
        l.nKind = nKind;
        l.nLcK = 1;
        // A plain line load names no member; the beam and wall kinds both refer to the first beam.
        l.nMembK = nKind == T_LNLD_D::KIND_LINE ? 0u : static_cast<UINT>(kBeam1);
        db->GetTable<CClassLnld>()->PrivateAdd(db->GetTable<CClassLnld>()->GetNewKey(), l);
      }
      db->GetTable<CClassPres>()->PrivateAdd(1, T_PRES_D{1, kSlab, 3, -2.5});
    }
    db->GetClassStor()->SetCurStor(k1F);
    // Clears the undo list once the fixture is complete, so Undos() counts only the steps a test
    // makes itself.
    db->GetUndoCtrl()->Clear();
    view.SetDatabase(db);
    I_ModelBase::SetCurMySelfST(&view);
    prevPrinter = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&printer);
    // Records the text of each message box and answers OK at once, so no test waits for a user.
    // The handler captures this fixture, which is why TearDown has to put the previous one back.
    prevModal = SetModalHandler([this](const ModalRequest& req) {
      boxes.push_back(req.text);
      ModalResult r;
      r.code = IDOK;
      return r;
    });
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
    tree.SetTreeItemPlan(FALSE);
  }
  // The modal handler, the printer and the current view all point into this fixture and must be
  // released before it is destroyed. Truss edit mode belongs to a shared instance and would
  // otherwise stay on for the next test if an assertion ended this one early.
  void TearDown() override {
    SetModalHandler(prevModal);
    CMsgPrinter::SetPrinter(prevPrinter);
    CTrussEditMemb::GetInstance()->SetEditMode(false);
    I_ModelBase::SetCurMySelfST(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBLib::SetIsCalyra(TRUE);
  }
  void Memb(UINT k, int type, UINT nSectK, std::vector<UINT> nodes, UINT nMatlK) {
    T_MBTP_D t;
    t.nKind = CClassMbtp::GetKindByMembType(type);
    // The attribute record has the same key as its member.
    db->GetTable<CClassMbtp>()->PrivateAdd(k, t);
    T_MEMB_D m;
    m.nMembType = type;
    m.nSectK = nSectK;
    m.nMatlK = nMatlK;
    m.nMbtpK = k;
    // All members stand on the base story, which leaves 1F and 2F empty for the colour and
    // selection tests.
    m.nStorK = kBase;
    for (UINT n : nodes) m.nodes.push_back(n);
    db->GetClassMemb()->PrivateAdd(k, m);
  }
  // Results are given first, then the mode changes, then the tree is reloaded and its plan setting
  // applied again. A failed ASSERT returns from this helper only, and the calling test goes on.
  void EnterResultMode() {
    ASSERT_TRUE(postresults::GiveStaticResults(post));
    ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
    tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);
    tree.SetTreeItemPlan(FALSE);
  }

  // The first item of the code that fits; 0 when none does.
  HTREEITEM Find(UINT nCode, const std::function<bool(HTREEITEM)>& fits = nullptr) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemData(h) == nCode && (!fits || fits(h))) return h;
    return 0;
  }
  HTREEITEM ByText(UINT nCode, const std::string& start) const {
    // Matches the start of the caption, so the count behind the name need not be known: "1 : B1"
    // finds "1 : B1 (3)". It would find "1 : B10" as well, so section names in the fixture must
    // not begin with one another.
    return Find(nCode, [&](HTREEITEM h) { return kit.GetItemText(h).rfind(start, 0) == 0; });
  }
  HTREEITEM Story(UINT nKey) const {
    return Find(TreeCode::STORY, [&](HTREEITEM h) { return tree.GetStoryKeyOfItem(h) == nKey; });
  }
  HTREEITEM Plan(UINT nKey) const {
    // The base plan has an item code of its own, so key 1 must be searched under that code.
    return Find(nKey == 1 ? TreeCode::PLAN_BASE : TreeCode::PLAN,
                [&](HTREEITEM h) { return tree.GetPlanKeyOfItem(h) == nKey; });
  }
  // Relies on the material items standing in the same order as the key list: it walks the siblings
  // in step with the keys. In a list 1, 2, 5, 7 the item for key 5 is two steps after the first. A
  // key that is not listed gives 0.
  HTREEITEM Material(UINT nKey) const {
    const auto& keys = tree.GetStructMatlKeys();
    const auto it = std::find(keys.begin(), keys.end(), nKey);
    HTREEITEM h = Find(TreeCode::STRUCT_MATL);
    for (auto i = keys.begin(); h && i != it; ++i) h = kit.GetNextSiblingItem(h);
    return it == keys.end() ? 0 : h;
  }
  // Selects the items (the caret on the first) and returns them in tree order.
  std::vector<HTREEITEM> Select(std::vector<HTREEITEM> items) {
    kit.DeselectAllItems();
    for (HTREEITEM h : items) kit.SelectItem(h, true);
    if (!items.empty()) kit.SetCaretItem(items.front());
    std::vector<HTREEITEM> sel;
    // Reads the selection back from the tree, so the result is in tree order whatever order the
    // caller used, while the caret stays on the item the caller named first.
    tree.GetSelectedTreeItems(sel);
    return sel;
  }
  struct Keys {
    BOOL bHandled = FALSE;
    std::vector<UINT> ponts, membs, nodes, pmembs;
  };
  Keys SelectionKeys(std::vector<HTREEITEM> items) {
    const std::vector<HTREEITEM> sel = Select(std::move(items));
    Keys k;
    // The item code passed is that of the first selected item in tree order. At least one item
    // must be selected, since front() on an empty list is undefined.
    k.bHandled = tree.GetSelectionKeys(tree.GetItemCode(sel.front()), k.ponts, k.membs, k.nodes, k.pmembs);
    return k;
  }
  void Delete(std::vector<HTREEITEM> items) { tree.DeleteSelection(Select(std::move(items))); }
  UINT Count(const CClassBase* p) const { return p ? p->GetCount() : 0; }
  int Undos() const { return db->GetUndoCtrl()->GetUndoCount(); }
  // The key must exist, because the result of Find is dereferenced unchecked. The reference is to
  // the record itself; take a copy before changing or adding records, as the colour test does.
  const T_MEMB_D& M(UINT k) const { return *db->GetClassMemb()->Find(k); }

  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  DB_CDataBase* post = nullptr;
  CModelViewState view;
  CMemTreeKit kit;
  CTreeWorksCtrl tree;
  RecPrinter printer;
  CMsgPrinter* prevPrinter = nullptr;
  ModalHandler prevModal;
  std::vector<std::string> boxes;
};

using V = std::vector<UINT>;

}  // namespace

TEST_F(TreeOpsTest, SelectedItemsGiveTheKeysTheyStandFor) {
  const struct {
    const char* what;
    std::vector<HTREEITEM> items;
    V ponts, membs;
    int nCount;  // of the categories' collector; -1 when not asked
  } cases[] = {
      {"columns and beams", {Find(1013), Find(1017)}, {}, {kCol1, kCol2, kBeam1, kBeam2, kBeam3, kSubBeam}, 6},
      {"points and columns", {Find(1011), Find(1013)}, {1, 2, 3, 4, 5, 6}, {kCol1, kCol2}, 6},
      {"girths", {Find(1101)}, {}, {kGirth}, 1},
      {"a beam section", {ByText(1018, "1 : B1")}, {}, {kBeam1, kBeam2, kSubBeam}, -1},
      {"a story on plan 2", {Plan(2)}, {}, {}, -1},
      {"a material", {Material(1)}, {}, {kCol1, kCol2, kPedestal, kBeam1, kBeam2, kBeam3, kSubBeam, kSlab}, -1},
      {"the support", {Find(TreeCode::SUPPORT_TYPE)}, {1}, {}, -1},
      {"the release", {Find(TreeCode::RELEASE_TYPE)}, {}, {kBeam1}, -1},
      {"the link", {Find(TreeCode::ELASTIC_LINK_TYPE)}, {3, 4}, {}, -1},
  };
  // Three results are easy to misread. The column category leaves the pedestal out although it
  // stands on a column section. The story on plan 2 is handled but gives no keys, since 2F is
  // empty. Material 1 gives neither the girth, which uses material 7, nor the room, which has
  // none.
  for (const auto& c : cases) {
    // An item that was not found is reported under the name of its case, before an empty handle
    // gets into the selection.
    ASSERT_TRUE(std::all_of(c.items.begin(), c.items.end(), [](HTREEITEM h) { return h != 0; })) << c.what;
    const Keys k = SelectionKeys(c.items);
    EXPECT_TRUE(k.bHandled) << c.what;
    EXPECT_EQ(k.ponts, c.ponts) << c.what;
    EXPECT_EQ(k.membs, c.membs) << c.what;
    if (c.nCount >= 0) {
      V p, m, n, pm;
      // The return value is not the sum of the keys: points and columns together give six points
      // and two members, and 6 is expected.
      EXPECT_EQ(tree.GetMemberKeysOfSelectedCategories(p, m, n, pm), c.nCount) << c.what;
    }
  }

  // The loads of each case item: the point loads of case 2 are its own.
  const HTREEITEM hCase2 = Find(TreeCode::LOAD_CASE, [&](HTREEITEM h) { return tree.GetLoadCaseKeyOfItem(h) == 2; });
  // The first child of case 2 holds its point load, which acts on node 3; the load of case 1 on
  // node 1 must not come along.
  EXPECT_EQ(SelectionKeys({kit.GetChildItem(hCase2)}).ponts, V{3});
  EXPECT_EQ(tree.GetLoadCaseType(hCase2), "L");
  // An item that is no load case gives an empty type.
  EXPECT_EQ(tree.GetLoadCaseType(Story(k1F)), "");
  EXPECT_TRUE(SelectionKeys({Story(k1F)}).bHandled);
}

TEST_F(TreeOpsTest, ResultModeSelectsTheNodesAndMembersOfPlansAndTheThinnestWallElements) {
  {
    CDBCommandGuard step(post, "results");
    T_PNODE_D n;
    n.nStorK = k2F;
    post->GetTable<CClassPNode>()->PrivateAdd(1, n);
    // Node 2 goes on 1F, which is not on plan 2, so it must stay out of the selection for that
    // plan.
    n.nStorK = k1F;
    post->GetTable<CClassPNode>()->PrivateAdd(2, n);
    post->GetTable<CClassPThik>()->PrivateAdd(61, T_PTHIK_D{1, "W200", 200.0, 202});
    post->GetTable<CClassPThik>()->PrivateAdd(62, T_PTHIK_D{2, "W150", 150.0, 202});
    for (auto [e, t] : {std::pair<UINT, UINT>{1, 61}, {2, 62}, {3, 61}}) {
      T_PELEM_D el;
      el.nSectK = t;
      post->GetTable<CClassPElem>()->PrivateAdd(e, el);
    }
    T_PMEMB_D wall;
    wall.nMembType = 202;
    wall.nStorK = k2F;
    wall.elems = {1, 2};  // 200 and 150 thick: a 150 wall
    post->GetTable<CClassPMemb>()->PrivateAdd(1, wall);
    wall.elems = {3};
    wall.nStorK = k1F;
    post->GetTable<CClassPMemb>()->PrivateAdd(2, wall);
  }
  EnterResultMode();
  // A plan stands for the stories on it: plan 2 leads to 2F, and from there to node 1 and wall 1.
  Keys k = SelectionKeys({Plan(2)});
  EXPECT_TRUE(k.bHandled);
  EXPECT_EQ(k.nodes, V{1});
  EXPECT_EQ(k.pmembs, V{1});
  EXPECT_TRUE(k.membs.empty());
  k = SelectionKeys({ByText(1020, "1 : W200")});
  EXPECT_TRUE(k.bHandled);
  // Wall 1 has an element of 200 too, but counts as 150, so this item gives only wall 2.
  EXPECT_EQ(k.pmembs, V{2});
}

TEST_F(TreeOpsTest, ItemsAreColouredByUse) {
  const DWORD crText = tree.GetTextColor();
  EXPECT_EQ(kit.GetItemTextColor(Story(k1F)), CTreeWorksCtrl::kRedColor) << "current, though empty";
  EXPECT_EQ(kit.GetItemTextColor(Story(k2F)), CTreeWorksCtrl::kGreyColor);
  EXPECT_EQ(kit.GetItemTextColor(Story(kBase)), crText);
  // Material 1 is used by members and 2 by nothing. Material 5 is used by a story only, and 7 is
  // used by the girth without being defined, hence red.
  const struct {
    UINT nMatl;
    DWORD cr;
  } matls[] = {
      {1, crText}, {2, CTreeWorksCtrl::kGreyColor}, {5, CTreeWorksCtrl::kBlueColor}, {7, CTreeWorksCtrl::kRedColor}};
  tree.SetPaintBufferDirty(1);
  for (const auto& m : matls) {
    // Opens the branch first: an item that has not been shown still has the default colour, as the
    // loop at the end of this test allows for.
    kit.Expand(kit.GetParentItem(Material(m.nMatl)), TVE_EXPAND);
    tree.SetPaintBufferDirty(1);
    EXPECT_EQ(kit.GetItemTextColor(Material(m.nMatl)), m.cr) << m.nMatl;
  }
  EXPECT_NE(kit.Dump(true).find("106|2F|6|#8B8B8B"), std::string::npos);

  // A member on 2F: the story is drawn as used from the next rebuild on.
  {
    CDBCommandGuard step(db, "on 2F");
    T_MEMB_D m = M(kBeam1);
    m.nStorK = k2F;
    // The copy must not share the attribute record of beam 1.
    m.nMbtpK = 0;
    db->GetClassMemb()->PrivateAdd(100, m);
  }
  // The story was grey before; one member on it is enough for the normal text colour.
  EXPECT_EQ(kit.GetItemTextColor(Story(k2F)), crText);

  // Result mode: every item in the text colour.
  EnterResultMode();
  for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h)) {
    if (kit.GetItemTextColor(h) == TREE_DEFAULT_COLOR) continue;  // not shown yet
    EXPECT_EQ(kit.GetItemTextColor(h), crText) << kit.GetItemText(h);
  }
}

TEST_F(TreeOpsTest, DeleteRefusesTheBasePlanAndMaterialsAndSectionsInUse) {
  Delete({Plan(1)});
  // This refusal goes to the message printer, while the refusals below come up as message boxes.
  EXPECT_EQ(printer.lines, std::vector<std::string>{"IDS_MAIN_ERROR_CANT_DEL_BASE_PLAN %s"});
  EXPECT_TRUE(db->GetTable<CClassPlan>()->Exist(1));

  // One used and one unused section: both stay, one message.
  Delete({ByText(1018, "1 : B1"), ByText(1018, "3 : B3")});
  EXPECT_EQ(boxes, std::vector<std::string>{"IDS_MAIN_ERR_CANT_DEL_ASSIGNED_MEMB %s"});
  // B3 is unused and could go on its own, but one section in use stops the whole selection.
  EXPECT_TRUE(db->GetTable<CClassSect>()->Exist(kB3));
  // A material only a story uses stays as well.
  Delete({Material(5)});
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(db->GetTable<CClassMatl>()->Exist(5));
  // None of the refused deletions may leave a step on the undo list.
  EXPECT_EQ(Undos(), 0);

  // The default foundation section goes unmentioned and stays.
  Delete({ByText(1050, "IDS_TWCI_Found_Sub_D 0"), ByText(1050, "IDS_TWCI_Found_Sub_D 1")});
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(db->GetTable<CClassSect>()->Exist(kF0));
  // Unlike a section in use, the default section does not stop the others: F0 is passed over
  // without a message and F1 is deleted.
  EXPECT_FALSE(db->GetTable<CClassSect>()->Exist(kF1));
}

TEST_F(TreeOpsTest, DeletingACategoryTakesItsMembersRecordsAndLooseNodesInOneStep) {
  // Copies of the record sets, compared with the tables after the undo.
  const auto membsBefore = db->GetClassMemb()->GetRecords();
  const auto pontsBefore = db->GetClassPont()->GetRecords();
  const HTREEITEM hBeams = Find(1017);
  const int nRow = kit.GetRowIndex(hBeams);
  Delete({hBeams});
  // The sub-beam is listed with the beams and goes with them.
  for (UINT k : {kBeam1, kBeam2, kBeam3, kSubBeam}) EXPECT_FALSE(db->GetClassMemb()->Exist(k)) << k;
  EXPECT_FALSE(db->GetTable<CClassOffs>()->Exist(kBeam1));
  EXPECT_FALSE(db->GetTable<CClassFrls>()->Exist(kBeam1));
  // Nodes 1 to 3 are also held by the columns, the room or the slab; node 4 carried beam 6 alone.
  EXPECT_FALSE(db->GetClassPont()->Exist(4)) << "used by no member any more";
  EXPECT_TRUE(db->GetClassPont()->Exist(3)) << "the room and the slab stand on it";
  EXPECT_EQ(Count(db->GetTable<CClassElnk>()), 0u) << "its node is gone";
  // Members, their records, the loose node and its link all go in a single step, so the one undo
  // below must bring everything back.
  EXPECT_EQ(Undos(), 1);
  // The item now at the caret's row is the one selected.
  EXPECT_EQ(kit.GetRowIndex(kit.GetFirstSelectedItem()), nRow);
  EXPECT_EQ(kit.GetNextSelectedItem(kit.GetFirstSelectedItem()), 0u);
  ASSERT_TRUE(db->GetUndoCtrl()->Undo(1));
  EXPECT_EQ(db->GetClassMemb()->GetRecords(), membsBefore);
  EXPECT_EQ(db->GetClassPont()->GetRecords(), pontsBefore);
  EXPECT_EQ(Count(db->GetTable<CClassElnk>()), 1u);
}

TEST_F(TreeOpsTest, DeletingLoadItemsTakesTheLoadsOfTheirOwnCase) {
  auto caseItem = [&](UINT k) {
    return Find(TreeCode::LOAD_CASE, [&](HTREEITEM h) { return tree.GetLoadCaseKeyOfItem(h) == k; });
  };
  // The point loads of case 2 alone.
  Delete({kit.GetChildItem(caseItem(2))});
  // Load 2 is the point load of case 2; load 1 has the same kind but belongs to case 1 and must
  // stay.
  EXPECT_FALSE(db->GetTable<CClassPtld>()->Exist(2));
  EXPECT_TRUE(db->GetTable<CClassPtld>()->Exist(1));
  // Every load of case 1; the cases stay.
  Delete({caseItem(1)});
  // Apart from the point load just deleted, all loads of the fixture belong to case 1, so these
  // six tables must end up empty.
  for (const CClassBase* p : std::vector<const CClassBase*>{db->GetTable<CClassPtld>(), db->GetTable<CClassSdsp>(),
                                                            db->GetTable<CClassSwgt>(), db->GetTable<CClassCmld>(),
                                                            db->GetTable<CClassLnld>(), db->GetTable<CClassPres>()})
    EXPECT_EQ(Count(p), 0u) << p->GetTableName();
  EXPECT_EQ(Count(db->GetTable<CClassStld>()), 2u);
  // Each deletion is one step, however many tables it touches.
  EXPECT_EQ(Undos(), 2);
}

TEST_F(TreeOpsTest, ResultModeDeletesNoneOfTheModel) {
  {
    // Adds a result record for each category tried below, so that there is an item to delete.
    CDBCommandGuard step(post, "results");
    post->GetTable<CClassPCons>()->PrivateAdd(1, T_PCONS_D{});
    post->GetTable<CClassPFrls>()->PrivateAdd(1, T_PFRLS_D{});
    T_PELNK_D link;
    post->GetTable<CClassPElnk>()->PrivateAdd(1, link);
    T_PMEMB_D beam;
    beam.nMembType = 201;
    beam.elems = {1};
    post->GetTable<CClassPMemb>()->PrivateAdd(1, beam);
    T_PELEM_D el;
    el.nPMembK = 1;
    post->GetTable<CClassPElem>()->PrivateAdd(1, el);
    T_POFFS_D offs;
    offs.nType = 1;
    post->GetTable<CClassPOffs>()->PrivateAdd(1, offs);
  }
  EnterResultMode();
  for (UINT nCode : {1017u, TreeCode::SUPPORTS, TreeCode::SUPPORT_TYPE, TreeCode::RELEASES, TreeCode::RELEASE_TYPE,
                     TreeCode::OFFSETS, TreeCode::OFFSET_KIND, TreeCode::ELASTIC_LINKS, TreeCode::ELASTIC_LINK_TYPE}) {
    const HTREEITEM h = Find(nCode);
    // Stops the test if an item is missing; otherwise deleting nothing would pass as a refusal.
    ASSERT_TRUE(h) << nCode;
    Delete({h});
    // Undos() reads the model database, so this checks that no step was made there.
    EXPECT_EQ(Undos(), 0) << nCode;
  }
}

TEST_F(TreeOpsTest, AssignGivesTheItemsPropertyToTheFittingMembersAndClearsTheSelection) {
  CViewCtrl* pSel = db->GetViewCtrl();
  // Selects the members in the view before assigning, since a successful assignment is expected to
  // clear that selection and a refused one to leave it.
  auto assign = [&](HTREEITEM h, V membs) {
    const V none;
    pSel->Select(nullptr, nullptr, &membs, nullptr, nullptr);
    tree.AssignToItem(h, none, membs);
  };
  // A material: the beams change in one step, the room takes none.
  assign(Material(2), {kBeam1, kBeam2, kRoom});
  EXPECT_EQ(M(kBeam1).nMatlK, 2u);
  EXPECT_EQ(M(kBeam2).nMatlK, 2u);
  // The room was passed along with the beams but has no material, and the assignment leaves it
  // that way.
  EXPECT_EQ(M(kRoom).nMatlK, 0u);
  EXPECT_EQ(Undos(), 1);
  EXPECT_TRUE(pSel->IsEmpty());

  // The third beam section onto the sub-beam; a column section onto the pedestal.
  assign(ByText(1018, "3 : B3"), {kSubBeam});
  EXPECT_EQ(M(kSubBeam).nSectK, kB3);
  // The sub-beam takes the new beam section and stays a sub-beam.
  EXPECT_EQ(M(kSubBeam).nMembType, 205);
  assign(ByText(1014, "2 : C2"), {kPedestal});
  EXPECT_EQ(M(kPedestal).nSectK, kC2);
  // The pedestal does not keep its type: on the new column section it turns from 102 into a column
  // of type 101.
  EXPECT_EQ(M(kPedestal).nMembType, 101);
  // The deck-slab thickness: the slab gets its stair record and loses its user-wall record.
  assign(ByText(1076, "1 : D150"), {kSlab});
  // The thickness is of type 315, and the slab changes from 301 to that type along with it.
  EXPECT_EQ(M(kSlab).nMembType, 315);
  EXPECT_TRUE(db->GetTable<CClassSinf>()->Exist(kSlab));
  EXPECT_FALSE(db->GetTable<CClassUswl>()->Exist(kSlab));
  // One step for each of the four assignments so far: the material, the two sections and the
  // thickness.
  EXPECT_EQ(Undos(), 4);

  // Truss edit mode without truss members, and result mode: nothing.
  CTrussEditMemb::GetInstance()->SetEditMode(true);
  assign(Material(5), {kBeam3});
  CTrussEditMemb::GetInstance()->SetEditMode(false);
  EXPECT_EQ(M(kBeam3).nMatlK, 1u);
  // The refused assignment leaves the members selected.
  EXPECT_FALSE(pSel->IsEmpty());
  const HTREEITEM hMatl = Material(5);
  EnterResultMode();
  tree.AssignToItem(hMatl, {}, {kBeam3});
  EXPECT_EQ(M(kBeam3).nMatlK, 1u);
  // Neither refusal added a step to the four from before.
  EXPECT_EQ(Undos(), 4);
}

TEST_F(TreeOpsTest, StoriesDroppedOnAPlanTakeItAndOnePlanDroppedOnAStoryGivesItsPlan) {
  // The base story and 1F change plan together, and the drop is one step for both.
  Select({Story(kBase), Story(k1F)});
  tree.DropSelection(Plan(2));
  EXPECT_EQ(db->GetClassStor()->GetPlanKey(kBase), 2u);
  EXPECT_EQ(db->GetClassStor()->GetPlanKey(k1F), 2u);
  EXPECT_EQ(Undos(), 1);

  // Two plans on a story change nothing; one gives the story its plan.
  Select({Plan(2), Plan(3)});
  tree.DropSelection(Story(k2F));
  // 2F still has the plan the fixture gave it: with two plans dropped there is no single one to
  // take.
  EXPECT_EQ(db->GetClassStor()->GetPlanKey(k2F), 2u);
  EXPECT_EQ(Undos(), 1);
  Select({Plan(3)});
  tree.DropSelection(Story(k2F));
  EXPECT_EQ(db->GetClassStor()->GetPlanKey(k2F), 3u);
  EXPECT_EQ(Undos(), 2);
}
