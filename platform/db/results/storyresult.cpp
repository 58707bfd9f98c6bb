#include "storyresult.h"

std::atomic<bool> CPostCtrl4StoryResult::m_bIsThreadContinue{false};

int CStoryResult::Empty(StoryRows& rows) const {
  rows.clear();
  return m_pDB ? 0 : -1;
}

int CStoryResult::GetSLD(UINT, const T_PLCOM_D&, StoryRows& rows) const { return Empty(rows); }
int CStoryResult::GetSMS(StoryRows& rows) const { return Empty(rows); }
int CStoryResult::GetSWT(StoryRows& rows) const { return Empty(rows); }
int CStoryResult::GetAllowShearWeightRatio(double&, int, void*, int, int) const { return 0; }
int CStoryResult::GetSFC(const T_PLCOM_D&, StoryRows& rows) const { return Empty(rows); }
int CStoryResult::GetSIC(const T_PLCOM_D&, StoryRows& rows, int, void*, int) const { return Empty(rows); }
int CStoryResult::GetSIG(const T_PLCOM_D&, StoryRows& rows, int) const { return Empty(rows); }
int CStoryResult::GetCIC(const T_PLCOM_D&, StoryRows& rows, int, void*, int) const {
  rows.clear();
  return -1;
}

int CStoryResultPost::Empty(StoryRows& rows) const {
  rows.clear();
  return m_pDB ? 0 : -1;
}

int CStoryResultPost::GetSFR(int, UINT, StoryRows& rows) const { return Empty(rows); }
int CStoryResultPost::GetDFT(int, UINT, StoryRows& rows) const { return Empty(rows); }
int CStoryResultPost::GetDSP(int, UINT, StoryRows& rows) const { return Empty(rows); }
int CStoryResultPost::GetTIC(int, UINT, StoryRows& rows) const { return Empty(rows); }
