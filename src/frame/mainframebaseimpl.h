// The frame services the libraries call, forwarded to the main frame, its panels and the
// command interpreter. Every operation finds the frame as the program's main window; without
// one it does nothing and answers 0, FALSE or null. No state of its own.
#pragma once

#include <string>

#include "platform/base/mainframeservice.h"
#include "src/frame/workspacebar.h"

class I_MainFrameBaseImpl : public I_MainFrameBase {
 public:
  // Ends the running command, cancelled, clearing the selection.
  void CancelCommand() override;
  CWorkspaceBar* GetWorkSpaceBarImpl() override;
  int IsToolbarButtonCheckedImpl(UINT nID) override;
  void SetCheckToolbarButtonImpl(UINT nID, BOOL bOn) override;
  void ResetSelectMode() override;
  void PrepareAnalysisRun() override;
  void RestoreAfterAnalysisRun() override;

  // The result-figure bar.
  void RebuildFigureTree() override;
  void CloseFigureBar() override;
  void OpenFigureDetailTab() override;
  void CloseFigureDetailTab(BOOL bDestroyWindow) override;
  void ShowFigureBar(int nIgnored) override;
  BOOL IsFigureBarVisible() override;
  void ShowWorkSpaceBar(int nIgnored) override;

  // The basic-figure bar.
  void RebuildFigureBasicTree() override;
  void CloseFigureBasicBar() override;
  void OpenFigureBasicDetailTab() override;
  void CloseFigureBasicDetailTab(BOOL bDestroyWindow) override;
  void ShowFigureBasicBar(int nIgnored) override;
  BOOL IsFigureBasicBarVisible() override;

  // The design and nonlinear bars.
  void CloseDesignBar() override;
  void OpenDesignDetailDlg() override;
  void CloseDesignDetailDlg() override;
  void CloseNonlinearBar() override;

  int RunVdrawDialog(int nKind, int nValue) override;
  // Update code 35 to every listener, only while the main database is the current one.
  void NotifyMainDBChanged() override;
  // 1 when the model view is in plane-view mode and the active view is a building view.
  int IsKVWPlaneViewActive() override;
  // 1 when a model-view state exists and the active view is a drawing-core view.
  int IsQvViewActive() override;
  void ShowMembAttrBar(BOOL bShow) override;

  // The command interpreter.
  int IsCommandActive() override;
  // Hands the line over as not typed; the interpreter's answer.
  int RunCommandKeyword(const std::string& line) override;
  void EndCommand(int nCancel, int nUnselect) override;
  std::string GetCommandText() override;
  // Appends a line to the command window's message pane.
  void PrintMessage(const std::string& text) override;
};
