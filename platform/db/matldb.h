// The material database: the deformed bars the design reads (docs/model-tables.md, "Bars").
// Each bar has a size number (its nominal diameter rounded, as its name says), a name ("D13"),
// its nominal diameter (mm) and its nominal area (mm2).
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

struct T_BAR_DATA {
  int nSizeNo = 0;
  std::string strName;
  double dDiameter = 0.0;  // mm
  double dArea = 0.0;      // mm2
};

// A bar's values under a design code: its nominal diameter (mm) and area (mm2).
struct T_MATL_REBAR {
  double dDiameter = 0.0;
  double dArea = 0.0;
};

class CMatlDB {
 public:
  // Every bar, thinnest first.
  static const std::vector<T_BAR_DATA>& GetBarTable();
  // The bar of that name; FALSE (rec untouched) for a name the table does not have.
  static BOOL GetBarData(const std::string& strName, T_BAR_DATA& rec);
  // The name of the bar of that size number; empty for a size the table does not have.
  static std::string Get_BarNameByBarSizeNo(int nSizeNo);
  // The size number of the named bar ("D13" and "HD13" alike: the number after the letters);
  // 0 for a name the table does not have.
  static int Get_BarSizeNoByBarName(const std::string& strName);
  // The nominal area (mm2) of the bar of that size number; 0 for a size the table does not have.
  static double Get_RebarArea(int nSizeNo);

  // The concrete design code of the open model: the code family of its design standard (0 with
  // no model or no standard set).
  static int GetCurrentDesignCode_RC();
  // The values of the named bar under the code; every code reads the one bar table. FALSE (rec
  // untouched) for a name the table does not have.
  static BOOL GetRebarData(int nCode, const std::string& strName, T_MATL_REBAR& rec);
};
