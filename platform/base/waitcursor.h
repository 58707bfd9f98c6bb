// The wait cursor over a piece of work that blocks the window for a while: a guard on the stack
// shows it from its construction to the end of its scope. Guards nest; the window layer installs
// what shows and hides the cursor (the toolkit's busy cursor), and without it a guard only counts.
#pragma once

#include <functional>

class CWaitCursor {
 public:
  CWaitCursor();
  ~CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;

  // Called with true as the outermost guard begins and with false as it ends.
  using Handler = std::function<void(bool bShow)>;
  static void SetHandler(Handler fn);
  // The number of guards alive now.
  static int GetDepth();
};
