// The eigen and response-spectrum queries of the post controller: a mode's frequencies and mass
// participation, and the names of the spectrum cases and modes a load-case selection shows.
// They read the result database as stored (s, Hz, rad/s, ratios: nothing is converted).
#pragma once

#include <string>

#include "platform/base/types.h"
#include "platform/db/results/resultmodal.h"

class DB_CDataBase;

class CPostEigen {
 public:
  explicit CPostEigen(const DB_CDataBase* pDBPost) : m_pDB(pDBPost) {}

  // The frequencies of a mode (numbered from 1) in their stored order. FALSE, freq untouched,
  // for a mode that is not stored.
  BOOL GetEiFreq(int nMode, T_FREQ_D& freq) const;
  // The mass participation ratios of a mode and their running sums. FALSE, mpam untouched, for a
  // mode that is not stored.
  BOOL GetEiMpam(int nMode, T_MPAM_D& mpam) const;

  // The name of a case of kind 4 (the spectrum case's name) or 30 (the mode: "모드:" and its
  // number). FALSE, strName untouched, for another kind or a case or mode that is not stored.
  BOOL GetCaseName(int nKind, UINT nCaseK, std::string& strName) const;

 private:
  const T_PEIGV_D* FindMode(int nMode) const;

  const DB_CDataBase* m_pDB;
};
