// Dragging in the group tree on an in-memory tree: the drag's cursor, capture, drop target and
// scrolling, merging groups dropped on groups of their kind, and the members or pieces that a
// drop over the model view gives a group.
#include "platform/db/classprel.h"
#include "platform/db/modelviewstate.h"
#include "tests/trees/grouptreefixture.h"

namespace {

using namespace grouptreetest;

class GroupTreeDragTest : public GroupTreeFixture {
 protected:
  void SetUp() override {
    GroupTreeFixture::SetUp();
    // The tree's save command goes to the application's main window; making that the recording
    // frame lets the tests see ID_FILE_SAVE.
    app.m_pMainWnd = &frame;
    I_ModelBase::SetCurMySelfST(&view);
    CDBCommandGuard step(db, "columns");
    // The member types decide what a group may take: 101 for the column groups, and 215, 104, 310
    // and 301 for the groups that must refuse or be refused.
    for (UINT k = 11; k <= 15; ++k) AddMemb(k, 101);
    AddMemb(30, 215);
    AddMemb(31, 104);
    AddMemb(32, 310);
    AddMemb(40, 301);
  }
  // Both pointers are shared outside the fixture and aim at its members, so they are cleared
  // before those members are destroyed.
  void TearDown() override {
    I_ModelBase::SetCurMySelfST(nullptr);
    app.m_pMainWnd = nullptr;
    GroupTreeFixture::TearDown();
  }
  // Opens no command step of its own; the caller must hold a CDBCommandGuard around it. The same
  // goes for AddColumns.
  void AddMemb(UINT nKey, int nType) {
    T_MEMB_D m;
    m.nMembType = nType;
    m.nNo = nKey;
    m.nSectK = 1;
    db->GetClassMemb()->PrivateAdd(nKey, m);
  }
  // A column group of its own user group; bSteel marks its material.
  UINT AddColumns(const std::string& name, const std::vector<UINT>& membs, bool bSteel = false, int nFix = 0) {
    // Each call makes a new user group with the group's own name, so two column groups made here
    // never share one.
    const UINT k = AddGroup(name, 101, AddUgrp(name, 101), membs, nFix);
    T_MGRP_D r = *Mgrp()->Find(k);
    r.bNonRC = bSteel ? 1 : 0;
    Mgrp()->PrivateModify(k, r);
    return k;
  }
  // The client point in the middle of the item's row.
  static int RowY(const CMemTreeKit& kit, HTREEITEM h) {
    // Counts rows from the first visible one: with row 2 on top, row 3 gives one row height plus
    // 5. A row scrolled off above gives a negative result.
    return (kit.GetRowIndex(h) - kit.GetFirstVisibleRow()) * CMemTreeKit::kRowHeight + 5;
  }
  // Drags the selection from the item to the point and releases it there.
  void DragTo(HTREEITEM hFrom, int nX, int nY) {
    Select({hFrom});
    kit.SetCaretItem(hFrom);
    tree.OnBeginDrag();
    // The move comes before the release because the move is what picks the drop target and decides
    // whether a drop is allowed.
    tree.OnMouseMove(nX, nY);
    tree.OnLButtonUp(nX, nY);
  }
  // The row position is worked out before the drag starts, so scrolling caused by the move itself
  // is not taken into account.
  void DragOnto(HTREEITEM hFrom, HTREEITEM hTo) { DragTo(hFrom, 5, RowY(kit, hTo)); }
  std::vector<UINT> Membs(UINT nGroupK) {
    // A missing group gives an empty list, so a test can ask after a merge has deleted the group
    // without following a null record.
    return Mgrp()->Exist(nGroupK) ? Mgrp()->Find(nGroupK)->membs : std::vector<UINT>{};
  }

  CWinApp app;
  CommandFrame frame;
  CModelViewState view{nullptr};
};

TEST_F(GroupTreeDragTest, AColumnGroupDroppedOnAnotherGivesItAllItsMembersAndTheModelIsSaved) {
  UINT a = 0, b = 0;
  {
    CDBCommandGuard step(db, "groups");
    a = AddColumns("CA", {11, 12});
    b = AddColumns("CB", {13});
  }
  view.SetDatabase(db);
  // Member 11 is selected beforehand so that the empty selection checked below shows the drop
  // cleared it.
  db->GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 11);
  const int nUndos = Undos();
  DragOnto(ItemOf(a), ItemOf(b));
  // The target's own member stays in front and the source's follow in their order: {13} and {11,
  // 12} give {13, 11, 12}.
  EXPECT_EQ(Membs(b), (std::vector<UINT>{13, 11, 12}));
  EXPECT_EQ(Mgrp()->Find(b)->nFixGroup, 0) << "the target's fixing is left as it was";
  EXPECT_FALSE(Mgrp()->Exist(a)) << "a group left empty goes";
  // Moving the members and deleting the emptied group form one undo step, so a single undo covers
  // the whole merge.
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(frame.commands, std::vector<UINT>{ID_FILE_SAVE});
  EXPECT_TRUE(db->GetViewCtrl()->IsEmpty());
  EXPECT_FALSE(tree.IsDragging());
  EXPECT_EQ(kit.GetDragCursor(), 0u);
  EXPECT_FALSE(kit.HasMouseCapture());
  EXPECT_EQ(kit.GetDropTarget(), 0u);
  EXPECT_EQ(ItemOf(a), 0u) << "the tree was built again";
}

TEST_F(GroupTreeDragTest, MergesAreRefusedForMatFoundationsAndForAnotherTypeOrMaterialUnlessTheTargetIsEmpty) {
  UINT conc = 0, steel = 0, empty = 0, line = 0, pile = 0, mat = 0;
  {
    CDBCommandGuard step(db, "groups");
    conc = AddColumns("C", {11});
    steel = AddColumns("S", {12}, true);
    // This group has no members and is not marked as steel, so the last case below can show that
    // an empty target takes a steel group which the concrete group with members refuses.
    empty = AddColumns("E", {}, false, 1);
    line = AddGroup("L", 215, 0, {30});
    pile = AddGroup("P", 104, 0, {31});
    mat = AddGroup("M", 310, 0, {32});
  }
  // The merging row must stay last, because it takes the steel group's members that the first row
  // still needs. In the type and material messages the target is named first and the source
  // second.
  const struct {
    UINT source, target;
    std::string line;
    bool bMerged;
  } cases[] = {
      {steel, conc, "[오류]C 그룹의 재질과 S 그룹의 재질이 서로 다릅니다.", false},
      {line, pile, "[오류]P 그룹의 멤버 타입과 L 그룹의 멥버타입이 서로 다릅니다.", false},
      {line, mat, "[오류] 매트기초는 사용자 그룹핑 할 수 없습니다", false},
      {mat, empty, "[오류] 매트기초는 사용자 그룹핑 할 수 없습니다", false},
      {steel, empty, "", true},
  };
  for (const auto& c : cases) {
    printer.lines.clear();
    frame.commands.clear();
    // Membs returns a copy, so this list keeps the state before the merge and can be compared
    // afterwards.
    const std::vector<UINT> before = Membs(c.target);
    const int nUndos = Undos();
    // The items are looked up in each round because a merge builds the tree again and old handles
    // would no longer fit.
    EXPECT_EQ(tree.MergeGroups({ItemOf(c.source)}, ItemOf(c.target)), c.bMerged ? TRUE : FALSE) << c.line;
    EXPECT_EQ(printer.lines, c.line.empty() ? Strings{} : Strings{c.line});
    EXPECT_EQ(Undos(), nUndos + (c.bMerged ? 1 : 0)) << c.line;
    EXPECT_EQ(frame.commands.size(), c.bMerged ? 1u : 0u) << c.line;
    if (!c.bMerged) {
      EXPECT_EQ(Membs(c.target), before) << c.line;
    }
  }
  EXPECT_EQ(Membs(empty), std::vector<UINT>{12});

  // A mat foundation cannot be dragged; a drop on an item of another kind is refused.
  Select({ItemOf(mat)});
  tree.OnBeginDrag();
  EXPECT_FALSE(tree.IsDropAllowed());
  EXPECT_EQ(kit.GetDragCursor(), CGroupWorksCtrl::IDC_DRAG_NODROP);
  // The button is released without any move, so the refusal set at the start of the drag still
  // holds and the pile group keeps its member.
  tree.OnLButtonUp(5, RowY(kit, ItemOf(pile)));
  EXPECT_EQ(Membs(pile), std::vector<UINT>{31});
  DragOnto(ItemOf(conc), ItemOf(pile));
  // This refusal is a message box, while the direct MergeGroups calls above wrote to the message
  // window. One request in all also shows that the mat foundation's release put up no box.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].text, "같은 종류의 부재끼리만 그룹이동이 가능합니다.");
  EXPECT_EQ(Membs(conc), std::vector<UINT>{11});
}

TEST_F(GroupTreeDragTest, ADropOnTheViewGivesTheGroupTheSelectedMembersItMayTake) {
  UINT col = 0, slab = 0;
  {
    CDBCommandGuard step(db, "groups");
    col = AddColumns("C", {11});
    slab = AddGroup("S", 301, AddUgrp("S", 301), {40});
  }
  view.SetDatabase(db);
  const int nOutside = CMemTreeKit::kRowWidth + 50;
  // Members 12 and 13 are of type 101 like the group; member 2 comes from the shared fixture with
  // another type and stands between them, so a refusal must not stop the loop.
  const std::vector<UINT> none, nodes{1}, membs{12, 2, 13};
  // Only nodes selected: nothing changes.
  db->GetViewCtrl()->Select(nullptr, &nodes, &none, nullptr, nullptr, 0, 0, TRUE);
  const int nUndos = Undos();
  DragTo(ItemOf(col), nOutside, 20);
  EXPECT_EQ(Undos(), nUndos);
  EXPECT_TRUE(frame.commands.empty());

  db->GetViewCtrl()->Select(nullptr, &none, &membs, nullptr, nullptr, 0, 0, TRUE);
  DragTo(ItemOf(col), nOutside, 20);
  EXPECT_EQ(Membs(col), (std::vector<UINT>{11, 12, 13}));
  // Dropping members marks the group as fixed, unlike a merge, which leaves the target's nFixGroup
  // alone.
  EXPECT_EQ(Mgrp()->Find(col)->nFixGroup, 1);
  EXPECT_EQ(printer.lines, Strings{"[오류] 2 부재는 C 그룹과 부재타입이 달라서 그룹핑 할 수 없습니다."});
  EXPECT_EQ(frame.commands, std::vector<UINT>{ID_FILE_SAVE});
  EXPECT_TRUE(db->GetViewCtrl()->IsEmpty());

  // A slab group has its own refusal; nothing accepted writes nothing.
  printer.lines.clear();
  tree.AddMembersToGroup(ItemOf(slab), {12});
  EXPECT_EQ(printer.lines, Strings{"[오류] 12 부재는 전처리에서 그룹핑 할 수 없는 부재타입 입니다. "});
  EXPECT_EQ(Membs(slab), std::vector<UINT>{40});
}

TEST_F(GroupTreeDragTest, InResultModeADropGivesPiecesAndWritesTheGroupEvenWhenEveryPieceIsRefused) {
  UINT a = 0, b = 0;
  {
    CDBCommandGuard step(db, "analysis model");
    // Each entry is piece, member and analysis type: 101 belongs to member 11, 102 to member 1 and
    // 103 to member 12. Only 102 has a type that a column group refuses.
    for (auto [k, m, t] : {std::tuple<UINT, UINT, int>{101, 11, 101}, {102, 1, 201}, {103, 12, 101}}) {
      T_PREL_D rel;
      rel.nMembK = m;
      rel.nPMembK = k;
      db->GetTable<CClassPrel>()->PrivateAdd(k, rel);
      T_AMEM_D am;
      am.nMembType = t;
      db->GetTable<CClassAmem>()->PrivateAdd(k, am);
    }
    a = AddColumns("CA", {11});
    b = AddColumns("CB", {12});
  }
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.BuildGroupTree(1);
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  view.SetDatabase(post);
  const std::vector<UINT> none, pieces{102, 101}, refused{102};
  post->GetViewCtrl()->Select(nullptr, &none, &none, nullptr, &pieces, 0, 0, TRUE);
  DragTo(ItemOf(b), CMemTreeKit::kRowWidth + 50, 20);
  // Piece 102 comes first in the selection and is refused, and 101 is still taken.
  EXPECT_EQ(Mgrp()->Find(b)->prels, std::vector<UINT>{101});
  EXPECT_EQ(printer.lines, Strings{"[오류] 102 부재는 CB 그룹과 부재 타입이 달라서 그룹핑 할 수 없습니다."});
  EXPECT_EQ(frame.commands, std::vector<UINT>{ID_FILE_SAVE});

  frame.commands.clear();
  post->GetViewCtrl()->Select(nullptr, &none, &none, nullptr, &refused, 0, 0, TRUE);
  DragTo(ItemOf(a), CMemTreeKit::kRowWidth + 50, 20);
  // The only selected piece was refused, yet nFixGroup went from 0 to 1 and a save was sent. In
  // modelling mode a drop with nothing accepted writes nothing.
  EXPECT_EQ(Mgrp()->Find(a)->nFixGroup, 1);
  EXPECT_EQ(frame.commands, std::vector<UINT>{ID_FILE_SAVE});

  // Merging in result mode gives the target the source's pieces through its members.
  tree.MergeGroups({ItemOf(b)}, ItemOf(a));
  // Piece 103 was not in the source's own list, which held only 101; it arrives because it belongs
  // to member 12, the source's member.
  EXPECT_EQ(Mgrp()->Find(a)->prels, (std::vector<UINT>{103, 101}));
}

TEST_F(GroupTreeDragTest, SeveralDraggedItemsStartRefusedAndEveryMoveDecidesAndScrolls) {
  UINT a = 0, b = 0;
  {
    CDBCommandGuard step(db, "groups");
    a = AddColumns("CA", {11});
    b = AddColumns("CB", {12});
  }
  Select({ItemOf(a), ItemOf(b)});
  EXPECT_EQ(tree.OnBeginDrag(), 0);
  EXPECT_TRUE(tree.IsDragging());
  EXPECT_FALSE(tree.IsDropAllowed());
  EXPECT_EQ(kit.GetDragCursor(), CGroupWorksCtrl::IDC_DRAG_NODROP);
  EXPECT_TRUE(kit.HasMouseCapture());

  kit.SetFirstVisibleRow(2);
  // With row 2 on top, a height of 20 falls in the second visible row, so row 3 is expected under
  // the cursor.
  const HTREEITEM hUnder = kit.GetItemAtRow(3);
  EXPECT_TRUE(tree.OnMouseMove(5, 20));
  EXPECT_TRUE(tree.IsDropAllowed());
  EXPECT_EQ(kit.GetDragCursor(), CGroupWorksCtrl::IDC_DRAG_DROP);
  EXPECT_EQ(tree.GetDropTarget(), hUnder);
  EXPECT_EQ(kit.GetDropTarget(), hUnder);
  // The rows just above and below the target are brought into view, so the user can see where the
  // next step leads.
  EXPECT_EQ(kit.GetEnsuredItems(), (std::vector<HTREEITEM>{kit.GetItemAtRow(2), kit.GetItemAtRow(4)}));
  // Near the top edge one line up, near the bottom one line down.
  const struct {
    int nY;
    int nFirstRow;
  } scrolls[] = {{3, 1}, {40, 1}, {kit.nClientRows * CMemTreeKit::kRowHeight - 3, 2}};
  for (const auto& s : scrolls) {
    tree.OnMouseMove(5, s.nY);
    EXPECT_EQ(kit.GetFirstVisibleRow(), s.nFirstRow) << s.nY;
  }

  // The capture lost to no window is taken back.
  kit.SetMouseCapture(false);
  tree.OnCaptureChanged(false);
  EXPECT_FALSE(kit.HasMouseCapture());
  tree.OnCaptureChanged(true);
  EXPECT_TRUE(kit.HasMouseCapture());

  // A move over a refused first item refuses; with nothing selected the move is not handled.
  Select({FindCode(GroupCode::COLUMNS)});
  // The selection is changed in the middle of the drag, which shows that each move reads it afresh
  // instead of keeping what was selected at the start.
  tree.OnMouseMove(5, 40);
  EXPECT_FALSE(tree.IsDropAllowed());
  EXPECT_EQ(kit.GetDragCursor(), CGroupWorksCtrl::IDC_DRAG_NODROP);
  kit.DeselectAllItems();
  EXPECT_FALSE(tree.OnMouseMove(5, 40));
  // Releasing with nothing selected still ends the drag, and neither group nor file is touched.
  tree.OnLButtonUp(5, 40);
  EXPECT_FALSE(tree.IsDragging());
  EXPECT_EQ(Membs(a), std::vector<UINT>{11});
  EXPECT_TRUE(frame.commands.empty());
}

}  // namespace
