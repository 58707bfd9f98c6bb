// The table commands of the document: model-data, result, member-control, material-member,
// rebar and property tables. A table window is known by its title, the table library's name
// of its kind, so a command finds the window it opened before and brings it forward; several
// model-data kinds share one window with a tab each.
#include "platform/base/appbase.h"
#include "platform/base/modal.h"
#include "platform/base/updatebus.h"
#include "src/app/doccommandmap.h"
#include "src/app/ovradoc.h"
#include "src/frame/viewclasses.h"

namespace {

// The group of the member tables, and the check modes whose tracer reopens it.
constexpr int kMemberTableGroup = 160;
bool IsTracerReopenCheckMode(int nMode) { return nMode == 28 || nMode == 29 || nMode == 30 || nMode == 36; }

// Checker table ids that choose a sheet of an open result window in the tracer mode.
constexpr UINT ID_STORY_DISPLACEMENT = 33008;
constexpr UINT ID_DESIGN_MAX_FACTOR = 33818;
constexpr UINT ID_NG_INFO_BEAM = 34601;
constexpr UINT ID_NG_INFO_WBEAM = 34602;
constexpr UINT ID_NG_INFO_COLM = 34603;
constexpr UINT ID_NG_INFO_WCOLM = 34604;
constexpr UINT ID_BEAM_DEFLECTION = 33976;
constexpr int MEMB_TYPE_SLAB = 301;

ITableViews* Tables() { return CDocTargets::Get().pTables; }

void ShowUnregisteredTable() { AfxMessageBoxKey("IDS_MAIN_ERROR_Unregistred_Table", MB_OK); }

const T_DOC_ACTION* ActionOf(UINT nID, EDocFamily family) {
  const T_DOC_COMMAND_ROW* row = FindDocCommand(nID);
  return row && row->family == family ? &row->action : nullptr;
}

int KindInMode(const CDBDoc& doc, const T_DOC_ACTION& a) {
  return (!doc.IsPreMode() && a.nKindPost >= 0) ? a.nKindPost : a.nKind;
}

// A new window of a table view class on the model document.
CFrameWnd* NewTableFrame(const CRuntimeClass* pViewClass) {
  auto* app = dynamic_cast<CAppBase*>(AfxGetApp());
  return app ? app->CreateOrActivateFrame(pViewClass, true) : nullptr;
}

// Titles a table window: its view (by which it is found again) and its frame.
void TitleTable(CFrameWnd* pFrame, const std::string& title) {
  if (CView* pView = pFrame->GetActiveView()) pView->SetWindowTitleName(title);
  if (auto* pChild = dynamic_cast<CChildFrame*>(pFrame)) pChild->SetFrameTitle(title);
  pFrame->ShowWindow(SW_SHOW);
}

// A new window of the family's view class with the table of kind, titled.
CFrameWnd* OpenNewTable(ITableViews& tables, const CRuntimeClass* pViewClass, ETableFamily family, int nKind,
                        const std::string& title, const T_TB_HINGE_PARAM* pParam) {
  CFrameWnd* pFrame = NewTableFrame(pViewClass);
  if (!pFrame) return nullptr;
  tables.SetTable(pFrame->GetActiveView(), family, nKind, pParam);
  TitleTable(pFrame, title);
  return pFrame;
}

// Steps of the model-data tables after the kind is known. The member-control tables group
// only the live-load reduction kinds and have no tracer and no hinge dialogs.
void OpenModelDataTable(COvraDoc& doc, UINT nID, int nKind, bool bMemberControl) {
  ITableViews* pTables = Tables();
  const std::string name = pTables ? pTables->GetTableName(ETableFamily::Pre, nKind) : std::string();
  int nGroup = 0, nFirst = 0;
  bool bGroup = GetModelTableGroup(nKind, nGroup, nFirst) != FALSE;
  if (bGroup && bMemberControl && nGroup != 65 && nGroup != 69) bGroup = false;
  const std::string title = bGroup && pTables ? pTables->GetTableName(ETableFamily::Pre, nGroup) : name;
  if (name.empty() || title.empty()) {
    WriteDocCommandNotAvailable(nID);
    return;
  }

  if (CFrameWnd* pFrame = FindTitledViewFrame(CTablePreView::GetThisClass(), &doc, title)) {
    pFrame->ActivateFrame();
    CView* pView = pFrame->GetActiveView();
    if (!bGroup || !pView || !pView->IsKindOf(CTablePreView::GetThisClass())) return;
    const bool bTracer = !bMemberControl && nGroup == kMemberTableGroup && doc.IsTracerMode();
    if (!bTracer) {
      pTables->SwitchTab(pView, nKind - nFirst);
      return;
    }
    if (!IsTracerReopenCheckMode(pTables->GetCheckMode())) return;
    T_UPDATE_HINT hint;
    hint.strHint = "FINISH_MBTB_TABLE";
    doc.UpdateAllViews(nullptr, UPDATE_STEP_FINISHED, &hint);
    pTables->StartTracerMode();
    pTables->SetCheckerTableFlag();
    OpenNewTable(*pTables, CTablePreView::GetThisClass(), ETableFamily::Pre, nKind, title, nullptr);
    return;
  }

  T_TB_HINGE_PARAM param;
  const T_TB_HINGE_PARAM* pParam = nullptr;
  if (!bMemberControl && (nKind == 121 || nKind == 127)) {
    param.nKind = nKind;
    if (pTables->RunHingeParamDialog(nKind, param) != IDOK) return;
    pParam = &param;
  }
  OpenNewTable(*pTables, CTablePreView::GetThisClass(), ETableFamily::Pre, nKind, title, pParam);
}

}  // namespace

void COvraDoc::OnModelTable(UINT nID) {
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::ModelTable);
  if (!a) {
    ShowUnregisteredTable();
    return;
  }
  OpenModelDataTable(*this, nID, KindInMode(*this, *a), false);
}

void COvraDoc::OnMemberControlTable(UINT nID) {
  EndRunningCommand();
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::MemberControlTable);
  const int nKind = a ? KindInMode(*this, *a) : static_cast<int>(nID);
  OpenModelDataTable(*this, nID, nKind, true);
}

void COvraDoc::OnMaterialMemberTable(UINT nID) {
  EndRunningCommand();
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::MaterialMemberTable);
  if (!a) return;
  ITableViews* pTables = Tables();
  const std::string name = pTables ? pTables->GetTableName(ETableFamily::Pre, a->nKind) : std::string();
  if (name.empty()) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  OpenNewTable(*pTables, CTablePreView::GetThisClass(), ETableFamily::Pre, a->nKind, name, nullptr);
}

void COvraDoc::OnRebarTable() {
  constexpr UINT ID_REBAR_TABLE = 35086;
  constexpr int KIND_REBAR = 7;
  EndRunningCommand();
  ITableViews* pTables = Tables();
  const std::string name = pTables ? pTables->GetTableName(ETableFamily::Rebar, KIND_REBAR) : std::string();
  if (name.empty()) {
    WriteDocCommandNotAvailable(ID_REBAR_TABLE);
    return;
  }
  OpenNewTable(*pTables, CTableRebarView::GetThisClass(), ETableFamily::Rebar, KIND_REBAR, name, nullptr);
}

void COvraDoc::OnPropertyTable(UINT nID) {
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::PropertyTable);
  if (!a) {
    ShowUnregisteredTable();
    return;
  }
  ITableViews* pTables = Tables();
  const std::string name = pTables ? pTables->GetTableName(ETableFamily::Prop, a->nKind) : std::string();
  if (name.empty()) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  if (CFrameWnd* pFrame = FindTitledViewFrame(CTablePropView::GetThisClass(), this, name)) {
    pFrame->ActivateFrame();
    pTables->SwitchTab(pFrame->GetActiveView(), a->nKind - 1);
    return;
  }
  OpenNewTable(*pTables, CTablePropView::GetThisClass(), ETableFamily::Prop, a->nKind, name, nullptr);
}

void COvraDoc::OnResultTable(UINT nID) {
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::ResultTable);
  if (!a) {
    ShowUnregisteredTable();
    return;
  }
  ITableViews* pTables = Tables();
  const std::string name = pTables ? pTables->GetTableName(ETableFamily::Post, a->nKind) : std::string();
  if (name.empty()) {
    WriteDocCommandNotAvailable(nID);
  } else if (CFrameWnd* pFrame = FindTitledViewFrame(CTablePostView::GetThisClass(), this, name)) {
    pFrame->ActivateFrame();
    if (IsTracerMode()) {
      CView* pView = pFrame->GetActiveView();
      switch (GetTableID4Checker()) {
        case ID_STORY_DISPLACEMENT:
          pTables->ActivateSheet(pView, "ActiveStorDispTab", pTables->GetCheckerItemValue());
          break;
        case ID_DESIGN_MAX_FACTOR:
        case ID_NG_INFO_BEAM:
          pTables->ActivateSheet(pView, "ActiveMaxFctTab", 0);
          break;
        case ID_NG_INFO_WBEAM:
          pTables->ActivateSheet(pView, "ActiveMaxFctTab", 2);
          break;
        case ID_NG_INFO_COLM:
          pTables->ActivateSheet(pView, "ActiveMaxFctTab", 1);
          break;
        case ID_NG_INFO_WCOLM:
          pTables->ActivateSheet(pView, "ActiveMaxFctTab", 3);
          break;
        case ID_BEAM_DEFLECTION:
          pTables->ActivateSheet(pView, "ActiveMembDeflectionTab",
                                 pTables->GetCheckerItemValue() == MEMB_TYPE_SLAB ? 1 : 0);
          break;
        default:
          break;
      }
    }
  } else if (CFrameWnd* pNew = NewTableFrame(CTablePostView::GetThisClass())) {
    TitleTable(pNew, name);
    if (a->key) pTables->AddSheet(pNew->GetActiveView(), a->key, a->nValue);
  }
  // The checker's table id is consumed by every result-table command.
  InitTableID4Checker();
}
