/*
 * Carries the dialog's choices out of the builder with Of and back into it with ApplyTo, which
 * also stores the font face in the profile.
 */
#include "src/reports/reportoptresult.h"

#include "platform/base/appprofile.h"
#include "platform/base/registry.h"
#include "src/reports/structcalcreporter2.h"

CReportOptResult CReportOptResult::Of(CStructCalcReporter2& b) {
  CReportOptResult r;
  r.strFontFace = b.GetPageOptionData().strFontFace;
  r.bShowPageNum = b.m_bShowPageNum;
  r.bShowTotalPage = b.m_bShowTotalPage;
  r.contents = b.GetContents();
  return r;
}

void CReportOptResult::ApplyTo(CStructCalcReporter2& b) const {
  // Editing a copy of the current options keeps the page size and origin when the face changes.
  PAGE_OPTION_D option = b.GetPageOptionData();
  option.strFontFace = strFontFace;
  b.SetPageOptionData(option);
  CRegistry::WriteProfileStringW(GetAppProfileKey("ENV_REPORT"), "FontFace", strFontFace);
  b.m_bShowPageNum = bShowPageNum;
  b.m_bShowTotalPage = bShowTotalPage;
  b.GetContents() = contents;
}
