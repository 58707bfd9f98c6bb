// The selection of a group's analysis members by strength ratio: a from-to range asked under
// the clicked group item. The rules are here, without a toolkit; a window registered under the
// class name shows the request.
//
// Request: "groupKey", "posX", "posY", "from" and "to" (the range's ends as texts). Answer: IDOK
// with "from" and "to", or IDCANCEL. An answer whose ends are not numbers, or whose start lies
// above its end, is refused and the request shown again with what was typed.
#pragma once

#include <string>

#include "platform/base/types.h"

class CCmdSelectMembStrengthDlg {
 public:
  static constexpr const char* kClassName = "CCmdSelectMembStrengthDlg";

  UINT m_nGroupK = 0;
  int m_nPosX = 0;
  int m_nPosY = 0;
  double m_dFrom = 0.0;  // the range, its ends included
  double m_dTo = 1.0;

  // IDOK with the range taken, or IDCANCEL.
  int DoModal();
  // Whether a typed range passes; the range is taken when it does.
  BOOL Accept(const std::string& from, const std::string& to);
  BOOL IsInRange(double dRatio) const { return dRatio >= m_dFrom && dRatio <= m_dTo ? TRUE : FALSE; }
};
