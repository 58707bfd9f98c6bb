// Pile groups: one record per pile member (a pile group under a column or at a point, type
// 105, or a line of piles, type 224), keyed by that member and going with it.
//
// The pile rules: piles stand at 2.5 diameters from each other and 1.25 diameters from the
// group's edge; the diameters offered are 300, 350, 400, 450, 500 and 600 mm. A line of piles
// has its first and last pile on the ends of its member's line.
#pragma once

#include <string>
#include <vector>

#include "classbase.h"
#include "lineg.h"
#include "point3d.h"

struct T_PGRP_D {
  static constexpr UINT kVersion = 1;
  int nKind = 0;      // 0 under a column or at a point, 1 along a line
  int nCount = 1;     // number of piles
  double dDia = 0.0;  // pile diameter, current length unit; 0: the standard diameter

  void Initialize() { *this = T_PGRP_D{}; }
  void Serialize(CDBArchive& ar);
  bool operator==(const T_PGRP_D&) const = default;
};

class CClassPgrp : public CRecordTable<T_PGRP_D> {
  DB_DECLARE_TABLE(CClassPgrp, 48, PGRP)

 public:
  std::string GetDataName() const override { return "파일그룹"; }

  // The diameters offered, in millimetres.
  static const std::vector<double>& GetPileDiaValues();
  // The standard diameter (400 mm) in the current length unit.
  static double GetStandardDia();
  // The distance between piles of a diameter (0: the standard one), current length unit.
  static double GetPileInterval(double dDia = 0.0);
  // The distance of a pile from the group's edge, current length unit.
  static double GetEdgeDistance(double dDia = 0.0);

  // Checks that a line can hold piles at all: FALSE for a line without length. The line is
  // kept as given.
  static BOOL GetPossibleLinePoint(T_LINE_G& line, int nCount);
  // Whether a line of nCount piles can be laid on the line: at least two piles and a line at
  // least one pile interval long.
  static BOOL CheckInputData(const T_LINE_G& line, int nCount);
  // The largest number of piles that fit on the line at the pile interval.
  static int GetAutoPossiblePileNum(const T_LINE_G& line);
  // The piles of a line pile group along its member: the number that fits on the member's line
  // is returned, and the positions of min(that, rec.nCount) piles evenly spread from end to
  // end. 0 when the member is no line pile group of the model.
  int GetPileCoordinate_WallType(UINT nMembK, const T_PGRP_D& rec, std::vector<T_POINT3D>& points) const;
  // A pile count for a line pile group: set in rec when it is at least 1 and that many piles
  // fit on the member's line at the pile interval of rec's diameter; else 0 and rec as it was.
  // nMembNo names the member to the user.
  int CheckPossiblePileNum_WallType(UINT nMembNo, UINT nMembK, T_PGRP_D& rec, int nCount) const;
  // A double-row option of a line pile group (bLeft: the left or bottom rows): every option
  // can be laid.
  static int CheckPossiblePileOption_WallType(UINT nMembNo, UINT nMembK, T_PGRP_D& rec, int bLeft);
};
