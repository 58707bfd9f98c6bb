// The project information dialog of the workflow (mode 1): option check boxes that check the
// menu commands a project needs in the site map; on OK the chosen steps go to the workflow, the
// model opens with its structural system and material, and the workflow opens in mode 1 on the
// project folder.
#pragma once

#include <map>
#include <vector>

#include "src/workflow/tavrinpjtdlgbase.h"

struct T_TAVRIN_OPTION {
  UINT nID;
  const char* pCaption;
  int nGroup;  // 0 modelling, 1 analysis, 2 design, 3 output
};

class CTavrinPjtInfoDlg : public CTavrinPjtDlgBase {
 public:
  static constexpr UINT IDD = 7365;
  static constexpr const char* kClassName = "CTavrinPjtInfoDlg";
  static constexpr const char* kGroupTitles[4] = {"모델링 정보", "해석 정보", "설계 정보", "출력 정보"};

  CTavrinPjtInfoDlg();
  ~CTavrinPjtInfoDlg() override;

  // Every option check box in the order the dialog shows them.
  static const std::vector<T_TAVRIN_OPTION>& GetOptions();
  // The commands an option checks (none for an option without commands).
  const std::vector<UINT>& GetOptionCommands(UINT nOptionID) const;

  // An option box turned on or off.
  void ToggleOption(UINT nOptionID, bool bChecked);
  void OnOK() override;

 private:
  std::map<UINT, std::vector<UINT>> m_options;
};

// The open project information dialog, or null.
extern CTavrinPjtInfoDlg* g_pTavrinPjtInfoDlg;
