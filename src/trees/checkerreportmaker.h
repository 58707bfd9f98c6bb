// The HTML check report: one page with the model's name, the date and the check items of a
// group, each with its title and whether it passed, failed or was not checked; the pictures
// that are copied beside the page head it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

class CCheckerCtrl;
struct T_CHEK_D;

// One line of the report.
struct T_CHECK_REPORT_ITEM {
  UINT nCode = 0;
  std::string strTitle;
  bool bAvailable = false;
  bool bNoGood = false;
  bool operator==(const T_CHECK_REPORT_ITEM&) const = default;
};

class CCheckerReportMaker {
 public:
  // The items the check settings list (the piloti items only with bPiloti), with their state.
  CCheckerReportMaker(const CCheckerCtrl* pChek, const T_CHEK_D& settings, std::string strModelName, bool bPiloti);

  // The lines of a report: filter 2 keeps the failed items only; report group 3 the materials,
  // 7 the piloti items, any other group every category.
  std::vector<T_CHECK_REPORT_ITEM> GetItems(int nFilter, int nGroup) const;
  // The page (valid UTF-8 HTML), dated with the day given ("2026-12-16").
  std::string MakePage(int nFilter, int nGroup, const std::string& strDate) const;
  // Writes the page, dated today, to the path; FALSE when it could not be written whole.
  BOOL MakeReport(int nFilter, int nGroup, const std::string& pagePath) const;

  // The text escaped for HTML.
  static std::string Escape(const std::string& text);

 private:
  std::vector<T_CHECK_REPORT_ITEM> m_items;  // every listed item, in tree order
  std::vector<UINT> m_matl, m_piloti;        // the items of the materials and piloti categories
  std::string m_strModelName;
};
