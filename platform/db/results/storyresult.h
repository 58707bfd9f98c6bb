// Story calculators: tables of story results computed from the result database. Each answers the
// number of rows it filled, 0 when the database holds no rows of that kind, and -1 only when it
// cannot compute the table. The row layouts come with the engines that write story results; until
// then every table is empty, except the capacity check, which no engine of this program computes.
#pragma once

#include <atomic>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultcases.h"

class DB_CDataBase;

// One row of a story table: the story and its values.
struct T_STORY_ROW {
  UINT nStorK = 0;
  std::vector<double> values;
  bool operator==(const T_STORY_ROW&) const = default;
};
using StoryRows = std::vector<T_STORY_ROW>;

class CPostCtrl4StoryResult {
 public:
  // TRUE while story rows are being read by a worker; false otherwise.
  static std::atomic<bool> m_bIsThreadContinue;
};

class CStoryResult {
 public:
  explicit CStoryResult(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {}

  // Story loads of a static case.
  int GetSLD(UINT nCaseK, const T_PLCOM_D& lc, StoryRows& rows) const;
  // Story masses.
  int GetSMS(StoryRows& rows) const;
  // Story weights.
  int GetSWT(StoryRows& rows) const;
  // The allowed shear-to-weight ratio; nonzero when one applies (dRatio then filled).
  int GetAllowShearWeightRatio(double& dRatio, int nDir, void* pReserved, int nReserved1, int nReserved2) const;
  // Story shear forces of a combination.
  int GetSFC(const T_PLCOM_D& lc, StoryRows& rows) const;
  // Story irregularity checks.
  int GetSIC(const T_PLCOM_D& lc, StoryRows& rows, int nDir, void* pReserved, int nReserved) const;
  int GetSIG(const T_PLCOM_D& lc, StoryRows& rows, int nDir) const;
  // Member capacity checks: -1 always (no engine here computes member strengths).
  int GetCIC(const T_PLCOM_D& lc, StoryRows& rows, int nDir, void* pReserved, int nReserved) const;

 private:
  // The rows of a table no engine writes yet: none, or -1 without a result database.
  int Empty(StoryRows& rows) const;
  const DB_CDataBase* m_pDB;
};

class CStoryResultPost {
 public:
  explicit CStoryResultPost(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {}

  // Story forces, drifts, displacements and torsional irregularity of a case.
  int GetSFR(int nKind, UINT nCaseK, StoryRows& rows) const;
  int GetDFT(int nKind, UINT nCaseK, StoryRows& rows) const;
  int GetDSP(int nKind, UINT nCaseK, StoryRows& rows) const;
  int GetTIC(int nKind, UINT nCaseK, StoryRows& rows) const;

 private:
  int Empty(StoryRows& rows) const;
  const DB_CDataBase* m_pDB;
};
