// Bridges between the toolkit and the toolkit-free layers: text conversion, the message
// queue pumped from the UI loop, and the modal handler that shows real dialogs.
#pragma once

#include <wx/string.h>

#include <string>

#include "platform/base/modal.h"

class wxWindow;
class wxFont;

inline wxString ToWx(const std::string& s) { return wxString::FromUTF8(s.c_str()); }
inline std::string FromWx(const wxString& s) { return std::string(s.utf8_str()); }

namespace calyra::ui {

// Posts make the UI loop pump the queue on its next turn.
void InstallQueuePump();
// Message boxes and dialogs through wx.
void InstallModalHandler();
// The default font of the program's windows: a Korean-capable face when one is installed.
wxFont GetProgramFont();
// Command ids of the program go up to 0xFFFF, which menus of the toolkit do not take: each
// command gets a toolkit id of its own on first use.
int WxIdFor(unsigned int nCmdId);
// The command of a toolkit id, 0 when the id is no command's.
unsigned int CmdIdFromWx(int nWxId);
// The window modal dialogs belong to.
wxWindow* GetDialogParent();

// A file dialog as a request asks it ("open", "folder", "filename", "filter", "defext"): it
// starts in the request's folder, or in the folder of a file name that carries one.
struct FileDialogArgs {
  bool open = false;
  wxString folder;
  wxString name;
  wxString wildcard;
  long style = 0;
  std::string defext;
};
FileDialogArgs GetFileDialogArgs(const ModalRequest& req);
// The chosen path, with the default extension added to a saved name that has none.
std::string AnsweredPath(const FileDialogArgs& args, const wxString& path);

}  // namespace calyra::ui
