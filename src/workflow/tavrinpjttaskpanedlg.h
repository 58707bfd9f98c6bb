// The project task pane dialog of the workflow (mode 2): one special analysis and one special
// design chosen by radio buttons, whose commands are checked in the site map; the special
// analysis decides the content folder the workflow opens on.
#pragma once

#include <string>
#include <vector>

#include "src/workflow/tavrinpjtdlgbase.h"

struct T_TAVRIN_RADIO {
  UINT nID;
  const char* pCaption;
};

class CTavrinPjtTaskpaneDlg : public CTavrinPjtDlgBase {
 public:
  static constexpr UINT IDD = 7366;
  static constexpr const char* kClassName = "CTavrinPjtTaskpaneDlg";
  static constexpr int GROUP_ANALYSIS = 0;
  static constexpr int GROUP_DESIGN = 1;
  static constexpr const char* kGroupTitles[2] = {"특수해석 Task Pane", "특수설계 Task Pane"};

  CTavrinPjtTaskpaneDlg();
  ~CTavrinPjtTaskpaneDlg() override;

  // The radio buttons of a group, in order.
  static const std::vector<T_TAVRIN_RADIO>& GetRadios(int nGroup);
  // The commands every button of a group checks.
  static const std::vector<UINT>& GetGroupCommands(int nGroup);
  // The content folder of a special analysis below the project folder ("Pushover/"), empty
  // for one that has no content.
  static std::string GetAnalysisFolder(int nIndex);

  // The checked button of a group, -1 for none.
  int GetChecked(int nGroup) const { return m_nChecked[nGroup]; }
  // A button of the group was chosen: the other buttons' commands are unchecked, then the
  // chosen one's checked.
  void SelectRadioOption(int nGroup, int nIndex);
  void OnOK() override;

 private:
  int m_nChecked[2] = {-1, -1};
};

// The open project task pane dialog, or null.
extern CTavrinPjtTaskpaneDlg* g_pTavrinPjtTaskpaneDlg;
