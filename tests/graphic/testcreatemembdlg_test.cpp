// The member-creation tool of the temporary 3-D view without a window: the view's column and
// tracing-line queries, creation driven through the picking states with scripted mouse input,
// and the dialog's kind, method and Type state.
//
// The model: stories Base, 1F and 2F (1000, 3000, 3000; 1F's top at 4000) with a 3 x 4 grid of
// columns on 1F at (6000 i, 6000 j), a tracing drawing of 1F whose kind-0 lines run through
// the column rows and columns (x = 0, 6000, 12000 from y -3000 to 21000; y = 0 .. 18000 from
// x -3000 to 15000), section 1 and slab thickness 1. The camera looks down at scale 1/32 with
// its centre at (6000, 9000) on an 800 x 800 window.
#include "src/graphic/testcreatemembdlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/unitctrl.h"
#include "src/graphic/3dview.h"
#include "src/graphic/testcreatemodeler.h"
#include "src/graphic/viewstatusdefault.h"
#include "src/graphic/viewstatusmgr.h"
#include "src/graphic/viewstatuspoints.h"
#include "tests/command/commandline_fakes.h"
#include "tests/recorders.h"

namespace {

constexpr UINT kBase = 300000, k1F = 300001, k2F = 300002;
constexpr UINT kDrawing = 1;
constexpr UINT kSect = 1, kThik = 1;
// Base (1000) plus 1F (3000) gives 4000. The view's queries return points at this height although
// the nodes and tracing points leave their own z unset or 0, so expected points are built with it.
constexpr double kTop = 4000;
constexpr int kSize = 800;
// Kind indexes of the kind combo.
constexpr int kColumnKind = 0, kBeamKind = 1, kWallKind = 3, kRetainingKind = 4, kSlabKind = 6;

// Numbers the grid row by row from 1: (0, 0) is 1, (2, 0) is 3, (0, 1) is 4 and (2, 3) is 12. The
// same number serves as node key, column member key and nNo, so a test can name a column or its
// node with one call.
UINT NodeAt(int i, int j) { return static_cast<UINT>(1 + j * 3 + i); }
// The inverse of the test camera. Pixel y grows downward, hence the minus sign, and the casts
// truncate: (0, 0) gives 212.5, 681.25 and so pixel (212, 681). A pixel covers 32 mm, so a click
// made from here can miss its model point by almost that much and reaches it exactly only through
// snapping.
T_PIXEL PixelOf(double x, double y) {
  return T_PIXEL{static_cast<int>(400 + (x - 6000) / 32), static_cast<int>(400 - (y - 9000) / 32)};
}

// Expects an empty database, since it adds records under fixed keys; Reset clears the contents
// before calling it again. The model goes in as one committed step, and the undo list is emptied
// afterwards so that tests can count undo steps from zero.
void BuildGrid(DB_CDataBase& db) {
  CUnitCtrl::ResetDocSettings();
  CDBCommandGuard step(&db, "fixture");
  db.GetTable<CClassMdul>()->PrivateAdd(1, {"Module", 0.0});
  db.GetTable<CClassPlan>()->PrivateAdd(1, {"Plan", 0, 0});
  auto story = [](double h, const char* name, UINT trln) {
    T_STOR_D s;
    s.dHeight = h;
    s.strName = name;
    s.nTrlnK = trln;
    return s;
  };
  db.GetClassStor()->PrivateAdd(kBase, story(1000, "Base", 0));
  db.GetClassStor()->PrivateAdd(k1F, story(3000, "1F", kDrawing));
  db.GetClassStor()->PrivateAdd(k2F, story(3000, "2F", 0));
  T_SECT_D sect;
  sect.strName = "C1";
  sect.strShape = "SB";
  sect.dSize[0] = sect.dSize[1] = 400;
  db.GetTable<CClassSect>()->PrivateAdd(kSect, sect);
  db.GetTable<CClassThik>()->PrivateAdd(kThik, T_THIK_D{1, "S150", 150, 301});
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 3; ++i) {
      T_PONT_D p;
      p.x = 6000 * i;
      p.y = 6000 * j;
      p.nStorK = k1F;
      p.nNo = NodeAt(i, j);
      p.nPlanFlag = 1;
      db.GetClassPont()->PrivateAdd(NodeAt(i, j), p);
      T_MEMB_D m;
      m.nMembType = 101;
      m.nodes = {NodeAt(i, j)};
      m.nStorK = k1F;
      m.nNo = NodeAt(i, j);
      m.nPlanFlag = 1;
      m.nSectK = kSect;
      db.GetClassMemb()->PrivateAdd(NodeAt(i, j), m);
    }
  T_TRLN_D drawing;
  drawing.strName = "drawing";
  db.GetTable<CClassTrln>()->PrivateAdd(kDrawing, drawing);
  CClassDmpt* pDmpt = db.GetTable<CClassDmpt>();
  CClassDmln* pDmln = db.GetTable<CClassDmln>();
  UINT nPt = 0, nLine = 0;
  // Each call adds two end points and the line between them, with running keys: line n uses points
  // 2n - 1 and 2n. The tests rely on the resulting numbering.
  auto line = [&](double x1, double y1, double x2, double y2) {
    pDmpt->PrivateAdd(++nPt, T_DMPT_D{x1, y1, 0});
    pDmpt->PrivateAdd(++nPt, T_DMPT_D{x2, y2, 0});
    T_DMLN_D l;
    l.nTrlnK = kDrawing;
    l.nDmptK1 = nPt - 1;
    l.nDmptK2 = nPt;
    pDmln->PrivateAdd(++nLine, l);
  };
  for (int i = 0; i < 3; ++i) line(6000 * i, -3000, 6000 * i, 21000);
  for (int j = 0; j < 4; ++j) line(-3000, 6000 * j, 15000, 6000 * j);
  step.Commit();
  db.GetClassStor()->SetCurStor(k1F);
  db.GetUndoCtrl()->Clear();
}

// The creation service as the program has it, recording the column points it is handed.
struct RecordingModeler : CTestCreateModeler {
  // Notes the point and name, then forwards to the real service, so the column is still created
  // and a test can check both the arguments and the resulting model.
  BOOL CreateColumnAtPoint(int n, const std::vector<UINT>& plans, BOOL bName, const std::string& name, int a,
                           int b, const std::vector<double>& reals, double x, double y, double z, int c, int d,
                           const PARAM_MPROP& prop, UINT nStorK) override {
    columns.push_back(T_POINT3D{x, y, z});
    names.push_back(name);
    return CTestCreateModeler::CreateColumnAtPoint(n, plans, bName, name, a, b, reals, x, y, z, c, d, prop, nStorK);
  }
  std::vector<T_POINT3D> columns;
  std::vector<std::string> names;
};

// Wires a document, a view and a recording canvas together and replaces the outside world: the
// clock, the printer and the message boxes are scripted or recorded. Tests open the dialog, send
// mouse messages to the view, and then read the database, the printed lines and the boxes. The
// hooks are global and capture this fixture, so TearDown has to undo them.
class TestCreateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMsgQueue::Clear();
    // The model must stand before the view is added and initialised, because the view takes its
    // story from it; the tests expect that to be 1F.
    BuildGrid(*DB());
    CDBDoc::m_pDBDoc = &doc;
    CMsgPrinter::SetPrinter(&printer);
    CViewStatusDefault::SetClock([this] { return now; });
    doc.AddView(&view);
    view.OnInitialUpdate();
    CMsgQueue::Clear();  // no fit: the test's camera stays
    T3DG_VIEW_PARAM& cam = view.GetCamera();
    cam.SetEyeDirection(C3DPoint(0, 0, 1));
    cam.target = C3DPoint(0, 0, 0);
    cam.scale = 1.0 / 32;
    cam.center = C2DPoint(6000, 9000);
    Draw();
    // Answers a message box at once with OK and keeps its text, so a test never waits for a user
    // and can check what was shown. The handler that was set before is kept for TearDown.
    modalBefore = SetModalHandler([this](const ModalRequest& r) {
      boxes.push_back(r.text);
      return ModalResult{IDOK, {}, {}};
    });
  }
  void TearDown() override {
    SetModalHandler(modalBefore);
    // The dialog goes while its document and views still exist, since closing it takes its picking
    // state off the document's stack.
    dlg.reset();
    // Iterates over a copy of the view list, because RemoveView changes the list being walked.
    for (CView* v : std::vector<CView*>(doc.GetViews())) doc.RemoveView(v);
    CViewStatusDefault::SetClock(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    // A test may have installed a modeler that is a local of its own body, so the pointer must not
    // carry over to the next test.
    CTestCreateModeler::SetInstance(nullptr);
    CMsgQueue::Clear();
    CDBDoc::m_pDBDoc = nullptr;
  }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  // The fixture's model again, the dialog closed.
  void Reset() {
    // For tests that run several cases in one body. The dialog closes before the records vanish,
    // and the recorded lines and boxes are emptied so that a check of the last line sees this
    // case's output.
    dlg.reset();
    DB()->ClearContents();
    BuildGrid(*DB());
    view.GetScene().InvalidateAll();
    printer.lines.clear();
    boxes.clear();
    Draw();
  }
  void Draw() { view.OnDraw(canvas); }
  // The dialog opened, on a kind and a method.
  CTestCreateMembDlg& Open(int nKindIndex = kColumnKind, int nMethod = 0) {
    dlg = std::make_unique<CTestCreateMembDlg>();
    dlg->InitControls();
    // The kind is set before the method because changing the kind brings back that kind's own
    // method; the other way round the requested method would be lost.
    if (nKindIndex != kColumnKind) dlg->OnKindChanged(nKindIndex);
    if (nMethod != 0) dlg->OnMethodChanged(nMethod);
    return *dlg;
  }
  // Press and release fall on the same pixel with the clock standing still, which sets this apart
  // from Drag in both distance and time.
  void Click(const T_PIXEL& p) {
    view.WindowProc(WM_MOUSEMOVE, 0, MakePointParam(p.x, p.y));
    view.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(p.x, p.y));
    view.WindowProc(WM_LBUTTONUP, 0, MakePointParam(p.x, p.y));
  }
  void Drag(const T_PIXEL& a, const T_PIXEL& b) {
    view.WindowProc(WM_LBUTTONDOWN, MK_LBUTTON, MakePointParam(a.x, a.y));
    view.WindowProc(WM_MOUSEMOVE, MK_LBUTTON, MakePointParam(b.x, b.y));
    // Time passes between press and release, so the states see a held button and not a quick
    // click.
    now += 0.5;
    view.WindowProc(WM_LBUTTONUP, 0, MakePointParam(b.x, b.y));
  }
  int CountOfType(int nType) {
    int n = 0;
    for (const auto& [k, m] : DB()->GetClassMemb()->GetRecords()) n += m.nMembType == nType ? 1 : 0;
    return n;
  }
  // The pointers lead into the table's own records, so read them before the model changes again;
  // an undo or Reset may remove what they point to.
  std::vector<const T_MEMB_D*> MembersOfType(int nType) {
    std::vector<const T_MEMB_D*> out;
    for (const auto& [k, m] : DB()->GetClassMemb()->GetRecords())
      if (m.nMembType == nType) out.push_back(&m);
    return out;
  }
  // Walks the document's state stack from the top. The depth is 1 with the views' own state alone
  // and 2 while the dialog has pushed one.
  int StackDepth() {
    int n = 0;
    for (CViewStatusBase* p = CViewStatusMgr::GetInstance(&doc)->GetTop(); p; p = p->m_pNext) ++n;
    return n;
  }
  // Runs a change of the model in one step.
  template <class F>
  void Change(F fn) {
    // Commits the change as one step and then forgets it, so a later undo count covers what the
    // tool did and not the preparation.
    CDBCommandGuard step(DB(), "change");
    fn();
    step.Commit();
    DB()->GetUndoCtrl()->Clear();
    Draw();
  }
  static std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

  // Members are destroyed in reverse order, so the dialog goes before the view and the view before
  // the document it belongs to.
  CTempProfile profile;
  CDBDoc doc;
  C3DView view;
  CRecordingCanvas canvas{kSize, kSize};
  RecPrinter printer;
  // The value the states' clock returns. It stands still except in Drag, which keeps the gestures
  // independent of real time.
  double now = 100.0;
  std::unique_ptr<CTestCreateMembDlg> dlg;
  ModalHandler modalBefore;
  std::vector<std::string> boxes;
};

// ---------------------------------------------------------------------------------------------
// Queries

TEST_F(TestCreateTest, ColumnsOnALineComeNearestToItsFirstPointFirstWithinAMicrometre) {
  std::vector<UINT> keys;
  // The line starts at x = 13000, so the columns at 12000, 6000 and 0 lie 1000, 7000 and 13000
  // from its start and come back in that order.
  EXPECT_EQ(view.GetColumnsOnLine(k1F, C3DPoint(13000, 0, kTop), C3DPoint(-1000, 0, kTop), keys), 3);
  EXPECT_EQ(keys, (std::vector<UINT>{NodeAt(2, 0), NodeAt(1, 0), NodeAt(0, 0)}));
  EXPECT_EQ(view.GetColumnsOnLine(k2F, C3DPoint(13000, 0, kTop), C3DPoint(-1000, 0, kTop), keys), 0);
  EXPECT_EQ(view.GetColumnsOnLine(0, C3DPoint(13000, 0, kTop), C3DPoint(-1000, 0, kTop), keys), 0);
  // The tolerance is 1e-6 m in the millimetre model.
  for (auto [offset, count] : {std::pair{0.0001, 1}, std::pair{0.01, 0}}) {
    SCOPED_TRACE(offset);
    // An offset of 0.0001 mm is 1e-7 m and passes, while 0.01 mm is 1e-5 m and fails. The line
    // ends at x = 1000, so the column at (0, 0) is the one candidate.
    EXPECT_EQ(view.GetColumnsOnLine(k1F, C3DPoint(-1000, offset, kTop), C3DPoint(1000, offset, kTop), keys), count);
  }
  EXPECT_EQ(view.GetColumnsOnDmln(4, keys), 3);  // the line y = 0, drawn from x = -3000
  EXPECT_EQ(keys, (std::vector<UINT>{NodeAt(0, 0), NodeAt(1, 0), NodeAt(2, 0)}));
}

TEST_F(TestCreateTest, ColumnsInAPolygonNeedThreeVerticesAndColumnsInARectCrossItFromTheRight) {
  std::vector<UINT> keys;
  // The diagonal runs through the columns at (0, 0) and (6000, 6000), yet two vertices enclose
  // nothing and the result is zero.
  EXPECT_EQ(view.GetColumnsInPolygon(k1F, {C3DPoint(-1, -1, kTop), C3DPoint(6001, 6001, kTop)}, keys), 0);
  EXPECT_EQ(view.GetColumnsInPolygon(
                k1F, {C3DPoint(-1, -1, kTop), C3DPoint(6001, -1, kTop), C3DPoint(6001, 6001, kTop)}, keys),
            3);  // (0, 0), (6000, 0) and (6000, 6000); the corners count on the outline
  // A box wholly around the columns of the row y = 0.
  const T_PIXEL a = PixelOf(-1000, 1000), b = PixelOf(13000, -1000);
  // The box covers pixels (181, 650) to (618, 712) and the row y = 0 lies at pixel row 681. It
  // holds these columns entirely, so swapping the corners does not change the count.
  EXPECT_EQ(view.GetColumnsInRect(0, a, b, keys), 3);
  EXPECT_EQ(view.GetColumnsInRect(0, b, a, keys), 3);
}

TEST_F(TestCreateTest, ThreeTracingLinesThroughOnePointGiveItsCrossingOncePerPair) {
  // Adds a diagonal through (6000, 6000), where the lines x = 6000 and y = 6000 already cross.
  // Keys from 100 stay clear of the grid's 14 points and 7 lines.
  Change([&] {
    DB()->GetTable<CClassDmpt>()->PrivateAdd(100, T_DMPT_D{3000, 3000, 0});
    DB()->GetTable<CClassDmpt>()->PrivateAdd(101, T_DMPT_D{9000, 9000, 0});
    T_DMLN_D l;
    l.nTrlnK = kDrawing;
    l.nDmptK1 = 100;
    l.nDmptK2 = 101;
    DB()->GetTable<CClassDmln>()->PrivateAdd(100, l);
  });
  const T_PIXEL c = PixelOf(6000, 6000);
  const T_PIXEL p1{c.x - 3, c.y - 3}, p2{c.x + 3, c.y + 3};
  std::vector<C3DPoint> crossings;
  // Three lines form three pairs, and each pair reports its own crossing, so the same point comes
  // back three times. Callers that need distinct points must merge them.
  ASSERT_EQ(view.GetDmlnCrossPointsInRect(1, p1, p2, crossings), 3);
  for (const C3DPoint& p : crossings) EXPECT_TRUE(p.IsEqual(C3DPoint(6000, 6000, kTop)));
  std::vector<T_POINT3D> points;
  EXPECT_EQ(view.GetDmlnIntersectionsInRect(p1, p2, points), 3);
  EXPECT_EQ(points[0], (T_POINT3D{6000, 6000, kTop}));
}

TEST_F(TestCreateTest, APickedSegmentEndsAtTheNeighbouringCrossingsOrAtTheLinesEnds) {
  // The line y = 6000 from x = -3000 to 15000 crosses x = 0, 6000 and 12000.
  struct Case {
    double x;
    double a, b;
  };
  for (const Case& c : {Case{3000, 0, 6000}, Case{13500, 12000, 15000}, Case{16000, -3000, 15000}}) {
    SCOPED_TRACE(c.x);
    C3DPoint a, b;
    // x = 3000 lies between two crossings, and 13500 between the last crossing and the line's end.
    // x = 16000 is 1000 mm, about 31 pixels, past the end at 15000; it still succeeds and yields
    // the whole line.
    ASSERT_TRUE(view.GetDmlnSegmentAtPoint(PixelOf(c.x, 6000), 5, a, b));
    EXPECT_TRUE(a.IsEqual(C3DPoint(c.a, 6000, kTop)));
    EXPECT_TRUE(b.IsEqual(C3DPoint(c.b, 6000, kTop)));
  }
  UINT nLine = 0;
  EXPECT_TRUE(view.PickDmln(PixelOf(3000, 6000), nLine));
  EXPECT_EQ(nLine, 5u);
  // The middle of a bay is more than 90 pixels from the nearest line, so nothing is picked.
  EXPECT_FALSE(view.PickDmln(PixelOf(3000, 3000), nLine));
}

TEST_F(TestCreateTest, NoCrossingIsOfferedWhileTheTracingLinesAreHidden) {
  const T_PIXEL all{0, 0}, end{kSize, kSize};
  std::vector<T_POINT3D> points;
  // Three vertical lines times four horizontal ones, all inside the window.
  EXPECT_EQ(view.GetDmlnIntersectionsInRect(all, end, points), 12);
  view.GetDispOption().bDmlnCenter = 0;
  // The option is changed directly in the view, so the projection is marked stale before the next
  // query.
  view.GetScene().InvalidateProjection();
  EXPECT_EQ(view.GetDmlnIntersectionsInRect(all, end, points), 0);
  EXPECT_EQ(view.GetDmlnSnapPointsInRect(all, end, points), 0);
}

// ---------------------------------------------------------------------------------------------
// Creation through the picking states

TEST_F(TestCreateTest, TwoPicksInEmptySpaceMakeTwoNodesAndABeamThatOneUndoTakesBack) {
  Open(kBeamKind, 0);
  const size_t nodes = DB()->GetClassPont()->GetRecords().size();
  // Pixel (300, 300) is 100 pixels left of and above the centre, so it means x = 6000 - 3200 =
  // 2800 and y = 9000 + 3200 = 12200. The line y = 12000 passes about 6 pixels away and does not
  // pull the pick onto itself.
  Click(T_PIXEL{300, 300});
  Click(T_PIXEL{350, 300});
  ASSERT_FALSE(printer.lines.empty());
  EXPECT_EQ(printer.lines.back(), "OnPick: (2800,12200,4000), (4400,12200,4000)");
  EXPECT_EQ(DB()->GetClassPont()->GetRecords().size(), nodes + 2);
  const auto beams = MembersOfType(201);
  ASSERT_EQ(beams.size(), 1u);
  EXPECT_EQ(beams[0]->nSectK, kSect);
  EXPECT_EQ(beams[0]->nStorK, k1F);
  // Both nodes and the beam belong to one step, so the single undo below removes all three.
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), Text("IDS_MAIN_RIBBON_MEMB_CreateMemb"));
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(DB()->GetClassPont()->GetRecords().size(), nodes);
  EXPECT_EQ(CountOfType(201), 0);
}

TEST_F(TestCreateTest, AColumnPickedOnAPointReachesTheServiceAtHeightZeroInOneNamedStep) {
  RecordingModeler modeler;
  CTestCreateModeler::SetInstance(&modeler);
  Open(kColumnKind, 1);
  // The truncated pixel (400, 493) stands for y = 6024; the printed 6000 shows that the pick
  // snapped to the node.
  Click(PixelOf(6000, 6000));
  EXPECT_EQ(printer.lines.back(), "OnPick: 6000,6000,4000");
  ASSERT_EQ(modeler.columns.size(), 1u);
  // The pick is reported at z = 4000, but the service is handed z = 0.
  EXPECT_EQ(modeler.columns[0], (T_POINT3D{6000, 6000, 0}));
  EXPECT_EQ(modeler.names[0], "KZ1");
  // A column already stands at this point and a further one is still added: 12 + 1.
  EXPECT_EQ(CountOfType(101), 13);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), Text("IDS_MAIN_RIBBON_MEMB_CreateMemb"));
}

TEST_F(TestCreateTest, APolygonClosedOnItsFirstVertexMakesOneSlabThroughTheVerticesInPickOrder) {
  Open(kSlabKind, 1);
  const std::vector<T_PIXEL> picks{{300, 300}, {340, 300}, {340, 260}};
  for (const T_PIXEL& p : picks) Click(p);
  // Clicking the first vertex again closes the polygon and adds no vertex, so the printed count
  // stays 3.
  Click(picks[0]);
  EXPECT_EQ(printer.lines.back(), "OnPick: 3");
  const auto slabs = MembersOfType(301);
  ASSERT_EQ(slabs.size(), 1u);
  ASSERT_EQ(slabs[0]->nodes.size(), 3u);
  // For slabs and walls nSectK is checked against the thickness key, not a section key.
  EXPECT_EQ(slabs[0]->nSectK, kThik);
  for (size_t i = 0; i < picks.size(); ++i) {
    const T_PONT_D* p = DB()->GetClassPont()->Find(slabs[0]->nodes[i]);
    ASSERT_NE(p, nullptr);
    // Exact comparison works because a pixel is a whole 32 mm: 340 gives 6000 - 60 * 32 = 4080.
    EXPECT_EQ(p->x, 6000 + (picks[i].x - 400) * 32.0);
    EXPECT_EQ(p->y, 9000 - (picks[i].y - 400) * 32.0);
  }
}

TEST_F(TestCreateTest, ARectangleSplitByTheColumnGridMakesOneSlabPerBayInOneStep) {
  Open(kSlabKind, 2);
  // Both clicks snap to corner columns. The rectangle spans 2 bays along x and 3 along y, hence
  // the 6 slabs.
  Click(PixelOf(0, 0));
  Click(PixelOf(12000, 18000));
  EXPECT_TRUE(boxes.empty());
  const auto slabs = MembersOfType(301);
  ASSERT_EQ(slabs.size(), 6u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
  // The first bay runs from the corner along both edges.
  EXPECT_EQ(slabs[0]->nodes.size(), 4u);
  // The slab reuses the column nodes 1, 2, 4 and 5. Their order is left open, so each key is
  // searched for.
  for (UINT k : {NodeAt(0, 0), NodeAt(1, 0), NodeAt(0, 1), NodeAt(1, 1)})
    EXPECT_NE(std::find(slabs[0]->nodes.begin(), slabs[0]->nodes.end(), k), slabs[0]->nodes.end());
}

TEST_F(TestCreateTest, TheColumnGridSplitReadsTheColumnsOfTheViewsStoryNotTheCurrentOne) {
  // 2F has no columns, so a split that read the current story could not find the grid and would
  // make no slabs.
  DB()->GetClassStor()->SetCurStor(k2F);  // the view still shows 1F
  ASSERT_EQ(view.GetStory(), k1F);
  Open(kSlabKind, 2);
  Click(PixelOf(0, 0));
  Click(PixelOf(12000, 18000));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(CountOfType(301), 6);
}

TEST_F(TestCreateTest, AGridWithAnInnerColumnMissingShowsTheCountMessageAndMakesNothing) {
  Change([&] { DB()->GetClassMemb()->PrivateDel(NodeAt(1, 1)); });
  Open(kSlabKind, 2);
  // Counted after the column is removed, so the later comparison shows that the failed attempt
  // left no stray nodes behind.
  const size_t nodes = DB()->GetClassPont()->GetRecords().size();
  Click(PixelOf(0, 0));
  Click(PixelOf(12000, 18000));
  EXPECT_EQ(boxes, (std::vector<std::string>{Text("IDS_MAIN_TESTCREATE_ERROR_COLUMN_NUM_IS_NOT_RIGHT")}));
  EXPECT_EQ(CountOfType(301), 0);
  EXPECT_EQ(DB()->GetClassPont()->GetRecords().size(), nodes);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 0);
}

TEST_F(TestCreateTest, AWindowOverColumnsInARowMakesOneBeamFromTheFirstToTheLast) {
  struct Case {
    double dMiddleY;  // where the middle column of the row y = 0 stands
    int nBeams;
    const char* szLine;
  };
  for (const Case& c : {Case{0, 1, nullptr}, Case{3000, 0, "선택된 점 중에서 일직선 상에 있지 않은 점이 있습니다."}}) {
    SCOPED_TRACE(c.dMiddleY);
    Reset();
    // Moves the middle node by storing a changed copy of its record; the column follows because it
    // refers to the node by key. With 0 the record stays as it was, so both cases take the same
    // path.
    Change([&] { DB()->GetClassPont()->PrivateModify(NodeAt(1, 0), [&] {
      T_PONT_D p = *DB()->GetClassPont()->Find(NodeAt(1, 0));
      p.y = c.dMiddleY;
      return p;
    }()); });
    Open(kBeamKind, 3);
    // The window covers pixel rows 556 to 712. It holds the middle column at y = 0 (681) as well
    // as at y = 3000 (587), but not the row y = 6000 (493), so three columns are selected in both
    // cases.
    Drag(PixelOf(-1000, 4000), PixelOf(13000, -1000));
    const auto beams = MembersOfType(201);
    ASSERT_EQ(static_cast<int>(beams.size()), c.nBeams);
    if (c.nBeams) {
      EXPECT_EQ(beams[0]->nodes[0], NodeAt(0, 0));
      EXPECT_EQ(beams[0]->nodes[1], NodeAt(2, 0));
    } else {
      EXPECT_EQ(printer.lines.back(), c.szLine);
    }
  }
}

TEST_F(TestCreateTest, TracingLinePicksMakeABeamBetweenCrossings) {
  struct Case {
    int nMethod;
    bool bDrag;
    T_PIXEL a, b;  // press and release
    UINT nFrom, nTo;
  };
  // Method 5, a click on the line y = 6000 between its crossings with x = 0 and x = 6000;
  // method 4, a window over the crossings of the row y = 0.
  for (const Case& c : {Case{5, false, PixelOf(3000, 6000), PixelOf(3000, 6000), NodeAt(0, 1), NodeAt(1, 1)},
                        Case{4, true, PixelOf(-1000, 1000), PixelOf(13000, -1000), NodeAt(0, 0), NodeAt(2, 0)}}) {
    SCOPED_TRACE(c.nMethod);
    Reset();
    Open(kBeamKind, c.nMethod);
    if (c.bDrag)
      Drag(c.a, c.b);
    else
      Click(c.a);
    const auto beams = MembersOfType(201);
    ASSERT_EQ(beams.size(), 1u);
    // The crossings coincide with column nodes, and the beam takes those nodes instead of making
    // new ones. In the window case it runs from the first crossing to the last, past the middle
    // one.
    EXPECT_EQ(beams[0]->GetPontI(), c.nFrom);
    EXPECT_EQ(beams[0]->GetPontJ(), c.nTo);
    EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
  }
}

TEST_F(TestCreateTest, ARectangleMakesOneSlabOnItsFourCorners) {
  Open(kSlabKind, 0);
  // The two clicks are opposite corners; the tool derives the other two. The square is 40 pixels,
  // or 1280 mm, wide and lies away from the columns.
  Click(T_PIXEL{300, 300});
  Click(T_PIXEL{340, 260});
  const auto slabs = MembersOfType(301);
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(slabs[0]->nodes.size(), 4u);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
}

TEST_F(TestCreateTest, TooFewPointsInTheWindowAreReportedAndMakeNothing) {
  struct Case {
    int nMethod;
    const char* szLine;
  };
  for (const Case& c : {Case{2, "Number of selected points must be at least two!"},
                        Case{3, "Number of selected columns must be at least two!"},
                        Case{4, "Number of tracing line points must be at least two!"}}) {
    SCOPED_TRACE(c.nMethod);
    Reset();
    Open(kBeamKind, c.nMethod);
    // The same window serves the three methods, which gather points, columns and crossings in
    // turn; each finds one and prints its own line.
    Drag(PixelOf(-1000, 1000), PixelOf(1000, -1000));  // one column, one crossing
    EXPECT_EQ(printer.lines.back(), c.szLine);
    EXPECT_EQ(CountOfType(201), 0);
  }
}

TEST_F(TestCreateTest, WallsJoinTheEndColumnsOfEveryTracingLineAndRetainingWallsMakeNothing) {
  for (auto [nKind, nType, nCount] : {std::tuple{kWallKind, 202, 7}, std::tuple{kRetainingKind, 208, 0}}) {
    SCOPED_TRACE(nType);
    Reset();
    Open(nKind, 1);
    // The window takes in the whole drawing: 3 vertical and 4 horizontal lines give one wall each,
    // 7 in all, in one step. The same drag makes nothing for the retaining kind.
    Drag(T_PIXEL{1, 1}, T_PIXEL{kSize - 1, kSize - 1});
    const auto walls = MembersOfType(nType);
    ASSERT_EQ(static_cast<int>(walls.size()), nCount);
    if (nCount) {
      EXPECT_EQ(walls[0]->nSectK, kThik);
      EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
    }
  }
}

TEST_F(TestCreateTest, ColumnsAtCrossingsNeedADragAndComeInOneUndoStep) {
  Open(kColumnKind, 0);
  Click(PixelOf(0, 0));
  EXPECT_EQ(CountOfType(101), 12);
  // The window holds the crossings of x = 0 and 6000 with y = 0 and 6000. These four points
  // already carry columns, and four more are added: 12 + 4 = 16.
  Drag(PixelOf(-1000, 7000), PixelOf(7000, -1000));
  EXPECT_EQ(CountOfType(101), 16);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(DB()->GetUndoCtrl()->GetCmdUndo(), Text("IDS_MAIN_RIBBON_MEMB_CreateMemb"));
  DB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(CountOfType(101), 12);
}

TEST_F(TestCreateTest, ClosedBaysOfBeamsBecomeSlabs) {
  Open(kBeamKind, 0);
  // Four beams round the bay (0, 0) - (6000, 6000).
  const T_PIXEL c[] = {PixelOf(0, 0), PixelOf(6000, 0), PixelOf(6000, 6000), PixelOf(0, 6000)};
  // One open dialog serves all four beams, since the picking starts afresh after every pair of
  // clicks. The modulo joins the last corner back to the first and closes the bay.
  for (int i = 0; i < 4; ++i) {
    Click(c[i]);
    Click(c[(i + 1) % 4]);
  }
  ASSERT_EQ(CountOfType(201), 4);
  dlg->OnKindChanged(kSlabKind);
  dlg->OnMethodChanged(3);
  Drag(PixelOf(-1000, 7000), PixelOf(7000, -1000));
  const auto slabs = MembersOfType(301);
  ASSERT_EQ(slabs.size(), 1u);
  EXPECT_EQ(slabs[0]->nodes.size(), 4u);
}

// ---------------------------------------------------------------------------------------------
// The dialog's state

TEST_F(TestCreateTest, EachKindRemembersItsMethodAndEveryChangeSwapsTheOneStatePushed) {
  CTestCreateMembDlg& d = Open();
  EXPECT_EQ(d.GetKind(), 101);
  EXPECT_EQ(d.GetSectKey(), kSect);
  EXPECT_EQ(d.GetThikKey(), kThik);
  EXPECT_TRUE(d.IsSectRowShown());
  // The views' own state plus the one the dialog pushed. The depth must stay 2 through the changes
  // below: a 3 would mean that an old state was left under the new one.
  EXPECT_EQ(StackDepth(), 2);
  CViewStatusBase* pTop = CViewStatusMgr::GetInstance(&doc)->GetTop();
  EXPECT_NE(dynamic_cast<CViewStatusDefault*>(pTop), nullptr);
  d.OnKindChanged(kBeamKind);
  EXPECT_EQ(StackDepth(), 2);
  EXPECT_NE(dynamic_cast<CViewStatusGet2Pos3D*>(CViewStatusMgr::GetInstance(&doc)->GetTop()), nullptr);
  d.OnMethodChanged(3);
  EXPECT_EQ(StackDepth(), 2);
  d.OnKindChanged(kSlabKind);
  // The slab kind starts at its own method 0; the 3 chosen for beams is not carried over and
  // returns with the beam kind below.
  EXPECT_EQ(d.GetMethod(), 0);
  EXPECT_TRUE(d.IsThikRowShown());
  EXPECT_FALSE(d.IsSectRowShown());
  d.OnKindChanged(kBeamKind);
  EXPECT_EQ(d.GetMethod(), 3);
  EXPECT_EQ(d.GetMethodIndex(), 3);
  EXPECT_EQ(StackDepth(), 2);
  // Ticking Type hands the mouse back to the views' own state and greys the combos.
  d.OnTypeCheck(true);
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_FALSE(d.IsKindEnabled());
  EXPECT_FALSE(d.IsMethodEnabled());
  d.OnTypeCheck(false);
  EXPECT_EQ(StackDepth(), 2);
  EXPECT_TRUE(d.IsKindEnabled());
  // Closing the window takes the pushed state off the stack, leaving the views' own. TearDown
  // destroys the dialog after that, with nothing left to pop.
  d.PostNcDestroy();
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_FALSE(d.IsPushed());
}

TEST_F(TestCreateTest, TheTablesGiveTheDefaultNamesRowsAndMethodLists) {
  EXPECT_EQ(CTestCreateMembDlg::GetKinds().size(), 10u);
  struct Case {
    int nKind;
    const char* szName;
    size_t nMethods;
    int nDropWidth;
  };
  for (const Case& c : {Case{101, "KZ1", 2, 180}, Case{201, "KL1", 6, 180}, Case{202, "Q1", 7, 180},
                        Case{208, "", 7, 180}, Case{301, "LB1", 5, 200}, Case{400, "", 5, 200}}) {
    SCOPED_TRACE(c.nKind);
    EXPECT_EQ(CTestCreateMembDlg::GetDefaultName(c.nKind), c.szName);
    EXPECT_EQ(CTestCreateMembDlg::GetMethods(c.nKind).size(), c.nMethods);
    EXPECT_EQ(CTestCreateMembDlg::GetDropWidth(c.nKind), c.nDropWidth);
  }
  Open().OnMoreButton();
  EXPECT_EQ(boxes, (std::vector<std::string>{"Comming Soon!"}));
}

TEST_F(TestCreateTest, LineEndsAreTheExtremePointsOfPointsInOneLine) {
  int a = -1, b = -1;
  // The results are indexes into the list, not positions: the extremes x = -5 and x = 30 stand at
  // 3 and 2, so the points need not come sorted.
  EXPECT_TRUE(CTestCreateMembDlg::FindLineEnds({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}, {-5, 0, 0}, {5, 0, 0}}, a, b));
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  // The third point lies 1 beside the line through the other two, which is enough to refuse.
  EXPECT_FALSE(CTestCreateMembDlg::FindLineEnds({{0, 0, 0}, {10, 0, 0}, {5, 1, 0}}, a, b));
}

}  // namespace
