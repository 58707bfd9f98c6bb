// The program's main frame: owns the panes and offers the frame services. Its window is the
// UI layer's; everything the frame decides lives here.
#pragma once

#include <string>

#include "platform/base/mainframebase.h"

// A docking pane as the rest of the program sees it.
class CDockBarBase {
 public:
  virtual ~CDockBarBase() = default;
  virtual bool HasWindow() const = 0;
  virtual void CloseBar() = 0;
};

class CMainFrame : public CMainFrameBase {
 public:
  static const CRuntimeClass classCMainFrame;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMainFrame; }

  CMainFrame();

  BOOL LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) override;
  void WinHelp(DWORD dwData, UINT nCmd) override;
  void OnHelp() override;

  // Pane getters; null until the pane exists.
  virtual CDockBarBase* GetGroupBar() const { return nullptr; }
  virtual CDockBarBase* GetFigureBar() const { return nullptr; }
  virtual CDockBarBase* GetFigureBasicBar() const { return nullptr; }
  virtual CDockBarBase* GetDesignBar() const { return nullptr; }
  virtual CDockBarBase* GetMembAttrBar() const { return nullptr; }

  // The frame's title as the title rules build it.
  static std::string BuildTitle();

  // The main frame of the program, when the main window is one.
  static CMainFrame* Get();
};

inline constexpr UINT IDR_MAINFRAME = 104;
inline constexpr DWORD MAINFRAME_STYLE = 0x00CF8000;  // overlapped window, document name in the title
inline constexpr DWORD HID_BASE_RESOURCE = 0x20000;
