// The state of a report preview dialog without its window: the zoom box's entries and choice,
// the page shown and the enabling of the page buttons. The safety preview has one page, the
// seismic capacity preview two.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CStructReportPreview {
 public:
  enum : UINT {
    IDC_TREE = 1754,
    IDC_PLACEHOLDER = 1755,
    IDC_SEPARATOR = 1756,
    IDC_PRINT = 1758,
    IDC_ZOOM = 1236,
    IDC_PREV = 1904,
    IDC_NEXT = 1903,
  };
  static constexpr UINT kSafeViewId = 200002;
  static constexpr UINT kSeisViewId = 200003;
  // The zoom box's value of the entry that fits the page to the window.
  static constexpr double kFitValue = -1.0;
  // The view's zoom at a zoom box's value of 100.
  static constexpr double kZoomFactor = 0.9;

  struct T_ZOOM_ENTRY {
    std::string text;
    double dValue;  // per cent, or kFitValue
  };

  explicit CStructReportPreview(int nPages);

  // The zoom box: its entries, the chosen one (-1 when the typed text chose none) and its text.
  static const std::vector<T_ZOOM_ENTRY>& GetZoomEntries();
  int GetZoomIndex() const { return m_nZoomIndex; }
  void SelectZoom(int nIndex);
  // A typed zoom text: a number (with or without "%") is a value; anything else keeps the one
  // before.
  void SetZoomText(const std::string& text);
  double GetZoomValue() const { return m_dZoomValue; }
  // The view's zoom of the box's value: value x 0.9 / 100; the fit entry takes the fit zoom
  // the view gives.
  double ApplyZoom(double dFitScale) const;
  // The wheel: with Ctrl down and the box enabled, backward selects the entry before (not before
  // the first), forward the one after (not past the last). True when the zoom is to be applied.
  bool OnMouseWheel(bool bCtrl, bool bZoomEnabled, int nDelta);

  // The page shown (from 0) and the page buttons.
  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPages; }
  bool IsPrevEnabled() const { return m_bPrev; }
  bool IsNextEnabled() const { return m_bNext; }
  // True when the page shown changed.
  bool OnNextPage();
  bool OnPrevPage();

 private:
  int m_nPages;
  int m_nPage = 0;
  bool m_bPrev = false;
  bool m_bNext = true;
  int m_nZoomIndex = -1;
  double m_dZoomValue = 100.0;
};
