/*
 * Assembles the texts of the about box from the constants below, the user's profile, the build
 * date and the product information object. MakeTexts does the gathering and needs no window, while
 * DoModal only requests the box by its kind and passes no texts along.
 */
#include "aboutdlg.h"

#include <cstdio>
#include <ctime>
#include <locale>
#include <sstream>
#include <iomanip>

#include "platform/base/appprofile.h"
#include "platform/base/modal.h"
#include "platform/base/productinfo.h"
#include "platform/base/registry.h"
#include "platform/base/docview.h"

namespace {

// Product constants of the version line.
constexpr const char* kProductName = "velor CALYRA";
constexpr const char* kVersion = "100";
constexpr int kRelease = 1;
constexpr const char* kBits = "32 bit";
constexpr const char* kEngineVersion = "470";

std::string ProfileSection() {
  return GetAppProfileKey("USER");
}

// The support address without its scheme ("host/path").
std::string WithoutScheme(std::string address) {
  const size_t at = address.find("://");
  return at == std::string::npos ? address : address.substr(at + 3);
}

}  // namespace

std::string CAboutDlg::FormatBuildDate(int nYear, int nMonth, int nDay) {
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0, so 2021 and March are stored as 121 and 2.
  tm.tm_year = nYear - 1900;
  tm.tm_mon = nMonth - 1;
  tm.tm_mday = nDay;
  std::ostringstream out;
  // The classic locale gives English month names even when the program runs under another one.
  out.imbue(std::locale::classic());
  out << std::put_time(&tm, "%B.%d. %Y");
  return out.str().substr(0, 128);
}

T_ABOUT_TEXTS CAboutDlg::MakeTexts(const std::string& strBuildDate) {
  T_ABOUT_TEXTS t;
  t.strTitle = std::string("About ") + kProductName;
  const std::string section = ProfileSection();
  t.strUser = "User : " + CRegistry::GetProfileStringW(section, "User", "");
  t.strCompany = "Company : " + CRegistry::GetProfileStringW(section, "Company", "");
  char line[160];
  std::snprintf(line, sizeof line, "%s (V%s Release No.%d) %s", kProductName, kVersion, kRelease, kBits);
  t.strVersion = line;
  std::snprintf(line, sizeof line, "DgnEngine Ver. %s", kEngineVersion);
  t.strEngine = line;
  int y = 0, m = 0, d = 0;
  t.strBuild = "Build: ";
  // The month is checked because it selects a name in FormatBuildDate. The day is checked only
  // against 1 to 31, not against the length of the month.
  if (std::sscanf(strBuildDate.c_str(), "%d-%d-%d", &y, &m, &d) == 3 && m >= 1 && m <= 12 && d >= 1 && d <= 31)
    t.strBuild += FormatBuildDate(y, m, d);

  // The product information may be absent; the company texts are then empty and the link texts
  // keep only their fixed beginnings.
  const IProductInfo* info = IProductInfo::m_pInstance;
  const std::string maker = info ? info->GetCompanyLongName() : std::string();
  t.strNotice = maker.empty() ? std::string() : "Copyright (C) " + maker + " All rights reserved.";
  t.strMaker = maker;
  const std::string support = info ? WithoutScheme(info->GetSupportUrl()) : std::string();
  // The scheme was stripped above and is put back here, so an address stored with or without one
  // gives the same form.
  t.strSupportText = "http://" + support;
  t.strSupportTarget = "http://" + support;
  const std::string mail = info ? info->GetSupportMail() : std::string();
  t.strMailText = "e-mail: " + mail;
  t.strMailTarget = "mailto:" + mail;
  return t;
}

int CAboutDlg::DoModal() {
  ModalRequest req;
  req.kind = kClassName;
  return RunModal(req).code;
}
