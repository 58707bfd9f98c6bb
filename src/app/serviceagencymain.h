// The program's answers to the numbered service requests of the libraries, registered as the
// agency "main".
//
// | code | request                   | action                                                   | answer         |
// | 1    | ignored                   | nothing                                                  | 0              |
// | 2    | T_SERVICE_PICK* {in, out} | reference-member pick ("CMainRefMembDlg", member = in)   | 1 on OK, else 0 |
// | 3    | std::ostream* model file  | CImageFileInfo::AppendPreview                            | 1              |
// | 4    | std::istream* model file  | CImageFileInfo::ReadPreview (its answer is not passed on) | 1             |
// | 5    | ignored                   | slab-edge position dialog ("CMainSlabEdgePosDlg")        | 1 on OK, else 0 |
// | 6    | T_SERVICE_PICK* {in, out} | target-wall pick ("CMainRefMembDlg", member = in,        | 1 on OK, else 0 |
// |      |                           | mode = "target-wall")                                    |                |
// | 7    | int* all-stories flag     | CVZQ_DBConverter::BuildFoundationTopTables on the open   | 1; 0 without a |
// |      |                           | model document                                           | model          |
// | else |                           | nothing                                                  | -2             |
//
// The dialogs run through RunModal; on IDOK the picked key is the result's values["picked"]
// (a decimal integer), which becomes `out`. The stream pointers of codes 3 and 4 must point at
// the std::ostream / std::istream itself (convert a derived stream's address first). A null
// request of codes 2, 3, 4, 6 or 7 does nothing and answers as a cancelled or failed request
// would (0 for 2, 6 and 7; 1 for 3 and 4).
#pragma once

#include "platform/base/services.h"

// The request record of codes 2 and 6.
struct T_SERVICE_PICK {
  int in = 0;
  int out = 0;
};

class CServiceAgencyMain : public CServiceAgency {
 public:
  static constexpr const char* kName = "main";

  int Request(int nCode, void* pIn, void* pOut) override { return ServeRequest(nCode, pIn, pOut); }
  virtual int ServeRequest(int nCode, void* pRequest, void* pExtra);

  // Registers a new agency with the service registry under "main".
  static void Register();
};
