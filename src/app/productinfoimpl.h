// The program's answers to what the libraries ask about it (IProductInfo).
#pragma once

#include "platform/base/productinfo.h"

// Short answers are constants written in place; the longer texts and the splash picture are
// defined in the .cpp. The answers depend on no stored state, so they are the same at any time.
class CProductInfoImpl : public IProductInfo {
 public:
  std::string GetProductPrefix() const override { return "OV"; }
  // Calls GetProductPrefix instead of repeating "OV", so a change there, or an override in a
  // derived class, shows here too.
  std::string GetProductPrefix2() const override { return GetProductPrefix(); }
  int GetNumber256() const override { return 256; }
  std::string GetProductSuffix() const override { return "_OV"; }
  std::string GetProductFullName() const override { return "velor CALYRA"; }
  std::string GetProductShortName() const override { return "CALYRA"; }
  std::string GetOrgSuffix() const override { return "_ORG"; }
  std::string GetModelFileFilter() const override;
  // Carries its leading dot and must stay in step with the "*.tvlq" pattern of GetModelFileFilter.
  std::string GetModelFileExt() const override { return ".tvlq"; }
  std::string GetTextModelFileFilter() const override;
  // Same rule as for the model file: ".kxf" here, "*.kxf" in GetTextModelFileFilter.
  std::string GetTextModelFileExt() const override { return ".kxf"; }
  std::string GetProductCode() const override { return "CLYR"; }
  std::string GetText100() const override { return "100"; }
  // 0x01000000 is 16 * 1024 * 1024 = 16777216.
  int GetNumber16M() const override { return 0x01000000; }
  std::string GetText1000() const override { return "1000"; }
  std::string GetFoundedText() const override;
  std::string GetCompanyLongName() const override;
  std::string GetCompanyShortName() const override;
  std::string GetSlogan() const override;
  std::string GetSupportUrl() const override;
  std::string GetSupportMail() const override;
  std::string GetWebSite() const override;
  // Follows GetWebSite, so the two addresses cannot drift apart.
  std::string GetWebSite2() const override { return GetWebSite(); }
  int GetNumber104() const override { return 104; }
  std::string GetStartPageFile() const override { return "default_Ovra.htm"; }
  int ReturnsTrue() const override { return 1; }
  std::string GetSplashImage(SIZE* size) const override;

  // The one object of the program, made at start-up.
  static void MakeInstance();
};
