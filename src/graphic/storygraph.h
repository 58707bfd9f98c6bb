// The story graphs of the result pages: a value of each story plotted against the stories, one
// series per static case that has story results, drawn through a canvas so that the docked page,
// a printed page and a test's recording canvas get the same picture.
//
// - Story shear ratio (7201): the share of the story shear that the frames (columns and braces)
//   carry, 0 to 1.
// - Story drift (7401): the largest drift of the story's nodes, with its sign, in length.
// - Drift angle (7402): that drift over the story height.
// - Story shear (7403): the story shear in the case's direction, in force.
// - Overturning moment (7404): at the bottom of a story, the sum over it and the stories above of
//   the story shear times the story height, in force × length. The forces that make a story's
//   shear act at the tops of the stories above its bottom, so the sum is their moment about it.
//
// Stories run bottom to top, lowest story at the bottom; the value axis runs from the smaller of
// 0 and the least value to the larger of 0 and the largest, with a line at 0. Values are those of
// the story calculators (storyresult.h), in the current units. A page without any rows draws
// nothing but says why in its note.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"

class DB_CDataBase;

// The values of one case, by story in the order of CStoryGraph::GetStories; a story the case has
// no row for is not a number (its point is left out).
struct T_STORY_GRAPH_SERIES {
  std::string strName;
  std::vector<double> values;
};

class CStoryGraph {
 public:
  static constexpr int MODE_SHEAR_RATIO = 7201;
  static constexpr int MODE_DRIFT = 7401;
  static constexpr int MODE_DRIFT_ANGLE = 7402;
  static constexpr int MODE_SHEAR = 7403;
  static constexpr int MODE_OVERTURNING = 7404;

  static bool IsStoryGraphMode(int nMode);

  // pPost: the result database; nMode: the page's mode. Reads the rows at once.
  CStoryGraph(const DB_CDataBase* pPost, int nMode);

  // Reads the rows again (after a run).
  void Reload();

  int GetMode() const { return m_nMode; }
  std::string GetTitle() const;
  // The caption of the value axis.
  std::string GetValueCaption() const;
  // The story names, lowest first.
  const std::vector<std::string>& GetStories() const { return m_stories; }
  const std::vector<T_STORY_GRAPH_SERIES>& GetSeries() const { return m_series; }
  // Why nothing is drawn (no run, no story rows), else empty.
  const std::string& GetNote() const { return m_strNote; }

  // Where the plot lies on the canvas (its fonts measure the room for the texts): the plotting rectangle and the value range
  // it spans from left to right.
  struct T_PLOT {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double vMin = 0.0, vMax = 1.0;
  };
  T_PLOT GetPlot(ICanvas& dc) const;
  // The centre line of a story's row in the plot (story 0 the lowest), and the x of a value.
  static double StoryY(const T_PLOT& p, size_t nStory, size_t nStories);
  static double ValueX(const T_PLOT& p, double v);

  // Draws the graph over the whole canvas; with bValues, each point's value beside it.
  void Draw(ICanvas& dc, bool bValues) const;

  // A value as the graphs write it: four significant digits, C locale.
  static std::string FormatValue(double v);

 private:
  const DB_CDataBase* m_pPost;
  int m_nMode;
  std::vector<std::string> m_stories;
  std::vector<T_STORY_GRAPH_SERIES> m_series;
  std::string m_strNote;
};
