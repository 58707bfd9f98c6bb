// The least snow-load and wind-load wizards of the SN and WZ commands. Each edits its member
// sets (a set is filled from the members selected in the view when the wizard asked for a
// selection); the snow wizard also its snow load, which the floor loads of the analysis put on
// the slabs of its sets; the wind wizard its measured values and load case, and generates no
// loads (wind loads are story forces of the lateral loads).
//
// The wizard shows its data through the one modal function (kind: the class name) as fields:
// "select" (1: close to select the members of the set being edited), "set" (the index of that
// set), "sets" (their count), "set<i>" (the keys of set i, comma-separated); the wind wizard
// also "measure" (1: close to measure a distance), "target" (the measured value the next
// measurement fills), "value<i>" (the measured values) and "stld" (its load case); the snow
// wizard also "load" (its snow load, kN/m²; a negative or unreadable answer keeps it). An answer
// gives back the fields it changes; IDOK is the wizard's OK, anything else its close.
#pragma once

#include <string>

#include "platform/base/types.h"
#include "src/command/clcmddata.h"
#include "src/create/sectdlg.h"

class CSnowLoadWizardDlg {
 public:
  static constexpr const char* kClassName = "CSnowLoadWizardDlg";
  explicit CSnowLoadWizardDlg(void* pParent = nullptr);
  void SetData(const T_SNOW_WIZARD_DLG_D& data) { m_data = data; }
  // The members selected for the set being edited.
  void SetSelectedMemb(const CUIntArray& keys);
  int DoModal();
  void GetData(T_SNOW_WIZARD_DLG_D& data) const { data = m_data; }

 private:
  T_SNOW_WIZARD_DLG_D m_data;
};

class CWindLoadWizardDlg {
 public:
  static constexpr const char* kClassName = "CWindLoadWizardDlg";
  explicit CWindLoadWizardDlg(void* pParent = nullptr);
  void SetData(const T_WIND_WIZARD_D& data, const T_WIND_WIZARD_DLG_D& dlg) {
    m_data = data;
    m_dlg = dlg;
  }
  void SetSelectedMemb(const CUIntArray& keys);
  int DoModal();
  void GetData(T_WIND_WIZARD_D& data, T_WIND_WIZARD_DLG_D& dlg) const {
    data = m_data;
    dlg = m_dlg;
  }

 private:
  T_WIND_WIZARD_D m_data;
  T_WIND_WIZARD_DLG_D m_dlg;
};

namespace wizard {
// The member sets as fields and back.
void PutSets(T_DLG_FIELDS& f, int nCurSet, const std::vector<CUIntArray>& sets);
void GetSets(const T_DLG_FIELDS& f, int& nCurSet, std::vector<CUIntArray>& sets);
std::string KeysText(const CUIntArray& keys);
CUIntArray ParseKeys(const std::string& text);
}  // namespace wizard
