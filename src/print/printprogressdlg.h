// The small progress dialog of a print run: how many copies and pages of how many are printed,
// and a cancel button that tells the caller through its flag. The dialog starts hidden and shows
// itself at the first copy's first page. Its texts are kept here; the window shows them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/base/types.h"

class CPrintProgressDlg;

// The dialog's window.
class IPrintProgressWnd {
 public:
  virtual ~IPrintProgressWnd() = default;
  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetItemText(UINT nID, const std::string& text) = 0;
  // Shown and painted at once.
  virtual void ShowAndPaint() = 0;
  virtual bool IsShown() const = 0;
};

class CPrintProgressDlg {
 public:
  enum : UINT {
    IDD = 992,
    IDC_MESSAGE = 1894,
    IDC_COPIES_LABEL = 1895,
    IDC_PAGES_LABEL = 1896,
    IDC_COPIES = 1897,
    IDC_PAGES = 1898,
  };
  using WindowMaker = std::function<std::unique_ptr<IPrintProgressWnd>(CPrintProgressDlg& dlg)>;
  // The window layer installs the maker; without one the dialog has no window.
  static void SetWindowMaker(WindowMaker fn);

  CPrintProgressDlg() = default;
  ~CPrintProgressDlg();
  CPrintProgressDlg(const CPrintProgressDlg&) = delete;
  CPrintProgressDlg& operator=(const CPrintProgressDlg&) = delete;

  // Makes the hidden window and sets its texts.
  void Create();
  void DestroyWindow();
  bool HasWindow() const { return m_pWnd != nullptr; }
  IPrintProgressWnd* GetWindow() const { return m_pWnd.get(); }

  void SetTotals(int nCopies, int nPages) {
    m_nTotalCopies = nCopies;
    m_nTotalPages = nPages;
  }
  // The counters of a copy and a page; the first page of the first copy shows the dialog.
  void Update(int nCopy, int nPage);
  // The cancel button or Escape.
  void OnCancel();
  bool IsCancelled() const { return m_bCancelled; }
  void SetCancelFlag(int* pFlag) { m_pCancelFlag = pFlag; }

  std::string GetCaption() const { return m_caption; }
  std::string GetItemText(UINT nID) const;

 private:
  void SetText(UINT nID, const std::string& text);

  int m_nTotalCopies = 1;
  int m_nTotalPages = 1;
  bool m_bCancelled = false;
  int* m_pCancelFlag = nullptr;
  std::string m_caption;
  std::map<UINT, std::string> m_texts;
  std::unique_ptr<IPrintProgressWnd> m_pWnd;
};
