/*
 * Links the option check boxes of the project information dialog to menu commands and starts the
 * workflow on OK. The constructor fills m_options, from option ID to command list, and
 * ToggleOption passes the list found there to the site map, where the checks are kept. OnOK reads
 * the checks back from the site map, not from the boxes, so changes made directly in the tree
 * count as well.
 */
#include "tavrinpjtinfodlg.h"

#include "platform/base/waitcursor.h"
#include "platform/base/wndmsg.h"
#include "src/workflow/tavrin.h"
#include "src/workflow/tavrinmenutree.h"

CTavrinPjtInfoDlg* g_pTavrinPjtInfoDlg = nullptr;

namespace {

constexpr UINT kGridLine = 33171, kUcs = 32846, kRefDB = 33796, kAnalysis = 33652, kAnalysisDesign = 33653;
constexpr UINT kMaterial = 32800, kSection = 32808, kThickness = 32803;

}  // namespace

const std::vector<T_TAVRIN_OPTION>& CTavrinPjtInfoDlg::GetOptions() {
  // Each nID here has an entry in m_options; a new option needs both, or ToggleOption ignores its
  // box.
  static const std::vector<T_TAVRIN_OPTION> kOptions = {
      {1524, "CAD Modeler", 0}, {1526, "Tracing Line", 0}, {1525, "Grid System", 0}, {1523, "Reference DB 사용", 0},
      {1527, "고유치해석", 1}, {1528, "응답스펙트럼해석", 1}, {1529, "주측고려", 1}, {1530, "주측미고려", 1},
      {1531, "탄성시간이력해석", 1}, {1532, "Single Direction", 1}, {1533, "Multi Direction", 1},
      {1534, "특수해석 고려", 1}, {1535, "패턴로딩", 1}, {1536, "P-Delta", 1}, {1537, "시공단계", 1},
      {1538, "상세해석", 1}, {1539, "슬래브 상세", 1}, {1540, "벽체 상세", 1}, {1541, "탄소성해석", 1},
      {1542, "정적탄소성", 1}, {1543, "동적탄소성", 1},
      {1308, "보", 2}, {1309, "기둥", 2}, {1310, "벽체", 2}, {1311, "슬래브", 2}, {1312, "가새", 2},
      {1313, "인방부재", 2}, {1316, "곡선부재", 2}, {1317, "경사부재", 2}, {1321, "층간부재", 2},
      {1258, "전문가 의견", 3}, {1314, "보고서 출력", 3}, {1315, "도면 출력", 3},
  };
  return kOptions;
}

CTavrinPjtInfoDlg::CTavrinPjtInfoDlg() {
  g_pTavrinPjtInfoDlg = this;
  m_options[1524] = {kGridLine};
  m_options[1526] = {kGridLine};
  m_options[1525] = {kUcs, kGridLine};
  m_options[1523] = {kRefDB};
  // The range covers the 17 analysis options, 1527 to 1543, which all share the same two commands.
  for (UINT id = 1527; id <= 1543; ++id) m_options[id] = {kAnalysis, kAnalysisDesign};
  for (UINT id : {1313u, 1316u, 1317u, 1321u}) m_options[id] = {kMaterial, kSection, kThickness};
  const std::pair<UINT, UINT> members[] = {{1308, 33731}, {1309, 33730}, {1310, 33732}, {1311, 33733}, {1312, 33739}};
  // Adds one command of the member's own to the three shared ones: option 1308 checks 32800,
  // 32808, 32803 and 33731.
  for (const auto& [id, nCreate] : members) m_options[id] = {kMaterial, kSection, kThickness, nCreate};
  for (UINT id : {1258u, 1314u, 1315u}) m_options[id] = {};
}

CTavrinPjtInfoDlg::~CTavrinPjtInfoDlg() {
  // A dialog created later may have taken over the pointer, which must then stay as it is.
  if (g_pTavrinPjtInfoDlg == this) g_pTavrinPjtInfoDlg = nullptr;
}

const std::vector<UINT>& CTavrinPjtInfoDlg::GetOptionCommands(UINT nOptionID) const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::vector<UINT> kNone;
  auto it = m_options.find(nOptionID);
  return it == m_options.end() ? kNone : it->second;
}

void CTavrinPjtInfoDlg::ToggleOption(UINT nOptionID, bool bChecked) {
  auto it = m_options.find(nOptionID);
  // An option with an empty list, such as 1258, ends here just as an unknown ID does.
  if (it == m_options.end() || it->second.empty()) return;
  m_siteMap.MarkCommands(it->second, bChecked ? TRUE : FALSE);
  Refresh();
}

void CTavrinPjtInfoDlg::OnOK() {
  if (!CheckCombos()) return;
  CWaitCursor wait;
  // Stored before the model is opened, so the chosen steps remain stored even when opening fails
  // and the dialog stays.
  SetTavrinCheckedMenuKeys(m_siteMap.CollectCheckedKeys(m_strProjectKey));
  if (!OpenModelAndStore()) return;
  // Mode and folder are set before the command is posted, because its handler runs later from the
  // message queue.
  SetTavrinModeFolder(TAVRIN_MODE_PROJECT_INFO, GetTavrinProjectFolder());
  ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, kTavrinCmd, 0);
  if (m_pWnd) m_pWnd->EndDialog(IDOK);
}
