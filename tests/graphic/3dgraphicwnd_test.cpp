// The preview picture of the dialogs: node snapping and picking on a wire frame, zooming and
// fitting, the reference member's pick points and sides, the analysis member's elements, and the
// reference pick dialog answering a service request.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "src/app/serviceagencymain.h"
#include "src/common/regmsgs.h"
#include "src/graphic/3dgraphicwnd.h"
#include "src/graphic/mainrefmembdlg.h"
#include "tests/graphic/previewhost.h"

namespace {

// Width and height of the square preview in pixels; half of it, 100, is where the model's origin
// lands in the wire frame tests.
constexpr int kSize = 200;

// A wire frame seen from above at scale 1: model (x, y) is pixel (100 + x, 100 - y).
class WireFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterProgramMessages(); }
  // Attaches the window before the frame is set, then overwrites the camera to get the fixed
  // mapping. The camera is changed through a reference, so RebuildProjection has to come last for
  // the node pixels to follow it.
  void Show(const std::map<UINT, TW_NODE_D>& nodes, const std::map<UINT, TW_ELEM_D>& elems = {}) {
    wnd.SetDataBases(&db, &db);
    ASSERT_TRUE(wnd.AttachToControl(&host, kSize, kSize));
    wnd.SetWireFrame(nodes, elems);
    T3DG_VIEW_PARAM& cam = wnd.GetCamera();
    cam.center = C2DPoint(0, 0);
    cam.target = C3DPoint(0, 0, 0);
    cam.scale = 1.0;
    wnd.RebuildProjection();
  }
  // Counts the sent messages with one id; each entry of host.sent is a pair of message and WPARAM.
  size_t Count(UINT msg) const {
    size_t n = 0;
    for (const auto& m : host.sent) n += m.first == msg ? 1 : 0;
    return n;
  }
  DB_CDataBase db;
  CFakePreviewHost host;
  C3DGraphicWnd wnd;
};

TEST_F(WireFrameTest, ANodeSnapsWithinThirteenPixelsAndTheNearerOfTwoOnOnePixelWins) {
  struct Case {
    int x, y;
    UINT snapped;
  };
  // Node 1 at pixel (100, 100); nodes 2 (far) and 3 (near) both at pixel (150, 100).
  Show({{1, {0, 0, 0}}, {3, {50, 0, 10}}, {2, {50, 0, -10}}});
  wnd.SetInteractionMode(C3DGraphicWnd::MODE_NODE_SNAP);
  EXPECT_EQ(host.cursor, C3DGraphicWnd::CURSOR_SNAP);
  // The limit is the straight distance and includes 13: (113, 100) is exactly 13 pixels from node
  // 1 and snaps, (113, 101) is about 13.04 away and does not. Zero means no node.
  for (const Case& c : {Case{113, 100, 1}, Case{113, 101, 0}, Case{100, 87, 1}, Case{150, 100, 3}, Case{0, 0, 0}}) {
    wnd.OnMouseMove(c.x, c.y, {});
    EXPECT_EQ(wnd.GetSnappedNode(), c.snapped) << c.x << "," << c.y;
  }
}

TEST_F(WireFrameTest, SnapMessagesGoOnlyWhenTheSnapChangesAndAClickPicksOnlyASnappedNode) {
  Show({{7, {0, 0, 0}}});
  wnd.SetInteractionMode(C3DGraphicWnd::MODE_NODE_SNAP);
  wnd.OnLeftDown(10, 10);
  EXPECT_TRUE(host.sent.empty()) << "a click without a snapped node sends nothing";
  wnd.OnMouseMove(101, 100, {});
  // Still within reach of node 7, about 3.6 pixels away, so the snap is unchanged and no second
  // message goes out.
  wnd.OnMouseMove(103, 102, {});
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_EQ(host.sent[0], std::make_pair(WM_3DGRWND_NODE_SNAPPED, WPARAM{7}));
  wnd.OnLeftDown(103, 102);
  EXPECT_EQ(host.sent.back(), std::make_pair(WM_3DGRWND_ONLBUTTONDOWN, WPARAM{7}));
  // Some 70 pixels from the node: the snap is lost and reported once as node 0. The next move goes
  // from no node to no node and sends nothing, which leaves two snap messages in all.
  wnd.OnMouseMove(150, 150, {});
  wnd.OnMouseMove(160, 150, {});
  EXPECT_EQ(Count(WM_3DGRWND_NODE_SNAPPED), 2u);
  EXPECT_EQ(host.sent.back(), std::make_pair(WM_3DGRWND_NODE_SNAPPED, WPARAM{0}));
}

TEST_F(WireFrameTest, ZoomDragsAccumulateUntilSixPixelsAndZoomStepZeroZoomsOut) {
  Show({{1, {0, 0, 0}}, {2, {50, 50, 0}}});
  wnd.SetInteractionMode(C3DGraphicWnd::MODE_ZOOM);
  T3DG_MOUSE left;
  left.bLeft = true;
  wnd.OnLeftDown(100, 100);
  // Five pixels up is below the step, so the scale stays. The distance is not dropped, though: the
  // next move adds only one pixel and completes the six.
  wnd.OnMouseMove(100, 95, left);
  EXPECT_DOUBLE_EQ(wnd.GetCamera().scale, 1.0);
  wnd.OnMouseMove(100, 94, left);  // six pixels up from where the drag began
  EXPECT_DOUBLE_EQ(wnd.GetCamera().scale, 1.2);
  // A step of zero counts as zooming out and divides by 1.2, taking 1.2 back to 1.0. The step of
  // -120 divides once more, to about 0.833, so the size of the step does not matter here.
  wnd.ZoomStep(0);
  EXPECT_DOUBLE_EQ(wnd.GetCamera().scale, 1.0);
  wnd.ZoomStep(-120);
  EXPECT_NEAR(wnd.GetCamera().scale, 1.0 / 1.2, 1e-12);
}

TEST_F(WireFrameTest, AnUnknownStandardViewKeepsTheDirectionButRefits) {
  Show({{1, {0, 0, 0}}, {2, {80, 0, 0}}, {3, {80, 40, 0}}});
  wnd.SetStandardView(3);
  const C3DPoint eye = wnd.GetCamera().eye;
  EXPECT_DOUBLE_EQ(eye.x, 1.0);
  // A scale no fit would give for this frame, so that the refit made by the unknown view number 7
  // can be seen.
  wnd.GetCamera().scale = 7.0;
  wnd.SetStandardView(7);
  EXPECT_DOUBLE_EQ(wnd.GetCamera().eye.x, eye.x);
  EXPECT_DOUBLE_EQ(wnd.GetCamera().eye.z, eye.z);
  // Seen along x the frame is 40 wide and nothing high: the height is left out of the fit.
  EXPECT_NEAR(wnd.GetCamera().scale, (kSize - 40) / 40.0, 1e-9);
}

TEST_F(WireFrameTest, OneNodeOrNoneKeepsTheScaleOfTheFit) {
  Show({{1, {10, 20, 30}}});
  // A single node has no extent to divide by. The fit must leave the 3.0 alone, yet still move the
  // centre to the node, which then lies at pixel 100, the middle of the window.
  wnd.GetCamera().scale = 3.0;
  wnd.ZoomFit();
  EXPECT_DOUBLE_EQ(wnd.GetCamera().scale, 3.0);
  EXPECT_TRUE(std::isfinite(wnd.GetCamera().center.x));
  EXPECT_EQ(wnd.GetNodePositions().at(1).x, 100);
}

TEST_F(WireFrameTest, ANewWireFrameClearsTheMarkedNodes) {
  Show({{1, {0, 0, 0}}, {2, {50, 0, 0}}});
  wnd.SetMarkedNodes(1, 2);
  CRecordingCanvas dc(kSize, kSize);
  wnd.Paint(dc);
  // Node 1 exists in the new frame too, but both marks go: a mark belongs to the frame it was set
  // on, not to the node number.
  wnd.SetWireFrame({{1, {0, 0, 0}}}, {});
  EXPECT_EQ(wnd.GetMarkedNode1(), 0u);
  EXPECT_EQ(wnd.GetMarkedNode2(), 0u);
}

// A model with a beam, a wall and a column on one story, seen as the reference dialog sees it.
class ReferenceTest : public ::testing::Test {
 protected:
  static constexpr UINT kBeam = 1, kWall = 2, kColumn = 3;
  void SetUp() override {
    RegisterProgramMessages();
    // Document unit settings are global, so they are reset to keep an earlier test from affecting
    // the lengths below.
    CUnitCtrl::ResetDocSettings();
    CDBCommandGuard step(&db, "model");
    db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
    T_STOR_D story;
    story.dHeight = 3000;
    db.GetClassStor()->PrivateAdd(CClassStor::kFirstStoryKey, story);
    UINT key = 1;
    // Points 1 to 4 are the corners of a 6000 by 4000 rectangle: 1 and 2 along y = 0, 3 and 4
    // along y = 4000. The beam spans the first pair, the wall the second, and the column stands on
    // point 4.
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{6000.0, 0.0}, std::pair{0.0, 4000.0}, std::pair{6000.0, 4000.0}}) {
      T_PONT_D p;
      p.x = x;
      p.y = y;
      p.nStorK = CClassStor::kFirstStoryKey;
      db.GetClassPont()->PrivateAdd(key++, p);
    }
    T_SECT_D box;
    box.strShape = "SB";
    box.dSize[0] = 600;
    box.dSize[1] = 400;
    db.GetTable<CClassSect>()->PrivateAdd(1, box);
    // Adds a member under key k. All three share section 1 and the first story, so they differ
    // only in type and nodes.
    auto memb = [&](UINT k, int type, std::vector<UINT> nodes) {
      T_MEMB_D m;
      m.nMembType = type;
      m.nodes = std::move(nodes);
      m.nSectK = 1;
      m.nStorK = CClassStor::kFirstStoryKey;
      db.GetClassMemb()->PrivateAdd(k, m);
    };
    memb(kBeam, CClassMemb::MEMB_BEAM, {1, 2});
    memb(kWall, CClassMemb::MEMB_WALL, {3, 4});
    memb(kColumn, CClassMemb::MEMB_COLUMN, {4});
  }
  // Prepares a 400 by 300 preview of one member. The databases are set before the member that is
  // looked up in them, and one paint runs before a test reads the pick points or side arrows.
  void Open(C3DGraphicWnd& wnd, UINT nRef) {
    wnd.SetDataBases(&db, &db);
    wnd.SetReferenceMember(nRef);
    ASSERT_TRUE(wnd.AttachToControl(&host, 400, 300));
    CRecordingCanvas dc(400, 300);
    wnd.Paint(dc);
  }
  // The mean of the corners, used to click in the middle of an arrow. An empty polygon gives the
  // default point, as the loop with its division does not run.
  static CCanvasPoint Centre(const std::vector<CCanvasPoint>& poly) {
    CCanvasPoint c;
    for (const CCanvasPoint& p : poly) c = CCanvasPoint{c.x + p.x / poly.size(), c.y + p.y / poly.size()};
    return c;
  }
  DB_CDataBase db;
  CFakePreviewHost host;
};

TEST_F(ReferenceTest, TheColumnsPickPointsComeInTheirOrderAndAClickReportsIndexPlusOne) {
  C3DGraphicWnd wnd;
  Open(wnd, kColumn);
  const std::vector<T_PIXEL>& pts = wnd.GetPickPoints();
  ASSERT_EQ(pts.size(), 8u);
  // Seen from above: x to the right, y up the screen. Signs against the middle, in index order.
  const int sx[8] = {1, 1, 1, 0, 0, -1, -1, -1};
  const int sy[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  T_PIXEL mid;
  for (const T_PIXEL& p : pts) mid = T_PIXEL{mid.x + p.x, mid.y + p.y};
  mid = T_PIXEL{mid.x / 8, mid.y / 8};
  for (int i = 0; i < 8; ++i) {
    const int dx = pts[static_cast<size_t>(i)].x - mid.x, dy = pts[static_cast<size_t>(i)].y - mid.y;
    // Gives the sign with one pixel of tolerance, since the middle is an integer average and may
    // be slightly off: an offset of 1 counts as 0, an offset of 2 as 1.
    EXPECT_EQ((dx > 1) - (dx < -1), sx[i]) << i;
    EXPECT_EQ((dy > 1) - (dy < -1), sy[i]) << i;
    // Three pixels beside the point still hit it. The click then reports the index plus one, so
    // the first point sends 1 and the last sends 8.
    wnd.OnMouseMove(pts[static_cast<size_t>(i)].x + 3, pts[static_cast<size_t>(i)].y, {});
    EXPECT_EQ(wnd.GetHotPickPoint(), i);
    wnd.OnLeftDown(pts[static_cast<size_t>(i)].x + 3, pts[static_cast<size_t>(i)].y);
    ASSERT_FALSE(host.sent.empty());
    EXPECT_EQ(host.sent.back(), std::make_pair(WM_3DGRWND_ONLBUTTONDOWN, static_cast<WPARAM>(i + 1)));
  }
}

TEST_F(ReferenceTest, ABeamSeenFromBelowReportsTheOtherSideForTheSameClick) {
  std::vector<WPARAM> sides;
  // From above, north up; then turned over about the screen's horizontal axis: from below,
  // south up.
  for (double eyeZ : {1.0, -1.0}) {
    C3DGraphicWnd wnd;
    Open(wnd, kBeam);
    wnd.GetCamera().eye = C3DPoint(0, 0, eyeZ);
    // The up vector is a point, and the direction is taken from the eye to it. From above that is
    // (0, 1, 1) less (0, 0, 1), north; from below it is (0, -1, -1) less (0, 0, -1), south.
    wnd.GetCamera().up = C3DPoint(0, eyeZ, eyeZ);
    wnd.ZoomFit();
    // Leaves only what the coming click sends, so the size check proves one message for one click.
    host.sent.clear();
    // A pixel 50 above the middle of the picture, beside the beam and not on it. With the view
    // turned over, the same pixel lies on the beam's other side.
    wnd.OnLeftDown(200, 100);
    ASSERT_EQ(host.sent.size(), 1u);
    sides.push_back(host.sent[0].second);
  }
  EXPECT_NE(sides[0], sides[1]);
}

TEST_F(ReferenceTest, TheArrowsLieAcrossTheBeamAndEachReportsItsSide) {
  C3DGraphicWnd wnd;
  Open(wnd, kBeam);
  ASSERT_EQ(wnd.GetSideArrows().size(), 2u);
  std::vector<WPARAM> sides;
  for (const auto& arrow : wnd.GetSideArrows()) {
    const CCanvasPoint c = Centre(arrow);
    EXPECT_NEAR(c.x, 200, 2) << "across a beam along x seen from above";
    host.sent.clear();
    wnd.OnLeftDown(static_cast<int>(c.x), static_cast<int>(c.y));
    ASSERT_EQ(host.sent.size(), 1u);
    sides.push_back(host.sent[0].second);
  }
  // The arrows do not report their own index: the first sends side 1, the second side 0.
  EXPECT_EQ(sides, (std::vector<WPARAM>{1, 0}));
}

TEST_F(ReferenceTest, PickingSideZeroOfAWallEndsTheDialogWithOkAndZero) {
  ModalRequest req;
  req.kind = CMainRefMembDlg::kKind;
  req.params["member"] = std::to_string(kWall);
  // The callback takes the place of the modal loop: it drives the dialog and returns its closing
  // code, from which RunRequest makes the result.
  const ModalResult res = CMainRefMembDlg::RunRequest(req, [&](CMainRefMembDlg& dlg) {
    dlg.m_preview.SetDataBases(&db, &db);
    dlg.OnInitDialog();
    int code = IDCANCEL;
    // The click is passed to the dialog while the preview is sending it, so code is already set
    // when OnLeftDown returns. If the dialog refuses the click, IDCANCEL remains.
    host.onSend = [&](UINT msg, WPARAM w) {
      if (msg == WM_3DGRWND_ONLBUTTONDOWN && dlg.OnPreviewClick(w)) code = IDOK;
    };
    dlg.m_preview.AttachToControl(&host, 400, 300);
    CRecordingCanvas dc(400, 300);
    dlg.m_preview.Paint(dc);
    EXPECT_STREQ(dlg.GetTitle(), "Select Reference Point...");
    // Arrow 1 is the one that reports side 0. For a reference member that is a valid pick and must
    // close the dialog, so zero may not be treated as nothing picked.
    const CCanvasPoint c = Centre(dlg.m_preview.GetSideArrows().at(1));
    dlg.m_preview.OnLeftDown(static_cast<int>(c.x), static_cast<int>(c.y));
    return code;
  });
  EXPECT_EQ(res.code, IDOK);
  EXPECT_EQ(res.values.at("picked"), "0");
}

// An analysis member of two square elements side by side, and a third that is a super element
// of two triangles.
class AnalysisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProgramMessages();
    CDBCommandGuard step(&post, "results");
    // Two rows of three nodes, 1 to 3 along y = 0 and 4 to 6 along y = 1000. Keys start at 1,
    // hence the k - 1 when reading the array.
    const double xy[6][2] = {{0, 0}, {1000, 0}, {2000, 0}, {0, 1000}, {1000, 1000}, {2000, 1000}};
    for (UINT k = 1; k <= 6; ++k) {
      T_PNODE_D n;
      n.x = xy[k - 1][0];
      n.y = xy[k - 1][1];
      post.GetTable<CClassPNode>()->PrivateAdd(k, n);
    }
    T_PELEM_D e;
    // The corners go round the square and not row by row: 1, 2, 5, 4. Element 12 follows the same
    // order and shares nodes 2 and 5 with this one.
    e.nodes = {1, 2, 5, 4};
    post.GetTable<CClassPElem>()->PrivateAdd(11, e);
    e.nodes = {2, 3, 6, 5};
    post.GetTable<CClassPElem>()->PrivateAdd(12, e);
    T_PMEMB_D m;
    m.elems = {11, 12};
    post.GetTable<CClassPMemb>()->PrivateAdd(1, m);
  }
  DB_CDataBase post{DBKIND_POST};
  CFakePreviewHost host;
};

TEST_F(AnalysisTest, HoveringAnElementAndClickingEndsTheDialogButAPickOfZeroKeepsItOpen) {
  CMainRefMembDlg dlg;
  // Has to be set before OnInitDialog, which chooses the title, the hover mode and the element
  // polygons for an analysis member.
  dlg.m_nAnalMemb = 1;
  dlg.m_preview.SetDataBases(&post, &post);
  dlg.OnInitDialog();
  EXPECT_STREQ(dlg.GetTitle(), "Select Target Wall Element...");
  EXPECT_EQ(dlg.m_preview.GetInteractionMode(), C3DGraphicWnd::MODE_ELEM_HOVER);
  ASSERT_EQ(dlg.m_preview.GetElementPolygons().size(), 2u);
  ASSERT_TRUE(dlg.m_preview.AttachToControl(&host, 420, 220));
  // Zero is no element here, so the dialog stays open, in contrast to side 0 of a reference
  // member.
  EXPECT_FALSE(dlg.OnPreviewClick(0));
  // The second element fills the right half of the picture.
  dlg.m_preview.OnMouseMove(300, 110, {});
  EXPECT_EQ(dlg.m_preview.GetHoveredElement(), 12u);
  dlg.m_preview.OnLeftDown(300, 110);
  ASSERT_EQ(host.sent.size(), 1u);
  EXPECT_TRUE(dlg.OnPreviewClick(host.sent[0].second));
  EXPECT_EQ(dlg.GetPicked(), 12);
  // Labels: each element's number in magenta.
  CRecordingCanvas dc(420, 220);
  dlg.m_preview.Paint(dc);
  int labels = 0;
  // Counts only text in magenta that is one of the two numbers, so other text in the picture does
  // not matter. Two hits mean one label for each element.
  for (const CCanvasRecord& r : dc.GetRecords()) labels += r.kind == ECanvasOp::Text && r.pen.color == CCanvasColor{255, 0, 255} && (r.text == "11" || r.text == "12");
  EXPECT_EQ(labels, 2);
}

TEST_F(ReferenceTest, ServiceRequestTwoAnswersThePickedValue) {
  // The request passes through two tables: the modal handler hands it to the dialog registered for
  // its kind, and that one runs the callback below.
  const ModalHandler before = SetModalHandler([](const ModalRequest& r) { return RunRegisteredDialog(r); });
  RegisterModalDialog(CMainRefMembDlg::kKind, [&](const ModalRequest& r) {
    return CMainRefMembDlg::RunRequest(r, [&](CMainRefMembDlg& dlg) {
      dlg.m_preview.SetDataBases(&db, &db);
      dlg.OnInitDialog();
      dlg.m_preview.AttachToControl(&host, 400, 300);
      CRecordingCanvas dc(400, 300);
      dlg.m_preview.Paint(dc);
      // Pick point index 4 is reported as 5, which is the value expected in pick.out.
      const T_PIXEL p = dlg.m_preview.GetPickPoints().at(4);
      dlg.m_preview.OnMouseMove(p.x, p.y, {});
      dlg.m_preview.OnLeftDown(p.x, p.y);
      // Accepts only if a message was sent and the dialog took it; the order of the test keeps
      // back() off an empty list.
      return host.sent.empty() || !dlg.OnPreviewClick(host.sent.back().second) ? IDCANCEL : IDOK;
    });
  });
  CServiceAgencyMain agency;
  T_SERVICE_PICK pick{static_cast<int>(kColumn), 0};
  EXPECT_EQ(agency.ServeRequest(2, &pick, nullptr), 1);
  EXPECT_EQ(pick.out, 5);
  // The registered function refers to this fixture's database and host, so it must be gone before
  // they are destroyed.
  RegisterModalDialog(CMainRefMembDlg::kKind, nullptr);
  SetModalHandler(before);
}

}  // namespace
