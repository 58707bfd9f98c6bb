// A table of a report page: a header row and rows of text cells in columns of relative widths.
// Written onto the running page of a report tool row by row; a table that runs over the foot of a
// page goes on on the next page under its header again, and a header never stands alone at the
// foot of a page.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "src/reports/reportpage.h"

class CReportTable {
 public:
  static constexpr double kRowHeight = 14.0;
  static constexpr double kGapAfter = 6.0;

  // The columns: header texts and relative widths (equal widths when none are given).
  CReportTable(std::vector<std::string> header, std::vector<double> widths = {});

  void AddRow(std::vector<std::string> cells);
  const std::vector<std::string>& Header() const { return m_header; }
  const std::vector<std::vector<std::string>>& Rows() const { return m_rows; }
  bool IsEmpty() const { return m_rows.empty(); }

  // The page that has room for an item of the height at the y given, a new page when the running
  // one has none (the tool's PageWithRoom); y is the tool's running position.
  using PageWithRoom = std::function<CReportGeneralPage&(double height)>;
  void Write(const PageWithRoom& pageWithRoom, double& y) const;

 private:
  void PlaceRow(CReportGeneralPage& page, const std::vector<std::string>& cells, int nBold, double y) const;

  std::vector<std::string> m_header;
  std::vector<double> m_widths;
  std::vector<std::vector<std::string>> m_rows;
};
