#include "src/reports/ui/reportpreviewmaker.h"

#include <wx/window.h>

namespace {

ReportPreviewMaker& Maker() {
  static ReportPreviewMaker maker;
  return maker;
}

}  // namespace

void SetReportPreviewMaker(ReportPreviewMaker maker) { Maker() = std::move(maker); }

const ReportPreviewMaker& GetReportPreviewMaker() { return Maker(); }

wxWindow* FindReportPreview() { return wxWindow::FindWindowByName(kReportPreviewName); }

void DestroyReportPreview() {
  if (wxWindow* pPreview = FindReportPreview()) {
    // A top-level window goes only at the next idle time: without its name it is not taken
    // for the open preview until then.
    pPreview->SetName(wxEmptyString);
    pPreview->Destroy();
  }
}
