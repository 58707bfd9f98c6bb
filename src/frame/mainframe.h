// The program's main frame: owns the panes and offers the frame services. Its window is the
// UI layer's; everything the frame decides lives here.
#pragma once

#include <string>

#include "platform/base/mainframebase.h"
#include "src/app/mainframebaseimpl.h"

class MDockingControlBar;
class CWorkspaceBar;
class CFigureWndBar;
class CFigureBasicWndBar;
class CDesignWndBar;
class CNonlinearWndBar;
class CCheckerWndBar;
class CGroupWndBar;
class CMembAttrWndBar;
class CDockView_PreTableImpl;

class CMainFrame : public CMainFrameBase {
 public:
  static const CRuntimeClass classCMainFrame;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMainFrame; }
  static const CRuntimeClass* GetThisClass() { return &classCMainFrame; }

  CMainFrame();

  BOOL LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) override;
  void WinHelp(DWORD dwData, UINT nCmd) override;
  void OnHelp() override;

  // Pane getters; null while the frame has not made the pane.
  virtual CWorkspaceBar* GetWorkSpaceBar() const { return nullptr; }
  virtual MDockingControlBar* GetCommandBar() const { return nullptr; }
  virtual CCheckerWndBar* GetCheckerBar() const { return nullptr; }
  virtual CDesignWndBar* GetDesignBar() const { return nullptr; }
  virtual CFigureWndBar* GetFigureBar() const { return nullptr; }
  virtual CFigureBasicWndBar* GetFigureBasicBar() const { return nullptr; }
  virtual CGroupWndBar* GetGroupBar() const { return nullptr; }
  virtual CMembAttrWndBar* GetMembAttrBar() const { return nullptr; }
  virtual CNonlinearWndBar* GetNonlinearBar() const { return nullptr; }
  // The docked modelling tables: member detail, point detail and check mode.
  virtual CDockView_PreTableImpl* GetDockTableMembDetail() const { return nullptr; }
  virtual CDockView_PreTableImpl* GetDockTablePontDetail() const { return nullptr; }
  virtual CDockView_PreTableImpl* GetDockTableChecker() const { return nullptr; }

  // The message pane: mode 0 appends a line, mode 1 replaces the last line.
  virtual void PrintMessage(int nReserved, int nMode, const std::string& text);
  virtual void ClearMessageWnd(int nReserved);
  // Sets the repaint-after-print switch; answers the previous value.
  BOOL SetPaintPump(BOOL bOn);
  BOOL GetPaintPump() const { return m_bPaintPump; }

  // The command pane around long runs.
  virtual void PinCommandBar();
  virtual void RestoreCommandBar();

  // The panes around a model's life.
  virtual void HideDockBars(BOOL bSaveState);
  virtual void ShowDockBars();
  virtual void ShowMembAttrBar(BOOL bShow, BOOL bForce);

  // Selection mode and view toggles of the active building view.
  void PostResetSelectMode();
  virtual BOOL IsViewModeCommandOn(UINT nID) const;
  virtual void ApplyViewModeCommand(UINT nID, BOOL bOn);
  virtual int DoModalVdrawDlg(int nKind, int nValue);

  // The frame's title as the title rules build it.
  static std::string BuildTitle();

  // The main frame of the program, when the main window is one with a live window.
  static CMainFrame* Get();

  // The frame services the libraries call (I_MainFrameBase::GetMySelf while the frame lives).
  I_MainFrameBaseImpl m_MainFrameBaseImpl;

 protected:
  BOOL m_bPaintPump = FALSE;
};

inline constexpr UINT IDR_MAINFRAME = 104;
inline constexpr DWORD MAINFRAME_STYLE = 0x00CF8000;  // overlapped window, document name in the title
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
inline constexpr UINT ID_VIEW_RESET_SELECT_MODE = 34397;
