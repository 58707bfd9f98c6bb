// The main window: a wx frame with docking panes (AUI) and the model views as tabs.
#pragma once

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "platform/base/mainframebase.h"
#include "platform/ui/heldpaints.h"

class wxAuiNotebook;
class CMDIChildWnd;
class CPrintPreviewHost;

class CMainFrameWnd : public THeldPaints<wxFrame>, public IFrameWindow {
 public:
  explicit CMainFrameWnd(CMainFrameBase* pFrame);
  ~CMainFrameWnd() override;

  // IFrameWindow
  void ShowFrame(int nCmdShow) override;
  void UpdateFrame() override;
  void SetFrameTitle(const std::string& title) override;
  void AcceptFiles(bool bAccept) override;
  void DestroyFrameWindow() override;
  void RecalcLayout() override;
  void SaveLayout() override;
  void LoadLayout() override;
  void PumpPaints() override;
  void HoldPaintsUntilIdle() override;
  void OnIdleReleasePaints(wxIdleEvent& event);
  void HoldLayout(bool bHold) override;
  void StartTimer(int nPeriodMs, std::function<void()> fn) override;
  void Activate() override;
  void EnableFrame(bool bEnable) override { Enable(bEnable); }

  wxAuiManager& GetAuiManager() { return m_aui; }
  wxAuiNotebook* GetNotebook() const { return m_pNotebook; }
  CMainFrameBase* GetFrame() const { return m_pFrame; }
  // True once the frame began to close or the window is being destroyed: nothing new is put
  // into the window then.
  bool IsClosing() const { return m_bDestroying || !m_pFrame || m_pFrame->IsClosing(); }

  // Adds a page for a child frame and makes it current; removes it again.
  void AddChildPage(wxWindow* pPage, const std::string& caption, CMDIChildWnd* pChild);
  void RemoveChildPage(wxWindow* pPage);
  void ActivateChildPage(wxWindow* pPage);
  void SetChildPageCaption(wxWindow* pPage, const std::string& caption);

  // The bar across the top of the window, above every pane (the ribbon): null removes it.
  void SetTopBar(wxWindow* pBar);
  wxWindow* GetTopBar() const { return m_pTopBar; }
  // Takes the bar's height again after its content changed.
  void UpdateTopBar();
  void ShowTopBar(bool bShow);
  bool IsTopBarShown() const { return m_pTopBar && m_bTopBarShown; }
  // Lays the panes out once when the events queued now have run: however many callers ask
  // before then, the layout (and the repaint it brings) is done once.
  void UpdateLayoutLater();
  // Lays the panes out now, or when the layout is no longer held.
  void UpdateLayoutNow();
  bool IsLayoutHeld() const { return m_nLayoutHolds > 0; }
  // Notes what waits for the end of the hold: the layout, and the content of the panes on screen.
  void NoteLayoutPending() { m_bLayoutPending = true; }

  // The main window of the running program, or null.
  static CMainFrameWnd* Get();

  // The print preview shown in place of the panes (the program's print-preview host).
  CPrintPreviewHost* GetPrintPreview() const { return m_pPrintPreview.get(); }
  // Puts a pane layout (a saved perspective) in force, the top bar as it must be.
  void RestoreLayout(const wxString& perspective);

 private:
  // Holds the window's paints until the next idle turn, shown or not; lets them go now.
  void HoldPaints();
  void ReleasePaints();
  // Puts the top bar's pane as it must be (a saved layout does not move or hide it).
  void ApplyTopBarPane();
  void OnMenu(wxCommandEvent& evt);
  void OnUpdateMenu(wxUpdateUIEvent& evt);
  void OnIdle(wxIdleEvent& evt);
  void OnCloseWindow(wxCloseEvent& evt);
  void OnPageChanged(wxAuiNotebookEvent& evt);
  void OnPageClose(wxAuiNotebookEvent& evt);

  CMainFrameBase* m_pFrame;
  wxAuiManager m_aui;
  wxAuiNotebook* m_pNotebook = nullptr;
  bool m_bDestroying = false;
  wxWindow* m_pTopBar = nullptr;
  bool m_bTopBarShown = true;
  bool m_bLayoutQueued = false;
  bool m_bPaintsHeld = false;
  // Held since the window was raised while the frame was made: let go when the frame shows it.
  bool m_bPaintsHeldUntilShown = false;
  int m_nLayoutHolds = 0;
  bool m_bLayoutPending = false;
  std::vector<std::unique_ptr<wxTimer>> m_timers;
  std::unique_ptr<CPrintPreviewHost> m_pPrintPreview;
  // Where the pane layout is kept in the profile.
  static constexpr const char* kLayoutKey = "Software\\VELOR\\Calyra\\Workspace\\MainFrame";
};

// Installs the factory that gives every main frame its window.
void InstallMainWindowFactory();
