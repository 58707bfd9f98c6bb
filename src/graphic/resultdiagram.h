// The result pictures drawn over the analysis model in result mode: reactions at the supported
// nodes, the deformed shape, the force diagrams of the frame members and of the walls. A diagram
// reads the values of the case its post controller has selected (in the current units) and draws
// through a canvas with a projection of model points onto pixels, so the model view, a printed
// page and a test's recording canvas all get the same picture.
//
// - Reactions (7101): an arrow per chosen component at each node with a reaction row, pointing in
//   the direction of the force along the global axis, 30 pixels × the scale long; a moment's arrow
//   has two heads. With values on, "FZ=12.50" beside the arrow's tail.
// - Deformed shape (7102): each element of the analysis model through its nodes moved by their
//   displacements × the scale (a plate element closed); the picture under it is dimmed. With
//   values on, the largest displacement (its magnitude) at its node.
// - Frame forces (7303): per analysis member with a beam, column or brace row, the component's
//   value at every station, drawn across the member's projection: the largest value of the
//   picture is 40 pixels × the scale away from the member, the others in proportion; the shape
//   filled translucent. With values on, the value at both ends and at the extreme station.
// - Wall forces (7304): per wall, as frame forces along the line from the middle of its bottom
//   edge to the middle of its top edge (the stations of its wall row).
//
// Values are written in the C locale with two decimals.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "src/graphic/geometry.h"

class CPostCtrl;
class DB_CDataBase;

// What a result page shows.
struct T_RESULT_VIEW_SETTING {
  static constexpr int MODE_NONE = 0;
  static constexpr int MODE_REACTION = 7101;
  static constexpr int MODE_DEFORMED = 7102;
  static constexpr int MODE_FRAME_FORCE = 7303;
  static constexpr int MODE_WALL_FORCE = 7304;

  int nMode = MODE_NONE;
  int nCaseKind = 1;  // the case address: 1 a static case, 2 a combination
  UINT nCaseK = 0;
  double dScale = 1.0;
  bool bValues = true;
  int nComponent = 6;  // member forces: 1 axial, 2 shear y, 3 shear z, 4 torsion, 5 moment y, 6 moment z
  std::array<bool, 6> reactions{true, true, true, false, false, false};  // FX FY FZ MX MY MZ

  bool operator==(const T_RESULT_VIEW_SETTING&) const = default;
};

// A value along a member: its place (0 at I, 1 at J) and the value there.
struct T_DIAGRAM_STATION {
  double t = 0.0;
  double v = 0.0;
  bool operator==(const T_DIAGRAM_STATION&) const = default;
};

class CResultDiagram {
 public:
  // Pixels of the largest diagram value, and of a reaction arrow, at scale 1.
  static constexpr double kDiagramPixels = 40.0;
  static constexpr double kArrowPixels = 30.0;

  using Projector = std::function<CCanvasPoint(const C3DPoint&)>;

  // pPost: the result database (analysis model); post: its controller with the case selected.
  CResultDiagram(const DB_CDataBase* pPost, const CPostCtrl& post, Projector project)
      : m_pPost(pPost), m_post(post), m_project(std::move(project)) {}

  // Draws the page's picture; nothing for a mode it does not draw or with nothing selected.
  void Draw(ICanvas& dc, const T_RESULT_VIEW_SETTING& s);

  // The stations of one component of an analysis member under the selected case, I to J: a
  // beam's nine, a column's four (I, the thirds, J), a brace's two; empty without a row.
  static std::vector<T_DIAGRAM_STATION> MemberStations(const CPostCtrl& post, UINT nPMembK, int nComponent);
  // The stations of a wall (by its sequence id), bottom to top; empty without a row.
  static std::vector<T_DIAGRAM_STATION> WallStations(const CPostCtrl& post, UINT nWallSeqK, int nComponent);
  // A value as the pictures write it.
  static std::string FormatValue(double v);

 private:
  struct T_LINE_DIAGRAM {
    C3DPoint a, b;
    std::vector<T_DIAGRAM_STATION> stations;
  };
  void DrawReactions(ICanvas& dc, const T_RESULT_VIEW_SETTING& s);
  void DrawDeformed(ICanvas& dc, const T_RESULT_VIEW_SETTING& s);
  void CollectFrameDiagrams(const T_RESULT_VIEW_SETTING& s, std::vector<T_LINE_DIAGRAM>& out);
  void CollectWallDiagrams(const T_RESULT_VIEW_SETTING& s, std::vector<T_LINE_DIAGRAM>& out);
  void DrawLineDiagrams(ICanvas& dc, const std::vector<T_LINE_DIAGRAM>& diagrams, const T_RESULT_VIEW_SETTING& s);
  void DrawArrow(ICanvas& dc, const CCanvasPoint& tip, const CCanvasPoint& dir, double len, bool bDouble);

  const DB_CDataBase* m_pPost;
  const CPostCtrl& m_post;
  Projector m_project;
};
