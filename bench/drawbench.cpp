// Speed of the drawn model view: builds the kernel benchmark's building (20 stories on a 50 x 50
// grid of beams, about 100,000 members) in a model document and draws it through the program's
// model view (GRenderView, with the display and snap switches a new view has) offscreen onto the
// toolkit canvas into a 1600 x 1000 back buffer, as the view's window does: the plan view of one
// story, the story view of every story, and one mouse move over the cached picture (the blit and
// the cross-hair and rubber line drawn over it). Each figure is the median of several runs. It
// then moves one member in a step and reports how many model records the next drawing read again.
// A third argument names a folder for the pictures drawn (plan.png, story.png).
//
// Then the plan view of one story of 4,900 beams in models of about 10,000, 100,000 and 1,000,000
// members (2, 20 and 204 stories alike): its full redraw, and the same drawing calls recorded
// from it and replayed onto the same canvas alone (what the drawing itself costs), with the
// slope of the redraw's time over the model size on a log-log scale. A fourth argument gives
// other story counts, separated by commas ("2,20" leaves the largest model out).
//
// After the drawing of the first building, the member table window over its members (the grid
// made and painted, a page scrolled) and the frame-force diagram of a result of 10,000 beams.
// Needs an X display (scripts/bench runs it under Xvfb when there is none); never part of the tests.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/benchmodel.h"
#include "platform/base/updatebus.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbchange.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modeler2.h"
#include "platform/db/undoctrl.h"
#include "platform/db/unitctrl.h"
#include "platform/ui/wxcanvas.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/grenderview.h"
#include "src/graphic/modelscene.h"
#include "src/graphic/resultdiagram.h"
#include "platform/db/modeltablegrids.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultfixture.h"
#include "src/app/ui/gridtablewnd.h"

#include <nlohmann/json.hpp>
#include <wx/frame.h>

namespace {
using bench::Build;
using bench::Clock;
using bench::MedianMs;

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;

double OnceMs(const std::function<void()>& fn) { return MedianMs(1, fn); }

std::vector<std::string> FaceNames() {
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  return {opt.GetFont(0).strFaceName, opt.GetFont(1).strFaceName};
}

// The picture of the back buffer as a PNG in the folder, when one was given.
void SavePicture(const wxBitmap& bmp, const std::string& folder, const char* name) {
  if (folder.empty()) return;
  const std::string path = folder + "/" + name;
  if (!bmp.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG))
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// A canvas that keeps every drawing call as it came, batches included, to replay them onto
// another canvas.
class CTapeCanvas : public ICanvas {
 public:
  CTapeCanvas(int w, int h, const ICanvas& measure) : m_w(w), m_h(h), m_measure(measure) {}
  int GetWidth() const override { return m_w; }
  int GetHeight() const override { return m_h; }
  void SetPen(const CCanvasPen& pen) override {
    m_tape.push_back([pen](ICanvas& c) { c.SetPen(pen); });
  }
  void SetBrush(const CCanvasBrush& brush) override {
    m_tape.push_back([brush](ICanvas& c) { c.SetBrush(brush); });
  }
  void SetFont(const CCanvasFont& font) override {
    m_tape.push_back([font](ICanvas& c) { c.SetFont(font); });
  }
  void DrawLine(double x1, double y1, double x2, double y2) override {
    m_tape.push_back([=](ICanvas& c) { c.DrawLine(x1, y1, x2, y2); });
  }
  void DrawPolyline(const std::vector<CCanvasPoint>& pts) override {
    m_tape.push_back([pts](ICanvas& c) { c.DrawPolyline(pts); });
  }
  void DrawPolygon(const std::vector<CCanvasPoint>& pts) override {
    m_tape.push_back([pts](ICanvas& c) { c.DrawPolygon(pts); });
  }
  void DrawEllipse(double x, double y, double w, double h) override {
    m_tape.push_back([=](ICanvas& c) { c.DrawEllipse(x, y, w, h); });
  }
  void FillRectGradientV(double x, double y, double w, double h, const CCanvasColor& top,
                         const CCanvasColor& bottom) override {
    m_tape.push_back([=](ICanvas& c) { c.FillRectGradientV(x, y, w, h, top, bottom); });
  }
  void SetPixel(int x, int y, const CCanvasColor& color) override {
    m_tape.push_back([=](ICanvas& c) { c.SetPixel(x, y, color); });
  }
  void DrawText(double x, double y, const std::string& text, double angle) override {
    m_tape.push_back([=](ICanvas& c) { c.DrawText(x, y, text, angle); });
  }
  void GetTextExtent(const std::string& text, double& w, double& h) const override {
    m_measure.GetTextExtent(text, w, h);
  }
  void DrawSegments(const std::vector<CCanvasPoint>& ends) override {
    m_tape.push_back([ends](ICanvas& c) { c.DrawSegments(ends); });
  }
  void DrawEllipses(const std::vector<CCanvasPoint>& centres, double rx, double ry) override {
    m_tape.push_back([=](ICanvas& c) { c.DrawEllipses(centres, rx, ry); });
  }
  // The page calls: the model pictures measured here make none.
  void DrawTextInRect(double, double, double, double, const std::string&, int) override {}
  void DrawArc(double, double, double, double, const CCanvasPoint&, const CCanvasPoint&) override {}
  void DrawPicture(const CCanvasPicture&, double, double, double, double) override {}
  void Save() override {}
  void Restore() override {}
  void Scale(double, double) override {}
  void Translate(double, double) override {}
  void Rotate(double) override {}
  void ClipRect(double, double, double, double) override {}
  void Replay(ICanvas& c) const {
    for (const auto& call : m_tape) call(c);
  }
  size_t GetCallCount() const { return m_tape.size(); }

 private:
  int m_w, m_h;
  const ICanvas& m_measure;
  std::vector<std::function<void(ICanvas&)>> m_tape;
};

// The building of nStories stories, each the same 4,900 beams on a 50 x 50 grid of 2,500 nodes:
// the first story made by the geometry service, the others copies of its records (a step per
// story, its undo dropped, so that the largest model never holds a second copy).
void BuildStories(DB_CDataBase& db, int nStories) {
  Build(db, 1, 50, 3000);
  db.GetUndoCtrl()->Clear();
  CClassStor* stor = db.GetClassStor();
  CClassPont* pont = db.GetClassPont();
  CClassMemb* memb = db.GetClassMemb();
  std::vector<UINT> stories, ponts, membs;
  stor->GetKeyListWithoutBase(stories);
  const UINT first = stories.front();
  pont->GetKeyList(ponts);
  memb->GetKeyList(membs);
  for (int s = 1; s < nStories; ++s) {
    CDBCommandGuard step(&db, "story");
    T_STOR_D st;
    st.dHeight = 3000;
    st.strName = std::to_string(s + 1) + "F";
    const UINT sk = stor->GetNewKey();
    stor->PrivateAdd(sk, st);
    const double dz = stor->GetStorStartLevel(sk) - stor->GetStorStartLevel(first);
    std::unordered_map<UINT, UINT> keyOf;
    for (UINT k : ponts) {
      T_PONT_D r = *pont->Find(k);
      r.nStorK = sk;
      r.nNo = pont->GetNewNo();
      const UINT nk = pont->GetNewKey();
      pont->PrivateAdd(nk, r);
      keyOf[k] = nk;
    }
    for (UINT k : membs) {
      T_MEMB_D r = *memb->Find(k);
      r.nStorK = sk;
      r.nNo = memb->GetNewNo();
      for (UINT& n : r.nodes) n = keyOf[n];
      for (T_POINT3D& c : r.coords) c.z += dz;
      memb->PrivateAdd(memb->GetNewKey(), r);
    }
    step.Commit();
    db.GetUndoCtrl()->Clear();
  }
}

struct T_SIZE_FIGURES {
  UINT nMembs = 0;
  double redrawMs = 0, replayMs = 0, firstMs = 0;
  size_t nCalls = 0;
};

// The plan view of the story in the middle of a building of nStories stories.
T_SIZE_FIGURES PlanOfOneStory(int nStories) {
  T_SIZE_FIGURES f;
  CUnitCtrl::ResetDocSettings();
  CDBDoc doc;
  DB_CDataBase& db = *doc.GetMDBCtrl()->GetDB();
  BuildStories(db, nStories);
  f.nMembs = db.GetClassMemb()->GetCount();
  std::vector<UINT> stories;
  db.GetClassStor()->GetKeyListWithoutBase(stories);
  db.GetClassStor()->SetCurStor(stories[stories.size() / 2]);
  GRenderView::Set3DModelModeST(FALSE);
  GRenderView view;
  doc.AddView(&view);
  view.OnInitialUpdate();
  wxBitmap back(kWidth, kHeight, 24);
  auto draw = [&] {
    CWxCanvas canvas(back, FaceNames());
    view.DrawScene(canvas);
  };
  f.firstMs = OnceMs(draw);
  f.redrawMs = MedianMs(15, draw);
  // The same drawing calls, recorded once and replayed onto the canvas alone.
  CTapeCanvas tape = [&] {
    CWxCanvas measure(back, FaceNames());
    CTapeCanvas t(kWidth, kHeight, measure);
    view.DrawScene(t);
    return t;
  }();
  f.nCalls = tape.GetCallCount();
  f.replayMs = MedianMs(15, [&] {
    CWxCanvas canvas(back, FaceNames());
    tape.Replay(canvas);
  });
  doc.RemoveView(&view);
  return f;
}

void RunSizes(const std::vector<int>& storyCounts) {
  std::vector<T_SIZE_FIGURES> rows;
  for (int n : storyCounts) rows.push_back(PlanOfOneStory(n));
  std::printf("\nplan view of one story of 4,900 beams by model size (medians of 15)\n");
  std::printf("%10s %12s %12s %12s %12s %10s\n", "members", "first ms", "redraw ms", "replay ms", "redraw/rep",
              "calls");
  for (const T_SIZE_FIGURES& r : rows)
    std::printf("%10u %12.1f %12.2f %12.2f %12.2f %10zu\n", r.nMembs, r.firstMs, r.redrawMs, r.replayMs,
                r.redrawMs / r.replayMs, r.nCalls);
  if (rows.size() < 2) return;
  // Least squares of log(time) over log(members).
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const T_SIZE_FIGURES& r : rows) {
    const double x = std::log(r.nMembs), y = std::log(r.redrawMs);
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  const double n = static_cast<double>(rows.size());
  const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  std::printf("  largest against smallest model: %.2f (target 1.5); log-log slope %.3f (target 0.05)\n",
              rows.back().redrawMs / rows.front().redrawMs, slope);
}

// Reads the cells of one screen of the grid (40 rows from nFirst) as its painting asks for them.
size_t ReadScreen(wxGrid* grid, int nFirst) {
  size_t n = 0;
  wxGridTableBase* table = grid->GetTable();
  for (int r = nFirst; r < std::min(nFirst + 40, grid->GetNumberRows()); ++r)
    for (int c = 0; c < grid->GetNumberCols(); ++c) n += table->GetValue(r, c).length();
  return n;
}

// The member table window over the model's members: the grid given to the window and the cells of
// its first screen read through the window's table, as the table command opens it and its first
// painting asks; then the cells of one screen in the middle, as a scroll asks for them.
void RunMemberTable(CDBDoc& doc) {
  DB_CDataBase& db = *doc.GetMDBCtrl()->GetDB();
  CDBDoc::m_pDBDoc = &doc;
  auto* frame = new wxFrame(nullptr, wxID_ANY, "member table", wxDefaultPosition, wxSize(1200, 800));
  auto* panel = new CGridTablePanel(frame);
  frame->Show();
  wxGrid* grid = panel->GetGridCtrl();
  const double openMs = MedianMs(5, [&] {
    panel->SetGrid(&doc, MakeModelTableGrid(&db, EModelGrid::Member));
    ReadScreen(grid, 0);
  });
  int page = 0;
  const double scrollMs = MedianMs(21, [&] {
    const int nRows = grid->GetNumberRows();
    ReadScreen(grid, nRows / 2 + (page++ % 5) * 40);
  });
  const int nRows = grid->GetNumberRows();
  frame->Destroy();
  std::printf("\n%-58s %10s %10s\n", "member table window (medians)", "ms", "target ms");
  std::printf("%-58s %10.1f %10d\n", "open: the grid made, the cells of its first screen read", openMs, 500);
  std::printf("%-58s %10.1f %10s\n", "the cells of one screen in the middle read", scrollMs, "-");
  std::printf("  rows: %d\n", nRows);
}

// The frame-force diagram of a result of nBeams beams (a grid of 100 beams a row, each with its
// nine stations of moment), drawn through the result diagram onto the toolkit canvas.
void RunFrameForces(int nBeams, const std::string& pictures) {
  using nlohmann::json;
  const int nPerRow = 100, nRows = (nBeams + nPerRow - 1) / nPerRow;
  json nodes = json::array(), elems = json::array(), membs = json::array(), rows = json::array();
  auto nodeKey = [&](int i, int j) { return j * (nPerRow + 1) + i + 1; };
  for (int j = 0; j < nRows; ++j)
    for (int i = 0; i <= nPerRow; ++i)
      nodes.push_back({{"key", nodeKey(i, j)}, {"x", 1.0 * i}, {"y", 1.0 * j}, {"z", 0.0}, {"storyKey", 1}});
  for (int k = 1; k <= nBeams; ++k) {
    const int i = (k - 1) % nPerRow, j = (k - 1) / nPerRow;
    const int a = nodeKey(i, j), b = nodeKey(i + 1, j);
    elems.push_back({{"key", k}, {"elemType", 1}, {"materialKey", 1}, {"sectionKey", 1}, {"nodes", {a, b}},
                     {"curve", false}, {"curveKey", 0}, {"storyKey", 1}, {"elemKind", 0},
                     {"analysisMemberKey", k}, {"memberKey", k}, {"beta", 0.0}});
    json m{{"key", k}, {"membType", 201}, {"storyKey", 1}, {"nodes", {a, b}}, {"elems", {k}},
           {"corners", json::array()}, {"length", 1.0}, {"memberKey", k}, {"materialType", "C"}};
    for (const char* f : {"value", "basement", "cantilever", "roof", "transfer", "basementSupportBeam",
                          "basementAxialBeam", "horiSupportBeam", "coreWall", "basementDir", "twoLine",
                          "groundBeam", "slabOnGround", "tapered", "stepped"})
      m[f] = 0;
    for (const char* f : {"foundation", "transferMember", "pedestal"}) m[f] = false;
    membs.push_back(std::move(m));
    json v = json::array();
    for (size_t n = 0; n < T_STRG_D::kCount; ++n) {
      const double x = static_cast<double>(n / T_STRG_D::kPerSegment + (n % T_STRG_D::kPerSegment >= 6)) / 8.0;
      v.push_back(1000.0 * (1 + k % 7) * x * (1.0 - x));
    }
    rows.push_back({{"key", k}, {"setKey", 1}, {"entityKey", k}, {"values", std::move(v)}});
  }
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "bench"}, {"state", "done"}, {"families", {"static"}}}},
           {"tables",
            {{"PSTOR", {{{"key", 1}, {"name", "1F"}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}}}},
             {"PNODE", nodes},
             {"PELEM", elems},
             {"PMEMB", membs},
             {"PSTLD", {{{"key", 1}, {"type", "D"}, {"name", "DL"}}}}}},
           {"sets",
            {{{"key", 1}, {"kind", 1}, {"caseKey", 1}, {"stage", 0}, {"family", "static"}, {"values", {{"STRG", rows}}}}}}};
  CMDBCtrl mdb;
  std::string error;
  if (!CResultFixture::LoadText(doc.dump(), "bench.json", mdb, error)) {
    std::fprintf(stderr, "result not loaded: %s\n", error.c_str());
    return;
  }
  CPostCtrl post(mdb.GetDBPost());
  T_PLCOM_D lc;
  if (!post.MakeLoadComb(1, 1, lc) || !post.SelectLoadComb(lc, 0, 0)) return;
  const double sx = (kWidth - 40.0) / nPerRow, sy = (kHeight - 40.0) / std::max(nRows, 1);
  CResultDiagram diagram(mdb.GetDBPost(), post, [&](const C3DPoint& p) {
    return CCanvasPoint{20.0 + p.x * sx, 20.0 + p.y * sy};
  });
  T_RESULT_VIEW_SETTING s;
  s.nMode = T_RESULT_VIEW_SETTING::MODE_FRAME_FORCE;
  s.nCaseK = 1;
  s.nComponent = 5;
  s.dScale = 0.2;
  wxBitmap back(kWidth, kHeight, 24);
  auto draw = [&](bool bValues) {
    s.bValues = bValues;
    CWxCanvas canvas(back, FaceNames());
    diagram.Draw(canvas, s);
  };
  const double plainMs = MedianMs(5, [&] { draw(false); });
  const double valuesMs = MedianMs(5, [&] { draw(true); });
  SavePicture(back, pictures, "forces.png");
  std::printf("\n%-58s %10s %10s\n", "frame-force diagram (medians)", "ms", "target ms");
  std::printf("%-58s %10.1f %10d\n", ("moment diagrams of " + std::to_string(nBeams) + " beams").c_str(), plainMs, 500);
  std::printf("%-58s %10.1f %10s\n", "the same with the values at ends and extremes", valuesMs, "-");
}

int Run(int nGrid, int nStories, const std::string& pictures) {
  CUnitCtrl::ResetDocSettings();
  CDBDoc doc;
  DB_CDataBase& db = *doc.GetMDBCtrl()->GetDB();
  const auto t0 = Clock::now();
  Build(db, nStories, nGrid, 3000);
  db.GetUndoCtrl()->Clear();
  const double buildS = std::chrono::duration<double>(Clock::now() - t0).count();
  std::printf("model: %u members, %u nodes, built in %.1f s; window %d x %d\n", db.GetClassMemb()->GetCount(),
              db.GetClassPont()->GetCount(), buildS, kWidth, kHeight);

  std::vector<UINT> stories;
  db.GetClassStor()->GetKeyListWithoutBase(stories);
  if (stories.empty()) return 1;

  // A plan view of the middle story, as the program opens one: it fits the model at its first
  // drawing and follows the model's steps.
  db.GetClassStor()->SetCurStor(stories[stories.size() / 2]);
  GRenderView::Set3DModelModeST(FALSE);
  GRenderView view;
  doc.AddView(&view);
  view.OnInitialUpdate();
  CModelScene& scene = view.GetScene();
  wxBitmap back(kWidth, kHeight, 24);
  auto draw = [&] {
    CWxCanvas canvas(back, FaceNames());
    view.DrawScene(canvas);
  };

  const double firstMs = OnceMs(draw);
  const double planMs = MedianMs(9, draw);
  SavePicture(back, pictures, "plan.png");

  // One mouse move over the cached picture: the blit of the back buffer and the cursor feedback.
  T_SCENE_CURSOR cursor;
  cursor.bCrossHair = true;
  cursor.bRubber = true;
  cursor.base = T_PIXEL{kWidth / 4, kHeight / 4};
  wxBitmap frame(kWidth, kHeight, 24);
  int step = 0;
  const double moveMs = MedianMs(51, [&] {
    cursor.land = T_PIXEL{kWidth / 2 + step % 7, kHeight / 2 + step % 5};
    cursor.cursor = cursor.land;
    ++step;
    wxMemoryDC dc(frame);
    dc.DrawBitmap(back, 0, 0, false);
    {
      CWxCanvas overlay(frame, FaceNames());
      scene.DrawOverlay(overlay, cursor);
    }
    dc.SelectObject(wxNullBitmap);
  });

  // A committed step that moves one member: the view hears of it through the document, and the
  // next drawing reads only what it changed.
  std::vector<UINT> membs;
  db.GetClassMemb()->GetKeyList(membs);
  const int readBefore = scene.GetReadCount();
  CModeler2::Instance().SetDataBase(&db);
  CModeler2::Instance().TR_MoveObjects({}, {membs.front()}, 10, 0, 0);
  CModeler2::Instance().SetDataBase(nullptr);
  const double afterStepMs = OnceMs(draw);
  const int readAfterStep = scene.GetReadCount() - readBefore;

  // The story view of every story: the view turned into a 3-D model view, from the iso
  // direction, fitted at its first drawing.
  view.Set3DModelView(TRUE);
  draw();
  const double storyMs = MedianMs(5, draw);
  SavePicture(back, pictures, "story.png");
  doc.RemoveView(&view);

  std::printf("\n%-58s %10s %10s\n", "drawing (medians)", "ms", "target ms");
  std::printf("%-58s %10.1f %10s\n", "first plan view of one story (reads the model, fits)", firstMs, "-");
  std::printf("%-58s %10.1f %10d\n", "plan view of one story, full redraw", planMs, 50);
  std::printf("%-58s %10.1f %10d\n", "story view of all stories, full redraw", storyMs, 500);
  std::printf("%-58s %10.2f %10d\n", "mouse move over the cached picture (blit + overlay)", moveMs, 5);
  std::printf("%-58s %10.1f %10s\n", "plan view redraw after a step that moved one member", afterStepMs, "-");
  std::printf("  model records read again after that step: %d\n", readAfterStep);

  RunMemberTable(doc);
  RunFrameForces(10000, pictures);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int nGrid = argc > 1 ? std::max(2, std::atoi(argv[1])) : 50;
  const int nStories = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  char arg0[] = "calyra_drawbench";
  char* wxArgv[] = {arg0, nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  wxInitAllImageHandlers();
  int rc = Run(nGrid, nStories, argc > 3 ? argv[3] : "");
  std::vector<int> storyCounts{2, 20, 204};
  if (argc > 4) {
    storyCounts.clear();
    std::stringstream list(argv[4]);
    for (std::string item; std::getline(list, item, ',');)
      if (std::atoi(item.c_str()) > 0) storyCounts.push_back(std::atoi(item.c_str()));
  }
  if (rc == 0 && !storyCounts.empty()) RunSizes(storyCounts);
  wxEntryCleanup();
  return rc;
}
