// The divided-snap box of the second status bar: a division count n. The i/n points (i = 1 to
// n - 1) of the line members a model view draws join its snap candidates.
#pragma once

class CStatusDivideSnapDlg {
 public:
  static constexpr int kDefaultCount = 2;

  // The box the status bar hosts.
  static CStatusDivideSnapDlg& GetCur();

  int GetDivideCount() const { return m_nCount; }
  // Counts below 1 are taken as 1 (no division point).
  void SetDivideCount(int n) { m_nCount = n < 1 ? 1 : n; }
  // The width of its status-bar pane, in pixels.
  int GetWidth() const { return kWidth; }

 private:
  static constexpr int kWidth = 96;
  int m_nCount = kDefaultCount;
};
