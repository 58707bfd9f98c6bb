// Service requests: the libraries ask the program for numbered services through an agency
// that the program registers by name.
#pragma once

#include <map>
#include <memory>
#include <string>

class CServiceAgency {
 public:
  virtual ~CServiceAgency() = default;
  // Answers a numbered request; pIn and pOut are the request's own structures.
  virtual int Request(int nCode, void* pIn, void* pOut) = 0;
};

class CServiceHeadOffice {
 public:
  static CServiceHeadOffice* Instance();
  // Registers (or replaces) an agency under its name; the office owns it.
  bool RegAgency(const std::string& name, CServiceAgency* pAgency);
  CServiceAgency* GetAgency(const std::string& name) const;
  // Sends a request to the named agency; -1 when there is none.
  int Request(const std::string& name, int nCode, void* pIn, void* pOut) const;
  void UnregAll();

 private:
  std::map<std::string, std::unique_ptr<CServiceAgency>> m_agencies;
};
