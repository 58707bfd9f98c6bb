// Every modal interaction (message boxes, file dialogs, the program's modal dialogs) goes
// through one function, so that tests answer it and never block.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "types.h"

struct ModalRequest {
  std::string kind;     // "MessageBox", "FileDialog", or a dialog's class name
  std::string text;     // message text
  std::string caption;  // caption, empty for the program's name
  UINT type = MB_OK;    // message-box type
  std::map<std::string, std::string> params;
};

struct ModalResult {
  int code = IDCANCEL;  // IDOK, IDCANCEL, IDYES, IDNO
  std::string path;     // chosen path of a file dialog
  std::map<std::string, std::string> values;
};

// A request's parameter, empty when the request has none of that name.
std::string GetModalParam(const ModalRequest& req, const std::string& key);

using ModalHandler = std::function<ModalResult(const ModalRequest&)>;

// Installs the handler (the UI sets the real one, tests a recorder); returns the previous one.
ModalHandler SetModalHandler(ModalHandler fn);
ModalResult RunModal(const ModalRequest& req);
// TRUE while RunModal is inside a dialog (any request, the nested ones included).
BOOL ExistModalDlg();

// The program's own modal dialogs by class name: the UI's handler shows the window registered
// under a request's kind (a null runner removes it). Tests answer the requests before any
// window is reached.
void RegisterModalDialog(const std::string& kind, ModalHandler fn);
const ModalHandler* FindModalDialog(const std::string& kind);
// Runs the dialog registered under the request's kind. When none is, the dialog is not there:
// the missing-dialog handler is told (the interpreter writes the running command's
// not-available line) and the answer is IDCANCEL. The UI's handler ends here.
ModalResult RunRegisteredDialog(const ModalRequest& req);
using MissingDialogHandler = std::function<void(const std::string& kind)>;
// Installs what a request for a missing dialog does; returns the previous one.
MissingDialogHandler SetMissingDialogHandler(MissingDialogHandler fn);

// A message box with a literal text.
int AfxMessageBox(const std::string& text, UINT type = MB_OK);
// A message box with the text of a message key.
int AfxMessageBoxKey(const std::string& key, UINT type = MB_OK);
