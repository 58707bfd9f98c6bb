// The windows of the shared dialogs: value strips, tracing-line strip, open, export and folder
// dialogs.
#pragma once

#include <wx/defs.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"

// Shows a value window for a request and answers with the values it read, IDOK only when the
// user confirmed; the window's "shown" pointer is cleared once it is closed.
template <class Wnd>
ModalResult ShowValueWindow(const ModalRequest& req, Wnd*& shown) {
  ModalResult r;
  Wnd wnd(calyra::ui::GetDialogParent(), req);
  const int nCode = wnd.ShowModal();
  shown = nullptr;
  if (nCode != wxID_OK) return r;
  r.code = IDOK;
  r.values = wnd.GetValues();
  return r;
}

void RegisterDialogWindows();
