// The options of the foundation file's model-data export (dialog 817, "Tarvel VQZ File"):
// another story including the base as the foundation level (check box and story list), the
// stiffness of the upper structure, and the construction-stage results. This is the dialog's
// logic; the window (ui/zqkexportoptdlgwnd) shows the controls and hands their state over.
#pragma once

#include "platform/base/types.h"
#include "src/foundation/cobxstor.h"

class CDBDoc;

class CZQK_ExportOptDlg {
 public:
  static constexpr UINT IDD = 817;
  static constexpr UINT IDC_CHECK_OTHER_STORY = 1589;
  static constexpr UINT IDC_COMBO_STORY = 1236;
  static constexpr UINT IDC_CHECK_STIFFNESS = 1590;
  static constexpr UINT IDC_CHECK_CS_RESULT = 1591;
  static constexpr const char* kKind = "CZQK_ExportOptDlg";
  static constexpr const char* kCaption = "Tarvel VQZ File";
  static constexpr const char* kOtherStoryText = "Select another Story including Base : ";
  static constexpr const char* kStiffnessText = "Export Stiffness of Upper Structure";
  static constexpr const char* kCSResultText = "Export Result of Construction Stage";

  // The stories of the document's model (null: the current document).
  explicit CZQK_ExportOptDlg(CDBDoc* pDoc = nullptr);

  // Fills the story list (every module's stories, the base story left out), selects its first
  // entry when it holds more than one, and disables it. TRUE.
  BOOL OnInitDialog();
  // The story list is enabled exactly when the story check box is ticked.
  void OnSelectStoryCheck();
  // Takes the controls' state as the result (the story only when its box is ticked).
  void OnOK();
  // Runs the dialog through the program's dialog function (the window registers as kKind; the
  // running dialog is GetRunning() meanwhile) and takes the state with OnOK when the answer is
  // IDOK; the answer.
  int DoModal();
  static CZQK_ExportOptDlg* GetRunning();

  // The controls.
  BOOL m_bCheckOtherStory = FALSE;
  CCobxStor m_cobxStor;
  BOOL m_bCheckStiffness = FALSE;
  BOOL m_bCheckCSResult = FALSE;

  // The result.
  int m_bOtherStory = 0;
  UINT m_nOtherStoryKey = 0;
  int m_bExportStiffness = 0;
  int m_bExportCSResult = 0;
};
