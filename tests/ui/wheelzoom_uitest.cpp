// The mouse wheel over a model view, as the X server reports it (buttons 4 and 5) and the
// toolkit delivers it: a notch up zooms in by 1.2 about the cursor, a notch down zooms out by as
// much, and the model point under the cursor stays under it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

// The X server's test extension, through the libraries the toolkit has loaded already.
class CXPointer {
 public:
  CXPointer() {
    auto open = Function<void* (*)(const char*)>("XOpenDisplay");
    m_pDisplay = open ? open(nullptr) : nullptr;
    m_motion = Function<MotionFn>("XTestFakeMotionEvent");
    m_button = Function<ButtonFn>("XTestFakeButtonEvent");
  }
  ~CXPointer() {
    if (auto close = Function<int (*)(void*)>("XCloseDisplay"); close && m_pDisplay) close(m_pDisplay);
  }
  bool IsReady() const { return m_pDisplay && m_motion && m_button; }
  void MoveTo(wxPoint screen) {
    m_motion(m_pDisplay, -1, screen.x, screen.y, 0);
    Flush();
  }
  // A press and release of the button, as one notch of the wheel (4 up, 5 down) reaches the X server.
  void Click(unsigned button) {
    m_button(m_pDisplay, button, 1, 0);
    m_button(m_pDisplay, button, 0, 0);
    Flush();
  }

 private:
  using MotionFn = int (*)(void*, int, int, int, unsigned long);
  using ButtonFn = int (*)(void*, unsigned, int, unsigned long);
  template <typename F>
  static F Function(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }
  void Flush() {
    if (auto flush = Function<int (*)(void*)>("XFlush")) flush(m_pDisplay);
  }
  void* m_pDisplay = nullptr;
  MotionFn m_motion = nullptr;
  ButtonFn m_button = nullptr;
};

TEST(WheelZoom, ANotchOfTheWheelZoomsBy1Point2AboutTheCursor) {
  Fixture f;
  CXPointer pointer;
  ASSERT_TRUE(pointer.IsReady()) << "no X test extension";
  int paints = 0, waited = 0;
  double scale0 = 0;
  wxPoint cursor;
  // Waits for the picture after a notch, then checks the zoom and the node under the cursor.
  auto expectZoom = [&](CRenderViewWnd* wnd, double factor, const char* what) {
    const double ratio = wnd->GetView()->GetScene().GetCamera().scale / scale0;
    if ((std::abs(ratio - factor) > 1e-9 || !Painted(wnd, paints)) && ++waited < 100) return false;
    waited = 0;
    EXPECT_NEAR(ratio, factor, 1e-9) << what;
    const T_DRAW_PONT_INFO* p = wnd->GetView()->GetScene().FindPoint(f.nNode00);
    EXPECT_NE(p, nullptr);
    if (!p) return true;
    EXPECT_LE(std::abs(p->x - cursor.x), 1) << what << ": the node moved from under the cursor";
    EXPECT_LE(std::abs(p->y - cursor.y), 1) << what << ": the node moved from under the cursor";
    return true;
  };
  RunSteps("calyra-ui-test-wheelzoom",
           {
               [&](CRenderViewWnd* wnd) {
                 f = BuildModel();
                 paints = wnd->GetPaintCount();
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!Painted(wnd, paints)) return false;
                 // The cursor on the node at the model's corner, well off the middle of the view.
                 const T_DRAW_PONT_INFO* p = wnd->GetView()->GetScene().FindPoint(f.nNode00);
                 EXPECT_NE(p, nullptr);
                 if (!p) return true;
                 cursor = wxPoint(p->x, p->y);
                 const wxSize size = wnd->GetClientSize();
                 EXPECT_GT(std::abs(cursor.x - size.x / 2) + std::abs(cursor.y - size.y / 2), 100);
                 pointer.MoveTo(wnd->ClientToScreen(cursor));
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (++waited < 4) return false;  // the pointer's move arrives
                 waited = 0;
                 scale0 = wnd->GetView()->GetScene().GetCamera().scale;
                 EXPECT_GT(scale0, 0.0);
                 paints = wnd->GetPaintCount();
                 pointer.Click(4);
                 return true;
               },
               [&](CRenderViewWnd* wnd) {
                 if (!expectZoom(wnd, 1.2, "wheel up")) return false;
                 paints = wnd->GetPaintCount();
                 pointer.Click(5);
                 return true;
               },
               [&](CRenderViewWnd* wnd) { return expectZoom(wnd, 1.0, "wheel down"); },
           });
}

}  // namespace
