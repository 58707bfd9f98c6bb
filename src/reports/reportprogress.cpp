/*
 * Keeps the rows and percentages of a report build. The constructor lays down one row per part,
 * StepsOf turns the contents into numbered steps, and Step writes each one into its row and
 * returns what the window has to show.
 */
#include "src/reports/reportprogress.h"

#include <cmath>

#include "platform/base/msgdll.h"

namespace {

std::string StartStatus() { return FormatC("%3d %%", 0); }

}  // namespace

CReportProgress::CReportProgress(int nDesignCheckMode) {
  struct Part { int id; const char* key; };
  static const Part parts[] = {
      {100, "IDS_MAIN_STRUCT_CALC_COVER"},      {110, "IDS_MAIN_STRUCT_CALC_CONTENTS"},
      {1000, "IDS_MAIN_STRUCT_CALC_DGN_SUM"},   {2000, "IDS_MAIN_STRUCT_CALC_DGN_LOAD"},
      {3000, "IDS_MAIN_STRUCT_CALC_STRUCT2D"},  {4000, "IDS_MAIN_STRUCT_CALC_DGN_RESULT"},
      {5000, "IDS_MAIN_STRUCT_CALC_ANAL_RESULT"}, {6000, "IDS_RPTPROG_GROUP_RESULT"},
      {10000, "IDS_MAIN_STRUCT_CALC_LAST"},
  };
  for (const Part& part : parts) {
    // The results by member group get a row in mode 1 only, so there are nine rows in that mode
    // and eight otherwise.
    if (part.id == 6000 && nDesignCheckMode != 1) continue;
    m_rows.push_back({part.id, CMsgDll::pfuncLoadStr(part.key), StartStatus()});
  }
}

int CReportProgress::RowOf(int id) const {
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].id == id) return static_cast<int>(i);
  return -1;
}

CReportProgress::CShown CReportProgress::Step(const ReportStep& step) {
  CShown shown;
  const int r = RowOf(step.id);
  const double n = static_cast<double>(m_rows.size());
  shown.part = step.total > 0 ? static_cast<double>(step.done) / step.total * 100.0 : 0.0;
  // Every row weighs the same. With eight rows, entry 1 of 4 in row 2 gives a part of 25 and an
  // overall of 25 / 8 + 2 / 8 * 100 = 28.125.
  shown.overall = n > 0 ? shown.part / n + r / n * 100.0 : 0.0;
  if (shown.overall > 99.5) shown.overall = std::round(shown.overall);
  const std::string status = step.done == step.total ? std::string("OK") : FormatC("%d/%d", step.done, step.total);
  if (r >= 0) {
    m_rows[r].status = status;
    shown.row = r;
  } else {
    m_rows.push_back({step.id, std::string(), status});
    shown.row = static_cast<int>(m_rows.size()) - 1;
    shown.added = true;
  }
  return shown;
}

std::vector<ReportStep> CReportProgress::StepsOf(const std::vector<T_CONTENT_D>& contents,
                                                 const std::function<int(int)>& entryCount) {
  std::vector<ReportStep> steps;
  ReportStep current;
  // A heading 1000 with three entries, followed by 1001 and 1002, gives the steps 1/3, 2/3 and
  // 3/3.
  for (size_t i = 1; i < contents.size(); ++i) {
    const int id = contents[i].nID;
    if (IsPartStart(id)) {
      current.id = id;
      current.done = 1;
      current.total = entryCount ? entryCount(id) : 1;
    } else {
      ++current.done;
    }
    steps.push_back(current);
  }
  return steps;
}
