// The child frame of the building model's render view: the walkthrough switch of its active view
// (command 32773) and the view's refresh after the frame is activated.
#pragma once

#include "src/frame/childframe.h"

inline constexpr UINT ID_VIEW_WALKTHROUGH_TOGGLE = 32773;

class CMViewFrame : public CChildFrame {
  DECLARE_DYNAMIC(CMViewFrame)

 public:
  CMViewFrame();

  // The base activation, then the active render view's AfterViewChange.
  void OnChildActivate() override;
};
