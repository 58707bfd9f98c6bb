// The workflow's description dialog "Tavrin 도움말": one explanation page of the workflow
// (start-up, learning, project, review) or the support site, chosen before the dialog is made.
// One dialog at a time; its window comes from a factory that the UI installs.
#pragma once

#include <functional>
#include <string>

#include "platform/base/types.h"

class ITavrinDescWnd {
 public:
  virtual ~ITavrinDescWnd() = default;
  virtual void ShowWnd(bool bActivate) = 0;
  virtual void EnableWnd() = 0;
  virtual void DestroyWnd() = 0;
  // The window's page view goes to a file path or a web address.
  virtual void Navigate(const std::string& target) = 0;
  // Makes the dialog that many pixels taller than its template.
  virtual void AddHeight(int nPixels) = 0;
};

class CTavrinDescDlg {
 public:
  static constexpr UINT IDD = 7362;
  static constexpr const char* kCaption = "Tavrin 도움말";
  static constexpr const char* kSupportAddress = "https://support.calyra.example/";
  static constexpr int kStartupExtraHeight = 200;

  CTavrinDescDlg();
  ~CTavrinDescDlg();
  CTavrinDescDlg(const CTavrinDescDlg&) = delete;
  CTavrinDescDlg& operator=(const CTavrinDescDlg&) = delete;

  // The page of a kind: a file below the program's "Tavrin/Description/", the support address
  // (kind 4 with the link on), or empty for nothing.
  static std::string GetDescPage(int nKind, bool bWebLink);

  void Attach(ITavrinDescWnd* pWnd) { m_pWnd = pWnd; }
  // Goes to the kind's page; kind 0 makes the dialog taller.
  void OnInitDialog();
  // The window is gone: the object deletes itself.
  void OnWindowDestroyed();
  ITavrinDescWnd* GetWnd() const { return m_pWnd; }

 private:
  ITavrinDescWnd* m_pWnd = nullptr;
};

// The current description dialog, or null.
extern CTavrinDescDlg* g_pCurrentTavrinDescDlg;

using TavrinDescWndFactory = std::function<ITavrinDescWnd*(CTavrinDescDlg* pDlg)>;
void SetTavrinDescWndFactory(TavrinDescWndFactory fn);

// Activates the open dialog, or makes it with the kind and link chosen last; shows it.
void ShowTavrinDescDlg();
void CloseTavrinDescDlg();
// Shows the open dialog without taking the focus.
void ShowTavrinDescDlgNoActivate();
// 0 start-up, 1 learning, 2 project, 3 review, 4 support site.
void SetTavrinDescPage(int nKind);
void SetTavrinDescWebLink(BOOL bOn);
