// The figure detail tab: a panel under a figure tree (kind 1 under the basic figures, 0 under the
// result figures) that the figure view fills with the options of its figure. Its window is made
// by the bar's window; the tab reports whether it can still be used.
#pragma once

#include <memory>

// The window of a panel under a tree, as its bar sees it.
class IDetailPaneWnd {
 public:
  virtual ~IDetailPaneWnd() = default;
  // False once the window has gone.
  virtual bool IsWindowValid() const = 0;
  virtual int GetPaneHeight() const = 0;
  virtual void ShowPane() = 0;
  virtual void DestroyPane() = 0;
};

class CFigureDetailTab {
 public:
  explicit CFigureDetailTab(int nKind) : m_nKind(nKind) {}
  int GetKind() const { return m_nKind; }

  IDetailPaneWnd* GetWindow() const { return m_pWnd.get(); }
  void SetWindow(std::unique_ptr<IDetailPaneWnd> pWnd) { m_pWnd = std::move(pWnd); }
  // The tab is usable while it has a window that has not gone.
  bool IsAlive() const { return m_pWnd && m_pWnd->IsWindowValid(); }

 private:
  int m_nKind;
  std::unique_ptr<IDetailPaneWnd> m_pWnd;
};
