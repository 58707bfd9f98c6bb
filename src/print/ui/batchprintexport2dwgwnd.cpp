/*
 * Shows a modal dialog that asks for a folder and a file type and leaves browsing and exporting to
 * CBatchPrintExport2DWG. A button first copies the controls into that object, then calls it, and
 * the result is copied back unless the export fails. The runner calls OnInitDialog before building
 * the window because the constructor displays the object's values.
 */
#include "batchprintexport2dwgwnd.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/wxbridge.h"
#include "src/print/batchprintexport2dwg.h"

namespace {

// The constructor sets this pointer as its last step and the destructor clears it.
CBatchPrintExport2DWGWnd*& Shown() {
  static CBatchPrintExport2DWGWnd* p = nullptr;
  return p;
}

}  // namespace

CBatchPrintExport2DWGWnd::CBatchPrintExport2DWGWnd(wxWindow* parent, CBatchPrintExport2DWG& dlg)
    : wxDialog(parent, CBatchPrintExport2DWG::IDD, ToWx("Export to DWG")), m_dlg(dlg) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("Export To:")), 0, wxALIGN_CENTER_VERTICAL);
  m_pFolder = new wxTextCtrl(this, CBatchPrintExport2DWG::IDC_EDIT_PATH, wxString(), wxDefaultPosition,
                             wxSize(320, -1));
  grid->Add(m_pFolder, 1, wxEXPAND);
  grid->Add(new wxButton(this, CBatchPrintExport2DWG::IDC_BTN_BROWSE, ToWx("..."), wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT));
  grid->Add(new wxStaticText(this, wxID_ANY, ToWx("File Type:")), 0, wxALIGN_CENTER_VERTICAL);
  wxArrayString rows;
  for (const std::string& r : CBatchPrintExport2DWG::GetFileTypes()) rows.Add(ToWx(r));
  m_pType = new wxComboBox(this, CBatchPrintExport2DWG::IDC_COMBO_FILETYPE, wxString(), wxDefaultPosition,
                           wxDefaultSize, rows, wxCB_READONLY);
  grid->Add(m_pType, 1, wxEXPAND);
  // Fills the third cell of the second row, which has no button.
  grid->AddSpacer(0);
  top->Add(grid, 0, wxEXPAND | wxALL, 10);
  top->Add(new wxButton(this, CBatchPrintExport2DWG::IDC_BTN_EXPORT, ToWx("Export")), 0,
           wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ReadControls();
    m_dlg.OnBrowse();
    WriteControls();
  }, CBatchPrintExport2DWG::IDC_BTN_BROWSE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    ReadControls();
    // On failure nothing is written back, so the user's entries remain as typed.
    if (!m_dlg.OnExport()) return;  // the dialog stays
    WriteControls();
    EndModal(wxID_OK);
  }, CBatchPrintExport2DWG::IDC_BTN_EXPORT);
  WriteControls();
  Shown() = this;
}

CBatchPrintExport2DWGWnd::~CBatchPrintExport2DWGWnd() {
  // The test keeps a newer window's pointer from being cleared by an older one.
  if (Shown() == this) Shown() = nullptr;
}

CBatchPrintExport2DWGWnd* CBatchPrintExport2DWGWnd::GetShown() { return Shown(); }

void CBatchPrintExport2DWGWnd::ReadControls() {
  m_dlg.m_strFolder = FromWx(m_pFolder->GetValue());
  // The row number is the index into GetFileTypes, or wxNOT_FOUND (-1) when no row is chosen.
  m_dlg.m_nFileType = m_pType->GetSelection();
}

void CBatchPrintExport2DWGWnd::WriteControls() {
  // ChangeValue, unlike SetValue, sends no text event.
  m_pFolder->ChangeValue(ToWx(m_dlg.m_strFolder));
  m_pType->SetSelection(m_dlg.m_nFileType);
}

void RegisterBatchPrintExport2DWGWindow() {
  CBatchPrintExport2DWG::SetWindowRunner([](CBatchPrintExport2DWG& dlg, const std::string& modelPath) {
    dlg.OnInitDialog(modelPath);
    CBatchPrintExport2DWGWnd wnd(calyra::ui::GetDialogParent(), dlg);
    wnd.CentreOnParent();
    // The window is on the stack and ends with this call, while dlg keeps the entries for the
    // caller. An end other than wxID_OK counts as a cancel.
    return wnd.ShowModal() == wxID_OK ? IDOK : IDCANCEL;
  });
}
