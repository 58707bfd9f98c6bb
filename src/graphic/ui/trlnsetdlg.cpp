/*
 * Registers a modal chooser that turns numbered request parameters into a list box and returns the
 * key of the chosen row. Names fill the list while keys go into a parallel vector, and the row
 * index joins the two.
 */
#include "trlnsetdlg.h"

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/ui/wxbridge.h"

namespace {

// A missing parameter reads as an empty string, so callers need no check of their own.
std::string Param(const ModalRequest& req, const std::string& key) {
  auto it = req.params.find(key);
  return it == req.params.end() ? std::string() : it->second;
}

}  // namespace

void RegisterTrlnSetDlg() {
  RegisterModalDialog("CTrlnSetDlg", [](const ModalRequest& req) -> ModalResult {
    ModalResult r;
    int n = 0;
    // std::stoi throws on missing, non-numeric or out-of-range text; the list is then empty.
    try {
      n = std::stoi(Param(req, "count"));
    } catch (...) {
      n = 0;
    }
    std::vector<std::string> keys;
    wxArrayString names;
    const std::string cur = Param(req, "cur");
    int nSel = wxNOT_FOUND;
    // A count of 2 reads key0, name0, key1 and name1. If several keys equal the current one, the
    // last is preselected.
    for (int i = 0; i < n; ++i) {
      keys.push_back(Param(req, "key" + std::to_string(i)));
      names.Add(ToWx(Param(req, "name" + std::to_string(i))));
      if (keys.back() == cur) nSel = i;
    }
    wxDialog dlg(calyra::ui::GetDialogParent(), wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_VIEWOPS_TrlnSetTitle")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(&dlg, wxID_ANY, ToWx(CMsgDll::pfuncLoadStr("IDS_VIEWOPS_TrlnSetLabel"))), 0,
             wxLEFT | wxRIGHT | wxTOP, 10);
    // The list must stay unsorted: its row number is used as the index into keys.
    auto* list = new wxListBox(&dlg, wxID_ANY, wxDefaultPosition, wxSize(260, 160), names, wxLB_SINGLE);
    if (nSel != wxNOT_FOUND) list->SetSelection(nSel);
    top->Add(list, 1, wxALL | wxEXPAND, 10);
    top->Add(dlg.CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    dlg.SetSizerAndFit(top);
    list->Bind(wxEVT_LISTBOX_DCLICK, [&dlg](wxCommandEvent&) { dlg.EndModal(wxID_OK); });
    // Cancel, or OK with no row selected, returns the result without a key.
    if (dlg.ShowModal() != wxID_OK || list->GetSelection() == wxNOT_FOUND) return r;
    r.code = IDOK;
    r.values["key"] = keys[static_cast<size_t>(list->GetSelection())];
    return r;
  });
}
