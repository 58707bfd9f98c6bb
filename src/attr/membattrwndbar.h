// The docking bar of the member-attribute panel.
#pragma once

#include <memory>

#include "membattrdockdlg.h"
#include "platform/base/dockbar.h"

class CMembAttrWndBar : public MDockingControlBar {
 public:
  // Rebuilds the attribute grid from the current selection (once the panel exists).
  virtual void UpdatePropList() {
    ++m_nPropListUpdates;
    if (m_pDlg) m_pDlg->UpdatePropList();
  }
  int m_nPropListUpdates = 0;

  // The panel is made with the bar's window (it then follows the document's updates) and goes
  // with it.
  CMembAttrDockDlg* CreateDockDlg() {
    if (!m_pDlg) m_pDlg = std::make_unique<CMembAttrDockDlg>();
    return m_pDlg.get();
  }
  void DestroyDockDlg() { m_pDlg.reset(); }
  CMembAttrDockDlg* GetDockDlg() const { return m_pDlg.get(); }

 private:
  std::unique_ptr<CMembAttrDockDlg> m_pDlg;
};
