/*
 * Supplies the longer answers of CProductInfoImpl, each a fixed text, and the single object that
 * gives them.
 */
#include "productinfoimpl.h"

// Label and pattern alternate between bars and a double bar closes the list, as MFC file dialogs
// expect; the pattern must agree with GetModelFileExt.
std::string CProductInfoImpl::GetModelFileFilter() const { return "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||"; }

std::string CProductInfoImpl::GetTextModelFileFilter() const { return "Text Files(*.kxf)|*.kxf|All File(*.*)|*.*||"; }

std::string CProductInfoImpl::GetFoundedText() const { return "Founded in 2004"; }

std::string CProductInfoImpl::GetCompanyLongName() const { return "velor Structural Software Ltd."; }

std::string CProductInfoImpl::GetCompanyShortName() const { return "velor"; }

std::string CProductInfoImpl::GetSlogan() const { return "Structures made clear"; }

std::string CProductInfoImpl::GetSupportUrl() const { return "https://support.example.com/calyra"; }

std::string CProductInfoImpl::GetSupportMail() const { return "support@example.com"; }

std::string CProductInfoImpl::GetWebSite() const { return "www.example.com"; }

// A caller that wants just the file name passes null; otherwise size receives 480 by 280.
std::string CProductInfoImpl::GetSplashImage(SIZE* size) const {
  if (size) *size = SIZE{480, 280};
  return "Splash_Ovra_KR.gif";
}

// The object is built on the first call, and later calls change nothing.
void CProductInfoImpl::MakeInstance() {
  // Lives until the program ends; the base constructor makes it the answering object.
  static CProductInfoImpl info;
}
