#include "treeworkshostimpl.h"

#include "src/create/clcreatemembmanager.h"
#include "src/truss/trusseditmemb.h"

void CTreeWorksHostImpl::Install() {
  static CTreeWorksHostImpl host;
  ITreeWorksHost::Set(&host);
}

BOOL CTreeWorksHostImpl::IsTrussEditMode() { return CTrussEditMemb::GetInstance()->IsEditMode() ? TRUE : FALSE; }

BOOL CTreeWorksHostImpl::ChangeTrussMaterial(const std::vector<UINT>& membs, UINT nMatlK) {
  return CTrussEditMemb::GetInstance()->ChangeMaterial(membs, nMatlK);
}

BOOL CTreeWorksHostImpl::ChangeTrussSection(const std::vector<UINT>& membs, UINT nSectK) {
  return CTrussEditMemb::GetInstance()->ChangeSection(membs, nSectK);
}

double CTreeWorksHostImpl::GetUserWallUnitWeight() {
  return CCLCreateMembManager::GetInstance()->GetStatePtr()->dUnitWeight;
}
