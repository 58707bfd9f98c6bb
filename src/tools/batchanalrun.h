// The run of the batch analysis: each file of the list is opened, switched to modelling mode,
// analysed, designed and closed, one after another.
#pragma once

#include "batchrunbase.h"

class CBatchAnalRun : public CBatchRunBase {
 public:
  using CBatchRunBase::CBatchRunBase;

  // Starts the run over the files; false when nothing started: an empty list (a message box
  // said so) or an open model that stayed open (the status says so).
  bool Start(const std::vector<std::string>& paths);

 protected:
  void DoStep() override;
  void ShowEnd(bool bStopped, int nErrors, int nEnd, int nCount) override;
  void OnWaitLimit() override { m_step = EStep::Close; }

 private:
  enum class EStep { Open, Mode, Analysis, AnalysisDone, Design, Close };
  EStep m_step = EStep::Open;
};
