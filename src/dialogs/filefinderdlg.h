// The open-file dialog with the model's preview: a file dialog with a preview column at the
// right of its standard controls ("<<미리보기>>" over the preview pane). When the selection
// changes the pane shows the picture stored at the end of the selected model file
// (platform/db/previewtrailer.h), or the text of IDS_MAIN_FILEDIALOG_NO_IMAGE.
//
// Request: "open" ("1" to open, "0" to save), "defext", "filename", "flags", "filter" and
// "folder" (where the dialog starts; empty: the folder of the file name when it has one).
// Answer: IDOK with the path, or IDCANCEL.
#pragma once

#include <string>
#include <vector>

#include "platform/base/types.h"

// What the preview pane does when the selection changes.
class CPreviewDecision {
 public:
  enum Action {
    KEEP,   // leave the pane as it is (a wildcard typed into the name box)
    CLEAR,  // no picture: the no-image text
    SHOW,   // the picture bytes (PNG) of the decision
  };
  // The path of the selected file and its title (the name without its extension); the bytes of
  // the picture when the answer is SHOW.
  static Action Decide(const std::string& path, const std::string& title, std::vector<unsigned char>& png);
};

class CMainFileFinderNewDlg {
 public:
  static constexpr const char* kClassName = "CMainFileFinderNewDlg";
  static constexpr UINT IDD_TEMPLATE = 7373;
  static constexpr int IDC_PREVIEW_LABEL = 1322, IDC_PREVIEW = 1320;

  CMainFileFinderNewDlg(BOOL bOpenFileDialog, const std::string& defExt, const std::string& fileName, DWORD dwFlags,
                        const std::string& filter, void* pParentWnd = nullptr);

  // Where the dialog starts (not part of the constructor: the callers that know a folder set it).
  void SetInitialFolder(const std::string& folder) { m_strFolder = folder; }
  // Kept for the callers that pass FALSE; it changes nothing.
  void SetOptionFlag(BOOL bOption) { m_bOption = bOption; }
  // Always empty: the callers fall back to GetPathName.
  std::string GetOverridePath() const { return m_bOverride ? m_strOverride : std::string(); }

  int DoModal();
  const std::string& GetPathName() const { return m_strPath; }

 private:
  BOOL m_bOpen;
  std::string m_strDefExt;
  std::string m_strFileName;
  DWORD m_dwFlags;
  std::string m_strFilter;
  std::string m_strFolder;
  BOOL m_bOption = TRUE;
  std::string m_strOverride;
  BOOL m_bOverride = FALSE;
  std::string m_strPath;
};
