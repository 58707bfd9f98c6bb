// Opening a titled graph view: the libraries call the program's implementation through the
// live object (GetMySelf).
#pragma once

#include <string>

class CView;

class IGraphView {
 public:
  // The newest object is the live one until it is destroyed.
  IGraphView();
  virtual ~IGraphView();
  IGraphView(const IGraphView&) = delete;
  IGraphView& operator=(const IGraphView&) = delete;

  static IGraphView* GetMySelf();

  // Opens or activates the graph view of the current model with the title; null when none.
  virtual CView* OpenGraphView(const std::string& title) = 0;
};
