// The main frame's status bar: a hidden progress element, then in the right-hand area the six
// snap and grid toggles, the pointer-coordinate pane and the divided-snap slot that the render
// views fill. The drawn bar is the UI layer's; the elements, their states and the commands
// their clicks send live here.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/mainframebase.h"
#include "platform/base/types.h"

class COvraStatusBar;

// The six toggles in group order: command and text.
struct T_STATUS_SNAP_BUTTON {
  UINT nID;
  const char* text;
};
const std::vector<T_STATUS_SNAP_BUTTON>& GetStatusSnapButtons();

inline constexpr UINT kStatusBarWindowID = 59393;
inline constexpr UINT kStatusCoordinateID = 8002;
// The text the coordinate pane is sized for.
inline constexpr const char* kStatusCoordinateTemplate = "-0000000.0, -0000000.0, -0000000.0";

enum class EStatusElementKind { Progress, ButtonGroup, Coordinate, DivideSnap };

// One element of the bar, in the order added.
struct T_STATUS_ELEMENT {
  std::string label;
  EStatusElementKind kind;
  bool bExtended;  // in the right-hand area
  bool bVisible;
};

// The state the update handlers give a command of the bar.
struct T_STATUS_CMD_STATE {
  bool bEnabled = false;
  int nCheck = 0;
};

// What the bar asks of its drawn window.
class IStatusBarWindow {
 public:
  virtual ~IStatusBarWindow() = default;
  // Draws the bar's elements and states again.
  virtual void Refresh() = 0;
  virtual void Show(bool bShow) = 0;
  virtual bool IsShown() const = 0;
};

using StatusBarWindowMaker = std::function<std::unique_ptr<IStatusBarWindow>(CMainFrameBase* pFrame, COvraStatusBar& bar)>;

class COvraStatusBar {
 public:
  static void SetWindowMaker(StatusBarWindowMaker fn);

  // Builds the elements and makes the window: FALSE when the maker made none. Without a maker the
  // bar has no window and TRUE is answered.
  BOOL Create(CMainFrameBase* pFrame, UINT nID = kStatusBarWindowID);

  const std::vector<T_STATUS_ELEMENT>& GetElements() const { return m_elements; }
  const T_STATUS_ELEMENT* FindElement(const std::string& label) const;
  void SetElementVisible(const std::string& label, bool bVisible);

  // A click on a toggle: its command goes to the frame like any ribbon button's.
  void OnClickButton(UINT nID);
  // The state of a command of the bar from the frame's update route; a command nobody handles
  // is disabled.
  T_STATUS_CMD_STATE QueryCommand(UINT nID) const;
  // Asks the update route for the toggles and the coordinate pane (at idle): true when
  // something changed.
  bool UpdateStates();
  const T_STATUS_CMD_STATE& GetButtonState(size_t i) const { return m_buttonStates.at(i); }

  // The coordinate pane: its text (written by the render views) and whether it shows it.
  void SetCoordinateText(const std::string& text);
  const std::string& GetCoordinateText() const { return m_coordinateText; }
  bool IsCoordinateEnabled() const { return m_bCoordinateEnabled; }
  // What the pane draws: nothing while disabled.
  std::string GetCoordinateDisplayText() const { return m_bCoordinateEnabled ? m_coordinateText : std::string(); }

  // The progress element (hidden until a long run shows it).
  void SetProgress(int nPos, int nRange);
  int GetProgressPos() const { return m_nProgressPos; }
  int GetProgressRange() const { return m_nProgressRange; }

  void Show(bool bShow);
  bool IsVisible() const { return m_bVisible; }
  IStatusBarWindow* GetWindow() const { return m_pWindow.get(); }
  CMainFrameBase* GetFrame() const { return m_pFrame; }
  UINT GetID() const { return m_nID; }

 private:
  void Refresh() {
    if (m_pWindow) m_pWindow->Refresh();
  }

  CMainFrameBase* m_pFrame = nullptr;
  UINT m_nID = 0;
  std::vector<T_STATUS_ELEMENT> m_elements;
  std::vector<T_STATUS_CMD_STATE> m_buttonStates;
  std::string m_coordinateText;
  bool m_bCoordinateEnabled = false;
  int m_nProgressPos = 0;
  int m_nProgressRange = 100;
  bool m_bVisible = true;
  std::unique_ptr<IStatusBarWindow> m_pWindow;
};
