// The plain status bar the main frame builds when it does not draw in the maker's visual style:
// a status bar whose panes host the six snap and grid buttons and the divided-snap box.
//
// The snap buttons' state and clicks live here; the drawn bar is the UI layer's.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CMainFrame;

// The snap-button group of the plain bar: the six toggles of the status bar (same commands and
// texts, GetStatusSnapButtons) as its push-like check buttons.
class CStatusSnapDlg {
 public:
  static constexpr UINT IDD = 7372;

  struct T_BUTTON {
    UINT nCtrlID;
    UINT nCmd;
    std::string text;
    bool bFlag = false;  // the check as the last click left it
    bool bEnabled = false;
    bool bChecked = false;
  };

  CStatusSnapDlg();
  void SetFrame(CMainFrame* pFrame) { m_pFrame = pFrame; }
  const std::vector<T_BUTTON>& GetButtons() const { return m_buttons; }
  // A click: inverts the button's own flag and posts its command to the frame, which toggles
  // the mode in the active model view.
  void OnClickButton(size_t i);
  // At idle time: enabled while a document exists; checked as the active model view's mode is.
  // True when something changed.
  bool OnIdleUpdate();

 private:
  CMainFrame* m_pFrame = nullptr;
  std::vector<T_BUTTON> m_buttons;
};

// What the plain bar asks of its drawn window.
class IStatusBar70Window {
 public:
  virtual ~IStatusBar70Window() = default;
  // Draws the snap buttons' states again.
  virtual void Refresh() = 0;
  virtual void Show(bool bShow) = 0;
  virtual bool IsShown() const = 0;
};

class CStatusBar70;
using StatusBar70WindowMaker =
    std::function<std::unique_ptr<IStatusBar70Window>(CMainFrame* pFrame, CStatusBar70& bar)>;

class CStatusBar70 {
 public:
  static constexpr UINT kBarID = 59393;
  static constexpr DWORD kStyle = 0x50008200;
  static constexpr UINT kSnapPaneID = 33111;
  static constexpr UINT kDivideSnapPaneID = 33110;
  static constexpr const char* kBarName = "GRenderView";

  struct T_PANE {
    UINT nID;
    std::string text;
    int nWidth;  // pixels; 0 for the stretching pane
  };

  static void SetWindowMaker(StatusBar70WindowMaker fn);

  // Builds the snap buttons and the window with its four panes: separator, 33111 "Snap Bar",
  // 8002, 33110 "Snap Divide". FALSE when the maker made no window; without a maker the bar has
  // no window and TRUE is answered.
  BOOL Create(CMainFrame* pFrame);
  bool IsCreated() const { return m_pSnapDlg != nullptr; }

  IStatusBar70Window* GetStatusBar() const { return m_pWindow.get(); }
  CStatusSnapDlg* GetSnapDlg() const { return m_pSnapDlg.get(); }
  const std::vector<T_PANE>& GetPanes() const { return m_panes; }
  void SetPaneWidth(UINT nID, int nWidth);
  const std::string& GetBarName() const { return m_barName; }

  // At idle time: the snap buttons' states, drawn again when they changed.
  void OnIdleUpdate();
  void Show(bool bShow);

 private:
  std::unique_ptr<CStatusSnapDlg> m_pSnapDlg;
  std::vector<T_PANE> m_panes;
  std::string m_barName;
  std::unique_ptr<IStatusBar70Window> m_pWindow;
};

// Whether the frame draws in the maker's visual style (on unless a test turns it off): with it
// the frame makes its styled status bar, without it the plain one.
bool IsMakerVisualStyle();
void SetMakerVisualStyleHook(std::function<bool()> fn);

// The plain status bar of a frame: made by the frame's status-bar step, released with the frame;
// null for a frame that made the styled one.
CStatusBar70* FindStatusBar70(const CMainFrame& frame);
CStatusBar70& MakeStatusBar70(const CMainFrame& frame);
void ReleaseStatusBar70(const CMainFrame& frame);
