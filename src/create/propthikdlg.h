// The least thickness dialog ("CModelPropThikDlg"): a new thickness of a member type, or the one
// under a key. Fields "key" (0 for a new one), "id", "name", "thickness" (current length unit)
// and "membType" (the type the dialog is opened for; a thickness it changes keeps its own); OK
// adds or changes it in one step and makes it current.
#pragma once

#include <string>

#include "platform/db/classthik.h"
#include "src/create/sectdlg.h"

class CModelPropThikDlg {
 public:
  static constexpr const char* kClassName = "CModelPropThikDlg";
  explicit CModelPropThikDlg(int nMembType);
  // Edits the thickness under the key (a key that is no thickness keeps the new one).
  void SetModifyData(UINT nKey);
  int DoModal();
  static std::string Validate(const T_DLG_FIELDS& fields);
  UINT GetKey() const { return m_nKey; }

 private:
  int m_nMembType;
  T_THIK_D m_thik;
  UINT m_nKey = 0;
};
