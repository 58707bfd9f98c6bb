// What the model works tree's items start: the labels the views draw for boundaries and loads,
// the plan view's selection filter, New, Properties and Table, and the story and module commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "treecmdsfixture.h"

TEST_F(TreeCmdsTest, BoundaryAndLoadLabelsResetTheirGroupBeforeTheItemsLabels) {
  // Hiding the supports: every boundary label back to its default, the support labels off.
  GDisplaySetting s = Labels();
  s.m_nFrameRelease = s.m_nMembOffset = s.m_nSupport = 1;
  ExportDisplaySetting::SET(s);
  const HTREEITEM hSupports = Find(TreeCode::SUPPORTS);
  ASSERT_TRUE(hSupports);
  Select({hSupports});
  tree.SetSelectedItemLabels(0);
  s = Labels();
  EXPECT_EQ(s.m_nFrameRelease + s.m_nMembOffset + s.m_nSupport, 0);
  Select({hSupports});
  tree.SetSelectedItemLabels(1);
  EXPECT_EQ(Labels().m_nSupport, 1);

  // The point loads of case 3 after the wall loads of case 1: only the point loads of case 3.
  const HTREEITEM hWall1 = KindOfCase(1, TreeCode::WALL_LOADS), hPoint3 = KindOfCase(3, TreeCode::POINT_LOADS);
  ASSERT_TRUE(hWall1 && hPoint3);
  Select({hWall1});
  tree.SetSelectedItemLabels(1);
  EXPECT_EQ(Labels().m_nWallLoad, 1);
  Select({hPoint3});
  tree.SetSelectedItemLabels(1);
  s = Labels();
  EXPECT_EQ(s.m_nWallLoad, 0);
  EXPECT_EQ(s.m_nPointLoad, 1);
  EXPECT_EQ(s.m_nLdCaseKey, 3u);
  EXPECT_EQ(s.m_nLdCaseChosen, 1);
  EXPECT_EQ(s.m_nLdCasePos, 3);
}

TEST_F(TreeCmdsTest, ToggledLoadLabelsFollowTheCaseOrTheKind) {
  const HTREEITEM hCase1 = Case(1), hWall1 = KindOfCase(1, TreeCode::WALL_LOADS);
  ASSERT_TRUE(hCase1 && hWall1);
  // A dead-load case labels its point, column, line, beam, wall loads and displacements.
  tree.ToggleItemDisplay(hCase1);
  GDisplaySetting s = Labels();
  EXPECT_EQ(tree.GetLoadLabelMode(), 1);
  EXPECT_EQ(s.m_nLdCaseKey, 1u);
  for (int v : {s.m_nPointLoad, s.m_nColumnLoad, s.m_nLineLoad, s.m_nBeamLoad, s.m_nWallLoad, s.m_nSpecifiedDisp})
    EXPECT_EQ(v, 1);
  EXPECT_EQ(s.m_nAreaLoad, 0);
  tree.ToggleItemDisplay(hCase1);
  s = Labels();
  for (int v : {s.m_nPointLoad, s.m_nColumnLoad, s.m_nLineLoad, s.m_nBeamLoad, s.m_nWallLoad, s.m_nSpecifiedDisp})
    EXPECT_EQ(v, 0);

  // A kind after the whole case: the labels reset first, the kind alone is labelled.
  tree.ToggleItemDisplay(hCase1);
  tree.ToggleItemDisplay(hWall1);
  s = Labels();
  EXPECT_EQ(tree.GetLoadLabelMode(), 2);
  EXPECT_EQ(s.m_nWallLoad, 1);
  EXPECT_EQ(s.m_nPointLoad, 0);
  // The wind case of another key starts again from the defaults.
  tree.ToggleItemDisplay(Case(2));
  s = Labels();
  EXPECT_EQ(s.m_nLdCaseKey, 2u);
  EXPECT_EQ(s.m_nAreaLoad, 1);
  EXPECT_EQ(s.m_nLineLoad, 0);
}

TEST_F(TreeCmdsTest, DisplayOfACategorySendsTheViewsLabelCommand) {
  const struct {
    UINT nCode;
    V sent;
  } cases[] = {
      {1013, {34429}},                // columns
      {1059, {}},                     // brick walls
      {TreeCode::SUPPORTS, {33565}},  // the supports branch
  };
  for (const auto& c : cases) {
    frame.commands.clear();
    const HTREEITEM h = Find(c.nCode);
    ASSERT_TRUE(h) << c.nCode;
    tree.ToggleItemDisplay(h);
    EXPECT_EQ(frame.commands, c.sent) << c.nCode;
  }
}

TEST_F(TreeCmdsTest, APlanViewKeepsTheMembersOfTheCurrentPlanAndTheStoryBelow) {
  V membs{1, 2, 3, 4}, ponts{1, 3, 5, 7};
  EXPECT_EQ(tree.FilterMembersToPlanView(membs), 3);
  EXPECT_EQ(membs, (V{1, 2, 3}));
  EXPECT_EQ(tree.FilterPointsToPlanView(ponts), 3);
  EXPECT_EQ(ponts, (V{1, 3, 5}));
  view.SetViewMode(CModelViewState::VIEW_3D);
  membs = {1, 2, 3, 4};
  EXPECT_EQ(tree.FilterMembersToPlanView(membs), 4);
}

TEST_F(TreeCmdsTest, NewPropertiesAndTableStartWhatTheItemsCodeNames) {
  // New on a plan with P1 and P2 taken adds P3.
  db->GetTable<CClassPlan>()->TR_Modify(3, T_PLAN_D{"P1", 0, 0});
  tree.SetTreeItemPlan(FALSE);
  const HTREEITEM hPlan = Find(TreeCode::PLAN);
  ASSERT_TRUE(hPlan);
  const int nUndos = Undos();
  EXPECT_TRUE(tree.NewItem(hPlan));
  EXPECT_EQ(db->GetTable<CClassPlan>()->GetKey("P3"), 4u);
  EXPECT_EQ(Undos(), nUndos + 1);

  // Properties on the third beam section: its whole key and the beams' member type.
  std::vector<HTREEITEM> beamSects;
  for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
    if (kit.GetItemData(h) == 1018) beamSects.push_back(h);
  ASSERT_EQ(beamSects.size(), 3u);
  tree.ShowItemProperties(beamSects[2]);
  ASSERT_EQ(frame.sectRequests.size(), 1u);
  EXPECT_EQ(frame.sectRequests[0].key, static_cast<WPARAM>(kB3));
  EXPECT_EQ(frame.sectRequests[0].membType, 201);

  // Keywords, document commands and tables.
  frame.commands.clear();
  requests.clear();
  kit.SelectItem(beamSects[0], true);
  tree.ShowItemProperties(Find(TreeCode::INFO_STORY));
  EXPECT_FALSE(kit.IsSelected(beamSects[0]));
  tree.ShowItemProperties(Find(TreeCode::INFO_PROJECT));
  tree.ShowItemTable(Find(1013));
  tree.ShowItemTable(Find(1014));
  tree.ShowItemTable(Find(1059));
  EXPECT_EQ(frame.commands, (V{34542, 34542, 34931}));
  // The keywords run as typed: each one says what it is in the message window.
  EXPECT_GE(frame.lines.size(), 2u);

  // A dialog that no part of the program has yet says so in one line.
  frame.lines.clear();
  tree.ShowItemProperties(Story(k2F));
  EXPECT_EQ(frame.lines, Names{"n/a CCmdInfoStoryDlg"});
}

TEST_F(TreeCmdsTest, AMaterialOpensTheMaterialFormForItsKey) {
  const HTREEITEM hMatl = Find(TreeCode::STRUCT_MATL);
  ASSERT_TRUE(hMatl);
  tree.ShowItemProperties(hMatl);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "CModelPropMatlDlg");
  EXPECT_EQ(GetModalParam(requests[0], "key"), std::to_string(kMatl));
  EXPECT_EQ(GetModalParam(requests[0], "name"), "C24");
}

TEST_F(TreeCmdsTest, InResultModeAWallBeamThicknessOpensAsAWallAndASupportStartsNothing) {
  DB_CDataBase* post = doc.GetMDBCtrl()->GetDBPost();
  {
    CDBCommandGuard step(post, "results");
    post->GetTable<CClassPThik>()->PrivateAdd(20, T_PTHIK_D{5, "T200", 200.0, 202});
    T_PELEM_D e;
    e.nSectK = 20;
    post->GetTable<CClassPElem>()->PrivateAdd(1, e);
    T_PMEMB_D m;
    m.nMembType = 210;
    m.elems = {1};
    post->GetTable<CClassPMemb>()->PrivateAdd(1, m);
    T_PCONS_D cons;
    cons.strCons = "111111";
    post->GetTable<CClassPCons>()->PrivateAdd(1, cons);
  }
  ASSERT_TRUE(postresults::GiveStaticResults(post));
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr);

  const HTREEITEM hSupport = Find(TreeCode::SUPPORT_TYPE), hThik = Find(1048);
  ASSERT_TRUE(hSupport && hThik);
  tree.ShowItemProperties(hSupport);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(frame.commands.empty() && frame.lines.empty());
  tree.ShowItemProperties(hThik);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].kind, "CModelPropThikDlg");
  EXPECT_EQ(GetModalParam(requests[0], "membType"), "202");
}

TEST_F(TreeCmdsTest, CopiedStoriesTakeTheNextFreeCopyName) {
  const struct {
    Names existing;
    Names expected;
  } cases[] = {
      {{"3F-2", "3F-3"}, {"3F-4"}},
      {{"A", "A"}, {"A-1", "A-2"}},
      {{"B1"}, {"B1-1"}},
  };
  for (const auto& c : cases) {
    Names given;
    for (const std::string& name : c.existing) {
      const std::string copy = CTreeWorksCtrl::NextCopyName(
          name, [&](const std::string& s) { return std::count(c.existing.begin(), c.existing.end(), s) > 0; }, given);
      given.push_back(copy);
    }
    // The first existing name is the one copied when only one copy is expected.
    if (c.expected.size() == 1) given.resize(1);
    EXPECT_EQ(given, c.expected) << c.existing.front();
  }
}

TEST_F(TreeCmdsTest, StoryCommandsWriteOneStepOfTheModellingDatabase) {
  // Copying 2F (named 3F-2 here) while 3F-3 exists: 3F-4, without a tracing drawing.
  T_STOR_D r = *db->GetClassStor()->Find(k2F);
  r.strName = "3F-2";
  r.nTrlnK = 7;
  db->GetClassStor()->TR_Modify(k2F, r);
  r = *db->GetClassStor()->Find(k3F);
  r.strName = "3F-3";
  db->GetClassStor()->TR_Modify(k3F, r);
  tree.SetTreeItemStor(FALSE);
  int nUndos = Undos();
  Select({Story(k2F)});
  // Another database being the current one changes nothing: the tree's keys are the modelling
  // database's.
  ASSERT_TRUE(doc.GetMDBCtrl()->SetCurrentDB(doc.GetMDBCtrl()->GetDBPost()));
  EXPECT_TRUE(tree.CopyStories());
  ASSERT_TRUE(doc.GetMDBCtrl()->SetCurrentDB(db));
  EXPECT_EQ(Undos(), nUndos + 1);
  const T_STOR_D& copy = *db->GetClassStor()->Find(k4F + 1);
  EXPECT_EQ(copy.strName, "3F-4");
  EXPECT_EQ(copy.nTrlnK, 0u);
  EXPECT_EQ(copy.nPlanK, 2u);
}

TEST_F(TreeCmdsTest, AddingStoriesAsksACountUnderTheItemAndSkipsTakenNames) {
  // Stories 1F and 2F exist (the others renamed): three more are 3F, 4F and 5F.
  for (UINT k : {k3F, k4F}) {
    T_STOR_D r = *db->GetClassStor()->Find(k);
    r.strName = "X" + std::to_string(k);
    db->GetClassStor()->TR_Modify(k, r);
  }
  tree.SetTreeItemStor(FALSE);
  const HTREEITEM hItem = Story(k1F);
  Select({hItem});
  int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
  ASSERT_TRUE(kit.GetItemScreenRect(hItem, nLeft, nTop, nRight, nBottom));

  // Cancelled: 1, nothing written.
  const int nUndos = Undos();
  EXPECT_EQ(tree.AddStories(), 1);
  EXPECT_EQ(Undos(), nUndos);
  ASSERT_EQ(requests.size(), 1u);
  const ModalRequest& ask = requests[0];
  EXPECT_EQ(ask.kind, CMainGeneralInputDlg::kClassName);
  EXPECT_EQ(GetModalParam(ask, "1.text"), "5");
  EXPECT_EQ(GetModalParam(ask, "1.min"), "1");
  EXPECT_EQ(GetModalParam(ask, "1.max"), "100");
  EXPECT_EQ(GetModalParam(ask, "posX"), std::to_string(nLeft));
  EXPECT_EQ(GetModalParam(ask, "posY"), std::to_string(nBottom + 1));

  answer = [](const ModalRequest&, ModalResult& r) {
    r.values["1.text"] = "3";
    return IDOK;
  };
  EXPECT_TRUE(tree.AddStories());
  EXPECT_EQ(Undos(), nUndos + 1);
  EXPECT_EQ(StoryNames(), (Names{"Base", "1F", "2F", "X200003", "X200004", "3F", "4F", "5F"}));

  // Modules: 2 in 1 to 10 asked on the Stories item, named M1 and M2.
  requests.clear();
  answer = [](const ModalRequest&, ModalResult& r) {
    r.values["1.text"] = "2";
    return IDOK;
  };
  Select({Find(TreeCode::STORIES)});
  EXPECT_TRUE(tree.AddModules());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(GetModalParam(requests[0], "1.max"), "10");
  EXPECT_EQ(GetModalParam(requests[0], "1.text"), "2");
  EXPECT_TRUE(db->GetTable<CClassMdul>()->GetKey("M1") && db->GetTable<CClassMdul>()->GetKey("M2"));
  EXPECT_EQ(Undos(), nUndos + 2);
}

TEST_F(TreeCmdsTest, InsertedStoriesGoAboveTheHighestOrAtTheLowestSelected) {
  // Stories at positions 4 and 7 of the order (base, 1F, 2F, 3F, 4F, 5F, 6F).
  {
    CDBCommandGuard step(db, "more stories");
    for (UINT k : {k4F + 1, k4F + 2}) {
      T_STOR_D r;
      r.strName = std::to_string(k - kBase) + "F";
      r.dHeight = 3000;
      db->GetClassStor()->PrivateAdd(k, r);
    }
  }
  tree.SetTreeItemStor(FALSE);
  Select({Story(k3F), Story(k4F + 2)});
  EXPECT_EQ(tree.GetStoryInsertPosition(TRUE), 8);
  EXPECT_EQ(tree.GetStoryInsertPosition(FALSE), 4);

  // Below: the copies take places 4 and 5, 3F and what follows move up with their members.
  const int nUndos = Undos();
  EXPECT_TRUE(tree.InsertStoriesBelow());
  EXPECT_EQ(Undos(), nUndos + 1);
  // The copies follow the selection in tree order, which lists the stories from the top.
  EXPECT_EQ(StoryNames(), (Names{"Base", "1F", "2F", "6F-1", "3F-1", "3F", "4F", "5F", "6F"}));
  const CClassStor* pStor = db->GetClassStor();
  const UINT n3F = pStor->GetKey("3F");
  EXPECT_EQ(pStor->GetSeq(n3F), 6);
  EXPECT_EQ(db->GetClassMemb()->Find(3)->nStorK, n3F);
  EXPECT_EQ(db->GetClassPont()->Find(5)->nStorK, n3F);
  EXPECT_EQ(db->GetClassMemb()->Find(2)->nStorK, k2F);
  // Undo brings the order and the members back.
  db->GetUndoCtrl()->Undo();
  EXPECT_EQ(StoryNames(), (Names{"Base", "1F", "2F", "3F", "4F", "5F", "6F"}));
  EXPECT_EQ(db->GetClassMemb()->Find(3)->nStorK, k3F);
  // Nothing goes below the base story.
  tree.SetTreeItemStor(FALSE);
  Select({Story(kBase)});
  EXPECT_EQ(tree.InsertStoriesBelow(), 0);
  EXPECT_EQ(Undos(), nUndos);
}

TEST_F(TreeCmdsTest, RenamingByLevelNamesEveryStoryButTheBase) {
  CUnitCtrl::ResetDocSettings();
  // The model's start level below zero: the base story (1000 high) at -4000 mm, 1F at -3000,
  // 2F at 0.
  T_MDUL_D mdul = *db->GetTable<CClassMdul>()->Find(1);
  mdul.dStartLevel = -4000;
  db->GetTable<CClassMdul>()->TR_Modify(1, mdul);
  const double d1F = db->GetClassStor()->GetStorStartLevel(k1F);
  const int nUndos = Undos();
  EXPECT_TRUE(tree.RenameStoriesByLevel());
  EXPECT_EQ(Undos(), nUndos + 1);
  const Names names = StoryNames();
  EXPECT_EQ(names.front(), "Base");
  EXPECT_EQ(d1F, -3000.0);
  EXPECT_EQ(Names(names.begin() + 1, names.end()), (Names{"-3.0", "+0.0", "+3.0", "+6.0"}));

  // The base story alone changes nothing.
  ASSERT_TRUE(db->GetClassStor()->TR_Del(V{k1F, k2F, k3F, k4F}));
  EXPECT_EQ(tree.RenameStoriesByLevel(), 0);
  EXPECT_EQ(StoryNames(), Names{"Base"});
}
