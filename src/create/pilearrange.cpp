/*
 * Places pile groups under picked columns, at a point, along a line or along an arc. The placement
 * buttons only record the choice and close with IDOK; CmdCreatePileArrange then asks for columns
 * or points over several calls and runs Apply on a new dialog object that is not shown. Apply
 * creates the members and their T_PGRP_D records inside one database command, so a failure on the
 * way cancels both. Between calls the choices live in m_pileArrange, which is copied into the
 * dialog and back.
 */
#include "pilearrange.h"

#include <cstdlib>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpnum.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/unitctrl.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"

namespace {

constexpr int kColumnType = 101;
constexpr int kPileType = 105;
constexpr int kLinePileType = 224;
constexpr UINT ID_FOUNDATION_ANALYSIS = 34961;

CMainPileArrangeDlg*& RunningSlot() {
  static CMainPileArrangeDlg* p = nullptr;
  return p;
}

// The label flags of the views' pile counts and pile spacings.
bool& ShowCountFlag() {
  // A function static, so the choice outlives the dialog object, which the command builds anew on
  // each pass.
  static bool b = false;
  return b;
}
bool& ShowSpacingFlag() {
  static bool b = false;
  return b;
}

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }
std::string Assigned() { return Text("IDS_DB_MEMB_ASSIGNED"); }
std::string Int(int n) { return std::to_string(n); }

DB_CDataBase* ModelDB() { return CModeler2::Instance().GetDataBase(); }

UINT CurrentStory() {
  DB_CDataBase* pDB = ModelDB();
  // Without a database or story table the story key is 0.
  return pDB && pDB->GetClassStor() ? pDB->GetClassStor()->GetCurStor() : 0;
}

}  // namespace

CMainPileArrangeDlg::CMainPileArrangeDlg(const T_PILE_ARRANGE_DLG_D& data) : m_data(data) {}

CMainPileArrangeDlg* CMainPileArrangeDlg::GetRunning() { return RunningSlot(); }

int CMainPileArrangeDlg::DoModal() {
  // The previous pointer is put back after RunModal, so a dialog opened inside another one leaves
  // GetRunning pointing at the outer one again.
  CMainPileArrangeDlg* previous = RunningSlot();
  RunningSlot() = this;
  m_bClosed = false;
  m_nResult = IDCANCEL;
  OnInitDialog();
  ModalRequest req;
  req.kind = kClassName;
  req.caption = "파일 배치";
  const ModalResult result = RunModal(req);
  RunningSlot() = previous;
  // Only a placement button closes with OK; the window's own close is a cancel.
  (void)result;
  return m_bClosed ? m_nResult : IDCANCEL;
}

void CMainPileArrangeDlg::EndDialog(int nResult) {
  // Only records the outcome; DoModal reads both members once RunModal has returned.
  m_bClosed = true;
  m_nResult = nResult;
}

void CMainPileArrangeDlg::EnableByCount(int n, bool& bPoint, bool& bLine, bool& bArc) {
  // The "assigned" entry carries -1 and so turns all three off. Column placement is not covered
  // here and stays enabled, because only there can Apply look up a count for each column.
  bPoint = n > 0;
  bLine = n > 1;
  bArc = n > 2;
}

void CMainPileArrangeDlg::OnInitDialog() {
  m_countItems.clear();
  m_countItems.emplace_back(Assigned(), -1);
  for (int i = 1; i <= 10; ++i) m_countItems.emplace_back(Int(i), i);

  m_diaItems.clear();
  for (double mm : CClassPgrp::GetPileDiaValues()) {
    const double cur = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, 1, mm);
    m_diaItems.push_back(FormatC("%g", CUnitCtrl::ConvValueCurUnit2TgtUnit(2, 0, 1, cur)));
  }

  m_strCount = m_data.nPileNum == -1 ? Assigned() : Int(m_data.nPileNum);
  int nItemData = 0;
  bool bInList = false;
  for (const auto& [text, data] : m_countItems)
    if (text == m_strCount) {
      bInList = true;
      nItemData = data;
    }
  // A count outside the list is parsed from its text instead: 12 is not among 1 to 10, so
  // EnableByText turns it into 12 and enables all three placements.
  if (bInList)
    EnableByCount(nItemData, m_bPoint, m_bLine, m_bArc);
  else
    EnableByText(m_strCount);

  // With no diameter stored yet the third list entry is the default, or an empty text if the list
  // has fewer than three.
  if (m_data.dPileDia <= 0.0)
    m_strDia = m_diaItems.size() > 2 ? m_diaItems[2] : std::string();
  else
    m_strDia = FormatC("%g", CUnitCtrl::ConvValueCurUnit2TgtUnit(2, 0, 1, m_data.dPileDia));
}

void CMainPileArrangeDlg::EnableByText(const std::string& text) {
  // atoi gives 0 for an empty or non-numeric text, which disables point, line and arc.
  const int n = text == Assigned() ? -1 : std::atoi(text.c_str());
  EnableByCount(n, m_bPoint, m_bLine, m_bArc);
}

void CMainPileArrangeDlg::OnSelectCount(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_countItems.size())) return;
  m_strCount = m_countItems[static_cast<size_t>(nIndex)].first;
  // Reads the new text into m_data at once, whereas OnEditCount leaves that to the next
  // ReadControls, which the placement, OK and apply handlers call first.
  ReadControls();
  EnableByCount(m_countItems[static_cast<size_t>(nIndex)].second, m_bPoint, m_bLine, m_bArc);
}

void CMainPileArrangeDlg::OnEditCount(const std::string& text) {
  m_strCount = text;
  EnableByText(text);
}

void CMainPileArrangeDlg::OnSelectDia(int nIndex) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_diaItems.size())) return;
  m_strDia = m_diaItems[static_cast<size_t>(nIndex)];
  ReadControls();
}

void CMainPileArrangeDlg::OnEditDia(const std::string& text) { m_strDia = text; }

bool CMainPileArrangeDlg::IsEnabled(UINT nID) const {
  switch (nID) {
    case IDC_PLACE_POINT:
    case IDC_LABEL_POINT:
      return m_bPoint;
    case IDC_PLACE_LINE:
    case IDC_LABEL_LINE:
      return m_bLine;
    case IDC_PLACE_ARC:
    case IDC_LABEL_ARC:
      return m_bArc;
    default:
      return true;
  }
}

// The required-count and apply buttons keep their handlers but are reported as hidden.
bool CMainPileArrangeDlg::IsShown(UINT nID) const { return nID != IDC_REQUIRED_COUNT && nID != IDC_APPLY; }

void CMainPileArrangeDlg::ReadControls() {
  m_data.nPileNum = m_strCount == Assigned() ? -1 : std::atoi(m_strCount.c_str());
  // The inverse of the conversion OnInitDialog uses for the shown text, so a diameter read back
  // unchanged keeps its value to the six digits that %g prints.
  m_data.dPileDia = CUnitCtrl::ConvValueTgtUnit2CurUnit(2, 0, 1, std::atof(m_strDia.c_str()));
}

void CMainPileArrangeDlg::OnPlaceColumn() {
  ReadControls();
  // The columns are picked after the dialog has closed, in step 2 of the command, so keys from an
  // earlier pick must not remain.
  m_data.aMembKeys.clear();
  m_data.bColumn = 1;
  m_data.bPoint = m_data.bLine = 0;
  EndDialog(IDOK);
}

void CMainPileArrangeDlg::OnPlacePoint() {
  ReadControls();
  m_data.aMembKeys.clear();
  m_data.bPoint = 1;
  m_data.bColumn = m_data.bLine = 0;
  // Only a placeholder; step 6 of the command fills in the real point before Apply runs.
  m_data.point = T_POINT3D{0.0, 0.0, 0.0};
  EndDialog(IDOK);
}

void CMainPileArrangeDlg::OnPlaceLine() {
  ReadControls();
  m_data.aMembKeys.clear();
  m_data.bLine = 1;
  m_data.bColumn = m_data.bPoint = 0;
  m_data.line.bCurve = false;
  // Returning without EndDialog keeps the dialog open for another count. The "assigned" value -1
  // is refused here too, since a line has no columns to take a count from.
  if (m_data.nPileNum <= 1) {
    AfxMessageBoxKey("IDS_ERR_CHECK_PILE_INPUT_DATA_LINE");
    return;
  }
  EndDialog(IDOK);
}

void CMainPileArrangeDlg::OnPlaceArc() {
  ReadControls();
  m_data.aMembKeys.clear();
  m_data.bLine = 1;
  m_data.bColumn = m_data.bPoint = 0;
  m_data.line.bCurve = true;
  if (m_data.nPileNum <= 2) {
    AfxMessageBoxKey("IDS_ERR_CHECK_PILE_INPUT_DATA_ARC");
    return;
  }
  EndDialog(IDOK);
}

void CMainPileArrangeDlg::OnOK() {
  ReadControls();
  // OK places under the picked columns alone: earlier placements do not win over it.
  m_data.bColumn = 1;
  m_data.bLine = m_data.bPoint = 0;
  // IDCANCEL although the piles were created: IDOK would make the command go on to prompt for a
  // placement, while any other result ends it.
  if (Apply()) EndDialog(IDCANCEL);
}

void CMainPileArrangeDlg::OnApplyButton() {
  ReadControls();
  Apply();
}

void CMainPileArrangeDlg::OnShowCount(bool bOn) { ShowCountFlag() = bOn; }
void CMainPileArrangeDlg::OnShowSpacing(bool bOn) { ShowSpacingFlag() = bOn; }
bool CMainPileArrangeDlg::GetShowCount() const { return ShowCountFlag(); }
bool CMainPileArrangeDlg::GetShowSpacing() const { return ShowSpacingFlag(); }

void CMainPileArrangeDlg::OnRequiredCount() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // The question comes only when results exist, and refusing it leaves both the results and the
  // count labels as they were.
  if (pDoc && pDoc->GetPostCtrl()->IsPostEnable() &&
      AfxMessageBox("필요한 파일 수량을 계산히기 위해서는 해석결과가 삭제됩니다.\n파일수량을 계산하시겠습니까?",
                    MB_OKCANCEL) != IDOK)
    return;
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_FOUNDATION_ANALYSIS, 0);
  OnShowCount(true);
}

BOOL CMainPileArrangeDlg::Apply() {
  DB_CDataBase* pDB = ModelDB();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  CClassPgrp* pPgrp = pDB ? pDB->GetTable<CClassPgrp>() : nullptr;
  const CClassPnum* pPnum = pDB ? pDB->GetTable<CClassPnum>() : nullptr;
  if (!pMemb || !pPgrp || !pPnum) return FALSE;

  // A copy, because the type filter below narrows the list in place while m_data keeps the keys as
  // picked.
  std::vector<UINT> columns(m_data.aMembKeys.begin(), m_data.aMembKeys.end());
  const bool bLine = m_data.bLine != 0;
  // Line wins over column and column over point, so exactly one branch below runs even if several
  // flags are set.
  const bool bColumn = !bLine && m_data.bColumn != 0;
  const bool bPoint = !bLine && !bColumn && m_data.bPoint != 0;
  if (bColumn) {
    pMemb->FilterByMembType(kColumnType, columns);
    if (columns.empty()) {
      AfxMessageBoxKey("IDS_MAIN_ERR_NOT_SELECTED_MEMBER");
      return FALSE;
    }
  }
  if (!bLine && !bColumn && !bPoint) return FALSE;

  T_PGRP_D tmpl;
  tmpl.Initialize();
  tmpl.nKind = bLine ? 1 : 0;
  tmpl.nCount = m_data.nPileNum;

  CDBCommand cmd(pDB);
  cmd.SetCmd(Text("IDS_WG_CMD_MC_Create_Member"), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  // From here until the commit, each early exit has to go through fail, otherwise the command
  // would stay open with members already created in it.
  auto fail = [&] {
    pDB->CancelCommand(&cmd);
    return FALSE;
  };

  std::vector<UINT> keys;
  int nResult = 0;
  if (bLine) {
    T_LINE_G line = m_data.line;
    if (!CClassPgrp::GetPossibleLinePoint(line, tmpl.nCount)) {
      AfxMessageBoxKey("IDS_ERR_NOT_FIND_PILEGROUP_SPACE");
      return fail();
    }
    // The line as the search left it is kept in m_data, so GetData hands it back to the command
    // even when a later check fails.
    m_data.line = line;
    if (!CClassPgrp::CheckInputData(line, tmpl.nCount)) {
      const double d = CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(1, CClassPgrp::GetPileInterval());
      AfxMessageBox(CCLCreateMembUtil::FormatMsg(Text("IDS_ERR_CHECK_PILE_INPUT_DATA_g"), {FormatC("%g", d)}));
      return fail();
    }
    const int nFit = CClassPgrp::GetAutoPossiblePileNum(line);
    // If 10 piles are asked for and 7 fit, the question shows 7. OK lowers the template to 7
    // before the member is created; Cancel gives up the whole command.
    if (nFit < tmpl.nCount) {
      if (AfxMessageBox(CCLCreateMembUtil::FormatMsg(Text("IDS_DB_WARN_PILE_NUM_OUT_OF_BOUND_d_d"),
                                                     {Int(nFit), Int(nFit)}),
                        MB_OKCANCEL) != IDOK)
        return fail();
      tmpl.nCount = nFit;
    }
    T_MODELER2_PARAM_MEMB param;
    param.Initialize();
    param.nStorK = CurrentStory();
    param.nMembType = kLinePileType;
    param.nViewKind = 2;
    T_CURV_D curve;
    curve.Initialize();
    if (line.bCurve) {
      curve.dWidth = line.GetLineWidth();
      curve.dSweep = line.dSweep;
    }
    nResult = CModeler2::Instance().TR_CreateLineMemberBy2Pos(line.p1, line.p2, param, 0,
                                                              line.bCurve ? &curve : nullptr, 0, 0, 0, 0, 0, &keys);
  } else if (bColumn) {
    nResult = CModeler2::Instance().TR_CreateFootingsAtColumns(columns, 0, kPileType, 0, 0, &keys);
  } else {
    T_MODELER2_PARAM_MEMB param;
    param.Initialize();
    param.nStorK = CurrentStory();
    param.nMembType = kPileType;
    param.dAngle = 90.0;
    param.nViewKind = 2;
    T_POINT3D pt = m_data.point;
    // The point is still in view coordinates here, unlike the ends of a straight line, which the
    // command converts before Apply. Converting either of them a second time would misplace it.
    if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pt = pView->ToGlobalPoint(m_data.point);
    UINT nKey = 0;
    nResult = CModeler2::Instance().TR_CreateMembAtPos(pt, param, 0, nKey);
    if (nResult && nKey) keys.push_back(nKey);
  }
  if (!nResult) return fail();

  std::vector<T_PGRP_D> recs;
  for (size_t i = 0; i < keys.size(); ++i) {
    T_PGRP_D rec = tmpl;
    // "Assigned" under columns: columns[i] is taken as the column of keys[i], so both lists must
    // have the same length and order. After OnPlacePoint a count of -1 fails here as well, with
    // one key against no columns.
    if (tmpl.nKind == 0 && tmpl.nCount == -1) {
      if (keys.size() != columns.size()) return fail();
      rec.nCount = pPnum->GetPileNumByColmMembK(columns[i]);
      // One column without an assigned number cancels the groups of all the columns, and the
      // message names that column.
      if (rec.nCount <= 0) {
        AfxMessageBox(CCLCreateMembUtil::FormatMsg(Text("IDS_ERR_NOT_EXIST_PILE_NUM_d"),
                                                   {Int(static_cast<int>(pMemb->GetMembNoByKey(columns[i])))}));
        return fail();
      }
    } else if (tmpl.nKind == 1) {
      std::vector<T_POINT3D> points;
      // A second check, now against the member actually created. With 8 requested and 6 fitting,
      // the message gives the member number, 6 and 2, and OK stores 6 in this record. The
      // coordinates themselves are not used.
      const int nFit = pPgrp->GetPileCoordinate_WallType(keys[i], rec, points);
      if (nFit < rec.nCount) {
        if (AfxMessageBox(CCLCreateMembUtil::FormatMsg(
                              Text("IDS_DB_WARN_PILE_NUM_OUT_OF_BOUND_d_d_d"),
                              {Int(static_cast<int>(pMemb->GetMembNoByKey(keys[i]))), Int(nFit), Int(rec.nCount - nFit)}),
                          MB_OKCANCEL) != IDOK)
          return fail();
        rec.nCount = nFit;
      }
    }
    recs.push_back(rec);
  }
  if (!keys.empty() && !pPgrp->TR_Add(keys, recs)) return fail();
  if (!pDB->CommitCommand(&cmd)) return FALSE;
  // A further column placement needs a new pick; after a failure the keys stay.
  m_data.aMembKeys.clear();
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// PI

int CCommandHelper::CmdCreatePileArrange(const std::string* text) {
  const std::string answer = text ? *text : std::string();
  T_PILE_ARRANGE_DLG_D& data = m_pileArrange;
  // Steps: 1 shows the dialog, 2 takes the picked columns, 3 the first point, 4 the middle of an
  // arc, 5 the last point and 6 a single point. A return of TRUE keeps the command waiting for the
  // next answer.
  if (m_nStep == 0) m_nStep = 1;

  if (m_nStep >= 3 && m_nStep <= 6) {
    if (answer.empty()) {
      EndCommand(FALSE, TRUE);
      return 0;
    }
    // A snap keyword is used up here without advancing, so the same point is still awaited.
    // Unreadable coordinates below also leave the step as it is.
    if (m_util.RunOsnapKeyword(answer)) return TRUE;
    m_util.ResetOsnap();
    T_POINT3D pt = m_ptCurrent;
    std::vector<double> values;
    if (!m_util.ParsePointInput(answer, pt, values)) {
      AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_COOR");
      return TRUE;
    }
    m_ptCurrent = pt;
    if (m_nStep == 3) {
      data.line.p1 = pt;
      if (!data.line.bCurve) {
        m_nStep = 5;
        SetPrompt(Text("IDS_MAIN_CMD_SECOND_PT"));
        m_util.SetInputParamType(26, 3);
        m_util.SetRelativeBasePoint(pt);
      } else {
        m_nStep = 4;
        SetPrompt("호의 중간점 지정 : ");
        m_util.ResetPolyParamTool();
        m_util.SetInputParamType(30, 3);
        m_util.SetPolyEdgeMode(2);
        m_util.PushPolyPoint(pt, TRUE);
      }
      return TRUE;
    }
    if (m_nStep == 4) {
      m_nStep = 5;
      SetPrompt("호의 끝점 지정 : ");
      m_util.SetInputParamType(30, 3);
      m_util.PushPolyPoint(pt, TRUE);
      // Provisional: step 5 replaces the whole line with the arc built from the three pushed
      // points, if there is one.
      data.line.p2 = pt;
      return TRUE;
    }
    // Steps 3 and 4 have returned above, so only the points that complete a placement get here.
    m_util.SetInputParamType(0, 0);
    if (m_nStep == 5) {
      if (data.line.bCurve) {
        m_util.PushPolyPoint(pt, TRUE);
        if (!m_util.IsPolyInputFinished()) return FALSE;
        std::vector<T_LINE_G> lines;
        if (m_util.GetPolyLines(lines) > 0) data.line = lines.front();
        m_util.ResetPolyParamTool();
      } else {
        data.line.p2 = pt;
        T_POINT3D g1, g2;
        m_util.ToGlobalPoint(data.line.p1, g1);
        m_util.ToGlobalPoint(data.line.p2, g2);
        data.line.p1 = g1;
        data.line.p2 = g2;
      }
    } else {
      data.point = pt;
    }
  } else if (m_nStep == 2) {
    std::vector<UINT> keys;
    if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(keys, 1);
    if (keys.empty()) {
      EndCommand(FALSE, TRUE);
      return 0;
    }
    data.aMembKeys.assign(keys.begin(), keys.end());
  }

  // The dialog, or its apply alone after an answer of the placement.
  CCommandLineEdit* pEdit = CCLCreateMembUtil::GetCommandLineEdit();
  if (pEdit && pEdit->IsEscapePressed()) data.line = T_LINE_G{};
  CMainPileArrangeDlg dlg(data);
  SetPrompt(Text("IDS_MAIN_DIALOG_INPUT"));
  if (pEdit) pEdit->SetInputText("");
  if (m_nStep == 2 || m_nStep == 5 || m_nStep == 6) {
    // Apply works from m_data alone, so the unfilled combo texts do not matter. Its result is not
    // checked: the command goes on to the next prompt either way.
    dlg.Apply();
  } else {
    // The dialog can send a menu command of its own through OnRequiredCount, so this command's
    // entry is put back afterwards.
    const T_COMMAND_HELP_INFO saved = GetCurrentEntry();
    const int nResult = dlg.DoModal();
    SetCurrentEntry(saved);
    // The choices are offered again at the next run, however the dialog closed.
    data = dlg.GetData();
    if (nResult != IDOK) {
      EndCommand(FALSE, TRUE);
      return 0;
    }
  }
  UnselectAll(1);
  data = dlg.GetData();

  // The flags survive an apply, so the same placement is offered again: a straight line runs
  // through steps 3, 5, 3, 5 until an empty answer ends the command.
  if (data.bLine) {
    if (!data.line.bCurve) {
      m_util.ResetPolyParamTool();
      m_util.SetInputParamType(2, 3);
      SetPrompt(Text("IDS_MAIN_CMD_FIRST_PT"));
    } else {
      m_util.SetInputParamType(30, 3);
      m_util.SetPolyEdgeMode(2);
      SetPrompt(Text("IDS_MAIN_CMD_START_PT"));
    }
    m_nStep = 3;
  } else if (data.bColumn) {
    SetWaiting(TRUE);
    SetPrompt(Text("IDS_MAIN_SELECT_MEMBER"));
    m_nStep = 2;
  } else if (data.bPoint) {
    m_util.SetInputParamType(2, 3);
    SetPrompt("점 지정 : ");
    m_nStep = 6;
  } else {
    EndCommand(FALSE, TRUE);
    return 0;
  }
  return TRUE;
}
