// Queries of the analysis model that need more than one of its tables: the analysis node of a
// modelling point and the pile values of a pile cap.
#pragma once

#include "platform/base/types.h"

class CClassPNode;
class CClassPSect;
class DB_CDataBase;

class CResultModelQuery {
 public:
  static constexpr int kPileInfoCount = 9;

  // The analysis node of a modelling point: the node of the point's own key (the generation
  // keys a node after the first point it met there); else, given the modelling database, the
  // node within the merge tolerance of the point's position (the nearest). 0 when none.
  static UINT ConvertFromPontK(const CClassPNode& nodes, UINT nPontK, const DB_CDataBase* pModelDB = nullptr);
  // The pile values of a pile cap, by its element (values[n - 1] is value n): the first nine
  // sizes of the I end of the element's section: 1 Lx, 2 Ly, 3 thickness, 4 pile count, 5 pile
  // diameter, 6 pile spacing, 7 and 8 not used, 9 pile length. FALSE (all 0) when the element
  // or its section cannot be read.
  static BOOL GetFoundationPileInfo(const CClassPSect& sects, UINT nElemK, double (&values)[kPileInfoCount]);
};
