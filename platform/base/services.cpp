#include "services.h"

CServiceHeadOffice* CServiceHeadOffice::Instance() {
  static CServiceHeadOffice office;
  return &office;
}

bool CServiceHeadOffice::RegAgency(const std::string& name, CServiceAgency* pAgency) {
  if (!pAgency) return false;
  for (const auto& [otherName, agency] : m_agencies) {
    if (agency.get() != pAgency) continue;
    // Already ours: under the same name nothing changes; under another name a second owner
    // would delete it twice.
    return otherName == name;
  }
  m_agencies[name].reset(pAgency);  // deletes an agency registered before under this name
  return true;
}

CServiceAgency* CServiceHeadOffice::GetAgency(const std::string& name) const {
  auto it = m_agencies.find(name);
  return it == m_agencies.end() ? nullptr : it->second.get();
}

int CServiceHeadOffice::Request(const std::string& name, int nCode, void* pIn, void* pOut) const {
  CServiceAgency* agency = GetAgency(name);
  return agency ? agency->Request(nCode, pIn, pOut) : -1;
}

void CServiceHeadOffice::UnregAll() { m_agencies.clear(); }
