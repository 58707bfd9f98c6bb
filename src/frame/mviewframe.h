// The child frame of the building model's render view: the walkthrough switch of its active view
// (command 32773), the view's refresh after the frame is activated, and the print preview of the
// view's picture (File > Print Preview), which the main window shows in place of its panes and
// ends by giving the panes back as they were.
#pragma once

#include "src/frame/childframe.h"

inline constexpr UINT ID_VIEW_WALKTHROUGH_TOGGLE = 32773;

class CMViewFrame : public CChildFrame {
  DECLARE_DYNAMIC(CMViewFrame)

 public:
  CMViewFrame();

  // The base activation, then the active render view's AfterViewChange.
  void OnChildActivate() override;
  // The tab shows the document's title and the view's name ("Calyra - 층 뷰 (1F)"), unless the
  // frame was given a title of its own (SetFrameTitle).
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  static std::string ComposeCaption(const std::string& docTitle, const std::string& viewName);

  // Print preview on (the active render view's picture as it shows it) and off. FALSE when the
  // program shows no previews, the frame has no render view or no preview could be made
  // (a message says so then).
  virtual BOOL OnSetPreviewMode(BOOL bPreview);
  // TRUE while this frame's preview is shown.
  BOOL IsPreviewMode() const;
};
