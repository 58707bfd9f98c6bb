// The developer dialog's database summary: for the modelling database and then the result
// database, a line with the number of record tables, and a line for every table holding more than
// 1000 records (its code, its data name and its record count), written to the command message
// window as they stand.
#pragma once

class CMDBCtrl;

class CDebugDatabaseInfo {
 public:
  static constexpr unsigned kLargeTable = 1000;

  static void Print(const CMDBCtrl* pMDB);
};
