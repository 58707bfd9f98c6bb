/*
 * Lets the user pick one special analysis and one special design, and opens the workflow on the
 * analysis's folder. m_nChecked holds a button index for each group, -1 until one is chosen, and
 * SelectRadioOption keeps it in step with the checks in the site map. OnOK goes by the analysis
 * index alone; the design choice shows its effect in the site map.
 */
#include "tavrinpjttaskpanedlg.h"

#include "platform/base/modal.h"
#include "platform/base/waitcursor.h"
#include "platform/base/wndmsg.h"
#include "src/workflow/tavrin.h"

CTavrinPjtTaskpaneDlg* g_pTavrinPjtTaskpaneDlg = nullptr;

CTavrinPjtTaskpaneDlg::CTavrinPjtTaskpaneDlg() { g_pTavrinPjtTaskpaneDlg = this; }

CTavrinPjtTaskpaneDlg::~CTavrinPjtTaskpaneDlg() {
  if (g_pTavrinPjtTaskpaneDlg == this) g_pTavrinPjtTaskpaneDlg = nullptr;
}

const std::vector<T_TAVRIN_RADIO>& CTavrinPjtTaskpaneDlg::GetRadios(int nGroup) {
  static const std::vector<T_TAVRIN_RADIO> kRadios[2] = {
      {{1545, "응답스펙트럼해석(동적해석, 우발편심+주측고려)"},
       {1546, "패턴로딩 해석(보+기둥 모두 고려)"},
       {1547, "시공단계해석"},
       {1548, "다중방향을 고려한 탄성시간이력해석"},
       {1549, "슬래브 상세해석"},
       {1550, "벽체 상세해석"},
       {1551, "정적탄소성해석"},
       {1552, "동적탄소성해석"}},
      {{1553, "UMD를 이용한 단위부재설계 결과 반영"},
       {1554, "인방설계"},
       {1555, "곡선부재 설계"},
       {1556, "설계대사를 이용한 최적설계"},
       {1557, "상세해석 결과를 이용한 슬래브 설계"},
       {1558, "상세해석 결과를 이용한 벽체 설계"},
       {1559, "철근배근 도면을 고려한 정적탄소성해석"},
       {1560, "철근배근 도면을 고려한 동적탄소성해석"}},
  };
  // A group number other than GROUP_DESIGN is read as the analysis group, here and in the
  // functions below that pick by group.
  return kRadios[nGroup == GROUP_DESIGN ? 1 : 0];
}

const std::vector<UINT>& CTavrinPjtTaskpaneDlg::GetGroupCommands(int nGroup) {
  static const std::vector<UINT> kCommands[2] = {
      {33646, 33652, 33653, 33846, 34076},
      {33646, 33654, 33653, 33846, 33686},
  };
  return kCommands[nGroup == GROUP_DESIGN ? 1 : 0];
}

std::string CTavrinPjtTaskpaneDlg::GetAnalysisFolder(int nIndex) {
  switch (nIndex) {
    case 0:
      return "Pushover/";
    case 1:
      return "TimeHistory/";
    case 2:
      return "NonLinearTimeHistory/";
    default:
      return {};
  }
}

void CTavrinPjtTaskpaneDlg::SelectRadioOption(int nGroup, int nIndex) {
  const int nCount = static_cast<int>(GetRadios(nGroup).size());
  if (nIndex < 0 || nIndex >= nCount) return;
  // Set after the range check, so a bad index leaves the former choice and its checks alone.
  m_nChecked[nGroup == GROUP_DESIGN ? 1 : 0] = nIndex;
  const std::vector<UINT>& commands = GetGroupCommands(nGroup);
  // All buttons of a group share one command list, so the unchecking has to come before the final
  // TRUE; in the reverse order the chosen button's commands would end up unchecked.
  for (int i = 0; i < nCount; ++i)
    if (i != nIndex) m_siteMap.MarkCommands(commands, FALSE);
  m_siteMap.MarkCommands(commands, TRUE);
  Refresh();
}

void CTavrinPjtTaskpaneDlg::OnOK() {
  if (!CheckCombos()) return;
  CWaitCursor wait;
  const int nIndex = m_nChecked[GROUP_ANALYSIS];
  // Without a chosen analysis there is no folder to open, and the dialog stays.
  if (nIndex < 0) return;
  const std::string folder = GetAnalysisFolder(nIndex);
  // Tested before the model is opened, so an analysis without content leaves the model untouched.
  if (folder.empty()) {
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_NO_GUIDE_CONTENT");
    return;
  }
  if (!OpenModelAndStore()) return;
  SetTavrinModeFolder(TAVRIN_MODE_PROJECT, GetTavrinProjectFolder() + folder);
  ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, kTavrinCmd, 0);
  if (m_pWnd) m_pWnd->EndDialog(IDOK);
}
