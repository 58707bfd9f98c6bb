// The space-truss dialog and the wizard's start dialog through a window without a toolkit: the
// set-up of each kind, pattern changes, validations, default base nodes, gathering, and which
// dialog the start dialog opens.
#include "src/truss/trusswizardtrussdlg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "fakedlgview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/dlgmodelessmgr.h"
#include "platform/db/modelerfixture.h"
#include "shippedcatalogue.h"
#include "src/truss/maintrusswizarddlg.h"
#include "src/truss/trussdiststr.h"

namespace {

using G = CTrussGuide;
using D = CTrussWizardTrussDlg;

// Answers every box with OK and keeps the texts in order, so a test can compare the whole list and
// notice an extra box as well as a missing one. The handler refers to this object, and the
// destructor puts the previous one back.
struct BoxRecorder {
  BoxRecorder() {
    prev = SetModalHandler([this](const ModalRequest& r) {
      texts.push_back(r.text);
      ModalResult res;
      res.code = IDOK;
      return res;
    });
  }
  ~BoxRecorder() { SetModalHandler(prev); }
  std::vector<std::string> texts;
  ModalHandler prev;
};

// Opens the space-truss dialog for any of its four kinds over a database with one steel material
// and two steel sections.
class SpaceTrussDlgTest : public ModelerFixture {
 protected:
  // The keys 3, 4 and 7 differ from the positions in the lists, so a list index stored in place of
  // a key shows up in the checks.
  void SetUp() override {
    ModelerFixture::SetUp();
    LoadShippedCatalogue();
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CMsgQueue::Clear();
    CDBCommandGuard step(&db, "props");
    T_MATL_D steel;
    steel.strName = "SS275";
    steel.strKind = "S";
    db.GetTable<CClassMatl>()->PrivateAdd(3, steel);
    for (UINT k : {4u, 7u}) {
      T_SECT_D s;
      s.strName = "P" + std::to_string(k);
      s.nKind = T_SECT_D::KIND_STEEL;
      db.GetTable<CClassSect>()->PrivateAdd(k, s);
    }
  }
  void TearDown() override {
    dlg.reset();
    CMsgQueue::Clear();
    CMsgDll::SetLoadStrFunc(nullptr);
    // The kind is static and outlives the dialog, so it is set back to 1 or the next test would
    // inherit the last one used.
    D::s_nTrussType = 1;
    ModelerFixture::TearDown();
  }
  // The kind must be set before the dialog is built. A test may call this again to start afresh:
  // the old dialog is then destroyed before its view is replaced.
  void Open(int nType) {
    D::s_nTrussType = nType;
    dlg = std::make_unique<D>();
    view = std::make_unique<FakeTrussDlgView>(dlg.get());
    dlg->SetView(view.get());
    dlg->OnInitDialog();
  }
  // Takes the list index from 0, while the dialog's parameters and pictures count patterns from 1.
  void SelectPattern(int p) {
    view->sels[D::IDC_TYPE] = p;
    dlg->OnSelchangeType();
  }
  void AddPoint(UINT key, UINT no, double x) {
    CDBCommandGuard step(&db, "points");
    T_PONT_D rec = db.GetClassPont()->ConvertGCSToPosOfStory(x, 0, 4000);
    rec.nNo = no;
    ASSERT_TRUE(db.GetClassPont()->PrivateAdd(key, rec));
  }
  std::string Text(UINT id) { return view->texts[id]; }
  std::pair<std::string, std::string> Bases() { return {Text(G::IDC_BASE1), Text(G::IDC_BASE2)}; }

  std::unique_ptr<D> dlg;
  std::unique_ptr<FakeTrussDlgView> view;
};

TEST(TrussDistStr, ListsBackToText) {
  const struct {
    std::vector<double> values;
    const char* text;
  } cases[] = {{{3000, 3000, 3000}, "3@3000"},
               {{2, 2, 3, 4}, "2@2, 3, 4"},
               {{1.5, 2, 2, 1.5}, "1.5, 2@2, 1.5"},
               {{123456.789}, "123456.79"},
               {{}, ""}};
  // Only neighbours with equal values are joined into n@value, so 1.5, 2, 2, 1.5 keeps its two 1.5
  // apart. The second argument limits the significant digits: with 8, 123456.789 is written as
  // 123456.79.
  for (const auto& c : cases) EXPECT_EQ(CTrussDistStr::ConvtDistArr2DistStr(c.values, 8), c.text);
}

TEST_F(SpaceTrussDlgTest, EachKindOpensWithItsDefaultsInMillimetres) {
  struct Case {
    int type;
    const char* title;
    std::map<UINT, std::string> texts;
    std::vector<UINT> disabled, enabled;
    // The automatic-diameter box that must be on, or 0 when neither may be. The loop below
    // compares both boxes with it, so the box of the other kind is checked to be off as well.
    UINT autoCheck;
    const char* groupKey;
    size_t patterns;
  };
  // The dome's rise fits a sphere whose radius equals the base diameter: 32000 - sqrt(32000² -
  // 16000²) = 4287.19. The edits locked at opening depend on the kind: an automatic diameter locks
  // D, and the height is open only for kinds 1 and 2.
  const Case cases[] = {
      {1,
       "IDS_MAIN_TEXT_RECT_TRUSS",
       {{D::IDC_RECT_X, "5@3000"}, {D::IDC_RECT_Y, "5@3000"}, {D::IDC_HEIGHT, "1500"}},
       {},
       {D::IDC_HEIGHT},
       0,
       "IDS_MAIN_TRUSS_INSERT_GROUP_DIRECT",
       7},
      {2,
       "IDS_MAIN_TEXT_CIRCLE_TRUSS",
       {{D::IDC_CIRCLE_D, "60000"},
        {D::IDC_CIRCLE_INNER, "5000"},
        {D::IDC_CIRCLE_M, "24"},
        {D::IDC_CIRCLE_N, "5"},
        {D::IDC_HEIGHT, "1500"}},
       {D::IDC_CIRCLE_D},
       {D::IDC_CIRCLE_INNER, D::IDC_HEIGHT},
       D::IDC_CIRCLE_AUTO,
       "IDS_MAIN_TRUSS_INSERT_GROUP_INSERT",
       3},
      {3,
       "IDS_MAIN_TEXT_SPHERE_TRUSS",
       {{D::IDC_SPHERE_D, "32000"},
        {D::IDC_SPHERE_INNER, "0"},
        {D::IDC_SPHERE_RISE, "4287.19"},
        {D::IDC_SPHERE_M, "6"},
        {D::IDC_SPHERE_N, "5"}},
       {D::IDC_SPHERE_D, D::IDC_SPHERE_INNER, D::IDC_HEIGHT},
       {},
       D::IDC_SPHERE_AUTO,
       "IDS_MAIN_TRUSS_INSERT_GROUP_INSERT",
       4},
      {4,
       "IDS_MAIN_TEXT_COLFACE_TRUSS",
       {{D::IDC_COLFACE_X, "30000"},
        {D::IDC_COLFACE_Y, "30000"},
        {D::IDC_COLFACE_RISE, "15000"},
        {D::IDC_COLFACE_NX, "15"},
        {D::IDC_COLFACE_NY, "15"}},
       {D::IDC_HEIGHT},
       {},
       0,
       "IDS_MAIN_TRUSS_INSERT_GROUP_DIRECT",
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Open(c.type);
    EXPECT_EQ(view->title, CMsgDll::pfuncLoadStr(c.title));
    for (const auto& [id, text] : c.texts) EXPECT_EQ(Text(id), text) << id;
    for (UINT id : c.disabled) EXPECT_FALSE(view->IsEnabled(id)) << id;
    for (UINT id : c.enabled) EXPECT_TRUE(view->IsEnabled(id)) << id;
    for (UINT id : {D::IDC_CIRCLE_AUTO, D::IDC_SPHERE_AUTO}) EXPECT_EQ(view->IsChecked(id), id == c.autoCheck);
    EXPECT_EQ(Text(G::IDC_INSERT_GROUP), CMsgDll::pfuncLoadStr(c.groupKey));
    EXPECT_EQ(Text(D::IDC_JOINT_WEIGHT), "5");
    ASSERT_EQ(view->lists[D::IDC_TYPE].size(), c.patterns);
    EXPECT_EQ(view->sels[D::IDC_TYPE], 0);
    // Only the kind's own panel shows, moved into the rectangular panel's place.
    for (int t = 1; t <= 4; ++t)
      for (UINT id : D::GetPanelIds(t)) EXPECT_EQ(view->IsShown(id), t == c.type) << id;
    // The rectangular panel is already in its place, so kind 1 moves nothing. The other kinds make
    // exactly one move, towards IDC_RECT_GROUP.
    if (c.type == 1)
      EXPECT_TRUE(view->moves.empty());
    else
      EXPECT_EQ(view->moves, (std::vector<std::vector<UINT>>{
                                 {D::GetPanelIds(c.type).front(), D::GetPanelIds(c.type).front(), D::IDC_RECT_GROUP}}));
    EXPECT_EQ(view->picture, std::make_pair(c.type, 1));
    EXPECT_FALSE(view->bProgressShown);
    EXPECT_EQ(dlg->m_nMatlKey, 3u);
    EXPECT_EQ(dlg->m_nSectUpper, 4u);
  }
  // The circular kind's D is the insertion distance, gathered as the outer diameter.
  Open(2);
  // The insertion distance, the edit and the gathered outer diameter must agree before any
  // insertion point is chosen, because the automatic diameter is on.
  EXPECT_DOUBLE_EQ(dlg->m_dInsertDistance, 60000);
  EXPECT_DOUBLE_EQ(dlg->GetParam().dCircleOuterD, 60000);
}

// Choosing a pattern writes the kind's defaults again, so a diameter typed before, 1000, goes back
// to 32000. The number of divisions and the lock on the inner diameter depend on the pattern.
TEST_F(SpaceTrussDlgTest, PatternChangesResetTheKindsValues) {
  Open(3);
  view->texts[D::IDC_SPHERE_D] = "1000";
  SelectPattern(1);
  EXPECT_EQ(Text(D::IDC_SPHERE_M), "24");
  EXPECT_TRUE(view->IsEnabled(D::IDC_SPHERE_INNER));
  EXPECT_EQ(Text(D::IDC_SPHERE_D), "32000");
  EXPECT_EQ(view->picture, std::make_pair(3, 2));
  // Each of the five rings has 24 nodes after the crown, so the outer ring starts at 1 + 4 * 24 +
  // 1 = 98. Half a ring further, 98 + 12 = 110, lies the node opposite.
  EXPECT_EQ(Bases(), std::make_pair(std::string("110"), std::string("98")));
  SelectPattern(0);
  EXPECT_EQ(Text(D::IDC_SPHERE_M), "6");
  EXPECT_FALSE(view->IsEnabled(D::IDC_SPHERE_INNER));

  Open(4);
  for (int p = 0; p < 7; ++p) {
    SelectPattern(p);
    // Only the last two patterns have a second layer, so only they need a height between layers.
    EXPECT_EQ(view->IsEnabled(D::IDC_HEIGHT), p == 5 || p == 6) << p;
    EXPECT_EQ(dlg->GetParam().nPattern, p + 1);
  }

  // In Drawing mode the base nodes stay and the preview is drawn again.
  Open(1);
  // The spacing text is changed without its handler, so the later 5@3000 can come only from the
  // pattern change, which resets the values even though it leaves the base nodes alone.
  view->texts[D::IDC_RECT_X] = "2@3000";
  dlg->OnDrawingMode();
  view->texts[G::IDC_BASE1] = "3";
  const int drawn = view->preview.nWireFrames;
  const auto picture = view->picture;
  SelectPattern(2);
  EXPECT_EQ(Bases(), std::make_pair(std::string("3"), Text(G::IDC_BASE2)));
  EXPECT_EQ(Text(D::IDC_RECT_X), "5@3000");
  EXPECT_EQ(view->preview.nWireFrames, drawn + 1);
  EXPECT_EQ(view->picture, picture);
  // In Picture mode the picture and the defaults of the pattern come.
  dlg->OnPictureMode();
  SelectPattern(2);
  EXPECT_EQ(view->picture, std::make_pair(1, 3));
  EXPECT_EQ(Bases(), std::make_pair(std::string("1"), std::string("5")));
}

TEST_F(SpaceTrussDlgTest, RefusedValuesComeBackAndDivisionsAreClamped) {
  struct Case {
    int type;
    UINT id;
    const char* typed;
    const char* key;  // null: accepted
    const char* shown;
  };
  // Zero is a valid inner diameter and a valid length of the vault, but not a valid diameter, rise
  // or height. Text that is no number is refused like zero, with the same message, and the last
  // accepted value returns.
  const Case cases[] = {
      {2, D::IDC_CIRCLE_D, "0", "IDS_MAIN_TRUSS_ERROR_SPHERE1", "60000"},
      {3, D::IDC_SPHERE_INNER, "-1", "IDS_MAIN_TRUSS_ERROR_SPHERE2", "0"},
      {3, D::IDC_SPHERE_INNER, "0", nullptr, "0"},
      {3, D::IDC_SPHERE_RISE, "0", "IDS_MAIN_TRUSS_ERROR_SPHERE4", "4287.19"},
      {3, D::IDC_SPHERE_RISE, "abc", "IDS_MAIN_TRUSS_ERROR_SPHERE4", "4287.19"},
      {4, D::IDC_COLFACE_X, "-1", "IDS_MAIN_TRUSS_ERROR_COLFACE4", "30000"},
      {4, D::IDC_COLFACE_X, "0", nullptr, "0"},
      {1, D::IDC_HEIGHT, "0", "IDS_MAIN_TRUSS_ERROR_RECT3", "1500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case opens its own dialog, so the value written back is that kind's default and not
    // something accepted earlier.
    Open(c.type);
    view->texts[c.id] = c.typed;
    BoxRecorder boxes;
    dlg->OnKillFocusUnitEdit(c.id);
    EXPECT_EQ(boxes.texts, c.key ? std::vector<std::string>{CMsgDll::pfuncLoadStr(c.key)} : std::vector<std::string>{});
    EXPECT_EQ(Text(c.id), c.shown) << c.id;
  }

  const struct {
    int type;
    UINT id;
    const char* typed;
    const char* shown;
  } divisions[] = {{2, D::IDC_CIRCLE_M, "700", "500"},
                   {2, D::IDC_CIRCLE_M, "1", "4"},
                   {2, D::IDC_CIRCLE_N, "1", "2"},
                   {3, D::IDC_SPHERE_M, "12", "12"},
                   {4, D::IDC_COLFACE_NY, "x", "2"}};
  for (const auto& c : divisions) {
    Open(c.type);
    view->texts[c.id] = c.typed;
    dlg->OnKillFocusDivision(c.id);
    EXPECT_EQ(Text(c.id), c.shown) << c.id << " " << c.typed;
  }

  // Spacings: a refusal writes the last accepted list back.
  Open(1);
  const struct {
    int pattern;
    const char* typed;
    const char* key;
    const char* shown;
  } spacings[] = {{0, "3000", "IDS_MAIN_TRUSS_ERROR_RECT4", "5@3000"},
                  {0, "3000, -1", "IDS_MAIN_TRUSS_ERROR_RECT1", "5@3000"},
                  {1, "3000, 3000", "IDS_MAIN_TRUSS_ERROR_RECT6", "5@3000"},
                  {1, "3@3000", nullptr, "3@3000"},
                  {1, "2000, 3000", "IDS_MAIN_TRUSS_ERROR_RECT6", "3@3000"}};
  for (const auto& c : spacings) {
    // The index is set directly because OnSelchangeType would write the default spacings again,
    // and the last accepted list could not be followed from case to case.
    view->sels[D::IDC_TYPE] = c.pattern;
    dlg->m_nPatternIndex = c.pattern;
    view->texts[D::IDC_RECT_X] = c.typed;
    BoxRecorder boxes;
    dlg->OnKillFocusSpacing(D::IDC_RECT_X);
    EXPECT_EQ(boxes.texts, c.key ? std::vector<std::string>{CMsgDll::pfuncLoadStr(c.key)} : std::vector<std::string>{})
        << c.typed;
    EXPECT_EQ(Text(D::IDC_RECT_X), c.shown) << c.typed;
  }
  EXPECT_EQ(dlg->GetParam().aRectSpaceX, (std::vector<double>{3000, 3000, 3000}));
  // Accepting three spacings also moved the base nodes: three bays have four nodes in the first
  // row, so the row ends at 4 instead of 6.
  EXPECT_EQ(Bases(), std::make_pair(std::string("1"), std::string("4")));
  // The Y list has its own keys.
  view->texts[D::IDC_RECT_Y] = "0, 3000, 3000";
  BoxRecorder boxes;
  dlg->OnKillFocusSpacing(D::IDC_RECT_Y);
  EXPECT_EQ(boxes.texts, std::vector<std::string>{CMsgDll::pfuncLoadStr("IDS_MAIN_TRUSS_ERROR_RECT2")});
  EXPECT_EQ(Text(D::IDC_RECT_Y), "5@3000");
}

TEST_F(SpaceTrussDlgTest, DefaultBaseNodesAreLevelNodesOfTheTruss) {
  struct Case {
    int type, pattern;
    const char* inner;  // the inner diameter typed before, or none
    int b1, b2;
  };
  // The pairs follow from the numbering. On the circular grid each of the 24 spokes has six nodes,
  // so the outer ends of spoke 0 and the opposite spoke 12 are 6 and 12 * 6 + 6 = 78. Dome pattern
  // 1 has rings of 6, 12, 18, 24 and 30 nodes after the crown, so the last ring starts at 62 and
  // its opposite node is 62 + 15 = 77. With an opening the crown becomes a ring of 24, and 98
  // moves to 121.
  const Case cases[] = {
      {1, 0, nullptr, 1, 6},     {1, 2, nullptr, 1, 5},    {2, 0, nullptr, 78, 6},   {2, 1, nullptr, 242, 302},
      {3, 0, nullptr, 77, 62},   {3, 1, nullptr, 110, 98}, {3, 1, "2000", 133, 121}, {3, 2, nullptr, 98, 110},
      {3, 2, "2000", 121, 133},  {3, 3, "2000", 133, 121}, {4, 0, nullptr, 16, 256}, {4, 1, nullptr, 241, 256},
      {4, 6, nullptr, 226, 240},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.pattern << " " << (c.inner ? c.inner : ""));
    Open(c.type);
    SelectPattern(c.pattern);
    if (c.inner) {
      view->texts[D::IDC_SPHERE_INNER] = c.inner;
      // The inner diameter is written without its handler, so the defaults are asked for again by
      // hand. An opening changes the node count, which moves the base nodes.
      dlg->SetDefaultBasePoints();
    }
    EXPECT_EQ(Bases(), std::make_pair(std::to_string(c.b1), std::to_string(c.b2)));
    // The generated truss has both nodes, level with each other.
    dlg->GatherParams(FALSE);
    CTrussNodeMap nodes;
    CTrussElemMap elems;
    // The truss is generated here from the gathered parameters, so the node numbers the dialog
    // worked out are compared with the generator's real numbering. The pointer takes ownership of
    // the maker.
    std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(c.type, c.pattern + 1));
    ASSERT_TRUE(maker->Make(dlg->GetParam(), nodes, elems)) << maker->m_strError;
    const TW_NODE_D* a = nodes.PLookup(static_cast<UINT>(c.b1));
    const TW_NODE_D* b = nodes.PLookup(static_cast<UINT>(c.b2));
    // Both nodes must exist before their heights are read, so a wrong number stops the test here.
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->dZ, b->dZ, G::kLevelTolerance);
  }
  // In Drawing mode without the automatic diameter the user's picks stay.
  Open(2);
  view->SetCheck(D::IDC_CIRCLE_AUTO, false);
  dlg->OnAutoCircleDiameter();
  dlg->OnDrawingMode();
  EXPECT_TRUE(view->IsEnabled(G::IDC_BASE1));
  view->texts[G::IDC_BASE1] = "7";
  // Four rings leave only five nodes to a spoke, which would change the defaults, yet the picked 7
  // must stay.
  view->texts[D::IDC_CIRCLE_N] = "4";
  dlg->OnChangeDivision(D::IDC_CIRCLE_N);
  EXPECT_EQ(Text(G::IDC_BASE1), "7");
  view->SetCheck(D::IDC_CIRCLE_AUTO, true);
  dlg->OnAutoCircleDiameter();
  // Turning the automatic diameter on again discards the pick and takes the defaults for the new
  // division: 5 and 12 * 5 + 5 = 65.
  EXPECT_EQ(Bases(), std::make_pair(std::string("65"), std::string("5")));
  EXPECT_FALSE(view->IsEnabled(G::IDC_BASE1));
  EXPECT_FALSE(view->IsEnabled(D::IDC_CIRCLE_D));
}

// Runs the whole path from default values to members in the database, with the pattern that has
// two layers, so its default base nodes 226 and 240 must pass the checks on OK.
TEST_F(SpaceTrussDlgTest, ACylindricalTwoLayerVaultIsMadeWithItsDefaults) {
  AddPoint(1, 1, 0);
  AddPoint(2, 2, 30000);
  Open(4);
  SelectPattern(6);
  view->texts[G::IDC_INSERT1] = "1";
  view->texts[G::IDC_INSERT2] = "2";
  BoxRecorder boxes;
  dlg->OnOK();
  // The streamed text is evaluated only if the check fails, that is when there is a first message
  // to show.
  EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
  EXPECT_GT(db.GetClassMemb()->GetCount(), 0);
  EXPECT_TRUE(view->bDestroyed);
}

TEST_F(SpaceTrussDlgTest, GatheringReadsTheWeightAndTheInsertionDistance) {
  // Numbers and keys differ, as after a deletion: the numbers typed are the points meant.
  AddPoint(1, 9, 500);
  AddPoint(5, 1, 0);
  AddPoint(8, 2, 10000);
  Open(2);
  view->texts[D::IDC_JOINT_WEIGHT] = "2.5";
  view->texts[G::IDC_INSERT1] = "1";
  view->texts[G::IDC_INSERT2] = "2";
  // With the automatic diameter on, the distance between the two insertion points, 10000, replaces
  // the default 60000 in both the parameter and the edit. The typed numbers 1 and 2 are stored as
  // keys 5 and 8.
  dlg->GatherParams(TRUE);
  EXPECT_DOUBLE_EQ(dlg->m_dJointWeightRatio, 2.5);
  EXPECT_DOUBLE_EQ(dlg->GetParam().dCircleOuterD, 10000);
  EXPECT_EQ(Text(D::IDC_CIRCLE_D), "10000");
  EXPECT_EQ(dlg->m_nInsertNode1, 5u);
  EXPECT_EQ(dlg->m_nInsertNode2, 8u);
  // Without the check box the typed D goes on.
  view->SetCheck(D::IDC_CIRCLE_AUTO, false);
  view->texts[D::IDC_CIRCLE_D] = "20000";
  // The insertion points are still 10000 apart, so a result of 20000 shows that gathering read the
  // typed diameter.
  dlg->GatherParams(FALSE);
  EXPECT_DOUBLE_EQ(dlg->GetParam().dCircleOuterD, 20000);
}

// The redraw counter is compared with its value just before each call, because entering Drawing
// mode may draw as well. Codes 3, 5 and 0 must leave it alone even there.
TEST_F(SpaceTrussDlgTest, UpdateCodeFourRedrawsOnlyInDrawingMode) {
  Open(1);
  const int before = view->preview.nWireFrames;
  dlg->OnUpdate(nullptr, 4, nullptr);
  EXPECT_EQ(view->preview.nWireFrames, before);
  dlg->OnDrawingMode();
  const int drawn = view->preview.nWireFrames;
  for (long code : {3L, 5L, 0L}) dlg->OnUpdate(nullptr, code, nullptr);
  EXPECT_EQ(view->preview.nWireFrames, drawn);
  dlg->OnUpdate(nullptr, 4, nullptr);
  EXPECT_EQ(view->preview.nWireFrames, drawn + 1);
}

TEST_F(SpaceTrussDlgTest, AComboWithoutAChoicePutsTheStoredKeyBack) {
  Open(1);
  // The list shows the sections with keys 4 and 7, so index 1 stands for key 7. A selection of -1
  // must not be stored: the index is found again from the key.
  view->sels[G::IDC_SECT_LOWER] = 1;
  dlg->OnSelchangeMatlSect(G::IDC_SECT_LOWER);
  EXPECT_EQ(dlg->m_nSectLower, 7u);
  view->sels[G::IDC_SECT_LOWER] = -1;
  dlg->OnSelchangeMatlSect(G::IDC_SECT_LOWER);
  EXPECT_EQ(view->sels[G::IDC_SECT_LOWER], 1);
  EXPECT_EQ(dlg->m_nSectLower, 7u);
  dlg->m_nMatlKey = 99;  // no longer in the list: the first item
  view->sels[G::IDC_MATL] = -1;
  dlg->OnSelchangeMatlSect(G::IDC_MATL);
  EXPECT_EQ(view->sels[G::IDC_MATL], 0);
  // Since key 99 matches no item, the stored key is changed together with the selection, or the
  // two would disagree.
  EXPECT_EQ(dlg->m_nMatlKey, 3u);
}

// The start dialog over a manager of its own, with makers that register stand-ins.
class TrussWizardStartTest : public ::testing::Test {
 protected:
  // The start dialog reaches its manager and its window makers through static members, so both are
  // set before a test opens anything. The makers note the kind current at that moment, which lets
  // a test see what each dialog was opened as.
  void SetUp() override {
    CMainTrussWizardDlg::SetManager(&mgr);
    CMainTrussWizardDlg::T_WINDOWS w;
    auto maker = [this](UINT id, const char* what) {
      // The id and name are copied into the inner function, because the outer call has returned by
      // the time a dialog is made.
      return [this, id, what]() -> void* {
        made.push_back(std::string(what) + " " + std::to_string(D::s_nTrussType));
        // The entry was added just before, so the first dialog gets element 1. Different elements
        // give neighbouring dialogs different addresses, which is all the tests compare.
        void* p = &dummies[made.size() % 8];
        mgr.Register(id, p);
        return p;
      };
    };
    w.makeStart = [this]() -> void* {
      made.push_back("start");
      // Closing only removes the registration and counts. The object stays with start until the
      // next one is made, because the callback runs from inside its own methods and the test goes
      // on using the pointer.
      start = std::make_unique<CMainTrussWizardDlg>([this] {
        mgr.Remove(CMainTrussWizardDlg::IDD);
        ++closed;
      });
      mgr.Register(CMainTrussWizardDlg::IDD, start.get());
      return start.get();
    };
    w.makeSpace = maker(D::IDD, "space");
    w.makePlane = maker(7367, "plane");
    w.show = [this](UINT, void* p) { shown.push_back(p); };
    CMainTrussWizardDlg::SetWindows(w);
  }
  // The window functions capture this fixture and the manager is its member, so both are taken out
  // of the static members before the fixture ends.
  void TearDown() override {
    CMainTrussWizardDlg::SetWindows({});
    CMainTrussWizardDlg::SetManager(nullptr);
    D::s_nTrussType = 1;
  }
  CDlgModelessMgr mgr;
  std::unique_ptr<CMainTrussWizardDlg> start;
  int dummies[8] = {};
  std::vector<std::string> made;
  std::vector<void*> shown;
  int closed = 0;
};

TEST_F(TrussWizardStartTest, OneDialogOfEachIdAndTheStartClosesAfterAChoice) {
  // The second call finds the registered dialog and shows it again, so one is made but two are
  // shown.
  void* first = CMainTrussWizardDlg::Open();
  EXPECT_EQ(CMainTrussWizardDlg::Open(), first);
  EXPECT_EQ(made, std::vector<std::string>{"start"});
  EXPECT_EQ(shown, (std::vector<void*>{first, first}));

  start->OnRectTruss();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(mgr.GetDlg(CMainTrussWizardDlg::IDD), nullptr);
  void* space = mgr.GetDlg(D::IDD);
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(shown.back(), space);

  // The spherical button with a rectangular dialog open: that one shows, nothing is made.
  CMainTrussWizardDlg::Open();
  // The kind must stay 1, because the open dialog is still a rectangular one and reads the same
  // static value. The start dialog closes all the same.
  start->OnSphereTruss();
  EXPECT_EQ(D::s_nTrussType, 1);
  EXPECT_EQ(shown.back(), space);
  EXPECT_EQ(closed, 2);

  CMainTrussWizardDlg::Open();
  start->OnPlaneTruss();
  EXPECT_NE(mgr.GetDlg(7367), nullptr);
  EXPECT_EQ(shown.back(), mgr.GetDlg(7367));
  EXPECT_EQ(closed, 3);
  // The spherical choice left no entry between the two starts. The plane entry ends in 1 because
  // opening that dialog does not change the kind.
  EXPECT_EQ(made, (std::vector<std::string>{"start", "space 1", "start", "start", "plane 1"}));

  // With no space dialog open the kind is taken.
  mgr.Remove(D::IDD);
  CMainTrussWizardDlg::Open();
  start->OnColFaceTruss();
  EXPECT_EQ(made.back(), "space 4");
}

}  // namespace
