/*
 * Adds up the SUM value of the story weight rows; no rows and no database both give FALSE.
 */
#include "storyweight.h"

#include <vector>

#include "platform/db/results/storyresult.h"

BOOL CStoryWeight::GetBuildingWeight(double& dWeight) const {
  std::vector<T_TSWT_D> rows;
  if (CStoryResult(m_pDB).GetSWT(rows) <= 0) return FALSE;
  double w = 0.0;
  for (const T_TSWT_D& r : rows) w += r.dVal[T_TSWT_D::SUM];
  dWeight = w;
  return TRUE;
}
