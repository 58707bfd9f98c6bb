// The throw-away dialog that hosts the drawing control once while the main frame is created.
// No such control exists on this platform: creating the dialog fails, and the frame goes on
// without showing and destroying it.
#pragma once

#include "platform/base/types.h"

class CMainVdrawDlg {
 public:
  static constexpr UINT IDD = 701;

  explicit CMainVdrawDlg(void* pParent = nullptr) { (void)pParent; }
  // FALSE: the drawing control cannot be made here.
  BOOL Create(UINT nIDTemplate, void* pParent);
  BOOL HasWindow() const { return FALSE; }

  // What the frame's creation does with it: make it; when that works, show it, make it active
  // and destroy its window at once. The object lives until the program ends.
  static void HostOnce();
};
