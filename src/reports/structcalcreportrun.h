// A calculation report run as the report commands start it: an open preview goes first, then the
// progress window (971) opens the preview (929), which builds the report while it reports its
// steps to the progress window; the progress window goes as soon as the preview is open. The
// windows belong to the window layer, which hands them in with SetWindows; the order of the run,
// the produced mark in the result database and what follows an opened preview are here.
#pragma once

#include <functional>

#include "platform/base/types.h"

class CDBDoc;

class CStructCalcReportRun {
 public:
  static constexpr UINT IDD_PREVIEW = 929;
  static constexpr UINT IDD_PROGRESS = 971;
  // The post-processing view's initial view, sent once the preview is open.
  static constexpr UINT ID_INITIAL_VIEW = 33753;
  static constexpr const char* kUsageKey = "CALCRPT";

  struct T_WINDOWS {
    // Destroys the open preview; nothing when none is open.
    std::function<void()> destroyPreview;
    // Makes and shows the progress window for the document and the design-check mode, lets it open
    // the preview, and destroys it again.
    std::function<void(CDBDoc* pDoc, int nMode)> runProgress;
  };
  static void SetWindows(T_WINDOWS windows);
  static const T_WINDOWS& GetWindows();

  // The run itself, once the command has checked the model: an open preview is destroyed, then the
  // progress window runs. FALSE when the window layer handed in no progress window.
  static BOOL Run(CDBDoc* pDoc, int nMode);

  // The progress window's OpenReportPreview. makeAndShow finds or makes the preview (making it
  // builds the report) and shows it maximised; false when it could not be made, then nothing is
  // shown. Only after that the report is marked produced (one undoable step of the result
  // database), the document's figure window is closed, the current view goes to its initial view
  // and the use is counted. FALSE, and nothing made, without a document or the result table of
  // produced reports; FALSE when the preview could not be made.
  static BOOL OpenPreview(CDBDoc* pDoc, const std::function<bool()>& makeAndShow);
  // The produced mark: FALSE when the document has no table for it or the step was refused.
  static BOOL MarkProduced(CDBDoc* pDoc);
  static BOOL IsMarkedProduced(CDBDoc* pDoc);
};
