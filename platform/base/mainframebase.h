// The framework's main-frame base: the frame's logic stays here; the UI window it shows is
// made by a factory the UI layer installs. Without a factory the frame runs without a window
// (tests and tools).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "docview.h"

// An entry of a menu the frame adds to its window's menu bar: a command with its text (a check
// mark when bCheck), or a separator when nID is 0.
struct T_FRAME_MENU_ITEM {
  UINT nID = 0;
  std::string text;
  bool bCheck = false;
};

// What the frame asks of its window.
class IFrameWindow {
 public:
  virtual ~IFrameWindow() = default;
  virtual void ShowFrame(int nCmdShow) = 0;
  virtual void UpdateFrame() {}
  virtual void SetFrameTitle(const std::string& title) = 0;
  virtual void AcceptFiles(bool bAccept) = 0;
  // Destroys the window; a window destroyed by other means calls CMainFrameBase::OnWindowGone.
  virtual void DestroyFrameWindow() = 0;
  // Lays the panes and the views out again.
  virtual void RecalcLayout() {}
  // The menu bar's item of a command: false when the window has no menu or no such item.
  virtual bool GetMenuItemText(UINT /*nID*/, std::string& /*text*/) const { return false; }
  virtual bool SetMenuItemText(UINT /*nID*/, const std::string& /*text*/) { return false; }
  // Puts a menu of commands into the menu bar before the menu at nPos (at the end when there
  // are fewer); false when the window has no menu bar.
  virtual bool InsertMenu(size_t /*nPos*/, const std::string& /*title*/, const std::vector<T_FRAME_MENU_ITEM>& /*items*/) {
    return false;
  }
  // Saves the layout of the panes in the profile, and puts a saved one back.
  virtual void SaveLayout() {}
  virtual void LoadLayout() {}
  // Dispatches the pending paint requests of the window (and nothing else).
  virtual void PumpPaints() {}
  // Paints nothing of the window until the program next runs out of work: the windows that
  // opening a model makes and lays out are then painted once, not at every step.
  virtual void HoldPaintsUntilIdle() {}
  // Holds the layout of the panes, and the making of the content of panes that come on screen,
  // while the panes are set up in several steps: the last release lays them out once. Holds nest.
  virtual void HoldLayout(bool /*bHold*/) {}
  // Makes the frame the active window.
  virtual void Activate() {}
  // Lets the window take input or not.
  virtual void EnableFrame(bool /*bEnable*/) {}
  // Calls fn every period on the UI thread while the window lives.
  virtual void StartTimer(int /*nPeriodMs*/, std::function<void()> /*fn*/) {}
};

class CMainFrameBase;
// Makes the window of a main frame; null when it cannot.
using MainWindowFactory = std::function<IFrameWindow*(CMainFrameBase* pFrame)>;

class CMainFrameBase : public CMDIFrameWnd {
 public:
  static const CRuntimeClass classCMainFrameBase;
  const CRuntimeClass* GetRuntimeClass() const override { return &classCMainFrameBase; }
  ~CMainFrameBase() override;

  BOOL LoadFrame(UINT nIDResource, DWORD dwStyle, CFrameWnd* pParent) override;
  void ShowWindow(int nCmdShow) override;
  void UpdateWindow() override;
  void DragAcceptFiles(BOOL bAccept = TRUE) override;
  void SetWindowText(const std::string& text) override;
  void EnableWindow(BOOL bEnable) override;
  BOOL DestroyWindow() override;
  virtual void RecalcLayout(BOOL bNotify = TRUE);
  bool GetMenuItemText(UINT nID, std::string& text) const { return m_pWindow && m_pWindow->GetMenuItemText(nID, text); }
  bool SetMenuItemText(UINT nID, const std::string& text) { return m_pWindow && m_pWindow->SetMenuItemText(nID, text); }
  bool InsertMenu(size_t nPos, const std::string& title, const std::vector<T_FRAME_MENU_ITEM>& items) {
    return m_pWindow && m_pWindow->InsertMenu(nPos, title, items);
  }
  DWORD GetStyle() const { return m_dwStyle; }

  // The close button and the Exit command: ask to save every document, close them all,
  // then destroy the window. Nothing happens when the user cancels.
  void OnClose() override;
  // True from the start of a close until it is cancelled, and for good once the window is
  // destroyed; meanwhile posted messages to the frame are dropped.
  bool IsClosing() const { return m_bClosing; }
  bool TakesPostedMessages() const override { return !m_bClosing; }
  // Files dropped on the window, in the order the system lists them.
  virtual void OnDropFiles(const std::vector<std::string>& files);

  IFrameWindow* GetWindow() const { return m_pWindow; }
  // Called by the window when it is destroyed by other means than DestroyWindow.
  void OnWindowGone();

  static void SetWindowFactory(MainWindowFactory fn);

 protected:
  UINT m_nIDResource = 0;
  DWORD m_dwStyle = 0;

 private:
  IFrameWindow* m_pWindow = nullptr;
  bool m_bClosing = false;
};
