// The analysis graph as data: groups of values by point index (series s keeps its x values in
// group 2s and its y values in group 2s + 1), group headers, line styles for a whole series or
// for single points, and the components that lay the chart out in per cent of its window (the
// background, the title, the plotting display, the axis labels and the series keys). It draws
// itself on a canvas: axes with ticks, the series' lines and markers, and the keys.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/canvas.h"

using GRAPH_COLOR = std::uint32_t;  // 0x00BBGGRR

CCanvasColor GraphColor(GRAPH_COLOR c);

struct T_GRAPH_STYLE {
  GRAPH_COLOR lineColor = 0;
  GRAPH_COLOR color2 = 0;
  double lineWidth = 1.0;
  bool bMarkers = false;
  double markerSize = 0.0;

  bool operator==(const T_GRAPH_STYLE&) const = default;
};

struct T_GRAPH_RECT {
  double left = 0, top = 0, right = 0, bottom = 0;  // per cent of the chart window

  bool operator==(const T_GRAPH_RECT&) const = default;
};

struct T_GRAPH_COMPONENT {
  enum EKind { Background, Title, Display, Label, Key };
  EKind kind = Background;
  T_GRAPH_RECT rect;
  GRAPH_COLOR fill = 0xFFFFFF;
  GRAPH_COLOR frame = 0xB3B3B3;
  double textSize = 9.0;
  std::string fontName;
  std::string text;  // a title's or a label's text
  int group = -1;    // a key's group
  double keySymbolSize = 0.0;
  int axis = -1;  // a label's axis: 0 horizontal, 1 vertical
};

class CAnalGraph {
 public:
  static constexpr int kAllPoints = -1;

  void Clear();      // components and data
  void ClearData();  // the values of every group
  void AddComponent(const T_GRAPH_COMPONENT& c) { m_components.push_back(c); }
  const std::vector<T_GRAPH_COMPONENT>& GetComponents() const { return m_components; }
  T_GRAPH_COMPONENT* FindLabel(int nAxis);

  void SetValue(int nIndex, int nGroup, double value) { m_values[nGroup][nIndex] = value; }
  // The values of a group by point index.
  const std::map<int, double>& GetGroup(int nGroup) const;
  void SetHeader(int nGroup, const std::string& text) { m_headers[nGroup] = text; }
  std::string GetHeader(int nGroup) const;
  // The style of a series for all its points (kAllPoints) or for one point.
  void SetStyle(int nSeries, int nIndex, const T_GRAPH_STYLE& style) { m_styles[nSeries][nIndex] = style; }
  const std::map<int, T_GRAPH_STYLE>& GetStyles(int nSeries) const;

  std::string m_strTitle;

  // The chart in a window of the canvas's size.
  void Draw(ICanvas& dc) const;

 private:
  const T_GRAPH_STYLE* StyleAt(int nSeries, int nIndex) const;
  void DrawDisplay(ICanvas& dc, const T_GRAPH_COMPONENT& c, double w, double h) const;
  void DrawKey(ICanvas& dc, const T_GRAPH_COMPONENT& c, double w, double h) const;

  std::vector<T_GRAPH_COMPONENT> m_components;
  std::map<int, std::map<int, double>> m_values;
  std::map<int, std::string> m_headers;
  std::map<int, std::map<int, T_GRAPH_STYLE>> m_styles;
};
