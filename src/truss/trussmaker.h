// The truss generators: one parameter record in, a node map and a member map out. Each truss type
// is one class derived from CTrussMaker; CreateTrussMaker gives the class of a type. A generator
// checks the parameters first and, on the first check that fails, keeps the text of its message
// key in m_strError and leaves both maps as they were.
#pragma once

#include <numbers>
#include <string>
#include <vector>

#include "platform/base/mapex.h"
#include "platform/base/types.h"
#include "platform/db/trussmodel.h"

// The one value of pi that every generator turns with.
inline constexpr double kTrussPi = std::numbers::pi;

// The parameters of one truss. A new record is a rectangular truss of pattern 1 with no spacings
// and zero in every other field.
struct TW_PARAM_D {
  int nTrussType = 1;  // 1 rectangular, 2 circular, 3 spherical, 4 cylindrical surface, 5 plane
  int nPattern = 1;    // from 1
  std::vector<double> aRectSpaceX;
  std::vector<double> aRectSpaceY;
  double dRectHeight = 0.0;
  double dCircleOuterD = 0.0;
  double dCircleInnerD = 0.0;
  int nCircleDivM = 0;
  int nCircleDivN = 0;
  double dCircleHeight = 0.0;
  double dSphereOuterD = 0.0;
  double dSphereInnerD = 0.0;
  int nSphereDivM = 0;
  int nSphereDivN = 0;
  double dSphereRise = 0.0;
  double dColFaceLenX = 0.0;
  double dColFaceLenY = 0.0;
  int nColFaceDivX = 0;
  int nColFaceDivY = 0;
  double dColFaceRise = 0.0;
  double dColFaceHeight = 0.0;
  int nPlanePanels = 0;
  double dPlaneH1 = 0.0;
  double dPlaneH2 = 0.0;
  double dPlaneD = 0.0;
  double dPlaneEndZ = 0.0;
  double dPlaneLength = 0.0;
  BOOL bPlaneVerticals = FALSE;
  BOOL bPlaneEndVerticals = FALSE;
  BOOL bPlaneMergeStraight = FALSE;
};

// A working point of the generators that lay out profile lines: nNode is the key the point
// received, -1 while it has none.
struct T_Pos3 {
  double dX = 0.0;
  double dY = 0.0;
  double dZ = 0.0;
  int nNode = -1;
};
// One profile line of points, in order.
using T_Seg = std::vector<T_Pos3>;

class CTrussMaker {
 public:
  virtual ~CTrussMaker() = default;
  // Builds the truss of the record into the two maps. FALSE when a parameter is refused (the text
  // is in m_strError) or when the type has no such pattern (m_strError unchanged); both maps are
  // then untouched.
  virtual BOOL Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) = 0;

  std::string m_strError;

 protected:
  // Keeps the text of the key as the refusal; always FALSE.
  BOOL Refuse(const char* key);

  // Writes nodes and members with keys counted on from the last one written.
  struct CWriter {
    CTrussNodeMap& nodes;
    CTrussElemMap& elems;
    UINT nLastNode = 0;
    UINT nLastElem = 0;
    UINT Node(double x, double y, double z);
    UINT Node(const T_Pos3& pos) { return Node(pos.dX, pos.dY, pos.dZ); }
    void Elem(UINT nNodeI, UINT nNodeJ, int nKind);
  };

  // The members of a triangulated disc of m·k nodes on ring k = 1..n around a centre: ring
  // members, spokes, then the fan members between neighbouring rings. key(k, t) is the node key
  // of ring k's node t (ring 0 is the centre).
  template <class KeyFn>
  static void AddDiscMembers(CWriter& w, int m, int n, int nKind, KeyFn key) {
    for (int k = 1; k <= n; ++k)
      for (int t = 0; t < k * m; ++t) w.Elem(key(k, t), key(k, (t + 1) % (k * m)), nKind);
    for (int k = 1; k <= n; ++k)
      for (int c = 0; c < m; ++c) w.Elem(key(k - 1, c * (k - 1)), key(k, c * k), nKind);
    for (int o = 1; o <= n - 1; ++o) {
      int u = 0;
      for (int t = 0; t < o * m; ++t) {
        do ++u;
        while (u % (o + 1) == 0);
        w.Elem(key(o, t), key(o + 1, u), nKind);
        w.Elem(key(o, (t + 1) % (o * m)), key(o + 1, u), nKind);
      }
    }
  }
};

// A new generator for the truss type (1 to 5), or none for any other type. The caller owns it.
CTrussMaker* CreateTrussMaker(int nTrussType, int nPattern);
