/*
 * Fills the dialog's text fields from the record, checks what comes back and writes the record
 * last.
 */
#include "arealoaddlg.h"

#include "platform/base/modal.h"

using namespace createdlg;

std::string CCmdAreaLoad_AssignDlg::Validate(const T_DLG_FIELDS& f) {
  int nKind = 0, nNumber = 0;
  double dValue = 0.0;
  if (!ReadInt(f, "kind", nKind)) return "[오류] 입력 방법을 선택하십시오.";
  if (!ReadNum(f, "value", dValue)) return "[오류] 하중 값을 입력하십시오.";
  if (!ReadInt(f, "number", nNumber) || nNumber < 0) return "[오류] 하중 번호는 0 이상이어야 합니다.";
  return {};
}

int CCmdAreaLoad_AssignDlg::DoModal(AreaDataD& data, int nDialogValue) {
  T_DLG_FIELDS f{{"kind", std::to_string(data.nInputKind)},
                 {"value", Num(data.dValue)},
                 {"number", std::to_string(data.nNumber)},
                 {"dialogValue", std::to_string(nDialogValue)}};
  if (Run(kClassName, f) != IDOK) return IDCANCEL;
  // The check comes before the first write, so rejected input leaves the record whole; after the
  // message the caller sees IDCANCEL, as for a cancelled dialog.
  const std::string error = Validate(f);
  if (!error.empty()) {
    AfxMessageBox(error);
    return IDCANCEL;
  }
  ReadInt(f, "kind", data.nInputKind);
  ReadNum(f, "value", data.dValue);
  ReadInt(f, "number", data.nNumber);
  return IDOK;
}
