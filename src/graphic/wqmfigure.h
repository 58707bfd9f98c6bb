// The figure manager of the result figures: draws figure pages into the current figure window.
// Made by the result-figure subsystem when figures are shown; absent otherwise.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CView;

class CWQMFigure {
 public:
  CWQMFigure();
  virtual ~CWQMFigure();

  // The figure manager, or null.
  static CWQMFigure* m_pMyself;

  // The drawing-core view that shows the current figure, or null.
  CView* m_pFigureWnd = nullptr;

  virtual int MakeDWG_Mat() { return 0; }
  virtual void DrawFigureBasicForMembTypes(std::vector<int>& membTypes, UINT a, UINT b);
  virtual void DrawFigureBasicForBaseStory(int a, int b);
  virtual void DrawFigurePilotiGuide(UINT a, UINT b, int c);
};
