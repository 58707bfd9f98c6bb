// The program's main frame: owns every pane, builds them in a fixed order, titles the window,
// listens to model changes and offers the frame services. Its window is the UI layer's;
// everything the frame decides lives here.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mainframebase.h"
#include "platform/base/updatebus.h"
#include "src/attr/membattrwndbar.h"
#include "src/command/commandbar.h"
#include "src/command/commandframe.h"
#include "src/frame/dockviewpretableimpl.h"
#include "src/frame/mainframebaseimpl.h"
#include "src/frame/ovraribbonbar.h"
#include "src/frame/statusbar.h"
#include "src/frame/toolbars.h"
#include "src/frame/workspacebar.h"
#include "src/trees/wndbars.h"

class CRegressionUtil;
class CRibbonTooltipCtrl;
class CView;

// The toolbox pane (its content comes with the toolbars).
class CToolBoxBar : public MDockingControlBar {};

// One row of the pane table: the order in which the frame makes its panes.
struct T_MAINFRAME_PANE {
  const char* name;          // the member, for messages of the program's own
  bool bCaptionIsKey;        // the caption is a message key
  const char* caption;
  UINT nID;
  int width, height;
  DWORD dwStyle;
  DWORD dwTabbedStyle;
  int nIconEntry;            // entry of m_ImageIds, -1 for none
  const char* failureText;
};

class CMainFrame : public CMainFrameBase, public CDBUpdateConnector, public ICommandFrame {
  DECLARE_DYNAMIC(CMainFrame)

 public:
  CMainFrame();
  ~CMainFrame() override;

  // The kit's LoadFrame, then the main panes hidden without saving their state.
  BOOL LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) override;
  // Builds ribbon, toolbars, panes and status bar in their order: 0, or -1 with the step's text.
  virtual int OnCreate();
  BOOL DestroyWindow() override;
  void WinHelp(DWORD dwData, UINT nCmd) override;
  void OnHelp() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnClose() override;

  // Title.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  void SetTitleForDocument(const std::string& docName, CDocument* pDoc);
  // The caption for a document (false, text untouched, when it is no model document).
  bool ComposeTitleForDocument(const std::string& docName, CDocument* pDoc, std::string& text);
  // The caption the title update gives now.
  std::string ComposeFrameTitle(BOOL bAddToTitle);
  // The frame title as its creation sets it: "velor CALYRA" with the version text.
  static std::string BuildTitle();

  // Model changes.
  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;
  void KeepOneBuildingView();
  void RefreshBuildingViewTitles();

  // Pane getters.
  virtual CWorkspaceBar* GetWorkSpaceBar() const { return &m_wndWorkSpaceBar; }
  CCommandBar* GetCommandBar() const override { return &m_wndCommandBar; }
  virtual CCheckerWndBar* GetCheckerBar() const { return &m_wndCheckerBar; }
  virtual CDesignWndBar* GetDesignBar() const { return &m_wndDesignBar; }
  virtual CFigureWndBar* GetFigureBar() const { return &m_wndFigureBar; }
  virtual CFigureBasicWndBar* GetFigureBasicBar() const { return &m_wndFigureBasicBar; }
  virtual CGroupWndBar* GetGroupBar() const { return &m_wndGroupBar; }
  virtual CMembAttrWndBar* GetMembAttrBar() const { return &m_wndMembAttrBar; }
  virtual CNonlinearWndBar* GetNonlinearBar() const { return &m_wndNonlinearBar; }
  virtual CToolBoxBar* GetToolBox() const { return &m_wndToolBox; }
  virtual CDockView_PreTableImpl* GetDockTableMembDetail() const { return &m_wndDockView_preTable_memb_dt; }
  virtual CDockView_PreTableImpl* GetDockTablePontDetail() const { return &m_wndDockView_preTable_pont_dt; }
  virtual CDockView_PreTableImpl* GetDockTableChecker() const { return &m_wndDockView_preTable_checker; }
  CRegressionUtil* GetRegressionUtil() const { return m_pRegressionUtil.get(); }
  COvraRibbonBar& GetRibbonBar() { return m_wndRibbonBar; }
  const COvraRibbonBar& GetRibbonBar() const { return m_wndRibbonBar; }

  // The message pane: mode 0 appends a line, mode 1 replaces the last line.
  void PrintMessage(int nReserved, int nMode, const std::string& text) override;
  virtual void ClearMessageWnd(int nReserved);
  // Sets the repaint-after-print switch; answers the previous value.
  BOOL SetPaintPump(BOOL bOn);
  BOOL GetPaintPump() const { return m_bPaintPump; }
  void FocusCommandLine();

  // The command pane around long runs.
  virtual void PinCommandBar();
  virtual void RestoreCommandBar();

  // The panes around a model's life.
  virtual void HideDockBars(BOOL bSaveState);
  virtual void ShowDockBars();

  // Showing one pane.
  void ShowWorkSpaceBar();
  void ShowGroupBar(BOOL bShow);
  void ShowFigureBar(BOOL bShow);
  void ShowFigureBasicBar(BOOL bShow);
  void ShowDesignBar(BOOL bShow);
  void ShowNonlinearBar(BOOL bShow);
  void ShowCheckerBar(BOOL bShow, BOOL bForce);
  virtual void ShowMembAttrBar(BOOL bShow, BOOL bForce);

  // Selection mode and view toggles of the active building view.
  void PostResetSelectMode();
  virtual BOOL IsViewModeCommandOn(UINT nID) const;
  virtual void ApplyViewModeCommand(UINT nID, BOOL bOn);
  virtual int DoModalVdrawDlg(int nKind, int nValue);

  // The ribbon status bar (Show/Hide Ribbon Bar): hiding also hides the frame's toolbars, and
  // showing leaves them hidden.
  void ShowStatusBar(BOOL bShow);

  // The main frame of the program, when the main window is one.
  static CMainFrame* Get();

  // Toolbars, status bar and looks.
  CFrameToolBars& GetToolBars() { return m_wndToolBars; }
  COvraStatusBar& GetStatusBar() { return m_wndStatusBar; }
  // Re-images the toolbars after a change of the look.
  void ReloadToolBarImages();
  // The kit's reset of a toolbar from its resource: 0.
  LRESULT OnResetToolBar(UINT nResource) { return m_wndToolBars.OnResetToolBar(nResource); }
  // The toolbar context menu's items.
  std::vector<T_FRAME_MENU_ITEM> GetToolBarContextMenu() const { return m_wndToolBars.BuildContextMenu(); }
  // The tooltip of a toolbar or menu button: TRUE when the ribbon's description gave it.
  BOOL OnMenuButtonToolHitTest(UINT nID, std::string& text) const;
  // Asks for a window-skin file and loads it (no skin engine exists: the failure text shows).
  void LoadSkinFile();
  // The look: read from the profile (always TRUE), set by the skin dialog, applied.
  BOOL ReadApplicationLook(int& nLook, int& nCaption);
  void SetApplicationLook(UINT nLook, int nCaption);
  void OnApplicationLook(UINT nLook);

  // The clock of the help requests, in milliseconds (tests set their own).
  static void SetClockForTest(std::function<DWORD()> fn);
  static DWORD GetTickCount();

  // Members of the frame's state.
  BOOL m_bUndoListShown = FALSE;
  BOOL IsUndoListShown() const override { return m_bUndoListShown; }
  void SetUndoListShown(BOOL bShown) override { m_bUndoListShown = bShown; }
  UINT m_nAppLook = 33071;
  int m_bUpPanelCaption = 0;
  // The tooltip control that showed last; cleared when that control is destroyed.
  CRibbonTooltipCtrl* m_pShownTooltip = nullptr;
  // The skin's bitmap ids (ribbon strips, toolbars, pane icons), filled by the constructor.
  std::array<UINT, 48> m_ImageIds{};
  I_MainFrameBaseImpl m_MainFrameBaseImpl;

 protected:
  // Creates and fills the ribbon: 1, or -1 when its window cannot be made.
  virtual int CreateRibbonBar();
  // The application button and its menu.
  void InitMainButton();
  // The categories in their order, the extra results category last.
  void AddRibbonCategories();
  void AddInformationCategory();
  void AddModelingCategory();
  void AddStructureCategory();
  void AddResultCategory();
  void AddToolsCategory();
  void AddViewCategory();
  void AddWindowCategory();
  void AddHelpCategory();
  // Fills m_ImageIds for the skin in use.
  void InitImageIds();

  // Creation steps of the toolbars, the toolbox and the status bar; each answers FALSE when it
  // failed.
  virtual BOOL CreateToolBars();
  virtual BOOL CreateToolBox();
  virtual BOOL CreateStatusBar();
  // Hides every toolbar of the frame, and shows or hides its status bar.
  virtual void HideToolBars();
  virtual void ShowStatusBarWindow(BOOL bShow);
  virtual void SetToolBarNames();
  virtual void EnableBarDocking();
  virtual void DockBars();
  // Makes one pane of the pane table; FALSE (after its failure text) when it failed.
  BOOL CreatePane(MDockingControlBar& bar, const T_MAINFRAME_PANE& row);

  // Help links, handlers and toggles of the frame's command map.
  void InitMessageMap();
  void TogglePane(MDockingControlBar& bar, bool bActivateOnlyWhenLoose);
  // Shows or hides one pane; activate only when auto-hidden or not tabbed when asked.
  void ShowPaneByRule(MDockingControlBar& bar, BOOL bShow, bool bActivateShow, bool bActivateHideOnlyLoose,
                      bool bActivateShowOnlyLoose);

  BOOL m_bPaintPump = FALSE;
  BOOL m_bCmdBarWasVisible = FALSE;
  BOOL m_bCmdBarWasAutoHide = FALSE;
  DWORD m_nLastHelpContext = 0;
  DWORD m_nLastHelpClock = 0;
  DWORD m_nCreateStart = 0;
  DWORD m_nSplashHideDelay = 0;

 public:
  // How long the splash stays after the creation (it stays until 3.2 s after the start).
  DWORD GetSplashHideDelay() const { return m_nSplashHideDelay; }

 protected:

  mutable CWorkspaceBar m_wndWorkSpaceBar;
  mutable CCommandBar m_wndCommandBar;
  mutable CCheckerWndBar m_wndCheckerBar;
  mutable CDesignWndBar m_wndDesignBar;
  mutable CFigureWndBar m_wndFigureBar;
  mutable CFigureBasicWndBar m_wndFigureBasicBar;
  mutable CGroupWndBar m_wndGroupBar;
  mutable CMembAttrWndBar m_wndMembAttrBar;
  mutable CNonlinearWndBar m_wndNonlinearBar;
  mutable CToolBoxBar m_wndToolBox;
  mutable CDockView_PreTableImpl m_wndDockView_preTable_memb_dt;
  mutable CDockView_PreTableImpl m_wndDockView_preTable_pont_dt;
  mutable CDockView_PreTableImpl m_wndDockView_preTable_checker;
  std::unique_ptr<CRegressionUtil> m_pRegressionUtil;
  COvraRibbonBar m_wndRibbonBar;
  CFrameToolBars m_wndToolBars;
  COvraStatusBar m_wndStatusBar;
};

// The panes of the frame in the order it makes them.
const std::array<T_MAINFRAME_PANE, 9>& GetMainFramePanes();

inline constexpr UINT IDR_MAINFRAME = 104;
inline constexpr DWORD MAINFRAME_STYLE = 0x00CF8000;  // overlapped window, document name in the title
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
inline constexpr DWORD HELP_CONTEXT_DEFAULT = 0x20067;

// Commands of the frame.
inline constexpr UINT ID_VIEW_WORKSPACE = 32814;
inline constexpr UINT ID_VIEW_GROUPING = 34861;
inline constexpr UINT ID_VIEW_FIGURE = 33160;
inline constexpr UINT ID_VIEW_FIGURE_BASIC = 34859;
inline constexpr UINT ID_VIEW_DESIGN = 34127;
inline constexpr UINT ID_VIEW_NONLINEAR = 34235;
inline constexpr UINT ID_VIEW_CHECKER = 34541;
inline constexpr UINT ID_VIEW_MEMB_ATTR = 34858;
inline constexpr UINT ID_VIEW_DLGBAR = 32900;
inline constexpr UINT ID_VIEW_TOOLBOX = 34259;
inline constexpr UINT ID_NEW_PLAN_VIEW = 33156;
inline constexpr UINT ID_NEW_STORY_VIEW = 33157;
inline constexpr UINT ID_VIEW_RESET_SELECT_MODE = 34397;
inline constexpr UINT ID_WINDOWS_DIALOG = 32774;
inline constexpr UINT ID_MEMB_DETAIL_TABLE = 32991;
inline constexpr UINT ID_PONT_DETAIL_TABLE = 32990;
inline constexpr UINT ID_CHECK_MODE_TABLE = 34551;
