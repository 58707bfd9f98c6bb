// The main frame's services as the libraries see them: they show, close and rebuild the result
// panels, ask about and change view-mode buttons, run or end commands and print to the command
// window through this interface. The program implements it once; the live object is found with
// GetMySelf.
#pragma once

#include <string>

#include "types.h"

class MDockingControlBar;

class I_MainFrameBase {
 public:
  // The newest object is the live one until it is destroyed.
  I_MainFrameBase();
  virtual ~I_MainFrameBase();
  I_MainFrameBase(const I_MainFrameBase&) = delete;
  I_MainFrameBase& operator=(const I_MainFrameBase&) = delete;

  // The live object, or null.
  static I_MainFrameBase* GetMySelf();
  // The design bar's story dialog opened or closed on the live object; nothing without one.
  static void CreateDesignDlg() {
    if (I_MainFrameBase* p = GetMySelf()) p->OpenDesignDetailDlg();
  }
  static void CloseDesignDlg() {
    if (I_MainFrameBase* p = GetMySelf()) p->CloseDesignDetailDlg();
  }

  virtual void CancelCommand() = 0;
  virtual MDockingControlBar* GetWorkSpaceBarImpl() = 0;
  virtual int IsToolbarButtonCheckedImpl(UINT nID) = 0;
  virtual void SetCheckToolbarButtonImpl(UINT nID, BOOL bOn) = 0;
  virtual void ResetSelectMode() = 0;
  virtual void PrepareAnalysisRun() = 0;
  virtual void RestoreAfterAnalysisRun() = 0;
  virtual void RebuildFigureTree() = 0;
  virtual void CloseFigureBar() = 0;
  virtual void OpenFigureDetailTab() = 0;
  virtual void CloseFigureDetailTab(BOOL bDestroyWindow) = 0;
  virtual void ShowFigureBar(int nIgnored) = 0;
  virtual BOOL IsFigureBarVisible() = 0;
  virtual void ShowWorkSpaceBar(int nIgnored) = 0;
  virtual void RebuildFigureBasicTree() = 0;
  virtual void CloseFigureBasicBar() = 0;
  virtual void OpenFigureBasicDetailTab() = 0;
  virtual void CloseFigureBasicDetailTab(BOOL bDestroyWindow) = 0;
  virtual void ShowFigureBasicBar(int nIgnored) = 0;
  virtual BOOL IsFigureBasicBarVisible() = 0;
  virtual void CloseDesignBar() = 0;
  virtual void OpenDesignDetailDlg() = 0;
  virtual void CloseDesignDetailDlg() = 0;
  virtual void CloseNonlinearBar() = 0;
  virtual int RunVdrawDialog(int nKind, int nValue) = 0;
  virtual void NotifyMainDBChanged() = 0;
  virtual int IsKVWPlaneViewActive() = 0;
  virtual int IsQvViewActive() = 0;
  virtual void ShowMembAttrBar(BOOL bShow) = 0;
  virtual int IsCommandActive() = 0;
  virtual int RunCommandKeyword(const std::string& line) = 0;
  virtual void EndCommand(int nCancel, int nUnselect) = 0;
  virtual std::string GetCommandText() = 0;
  virtual void PrintMessage(const std::string& text) = 0;
};
