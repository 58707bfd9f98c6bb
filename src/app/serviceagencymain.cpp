/*
 * Turns numbered requests into dialogs, preview reading and writing, and foundation tables.
 * ServeRequest picks the action by code and casts the untyped request pointer to the type that
 * code implies, so a caller must pass exactly that type. Both picking codes share RunPick and
 * differ in the mode they send to the dialog.
 */
#include "serviceagencymain.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>

#include "imagefileinfo.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "src/foundation/vzqdbconverter.h"

namespace {
// Runs a picking dialog; on OK the picked key becomes the request's out.
int RunPick(T_SERVICE_PICK* pick, bool targetWall) {
  // Null is refused before the dialog opens, since there would be nowhere to put the result.
  if (!pick) return 0;
  ModalRequest req;
  req.kind = "CMainRefMembDlg";
  req.params["member"] = std::to_string(pick->in);
  if (targetWall) req.params["mode"] = "target-wall";
  const ModalResult res = RunModal(req);
  if (res.code != IDOK) return 0;
  auto it = res.values.find("picked");
  // OK without a "picked" value still answers 1 and leaves out as it was.
  if (it != res.values.end()) {
    int picked = 0;
    const char* first = it->second.data();
    const char* last = first + it->second.size();
    const auto [end, ec] = std::from_chars(first, last, picked);
    // The whole text must be a number that fits an int: "12" is stored, while "12a" or an empty
    // text leaves out unchanged.
    if (ec == std::errc() && end == last) pick->out = picked;
  }
  return 1;
}
}  // namespace

int CServiceAgencyMain::ServeRequest(int nCode, void* pRequest, void* /*pExtra*/) {
  switch (nCode) {
    case 1:
      return 0;
    case 2:
      return RunPick(static_cast<T_SERVICE_PICK*>(pRequest), false);
    case 3:
      if (pRequest) CImageFileInfo::Instance()->AppendPreview(*static_cast<std::ostream*>(pRequest));
      return 1;
    case 4:
      if (pRequest) CImageFileInfo::Instance()->ReadPreview(*static_cast<std::istream*>(pRequest));
      return 1;
    case 5: {
      ModalRequest req;
      req.kind = "CMainSlabEdgePosDlg";
      return RunModal(req).code == IDOK ? 1 : 0;
    }
    case 6:
      return RunPick(static_cast<T_SERVICE_PICK*>(pRequest), true);
    case 7: {
      // The tables are built in the open document, so without one the request fails with 0.
      if (!pRequest || !CDBDoc::m_pDBDoc) return 0;
      CVZQ_DBConverter converter(CDBDoc::m_pDBDoc);
      converter.BuildFoundationTopTables(*static_cast<int*>(pRequest));
      return 1;
    }
    default:
      // Differs from the 0 of a cancelled request, so a caller can tell an unknown code.
      return -2;
  }
}

void CServiceAgencyMain::Register() {
  CServiceHeadOffice* office = CServiceHeadOffice::Instance();
  // Without a registry no agency is created.
  if (!office) return;
  office->RegAgency(CMsgDll::RemoveQuote(kName), new CServiceAgencyMain);
}
