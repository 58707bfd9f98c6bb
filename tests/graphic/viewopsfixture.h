// A render view over the picture tests' model (tests/graphic/scenefixture.h) without a window,
// with the modal dialogs answered by the test and the message output recorded.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/dbdoc.h"
#include "platform/db/viewctrl.h"
#include "src/command/commandwnd.h"
#include "src/graphic/grenderview.h"
#include "tests/command/commandline_fakes.h"
#include "tests/graphic/scenefixture.h"
#include "tests/recorders.h"

namespace viewopsfixture {

using namespace scenefixture;

class ViewOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildModel(*doc.GetMDBCtrl()->GetDB());
    doc.AddView(&view);
    view.OnInitialUpdate();
    line = wnd.GetCommandLineEdit();
    CMsgPrinter::SetPrinter(&printer);
    SetModalHandler([this](const ModalRequest& r) {
      requests.push_back(r);
      return answer ? answer(r) : ModalResult{};
    });
  }
  void TearDown() override {
    SetModalHandler(nullptr);
    CMsgPrinter::SetPrinter(nullptr);
    doc.RemoveView(&view);
  }
  // Draws the picture and puts the camera of the fixture on it.
  void DrawFixtureCamera() {
    view.DrawScene(canvas);
    LookDown(view.GetScene());
    view.DrawScene(canvas);
  }
  void Click(const T_PIXEL& p, bool bAlt = false) {
    view.OnLButtonDown(p.x, p.y, bAlt);
    view.OnLButtonUp(p.x, p.y, bAlt);
  }
  void Drag(const T_PIXEL& a, const T_PIXEL& b) {
    view.OnLButtonDown(a.x, a.y, false);
    view.OnMouseMove((a.x + b.x) / 2, (a.y + b.y) / 2, true);
    view.OnMouseMove(b.x, b.y, true);
    view.OnLButtonUp(b.x, b.y, false);
  }
  DB_CDataBase* DB() { return doc.GetMDBCtrl()->GetDB(); }
  CViewCtrl* Selection() { return DB()->GetViewCtrl(); }
  bool MembSelected(UINT k) { return Selection()->IsSelected(CViewCtrl::SEL_MEMB, k) != FALSE; }
  bool PontSelected(UINT k) { return Selection()->IsSelected(CViewCtrl::SEL_PONT, k) != FALSE; }
  // The pixel of a 1F node (its plane lies at 4000) under the last drawing.
  T_PIXEL At(double x, double y) { return view.GetScene().WorldToScreen(C3DPoint(x, y, 4000)); }

  CTempProfile profile;
  CRecordingPort port;
  RecPrinter printer;
  CDBDoc doc;
  GRenderView view;
  CCommandWnd wnd;
  CCommandLineEdit* line = nullptr;
  CRecordingCanvas canvas{kSize, kSize};
  std::vector<ModalRequest> requests;
  std::function<ModalResult(const ModalRequest&)> answer;
};

}  // namespace viewopsfixture
