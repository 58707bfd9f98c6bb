/*
 * Builds the HTML check report in two stages. The constructor takes a snapshot of the listed check
 * items and their results; GetItems then narrows that snapshot by filter and group, MakePage turns
 * the chosen items into a page, and MakeReport writes the page to disk. Later changes to the
 * settings or results don't reach an existing maker, so a new one is needed for a fresh report.
 */
#include "checkerreportmaker.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/base/msgdll.h"
#include "platform/db/checkerctrl.h"
#include "platform/db/classchek.h"
#include "src/trees/checkerworksctrl.h"

namespace {

// Report groups that stand for one category.
constexpr int kGroupMatl = 3;
// The group numbers must stay in step with those that CCheckerWorksCtrl::GetReportGroupCode
// returns.
constexpr int kGroupPiloti = 7;

std::string Text(const char* szKey) { return CMsgDll::pfuncLoadStr(szKey); }

}  // namespace

CCheckerReportMaker::CCheckerReportMaker(const CCheckerCtrl* pChek, const T_CHEK_D& settings,
                                         std::string strModelName, bool bPiloti)
    : m_strModelName(std::move(strModelName)) {
  for (const T_CHECK_CATEGORY& cat : CCheckerWorksCtrl::GetCategories()) {
    // The print category holds report commands, not checks, so it has no place in the report.
    if (cat.nCode == CheckCode::PRINT || (cat.nCode == CheckCode::PILOTI && !bPiloti)) continue;
    for (UINT nCode : cat.items) {
      // An item without a switch can't be turned off and is listed whatever the settings say. This
      // must match CCheckerWorksCtrl::IsItemListed, or the page and the tree would show different
      // items.
      if (T_CHEK_D::HasSwitch(nCode) && !settings.GetSwitch(nCode)) continue;
      T_CHECK_REPORT_ITEM item;
      item.nCode = nCode;
      item.strTitle = CCheckerCtrl::GetCheckItemTitle(nCode);
      // Without a checker every item counts as not checked. A failure is recorded just for
      // available items, so bNoGood implies bAvailable.
      item.bAvailable = pChek && pChek->GetAvailableFlag(nCode);
      item.bNoGood = item.bAvailable && pChek->ExistNoGoodResult(nCode);
      m_items.push_back(item);
      if (cat.nCode == CheckCode::MATL) m_matl.push_back(nCode);
      if (cat.nCode == CheckCode::PILOTI) m_piloti.push_back(nCode);
    }
  }
}

// Group and filter both have to let an item through. Group 7 on a maker built without piloti items
// gives an empty list, which MakePage shows as a message instead of a table.
std::vector<T_CHECK_REPORT_ITEM> CCheckerReportMaker::GetItems(int nFilter, int nGroup) const {
  std::vector<T_CHECK_REPORT_ITEM> out;
  for (const T_CHECK_REPORT_ITEM& item : m_items) {
    if (nGroup == kGroupMatl && std::find(m_matl.begin(), m_matl.end(), item.nCode) == m_matl.end()) continue;
    if (nGroup == kGroupPiloti && std::find(m_piloti.begin(), m_piloti.end(), item.nCode) == m_piloti.end()) continue;
    if (nFilter == CCheckerWorksCtrl::REPORT_NO_GOOD && !item.bNoGood) continue;
    out.push_back(item);
  }
  return out;
}

// Works in one pass, so the ampersands it adds are not escaped again. Bytes of multi-byte UTF-8
// characters match none of the cases and pass unchanged.
std::string CCheckerReportMaker::Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string CCheckerReportMaker::MakePage(int nFilter, int nGroup, const std::string& strDate) const {
  const std::string title = Escape(Text("IDS_CHK_REPORT_HTML_TITLE"));
  std::string html;
  html += "<!DOCTYPE html>\n<html lang=\"ko\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + title + " - " +
          Escape(m_strModelName) + "</title>\n";
  html +=
      "<style>body{font-family:sans-serif;margin:24px}table{border-collapse:collapse}"
      "td,th{border:1px solid #999;padding:4px 8px;text-align:left}.ng{color:#FF2400}.na{color:#7F7F7F}</style>\n";
  html += "</head>\n<body>\n";
  // The pictures are named without a folder, so they must lie beside the page.
  html += "<p><img src=\"CheckSystemCover.Jpg\" alt=\"\"> <img src=\"Logo.Jpg\" alt=\"\"></p>\n";
  html += "<h1>" + title + "</h1>\n";
  html += "<p>" + Escape(Text("IDS_CHK_REPORT_HTML_MODEL")) + ": <span id=\"model\">" + Escape(m_strModelName) +
          "</span><br>" + Escape(Text("IDS_CHK_REPORT_HTML_DATE")) + ": <span id=\"date\">" + Escape(strDate) +
          "</span></p>\n";
  const std::vector<T_CHECK_REPORT_ITEM> items = GetItems(nFilter, nGroup);
  if (items.empty()) {
    html += "<p id=\"empty\">" + Escape(Text("IDS_CHK_REPORT_HTML_NO_ITEMS")) + "</p>\n";
  } else {
    html += "<table>\n<tr><th>" + Escape(Text("IDS_CHK_REPORT_HTML_ITEM")) + "</th><th>" +
            Escape(Text("IDS_CHK_REPORT_HTML_STATE")) + "</th></tr>\n";
    for (const T_CHECK_REPORT_ITEM& item : items) {
      // Availability is tested first, so that an item without a result is not shown as passed.
      const char* szClass = !item.bAvailable ? "na" : item.bNoGood ? "ng" : "ok";
      const char* szState = !item.bAvailable ? "IDS_CHK_REPORT_HTML_NOT_CHECKED"
                            : item.bNoGood   ? "IDS_CHK_REPORT_HTML_NO_GOOD"
                                             : "IDS_CHK_REPORT_HTML_PASSED";
      html += "<tr class=\"" + std::string(szClass) + "\"><td>" + Escape(item.strTitle) + "</td><td>" +
              Escape(Text(szState)) + "</td></tr>\n";
    }
    html += "</table>\n";
  }
  html += "<p><img src=\"Url.jpg\" alt=\"\"></p>\n</body>\n</html>\n";
  return html;
}

BOOL CCheckerReportMaker::MakeReport(int nFilter, int nGroup, const std::string& pagePath) const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16] = {};
  std::strftime(date, sizeof date, "%Y-%m-%d", &local);
  const std::string page = MakePage(nFilter, nGroup, date);
  std::ofstream out(std::filesystem::path(pagePath), std::ios::binary | std::ios::trunc);
  if (!out) return FALSE;
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  // Closing flushes what is still buffered; testing the stream before this would miss a write that
  // fails at the end, for example on a full disk.
  out.close();
  return out ? TRUE : FALSE;
}
