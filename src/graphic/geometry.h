// Geometry values of the model pictures: plain points, lines and rectangles in 2-D and 3-D.
// A holder of CGeometry pointers tells the concrete class by GetKind.
#pragma once

#include "platform/base/types.h"

class CGeometry {
 public:
  static constexpr int KIND_2DPOINT = 1;
  static constexpr int KIND_2DLINE = 2;
  static constexpr int KIND_2DRECT = 5;
  static constexpr int KIND_3DPOINT = 11;
  static constexpr int KIND_3DLINE = 12;

  virtual ~CGeometry() = default;
  virtual int GetKind() const = 0;
};

class C2DPoint : public CGeometry {
 public:
  C2DPoint() = default;
  C2DPoint(double dx, double dy) : x(dx), y(dy) {}
  int GetKind() const override { return KIND_2DPOINT; }

  double x = 0.0;
  double y = 0.0;
};

class C3DPoint : public CGeometry {
 public:
  C3DPoint() = default;
  C3DPoint(double dx, double dy, double dz) : x(dx), y(dy), z(dz) {}
  int GetKind() const override { return KIND_3DPOINT; }
  // Exact equality of the three coordinates, no tolerance.
  virtual BOOL IsEqual(const C3DPoint& other) const {
    return (x == other.x && y == other.y && z == other.z) ? TRUE : FALSE;
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

class C2DLine : public CGeometry {
 public:
  C2DLine() = default;
  C2DLine(const C2DPoint& s, const C2DPoint& e) : start(s), end(e) {}
  int GetKind() const override { return KIND_2DLINE; }

  C2DPoint start;
  C2DPoint end;
};

// Two opposite corners, kept as given (not ordered).
class C2DRect : public C2DLine {
 public:
  C2DRect() = default;
  C2DRect(double x1, double y1, double x2, double y2) : C2DLine(C2DPoint(x1, y1), C2DPoint(x2, y2)) {}
  int GetKind() const override { return KIND_2DRECT; }
};

class C3DLine : public CGeometry {
 public:
  C3DLine() = default;
  C3DLine(const C3DPoint& s, const C3DPoint& e) : start(s), end(e) {}
  int GetKind() const override { return KIND_3DLINE; }

  C3DPoint start;
  C3DPoint end;
};
