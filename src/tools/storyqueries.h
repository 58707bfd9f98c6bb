// The story tables as the result-verify writer asks for them: one object per question, over the
// story calculators of the result database. Tests put a fake in its place to give the writer
// rows (and failures) that no engine of this program makes yet.
#pragma once

#include <vector>

#include "platform/base/types.h"
#include "platform/db/results/storyresult.h"

class DB_CDataBase;

class CStoryQueries {
 public:
  explicit CStoryQueries(const DB_CDataBase* pDBPost) : m_story(pDBPost), m_post(pDBPost) {}
  virtual ~CStoryQueries() = default;

  virtual int GetSLD(UINT nCaseK, const T_PLCOM_D& lc, std::vector<T_TSLD_D>& rows) { return m_story.GetSLD(nCaseK, lc, rows); }
  virtual int GetSMS(std::vector<T_TSMS_D>& rows) { return m_story.GetSMS(rows); }
  virtual int GetSWT(std::vector<T_TSWT_D>& rows) { return m_story.GetSWT(rows); }
  virtual int GetAllowShearWeightRatio(double& dRatio, int nDir, void* p, int n1, int n2) {
    return m_story.GetAllowShearWeightRatio(dRatio, nDir, p, n1, n2);
  }
  virtual int GetSFC(const T_PLCOM_D& lc, StoryRows& rows) { return m_story.GetSFC(lc, rows); }
  // The two settings of the stiffness check, taken before GetSIC.
  virtual void SetStiffnessSettings(int nFirst, int nSecond) {
    m_nStiffness1 = nFirst;
    m_nStiffness2 = nSecond;
  }
  virtual int GetSIC(const T_PLCOM_D& lc, StoryRows& rows, int nDir, void* p, int n) {
    return m_story.GetSIC(lc, rows, nDir, p, n);
  }
  virtual int GetSIG(const T_PLCOM_D& lc, StoryRows& rows, int nDir) { return m_story.GetSIG(lc, rows, nDir); }
  virtual int GetCIC(const T_PLCOM_D& lc, StoryRows& rows, int nDir, void* p, int n) {
    return m_story.GetCIC(lc, rows, nDir, p, n);
  }
  virtual int GetSFR(int nKind, UINT nCaseK, std::vector<T_PSSFR_D>& rows) { return m_post.GetSFR(nKind, nCaseK, rows); }
  virtual int GetDFT(int nKind, UINT nCaseK, std::vector<T_PDFT_D>& rows) { return m_post.GetDFT(nKind, nCaseK, rows); }
  virtual int GetTIC(int nKind, UINT nCaseK, StoryRows& rows) { return m_post.GetTIC(nKind, nCaseK, rows); }

 protected:
  int m_nStiffness1 = 0;
  int m_nStiffness2 = 0;

 private:
  CStoryResult m_story;
  CStoryResultPost m_post;
};
