// The guided-workflow dialog's window: a modeless dialog beside the main window holding the
// road-map frame. It turns the toolkit's events into calls of CTavrinDlg and does what that
// logic asks of the window. RegisterTavrinWindows installs the windows of the workflow.
#pragma once

#include <wx/dialog.h>

#include "src/workflow/tavrindlgwnd.h"

class CMyMainFrame;
class CTavrinDlg;
class CTavrinMiniWindow;

class CTavrinDlgWindow : public wxDialog, public ITavrinDlgWnd {
 public:
  CTavrinDlgWindow(wxWindow* parent, CTavrinDlg* pDlg);
  ~CTavrinDlgWindow() override;

  CMyMainFrame* GetFrame() const { return m_pFrame; }
  CTavrinMiniWindow* GetMiniWindow() const { return m_pMini; }
  void SetMiniWindow(CTavrinMiniWindow* pMini) { m_pMini = pMini; }
  CTavrinDlg* GetDlg() const { return m_pDlg; }

  // ITavrinDlgWnd
  std::string GetWndTitle() const override;
  void SetWndTitle(const std::string& title) override;
  T_TAVRIN_RECT GetWindowRect() const override;
  void MoveWindow(const T_TAVRIN_RECT& rect) override;
  T_TAVRIN_RECT GetPaneRect() const override;
  void MovePane(const T_TAVRIN_RECT& rect) override;
  void RecalcLayout() override;
  bool GetViewClientSize(int& nWidth, int& nHeight) const override;
  bool GetViewAreaOrigin(int& x, int& y) const override;
  void ShowPage(const std::string& path) override;
  void ShowWnd(bool bShow) override;
  bool IsWndShown() const override { return IsShown(); }
  void EnableWnd() override { Enable(true); }
  bool IsWndActive() const override;
  void Activate() override;
  void ActivateMainWindow() override;
  bool IsCovered() const override;
  void BringToTop() override;
  void DestroyWnd() override;
  ITavrinTreeCtrl* GetTree() override;

 private:
  void OnCharHook(wxKeyEvent& event);
  void OnClose(wxCloseEvent& event);

  CTavrinDlg* m_pDlg;
  CMyMainFrame* m_pFrame;
  CTavrinMiniWindow* m_pMini = nullptr;
};

// The workflow's hot keys (33831, 34531) go to the main window; true when the key was one.
bool ForwardTavrinHotKey(const wxKeyEvent& event);

// Installs the makers of the workflow dialog, its mini window, the description dialog and the
// practice dialog.
void RegisterTavrinWindows();
