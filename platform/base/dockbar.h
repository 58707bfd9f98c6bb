// A docking pane of the main frame, without the toolkit: the pane keeps its caption, id and
// hosted control; the UI gives it a window (a docked pane of the main window) when the frame
// creates it. Until then the pane has no window and its window operations do nothing.
#pragma once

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

class MDockingControlBar : public CWnd {
 public:
  static const CRuntimeClass classMDockingControlBar;
  const CRuntimeClass* GetRuntimeClass() const override { return &classMDockingControlBar; }
  static const CRuntimeClass* GetThisClass() { return &classMDockingControlBar; }
  ~MDockingControlBar() override;

  // The pane's window; null before the frame made it or after it was destroyed.
  IPaneWindow* GetPaneWindow() const { return m_pPaneWnd; }
  void SetPaneWindow(IPaneWindow* pWnd) { m_pPaneWnd = pWnd; }
  bool HasWindow() const { return m_pPaneWnd != nullptr; }

  bool IsVisible() const { return m_pPaneWnd && m_pPaneWnd->IsPaneVisible(); }
  bool IsAutoHideMode() const { return m_pPaneWnd && m_pPaneWnd->IsAutoHideMode(); }
  bool IsTabbed() const { return m_pPaneWnd && m_pPaneWnd->IsTabbed(); }
  void ShowControlBar(bool bShow, bool bDelay, bool bActivate) {
    if (m_pPaneWnd) m_pPaneWnd->ShowPane(bShow, bDelay, bActivate);
  }

  // The content control of the pane (a tree, a dialog, the command window), or null.
  CWnd* GetHostedCtrl() const { return m_pHostedCtrl; }
  void SetHostedCtrl(CWnd* pCtrl) { m_pHostedCtrl = pCtrl; }

  std::string m_strCaption;
  UINT m_nID = 0;

 private:
  IPaneWindow* m_pPaneWnd = nullptr;
  CWnd* m_pHostedCtrl = nullptr;
};
