// The about box: its texts (product, version, design engine, build date, the user's name and
// company from the profile, the maker's lines and the support links). The window in ui/ shows
// them with two link controls and the logo.
#pragma once

#include <string>

struct T_ABOUT_TEXTS {
  std::string strTitle;     // "About velor CALYRA"
  std::string strUser;      // "User : " and the profile's user
  std::string strCompany;   // "Company : " and the profile's company
  std::string strVersion;   // "velor CALYRA (V100 Release No.1) 32 bit"
  std::string strEngine;    // "DgnEngine Ver. 470"
  std::string strBuild;     // "Build: " and the build date
  std::string strNotice;    // the maker's notice
  std::string strMaker;     // the maker's company
  std::string strSupportText, strSupportTarget;
  std::string strMailText, strMailTarget;  // the e-mail link is hidden
};

class CAboutDlg {
 public:
  static constexpr const char* kClassName = "CAboutDlg";

  // The texts for a build date "YYYY-MM-DD" (empty or unreadable: the build line is "Build: ").
  static T_ABOUT_TEXTS MakeTexts(const std::string& strBuildDate);
  // The build date formatted as the box shows it ("March.05. 2021"), whatever the locale.
  static std::string FormatBuildDate(int nYear, int nMonth, int nDay);
  // The date this program was built ("YYYY-MM-DD").
  static std::string GetBuildDate();

  explicit CAboutDlg(void* pParent = nullptr) { (void)pParent; }
  int DoModal();
};
