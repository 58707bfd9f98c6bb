// The least thickness dialog ("CModelPropThikDlg"): a new thickness of a member type. Fields
// "id", "name", "thickness" (current length unit) and "membType"; OK adds it in one step and
// makes it current.
#pragma once

#include <string>

#include "platform/db/classthik.h"
#include "src/create/sectdlg.h"

class CModelPropThikDlg {
 public:
  static constexpr const char* kClassName = "CModelPropThikDlg";
  explicit CModelPropThikDlg(int nMembType);
  int DoModal();
  static std::string Validate(const T_DLG_FIELDS& fields);
  UINT GetKey() const { return m_nKey; }

 private:
  T_THIK_D m_thik;
  UINT m_nKey = 0;
};
