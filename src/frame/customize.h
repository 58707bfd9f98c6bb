// The customisation dialog's logic: the live-dialog record, customisation mode, the toolbars
// page (list, buttons, new / rename / delete / reset) over the frame's toolbar set, the toolbar
// name check, and the tooltip options page. The windows (src/frame/ui/customizedlg.*) only show
// what these hold and pass the user's actions on. Questions and the name dialog go through the
// modal functions, so tests answer them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/initctrl.h"
#include "toolbarset.h"

class CRibbonCustomizedTBarDlg;

// The live customisation dialog: the flag is 1 while a dialog exists; inline command 1137 reads it.
struct T_LIVE_CUSTOMIZE_DLG {
  int nLive = 0;
  CRibbonCustomizedTBarDlg* pDlg = nullptr;
};
T_LIVE_CUSTOMIZE_DLG& GetLiveCustomizeDlg();

// Resource ids of the customisation dialogs and their controls.
namespace customizeid {
inline constexpr int IDD_CUSTOMIZE = 425;
inline constexpr int IDD_TOOLBARS = 421;
inline constexpr int IDD_TOOLBARNAME = 422;
inline constexpr int IDD_TOOLTIPS = 968;
inline constexpr int IDC_TAB = 1211;
inline constexpr int IDC_TOOLBAR_LIST = 1178;
inline constexpr int IDC_RESET = 1179;
inline constexpr int IDC_RESET_ALL = 1180;
inline constexpr int IDC_NEW = 1181;
inline constexpr int IDC_RENAME = 1182;
inline constexpr int IDC_DELETE = 1183;
inline constexpr int IDC_TEXT_LABELS = 1184;
inline constexpr int IDC_TOOLBAR_NAME = 1185;
inline constexpr int IDC_SHOW_TOOLTIPS = 1591;
inline constexpr int IDC_RIBBON_DESCRIPTIONS = 1589;
inline constexpr int IDC_DIALOG_TERMS = 1590;
inline constexpr int IDC_TOOLTIP_FRAME = 1874;
}  // namespace customizeid

// The frame's side of customisation mode.
class ICustomizeFrame {
 public:
  virtual ~ICustomizeFrame() = default;
  // Enables or disables every window of the frame except toolbars and dock bars (floating frames
  // that hold no toolbar included).
  virtual void EnableFrameWindows(bool bEnable) = 0;
  // Gives the focus back to the active child frame, when there is one.
  virtual void FocusActiveChildFrame() = 0;
};

// Turns customisation mode on or off: the frame's windows, then the toolbars' own mode; turning
// it off gives the active child frame the focus again. Either side may be missing.
void SetCustomizeMode(ICustomizeFrame* pFrame, IToolBarSet* pSet, bool bOn);

// The name dialog's OK: an empty name is refused with a message; true when the dialog may close.
bool CheckToolbarName(const std::string& strName);
// Opens the name dialog ("CToolbarNameDlg", parameter and value "name"); true on OK with the name.
bool AskToolbarName(std::string& strName);

// The toolbars page.
class CStdToolBarPage {
 public:
  struct T_ITEM {
    int nToolBar = 0;
    std::string strTitle;
    bool bChecked = false;
  };
  struct T_BUTTONS {
    bool bReset = false;
    bool bDelete = false;
    bool bRename = false;
    bool bTextLabels = false;
    bool bTextLabelsChecked = false;
  };

  // pSet may be null (no main window); beep is called where the user is refused.
  CStdToolBarPage(IToolBarSet* pSet, std::function<void()> beep);

  // Lists every toolbar with a title except drop-downs and the Tools toolbar (titled
  // strToolsTitle), checked when visible; selects the first.
  void Fill(const std::string& strToolsTitle);

  const std::vector<T_ITEM>& GetItems() const { return m_items; }
  int GetSelection() const { return m_nSel; }
  int GetSelectedToolBar() const { return m_nSelToolBar; }
  const T_BUTTONS& GetButtons() const { return m_buttons; }

  // Selects an item (-1: none) and updates the buttons.
  void Select(int nIndex);
  void UpdateButtons();
  // The user set an item's check: shown or hidden when the toolbar can be closed; a toolbar that
  // cannot be closed keeps its check (beep). Answers the item's check afterwards.
  bool OnCheckChanged(int nIndex, bool bChecked);
  // Double click on the selection: flips its check when the toolbar can be closed, else a beep.
  void OnDblClk();
  void OnTextLabels(bool bOn);

  void OnNewToolbar();
  void OnRenameToolbar();
  void OnDeleteToolbar();
  void OnResetToolbar();
  void OnResetAllToolbars();

 private:
  IToolBarSet* m_pSet;
  std::function<void()> m_beep;
  std::vector<T_ITEM> m_items;
  int m_nSel = -1;
  int m_nSelToolBar = 0;  // 0: none
  T_BUTTONS m_buttons;

  void Beep() const {
    if (m_beep) m_beep();
  }
};

// The tooltip options page.
class CStdToolTipPage {
 public:
  // Reads the options from the preferences and sets the boxes.
  void Init();

  bool IsShowToolTips() const { return m_pref.nShowToolTip != 0; }
  bool IsRibbonDescriptions() const { return m_pref.nShowRibbonDescription != 0; }
  bool IsDialogTerms() const { return m_pref.nShowDialogTerm != 0; }
  // The two description boxes are enabled only while tooltips are shown.
  bool AreDescriptionsEnabled() const { return IsShowToolTips(); }
  bool IsBusy() const { return m_bBusy; }

  void OnShowToolTips(bool bOn);
  void OnRibbonDescriptions(bool bOn);
  void OnDialogTerms(bool bOn);

  // The page ends: stores the options; answers whether the ribbon shows its tooltips.
  bool OnDestroy();

 private:
  T_PREFERENCE m_pref;
  bool m_bBusy = true;
};
