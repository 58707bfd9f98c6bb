/*
 * One static map owns the stores, so a reference from ForDoc stays valid while other documents
 * come and go, until ReleaseDoc erases its own entry.
 */
#include "dlgstatectrl.h"

#include <map>
#include <memory>

namespace {

std::map<const CDBDoc*, std::unique_ptr<CDlgStateCtrl>>& Stores() {
  static std::map<const CDBDoc*, std::unique_ptr<CDlgStateCtrl>> stores;
  return stores;
}

}  // namespace

CDlgStateCtrl& CDlgStateCtrl::ForDoc(const CDBDoc* pDoc) {
  std::unique_ptr<CDlgStateCtrl>& p = Stores()[pDoc];
  if (!p) p = std::make_unique<CDlgStateCtrl>();
  return *p;
}

void CDlgStateCtrl::ReleaseDoc(const CDBDoc* pDoc) { Stores().erase(pDoc); }
