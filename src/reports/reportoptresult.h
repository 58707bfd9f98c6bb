// What the report options dialog hands back when it is confirmed: the font face, the two page
// number switches and the contents with their print flags and page numbers. Applying it changes
// the builder and keeps the face in the profile for the next report.
#pragma once

#include <string>
#include <vector>

#include "src/reports/reportpage.h"

class CStructCalcReporter2;

struct CReportOptResult {
  std::string strFontFace;
  int bShowPageNum = 1;
  int bShowTotalPage = 0;
  std::vector<T_CONTENT_D> contents;

  // The builder's current choices.
  static CReportOptResult Of(CStructCalcReporter2& builder);
  void ApplyTo(CStructCalcReporter2& builder) const;
};
