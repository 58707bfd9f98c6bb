// The weight of the building for the seismic checks: the sum of the story weights the analysis
// stored (CStoryResult::GetSWT), in the current force unit.
#pragma once

#include "platform/base/types.h"

class DB_CDataBase;

class CStoryWeight {
 public:
  explicit CStoryWeight(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {}
  // FALSE, dWeight untouched, when no story weight is stored.
  BOOL GetBuildingWeight(double& dWeight) const;

 private:
  const DB_CDataBase* m_pDB;
};
