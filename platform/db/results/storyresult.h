// Story calculators: tables of story results read from the result database. Each answers the
// number of rows it filled, 0 when the database holds no rows of that kind, and -1 only when it
// cannot compute the table (no result database). The linear-static run writes the rows of the
// static cases (resultstory.h): displacements, drifts, shears and loads per case, weights and
// masses per story; they leave here in the current units, lowest story first. Rows of spectrum
// and eigen cases, the shear-weight, torsional and stiffness checks stay empty until an engine
// writes them; the capacity check, which no engine of this program computes, answers -1.
#pragma once

#include <atomic>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultstory.h"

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
  // TRUE while an analysis computes or writes its results and story rows; false otherwise.
  static std::atomic<bool> m_bIsThreadContinue;
};

class CStoryResult {
 public:
  explicit CStoryResult(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {}

  // Story loads of a static case (lc names it; the rows are those of nCaseK): force unit.
  int GetSLD(UINT nCaseK, const T_PLCOM_D& lc, std::vector<T_TSLD_D>& rows) const;
  // Story masses: force ÷ (length/s²), rotational force × length × s², centres in length.
  int GetSMS(std::vector<T_TSMS_D>& rows) const;
  // Story weights: force unit.
  int GetSWT(std::vector<T_TSWT_D>& rows) const;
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

  // Story shears, drifts and displacements of a case of that kind (1 static; 4 spectrum and 30
  // eigen cases have no rows yet), and its torsional irregularity (no rows yet).
  int GetSFR(int nKind, UINT nCaseK, std::vector<T_PSSFR_D>& rows) const;
  int GetDFT(int nKind, UINT nCaseK, std::vector<T_PDFT_D>& rows) const;
  int GetDSP(int nKind, UINT nCaseK, std::vector<T_PDSP_D>& rows) const;
  int GetTIC(int nKind, UINT nCaseK, StoryRows& rows) const;
  // The capacity irregularity check of a case (kind 1 or 4): one row per story, values[0] the
  // check result (2: irregular). -1 always, as CStoryResult::GetCIC.
  int GetCIC(int nKind, UINT nCaseK, StoryRows& rows) const;
  // The result cases of the wind and seismic story checks, in key order: the static wind cases
  // (load type "W"), the static earthquake cases ("E") and the spectrum cases.
  void GetLoadCaseKeyList4WindSeis(std::vector<UINT>& windCases, std::vector<UINT>& seisCases,
                                   std::vector<UINT>& spectrumCases) const;

 private:
  int Empty(StoryRows& rows) const;
  const DB_CDataBase* m_pDB;
};
