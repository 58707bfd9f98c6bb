// Columns drawn by their outline: a rectangle by two corners, a circle by its centre and a
// point on it, or a polygon. The column takes a section of exactly the drawn size, and its
// node goes to the nearest crossing of tracing lines inside the outline, with an offset that
// puts the section back where it was drawn.
#pragma once

#include "platform/base/types.h"
#include "platform/db/point3d.h"

struct T_OFFS_D;

// The node of a column drawn around the centre, whose plan extents run from p1 to p2 in the
// column's frame turned by dFrameAngle degrees (0: along the axes). Candidates are the
// crossings of the tracing lines that reach into the extents widened by 1 mm, else the
// centres of their chords through it; the nearest to the centre wins (the later one of equals).
// Within 1 mm of the centre the node stays at the centre without offset; otherwise the node is
// the candidate (at the centre's height) and offs gets kind 1 with the local y and z of the
// vector from the node to the centre, local axes of a vertical member turned by dColumnAngle.
// The offset is cleared first; FALSE only when the local axes cannot be made.
BOOL GetOutlineInsertPoint(const T_POINT3D& centre, const T_POINT3D& p1, const T_POINT3D& p2, double dFrameAngle,
                           double dColumnAngle, T_POINT3D& insert, T_OFFS_D& offs);
