// A modeless window that shows one HTML page by its address: the check report and the pages of
// the online design-code manual. The object stays with whoever made it; its window is made by
// the window maker that the program registers (without one no window is made) and may be
// closed by the user at any time, which the object hears of.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/types.h"

class CChkHTMLResultDlg;

// The window of a dialog, as the dialog sees it.
class IChkHTMLResultWnd {
 public:
  virtual ~IChkHTMLResultWnd() = default;
  // Shows the window (raising it when it is shown already) with the page at the address.
  virtual void ShowAddress(const std::string& strURL, int nDlgType) = 0;
};

class CChkHTMLResultDlg {
 public:
  // Dialog types: a manual page, and a report (the default).
  static constexpr int DLG_TYPE_MANUAL = 0;
  static constexpr int DLG_TYPE_REPORT = 1;

  using WindowMaker = std::function<std::unique_ptr<IChkHTMLResultWnd>(CChkHTMLResultDlg& dlg)>;
  // What makes the windows (the program sets it at start-up); null: none are made.
  static void SetWindowMaker(WindowMaker fn);

  CChkHTMLResultDlg() = default;
  ~CChkHTMLResultDlg();
  CChkHTMLResultDlg(const CChkHTMLResultDlg&) = delete;
  CChkHTMLResultDlg& operator=(const CChkHTMLResultDlg&) = delete;

  void SetDlgType(int nType) { m_nDlgType = nType; }
  int GetDlgType() const { return m_nDlgType; }
  // Makes the window; FALSE when no window could be made.
  BOOL CreateInit();
  void SetFilePath(const std::string& strURL) { m_strURL = strURL; }
  const std::string& GetFilePath() const { return m_strURL; }
  // Shows the window with the address last set; nothing without a window.
  void PostShowNotice();
  // Whether the window is there (made and not closed).
  bool HasWindow() const { return m_pWnd != nullptr; }

  // The window tells the dialog, as the last thing it does, that the user closed it: the
  // dialog lets the window's adapter go and calls the closed handler once.
  void OnWindowDestroyed();
  void SetClosedHandler(std::function<void()> fn) { m_fnClosed = std::move(fn); }

 private:
  int m_nDlgType = DLG_TYPE_REPORT;
  std::string m_strURL;
  std::unique_ptr<IChkHTMLResultWnd> m_pWnd;
  std::function<void()> m_fnClosed;
};
