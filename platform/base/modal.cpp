/*
 * Routes modal requests to one installed handler and keeps a registry of dialogs by kind.
 * AfxMessageBox builds a request and RunModal hands it to the handler, or answers it itself when
 * none is installed. A handler can pass the request on to RunRegisteredDialog, which looks the
 * kind up in the registry. The handlers, the registry and the nesting depth are process-wide and
 * have no lock.
 */
#include "modal.h"

#include <cstdio>

#include "msgdll.h"

namespace {
ModalHandler& Handler() {
  static ModalHandler h;
  return h;
}
}  // namespace

ModalHandler SetModalHandler(ModalHandler fn) {
  // The old handler is moved out and returned, so a caller can put it back afterwards.
  ModalHandler old = std::move(Handler());
  Handler() = std::move(fn);
  return old;
}

namespace {
int& ModalDepth() {
  static int n = 0;
  return n;
}

// Counts a dialog for as long as it runs, however it ends.
struct ModalScope {
  // Depth is a count and not a flag, so closing a nested dialog still leaves the outer one
  // reported as open.
  ModalScope() { ++ModalDepth(); }
  ~ModalScope() { --ModalDepth(); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;
};
}  // namespace

BOOL ExistModalDlg() { return ModalDepth() > 0 ? TRUE : FALSE; }

std::string GetModalParam(const ModalRequest& req, const std::string& key) {
  auto it = req.params.find(key);
  return it == req.params.end() ? std::string() : it->second;
}

ModalResult RunModal(const ModalRequest& req) {
  const ModalScope scope;
  if (Handler()) return Handler()(req);
  // Without a UI nobody can answer: say what was asked and take the safe answer.
  std::fprintf(stderr, "[%s] %s\n", req.kind.c_str(), req.text.c_str());
  ModalResult r;
  // The low four bits of the type hold the button set, the higher ones icons and options. A type
  // of 0x24 masks to 4, which is not MB_OK, so the answer is IDCANCEL.
  const UINT buttons = req.type & 0x0F;
  r.code = (req.kind == "MessageBox" && buttons == MB_OK) ? IDOK : IDCANCEL;
  return r;
}

namespace {
std::map<std::string, ModalHandler>& Dialogs() {
  static std::map<std::string, ModalHandler> map;
  return map;
}
}  // namespace

void RegisterModalDialog(const std::string& kind, ModalHandler fn) {
  if (fn)
    Dialogs()[kind] = std::move(fn);
  else
    Dialogs().erase(kind);
}

const ModalHandler* FindModalDialog(const std::string& kind) {
  auto it = Dialogs().find(kind);
  // The pointer leads into the map and stays valid until this kind is removed; registering other
  // kinds does not move it.
  return it == Dialogs().end() ? nullptr : &it->second;
}

namespace {
MissingDialogHandler& Missing() {
  static MissingDialogHandler fn;
  return fn;
}
}  // namespace

ModalResult RunRegisteredDialog(const ModalRequest& req) {
  if (const ModalHandler* pDialog = FindModalDialog(req.kind)) return (*pDialog)(req);
  if (const MissingDialogHandler& fn = Missing()) fn(req.kind);
  return ModalResult{};
}

MissingDialogHandler SetMissingDialogHandler(MissingDialogHandler fn) {
  MissingDialogHandler old = std::move(Missing());
  Missing() = std::move(fn);
  return old;
}

int AfxMessageBox(const std::string& text, UINT type) {
  ModalRequest req;
  req.kind = "MessageBox";
  req.text = text;
  req.type = type;
  return RunModal(req).code;
}

int AfxMessageBoxKey(const std::string& key, UINT type) { return AfxMessageBox(CMsgDll::pfuncLoadStr(key), type); }
