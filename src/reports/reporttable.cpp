/*
 * Lays a table out as text items on report pages and moves the caller's y down row by row. Write
 * asks the callback for room before it places a row, and PlaceRow spreads the cells over the width
 * of the page frame.
 */
#include "src/reports/reporttable.h"

#include <numeric>
#include <utility>

CReportTable::CReportTable(std::vector<std::string> header, std::vector<double> widths)
    : m_header(std::move(header)), m_widths(std::move(widths)) {
  // A width list of the wrong length is dropped whole in favour of equal columns.
  if (m_widths.size() != m_header.size()) m_widths.assign(m_header.size(), 1.0);
}

void CReportTable::AddRow(std::vector<std::string> cells) {
  // Short rows are filled with empty cells and surplus cells are cut off.
  cells.resize(m_header.size());
  m_rows.push_back(std::move(cells));
}

void CReportTable::PlaceRow(CReportGeneralPage& page, const std::vector<std::string>& cells, int nBold,
                            double y) const {
  const CReportPageFrame f = page.Frame();
  const double total = std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
  if (total <= 0.0) return;
  double x = f.left;
  for (size_t i = 0; i < cells.size() && i < m_widths.size(); ++i) {
    // Widths 1, 1 and 2 on a frame 400 wide give 100, 100 and 200.
    const double w = (f.right - f.left) * m_widths[i] / total;
    CReportGeneralPage::CItem item;
    item.kind = CReportGeneralPage::ITEM_TEXT;
    item.text = cells[i];
    item.nLevel = nBold;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = kRowHeight;
    page.Items().push_back(std::move(item));
    x += w;
  }
}

void CReportTable::Write(const PageWithRoom& pageWithRoom, double& y) const {
  if (m_header.empty()) return;
  // The header asks room for itself and the first row, so that it never ends a page alone.
  CReportGeneralPage* page = &pageWithRoom(m_rows.empty() ? kRowHeight : 2 * kRowHeight);
  PlaceRow(*page, m_header, 1, y);
  y += kRowHeight;
  for (const auto& row : m_rows) {
    CReportGeneralPage* next = &pageWithRoom(kRowHeight);
    // Pages are told apart by address, so the callback must return the same object while the page
    // stays the same.
    if (next != page) {
      page = next;
      PlaceRow(*page, m_header, 1, y);
      y += kRowHeight;
    }
    PlaceRow(*page, row, 0, y);
    y += kRowHeight;
  }
  y += kGapAfter;
}
