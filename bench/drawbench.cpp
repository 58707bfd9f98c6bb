// Speed of the drawn model view: builds the kernel benchmark's building (20 stories on a 50 x 50
// grid of beams, about 100,000 members) in a model document and draws it through the program's
// model view (GRenderView, with the display and snap switches a new view has) offscreen onto the
// toolkit canvas into a 1600 x 1000 back buffer, as the view's window does: the plan view of one
// story, the story view of every story, and one mouse move over the cached picture (the blit and
// the cross-hair and rubber line drawn over it). Each figure is the median of several runs. It
// then moves one member in a step and reports how many model records the next drawing read again.
// A third argument names a folder for the pictures drawn (plan.png, story.png).
// Needs an X display (scripts/bench runs it under Xvfb when there is none); never part of the tests.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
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
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "platform/ui/wxcanvas.h"
#include "src/graphic/dispoptmgr.h"
#include "src/graphic/grenderview.h"
#include "src/graphic/modelscene.h"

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
  const int rc = Run(nGrid, nStories, argc > 3 ? argv[3] : "");
  wxEntryCleanup();
  return rc;
}
