// Texts over a model picture: point numbers or keys beside the points, member labels of one kind
// on the members (turned along line members, at the centroid of area members), element numbers
// in result mode and the keys of tracing lines along them. Everything is drawn from screen
// positions the picture already computed, onto any canvas.
#pragma once

#include <string>
#include <vector>

#include "platform/base/canvas.h"
#include "platform/base/types.h"
#include "src/graphic/viewparam.h"

class DB_CDataBase;

// A point of the picture: its number, its key and where it lies.
struct T_LABEL_PONT {
  UINT nKey = 0;
  int nNumber = 0;
  T_PIXEL pt;
};

// A member (or result element) of the picture: its key, number, type as stored and the screen
// positions of its nodes.
struct T_LABEL_MEMB {
  UINT nKey = 0;
  int nNumber = 0;
  int nType = 0;
  std::vector<T_PIXEL> pts;
};

// A tracing line of the picture: its key, kind (0 centre, 2 wall, 4 column) and its two ends.
struct T_LABEL_DMLN {
  UINT nKey = 0;
  int nKind = 0;
  T_PIXEL p1, p2;
};

// The label of a member, by kind: 1 number, 2 key, 3 material key, 4 section key, 5 the first two
// sizes of the section ("%gx%g"), 6 thickness key, 7 thickness ("%g", "0" without its record).
// Kinds 3 to 7 read the member record of the database (a default record when it is missing) and
// are empty for members of another family; any other kind is empty.
std::string GetMemberLabelText(const DB_CDataBase* pDB, const T_LABEL_MEMB& memb, int nKind);

// The signed angle of a text along the line from p1 to p2, in degrees counter-clockwise on the
// screen, never upside down (-90 to 90); 0 for a line shorter than the smallest step.
double GetLabelAngleAlongLine(const T_PIXEL& p1, const T_PIXEL& p2);
// Writes the text turned along the first two points, centred on their integer midpoint with its
// baseline there (with bBelow its top edge, the text hanging under the line); nothing with fewer
// than two points.
void DrawLabelAlongLine(ICanvas& dc, const CCanvasFont& font, const std::vector<T_PIXEL>& pts,
                        const std::string& text, bool bBelow = false);
// Writes the text at the integer mean of the points in the 9-point UI font (with bBelow one line
// lower, under the label that stands there).
void DrawLabelAtCentroid(ICanvas& dc, const std::vector<T_PIXEL>& pts, const std::string& text,
                         bool bBelow = false);

// The display font of an entry (0 points, 1 members, elements and tracing lines) and its colour.
CCanvasFont GetLabelFont(int nEntry, CCanvasColor* pColor = nullptr);

// Point numbers (mode 0) or keys (mode 1), 3 pixels right of and 2 below each point, in font 0.
void DrawPointLabels(ICanvas& dc, const std::vector<T_LABEL_PONT>& ponts, int nMode);
// Member labels of a kind: along line members, at the centroid of area members, none on others.
void DrawMemberLabels(ICanvas& dc, const DB_CDataBase* pDB, const std::vector<T_LABEL_MEMB>& membs, int nKind);
// Result elements' numbers: along types 2 and 27, at the centroid of types 4, 5, 25 and 28.
void DrawElementLabels(ICanvas& dc, const std::vector<T_LABEL_MEMB>& elems);
// Keys of the centre (0) and wall (2) tracing lines along them; column lines (4) get none.
void DrawDmlnNumbers(ICanvas& dc, const std::vector<T_LABEL_DMLN>& lines);

// The member types labelled along their line and at their centroid.
bool IsLabelAlongLineType(int nType);
bool IsLabelAtCentroidType(int nType);

class CModelScene;
class GLabelView;

// The labels the flags switch on, over the scene's last drawing: point numbers (or keys), the
// member label of the lowest kind switched on (numbers, keys, material, section and thickness
// keys, section sizes, thicknesses), the numbers of one member family, and the names of the
// members' materials, sections and thicknesses and the shapes of their sections at their label
// positions, the names of points and members beside their numbers and the story names of a
// story view; the supports and then the area loads first, under the texts.
void DrawViewLabels(ICanvas& dc, const CModelScene& scene, const GLabelView& flags);
// The names of the points of the picture (records with a name), in font 0, one text line under
// the place of the point's number.
void DrawPointNames(ICanvas& dc, const CModelScene& scene);
// The names of the members of the families the flags switch on (columns, lines, beams, walls,
// slabs): under the line of line members, one line under the centroid label of area members.
void DrawMemberNames(ICanvas& dc, const CModelScene& scene, const GLabelView& flags);
// A story view's story names, in font 0: each ends 6 pixels left of the leftmost corner of the
// model's plan box at the story's plane, its baseline at that corner's height. Nothing in a
// plan view.
void DrawStoryNames(ICanvas& dc, const CModelScene& scene);
// The supports over the scene's last drawing: every supported point of the picture gets a green
// (0, 192, 0) outline triangle with its apex on the point and a 12-pixel base 6 pixels below it,
// the same whatever the fixity.
void DrawSupports(ICanvas& dc, const CModelScene& scene);
// The area-load regions of the shown story (of every story in a story view) over the scene's
// last drawing: their members' points as a polygon filled half-transparent orange with a black
// outline. Nothing without a shown story.
void DrawAreaLoads(ICanvas& dc, const CModelScene& scene);
