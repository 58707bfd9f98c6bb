// A docking pane of the main frame, without the toolkit: the pane keeps its caption, id and
// hosted control; the UI gives it a window (a docked pane of the main window) when the frame
// creates it. Until then the pane has no window and its window operations do nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cmdtarget.h"

// What a pane asks of its window.
class IPaneWindow {
 public:
  virtual ~IPaneWindow() = default;
  virtual bool IsPaneVisible() const = 0;
  // Shows or hides the pane; delay lets the layout wait for the next recalculation.
  virtual void ShowPane(bool bShow, bool bDelay, bool bActivate) = 0;
  virtual bool IsAutoHideMode() const { return false; }
  virtual void SetAutoHideMode(bool /*bAutoHide*/) {}
  virtual bool IsTabbed() const { return false; }
  virtual void SetFocusToPane() {}
  // Makes the pane's content now when it is still waiting to be first shown.
  virtual void EnsureContent() {}

  // Docking. The defaults do nothing, for windows that cannot dock.
  // Docks the pane in the main frame on its default side.
  virtual void DockInFrame() {}
  // Puts the pane as a tab beside the target (method: how the toolkit docks it); answers the
  // window of the tabbed group, or null when the pane could not be attached.
  virtual IPaneWindow* AttachToTabWnd(IPaneWindow* /*pTarget*/, int /*nMethod*/, bool /*bActivate*/) { return nullptr; }
  // In a tab group: the window of the group's last tab; null otherwise.
  virtual IPaneWindow* GetLastTabInGroup() { return nullptr; }
  // A tab group's window: lets the user reorder its tabs by dragging.
  virtual void EnableTabSwap(bool /*bEnable*/) {}
};

class MDockingControlBar;

// How a pane is made: its caption, id, first rectangle, styles and icon strip.
struct T_PANE_CREATE {
  std::string strCaption;
  UINT nID = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  DWORD dwStyle = 0;
  DWORD dwTabbedStyle = 0;
  DWORD dwBarStyle = 0;
  UINT nIconImage = 0;  // bitmap of the icon strip, 0 for none
};

// Makes the window of a pane; null when it cannot. The UI installs one; without it panes are
// made without windows.
using PaneWindowFactory = std::function<IPaneWindow*(MDockingControlBar* pBar, const T_PANE_CREATE& create)>;

// Side styles of a pane.
inline constexpr DWORD CBRS_LEFT = 0x1000;
inline constexpr DWORD CBRS_TOP = 0x2000;
inline constexpr DWORD CBRS_RIGHT = 0x4000;
inline constexpr DWORD CBRS_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_FLOAT_MULTI = 0x0080;
inline constexpr DWORD CBRS_FLYBY = 0x0800;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;

class MDockingControlBar : public CWnd {
  DECLARE_DYNAMIC(MDockingControlBar)

 public:
  ~MDockingControlBar() override;

  // Makes the pane's window through the installed factory: FALSE when the factory refused.
  // Without a factory the pane stays without a window and TRUE is answered.
  virtual BOOL Create(const T_PANE_CREATE& create);
  static void SetPaneWindowFactory(PaneWindowFactory fn);
  // Destroys the pane's window (the frame's end); the pane object stays.
  void DestroyPaneWindow();

  // The pane's window; null before the frame made it or after it was destroyed.
  IPaneWindow* GetPaneWindow() const { return m_pPaneWnd; }
  // Gives the pane a window that someone else owns.
  void SetPaneWindow(IPaneWindow* pWnd) {
    m_ownedPaneWnd.reset();
    m_pPaneWnd = pWnd;
  }
  bool HasWindow() const { return m_pPaneWnd != nullptr; }

  bool IsVisible() const { return m_pPaneWnd && m_pPaneWnd->IsPaneVisible(); }
  bool IsAutoHideMode() const { return m_pPaneWnd && m_pPaneWnd->IsAutoHideMode(); }
  bool IsTabbed() const { return m_pPaneWnd && m_pPaneWnd->IsTabbed(); }
  void ShowControlBar(bool bShow, bool bDelay, bool bActivate) {
    if (m_pPaneWnd) m_pPaneWnd->ShowPane(bShow, bDelay, bActivate);
  }

  // The content control of the pane (a tree, a dialog, the command window), or null. A pane
  // whose window makes its content when first shown makes it now: whoever asks for the control
  // gets it, shown or not.
  CWnd* GetHostedCtrl() const {
    if (!m_pHostedCtrl) EnsureContent();
    return m_pHostedCtrl;
  }
  // The content control when it is made already; never makes it.
  CWnd* GetMadeHostedCtrl() const { return m_pHostedCtrl; }
  // Makes the content of the pane's window now when it is still waiting to be first shown.
  void EnsureContent() const {
    if (m_pPaneWnd) m_pPaneWnd->EnsureContent();
  }
  void SetHostedCtrl(CWnd* pCtrl) { m_pHostedCtrl = pCtrl; }
  // Told, by the pane's window, when the pane's content has been made (first shown or first
  // asked for): whoever keeps contents up to date with a model catches a late one up.
  using ContentMadeHandler = std::function<void(MDockingControlBar* pBar)>;
  static void SetContentMadeHandler(ContentMadeHandler fn);
  void OnContentMade();

  std::string m_strCaption;
  UINT m_nID = 0;

 private:
  IPaneWindow* m_pPaneWnd = nullptr;
  std::unique_ptr<IPaneWindow> m_ownedPaneWnd;  // the window the factory made
  CWnd* m_pHostedCtrl = nullptr;
};
