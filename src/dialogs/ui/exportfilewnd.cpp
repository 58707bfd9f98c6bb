/*
 * Answers the requests for the export save dialog and the folder dialog with the toolkit's own
 * dialogs. The check box under the save dialog is made by a callback that takes only the parent,
 * so its caption goes in through NextCaption() and the finished box comes out through ShownBox().
 * Both are single static values, which allows for one export dialog at a time.
 */
#include "exportfilewnd.h"

#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/base/modal.h"
#include "platform/ui/wxbridge.h"
#include "src/dialogs/exportfiledlg.h"

namespace {

wxCheckBox*& ShownBox() {
  static wxCheckBox* p = nullptr;
  return p;
}

// The caption of the box of the dialog being made (the toolkit's creator takes no argument).
wxString& NextCaption() {
  static wxString s;
  return s;
}

// The extra panel: the box 10 units from the left, 281 units wide, unchecked.
wxWindow* CreateCheckPanel(wxWindow* parent) {
  auto* panel = new wxPanel(parent, wxID_ANY);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  // Dialog units depend on the font, so the panel converts them to pixels before the box is made.
  const wxSize size = panel->ConvertDialogToPixels(wxSize(281, 10));
  auto* box = new wxCheckBox(panel, CMainExportFileDlg::IDC_CHECK, NextCaption(), wxDefaultPosition,
                             wxSize(size.GetWidth(), -1));
  box->SetValue(false);
  sizer->Add(box, 0, wxLEFT | wxTOP | wxBOTTOM, panel->ConvertDialogToPixels(wxSize(10, 0)).GetWidth());
  panel->SetSizerAndFit(sizer);
  ShownBox() = box;
  return panel;
}

}  // namespace

wxCheckBox* GetShownExportCheckBox() { return ShownBox(); }

void RegisterExportFileWindows() {
  RegisterModalDialog(CMainExportFileDlg::kClassName, [](const ModalRequest& req) {
    ModalResult r;
    const calyra::ui::FileDialogArgs args = calyra::ui::GetFileDialogArgs(req);
    auto it = req.params.find("checkText");
    // Has to be set before the dialog runs, because CreateCheckPanel reads it when the toolkit
    // asks for the extra panel.
    NextCaption() = ToWx(it == req.params.end() ? std::string() : it->second);
    wxFileDialog dlg(calyra::ui::GetDialogParent(), args.open ? _("Open") : _("Save As"), args.folder, args.name,
                     args.wildcard, args.style);
    dlg.SetExtraControlCreator(&CreateCheckPanel);
    const int nCode = dlg.ShowModal();
    // Read while the dialog still owns the box, and before the result is tested, so a cancelled
    // dialog also reports "checked". The value is left out when no panel was created.
    if (wxCheckBox* box = ShownBox()) r.values["checked"] = std::string(1, box->GetValue() ? '1' : '0');
    // The box is destroyed together with the dialog, so the pointer must not outlive this call.
    ShownBox() = nullptr;
    if (nCode != wxID_OK) return r;
    r.code = IDOK;
    r.path = calyra::ui::AnsweredPath(args, dlg.GetPath());
    return r;
  });
  RegisterModalDialog(CFolderDialog::kClassName, [](const ModalRequest& req) {
    ModalResult r;
    auto param = [&](const char* k) {
      auto it = req.params.find(k);
      return it == req.params.end() ? std::string() : it->second;
    };
    // Without an initial folder the toolkit opens at its own default.
    wxDirDialog dlg(calyra::ui::GetDialogParent(), ToWx(param("title")), ToWx(param("folder")),
                    wxDD_DEFAULT_STYLE | wxDD_NEW_DIR_BUTTON);
    // An empty path counts as a cancel, so IDOK comes with a folder.
    if (dlg.ShowModal() != wxID_OK || dlg.GetPath().empty()) return r;
    r.code = IDOK;
    r.path = FromWx(dlg.GetPath());
    return r;
  });
}
