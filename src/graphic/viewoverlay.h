// The figures that picking feedback shows over a view's picture (cross-hairs, rubber lines and
// rectangles, drag boxes). Drawing a figure that is already shown takes it away again, and an
// erased background empties the set, so a figure drawn twice leaves nothing behind and a
// repainted view shows none. The window draws the cached picture and then the set.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"

// Pen styles of the figures.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DOT = 2;

struct T_OVERLAY_FIGURE {
  enum EKind { LINE, RECT };
  int nKind = LINE;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int nStyle = PS_SOLID;
  CCanvasColor colour;
  int nWidth = 1;
  bool operator==(const T_OVERLAY_FIGURE&) const = default;
};

// What the picking states draw into.
class IViewOverlay {
 public:
  virtual ~IViewOverlay() = default;
  // Shows the figure, or takes it away when it is shown.
  virtual void Toggle(const T_OVERLAY_FIGURE& figure) = 0;
};

class CViewOverlay : public IViewOverlay {
 public:
  void Toggle(const T_OVERLAY_FIGURE& figure) override;
  // The background was erased: no figure is shown any more.
  void Clear();
  const std::vector<T_OVERLAY_FIGURE>& GetFigures() const { return m_figures; }
  void Draw(ICanvas& dc) const;
  // Told after every change (the window shows the set again).
  void SetChangedHandler(std::function<void()> fn) { m_fnChanged = std::move(fn); }

 private:
  std::vector<T_OVERLAY_FIGURE> m_figures;
  std::function<void()> m_fnChanged;
};
