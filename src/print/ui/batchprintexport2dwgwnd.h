// The window of the batch export dialog (716): the folder edit and its "..." button, the file
// type combo and "Export". Its logic is CBatchPrintExport2DWG.
#pragma once

#include <wx/dialog.h>

class CBatchPrintExport2DWG;
class wxComboBox;
class wxTextCtrl;

class CBatchPrintExport2DWGWnd : public wxDialog {
 public:
  CBatchPrintExport2DWGWnd(wxWindow* parent, CBatchPrintExport2DWG& dlg);
  ~CBatchPrintExport2DWGWnd() override;

  // The window while it is shown, for the tests.
  static CBatchPrintExport2DWGWnd* GetShown();
  wxTextCtrl* GetFolderEdit() const { return m_pFolder; }
  wxComboBox* GetTypeCombo() const { return m_pType; }

 private:
  void ReadControls();
  void WriteControls();

  CBatchPrintExport2DWG& m_dlg;
  wxTextCtrl* m_pFolder = nullptr;
  wxComboBox* m_pType = nullptr;
};

void RegisterBatchPrintExport2DWGWindow();
