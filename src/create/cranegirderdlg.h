// The least crane dialog ("CCraneGirderDlg"): a new crane with its name, capacity and wheel
// loads (fields "name", "capacity", "wheelLoads" as numbers separated by commas). OK adds it
// in one step and makes it the current crane of the crane-girder commands.
#pragma once

#include <string>

#include "platform/db/classclwz.h"
#include "src/create/sectdlg.h"

class CCraneGirderDlg {
 public:
  static constexpr const char* kClassName = "CCraneGirderDlg";
  int DoModal();
  static std::string Validate(const T_DLG_FIELDS& fields);
  UINT GetKey() const { return m_nKey; }

 private:
  // The wheel loads of the field; FALSE for a text that is no list of numbers.
  static BOOL ReadLoads(const std::string& text, std::vector<double>& loads);

  T_CLWZ_D m_crane;
  UINT m_nKey = 0;
};
