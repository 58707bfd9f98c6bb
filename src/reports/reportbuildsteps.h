// What a calculation report build tells the window that shows its progress: one call per step,
// entry by entry. The report preview reports to it while it builds its pages.
#pragma once

#include "src/reports/reportprogress.h"

class IReportBuildSteps {
 public:
  virtual ~IReportBuildSteps() = default;
  virtual void StepIt(const ReportStep& step) = 0;
};
