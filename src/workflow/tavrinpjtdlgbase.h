// What the two project dialogs of the workflow share (the project information dialog of mode 1
// and the project task pane of mode 2): the model file and its building information, the site
// map with its tabs and check pictures, Help and F1, browsing for a model, folding the site map
// away, showing all or only the checked items, and the checklist files. The window draws what
// this holds after each call.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "src/workflow/tavrinbuildinginfo.h"
#include "src/workflow/tavrinsitemap.h"

class ITavrinPjtWnd {
 public:
  virtual ~ITavrinPjtWnd() = default;
  // Draws the dialog's state again (texts, combos, buttons, tabs, tree).
  virtual void Refresh() = 0;
  virtual void FocusCombo(int nCombo) = 0;
  virtual void EndDialog(int nResult) = 0;
};

class CTavrinPjtDlgBase {
 public:
  static constexpr const char* kCaption = "Tavrin - Project Mode";
  static constexpr UINT IDC_PATH = 1244, IDC_BROWSE = 1239, IDC_HELP = 1219, IDC_TAB = 1503, IDC_TREE = 1234;
  static constexpr UINT IDC_EXPAND = 1289, IDC_COLLAPSE = 1290;
  static constexpr UINT IDC_SHOW_ALL = 4, IDC_SHOW_SELECTED = 5, IDC_LOAD = 6, IDC_SAVE = 7;
  static constexpr const char* kModelDefExt = "tvlq";
  static constexpr const char* kModelFileName = "*.tvlq";
  static constexpr const char* kModelFilter = "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||";
  static constexpr DWORD kModelFlags = 6;
  static constexpr int kDescPageProject = 2;
  static constexpr int kDescPageCommand = 4;

  CTavrinPjtDlgBase() = default;
  virtual ~CTavrinPjtDlgBase() = default;
  CTavrinPjtDlgBase(const CTavrinPjtDlgBase&) = delete;
  CTavrinPjtDlgBase& operator=(const CTavrinPjtDlgBase&) = delete;

  void SetMode(int nMode) { m_nMode = nMode; }
  void SetModelOpen(BOOL bOpen) { m_bModelOpen = bOpen; }
  // Null or empty: no model file.
  void SetModelPath(const char* pPath) { m_strModelPath = pPath ? pPath : ""; }
  void Attach(ITavrinPjtWnd* pWnd) { m_pWnd = pWnd; }

  // The site map built, the combos filled (locked in mode 2), the model file's information and
  // the chosen steps of the workflow applied, the first tab shown, the site map folded away,
  // the project key read.
  virtual void OnInitDialog();
  virtual void OnOK() = 0;

  // What the window shows.
  int GetMode() const { return m_nMode; }
  bool AreCombosEnabled() const { return m_nMode == 0; }
  const std::string& GetPathText() const { return m_strPathText; }
  const std::string& GetModelPath() const { return m_strModelPath; }
  const std::string& GetProjectKey() const { return m_strProjectKey; }
  CTavrinBuildingInfo& GetInfo() { return m_info; }
  const CTavrinBuildingInfo& GetInfo() const { return m_info; }
  CTavrinSiteMap& GetSiteMap() { return m_siteMap; }
  const CTavrinSiteMap& GetSiteMap() const { return m_siteMap; }
  bool IsCollapsed() const { return m_bCollapsed; }

  // The user's actions.
  void OnComboChanged(int nCombo, int nSel) { m_info.SetComboSel(nCombo, nSel); }
  void OnTabChanged(int nTab);
  void OnTreeIconClick(int nNode);
  // F1 on a selected node.
  void OnTreeF1(int nNode);
  void OnHelp();
  // The open dialog with the model's preview. A cancelled dialog keeps the model chosen before.
  void OnBrowse();
  void OnExpand();
  void OnCollapse();
  void OnShowAll();
  void OnShowSelected();
  void OnLoad();
  void OnSave();
  // The dialog's window is gone: the description dialog goes with it.
  void OnDestroyed();

  // The project folder's checklist folder, where Load and Save start.
  static std::string GetChecklistFolder();

 protected:
  // The first combo without selection: its message, the focus on it, FALSE.
  BOOL CheckCombos();
  // Opens the chosen model (or finds the open one) and writes the structural system and
  // material into it; FALSE, with a message and the dialog still open, when either fails.
  BOOL OpenModelAndStore();
  void ReadBuildingInfo();
  void Refresh();

  ITavrinPjtWnd* m_pWnd = nullptr;
  int m_nMode = 0;
  BOOL m_bModelOpen = FALSE;
  bool m_bCollapsed = false;
  std::string m_strModelPath;
  std::string m_strPathText;
  std::string m_strProjectKey;
  CTavrinBuildingInfo m_info;
  CTavrinSiteMap m_siteMap;
};
