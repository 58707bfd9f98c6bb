// The docking panes of the main window on AUI. A pane is a panel that AUI docks on its side,
// or a page of a tab group: an AUI pane holding a notebook whose pages are the group's panes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/panel.h>

#include "platform/base/dockbar.h"

class CMainFrameWnd;
class CPaneGroup;

class CAuiPaneWindow : public IPaneWindow {
 public:
  CAuiPaneWindow(CMainFrameWnd* pMain, MDockingControlBar* pBar, const T_PANE_CREATE& create);
  ~CAuiPaneWindow() override;

  bool IsPaneVisible() const override;
  void EnsureContent() override;
  // Whether the pane's content is made (it is made when the pane is first shown on screen).
  bool HasContent() const { return m_bContentMade; }
  void ShowPane(bool bShow, bool bDelay, bool bActivate) override;
  bool IsTabbed() const override { return m_pGroup != nullptr; }
  void SetFocusToPane() override;
  void DockInFrame() override;
  IPaneWindow* AttachToTabWnd(IPaneWindow* pTarget, int nMethod, bool bActivate) override;
  IPaneWindow* GetLastTabInGroup() override;

  wxPanel* GetPanel() const { return m_pPanel; }
  const std::string& GetCaption() const { return m_strCaption; }
  UINT GetID() const { return m_nID; }
  std::string GetAuiName() const;

 private:
  friend class CPaneGroup;
  friend void MakeShownPaneContents();
  // Whether the pane is on screen once the layout is applied: in a shown main window, docked and
  // shown, or the page in front of a shown tab group.
  bool IsOnScreenInLayout() const;

  CMainFrameWnd* m_pMain;
  MDockingControlBar* m_pBar = nullptr;
  bool m_bContentMade = false;
  wxPanel* m_pPanel;
  std::string m_strCaption;
  UINT m_nID;
  DWORD m_dwStyle;
  wxSize m_size;
  CPaneGroup* m_pGroup = nullptr;
  bool m_bDocked = false;
};

// Installs the factory that gives every pane of the main frame its AUI window.
void InstallPaneWindowFactory();

// Makes the content of a pane inside its panel (GetPanel); a subsystem registers one for the id of
// its pane at start-up. The content is made when the pane is first shown on screen (docked and
// shown, or the front page of a shown tab group, in a shown main window), or earlier when
// something asks for it (EnsureContent, the bar's GetHostedCtrl). fnAtCreation, when given, runs
// at once when the pane's window is made: for what has to follow the program from its start
// whether the pane is shown or not (the content then finds it and shows its state). A pane with
// only fnAtCreation has its content made with its window.
using PaneContentMaker = std::function<void(MDockingControlBar* pBar, CAuiPaneWindow* pPane)>;
void RegisterPaneContentMaker(UINT nID, PaneContentMaker fn, PaneContentMaker fnAtCreation = nullptr);
// Makes the content of every pane that is on screen and has none yet. The panes call it whenever
// they are shown or hidden and a group's page changes; the main window when it is shown and when
// it loads a layout.
void MakeShownPaneContents();
// The name of every pane's panel (the window that stands for a docking control bar).
inline constexpr const char* kPanePanelName = "controlbar";
// Called with each pane's panel when its window is made and again once its content is made, and
// with each tab group's notebook once it is made, so that the look's drawing reaches them.
using PaneDecorator = std::function<void(wxWindow* pWindow)>;
void SetPaneDecorator(PaneDecorator fn);
// Forgets the tab groups (their windows go with the main window).
void ForgetPaneGroups();
