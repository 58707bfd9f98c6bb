/*
 * Keeps a list of screen figures and draws them in the order they were added. Toggle and Clear
 * change the list and then call the change callback if one is set, while Draw only reads it.
 */
#include "viewoverlay.h"

#include <algorithm>

void CViewOverlay::Toggle(const T_OVERLAY_FIGURE& figure) {
  auto it = std::find(m_figures.begin(), m_figures.end(), figure);
  if (it != m_figures.end())
    m_figures.erase(it);
  else
    m_figures.push_back(figure);
  if (m_fnChanged) m_fnChanged();
}

void CViewOverlay::Clear() {
  if (m_figures.empty()) return;
  m_figures.clear();
  if (m_fnChanged) m_fnChanged();
}

void CViewOverlay::Draw(ICanvas& dc) const {
  for (const T_OVERLAY_FIGURE& f : m_figures) {
    CCanvasPen pen;
    pen.color = f.colour;
    pen.width = f.nWidth;
    pen.style = f.nStyle == PS_DOT ? ECanvasPenStyle::Dot : ECanvasPenStyle::Solid;
    dc.SetPen(pen);
    if (f.nKind == T_OVERLAY_FIGURE::RECT) {
      // Without a fill, the picture inside the rectangle stays visible.
      dc.SetBrush(CCanvasBrush::None());
      dc.DrawPolygon({{double(f.x1), double(f.y1)}, {double(f.x2), double(f.y1)}, {double(f.x2), double(f.y2)},
                      {double(f.x1), double(f.y2)}});
    } else {
      dc.DrawLine(f.x1, f.y1, f.x2, f.y2);
    }
  }
}
