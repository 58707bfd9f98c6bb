// The page of "Reference DB" that imports from an existing file: four filter lists, the
// buttons that pick a file or search a folder, the list of target files and the ticks of the
// kinds. CRefDBFindDlg decides; the page shows.
#pragma once

#include <array>
#include <memory>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>

#include "platform/ui/dlgctrls.h"
#include "platform/ui/dlgmove.h"
#include "src/dialogs/refdbfinddlg.h"

class CWxRefDBCobx;

class CRefDBFindPage : public CDlgChild {
 public:
  explicit CRefDBFindPage(wxWindow* parent);
  ~CRefDBFindPage() override;
  CRefDBFindDlg& GetDlg() { return m_dlg; }
  wxComboBox* GetTargetCombo() const { return m_pTarget; }
  wxChoice* GetFilterCombo(int nFilter) const { return m_filters[static_cast<size_t>(nFilter)]; }
  wxCheckBox* GetCheck(int nKind) const { return m_checks[static_cast<size_t>(nKind - 1)]; }
  void OnOK();
  void OnCancel();

 private:
  CRefDBFindDlg m_dlg;
  std::array<wxChoice*, CRefDBFindDlg::FILTER_COUNT> m_filters{};
  std::array<std::unique_ptr<CWxCobx>, CRefDBFindDlg::FILTER_COUNT> m_filterCobx;
  wxComboBox* m_pTarget = nullptr;
  std::unique_ptr<CWxRefDBCobx> m_targetCobx;
  std::array<wxCheckBox*, CRefDBKinds::kCount> m_checks{};
};
