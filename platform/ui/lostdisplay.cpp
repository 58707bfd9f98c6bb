#include "lostdisplay.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

namespace calyra::ui {
namespace {

XIOErrorHandler g_toolkitHandler = nullptr;
std::atomic<bool> g_bEntered{false};

std::function<void()>& LastWords() {
  static std::function<void()> fn;
  return fn;
}

int OnDisplayLost(Display* pDisplay) {
  // Once: should the last words touch the display after all, the second error goes straight on.
  if (!g_bEntered.exchange(true)) {
    try {
      if (const std::function<void()>& fn = LastWords()) fn();
    } catch (...) {
    }
  }
  if (g_toolkitHandler) return g_toolkitHandler(pDisplay);
  _exit(1);
}

}  // namespace

void InstallLostDisplayHandler(std::function<void()> fn) {
  LastWords() = std::move(fn);
  const XIOErrorHandler previous = XSetIOErrorHandler(&OnDisplayLost);
  if (previous != &OnDisplayLost) g_toolkitHandler = previous;
}

}  // namespace calyra::ui
