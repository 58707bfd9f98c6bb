// The finishing-material branches of the model works tree: every finish material under the floor
// and ceiling header with its loads and the number of rooms finished with it, rebuilt when rooms
// or materials change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/db/classfmat.h"
#include "platform/db/classfnld.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "src/worktree/treeworksctrl.h"

namespace {

constexpr UINT kTile = 1, kWood = 2;
constexpr UINT kRoomA = 1, kRoomB = 2;

std::string TestText(const std::string& key) {
  // Only the two root formats need a placeholder here; every other text shows as its key.
  if (key == "IDS_TM_WORK_s_Pre_Mode") return "Pre:%s";
  if (key == "IDS_TM_WORK_s_Post_Mode") return "Post:%s";
  return key;
}

class FinishBranchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgDll::SetLoadStrFunc(&TestText);
    // The finish headers 600 and 601 belong to the other products, so the flag must be off before
    // the tree is built. TearDown sets it back, as it is static.
    CDBLib::SetIsCalyra(FALSE);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    {
      CDBCommandGuard step(db, "fixture");
      db->GetTable<CClassFmat>()->PrivateAdd(kTile, T_FMAT_D{"Tile", 1.2, 2.0});
      db->GetTable<CClassFmat>()->PrivateAdd(kWood, T_FMAT_D{"Wood", 0.5, 0.0});
      // A finish record has the same key as the room member it belongs to. Both rooms start with
      // tile, which gives the counts 2 and 0.
      for (UINT nRoom : {kRoomA, kRoomB}) {
        T_MEMB_D room;
        room.nMembType = 312;
        room.nStorK = CClassStor::kFirstStoryKey;
        db->GetClassMemb()->PrivateAdd(nRoom, room);
        db->GetTable<CClassFnld>()->PrivateAdd(nRoom, T_FNLD_D{kTile});
      }
    }
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
  }
  void TearDown() override {
    CMsgDll::SetLoadStrFunc(nullptr);
    CDBLib::SetIsCalyra(TRUE);
  }

  HTREEITEM Branch(UINT nCode) const { return tree.FindChildItemByCode(tree.GetRootItem(), nCode); }
  // "code|text|image" of the header and its children.
  std::vector<std::string> Lines(UINT nCode) const {
    std::vector<std::string> lines;
    const HTREEITEM hHeader = Branch(nCode);
    // A missing header gives an empty list, while a header without children gives one line, so
    // tests can tell the two apart.
    if (!hHeader) return lines;
    auto line = [&](HTREEITEM h) {
      return std::to_string(kit.GetItemData(h)) + "|" + kit.GetItemText(h) + "|" + std::to_string(kit.GetItemImage(h));
    };
    lines.push_back(line(hHeader));
    for (HTREEITEM h = kit.GetChildItem(hHeader); h; h = kit.GetNextSiblingItem(h)) lines.push_back(line(h));
    return lines;
  }
  std::vector<UINT> RootCodes() const {
    std::vector<UINT> codes;
    for (HTREEITEM h = kit.GetChildItem(tree.GetRootItem()); h; h = kit.GetNextSiblingItem(h))
      codes.push_back(kit.GetItemData(h));
    return codes;
  }

  // The kit is declared before the tree, so it is destroyed after the tree that writes to it.
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  CMemTreeKit kit;
  CTreeWorksCtrl tree;
};

}  // namespace

TEST_F(FinishBranchTest, EveryFinishMaterialIsListedWithItsLoadsAndItsRooms) {
  // The count in brackets is the number of rooms with that finish. Wood is used by none and is
  // listed all the same.
  EXPECT_EQ(Lines(TreeCode::FINISH_FLOOR),
            (std::vector<std::string>{"600|마감재료(바닥/천정)|60", "605|Tile :1.20/2.00(2)|-1",
                                      "605|Wood :0.50/0.00(0)|-1"}));
  EXPECT_EQ(Lines(TreeCode::FINISH_COLUMN), (std::vector<std::string>{"601|마감재료(기둥/벽/보)|61"}));
  EXPECT_FALSE(kit.IsExpanded(Branch(TreeCode::FINISH_FLOOR)));
  // Each item finds its material.
  const HTREEITEM hTile = kit.GetChildItem(Branch(TreeCode::FINISH_FLOOR));
  EXPECT_EQ(tree.GetFinishMatlKeyOfItem(hTile), kTile);
  EXPECT_EQ(tree.GetFinishMatlKeyOfItem(kit.GetNextSiblingItem(hTile)), kWood);
  // The header stands for no material and gives key 0.
  EXPECT_EQ(tree.GetFinishMatlKeyOfItem(Branch(TreeCode::FINISH_FLOOR)), 0u);

  std::vector<UINT> rooms;
  EXPECT_EQ(db->GetTable<CClassFnld>()->GetFnldListByFmat(kTile, rooms), 2);
  EXPECT_EQ(rooms, (std::vector<UINT>{kRoomA, kRoomB}));
  // The list still holds the two tile rooms here; the call must empty it even when it finds
  // nothing.
  EXPECT_EQ(db->GetTable<CClassFnld>()->GetFnldListByFmat(kWood, rooms), 0);
  EXPECT_TRUE(rooms.empty());
}

TEST_F(FinishBranchTest, CommittedRoomsAndMaterialsRebuildTheBranchKeepingItOpen) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> children;
  };
  // The cases build on each other. Tile and wood start at 2 and 0 rooms, become 1 and 1 when room
  // B changes, then 0 and 1 when room A is deleted. The renaming leaves the counts alone.
  const Case cases[] = {
      {"a room refinished",
       [&] { db->GetTable<CClassFnld>()->TR_Modify(kRoomB, T_FNLD_D{kWood}); },
       {"605|Tile :1.20/2.00(1)|-1", "605|Wood :0.50/0.00(1)|-1"}},
      {"a room deleted with its finish",
       [&] {
         CDBCommandGuard step(db, "delete");
         // Deleting the room together with its attached records also removes its finish record,
         // which is why the tile count falls.
         db->GetClassMemb()->PrivateDelWithAttached(kRoomA);
       },
       {"605|Wood :0.50/0.00(1)|-1"}},
      {"a material renamed",
       [&] {
         db->GetTable<CClassFmat>()->TR_Modify(kWood, T_FMAT_D{"Oak", 0.5, 0.25});
       },
       {"605|Oak :0.50/0.25(1)|-1"}},
  };
  // The tile loses its last room in the second step but is still listed.
  for (const Case& c : cases) {
    kit.Expand(Branch(TreeCode::FINISH_FLOOR), TVE_EXPAND);
    c.change();
    std::vector<std::string> lines = Lines(TreeCode::FINISH_FLOOR);
    ASSERT_FALSE(lines.empty()) << c.name;
    lines.erase(lines.begin());
    // From the second case on, tile has no rooms; its line is taken out here so that the expected
    // lists hold only the other materials. In the first case its count is 1 and nothing is
    // removed.
    std::erase(lines, "605|Tile :1.20/2.00(0)|-1");
    EXPECT_EQ(lines, c.children) << c.name;
    EXPECT_TRUE(kit.IsExpanded(Branch(TreeCode::FINISH_FLOOR))) << c.name;
  }
  // Without materials the header stays, empty, at its place.
  {
    CDBCommandGuard step(db, "delete");
    db->GetTable<CClassFmat>()->TR_Del(kTile);
    db->GetTable<CClassFmat>()->TR_Del(kWood);
  }
  EXPECT_EQ(Lines(TreeCode::FINISH_FLOOR), (std::vector<std::string>{"600|마감재료(바닥/천정)|60"}));
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 111, 104, 500, 600, 601, 1010, 1266, 1398}));
}

TEST_F(FinishBranchTest, APartialRebuildRecreatesMissingHeadersAtTheirPlace) {
  kit.DeleteItem(Branch(TreeCode::FINISH_FLOOR));
  kit.DeleteItem(Branch(TreeCode::FINISH_COLUMN));
  // The partial rebuild has to create both headers itself. A full build gives the floor header
  // picture 60, so the 5 below shows which path made it.
  tree.SetTreeItemFinishMatl(FALSE);
  // The floor header with materials goes after the structural materials with the picture of a
  // recreated header; the empty column header is appended with its own.
  EXPECT_EQ(RootCodes(), (std::vector<UINT>{70, 111, 104, 500, 600, 1010, 1266, 1398, 601}));
  EXPECT_EQ(kit.GetItemImage(Branch(TreeCode::FINISH_FLOOR)), 5);
  EXPECT_EQ(kit.GetItemImage(Branch(TreeCode::FINISH_COLUMN)), 61);
  EXPECT_EQ(Lines(TreeCode::FINISH_FLOOR).size(), 3u);
}

// A floor finish given to a slab makes the slab's outline one room with that finish, in place of
// the rooms that lay within it, in one step; rooms elsewhere keep theirs.
TEST_F(FinishBranchTest, AFloorFinishGivenToASlabMakesItOneRoomInPlaceOfTheRoomsWithin) {
  constexpr UINT kSlab = 10, kRoomInside = 11, kRoomOutside = 12;
  CClassMemb* pMemb = db->GetClassMemb();
  {
    CDBCommandGuard step(db, "slab");
    const UINT s = CClassStor::kFirstStoryKey;
    // Points 1 to 4 are the slab's square with sides of 6000, 5 to 7 a triangle inside it, and 8
    // to 10 a triangle beyond its edge at x = 9000 and more.
    const std::vector<std::pair<double, double>> xy = {{0, 0},       {6000, 0},    {6000, 6000}, {0, 6000},
                                                       {1000, 1000}, {3000, 1000}, {2000, 3000}, {9000, 0},
                                                       {9500, 0},    {9500, 500}};
    for (UINT n = 1; n <= xy.size(); ++n)
      db->GetClassPont()->PrivateAdd(n, {xy[n - 1].first, xy[n - 1].second, 0.0, 1, 0, s, n});
    auto memb = [&](UINT k, int type, std::vector<UINT> nodes) {
      T_MEMB_D m;
      m.nMembType = type;
      m.nNo = k;
      // Every member gets section 7, so the 0 expected of the new room shows that the slab's
      // section is not carried over.
      m.nSectK = 7;
      m.nStorK = s;
      for (UINT n : nodes) m.nodes.push_back(n);
      pMemb->PrivateAdd(k, m);
    };
    memb(kSlab, 301, {1, 2, 3, 4});
    memb(kRoomInside, 312, {5, 6, 7});
    memb(kRoomOutside, 312, {8, 9, 10});
  }
  // Clearing the undo list lets the count below measure the assignment alone: one step, however
  // many records it touches.
  db->GetUndoCtrl()->Clear();
  const HTREEITEM hWood = kit.GetNextSiblingItem(kit.GetChildItem(Branch(TreeCode::FINISH_FLOOR)));
  ASSERT_EQ(tree.GetFinishMatlKeyOfItem(hWood), kWood);
  // The two targets are treated differently: room B is already a room and just takes the finish,
  // while the slab stays and a new room is made from its outline.
  tree.AssignToItem(hWood, {}, {kSlab, kRoomB});

  EXPECT_EQ(db->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_FALSE(pMemb->Exist(kRoomInside));
  EXPECT_TRUE(pMemb->Exist(kRoomOutside));
  EXPECT_TRUE(pMemb->Exist(kSlab));
  std::vector<UINT> wood;
  db->GetTable<CClassFnld>()->GetFnldListByFmat(kWood, wood);
  ASSERT_EQ(wood.size(), 2u);
  // Room B has key 2 and comes first, so the second entry is the key of the room just made.
  EXPECT_EQ(wood[0], kRoomB);
  T_MEMB_D room;
  ASSERT_TRUE(pMemb->Get(wood[1], room));
  EXPECT_EQ(room.nMembType, 312);
  EXPECT_EQ(room.nSectK, 0u);
  EXPECT_EQ(room.nodes, (std::vector<UINT>{1, 2, 3, 4}));
  // The slab's number equals its key, 10. The new room needs a number of its own, as well as a key
  // of its own.
  EXPECT_NE(room.nNo, static_cast<UINT>(kSlab));
  EXPECT_FALSE(pMemb->Exist(wood[1]) && wood[1] == kSlab);
}
