// The output options of the structural safety confirmation report: the workbook, the Word
// document or the print view, "Print View" chosen as it opens.
#pragma once

#include "platform/base/types.h"

class CStructSafeReportInfoDlg {
 public:
  static constexpr const char* kCaption = "구조 안전 확인서 출력 옵션";
  static constexpr const char* kGroup = "구조 안전 확인서 출력 유형 설정";

  // Runs the dialog and starts the chosen output on OK; the dialog's end code.
  int DoModal();
};
