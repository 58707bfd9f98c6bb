// What a model view hands to the command line: its left presses (before the view acts on them),
// the points it picks while a point is asked, and the keys typed while it has the focus. The
// command line registers itself; without one the view keeps its input to itself.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/db/point3d.h"

class IViewCommandLine {
 public:
  virtual ~IViewCommandLine();

  // A left press in a model view, before the view picks or selects.
  virtual void OnViewLButtonDown() = 0;
  // A point picked in a model view: its text answer and the point in global coordinates.
  virtual void OnViewPick(const std::string& text, const T_POINT3D& global) = 0;
  // A key typed in a model view, with the text it types (empty for none).
  virtual void ForwardViewKey(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed) = 0;

  // The registered command line, or null.
  static IViewCommandLine* Get() { return s_pCur; }
  static void Set(IViewCommandLine* p) { s_pCur = p; }

 private:
  static inline IViewCommandLine* s_pCur = nullptr;
};
