// The three outputs of the safety and the seismic capacity report, as their options dialogs
// start them: 0 the workbook, 1 the Word document, 2 the print view. The print view is one
// modeless preview per document, kept by the document's modeless-dialog manager under its
// dialog id: an open one is shown again as it is (its values are not gathered again), else the
// window layer makes one.
//
// The options dialogs themselves (CStructSafeReportInfoDlg, CStructSeisReportInfoDlg) run under
// the modal kind kInfoDlgKind with the parameters "caption", "group" (the group box's text) and
// "output" (the output chosen as it opens); the window answers
// IDOK with the value "output" (the chosen output code).
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"

class CDBDoc;

enum class EStructReport { Safety, Seismic };

class CStructReportOutput {
 public:
  static constexpr const char* kInfoDlgKind = "CStructReportInfoDlg";
  static constexpr UINT IDD_INFO = 7374;
  static constexpr UINT IDD_SAFE_PREVIEW = 7375;
  static constexpr UINT IDD_SEIS_PREVIEW = 8080;
  enum : int { OUTPUT_EXCEL = 0, OUTPUT_WORD = 1, OUTPUT_PRINT_VIEW = 2 };
  // The radios of the output codes, in order.
  static constexpr UINT kRadioIds[3] = {1821, 1819, 1820};

  // Makes the preview of the report on the document, registered with its manager; false when
  // it could not be made (then nothing was registered).
  using PreviewFactory = std::function<bool(EStructReport, CDBDoc*)>;
  // Shows an open preview maximised and makes it the active window.
  using PreviewShower = std::function<void(EStructReport, void* pDlg)>;
  static void SetPreviewWindows(PreviewFactory make, PreviewShower show);

  static UINT PreviewId(EStructReport kind) {
    return kind == EStructReport::Safety ? IDD_SAFE_PREVIEW : IDD_SEIS_PREVIEW;
  }

  // Runs the options dialog with "Print View" chosen and starts the chosen output on OK;
  // the dialog's end code.
  static int RunOptions(EStructReport kind, const std::string& caption, const std::string& group);
  // Starts one output on the current document.
  static void Start(EStructReport kind, int nCode);
  // The print view: the open preview, or a new one; false when none could be made.
  static bool OpenPreview(EStructReport kind, CDBDoc* pDoc);
};
