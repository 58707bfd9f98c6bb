// The model document's view and display commands: blending, the colour bar, the ribbon's status
// bar, temporary 3D views, the design pages and the tools of the Help menu. What these reach of
// later subsystems is registered here; a command whose target is not registered writes the
// command map's "not available yet" line and does nothing else.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CView;
struct T_RIBBON_MODEL;
struct T_RIBBON_ELEMENT;

// The temporary 3D view (C3DView) of the render library.
class I3DViewOps {
 public:
  virtual ~I3DViewOps() = default;
  // 0 iso, 1 top view.
  virtual void SetStandardView(CView* pView, int nView) = 0;
  // 1 plan view of the current story, 0 the model by stories.
  virtual void SetPlanViewMode(CView* pView, int nMode) = 0;
};

class CDocViewTargets {
 public:
  static CDocViewTargets& Get();

  // The temporary 3D view; null until the render library registers.
  I3DViewOps* p3DView = nullptr;
  // Reloads the page of an open design page (its web-browser control); empty until the design
  // pages register.
  std::function<void(CView* pView)> reloadDesignPage;
  // The selected item of a palette of the ribbon, -1 for none; empty until the ribbon has palettes.
  std::function<int(UINT nID)> paletteSelection;
  // The colour scheme of the display options: 0 red, 1 blue; empty until the result display
  // registers.
  std::function<void(int nScheme)> setDispColorScheme;

  // Empties every entry (tests).
  void Reset() { *this = CDocViewTargets(); }
};

// Makes the temporary 3-D view (C3DView) the target of the commands that open it.
void RegisterTemp3DViewOps();

// The element of the ribbon with the id, in any category, panel or list; null when none.
const T_RIBBON_ELEMENT* FindRibbonElement(const T_RIBBON_MODEL& model, UINT nID);

// The dialog font after the Help > Test toggle: 11 goes to 9, any other size to 11; the font
// scale that goes with it.
int NextDialogFontSize(int nSize, double& dScale);

inline constexpr UINT IDD_TEST_AUTO_MEMB_TYPE_DLG = 383;
