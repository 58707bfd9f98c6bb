// The progress of a calculation report build: one row per report part with its status, the part's
// percentage and the whole report's, and the steps the build reports entry by entry. The progress
// window shows what this computes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/reports/reportpage.h"

// One step of the build: entry `done` of `total` of the part `id`.
struct ReportStep {
  int done = 1;
  int total = 1;
  int id = 0;
};

class CReportProgress {
 public:
  struct CRow {
    int id = 0;
    std::string title;
    std::string status;
  };
  // What one step shows.
  struct CShown {
    int row = -1;          // the row rewritten (or added)
    double part = 0.0;     // the part bar, 0 to 100
    double overall = 0.0;  // the overall bar, 0 to 100
    bool added = false;    // the part had no row and was added at the end
  };

  // The rows of a build in the given design-check mode (mode 1 includes the results by member group).
  explicit CReportProgress(int nDesignCheckMode);

  const std::vector<CRow>& Rows() const { return m_rows; }
  int RowOf(int id) const;
  CShown Step(const ReportStep& step);

  // The steps a build reports, one per contents entry from index 1: the cover, the contents, the back
  // cover and every chapter heading start a part whose total is its entry count, the other entries
  // count on in the part last started.
  static std::vector<ReportStep> StepsOf(const std::vector<T_CONTENT_D>& contents,
                                         const std::function<int(int)>& entryCount);
  static bool IsPartStart(int id) { return id == 100 || id == 110 || id == 10000 || (id != 0 && id % 1000 == 0); }

 private:
  std::vector<CRow> m_rows;
};
