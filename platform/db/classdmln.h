// Tracing lines: straight plan lines of a tracing drawing (CClassTrln) between two points of
// CClassDmpt. Stories show the lines of their drawing at their tracing level; the creation
// commands find crossings of the lines to place members on.
//
// Crossings are found in plan: two lines cross where they meet within the merge tolerance,
// an end touching the other line included; parallel lines never cross, even where they
// overlap. Points closer than the merge tolerance count as one.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"
#include "classdmpt.h"
#include "lineg.h"
#include "point3d.h"

struct T_DMLN_D {
  static constexpr UINT kVersion = 2;
  static constexpr UINT kOldestVersion = 1;  // the first layout ends at the end point
  UINT nTrlnK = 0;  // the drawing
  int nKind = 0;
  int nFlag = 0;     // first flag: set for a line that takes no part in crossings
  UINT nDmptK1 = 0;  // start point
  UINT nDmptK2 = 0;  // end point
  UINT nCdlnK = 0;   // its curve (CClassCdln), 0 for a straight line

  void Initialize() { *this = T_DMLN_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_DMLN_D&) const = default;
};

class CClassDmln : public CRecordTable<T_DMLN_D> {
  DB_DECLARE_TABLE(CClassDmln, 23, DMLN)

 public:
  using CRecordTable::GetKeyList;
  std::string GetDataName() const override { return "트레이싱 선"; }

  // The lines of a drawing, in key order.
  void GetKeyList(UINT nTrlnK, std::vector<UINT>& keys) const;
  // The line from its start point to its end point, in plan (z 0). FALSE when the line or one
  // of its points is missing.
  BOOL GetLineInfo(UINT nKey, T_LINE_G& line) const;
  // The points where the other lines of its drawing (those whose first flag is 0) cross the
  // line, in order from its start (z 0); the count. nMode: only 1 (in order along the line) is
  // defined; other values give the same.
  int GetTracingLineIntersectPart(UINT nKey, std::vector<T_POINT3D>& points, int nMode = 1) const;
  // The crossings of the line with each of the candidate lines that crosses it, in candidate
  // order: the candidate's key, the crossing point (type 5, not stored) and 1 when the point
  // lies inside both lines, 0 when it is an end of either; the count. The lists are replaced.
  // nReserved1 and nReserved2 are not used.
  int GetIntersectPointBy2Dmln(UINT nKey, std::vector<UINT>& crossed, std::vector<T_DMPT_D>& points,
                               std::vector<int>& inner, const std::vector<UINT>& candidates, int nReserved1 = 0,
                               int nReserved2 = 0) const;
  // The lines that reach into the plan polygon (corners in order), in key order: lines with a
  // point inside it or crossing its outline; a line that only touches the outline counts when
  // nBoundary is 1. Only the lines of the current story's drawing are searched (none when it
  // shows none); without a current story, every line. The count.
  int GetTracingLineByPolygon(const std::vector<T_POINT3D>& corners, std::vector<UINT>& keys, int nBoundary = 1) const;
};
