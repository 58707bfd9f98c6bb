/*
 * Connects the toolkit-free layers to wx. Posted messages wake the UI loop, which pumps the queue
 * on a later turn, and modal requests go to Show, which opens a message box or a file dialog
 * itself and passes other kinds to the registered dialogs. Command ids are mapped to toolkit ids
 * and back through one pair of maps shared by WxIdFor and CmdIdFromWx. The Install functions must
 * run before posts and requests can reach the toolkit.
 */
#include "wxbridge.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/font.h>
#include <wx/fontenum.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "platform/base/modal.h"
#include "platform/base/waitcursor.h"
#include "platform/base/wndmsg.h"
#include "platform/ui/printerdialogwnd.h"
#include "platform/ui/wxprintertarget.h"

namespace calyra::ui {

void InstallQueuePump() {
  CMsgQueue::SetWakeHandler([] {
    if (wxTheApp) wxTheApp->CallAfter([] { CMsgQueue::Pump(); });
  });
  // Messages posted before the handler was set woke nobody, so they are pumped now.
  if (CMsgQueue::GetPendingCount() && wxTheApp) wxTheApp->CallAfter([] { CMsgQueue::Pump(); });
}

wxFont GetProgramFont() {
  wxFont f = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  // The first of these faces that is installed is used; with none, the system font keeps its own
  // face, and the size stays the system's either way.
  for (const char* face : {"NanumGothic", "NanumBarunGothic", "Nanum Gothic"})
    if (wxFontEnumerator::IsValidFacename(face)) {
      f.SetFaceName(face);
      break;
    }
  return f;
}

namespace {
struct IdMap {
  std::map<unsigned int, int> toWx;
  std::map<int, unsigned int> fromWx;
  int next = 10000;  // clear of the toolkit's own ids
};
IdMap& Ids() {
  static IdMap m;
  return m;
}
}  // namespace

// The first command asked for gets 10000, the next 10001; both maps are filled together so that
// CmdIdFromWx can turn the id back, and a command's id never changes during the run.
int WxIdFor(unsigned int nCmdId) {
  auto& m = Ids();
  auto it = m.toWx.find(nCmdId);
  if (it != m.toWx.end()) return it->second;
  const int id = m.next++;
  m.toWx[nCmdId] = id;
  m.fromWx[id] = nCmdId;
  return id;
}

unsigned int CmdIdFromWx(int nWxId) {
  auto it = Ids().fromWx.find(nWxId);
  return it == Ids().fromWx.end() ? 0 : it->second;
}

wxWindow* GetDialogParent() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

namespace {

// "name|*.ext|name|*.*||" -> wx wildcard "name|*.ext|name|*.*"
wxString FilterToWildcard(const std::string& filter) {
  std::string f = filter;
  while (!f.empty() && f.back() == '|') f.pop_back();
  return ToWx(f);
}

}  // namespace

FileDialogArgs GetFileDialogArgs(const ModalRequest& req) {
  auto param = [&](const char* k) {
    auto it = req.params.find(k);
    return it == req.params.end() ? std::string() : it->second;
  };
  FileDialogArgs args;
  args.open = param("open") == "1";
  // The dialog starts in the caller's folder; a default name with a folder of its own starts
  // it there when the caller gave none.
  std::string folder = param("folder");
  std::string name = param("filename");
  const std::filesystem::path named(name);
  // With no folder given, /tmp/a.txt starts in /tmp under the name a.txt; with a folder given,
  // that folder stays and only the name is cut down to a.txt.
  if (named.has_parent_path()) {
    if (folder.empty()) folder = named.parent_path().string();
    name = named.filename().string();
  }
  // A name with * is a pattern, not a file to propose.
  if (name.find('*') != std::string::npos) name.clear();
  args.folder = ToWx(folder);
  args.name = ToWx(name);
  args.wildcard = FilterToWildcard(param("filter"));
  args.style = args.open ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : (wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  // Several files at once: the answer lists them, one a line, under "paths".
  if (args.open && param("multi") == "1") args.style |= wxFD_MULTIPLE;
  args.defext = param("defext");
  return args;
}

std::string AnsweredPath(const FileDialogArgs& args, const wxString& path) {
  std::string p = FromWx(path);
  const std::string& ext = args.defext;
  // The dot is looked for after the last slash only: /a.b/plan with defext txt becomes
  // /a.b/plan.txt, while plan.old stays as it is. The extension is expected without its dot, which
  // is added here.
  if (!args.open && !ext.empty() && p.find('.', p.find_last_of('/') + 1) == std::string::npos) p += "." + ext;
  return p;
}

namespace {

ModalResult Show(const ModalRequest& req) {
  ModalResult r;
  wxWindow* parent = GetDialogParent();
  const wxString caption = req.caption.empty() ? wxString("Calyra") : ToWx(req.caption);
  if (req.kind == "MessageBox") {
    long style = 0;
    // The low four bits choose the buttons and the next four the icon; an unlisted button set
    // shows OK alone.
    switch (req.type & 0x0F) {
      case MB_OKCANCEL: style = wxOK | wxCANCEL; break;
      case MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
      case MB_YESNO: style = wxYES_NO; break;
      default: style = wxOK; break;
    }
    switch (req.type & 0xF0) {
      case MB_ICONERROR: style |= wxICON_ERROR; break;
      case MB_ICONQUESTION: style |= wxICON_QUESTION; break;
      case MB_ICONWARNING: style |= wxICON_WARNING; break;
      case MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
      default: break;
    }
    wxMessageDialog dlg(parent, ToWx(req.text), caption, style);
    switch (dlg.ShowModal()) {
      case wxID_OK: r.code = IDOK; break;
      case wxID_YES: r.code = IDYES; break;
      case wxID_NO: r.code = IDNO; break;
      // Closing the box counts as cancelling.
      default: r.code = IDCANCEL; break;
    }
    return r;
  }
  if (req.kind == "FileDialog") {
    const FileDialogArgs args = GetFileDialogArgs(req);
    // An open dialog may take several files: their paths, one a line, in "paths".
    const bool bMulti = args.open && GetModalParam(req, "multi") == "1";
    wxFileDialog dlg(parent, args.open ? _("Open") : _("Save As"), args.folder, args.name, args.wildcard,
                     args.style | (bMulti ? wxFD_MULTIPLE : 0));
    if (dlg.ShowModal() != wxID_OK) return r;
    r.code = IDOK;
    if (bMulti) {
      wxArrayString paths;
      dlg.GetPaths(paths);
      std::string lines;
      for (const wxString& p : paths) lines += FromWx(p) + "\n";
      r.values["paths"] = lines;
      r.path = paths.empty() ? std::string() : FromWx(paths[0]);
      return r;
    }
    r.path = AnsweredPath(args, dlg.GetPath());
    if (args.style & wxFD_MULTIPLE) {
      wxArrayString paths;
      dlg.GetPaths(paths);
      std::string list;
      for (const wxString& p : paths) list += FromWx(p) + "\n";
      r.values["paths"] = list;
    }
    return r;
  }
  // Every other dialog is one the program registered; one that is not there yet says so.
  return RunRegisteredDialog(req);
}

}  // namespace

void InstallModalHandler() {
  SetModalHandler(&Show);
  // Work under a wait-cursor guard shows the toolkit's busy cursor.
  CWaitCursor::SetHandler([](bool bShow) {
    // wx counts these calls, so each show needs its own hide.
    if (bShow)
      wxBeginBusyCursor();
    else
      wxEndBusyCursor();
  });
  RegisterModalDialog("CPrinterDialog", &ShowPrinterDialog);
  SetPrinterTargetFactory(&MakeWxPrinterTarget);
}

}  // namespace calyra::ui
