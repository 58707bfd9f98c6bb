// The least material dialog ("CModelPropMatlDlg"): a structural material, new or the one under a
// key. Fields "key" (0 for a new one), "name", "kind" ("C" concrete or "S" steel), "elastic"
// (elastic modulus), "poisson" (Poisson's ratio), "unitWeight" and "membType" (the member type
// the caller opened it for, 0 for none); OK adds or changes the material in one step.
#pragma once

#include <string>

#include "platform/db/classmatl.h"
#include "src/create/sectdlg.h"

class CModelPropMatlDlg {
 public:
  static constexpr const char* kClassName = "CModelPropMatlDlg";
  explicit CModelPropMatlDlg(int nMembType = 0) : m_nMembType(nMembType) {}
  // Edits the material under the key (a key that is no material opens a new one).
  void SetModifyData(UINT nKey);
  int DoModal();
  static std::string Validate(const T_DLG_FIELDS& fields);
  UINT GetKey() const { return m_nKey; }
  const T_MATL_D& GetMatl() const { return m_matl; }

 private:
  int m_nMembType;
  T_MATL_D m_matl;
  UINT m_nKey = 0;
};
