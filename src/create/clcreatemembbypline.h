// The creator of polylines and polygons (input modes 4 to 7 and 21): slabs, user slabs,
// stairs, mats and openings drawn as an outline of straight and arc edges, columns with a
// polygon section (the PL option of the column command), and the outline of a polygon section
// that the section commands fill. Outlines for finishes (312) and area loads (313) are handed
// to whoever registered for them.
//
// Mode 4 collects straight edges, 5 arcs through three points, 6 a first arc by its centre;
// a climbing stair outline asks its number of steps in mode 21, a mat its end distance in mode
// 7, and the typed answer comes back to CreateFromPoints.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/geomtypes.h"
#include "platform/db/lineg.h"
#include "src/create/clcreatemembbase.h"

struct T_OFFS_D;
struct T_SECT_D;

class CCLCreateMembByPLine : public CCLCreateMembBase {
 public:
  explicit CCLCreateMembByPLine(T_CLCREATE_STATE* pState) : CCLCreateMembBase(pState) {}

  // In modes 7 and 21 the answer is a number for CreateFromPoints, kept as text; otherwise a point.
  int InputText(UINT nCmdID, const std::string& text) override;
  // Keeps a non-null target section (a T_SECT_D of the caller), then CreateFromPoints.
  int Execute(UINT nCmdID, const std::string& text, void* pTarget) override;
  // Advances the input line's polyline tool after an accepted point.
  int StepPolyline() override;
  // TRUE while the outline is open; the creation result once it is closed.
  virtual int CreateFromPoints();

  // Removes, from the last line to the first, every line whose ends coincide within the
  // merge tolerance.
  static void DropZeroLines(std::vector<T_LINE_G>& lines);
  // The members of the command's type on the closed outline, in one call of the geometry service.
  int CreateFromLines(std::vector<T_LINE_G> lines, int nFlag);
  // A column with a new polygon section of the outline, at its centroid or on the nearest
  // tracing-line crossing with an offset; one step. FALSE whenever no column was made.
  int CreatePolygonColumn(std::vector<T_LINE_G> lines);
  // Adds the polygon section ("◇ <area> 비정형", "GEN", data type 3) of the outline; the key,
  // 0 on failure. centroid gets the outline's centroid (x, y) and its first start's height.
  UINT AddPolygonSection(const std::vector<T_LINE_G>& lines, double dAngle, T_POINT3D& centroid, double dTol);
  // The node and offset of a polygon column (the rule of the columns by outline).
  BOOL GetPolygonInsertPoint(const T_POINT3D& centroid, const T_POINT3D& lo, const T_POINT3D& hi, double dAngle,
                             T_POINT3D& insert, T_OFFS_D& offs);
  // Fills the caller's section with the polygon section of the outline, moved so that its
  // extents start at the origin; nothing is stored. FALSE when the outline makes no section.
  BOOL FillSectionOutline(std::vector<T_LINE_G> lines, T_SECT_D* pTarget);

  // The assignment of finishes (312) or area loads (313) to a closed outline; its result is the
  // creation result. Without one the outline is handed to nobody and the result is 0.
  using OutlineAssigner = std::function<int(const std::vector<T_LINE_G>& lines)>;
  static void SetOutlineAssigner(UINT nMembType, OutlineAssigner fn);

 private:
  // The section of the outline: the properties written into sect; FALSE when they cannot be made.
  static BOOL MakePolygonSection(std::vector<T_LINE_G> lines, T_SECT_D& sect, T_POINT3D* pCentroid);

  T_SECT_D* m_pTargetSect = nullptr;
};
