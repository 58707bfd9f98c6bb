// What the seismic capacity report's options dialog decides before it opens.
#pragma once

#include "platform/base/types.h"

class DB_CDataBase;

class CStructSeisReportInfoDlg {
 public:
  // TRUE when the model can have the report: seismic loads are on in the load control, the
  // seismic data has a code type of 1 to 4 and its PGA reaches 0.002 g. A model without seismic
  // loads or with a smaller PGA is told so in a message box; an unknown code type is refused
  // without one.
  static BOOL CheckSeismicData(const DB_CDataBase* pDB);

  static constexpr const char* kCaption = "내진능력 확인서 출력 옵션";
  // Runs the output options, "Print View" chosen as they open, and starts the chosen output on
  // OK; the dialog's end code.
  int DoModal();
};
