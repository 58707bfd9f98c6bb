// The hinge result queries: the rows of a frame hinge or of a wall's sub-elements in the set of a
// time-history case or of a pushover step (resulthinges.h). Each answers the number of rows it
// filled, 0 when there are none.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resulthinges.h"

class DB_CDataBase;

class CPostHinge {
 public:
  explicit CPostHinge(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {}

  // A frame hinge over a time-history case.
  int GetHgsmPO(UINT nHingeK, UINT nCaseK, std::vector<T_HGSM_POVR_D>& rows) const;
  // A frame hinge at a pushover step.
  int GetHgstPO(UINT nHingeK, UINT nCaseK, int nStep, std::vector<T_HGST_POVR_D>& rows) const;
  // A wall's sub-element rows (at most nCount, in row order) at a time step of a time-history
  // case, and at a pushover step.
  int GetWhsvNL(UINT nMembK, int nCount, UINT nCaseK, int nStepIndex, std::vector<T_WHSV_POVR_D>& rows) const;
  int GetWhsvPO(UINT nMembK, int nCount, UINT nCaseK, int nStep, std::vector<T_WHSV_POVR_D>& rows) const;
  // A wall's sub-element states at a pushover step; nWallWord is passed on from the wall record and
  // does not choose rows here.
  int GetWhstPO(UINT nMembK, UINT nWallWord, int nCount, UINT nCaseK, int nStep,
                std::vector<T_WHST_POVR_D>& rows) const;
  // The first time step of a time-history case that holds wall rows (the lowest such stage);
  // 0 when none does.
  int GetTimeStepNL(UINT nCaseK) const;

 private:
  UINT FindSet(int nKind, UINT nCaseK, int nStage) const;

  const DB_CDataBase* m_pDB;
};
