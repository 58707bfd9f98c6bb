// The render view's command router: runs a command id of the command table on a render view and
// answers its update (enabled, check mark). What lies outside the view (the command engine, the
// main frame, message boxes, dialogs of other parts, the database) comes through IViewCmdHost.
#pragma once

#include <string>
#include <vector>

#include "platform/base/cmdtarget.h"
#include "platform/base/types.h"
#include "src/graphic/viewcmdtable.h"

class IViewCmdHost {
 public:
  virtual ~IViewCmdHost() = default;
  // The command engine: may the id run while truss edit mode is on?
  virtual BOOL IsCmdAllowedInTrussEdit(UINT nID) = 0;
  // Ends the running typed command (cancelled, the selection kept).
  virtual void EndCommandCancel() = 0;
  // Runs a command keyword as if typed.
  virtual void RunKeyword(const std::string& keyword) = 0;
  // A message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // Posts "WM_UPDATE_VIEW_MODE" (0, 0) to the main frame.
  virtual void PostUpdateViewMode() = 0;
  // TRUE while the current database is the main modelling database.
  virtual BOOL IsDBMain() = 0;
  // Broadcasts an update code with no sender and no payload.
  virtual void NotifyUpdate(long nCode) = 0;
  // Opens a dialog of the program registered under the class name (modeless with the mode
  // value, or modal); FALSE when none is registered.
  virtual BOOL OpenDialog(const std::string& cls, bool bModeless, int nMode) = 0;
  // Writes the command window's line that the command is not available yet.
  virtual void WriteNotAvailable(UINT nID) = 0;
  // Asks for the file of a saved picture (PNG); FALSE when cancelled.
  virtual BOOL AskImagePath(std::string& path) = 0;
  // Renders the iso view into a picture of the view's client size and writes it as PNG; FALSE
  // when nothing was written.
  virtual BOOL WriteIsoImage(IRenderViewOps& view, const std::string& path) = 0;
  // The current story and the story below it (0 when none) of the current database, and the
  // point and member keys of a story. FALSE without a current database.
  virtual BOOL GetStories(UINT& nCur, UINT& nLower) = 0;
  virtual void GetStoryObjects(UINT nStory, std::vector<UINT>& ponts, std::vector<UINT>& membs) = 0;
};

// The text of the truss edit mode's refusal box.
inline constexpr const char* kViewTrussEditRefusal = "트러스 편집 모드에서는 실행 할 수 없는 명령어 입니다.";
// The message key of a saved picture that could not be written.
inline constexpr const char* kViewImageWriteFailed = "IDS_VIEWCMD_SaveImageFailed";

class CViewCmdRouter {
 public:
  CViewCmdRouter(IRenderViewOps& view, IViewCmdHost& host) : m_view(view), m_host(host) {}

  // TRUE when the table has the id (the view handles it, whatever it then does).
  static bool Handles(UINT nID) { return FindViewCmdRow(nID) != nullptr; }
  // Runs the command; nHighWord is the high word of the command's wParam. FALSE when the table
  // lacks the id.
  BOOL OnCommand(UINT nID, int nHighWord = 0);
  // Sets the item's enabled state and check mark by the id's rule; FALSE when the id has no
  // update rule (the route goes on).
  BOOL OnUpdate(UINT nID, CCmdUI* pCmdUI);

  // Story activation (34870, 34875 to 34877), only in a plane view.
  void ActivateStories(UINT nID);

 private:
  void RunSpecial(UINT nID, int nHighWord);
  void FlipLabel(ViewLabelFlag flag);

  IRenderViewOps& m_view;
  IViewCmdHost& m_host;
};

// Draws the iso view into the canvas without touching the view's camera afterwards: the output
// goes to the canvas, the iso view point is set, the output comes back to the window and the
// previous view point is restored. TRUE.
BOOL RenderIsoImage(IRenderViewOps& view, ICanvas& dc);
