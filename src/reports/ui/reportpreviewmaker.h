// How the report run reaches the calculation report's preview window (929) without knowing it:
// the preview's file hands in its maker at start-up; the open preview is the top-level window
// named kReportPreviewName.
#pragma once

#include <functional>

class wxWindow;
class CDBDoc;
class IReportBuildSteps;

// Makes the report preview (929) for the document, reporting its build steps to the progress
// window; null when it could not be made. Set by the preview window's file at start-up.
using ReportPreviewMaker = std::function<wxWindow*(wxWindow* parent, CDBDoc* pDoc,
                                                  IReportBuildSteps* pSteps, int nMode)>;
void SetReportPreviewMaker(ReportPreviewMaker maker);
const ReportPreviewMaker& GetReportPreviewMaker();

// The window name the preview carries.
inline constexpr const char* kReportPreviewName = "CStructCalcReportDlg_Modaless";
// The open preview, null when none is open.
wxWindow* FindReportPreview();
// Destroys the open preview, if any; from now on it is not found any more.
void DestroyReportPreview();
