/*
 * Holds the zoom choice and the page position of a report preview as plain state that a dialog can
 * read back. The zoom is an index and a value kept in step: picking an entry sets both, while a
 * typed number sets the index to -1. ApplyZoom then turns the value into the scale of the view.
 */
#include "src/reports/structreportpreview.h"

#include <cstdlib>

#include "platform/base/msgdll.h"

namespace {

constexpr int kPercents[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
constexpr int k100 = 3;  // the entry of 100 per cent

}  // namespace

CStructReportPreview::CStructReportPreview(int nPages) : m_nPages(nPages), m_bNext(nPages > 1) { SelectZoom(k100); }

// The list is filled on the first call, so the text of the fit entry is loaded once and kept for
// later calls.
const std::vector<CStructReportPreview::T_ZOOM_ENTRY>& CStructReportPreview::GetZoomEntries() {
  static std::vector<T_ZOOM_ENTRY> entries;
  if (entries.empty()) {
    for (int n : kPercents) entries.push_back({FormatC("%d%%", n), static_cast<double>(n)});
    entries.push_back({CMsgDll::pfuncLoadStr("IDS_REPORT_ZOOM_FIT"), kFitValue});
  }
  return entries;
}

void CStructReportPreview::SelectZoom(int nIndex) {
  const auto& entries = GetZoomEntries();
  if (nIndex < 0 || nIndex >= static_cast<int>(entries.size())) return;
  m_nZoomIndex = nIndex;
  m_dZoomValue = entries[static_cast<size_t>(nIndex)].dValue;
}

void CStructReportPreview::SetZoomText(const std::string& text) {
  const auto& entries = GetZoomEntries();
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].text == text) {
      SelectZoom(static_cast<int>(i));
      return;
    }
  const char* begin = text.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin) return;
  while (*end == ' ') ++end;
  if (*end == '%') ++end;
  // The whole text must be one number above 0 and up to 10000: "85 %" gives 85, while "85x" and
  // "0" leave the zoom as it was. The negated comparison also turns NaN away.
  if (*end != '\0' || !(value > 0.0) || value > 10000.0) return;
  m_nZoomIndex = -1;
  m_dZoomValue = value;
}

double CStructReportPreview::ApplyZoom(double dFitScale) const {
  if (m_dZoomValue < 0.0) return dFitScale;
  // A value of 150 gives 150 x 0.9 / 100 = 1.35.
  return m_dZoomValue * kZoomFactor / 100.0;
}

bool CStructReportPreview::OnMouseWheel(bool bCtrl, bool bZoomEnabled, int nDelta) {
  if (!bCtrl || !bZoomEnabled) return false;
  const int nCount = static_cast<int>(GetZoomEntries().size());
  if (nCount == 0) return false;
  if (nDelta < 0 && m_nZoomIndex > 0)
    SelectZoom(m_nZoomIndex - 1);
  else if (nDelta > 0 && m_nZoomIndex + 1 < nCount)
    SelectZoom(m_nZoomIndex + 1);
  return true;
}

bool CStructReportPreview::OnNextPage() {
  m_bPrev = true;
  if (m_nPage + 1 >= m_nPages) return false;
  ++m_nPage;
  if (m_nPage + 1 >= m_nPages) m_bNext = false;
  return true;
}

bool CStructReportPreview::OnPrevPage() {
  m_bNext = m_nPages > 1;
  if (m_nPage <= 0) return false;
  --m_nPage;
  if (m_nPage == 0) m_bPrev = false;
  return true;
}
