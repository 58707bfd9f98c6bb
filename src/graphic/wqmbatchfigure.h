// The drawings of the batch result figures, toolkit-free: the plan of a story's analysis members,
// its floor loads, the member-force diagrams of a case or combination and the bearing figure.
// Every drawing is in figure units, the model's plan coordinates times the style's unit with y
// turned down (a model point (x, y) is drawn at (x·u, -y·u)), so a page maps it onto pixels with a
// scale and the drawing canvas writes it back in model units with y up. Texts are as high as the
// style says, pens as wide.
//
// On a drawing canvas every item goes on a layer of its own: members, their numbers, section and
// material names, loads, diagrams, values, marks and the title (the LAYER_ names).
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "src/print/batchprintrecords.h"

class CPostCtrl;
class DB_CDataBase;

// The plan extents of a figure, in model coordinates.
struct T_FIGURE_EXTENTS {
  double dMinX = 0.0, dMinY = 0.0, dMaxX = 0.0, dMaxY = 0.0;
  bool bValid = false;

  void Add(double x, double y);
  bool operator==(const T_FIGURE_EXTENTS&) const = default;
};

// The units and sizes of a drawing. Figure units are model units times dUnit, chosen so that the
// larger side of a plan is 10000 figure units whatever the model's length unit: text layout works
// in whole units, so texts a few hundredths of a model unit high would be placed coarsely.
struct T_FIGURE_STYLE {
  double dUnit = 1.0;  // figure units per model unit
  double dText = 1.0;  // text height, figure units
  double dPen = 0.1;   // line width, figure units

  // Texts 1.8 % of the larger side of the extents; lines dPixel wide (figure units), or a tenth
  // of the text height when dPixel is 0.
  static T_FIGURE_STYLE ForExtents(const T_FIGURE_EXTENTS& ext, double dPixel);
  static constexpr double kFigureSide = 10000.0;
};

// What a force figure shows.
enum class EForceDiagram { BeamMoment, BeamShear, ColumnForce, WallForce };

class CWQMBatchFigure {
 public:
  static constexpr const char* LAYER_MEMBER = "MEMBER";
  static constexpr const char* LAYER_MEMB_NO = "MEMBER_NUMBER";
  static constexpr const char* LAYER_SECT = "SECTION";
  static constexpr const char* LAYER_MATL = "MATERIAL";
  static constexpr const char* LAYER_LOAD = "LOAD";
  static constexpr const char* LAYER_DIAGRAM = "DIAGRAM";
  static constexpr const char* LAYER_VALUE = "VALUE";
  static constexpr const char* LAYER_MARK = "MARK";
  static constexpr const char* LAYER_TITLE = "TITLE";

  // pPost: the result database (analysis model, results); pModel: the modelling database (loads),
  // may be null.
  CWQMBatchFigure(const DB_CDataBase* pPost, const DB_CDataBase* pModel) : m_pPost(pPost), m_pModel(pModel) {}

  // The analysis members of a story, in key order.
  std::vector<UINT> StoryMembers(UINT nStorK) const;
  // The story's name (of the analysis model, else of the model); empty for an unknown story.
  std::string StoryName(UINT nStorK) const;
  // The plan extents of the story's members.
  T_FIGURE_EXTENTS Extents(UINT nStorK) const;

  // The plan: the members the record's kind switches choose, with their numbers, section and
  // material names as its label switches say, and the centre of mass when "질심" is on and the
  // story results hold it. Returns the number of members drawn.
  int DrawPlan(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const T_CHK_PRINT_MEMBER& rec) const;
  // The floor loads: the story's beams and columns as a plan, the slab load types at their slabs
  // and the beam line loads along their beams, of the dead or live cases the switches choose.
  // Returns the number of loads drawn.
  int DrawLoads(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const T_CHK_PRINT_LOAD& rec) const;
  // The diagram of the case post has selected: across every beam of the story its moment or
  // shear at the stations, or at every column (wall) its axial force at the top and the bottom.
  // Returns the number of members that have values.
  int DrawForces(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const CPostCtrl& post,
                 EForceDiagram what) const;
  // The bearing figure: the story's plan, and at every supported node the vertical reaction of
  // the case post has selected. Returns the number of supports drawn.
  int DrawBearing(ICanvas& dc, const T_FIGURE_STYLE& st, UINT nStorK, const CPostCtrl& post) const;
  // The caption above a page's figure.
  static void DrawTitle(ICanvas& dc, const T_FIGURE_STYLE& st, const T_FIGURE_EXTENTS& ext, const std::string& title);

 private:
  struct T_PLAN_MEMBER {
    UINT nKey = 0;
    int nType = 0;
    std::vector<CCanvasPoint> points;  // figure units: one point (column), two (line), more (area)
  };
  bool PlanOf(UINT nPMembK, double dUnit, T_PLAN_MEMBER& out) const;
  void DrawMember(ICanvas& dc, const T_FIGURE_STYLE& st, const T_PLAN_MEMBER& m) const;

  const DB_CDataBase* m_pPost;
  const DB_CDataBase* m_pModel;
};
