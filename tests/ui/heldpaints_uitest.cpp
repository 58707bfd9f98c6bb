// A window whose paints are held repaints nothing when asked to at once, and sends nothing to the
// display for it: the toolkit's own repaint waits for the display server to finish everything
// sent so far, even when it then paints nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "platform/ui/heldpaints.h"
#include "ui/toolkitfixture.h"

namespace {

// The number of the next request the toolkit's connection to the display sends.
class CRequestCounter {
 public:
  CRequestCounter() {
    auto display = Function<void* (*)()>("gdk_display_get_default");
    auto xdisplay = Function<void* (*)(void*)>("gdk_x11_display_get_xdisplay");
    m_next = Function<unsigned long (*)(void*)>("XNextRequest");
    m_pDisplay = display && xdisplay ? xdisplay(display()) : nullptr;
  }
  bool IsReady() const { return m_pDisplay && m_next; }
  unsigned long Next() const { return m_next(m_pDisplay); }

 private:
  template <typename F>
  static F Function(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
  }
  void* m_pDisplay = nullptr;
  unsigned long (*m_next)(void*) = nullptr;
};

using HeldPaintsTest = ToolkitTest;

TEST_F(HeldPaintsTest, AHeldWindowsRepaintSendsNothingAndAWindowLetGoRepaintsAsTheToolkits) {
  CRequestCounter requests;
  ASSERT_TRUE(requests.IsReady()) << "the toolkit is not on an X display";
  auto* frame = new wxFrame(nullptr, wxID_ANY, "held", wxDefaultPosition, wxSize(300, 200));
  auto* held = new THeldPaints<wxPanel>(frame, wxID_ANY, wxPoint(0, 0), wxSize(150, 200));
  auto* plain = new wxPanel(frame, wxID_ANY, wxPoint(150, 0), wxSize(150, 200));
  frame->Show();

  frame->Freeze();
  held->Refresh();
  plain->Refresh();
  const unsigned long before = requests.Next();
  held->Update();
  const unsigned long afterHeld = requests.Next();
  plain->Update();
  const unsigned long afterPlain = requests.Next();
  frame->Thaw();
  held->Refresh();
  const unsigned long beforeLetGo = requests.Next();
  held->Update();
  const unsigned long afterLetGo = requests.Next();
  frame->Destroy();

  EXPECT_EQ(afterHeld, before) << "a held window waits for the display";
  EXPECT_GT(afterPlain, afterHeld) << "the toolkit's repaint of a held window waits for the display";
  EXPECT_GT(afterLetGo, beforeLetGo) << "a window let go repaints as the toolkit's does";
}

}  // namespace
