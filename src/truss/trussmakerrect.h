// Double-layer grid trusses over a rectangle whose bays come from two lists of spacings: the upper
// layer at z = h, the lower at z = 0, the first grid corner at the origin.
#pragma once

#include "src/truss/trussmaker.h"

class CTrussMakerRect : public CTrussMaker {
 public:
  BOOL Make(const TW_PARAM_D& param, CTrussNodeMap& nodes, CTrussElemMap& elems) override;

 private:
  // Grid lines and bay centres of the record.
  struct CLayout {
    int nx = 0;
    int ny = 0;
    std::vector<double> X, Y;    // grid lines, nx + 1 and ny + 1
    std::vector<double> cx, cy;  // bay centres, nx and ny
  };

  static UINT Grid(const CLayout& g, UINT nBase, int i, int j) { return nBase + i * (g.nx + 1) + j + 1; }
  static UINT Centre(const CLayout& g, UINT nBase, int i, int j) { return nBase + i * g.nx + j + 1; }

  // The blocks the patterns are made of; a node block answers the key before its first node.
  static UINT AddGrid(CWriter& w, const CLayout& g, double z);
  static UINT AddCentres(CWriter& w, const CLayout& g, double z);
  static void AddGridChords(CWriter& w, const CLayout& g, UINT nGrid, int nKind);
  static void AddBoundaryChords(CWriter& w, const CLayout& g, UINT nGrid, int nKind);
  static void AddCentreChords(CWriter& w, const CLayout& g, UINT nCentres, int nKind);
  static void AddCornerMembers(CWriter& w, const CLayout& g, UINT nGrid, UINT nCentres, int nKind);
  static void AddVerticals(CWriter& w, UINT nUpper, UINT nLower, int nCount);

  static void Pattern1(CWriter& w, const CLayout& g, double h);
  static void Pattern2(CWriter& w, const CLayout& g, double h);
  static void Pattern3(CWriter& w, const CLayout& g, double h);
  static void Pattern4(CWriter& w, const CLayout& g, double h);
  static void Pattern5(CWriter& w, const CLayout& g, double h);
  static void Pattern6(CWriter& w, const CLayout& g, double h);
  static void Pattern7(CWriter& w, const CLayout& g, double h);
};
