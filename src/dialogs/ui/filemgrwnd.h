// The file-browser launcher's window: no caption, 1 x 1 pixel at the screen's bottom-right; it
// starts the browser once shown and checks for its answer every 100 ms.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include "src/dialogs/filemgrdlg.h"

class CFileMgrWnd : public wxDialog {
 public:
  CFileMgrWnd(wxWindow* parent, CvelorFileMgrDlg& dlg);

 private:
  void OnTick();

  CvelorFileMgrDlg& m_dlg;
  wxTimer m_timer;
};

void RegisterFileMgrWindow();
