// The save dialog of the exchange-file exports, with a check box under the standard controls
// by which the user asks to start the sister program on the written file; and the folder
// dialog of the batch exports.
//
// CMainExportFileDlg request: as CMainFileFinderNewDlg's ("open" "0"), plus "checkText" and
// "checked" (always "0": the box starts unchecked at every opening). Answer: IDOK with the path,
// or IDCANCEL; either may carry "checked" ("1" when the box was checked at its last click).
//
// CFolderDialog request: "title", "folder" (empty: the toolkit's default) and "flags". Answer:
// IDOK with the chosen folder as the path, or IDCANCEL.
#pragma once

#include <string>

#include "platform/base/types.h"

class CMainExportFileDlg {
 public:
  static constexpr const char* kClassName = "CMainExportFileDlg";
  static constexpr UINT IDD_TEMPLATE = 804;
  static constexpr int IDC_CHECK = 1589;

  CMainExportFileDlg(BOOL bOpenFileDialog, const std::string& defExt, const std::string& fileName, DWORD dwFlags,
                     const std::string& filter, void* pParentWnd = nullptr);

  // The caption of the box at the next opening.
  void SetCheckText(const std::string& text) { m_strCheckText = text; }
  const std::string& GetCheckText() const { return m_strCheckText; }
  BOOL GetCheckState() const { return m_bCheck; }

  int DoModal();
  // The path chosen by the last IDOK; empty after IDCANCEL.
  const std::string& GetPathName() const { return m_strPath; }

  // The box: unchecked when the dialog opens; its state at each click.
  void OnInitDialog() { m_bCheck = FALSE; }
  void OnCheckClicked(BOOL bChecked) { m_bCheck = bChecked ? TRUE : FALSE; }

 private:
  BOOL m_bOpen;
  std::string m_strDefExt;
  std::string m_strFileName;
  DWORD m_dwFlags;
  std::string m_strFilter;
  std::string m_strCheckText;
  BOOL m_bCheck = FALSE;
  std::string m_strPath;
};

class CFolderDialog {
 public:
  static constexpr const char* kClassName = "CFolderDialog";

  CFolderDialog(const std::string& title, const std::string& initialFolder, void* pParent, UINT uFlags);

  // IDOK (1) with m_szSelectedPath filled, or IDCANCEL (2).
  int DoModal();

  std::string m_szSelectedPath;

 private:
  std::string m_strTitle;
  std::string m_strInitialFolder;
  UINT m_uFlags;
};
