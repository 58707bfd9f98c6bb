// The drawing generator's settings (dialog 423, "Skellan Information"): the path of the external
// drawing program and whether it runs with its default settings, kept in the profile section
// "DispOpt-General" under the product family's key. This is the dialog's logic; the window
// (ui/kvdrawoptdlgwnd) shows the edit and the check box and calls it.
#pragma once

#include <string>

#include "platform/base/types.h"

class CKVDrawOptDlg {
 public:
  static constexpr UINT IDD = 423;
  static constexpr UINT IDC_EDIT_PATH = 1188;
  static constexpr UINT IDC_BROWSE = 1186;
  static constexpr UINT IDC_CHECK_DEFAULT = 1187;
  static constexpr UINT IDC_APPLY = 174;
  static constexpr const char* kCaption = "Skellan Information";
  static constexpr const char* kSection = "Software\\VELOR\\DispOpt-General";
  static constexpr const char* kValuePath = "SkellanPath";
  static constexpr const char* kValueRunByDefault = "RunByDefault";
  static constexpr const char* kBrowseFilter = "Skellan (*.exe)|*.exe||";

  // Reads the profile into the controls' data.
  void OnInitDialog();
  // Writes the edit's path and "true" or "false" for the check box.
  void OnApply();
  // Asks for the program file, starting from the edit's file when it exists, else from this
  // program's own file; the chosen path goes into the edit. FALSE when cancelled.
  BOOL OnBrowse();
  // Runs the dialog modally through the program's dialog function (the window registers as
  // "CKVDrawOptDlg"); the running dialog is GetRunning() meanwhile.
  int DoModal();
  static CKVDrawOptDlg* GetRunning();

  // The controls' data.
  std::string m_strPath;
  bool m_bRunByDefault = false;
};
