// What the libraries ask about the program that hosts them: names, file extensions and filters,
// the start page and the splash picture. The program makes one object of a derived class at
// start-up; the libraries find it through m_pInstance.
#pragma once

#include <string>

#include "types.h"

class IProductInfo {
 public:
  // The object alive now (the last one made), or null.
  static IProductInfo* m_pInstance;

  IProductInfo() { m_pInstance = this; }
  virtual ~IProductInfo() {
    if (m_pInstance == this) m_pInstance = nullptr;
  }
  IProductInfo(const IProductInfo&) = delete;
  IProductInfo& operator=(const IProductInfo&) = delete;

  virtual std::string GetProductPrefix() const = 0;
  virtual std::string GetProductPrefix2() const = 0;
  virtual int GetNumber256() const = 0;
  virtual std::string GetProductSuffix() const = 0;
  virtual std::string GetProductFullName() const = 0;
  virtual std::string GetProductShortName() const = 0;
  virtual std::string GetOrgSuffix() const = 0;
  virtual std::string GetModelFileFilter() const = 0;
  virtual std::string GetModelFileExt() const = 0;
  virtual std::string GetTextModelFileFilter() const = 0;
  virtual std::string GetTextModelFileExt() const = 0;
  virtual std::string GetProductCode() const = 0;
  virtual std::string GetText100() const = 0;
  virtual int GetNumber16M() const = 0;
  virtual std::string GetText1000() const = 0;
  virtual std::string GetFoundedText() const = 0;
  virtual std::string GetCompanyLongName() const = 0;
  virtual std::string GetCompanyShortName() const = 0;
  virtual std::string GetSlogan() const = 0;
  virtual std::string GetSupportUrl() const = 0;
  virtual std::string GetSupportMail() const = 0;
  virtual std::string GetWebSite() const = 0;
  virtual std::string GetWebSite2() const = 0;
  virtual int GetNumber104() const = 0;
  virtual std::string GetStartPageFile() const = 0;
  virtual int ReturnsTrue() const = 0;
  // The splash picture's file name; size (when given) receives its size in pixels.
  virtual std::string GetSplashImage(SIZE* size) const = 0;
};
