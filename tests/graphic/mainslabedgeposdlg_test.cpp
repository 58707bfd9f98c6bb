// The slab-edge dialog's logic on a small slab: the radio buttons' effect on a picked edge, the
// walk over several segments, the refusals of the member number, the one open dialog, closing
// on changed member states, and the picture's markers.
#include <gtest/gtest.h>

#include "platform/base/modal.h"
#include "platform/base/recordingcanvas.h"
#include "platform/base/usagecounter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmstt.h"
#include "platform/db/classpont.h"
#include "platform/db/classsegm.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/undoctrl.h"
#include "platform/db/unitctrl.h"
#include "src/graphic/mainslabedgeposdlg.h"
#include "tests/graphic/previewhost.h"
#include "tests/shippedcatalogue.h"

namespace {

// Drives CMainSlabEdgePosDlg without a window, on a small database built in memory. A member
// number selects the slab, a radio button sets the condition, and a picked edge, set directly or
// clicked in the preview, has that condition written to the slab's segment record. Results are
// read back from the segment table, the undo count and the usage counter. This host stands in for
// the window: it hands out a 300 by 200 preview and counts the requests to close. The last test
// uses the segment table alone, without the dialog.
struct CFakeDlgHost : public IMainSlabEdgePosDlgHost {
  CFakePreviewHost preview;
  int destroyed = 0;
  void DestroyDialog() override { ++destroyed; }
  I3DGraphicWndHost* GetPreviewHost(int& w, int& h) override {
    w = 300;
    h = 200;
    return &preview;
  }
};

// A 6 m x 4 m slab number 5 (key 3) and a beam number 6 (key 4) on one story.
class SlabEdgeTest : public ::testing::Test {
 protected:
  // Keys differ from the member numbers on purpose: the dialog is given numbers, the tables are
  // asked by key, and a mix-up of the two would show.
  static constexpr UINT kSlab = 3, kBeam = 4;
  void SetUp() override {
    CUnitCtrl::ResetDocSettings();
    // The usage counts outlive a single test, and the tests compare them with absolute values.
    IUsageCounter::Reset();
    {
      CDBCommandGuard step(&db, "model");
      db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
      T_STOR_D story;
      story.dHeight = 3000;
      db.GetClassStor()->PrivateAdd(CClassStor::kFirstStoryKey, story);
      // The nodes get keys 1 to 4 around the outline, so edge 0 of the slab runs from node 1 to 2
      // and edge 3 from node 4 back to 1.
      UINT key = 1;
      for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{6000.0, 0.0}, std::pair{6000.0, 4000.0}, std::pair{0.0, 4000.0}}) {
        T_PONT_D p;
        p.x = x;
        p.y = y;
        p.nStorK = CClassStor::kFirstStoryKey;
        db.GetClassPont()->PrivateAdd(key++, p);
      }
      T_MEMB_D m;
      m.nStorK = CClassStor::kFirstStoryKey;
      m.nMembType = CClassMemb::MEMB_SLAB;
      m.nNo = 5;
      m.nodes = {1, 2, 3, 4};
      db.GetClassMemb()->PrivateAdd(kSlab, m);
      m.nMembType = CClassMemb::MEMB_BEAM;
      m.nNo = 6;
      m.nodes = {1, 2};
      db.GetClassMemb()->PrivateAdd(kBeam, m);
    }
    // Comes after the guard's block has closed the step, so the model itself is not left as
    // something to undo.
    db.GetUndoCtrl()->Clear();
    dlg.SetDataBase(&db);
    dlg.SetHost(&host);
    dlg.OnInitDialog();
  }
  const CClassSegm& Segm() const { return *db.GetTable<CClassSegm>(); }
  DB_CDataBase db;
  CFakeDlgHost host;
  CMainSlabEdgePosDlg dlg;
};

TEST_F(SlabEdgeTest, ThePickedEdgeTakesTheCheckedRadiosConditionAndOnlyChangesAreStored) {
  // Radio numbers and stored conditions are different codes. Radio 0 (pin) stores 1, radio 1
  // (fixed) stores 0 and radio 2 (free) stores 2. Radio 3 (auto) sets the flag and leaves the
  // condition alone.
  struct Case {
    const char* what;
    int radio;  // -1: none reported
    int edge;
    bool stored;
    int condition, autoFlag;
  };
  // The order matters, as all cases work on the same slab. Edge 3, for example, is first set free
  // (condition 2, flag 0), and auto then gives condition 2, flag 1. Edges not yet touched start as
  // fixed and automatic.
  const Case cases[] = {
      {"no radio reported: fixed", -1, 1, true, 0, 0},
      {"auto on an automatic edge", 3, 2, false, 0, 1},
      {"fixed on an automatic fixed edge clears the flag", 1, 2, true, 0, 0},
      {"pin", 0, 0, true, 1, 0},
      {"free", 2, 3, true, 2, 0},
      {"auto again", 3, 3, true, 2, 1},
      {"pin on a pinned edge", 0, 0, false, 1, 0},
  };
  ASSERT_EQ(dlg.OnRunMemberNumber(" 5 "), 0);
  EXPECT_EQ(dlg.m_preview.GetSlab(), kSlab);
  int uses = 0;
  for (const Case& c : cases) {
    // A stored change adds one undo step; choosing what the edge already has must add none.
    const int undo = db.GetUndoCtrl()->GetUndoCount();
    dlg.OnEdgeConditionRadio(c.radio);
    dlg.m_nPickedEdge = c.edge;
    dlg.ApplyEdgeCondition();
    // The use is counted on every call, even when nothing is stored.
    EXPECT_EQ(IUsageCounter::GetCount(CMainSlabEdgePosDlg::kUsageKey), ++uses) << c.what;
    EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount() - undo, c.stored ? 1 : 0) << c.what;
    std::vector<UINT> keys;
    if (!c.stored && Segm().GetCount() == 0) continue;
    // There is still a single segment after several edits: the one made for the slab is used
    // again.
    ASSERT_EQ(Segm().GetKeyListOfMemb(kSlab, keys), 1) << c.what;
    const T_SEGM_D* seg = Segm().Find(keys[0]);
    EXPECT_EQ(seg->conditions[static_cast<size_t>(c.edge)], c.condition) << c.what;
    EXPECT_EQ(seg->autoFlags[static_cast<size_t>(c.edge)], c.autoFlag) << c.what;
  }
}

TEST_F(SlabEdgeTest, EdgesAreCountedOverTheSegmentsAndAnIndexPastTheLastChangesNothing) {
  {
    CDBCommandGuard step(&db, "segments");
    // Two triangles share the diagonal between nodes 1 and 3. Edges 0 to 2 belong to segment 1 and
    // 3 to 5 to segment 2, so picked edge 4 is index 4 - 3 = 1 in segment 2.
    for (UINT k : {1u, 2u}) {
      T_SEGM_D seg;
      seg.nMembK = kSlab;
      seg.nType = CClassMemb::MEMB_SLAB;
      seg.vertices = k == 1 ? std::vector<UINT>{1, 2, 3} : std::vector<UINT>{1, 3, 4};
      seg.conditions.assign(3, 0);
      seg.autoFlags.assign(3, 1);
      db.GetTable<CClassSegm>()->PrivateAdd(k, seg);
    }
  }
  dlg.OnRunMemberNumber("5");
  dlg.OnEdgeConditionRadio(0);
  dlg.m_nPickedEdge = 4;  // the second segment's second edge
  dlg.ApplyEdgeCondition();
  EXPECT_EQ(Segm().Find(2)->conditions, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(Segm().Find(1)->conditions, (std::vector<int>{0, 0, 0}));
  const int undo = db.GetUndoCtrl()->GetUndoCount();
  // With six edges, 5 is the last valid index and 6 the first one past it. The call stores nothing
  // but still counts as a use.
  dlg.m_nPickedEdge = 6;
  dlg.ApplyEdgeCondition();
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), undo);
  EXPECT_EQ(IUsageCounter::GetCount(CMainSlabEdgePosDlg::kUsageKey), 2);
  // The picture shows a marker per edge; a click near one picks it.
  CRecordingCanvas dc(300, 200);
  dlg.m_preview.Paint(dc);
  // The diagonal belongs to both triangles and is counted in each, hence 3 + 3 markers and not one
  // per distinct line.
  ASSERT_EQ(dlg.m_preview.GetEdgeMarkers().size(), 6u);
  const T_PIXEL m = dlg.m_preview.GetEdgeMarkers()[0];
  // The radio is set before the click because OnLeftDown applies the condition at once, with no
  // separate call to ApplyEdgeCondition.
  dlg.OnEdgeConditionRadio(2);
  // The cursor is 4 pixels off in both directions, so the marker is found by nearness and not by
  // an exact hit.
  dlg.m_preview.OnMouseMove(m.x + 4, m.y + 4, {});
  EXPECT_EQ(dlg.m_preview.GetHotEdge(), 0);
  dlg.m_preview.OnLeftDown(m.x + 4, m.y + 4);
  EXPECT_EQ(Segm().Find(1)->conditions, (std::vector<int>{2, 0, 0}));
}

TEST_F(SlabEdgeTest, ANumberThatIsNoNumberOrNoSlabIsRefused) {
  ASSERT_TRUE(LoadShippedCatalogue());
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  // A destructor does the clean-up so that it also runs when a failed ASSERT leaves the test
  // early.
  struct KeysAgain {
    ~KeysAgain() {
      CMsgDll::SetLoadStrFunc(nullptr);
      CMsgDll::LoadCatalogue("");
    }
  } keysAgain;
  std::vector<std::string> texts;
  // The handler takes the place of the message box: it notes the text and answers OK, so nothing
  // waits for a user.
  const ModalHandler before = SetModalHandler([&](const ModalRequest& r) {
    texts.push_back(r.text);
    return ModalResult{IDOK, {}, {}};
  });
  dlg.OnRunMemberNumber("abc");
  dlg.OnRunMemberNumber("6");
  dlg.OnRunMemberNumber("99");
  // Put back before the first ASSERT after it, because the handler refers to the local list of
  // texts and must not outlive it.
  SetModalHandler(before);
  // Three numbers are refused but only two messages appear. The first says that the member number
  // cannot be read, the second asks for a slab member.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "[오류] 부재 번호를 읽을 수 없습니다.");
  EXPECT_EQ(texts[1], "[오류] 슬래브 부재를 선택하십시오.");
  EXPECT_EQ(dlg.m_preview.GetSlab(), 0u);
}

TEST_F(SlabEdgeTest, OnlyTheModelessDialogIsTheOpenOneAndAModalOneLeavesItAlone) {
  EXPECT_FALSE(CMainSlabEdgePosDlg::IsOpen());
  // SetUp has already run OnInitDialog, yet no dialog counted as open; it is this call that
  // registers it.
  dlg.OnModelessCreated();
  {
    CMainSlabEdgePosDlg modal;
    modal.OnInitDialog();
    // Destroying the modal dialog must not clear the registration, which belongs to another
    // instance.
    modal.OnWindowDestroyed();
  }
  EXPECT_TRUE(CMainSlabEdgePosDlg::IsOpen());
  EXPECT_EQ(CMainSlabEdgePosDlg::OpenInstance(), &dlg);
  dlg.OnWindowDestroyed();
  EXPECT_FALSE(CMainSlabEdgePosDlg::IsOpen());
}

TEST_F(SlabEdgeTest, ACommitThatChangesMemberStatesClosesTheDialog) {
  // Closing needs both conditions: hint 3 and the member state code among the codes. The first
  // call lacks the code, the second has another hint, and only the third meets both.
  T_UPDATE_UNDOCODES other, states;
  other.codes = {CClassMemb::UR_MEMB_MFD};
  states.codes = {CClassMemb::UR_MEMB_MFD, CClassMstt::UR_MSTT_MFS};
  dlg.OnUpdate(nullptr, 3, &other);
  EXPECT_EQ(host.destroyed, 0);
  dlg.OnUpdate(nullptr, 6, &states);
  EXPECT_EQ(host.destroyed, 0);
  dlg.OnUpdate(nullptr, 3, &states);
  EXPECT_EQ(host.destroyed, 1);
}

TEST(SlabSegments, ASlabWithoutSegmentsGetsOneThroughItsOutlineInTheCallersStep) {
  DB_CDataBase db;
  {
    CDBCommandGuard step(&db, "model");
    T_MEMB_D m;
    // Type 315 is treated as a slab here as well, and its segment keeps that type instead of
    // MEMB_SLAB.
    m.nMembType = 315;
    m.nodes = {7, 8, 9};
    db.GetClassMemb()->PrivateAdd(1, m);
    m.nMembType = CClassMemb::MEMB_BEAM;
    db.GetClassMemb()->PrivateAdd(2, m);
  }
  std::vector<UINT> keys;
  // False means that the member does not exist. A beam exists but has no segments, so it gives
  // true with an empty list.
  EXPECT_FALSE(db.GetTable<CClassSegm>()->GetSegmOfMemb(9, keys));
  EXPECT_TRUE(db.GetTable<CClassSegm>()->GetSegmOfMemb(2, keys));
  EXPECT_TRUE(keys.empty());
  // Asking for the segments of a slab that has none creates one: its vertices are the member's
  // nodes, and each edge starts fixed and automatic.
  ASSERT_TRUE(db.GetTable<CClassSegm>()->GetSegmOfMemb(1, keys));
  ASSERT_EQ(keys.size(), 1u);
  const T_SEGM_D* seg = db.GetTable<CClassSegm>()->Find(keys[0]);
  EXPECT_EQ(seg->vertices, (std::vector<UINT>{7, 8, 9}));
  EXPECT_EQ(seg->conditions, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(seg->autoFlags, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(seg->nType, 315);
  // A second request must find the segment made by the first and not add another.
  std::vector<UINT> again;
  db.GetTable<CClassSegm>()->GetSegmOfMemb(1, again);
  EXPECT_EQ(again, keys);
}

}  // namespace
