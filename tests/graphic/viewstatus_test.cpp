// The picking states driven by scripted messages on a fake view whose model points are its
// pixels (x, y, 0), with a fake clock for the drag timing: what each state reports to its
// callback and which feedback figures its overlay shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/base/wndmsg.h"
#include "src/graphic/viewstatusdefault.h"
#include "src/graphic/viewstatuspoints.h"

namespace {

// Messages are handed straight to a state's OnMessage, so the window procedure has nothing to do.
// The overlay is a real CViewOverlay, and the tests read its figures back as the visible result.
class FakeView : public CWnd, public IViewStatusView {
 public:
  LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return 0; }
  void GetPickPoint(const T_PIXEL& p, C3DPoint& out, BOOL) override { out = C3DPoint(p.x, p.y, 0); }
  T_PIXEL WorldToScreen(const C3DPoint& pt) const override {
    return T_PIXEL{static_cast<int>(pt.x), static_cast<int>(pt.y)};
  }
  // Flattens a and b in place and derives the other two corners: A takes x from a and y from b, B
  // the reverse. With a = (10, 20) and b = (70, 90), A is (10, 90) and B is (70, 20).
  int GetRectCornersOnStory(C3DPoint& a, C3DPoint& b, C3DPoint& A, C3DPoint& B) const override {
    a.z = b.z = 0;
    A = C3DPoint(a.x, b.y, 0);
    B = C3DPoint(b.x, a.y, 0);
    return 1;
  }
  IViewOverlay* GetOverlay() override { return &overlay; }
  size_t Count(int nKind) const {
    return std::count_if(overlay.GetFigures().begin(), overlay.GetFigures().end(),
                         [nKind](const T_OVERLAY_FIGURE& f) { return f.nKind == nKind; });
  }
  // Lines of the rubber figures (2 pixels wide); the cross-hair's are 1 wide.
  size_t RubberLines() const {
    return std::count_if(overlay.GetFigures().begin(), overlay.GetFigures().end(),
                         [](const T_OVERLAY_FIGURE& f) { return f.nKind == T_OVERLAY_FIGURE::LINE && f.nWidth == 2; });
  }
  // The background was erased: the state hears of it, then the figures go.
  void Erase(CViewStatusBase& state) {
    state.OnMessage(this, WM_ERASEBKGND, 0, 0, 0);
    overlay.Clear();
  }
  CViewOverlay overlay;
};

// What a callback saw, call by call.
struct Report {
  // Tells how to read the pixels: a range fills both a and b, while for a single pick or an event
  // only a is asked for.
  bool bRange = false;
  T_PIXEL a, b;
  bool bKey = false, bWheel = false, bCtrl = false;
  std::vector<C3DPoint> points;
};

// Each callback gets the recorder through the untyped user pointer and copies what it needs at
// once. The state clears its event flags and its vertices afterwards, so reading them after the
// call would be too late.
struct Recorder {
  std::vector<Report> reports;

  static int OnDefault(CViewStatusDefault* s, CWnd*, void* user) {
    Report r;
    r.bRange = s->m_bRange;
    r.bKey = s->m_bKeyEvent;
    r.bWheel = s->m_bWheelEvent;
    r.bCtrl = s->m_bCtrlClickEvent;
    // Key, wheel and Ctrl-click events are not ranges, so they take the GetPickPoint branch too;
    // the tests don't look at the point recorded for them.
    if (r.bRange)
      s->GetDragRect(r.a, r.b);
    else
      s->GetPickPoint(r.a);
    static_cast<Recorder*>(user)->reports.push_back(r);
    return 1;
  }
  static int On2Pos(CViewStatusGet2Pos3D* s, CWnd*, void* user) {
    Report r;
    r.points = {s->m_first, s->m_second};
    static_cast<Recorder*>(user)->reports.push_back(r);
    return 1;
  }
  static int OnMulti(CViewStatusGetMultiPos3D* s, CWnd*, void* user) {
    Report r;
    r.points = s->m_vertices;
    static_cast<Recorder*>(user)->reports.push_back(r);
    return 1;
  }
};

// A model point as text, for comparisons.
std::string P(const C3DPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z); }
// Comparing text avoids the need for an equality operator on C3DPoint and makes a failure
// readable. std::to_string writes six decimals, so 10 becomes "10.000000" and smaller differences
// go unnoticed.
std::vector<std::string> P(const std::vector<C3DPoint>& pts) {
  std::vector<std::string> out;
  for (const C3DPoint& p : pts) out.push_back(P(p));
  return out;
}

// Packs the pixel into the message's point parameter. The flags stay 0 unless given, so a move
// meant as a drag has to pass MK_LBUTTON itself.
void Send(CViewStatusBase& s, CWnd* v, UINT msg, int x, int y, WPARAM flags = 0) {
  s.OnMessage(v, msg, flags, MakePointParam(x, y), 0);
}

// Clock and message queue are static and thus shared by all tests in the process, so they are
// reset on both sides of each test. The clock lambda captures this and must be removed before the
// fixture is destroyed.
class StatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgQueue::Clear();
    CViewStatusDefault::SetClock([this] { return now; });
  }
  void TearDown() override {
    CViewStatusDefault::SetClock(nullptr);
    CMsgQueue::Clear();
  }
  // Time stands still until a test adds to it, so a drag lasts exactly as long as the test says.
  double now = 100.0;
  // As fixture members, the views and the recorder outlive the states declared in the test bodies,
  // whose destructors still take figures off the view's overlay.
  FakeView view, other;
  Recorder rec;
};

// ---------------------------------------------------------------------------------------------
// Default state

TEST_F(StatusTest, ADragIsARangePickFromATenthOfASecondOnAndAClickWithoutAMoveIsAlwaysSingle) {
  struct Case {
    double seconds;
    bool bMove;
    bool bRange;
  };
  // 0.099 and 0.1 sit on either side of the limit, and 0.1 itself already counts as a range. The
  // last case waits five seconds without a move and still gives a single pick.
  for (const Case& c : {Case{0.05, true, false}, Case{0.099, true, false}, Case{0.1, true, true}, Case{0.3, true, true},
                        Case{5.0, false, false}}) {
    SCOPED_TRACE(c.seconds);
    Recorder r;
    CViewStatusDefault state(&r, &Recorder::OnDefault);
    Send(state, &view, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
    // The release is at (30, 40) in every case, even when no move was sent. What makes the
    // difference is the move message, not the distance between press and release.
    if (c.bMove) Send(state, &view, WM_MOUSEMOVE, 30, 40, MK_LBUTTON);
    now += c.seconds;
    Send(state, &view, WM_LBUTTONUP, 30, 40);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].bRange, c.bRange);
    EXPECT_EQ(r.reports[0].a, (T_PIXEL{10, 10}));  // a single pick lands at the press point
    if (c.bRange) {
      EXPECT_EQ(r.reports[0].b, (T_PIXEL{30, 40}));
    }
    // Whatever was reported, the release returns the state to its idle step and takes the drag box
    // off the overlay.
    EXPECT_EQ(state.GetStep(), 0);
    EXPECT_TRUE(view.overlay.GetFigures().empty());
  }
}

TEST_F(StatusTest, TheDragBoxIsSolidWhiteToTheRightDottedBlackToTheLeftAndFlipsAtThePressX) {
  CViewStatusDefault state(&rec, &Recorder::OnDefault);
  Send(state, &view, WM_LBUTTONDOWN, 50, 50, MK_LBUTTON);
  struct Case {
    int x, y;
    int nStyle;
    CCanvasColor colour;
  };
  const CCanvasColor white{255, 255, 255, 255}, black{0, 0, 0, 255};
  // The press is at x = 50: 80 and 51 lie to its right and give the solid white box, 20 lies to
  // its left, and 50 itself counts as left. Each move replaces the previous box, so there is one
  // figure at a time.
  for (const Case& c : {Case{80, 70, PS_SOLID, white}, Case{20, 70, PS_DOT, black}, Case{50, 90, PS_DOT, black},
                        Case{51, 90, PS_SOLID, white}}) {
    Send(state, &view, WM_MOUSEMOVE, c.x, c.y, MK_LBUTTON);
    ASSERT_EQ(view.overlay.GetFigures().size(), 1u);
    const T_OVERLAY_FIGURE& f = view.overlay.GetFigures()[0];
    EXPECT_EQ(f.nKind, T_OVERLAY_FIGURE::RECT);
    EXPECT_EQ((T_PIXEL{f.x2, f.y2}), (T_PIXEL{c.x, c.y}));
    EXPECT_EQ(f.nStyle, c.nStyle);
    EXPECT_EQ(f.colour, c.colour);
  }
  // A move to the same place draws nothing more.
  Send(state, &view, WM_MOUSEMOVE, 51, 90, MK_LBUTTON);
  EXPECT_EQ(view.overlay.GetFigures().size(), 1u);
}

TEST_F(StatusTest, ADoubleClickReportsOneSinglePickAndPostsTheOptionCommandToTheView) {
  CViewStatusDefault state(&rec, &Recorder::OnDefault);
  // This is the order in which Windows delivers a double click: down, up, double click, up. The
  // first release makes the one report; the double click and the release after it must not add
  // another.
  Send(state, &view, WM_LBUTTONDOWN, 7, 8, MK_LBUTTON);
  Send(state, &view, WM_LBUTTONUP, 7, 8);
  Send(state, &view, WM_LBUTTONDBLCLK, 7, 8, MK_LBUTTON);
  Send(state, &view, WM_LBUTTONUP, 7, 8);
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_FALSE(rec.reports[0].bRange);
  // The command is posted and not sent, so it waits in the queue, where it can be inspected
  // without a window handling it.
  const std::vector<CMsgQueue::Msg> pending = CMsgQueue::GetPending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].hWnd, view.GetSafeHwnd());
  EXPECT_EQ(pending[0].message, WM_COMMAND);
  EXPECT_EQ(pending[0].wParam, WPARAM{32829});
}

TEST_F(StatusTest, KeysWheelAndCtrlClickReachTheCallbackAsEventsOnlyWhileIdle) {
  CViewStatusDefault state(&rec, &Recorder::OnDefault);
  state.OnMessage(&view, WM_KEYDOWN, kViewKeyDelete, 1, 0);
  // The wheel delta travels as a signed 16-bit number in the high word: -120 is 0xFF88, giving
  // 0xFF880000. The cast to 16 bits comes first so that the sign doesn't spill into the upper bits
  // of WPARAM; the state has to restore it.
  state.OnMessage(&view, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<std::uint16_t>(-120)) << 16, 0, 0);
  // Control makes the press itself the event: the report comes without waiting for a release, and
  // the state stays idle, so the plain press further down can start a normal pick.
  Send(state, &view, WM_LBUTTONDOWN, 3, 4, MK_LBUTTON | MK_CONTROL);
  ASSERT_EQ(rec.reports.size(), 3u);
  EXPECT_TRUE(rec.reports[0].bKey);
  EXPECT_EQ(state.m_nKeyCode, kViewKeyDelete);
  EXPECT_TRUE(rec.reports[1].bWheel);
  EXPECT_EQ(state.m_nWheelDelta, -120);
  EXPECT_TRUE(rec.reports[2].bCtrl);
  T_PIXEL p;
  state.GetCtrlClickPoint(p);
  EXPECT_EQ(p, (T_PIXEL{3, 4}));
  // The event flags hold only during the callback, whereas the key code, wheel delta and click
  // point can still be read after it.
  EXPECT_FALSE(state.m_bKeyEvent || state.m_bWheelEvent || state.m_bCtrlClickEvent);
  // Pressed, the state ignores keys.
  Send(state, &view, WM_LBUTTONDOWN, 3, 4, MK_LBUTTON);
  state.OnMessage(&view, WM_KEYDOWN, kViewKeyDelete, 1, 0);
  EXPECT_EQ(rec.reports.size(), 3u);
}

// Under capture the pointer may lie left of or above the window: its coordinates are negative.
TEST_F(StatusTest, PointsLeftOfOrAboveTheWindowKeepTheirSign) {
  CViewStatusDefault state(&rec, &Recorder::OnDefault);
  Send(state, &view, WM_LBUTTONDOWN, -5, -7, MK_LBUTTON);
  Send(state, &view, WM_MOUSEMOVE, -40, 12, MK_LBUTTON);
  // One second is well past the tenth of a second limit, so the release reports a range and both
  // corners can be checked.
  now += 1.0;
  Send(state, &view, WM_LBUTTONUP, -40, 12);
  ASSERT_EQ(rec.reports.size(), 1u);
  EXPECT_EQ(rec.reports[0].a, (T_PIXEL{-5, -7}));
  EXPECT_EQ(rec.reports[0].b, (T_PIXEL{-40, 12}));
}

// ---------------------------------------------------------------------------------------------
// Two points

TEST_F(StatusTest, EscapeWithdrawsTheFirstPointAndItsRubberLineOnly) {
  CViewStatusGet2Pos3D state(&rec, &Recorder::On2Pos);
  Send(state, &view, WM_MOUSEMOVE, 10, 10);
  state.OnMessage(&view, WM_KEYDOWN, kViewKeyEscape, 1, 0);  // before the first point: nothing
  EXPECT_EQ(state.GetStep(), 0);
  EXPECT_EQ(view.overlay.GetFigures().size(), 3u);  // the cross-hair
  Send(state, &view, WM_LBUTTONDOWN, 10, 10);
  Send(state, &view, WM_MOUSEMOVE, 60, 30);
  EXPECT_EQ(view.RubberLines(), 1u);
  // With one point taken, Escape goes back to step 0 and empties the overlay, cross-hair included.
  // Before the first point it left the three cross-hair figures alone.
  state.OnMessage(&view, WM_KEYDOWN, kViewKeyEscape, 1, 0);
  EXPECT_EQ(state.GetStep(), 0);
  EXPECT_TRUE(view.overlay.GetFigures().empty());
  // The next click is a new first point.
  Send(state, &view, WM_LBUTTONDOWN, 20, 20);
  Send(state, &view, WM_LBUTTONDOWN, 80, 90);
  ASSERT_EQ(rec.reports.size(), 1u);
  // The withdrawn point (10, 10) must not turn up here; the report consists of the two clicks made
  // after Escape.
  EXPECT_EQ(P(rec.reports[0].points), P({C3DPoint(20, 20, 0), C3DPoint(80, 90, 0)}));
  EXPECT_TRUE(view.overlay.GetFigures().empty());
}

TEST_F(StatusTest, ADeletedPointStateTakesItsFiguresAway) {
  {
    // The inner block ends the state's life in the middle of a pick, so its destructor has to
    // remove the figures; no message tells it to.
    CViewStatusGet2Pos3D state(&rec, &Recorder::On2Pos);
    Send(state, &view, WM_LBUTTONDOWN, 10, 10);
    Send(state, &view, WM_MOUSEMOVE, 60, 30);
    ASSERT_EQ(view.RubberLines(), 1u);
  }
  EXPECT_TRUE(view.overlay.GetFigures().empty());
  {
    CViewStatusGetRectUcsPlane state(&rec, &Recorder::On2Pos);
    Send(state, &view, WM_LBUTTONDOWN, 10, 10);
    Send(state, &view, WM_MOUSEMOVE, 60, 30);
    ASSERT_EQ(view.RubberLines(), 4u);
  }
  EXPECT_TRUE(view.overlay.GetFigures().empty());
}

TEST_F(StatusTest, TheRectangleComesAsFirstCornerAThenSecondCornerB) {
  CViewStatusGetRectUcsPlane state(&rec, &Recorder::On2Pos);
  Send(state, &view, WM_LBUTTONDOWN, 10, 20);
  Send(state, &view, WM_LBUTTONDOWN, 70, 90);
  std::vector<C3DPoint> corners;
  state.GetRectPoints(&view, corners);
  // The order runs around the outline: first corner, A, second corner, B. Swapping A and B would
  // still go round, but the other way; putting them side by side would make the sides cross.
  EXPECT_EQ(P(corners), P({C3DPoint(10, 20, 0), C3DPoint(10, 90, 0), C3DPoint(70, 90, 0), C3DPoint(70, 20, 0)}));
}

// ---------------------------------------------------------------------------------------------
// A polygon

TEST_F(StatusTest, APolygonClosesOnItsFirstVertexOrWithARightClickFromThreeVertices) {
  struct Case {
    const char* name;
    std::vector<T_PIXEL> clicks;
    bool bRightClick;
    size_t reportedVertices;  // 0: nothing reported
  };
  // A click on the first vertex closes the polygon and isn't stored again, so three clicks report
  // two vertices, and two clicks on (5, 5) report one. A right click needs three vertices; with
  // two it reports nothing.
  for (const Case& c : {Case{"back to the first after one other", {{0, 0}, {50, 0}, {0, 0}}, false, 2},
                        Case{"right click with two", {{0, 0}, {50, 0}}, true, 0},
                        Case{"right click with three", {{0, 0}, {50, 0}, {50, 50}}, true, 3},
                        Case{"the very first point again", {{5, 5}, {5, 5}}, false, 1}}) {
    SCOPED_TRACE(c.name);
    Recorder r;
    // Declared before the state and therefore destroyed after it, which matters in the two-vertex
    // case, where the polygon is still open when the loop body ends.
    FakeView v;
    CViewStatusGetMultiPos3D state(&r, &Recorder::OnMulti);
    for (const T_PIXEL& p : c.clicks) Send(state, &v, WM_LBUTTONDOWN, p.x, p.y);
    if (c.bRightClick) Send(state, &v, WM_RBUTTONDOWN, 50, 50);
    ASSERT_EQ(r.reports.size(), c.reportedVertices ? 1u : 0u);
    if (c.reportedVertices) {
      EXPECT_EQ(r.reports[0].points.size(), c.reportedVertices);
      EXPECT_EQ(state.GetStep(), 0);
      EXPECT_TRUE(state.m_vertices.empty());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Overlay

TEST_F(StatusTest, AfterARepaintTheNextMoveDrawsTheFiguresOnce) {
  CViewStatusGet2Pos3D state(&rec, &Recorder::On2Pos);
  Send(state, &view, WM_LBUTTONDOWN, 10, 10);
  Send(state, &view, WM_MOUSEMOVE, 60, 30);
  view.Erase(state);
  EXPECT_TRUE(view.overlay.GetFigures().empty());
  Send(state, &view, WM_MOUSEMOVE, 70, 40);
  EXPECT_EQ(view.RubberLines(), 1u);
  EXPECT_EQ(view.Count(T_OVERLAY_FIGURE::RECT), 1u);  // one cross-hair
  // One rubber line plus the three figures of the cross-hair, one of which is the rectangle
  // counted above.
  EXPECT_EQ(view.overlay.GetFigures().size(), 4u);
}

TEST_F(StatusTest, ACrossHairLeavesTheFirstViewWhenThePointerMovesIntoTheSecond) {
  // The callback can be null because the test sends moves and no click, so there is nothing to
  // report.
  CViewStatusGetPos3D state(&rec, nullptr);
  Send(state, &view, WM_MOUSEMOVE, 10, 10);
  EXPECT_EQ(view.overlay.GetFigures().size(), 3u);
  Send(state, &other, WM_MOUSEMOVE, 10, 10);
  EXPECT_TRUE(view.overlay.GetFigures().empty());
  EXPECT_EQ(other.overlay.GetFigures().size(), 3u);
  // Back in the first view, which is then repainted: the next move shows one cross-hair there.
  Send(state, &view, WM_MOUSEMOVE, 30, 30);
  EXPECT_TRUE(other.overlay.GetFigures().empty());
  view.Erase(state);
  // Three figures mean exactly one cross-hair: the state neither takes the erased one for still
  // present nor draws a second.
  Send(state, &view, WM_MOUSEMOVE, 31, 30);
  EXPECT_EQ(view.overlay.GetFigures().size(), 3u);
}

}  // namespace
