// What the panels' trees share as the document and the frame see them: attaching to the model
// document, hiding all items, and showing and rebuilding.
#pragma once

#include "platform/base/cmdtarget.h"

class CWorksCtrlBase : public CWnd {
 public:
  // 1 attaches the tree to the current model document; any other value detaches it.
  virtual void AttachDocument(int nAttach) { m_nAttached = nAttach; }
  // TRUE disables and hides every item; FALSE enables and shows them again.
  virtual void HideAllItems(BOOL bHide) { m_bItemsHidden = bHide != FALSE; }
  // Shows the tree's bar, shows all items and rebuilds the tree expanded.
  virtual void ShowAndRebuild() { m_bItemsHidden = false; }

  int GetAttached() const { return m_nAttached; }
  bool AreItemsHidden() const { return m_bItemsHidden; }

 private:
  int m_nAttached = 0;
  bool m_bItemsHidden = false;
};
