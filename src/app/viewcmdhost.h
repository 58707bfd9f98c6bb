// What the render view's commands need outside the view: the command engine, the main frame,
// message boxes, the program's dialogs, the current database. Installed once for the program.
#pragma once

#include "src/graphic/viewcmdrouter.h"

class CViewCmdHostImpl : public IViewCmdHost {
 public:
  // Makes the one host the render views use and registers the drawing generator's dialog and
  // the preliminary design dialog with the document.
  static void Install();

  BOOL IsCmdAllowedInTrussEdit(UINT nID) override;
  void EndCommandCancel() override;
  void RunKeyword(const std::string& keyword) override;
  void ShowMessage(const std::string& text) override;
  void PostUpdateViewMode() override;
  BOOL IsDBMain() override;
  void NotifyUpdate(long nCode) override;
  BOOL OpenDialog(const std::string& cls, bool bModeless, int nMode) override;
  void WriteNotAvailable(UINT nID) override;
  BOOL AskImagePath(std::string& path) override;
  BOOL WriteIsoImage(IRenderViewOps& view, const std::string& path) override;
  BOOL GetStories(UINT& nCur, UINT& nLower) override;
  void GetStoryObjects(UINT nStory, std::vector<UINT>& ponts, std::vector<UINT>& membs) override;
};
