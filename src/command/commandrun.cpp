// What the interpreter does once a command was found and started: the dispatcher of the
// internal commands (the step-function tables of src/create and src/edit, then the inline
// commands), the special commands ("?", the regression commands, the design-edit data checks)
// and the commands that live here (RAD, DRR, SDR, DIR).
#include <filesystem>
#include <map>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/process.h"
#include "platform/base/testenv.h"
#include "platform/base/updatebus.h"
#include "platform/base/usagecounter.h"
#include "platform/base/waitcursor.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeltables.h"
#include "platform/db/viewctrl.h"
#include "src/command/commandframe.h"
#include "src/command/commandhelper.h"
#include "src/common/commandids.h"
#include "src/common/webhelpurl.h"
#include "src/dialogs/memberdesignresultoptnewdlg.h"
#include "src/graphic/wqmfigure.h"
#include "src/print/checknotedlg.h"
#include "src/reports/buildinggeneralinfodlg.h"
#include "src/reports/structcalcreportrun.h"
#include "src/reports/structsafereportinfodlg.h"

namespace {

// The folders' step-function tables, searched in this order.
constexpr std::span<const T_STEP_FUNCTION_ROW> (*const kStepFunctionTables[])() = {
    &GetCreateStepFunctions,
    &GetEditStepFunctions,
};

// Command ids of the main window.
constexpr UINT ID_VIEW_REDRAW = 33751;
constexpr UINT ID_ZOOM_FIT = 32828;
constexpr UINT ID_ZOOM_WINDOW = 33117;
// Iso, Top(+Z), Bottom(-Z), Left(-X), Right(+X), Front(-Y), Rear(+Y) for ids 1117 to 1123.
constexpr UINT kViewPointIds[] = {32788, 32789, 32790, 32792, 32794, 32795, 32796};

// The online manual under the manual's base address, and the pages of the web site.
constexpr const char* kManualIntroPath = "/M_main_menu/M00_Mainpage/Intro.htm";
struct T_WEB_PAGE {
  UINT nID;
  const char* url;  // a page of the manual (starting with '/') lies under the manual's base
  const char* usage;
};
constexpr T_WEB_PAGE kWebPages[] = {
    {1139, "https://www.calyra.example/", "HLPHOME"},
    {1140, "https://www.calyra.example/service", "HLPGUID"},
    {1141, "/M_main_menu/M10_Vocabulary/가.htm", "HLPDICT"},
    {1142, "https://www.calyra.example/education", "HLPEDU"},
    {1143, "https://www.calyra.example/support/qna", "HLPSPT"},
    {1144, "https://www.calyra.example/product", "HLPPROD"},
};

// The sixteen design-edit tables of the data check, in the order they are listed.
constexpr const char* kDgnEditTables[] = {"Gdco", "Gdbe", "Gdsl", "Gdds", "Gdwl", "Gdbw", "Gdfc", "Gdfm",
                                          "Gdfl", "Gdfp", "Gdsg", "Gdcg", "Gdbp", "Gdpg", "Gdcb", "Gdss"};

const char* kRule = "====================================================\n";
const char* kHeaderRule = "-------------------------------------------\n";

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// A dialog of another part of the program, by its class name.
int RunDialog(const char* cls, bool bModeless = false, std::map<std::string, std::string> params = {}) {
  ModalRequest req;
  req.kind = cls;
  req.params = std::move(params);
  if (bModeless) req.params["modeless"] = "1";
  return RunModal(req).code;
}

// A mode of the docked dialog bar.
void ShowDlgBarMode(int nMode) { RunDialog("DlgBarMode", true, {{"mode", std::to_string(nMode)}}); }

void SendToMainWindow(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
}
void PostToMainWindow(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(WM_COMMAND, nID, 0);
}

int CmdStructSafeReport();

// TRUE when a member's section, thickness or material differs from what its relations kept when
// the design model was made: the report would show results of sections the model no longer has.
bool ExistChangedSection(DB_CDataBase& db) {
  const CClassPrel* pPrel = db.GetTable<CClassPrel>();
  const CClassMemb* pMemb = db.GetClassMemb();
  if (!pPrel || !pMemb) return false;
  for (const auto& [nMembK, memb] : pMemb->GetRecords())
    if (pPrel->Exist_ChangedSection(nMembK)) return true;
  return false;
}

// Brings the design data up to the model: the design model made again from it.
void UpdateDgnEdtData(CDBDoc* pDoc) { C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(pDoc, 0, 1); }

std::vector<UINT>& AnalysisTableIds() {
  static std::vector<UINT> ids;
  return ids;
}

}  // namespace

void CCommandHelper::SetAnalysisTableIds(std::vector<UINT> ids) { AnalysisTableIds() = std::move(ids); }

std::span<std::span<const T_STEP_FUNCTION_ROW> (*const)()> GetStepFunctionTables() { return kStepFunctionTables; }

// ---------------------------------------------------------------------------------------------
// The dispatcher

int CCommandHelper::RunCommand(T_COMMAND_HELP_INFO& entry, const std::string* text) {
  if (entry.nKind != CMDKIND_INTERNAL && entry.nKind != CMDKIND_PROGRAM) return 0;
  // The point-input tool has no pause state yet: nothing to un-pause.
  if (!CDBDoc::m_pDBDoc) return 0;
  for (auto table : kStepFunctionTables)
    for (const T_STEP_FUNCTION_ROW& row : table())
      if (entry.nID >= row.first && entry.nID <= row.last) return (this->*row.fn)(text);
  bool bHandled = false;
  const int nResult = RunInlineCommand(entry, text, bHandled);
  return bHandled ? nResult : 0;
}

int CCommandHelper::NotAvailableYet(const T_COMMAND_HELP_INFO& entry) {
  WriteNotAvailable(entry.strCommand.empty() ? std::to_string(entry.nID) : entry.strCommand);
  EndCommand(FALSE, FALSE);
  return 0;
}

int CCommandHelper::RunInlineCommand(T_COMMAND_HELP_INFO& entry, const std::string* text, bool& bHandled) {
  bHandled = true;
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  const UINT nID = entry.nID;
  if (nID >= 1117 && nID <= 1123) {
    SendToMainWindow(kViewPointIds[nID - 1117]);
    return 1;
  }
  if (nID >= 1139 && nID <= 1144) return OpenWebPage(nID);

  switch (nID) {
    case 15:
      return CmdZoom(text);
    case 17:
      return CmdMembDirectEdit(text);
    case 185:  // CZ
      if (m_nStep == 0 && RunDialog("CCraneGirderDlg") == IDOK) EndCommand(FALSE, TRUE);
      return 1;
    case 1101:
      RunDialog("CCmdInfoBuildingDlg");
      return 1;
    case 1102:
      RunDialog("CCmdInfoStoryDlg");
      return 1;
    case 1103:
      RunDialog("CCmdInfoStructureDlg");
      return 1;
    case 1104:  // CADLIST: the result view's grid lines come with the result views.
      return NotAvailableYet(entry);
    case 1105:
      RunDialog("CModelPropMatlListDlg", true);
      return 1;
    case 1106:
      RunDialog("CCmdFinishMatl_FloorDlg");
      return 1;
    case 1107:
      RunDialog("CCmdFinishMatl_ColmDlg");
      return 1;
    case 1108:  // NR
      ShowDlgBarMode(1119);
      return 1;
    case 1109:
      RunDialog("CStartNumDlg");
      return 1;
    case 1110:  // NA
      ShowDlgBarMode(1118);
      return 1;
    case 1111:
      return RunUndoRedo(false);
    case 1112:
      return RunUndoRedo(true);
    case 1113: {  // EP: nodes that no member uses go, in one step
      if (!pDoc->IsPreMode()) return 0;
      DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
      CClassPont* pPont = pDB ? pDB->GetClassPont() : nullptr;
      CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
      if (!pPont || !pMemb) return 0;
      std::vector<UINT> keys;
      pPont->GetKeyList(keys);
      CDBCommandGuard step(pDB, Text("IDS_MAIN_CMD_REMOVE_FREE_NODE"));
      for (UINT k : keys) {
        if (!pMemb->IsNodeUsed(k) && !pPont->PrivateDel(k)) {
          step.Cancel();
          return 0;
        }
      }
      return 1;
    }
    case 1115:
      RunDialog("CPrefMainDlg");
      return 1;
    case 1116:  // RE: the views redraw when the main window asks them
      SendToMainWindow(ID_VIEW_REDRAW);
      return 1;
    case 1124: {
      const std::string url = std::string(CWebHelpURL::kDefaultManualAddress) + "100" + kManualIntroPath;
      calyra::OpenWithDesktop(url);
      return 1;
    }
    case 1125:  // CAD: the drawing grid manager comes with the drawings.
      return NotAvailableYet(entry);
    case 1127:
      RunDialog("CCraneInfoListDlg", true);
      return 1;
    case 1128:
      RunDialog("CLateralLoadTabDlg");
      return 1;
    case 1129:
      RunDialog("CAnalDgnCtrlDataDlg");
      return 1;
    case 1130:
      RunDialog("CLDLcomDlg");
      return 1;
    case 1131:
      RunDialog("CChkCheckerMainDlg");
      return 1;
    case 1132:
      return CmdDirectory(text);
    case 1133:  // VI
      if (pDoc->GetMDBCtrl()->IsDBMain()) CNotifyCtrl::NotifyUpdate(nullptr, UPDATE_MAIN_DB_VIEW, nullptr);
      return 1;
    case 1134:
      RunDialog("CSelectActiveIdentityDlg", true);
      return 1;
    case 1135:  // DP: the display dialog of the result view comes with the result views.
      return NotAvailableYet(entry);
    case 1136:
      RunDialog("DisplayOptionDlg");
      return 1;
    case 1137:
      RunDialog("CRibbonCustomizedTBarDlg", true);
      return 1;
    case 1138:
      RunDialog("CAboutDlg");
      return 1;
    // The result commands act only in the result view, once their dialogs are there.
    case 1145:
      if (!FindModalDialog("CResultTbParamDlg")) return NotAvailableYet(entry);
      if (pDoc->IsPost3DMode()) RunDialog("CResultTbParamDlg");
      return 1;
    case 1146:  // BIS
      if (pDoc->IsPost3DMode()) {
        CBuildingGeneralInfoDlg dlg(pDoc->GetMDBCtrl()->GetDB());
        dlg.DoModal();
      }
      return 1;
    case 1147:
      return CmdDesignResultReport(text);
    case 1148:  // SDR
      if (AfxMessageBoxKey("IDS_MAIN_MEMB_STRUCT_CALC_REPORT_CONTINUE", MB_YESNO) == IDYES)
        return RunCalcReport(0);
      return 1;
    case 1149:  // SSR
      return CmdStructSafeReport();
    case 1150:  // CN
      CreateCheckNote();
      return 1;
    case 1160:
      return CmdInitAnalysisModel(text);
    default:
      bHandled = false;
      return 0;
  }
}

namespace {

// The structural safety confirmation report: its output options in the result mode, when the
// model's load control has seismic loads.
int CmdStructSafeReport() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  if (!pDB) return 0;
  if (!pDoc->IsPost3DMode()) return 1;
  const CClassLdct* pLdct = pDB->GetTable<CClassLdct>();
  T_LDCT_D ldct;
  if (!pLdct || !pLdct->Get(1, ldct)) return 0;
  if (ldct.bSeismicLoad) {
    CStructSafeReportInfoDlg dlg;
    dlg.DoModal();
  } else {
    AfxMessageBoxKey("IDS_MAIN_CANNOT_PRINT_SAFE_REPORT", MB_OK);
  }
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Inline commands with steps

int CCommandHelper::CmdZoom(const std::string* text) {
  if (!ICommandFrame::Get()) return 0;
  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    SetPrompt(Text("IDS_MAIN_CMD_ZOOM_HELP"));
    m_nStep = 2;
    return 1;
  }
  const std::string answer = text ? *text : std::string();
  if (answer == "A" || answer == "W") {
    PostToMainWindow(answer == "A" ? ID_ZOOM_FIT : ID_ZOOM_WINDOW);
    m_nStep = 0;
    ResetPrompt();
  } else {
    SetPrompt(Text("IDS_MAIN_CMD_ZOOM_HELP"));
  }
  return 1;
}

int CCommandHelper::CmdMembDirectEdit(const std::string* text) {
  SetPrompt(std::string("점 지정 : "));
  if (m_nStep == 0) {
    m_nStep = 1;
    return 1;
  }
  if (!m_util.RunOsnapKeyword(text ? *text : std::string())) AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_COOR");
  return 1;
}

int CCommandHelper::RunUndoRedo(bool bUndo) {
  DB_CDataBase* pDB = CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetCurrentDB() : nullptr;
  if (!pDB) return 0;
  ICommandFrame* pFrame = ICommandFrame::Get();
  if (pFrame && pFrame->IsUndoListShown()) {
    pFrame->SetUndoListShown(FALSE);
    return 1;
  }
  if (bUndo)
    pDB->GetUndoCtrl()->Undo(1);
  else
    pDB->GetUndoCtrl()->Redo(1);
  return 1;
}

int CCommandHelper::OpenWebPage(UINT nID) {
  CWebHelpURL::Instance();
  for (const T_WEB_PAGE& page : kWebPages) {
    if (page.nID != nID) continue;
    calyra::OpenWithDesktop(page.url[0] == '/'
                                ? std::string(CWebHelpURL::kDefaultManualAddress) + "100" + page.url
                                : std::string(page.url));
    IUsageCounter::Use(page.usage, 1);
  }
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Commands of this subsystem

int CCommandHelper::CmdInitAnalysisModel(const std::string* /*text*/) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  if (!pDB || !pDB->GetClassMemb()) return 0;
  CDBCommand cmd(pDB);
  cmd.SetCmd(Text("IDS_DB_MODELER_Create_Point"), 2, 0, 0, 0);
  if (!pDB->BeginCommand(&cmd)) return 0;
  // Members carry no analysis links yet; the analysis tables are emptied in their order.
  bool bOk = true;
  for (UINT nClassID : AnalysisTableIds()) {
    CClassBase* pTable = pDB->GetClass(nClassID);
    if (!pTable) continue;
    std::vector<UINT> keys;
    pTable->GetKeyList(keys);
    for (UINT k : keys)
      if (!pTable->PrivateDel(k)) {
        bOk = false;
        break;
      }
    if (!bOk) break;
  }
  if (bOk) {
    GMsgOutNF("[알림] 해석모델정보를 초기화하였습니다.");
    return cmd.Commit();
  }
  GMsgOutNF(
      "[알림] 모델에 유효하지 않은 정보가 발견되었습니다. 문제해결을 위해 이 모델을 고객지원센터로 보내주시기 "
      "바랍니다.");
  return cmd.Cancel();
}

int CCommandHelper::CmdDesignResultReport(const std::string* /*text*/) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return 0;
  const T_COMMAND_HELP_INFO entry = GetCurrentEntry();
  if (!FindModalDialog(CMemberDesignResultOptNewDlg::kClassName)) return NotAvailableYet(entry);
  if (!pDoc->IsPostMode()) return 1;

  CMemberDesignResultOptNewDlg dlg(nullptr);
  dlg.SetRecord(&m_groupReport);
  if (m_nStep == 1) {
    // Back from a pick: the first analysis member selected (its relation key) is the group's
    // member.
    if (!I_ModelBase::GetCurMySelfST()) return 0;
    std::vector<UINT> keys;
    pDoc->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, keys);
    if (keys.empty()) {
      AfxMessageBox("선택된 부재가 없습니다.");
      return 1;
    }
    m_groupReport.nPickedMembK = keys.front();
    dlg.ApplyPickedMember();
  } else {
    dlg.LoadGroupReportOptions();
  }
  if (dlg.DoModal() == IDOK) {
    EndCommand(FALSE, TRUE);
    RunCalcReport(1);
    return 1;
  }
  // The dialog closed itself to let the user pick a member of a group.
  if (m_groupReport.bPicking) {
    m_bWaiting = TRUE;
    SetPrompt(Text("IDS_MAIN_SELECT_MEMBER"));
    m_nStep = 1;
    return 1;
  }
  EndCommand(FALSE, TRUE);
  return 1;
}

int CCommandHelper::RunCalcReport(int nMode) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  const CClassMgrp* pMgrp = pDB ? pDB->GetTable<CClassMgrp>() : nullptr;
  if (!pMgrp || !pDB->GetTable<CClassSect>()) return 0;
  if (!pDoc->IsPost3DMode()) {
    AfxMessageBox("후처리 모드에서만 지원가능 합니다.");
    return 1;
  }
  if (!pMgrp->IsPossibleStructCalcReport()) {
    AfxMessageBoxKey("IDS_MAIN_NEED_GROUP_DESIGN");
    return 0;
  }
  if (CTestEnvMgr::IsTestEnvYes("OvraReportLink")) {
    // A fixed report stands in for the built one.
    CWaitCursor wait;
    const std::filesystem::path pdf = std::filesystem::path(CProduct::GetProgramPath()) / "Report" / "Untitled.pdf";
    calyra::StartProcess({"xdg-open", pdf.string()});
    return 1;
  }
  if (ExistChangedSection(*pDB)) {
    // The design data first; the user runs the report again afterwards.
    if (AfxMessageBoxKey("IDS_MAIN_NEED_SECTION_UPDATE", MB_OKCANCEL) == IDOK) UpdateDgnEdtData(pDoc);
    return 1;
  }
  CStructCalcReportRun::Run(pDoc, nMode);
  return 1;
}

int CCommandHelper::CmdDirectory(const std::string* /*text*/) {
  const std::string folder = CProduct::GetProgramPath();
  const std::string name = std::string(FILE_BROWSER_NAME);
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(folder) / name, ec)) return NotAvailableYet(GetCurrentEntry());
  const ModalResult result = [&] {
    ModalRequest req;
    req.kind = "CvelorFileMgrDlg";
    req.params = {{"programFolder", folder}, {"fileName", name}, {"initialPath", ""}};
    return RunModal(req);
  }();
  if (result.code == IDOK && !result.path.empty())
    if (CWinApp* pApp = AfxGetApp()) pApp->OpenDocumentFile(result.path);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// Special commands

int CCommandHelper::RunSpecialCommand(T_COMMAND_HELP_INFO& entry) {
  if (entry.nKind != CMDKIND_SPECIAL) return 0;
  switch (entry.nID) {
    case 1:
      ListCommands();
      return 1;
    case 2:  // RT: the figure generator's regression drawings come with the result figures.
      return NotAvailableYet(entry);
    case 3:
      RunDialog("CDgnReportDlg");
      return 1;
    case 10001:
    case 10002:
    case 10003:
      return CheckDgnEditData(entry.nID);
    default:
      return 0;
  }
}

void CCommandHelper::ListCommands() {
  std::string text = kRule + Text("IDS_MAIN_Command_Shorcut") + kRule;
  for (const T_COMMAND_HELP_INFO& row : m_aTable) {
    if (row.nKind == CMDKIND_PREFIX || row.nKind == CMDKIND_PROGRAM) continue;
    if (row.nKind == CMDKIND_HEADER)
      text += "\n" + row.strName + "\n" + kHeaderRule;
    else
      text += FormatC("  %12s : ", row.strCommand.c_str()) + row.strName + "\n";
  }
  text += kRule;
  if (ICommandFrame* pFrame = ICommandFrame::Get()) pFrame->PrintMessage(0, 0, "\n" + text + "\n");
}

int CCommandHelper::CheckDgnEditData(UINT nID) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc || !pDoc->GetMDBCtrl()->GetDB()) return 0;
  // The design-edit tables are not in the model database yet: each of them is empty.
  switch (nID) {
    case 10001:
      GMsgOutNF(FormatC("\nBP DgnEdit Total Num : %d", 0));
      break;
    case 10002:
      GMsgOutNF(FormatC("\nBaseWall DgnEdit Total Num : %d", 0));
      break;
    default:
      for (const char* table : kDgnEditTables) GMsgOutNF(FormatC("%s DgnEdit Total Num : %d (User : %d)", table, 0, 0));
      break;
  }
  return 1;
}
