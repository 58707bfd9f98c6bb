// The order in which the program's top-level windows were last activated. The window system
// does not tell the stacking order, so the program keeps its own: a window activated later lies
// above the earlier ones (a dialog stays above the frame that owns it, which the caller knows).
#pragma once

#include <vector>

class CActivationOrder {
 public:
  static void NoteActivated(const void* pWnd);
  static void Forget(const void* pWnd);
  // The windows activated after pWnd, the latest first; every noted window when pWnd was never
  // activated.
  static std::vector<const void*> GetActivatedAfter(const void* pWnd);
  static void Clear();
};
