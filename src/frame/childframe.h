// The child frame of most model views: tells the listeners when a view of the main model
// database becomes active, makes its model view the one the command line answers while it is in
// front, keeps one chosen frame above the others, and refuses to close while its drawing view
// runs a drawing command (cancelling the command first).
#pragma once

#include <string>

#include "platform/base/docview.h"

class CChildFrame : public CMDIChildWnd {
  DECLARE_DYNAMIC(CChildFrame)

 public:
  ~CChildFrame() override;

  // Makes this frame the one kept above all others (the small sky view).
  void SetTopMost();
  static CChildFrame* GetTopMost();
  // Names the frame and shows the name on its tab at once.
  void SetFrameTitle(const std::string& title);
  // The tab shows the frame's own title; the document does not compose it.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;

  // Activation makes the frame's model view the current one for the command line.
  void OnChildActivate() override;
  // The frame leaves its main frame; its model view stops being the current one, and the model
  // view of the frame that comes to the front becomes current.
  BOOL DestroyWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Brings the frame above the others without moving it and without activating it.
  virtual void RaiseWithoutActivate() {}

  // The framework's close lock: while non-zero the document refuses to close the frame.
  int m_nCloseLock = 0;
};
