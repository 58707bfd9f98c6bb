// The wall-height dialog without a window: the height list, the height it gives, its reaction
// to model changes, and the walls and columns it makes up to boundary members.
#include "src/create/mainwallheightdlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modeler2.h"
#include "platform/db/modelviewstate.h"
#include "platform/db/unitctrl.h"
#include "shippedcatalogue.h"
#include "src/create/clcreatemembmanager.h"

namespace {

constexpr UINT kBase = 200000;
constexpr UINT k1F = 200001;
constexpr UINT k2F = 200002;

struct SwitchView : CModelViewState {
  SwitchView() { SetCurMySelfST(this); }
  bool IsKVWPlaneViewMode() const override { return bPlan; }
  bool bPlan = true;
};

struct QuietPrinter : CMsgPrinter {
  void PrintMessage(const std::string& text, int) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

// Stories Base, 1F and 2F (heights 1000, 3000, 3000: levels 0, 1000, 4000), 1F current in a
// plan view whose work plane is 1F's level, and the document's dialog.
class WallHeightDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    LoadShippedCatalogue();
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgPrinter::SetPrinter(&printer);
    SetModalHandler([this](const ModalRequest& r) {
      boxes.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
    CCLCreateMembManager::GetInstance()->ResetForTest();
    doc.m_bAutoDelete = false;
    BuildModel();
  }
  void BuildModel() {
    CMainWallHeightDlg::DestroyAll();
    ASSERT_TRUE(doc.OnNewDocument());
    {
      CDBCommandGuard step(DB(), "stories");
      AddStory(k1F, "1F");
      AddStory(k2F, "2F");
    }
    DB()->GetClassStor()->SetCurStor(k1F);
    DB()->GetUndoCtrl()->Clear();
    view.SetDatabase(DB());
    dlg = CMainWallHeightDlg::CreateModeless(&doc);
    ASSERT_NE(dlg, nullptr);
  }
  void TearDown() override {
    CMainWallHeightDlg::DestroyAll();
    CCLCreateMembManager::GetInstance()->ResetForTest();
    SetModalHandler(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }

  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  void AddStory(UINT key, const char* name) {
    T_STOR_D s;
    s.dHeight = 3000;
    s.strName = name;
    DB()->GetClassStor()->PrivateAdd(key, s);
  }
  std::vector<T_WALL_HEIGHT_ITEM> Items() const { return dlg->GetItems(); }
  void Pick(const T_POINT3D& p) {
    T_CLCREATE_STATE s;
    CCLCreateMembManager::GetInstance()->GetState(s);
    s.arrPoints = {p};
    CCLCreateMembManager::GetInstance()->SetState(s);
  }
  int HeightByMember() const {
    T_CLCREATE_STATE s;
    CCLCreateMembManager::GetInstance()->GetState(s);
    return s.bHeightByMember;
  }
  // A member of the type on the story between two global points (a beam lies on its story's
  // plane), or a rectangle (slab) with those corners; its key.
  UINT Beam(UINT story, double x1, double y1, double x2, double y2) {
    T_MODELER2_PARAM_MEMB p;
    p.nStorK = story;
    p.nMembType = 201;
    std::vector<UINT> keys;
    EXPECT_TRUE(
        CModeler2::Instance().TR_CreateLineMemberBy2Pos({x1, y1, 0}, {x2, y2, 0}, p, 0, nullptr, 0, 0, 0, 0, 0, &keys));
    return keys.empty() ? 0 : keys.back();
  }
  UINT Slab(UINT story, double x1, double y1, double x2, double y2) {
    T_MODELER2_PARAM_MEMB p;
    p.nStorK = story;
    p.nMembType = 301;
    std::vector<UINT> keys;
    EXPECT_TRUE(CModeler2::Instance().TR_CreateByRect({x1, y1, 0}, {x2, y2, 0}, p, 1, &keys));
    return keys.empty() ? 0 : keys.back();
  }
  // Walls of the database: (start top z, end top z, bottom offset) in key order, with their
  // plan ends.
  struct WallSeen {
    double x1, x2, top1, top2;
    bool operator==(const WallSeen&) const = default;
  };
  std::vector<WallSeen> Walls() {
    std::vector<WallSeen> out;
    const CClassMemb* pMemb = DB()->GetClassMemb();
    for (const auto& [k, r] : pMemb->GetRecords()) {
      if (!CClassMemb::IsWall(static_cast<UINT>(r.nMembType))) continue;
      std::vector<T_POINT3D> pts;
      pMemb->GetPontDList3D(k, pts);
      out.push_back({pts[0].x, pts[1].x, pts[0].z, pts[1].z});
    }
    return out;
  }

  CDBDoc doc;
  SwitchView view;
  QuietPrinter printer;
  std::vector<std::string> boxes;
  CMainWallHeightDlg* dlg = nullptr;
};

TEST_F(WallHeightDlgTest, TheListNamesEveryStoryByTheFloorAboveItAndTheRoofOnlyForTheLastStory) {
  struct Case {
    bool bPlan;
    UINT current;
    std::vector<T_WALL_HEIGHT_ITEM> items;
    int selected;
  };
  const int base = static_cast<int>(kBase), f1 = static_cast<int>(k1F), f2 = static_cast<int>(k2F);
  const std::vector<Case> cases = {
      // A plan view offers the current story and the two below it, top first.
      {true, k1F, {{"2F FL", f1}, {"1F FL", base}, {"레벨 지정", -1}, {"부재 지정", -2}}, 0},
      {true, k2F, {{"ROOF", f2}, {"2F FL", f1}, {"1F FL", base}, {"레벨 지정", -1}, {"부재 지정", -2}}, 0},
      {true, kBase, {{"1F FL", base}, {"레벨 지정", -1}, {"부재 지정", -2}}, 0},
      // Other views offer every story, bottom first.
      {false, k1F, {{"1F FL", base}, {"2F FL", f1}, {"ROOF", f2}, {"레벨 지정", -1}, {"부재 지정", -2}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "plan " << c.bPlan << ", story " << c.current);
    CMainWallHeightDlg::DestroyAll();
    view.bPlan = c.bPlan;
    DB()->GetClassStor()->SetCurStor(c.current);
    dlg = CMainWallHeightDlg::CreateModeless(&doc);
    EXPECT_EQ(Items(), c.items);
    EXPECT_EQ(dlg->GetCurSel(), c.selected);
    EXPECT_FALSE(dlg->IsEditEnabled());
    EXPECT_EQ(dlg->GetEditValue(), DB()->GetClassStor()->GetStoryHeight(c.current));
  }
}

TEST_F(WallHeightDlgTest, TheChoiceGivesTheTopOfAStoryAboveThePickTheTypedHeightOrNothing) {
  double h = -7;
  EXPECT_FALSE(dlg->GetTopHeight(h)) << "a story before any pick";
  Pick({0, 0, 0});  // the work plane of 1F lies at 1000
  struct Case {
    int data;
    double expected;
  };
  for (const Case& c : {Case{static_cast<int>(k1F), 3000}, Case{static_cast<int>(kBase), 0},
                        Case{CMainWallHeightDlg::ITEM_LEVEL, 2400}, Case{CMainWallHeightDlg::ITEM_MEMBER, -7}}) {
    SCOPED_TRACE(c.data);
    ASSERT_TRUE(dlg->SelectItemByData(c.data));
    dlg->SetEditValue(2400);
    h = -7;
    EXPECT_TRUE(dlg->GetTopHeight(h));
    EXPECT_EQ(h, c.expected);
  }
  dlg->SelectItem(-1);
  EXPECT_FALSE(dlg->GetTopHeight(h));
}

TEST_F(WallHeightDlgTest, ChoosingEnablesTheEditForALevelAndSetsTheBoundaryFlagForMembers) {
  dlg->SelectItemByData(CMainWallHeightDlg::ITEM_LEVEL);
  EXPECT_TRUE(dlg->IsEditEnabled());
  EXPECT_EQ(HeightByMember(), 0);
  dlg->SelectItemByData(CMainWallHeightDlg::ITEM_MEMBER);
  EXPECT_FALSE(dlg->IsEditEnabled());
  EXPECT_EQ(HeightByMember(), 1);
  // A list filled while the flag is set selects the members' entry.
  CMainWallHeightDlg::DestroyAll();
  dlg = CMainWallHeightDlg::CreateModeless(&doc);
  EXPECT_EQ(dlg->GetSelData(), CMainWallHeightDlg::ITEM_MEMBER);
  dlg->SelectItemByData(static_cast<int>(k1F));
  EXPECT_EQ(HeightByMember(), 0);
}

TEST_F(WallHeightDlgTest, TheListFollowsStoriesViewModesAndDocumentsItIsToldOf) {
  // A plan view's list follows the current story.
  DB()->GetClassStor()->SetCurStor(k2F);
  dlg->OnUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_EQ(Items().front().strText, "ROOF");
  EXPECT_EQ(dlg->GetSelData(), static_cast<int>(k2F));
  // Leaving the plan view lists every story, and the list no longer follows the story.
  view.bPlan = false;
  dlg->OnUpdate(nullptr, 29, nullptr);
  EXPECT_EQ(Items().size(), 5u);
  DB()->GetClassStor()->SetCurStor(k1F);
  dlg->OnUpdate(nullptr, UPDATE_CURRENT_STORY, nullptr);
  EXPECT_EQ(dlg->GetSelData(), static_cast<int>(k2F));

  // A committed step that adds a story refreshes the list; one that adds a node does not.
  dlg->SelectItemByData(CMainWallHeightDlg::ITEM_LEVEL);
  T_MODELER2_PARAM_PONT node;
  UINT nKey = 0;
  CModeler2::Instance().TR_CreatePoint({0, 0, 0}, node, nKey);
  EXPECT_TRUE(dlg->IsEditEnabled());
  {
    CDBCommandGuard step(DB(), "story");
    AddStory(200003, "3F");
  }
  EXPECT_FALSE(dlg->IsEditEnabled());
  EXPECT_EQ(Items()[2].strText, "3F FL");
  EXPECT_EQ(Items()[3].strText, "ROOF");

  // A document attached or detached clears the boundary flag.
  dlg->SelectItemByData(CMainWallHeightDlg::ITEM_MEMBER);
  EXPECT_EQ(HeightByMember(), 1);
  dlg->OnUpdate(nullptr, UPDATE_DOCUMENT_DETACHED, nullptr);
  EXPECT_EQ(HeightByMember(), 0);
}

TEST_F(WallHeightDlgTest, WallsUnderBoundaryMembersFollowThemOrAreRefused) {
  struct Case {
    const char* name;
    std::vector<std::vector<double>> beams;  // story index (0 Base, 1 1F, 2 2F), x1, x2 along y = 0
    std::vector<WallSeen> walls;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"three continuous pieces make two walls, the first pair joined",
       {{1, 0, 3000}, {1, 3000, 6000}, {1, 6000, 9000}},
       {{0, 6000, 4000, 4000}, {6000, 9000, 4000, 4000}},
       ""},
      {"a gap refuses, with no blank after the first full stop",
       {{1, 0, 3000}, {1, 4000, 9000}},
       {},
       kWallHeightGapText},
      {"pieces at the wall's base are no boundary", {{0, 0, 9000}, {2, 0, 9000}}, {{0, 9000, 7000, 7000}}, ""},
      {"only pieces at the base leave nothing to follow", {{0, 0, 9000}}, {}, kWallHeightNoBoundaryText},
      {"of two pieces starting together the lower one defines the wall",
       {{2, 0, 9000}, {1, 0, 9000}},
       {{0, 9000, 4000, 4000}},
       ""},
  };
  const UINT stories[] = {kBase, k1F, k2F};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildModel();
    std::vector<UINT> membs;
    for (const std::vector<double>& b : c.beams)
      membs.push_back(Beam(stories[static_cast<int>(b[0])], b[1], 0, b[2], 0));
    boxes.clear();
    T_MODELER2_PARAM_MEMB param;
    param.nStorK = k1F;
    param.nMembType = 202;
    T_LINE_G wall;
    wall.SetLine({0, 0, 1000}, {9000, 0, 1000});
    EXPECT_EQ(dlg->CreateWallByMember(wall, param, membs), c.box.empty() ? TRUE : FALSE);
    EXPECT_EQ(Walls(), c.walls);
    EXPECT_EQ(boxes, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
  }
}

TEST_F(WallHeightDlgTest, AColumnUnderTwoSlabsRisesToTheNearerOneAndNeedsABoundary) {
  const UINT near = Slab(k1F, -1000, -1000, 1000, 1000);  // at 4000
  const UINT far = Slab(k2F, -1000, -1000, 1000, 1000);   // at 7000
  T_POINT3D top;
  ASSERT_TRUE(dlg->GetColumnTopPoint(top, {0, 0, 1000}, {far, near}));
  EXPECT_EQ(top.z, 4000);
  ASSERT_TRUE(dlg->GetColumnTopPoint(top, {0, 0, 1000}, {near, far}));
  EXPECT_EQ(top.z, 4000);

  T_MODELER2_PARAM_MEMB param;
  param.nStorK = k1F;
  param.nMembType = 101;
  std::vector<UINT> keys;
  EXPECT_TRUE(dlg->CreateColumnByMember({0, 0, 1000}, param, {far, near}, keys, 1));
  EXPECT_EQ(param.dTopHeight1, 3000);
  EXPECT_TRUE(boxes.empty());

  // No boundary over the point, and no boundary at all.
  EXPECT_FALSE(dlg->CreateColumnByMember({5000, 0, 1000}, param, {near}, keys, 1));
  EXPECT_FALSE(dlg->CreateColumnByMember({0, 0, 1000}, param, {}, keys, 1));
  EXPECT_EQ(boxes, (std::vector<std::string>{kColumnHeightNoBoundaryText,
                                             CMsgDll::pfuncLoadStr("IDS_MAIN_ERR_NOT_SELECTED_MEMBER")}));
}

}  // namespace
