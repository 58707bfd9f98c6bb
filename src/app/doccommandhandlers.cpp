// The document's command handlers other than the tables: the general dispatcher, the keyword
// hand-offs, structure detail, member edits and creation, property and plan dialogs, docked
// tables, Undo and Redo. What each id does is a row of doccommandmap.cpp.
#include <filesystem>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "src/app/doccommandmap.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"
#include "src/frame/mainframe.h"
#include "src/workflow/tavrin.h"

namespace {

// Dialog ids of the program's modeless dialogs.
constexpr UINT IDD_TRUSS_WIZARD = 759;
// The dock that checker-list commands use in place of their row's target.
constexpr UINT ID_CHECK_MODE_DOCK = 34551;

// Names under which the program's own dialogs register.
constexpr const char* kSlabEdgeDlg = "CMainSlabEdgePosDlg";
constexpr const char* kTrussWizardDlg = "CMainTrussWizardDlg";
constexpr const char* kTavrinDlg = "CTavrinDlg";
constexpr const char* kToolsDlg = "CToolsDlg";
constexpr const char* kCreateMembDlg = "CCreateMembDlg2";

CCommandHelper* Helper() { return CCommandHelper::GetInstance(); }
CDocTargets& Targets() { return CDocTargets::Get(); }
IDocRunController* RunCtrl() { return Targets().GetRunController(); }

// The keyword goes to the interpreter; an id without one has nothing to hand over yet.
void HandKeyword(UINT nID, const char* keyword) {
  if (keyword)
    Helper()->OnCommandLineInput(keyword, FALSE);
  else
    WriteDocCommandNotAvailable(nID);
}

// FALSE (after the refusal box) for an id that truss edit mode refuses.
bool PassesTrussGate(UINT nID) {
  if (IsCmdAllowedInTrussEdit(nID)) return true;
  AfxMessageBox(kTrussEditRefusal, MB_OK);
  return false;
}

// Packs one request to a registered dialog into a call record. The meaning of the result depends
// on the operation: callers here read nonzero from IsOpen as open, and 0 from Check or Create as a
// reason to stop.
int CallOwn(const COwnDialogRegistry::Fn& fn, EOwnDlgOp op, CDBDoc* pDoc = nullptr, int n1 = 0, int n2 = 0,
            const std::string& text = {}) {
  T_OWN_DLG_CALL call;
  call.op = op;
  call.pDoc = pDoc;
  call.n1 = n1;
  call.n2 = n2;
  call.text = text;
  return fn(call);
}

// A dialog missing from the registry counts as not open, so callers may ask before they test the
// lookup. A true result also means that fn can be dereferenced.
bool IsOwnOpen(const COwnDialogRegistry::Fn* fn) { return fn && CallOwn(*fn, EOwnDlgOp::IsOpen) != 0; }

// The design model the factor commands need: outside the automatic member-type mode the user
// is told, and the model is generated; FALSE when it was not.
bool EnsureDesignModel(COvraDoc* pDoc, UINT nID) {
  IDocRunController* rc = RunCtrl();
  if (rc->IsAutoMembTypeMode(pDoc)) return true;
  AfxMessageBoxKey("IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL", MB_OK);
  if (!rc->HasOperation(ERunKind::GenerateDesignModel)) {
    WriteDocCommandNotAvailable(nID);
    return false;
  }
  // Only a nonzero result from the run lets the caller go on to its dialog.
  return rc->Run(pDoc, ERunKind::GenerateDesignModel, FALSE) != 0;
}

// Shows a dialog-bar mode once the row's conditions hold. With bAuto the mode must already be
// automatic, so EnsureDesignModel then passes at once; a row with bDesignModel alone may generate
// the model first. The mode is looked up last, so a missing one is reported after that generation.
void ShowDlgBarMode(COvraDoc* pDoc, UINT nID, const T_DOC_ACTION& a) {
  if (a.bAuto && !RunCtrl()->IsAutoMembTypeMode(pDoc)) {
    AfxMessageBoxKey("IDS_MAIN_NEED_TO_MEMBER_TYPE_AUTO_GEN", MB_OK);
    return;
  }
  if (a.bDesignModel && !EnsureDesignModel(pDoc, nID)) return;
  const CDlgBarModeRegistry::Fn* fn = Targets().dlgBarModes.Find(a.nMode);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  // The parameter carries a pointer to this local copy, which is valid only until this function
  // returns.
  const int nSubKind = a.nSubKind;
  T_DLGBAR_PARAM withSubKind;
  withSubKind.pSubKind = &nSubKind;
  // A row with bTwice and sub-kind 2 makes two calls, first with default parameters and then with
  // the pointer to 2. A negative sub-kind sends default parameters in the last call as well.
  if (a.bTwice) (*fn)(T_DLGBAR_PARAM{});
  (*fn)(nSubKind >= 0 ? withSubKind : T_DLGBAR_PARAM{});
}

void ShowChangeMemb(UINT nID, const T_DOC_ACTION& a) {
  const CDlgBarModeRegistry::Fn* fn = Targets().dlgBarModes.Find(a.nMode);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  T_CHANGE_MEMB_PARAM change;
  // Initialize comes first so that the kind from the row is written over whatever it sets. The
  // record lives on this stack frame, so the pointer passed below ends with the call.
  change.Initialize(0);
  change.nChangeKind = a.nValue;
  T_DLGBAR_PARAM param;
  param.pChange = &change;
  (*fn)(param);
}

void RunLibDialog(UINT nID, const T_DOC_ACTION& a) {
  // Library dialogs are found by library and key together; the row's call and its three parameters
  // are passed on unchanged.
  const CLibDialogRegistry::Fn* fn = Targets().libDialogs.Find(a.lib, a.key);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  T_LIB_DLG_CALL call;
  call.call = a.call;
  call.p1 = a.p1;
  call.p2 = a.p2;
  call.p3 = a.p3;
  (*fn)(call);
}

void StartRun(COvraDoc* pDoc, UINT nID, const T_DOC_ACTION& a) {
  // Outside the modelling mode such a row is ignored without a message.
  if (a.bPreOnly && !pDoc->IsPreMode()) return;
  IDocRunController* rc = RunCtrl();
  // Tested before the command bar is pinned, so an operation that is not there leaves the bar as
  // it was.
  if (!rc->HasOperation(a.run)) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  // Tells the run whether the bar was pinned here. It stays FALSE when the row does not ask for it
  // or there is no main frame.
  BOOL bPinned = FALSE;
  if (a.bPin)
    if (CMainFrame* pFrame = CMainFrame::Get()) {
      pFrame->PinCommandBar();
      bPinned = TRUE;
    }
  rc->Run(pDoc, a.run, bPinned);
}

void RunOwnModal(CDBDoc* pDoc, UINT nID, const T_DOC_ACTION& a) {
  const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(a.key);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  // The dialog can decline before it is shown: a Check result of 0 ends the command. Only the
  // DoModal call gets the row's two parameters.
  if (a.bCheck && CallOwn(*fn, EOwnDlgOp::Check, pDoc) == 0) return;
  CallOwn(*fn, EOwnDlgOp::DoModal, pDoc, a.p1, a.p2);
}

// The slab-edge dialog; the structure-detail form makes the design model first.
void OpenSlabEdgeDialog(COvraDoc* pDoc, UINT nID, bool bWithDesignModel) {
  const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(kSlabEdgeDlg);
  // An open dialog is just brought up, before any mode test or model generation, so repeating the
  // command does not generate the model again.
  if (IsOwnOpen(fn)) {
    CallOwn(*fn, EOwnDlgOp::Activate);
    return;
  }
  IDocRunController* rc = RunCtrl();
  bool bOk = true;
  if (bWithDesignModel && !rc->IsAutoMembTypeMode(pDoc)) {
    AfxMessageBoxKey("IDS_MAIN_NOTICE_GENERATE_DESIGN_MODEL", MB_OK);
    if (!rc->HasOperation(ERunKind::GenerateDesignModel)) {
      WriteDocCommandNotAvailable(nID);
      return;
    }
    bOk = rc->Run(pDoc, ERunKind::GenerateDesignModel, FALSE) != 0;
  }
  // Asked again because the generation above may have changed the mode. Without bWithDesignModel
  // this is the only test, and the user is told to generate first. If the mode is now automatic
  // but the run returned 0, the next test ends the command without a message.
  if (!rc->IsAutoMembTypeMode(pDoc)) {
    AfxMessageBoxKey("IDS_MAIN_NEED_TO_MEMBER_TYPE_AUTO_GEN", MB_OK);
    return;
  }
  if (!bOk || !CDBDoc::m_pDBDoc) return;
  // The lookup result is tested only here, since IsOwnOpen accepts null; a missing dialog is
  // therefore reported after the mode messages.
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  CallOwn(*fn, EOwnDlgOp::Create, CDBDoc::m_pDBDoc);
}

void OpenTrussWizard(UINT nID) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return;
  const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(kTrussWizardDlg);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  // The wizard registers itself under its dialog id when it is made.
  if (!pDoc->GetDlgCtrl()->GetDlg(IDD_TRUSS_WIZARD) && CallOwn(*fn, EOwnDlgOp::Create, pDoc) == 0) return;
  // Reached both for a wizard found open and for one just made; a failed Create has already
  // returned.
  CallOwn(*fn, EOwnDlgOp::Activate, pDoc);
}

void OpenGuidedWorkflow(CDBDoc* pDoc, UINT nID) {
  const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(kTavrinDlg);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  // Sets the project mode before the dialog is made or activated, and only when no mode is set, so
  // a workflow already under way keeps its mode and folder.
  if (GetTavrinMode() == TAVRIN_MODE_NONE) SetTavrinModeFolder(TAVRIN_MODE_PROJECT, GetTavrinProjectFolder());
  CallOwn(*fn, IsOwnOpen(fn) ? EOwnDlgOp::Activate : EOwnDlgOp::Create, pDoc);
}

// A model-file operation. With File New first it imports only into the new model that New
// made: a New the user cancelled, or one that failed, leaves the open model alone. The
// document that sent the command is gone once New succeeded, so nothing here touches it.
void RunFileOperation(UINT nID, const T_DOC_ACTION& a) {
  // The main window is needed only to run File New, so a row without bNewFirst goes on even when
  // there is none.
  CFrameWnd* pMain = a.bNewFirst ? AfxGetMainWnd() : nullptr;
  if (a.bNewFirst && !pMain) return;
  // Looked up before File New runs, so a missing operation is reported while the open model is
  // still in place.
  const CFileOpRegistry::Fn fn = Targets().fileOps.Find(a.nFileOp);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  if (a.bNewFirst && !CDBDoc::MadeNewModelByFileNew(pMain)) return;
  fn(a.nValue);
}

// Closes one of the program's own modeless dialogs when it is open.
void CloseOwnIfOpen(const char* name) {
  // A name that is not registered gives null, which IsOwnOpen takes as closed, so nothing happens.
  const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(name);
  if (IsOwnOpen(fn)) CallOwn(*fn, EOwnDlgOp::Close);
}

// Closes the dialogs that do not outlive a change of mode.
void CloseForModeChange(bool bCreateDialogToo) {
  // The member-creation dialog is closed only on request: the change to the modelling mode leaves
  // it open, the change to the result mode closes it. Both callers do this before they ask the
  // controller to switch.
  Targets().dlgBarModes.CloseDlgBar();
  if (bCreateDialogToo) CloseOwnIfOpen(kCreateMembDlg);
  CloseOwnIfOpen(kToolsDlg);
  if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->GetDlgCtrl()->DestroyAllModelessDlg();
}

// The member-creation dialog, with a member type (0: as it is).
void OpenCreateMembDialog(UINT nID, int nMembType) {
  // An open dialog is reused: a nonzero type is set first and then the dialog is activated.
  // Otherwise it is created on the current document, and the type can be set only after Create has
  // succeeded.
  const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(kCreateMembDlg);
  if (!fn) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  if (IsOwnOpen(fn)) {
    if (nMembType != 0) CallOwn(*fn, EOwnDlgOp::SetMembType, nullptr, nMembType);
    CallOwn(*fn, EOwnDlgOp::Activate);
    return;
  }
  if (!CDBDoc::m_pDBDoc) return;
  if (CallOwn(*fn, EOwnDlgOp::Create, CDBDoc::m_pDBDoc) == 0) return;
  if (nMembType != 0) CallOwn(*fn, EOwnDlgOp::SetMembType, CDBDoc::m_pDBDoc, nMembType);
}

// Carries out one table row by its kind. The handlers of the families do their own opening steps,
// such as ending the running command or testing the truss gate, before they come here. The dock
// kinds are not served here and fall to the default; OnDockTableCommand handles them.
void RunDocAction(COvraDoc* pDoc, UINT nID, const T_DOC_ACTION& a) {
  switch (a.kind) {
    case EDocAction::None:  // nothing serves it yet
      WriteDocCommandNotAvailable(nID);
      return;
    case EDocAction::LibDialog:
      RunLibDialog(nID, a);
      return;
    case EDocAction::DlgBarMode:
      ShowDlgBarMode(pDoc, nID, a);
      return;
    case EDocAction::ChangeMemb:
      ShowChangeMemb(nID, a);
      return;
    case EDocAction::Run:
      StartRun(pDoc, nID, a);
      return;
    case EDocAction::Keyword:
      // The preset must be in place before the keyword goes out, so that the command it starts can
      // find it. Page 0 is a valid preset; a negative value means none.
      if (a.nPage >= 0) Helper()->SetSectionPagePreset(a.nPage);
      HandKeyword(nID, a.key);
      return;
    case EDocAction::PostCommand:
      // Posted rather than sent, so the target command runs from the message queue after this
      // handler has returned.
      if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(WM_COMMAND, a.nTarget, 0);
      return;
    case EDocAction::OwnDialog:
      RunOwnModal(pDoc, nID, a);
      return;
    case EDocAction::SlabEdgeDialog:
      OpenSlabEdgeDialog(pDoc, nID, a.bDesignModel);
      return;
    case EDocAction::TrussWizard:
      OpenTrussWizard(nID);
      return;
    case EDocAction::GuidedWorkflow:
      OpenGuidedWorkflow(pDoc, nID);
      return;
    case EDocAction::WorkflowNextStep:
      if (const COwnDialogRegistry::Fn* fn = Targets().ownDialogs.Find(kTavrinDlg))
        CallOwn(*fn, EOwnDlgOp::NextStep, pDoc);
      else
        WriteDocCommandNotAvailable(nID);
      return;
    case EDocAction::DrawingProgram:
      pDoc->LaunchPellar();
      return;
    case EDocAction::FileOperation:
      RunFileOperation(nID, a);  // pDoc may be gone afterwards
      return;
    case EDocAction::ModePre:
      CloseForModeChange(false);
      RunCtrl()->SetModePre(pDoc);
      return;
    case EDocAction::ModePost:
      // The gate comes before the closing, so a refused change of mode leaves the dialogs open.
      if (!PassesTrussGate(nID)) return;
      CloseForModeChange(true);
      RunCtrl()->SetModePost(pDoc);
      return;
    case EDocAction::ModelTable:
      pDoc->OnModelTable(a.nTarget);
      return;
    case EDocAction::CreateMembDialog:
      OpenCreateMembDialog(nID, a.nValue);
      return;
    case EDocAction::DesignModel:
      // Runs whatever the member-type mode is and without a notice, where EnsureDesignModel skips
      // the generation in automatic mode.
      if (RunCtrl()->HasOperation(ERunKind::GenerateDesignModel))
        RunCtrl()->Run(pDoc, ERunKind::GenerateDesignModel, FALSE);
      else
        WriteDocCommandNotAvailable(nID);
      return;
    default:
      return;
  }
}

// The row of an id in one family, or null.
const T_DOC_ACTION* ActionOf(UINT nID, EDocFamily family) {
  // The family must match too: an id whose row belongs to another family gives null, and the
  // calling handler then does nothing with it.
  const T_DOC_COMMAND_ROW* row = FindDocCommand(nID);
  return row && row->family == family ? &row->action : nullptr;
}

}  // namespace

void EndRunningCommand() { Helper()->EndCommand(TRUE, FALSE); }

void WriteDocCommandNotAvailable(UINT nID) { Helper()->WriteNotAvailable(GetDocCommandName(nID)); }

// Builds the document's command map from the command table. The family of a row picks the handler,
// and the handler later finds the row again by id to learn what to do. A new family needs a case
// in this switch, or its rows are registered with an empty function.
void COvraDoc::AddDocCommandMap() {
  // A dialog missing under one of these commands is named as the command is.
  CCommandHelper::SetCommandNamer(&GetDocCommandName);
  std::vector<CommandEntry> entries;
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) {
    CommandFn fn;
    switch (row.family) {
      case EDocFamily::General:
        // The closures hold a bare pointer to this document, so the map must not be used after the
        // document is gone.
        fn = [this](UINT n) { OnGeneralCommand(n); };
        break;
      case EDocFamily::Keyword:
        fn = [this](UINT n) { OnKeywordCommand(n); };
        break;
      case EDocFamily::Info:
        fn = [this](UINT n) { OnInfoCommand(n); };
        break;
      case EDocFamily::SingleKeyword:
        fn = [this](UINT n) { OnSingleKeywordCommand(n); };
        break;
      case EDocFamily::ModelTable:
        fn = [this](UINT n) { OnModelTable(n); };
        break;
      case EDocFamily::ResultTable:
        fn = [this](UINT n) { OnResultTable(n); };
        break;
      case EDocFamily::MemberControlTable:
        fn = [this](UINT n) { OnMemberControlTable(n); };
        break;
      case EDocFamily::MaterialMemberTable:
        fn = [this](UINT n) { OnMaterialMemberTable(n); };
        break;
      case EDocFamily::RebarTable:
        // The rebar table takes no id, so the command's id is dropped here.
        fn = [this](UINT) { OnRebarTable(); };
        break;
      case EDocFamily::PropertyTable:
        fn = [this](UINT n) { OnPropertyTable(n); };
        break;
      case EDocFamily::StructureDetail:
        fn = [this](UINT n) { OnStructureDetailCommand(n); };
        break;
      case EDocFamily::MemberEdit:
        fn = [this](UINT n) { OnMemberEditCommand(n); };
        break;
      case EDocFamily::CreateMember:
        fn = [this](UINT n) { OnCreateMemberCommand(n); };
        break;
      case EDocFamily::CreateMemberDialog:
        fn = [this](UINT) { OpenCreateMemberDialog(); };
        break;
      case EDocFamily::PropertyDialog:
        fn = [this](UINT n) { OnPropertyDialogCommand(n); };
        break;
      case EDocFamily::PlanStoryDialog:
        fn = [this](UINT n) { OnPlanStoryDialogCommand(n); };
        break;
      case EDocFamily::DockTable:
        fn = [this](UINT n) { OnDockTableCommand(n); };
        break;
      case EDocFamily::UndoRedo:
        fn = [this](UINT n) { OnUndoRedo(n); };
        break;
      case EDocFamily::Empty:
        fn = [](UINT n) { WriteDocCommandNotAvailable(n); };
        break;
      case EDocFamily::ColumnMound:
        // Has no handler method of its own: the run starts straight from the map, without ending a
        // running command or testing the truss gate.
        fn = [this](UINT n) {
          if (RunCtrl()->HasOperation(ERunKind::ColumnMound))
            RunCtrl()->Run(this, ERunKind::ColumnMound, FALSE);
          else
            WriteDocCommandNotAvailable(n);
        };
        break;
    }
    entries.push_back({row.nID, row.nID, std::move(fn)});
  }
  AddCommandMap(std::move(entries));
}

void COvraDoc::OnGeneralCommand(UINT nID) {
  // Ends the running command even when the id turns out to have no row in this family.
  EndRunningCommand();
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::General)) RunDocAction(this, nID, *a);
}

void COvraDoc::OnKeywordCommand(UINT nID) {
  // Comes before the gate, so a command refused in truss edit mode has still ended the one that
  // was running.
  EndRunningCommand();
  if (!PassesTrussGate(nID)) return;
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::Keyword)) RunDocAction(this, nID, *a);
}

void COvraDoc::OnInfoCommand(UINT nID) {
  EndRunningCommand();
  // Only the row's keyword is used; its kind and page preset play no part, and there is no truss
  // gate.
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::Info)) HandKeyword(nID, a->key);
}

void COvraDoc::OnSingleKeywordCommand(UINT nID) {
  // The row is needed first because it decides whether the running command ends; an unknown id
  // leaves that command alone.
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::SingleKeyword);
  if (!a) return;
  // Without the opening step a command waiting for input takes the keyword as its answer.
  if (a->bEndRunning) EndRunningCommand();
  HandKeyword(nID, a->key);
}

void COvraDoc::OnStructureDetailCommand(UINT nID) {
  EndRunningCommand();
  if (!PassesTrussGate(nID)) return;
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::StructureDetail)) RunDocAction(this, nID, *a);
}

// Goes straight to the row's action: unlike the structure-detail handler, it neither ends the
// running command nor tests the truss gate first.
void COvraDoc::OnMemberEditCommand(UINT nID) {
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::MemberEdit)) RunDocAction(this, nID, *a);
}

void COvraDoc::OnCreateMemberCommand(UINT nID) {
  // Members are created in the modelling mode only; in the other mode the command is dropped
  // without a message.
  if (!IsPreMode()) return;
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::CreateMember)) RunDocAction(this, nID, *a);
}

// The id serves only to name the command if the dialog is not registered; type 0 leaves the member
// type as it is.
void COvraDoc::OpenCreateMemberDialog() { OpenCreateMembDialog(33175, 0); }

// Closes just these two dialogs. The dialog bar and the document's other modeless dialogs stay,
// where a change of mode closes them too.
void COvraDoc::CloseDialogsForLongRun() {
  CloseOwnIfOpen(kCreateMembDlg);
  CloseOwnIfOpen(kToolsDlg);
}

void COvraDoc::OnPropertyDialogCommand(UINT nID) {
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::PropertyDialog)) RunDocAction(this, nID, *a);
}

void COvraDoc::OnPlanStoryDialogCommand(UINT nID) {
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::PlanStoryDialog)) RunDocAction(this, nID, *a);
}

void COvraDoc::OnUndoRedo(UINT nID) {
  // A command still waiting for input could take the Undo or Redo keyword as its answer, so it is
  // ended first.
  EndRunningCommand();
  if (const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::UndoRedo)) HandKeyword(nID, a->key);
}

void COvraDoc::OnDockTableCommand(UINT nID) {
  if (!AfxGetMainWnd()) return;
  const T_DOC_ACTION* a = ActionOf(nID, EDocFamily::DockTable);
  if (!a) return;
  // Stays -1 for kinds without tabs, and a negative tab is never switched to.
  int nTab = -1;
  if (a->kind == EDocAction::DockTab) {
    if (IsPreMode()) {
      // A tab index is the table's kind less the first kind of its dock: kind 12 with base 10
      // gives tab 2. The result mode has its own kind and base, so one command can lead to
      // different tabs in the two modes.
      nTab = a->nKind - a->nTabBase;
    } else {
      if (a->nKindPost < 0) return;  // a table of the modelling mode only
      nTab = a->nKindPost - a->nTabBasePost;
    }
  }
  ITableViews* pTables = Targets().pTables;
  // The dock is settled before the switch so that one test covers all three kinds; the checker
  // list ignores the row's target.
  const UINT nDock = a->kind == EDocAction::CheckerList ? ID_CHECK_MODE_DOCK : a->nTarget;
  if (!pTables || !pTables->HasDockView(nDock)) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  switch (a->kind) {
    case EDocAction::DockToggle:
      pTables->ShowHideDockView(a->nTarget);
      return;
    case EDocAction::DockTab:
      // The tab is switched only once the dock has been shown; if showing fails, the tab stays as
      // it was.
      if (pTables->HasDockView(a->nTarget) && pTables->ShowDockView(a->nTarget) && nTab >= 0)
        pTables->SwitchDockTab(a->nTarget, nTab);
      return;
    case EDocAction::CheckerList:
      if (!pTables->HasDockView(ID_CHECK_MODE_DOCK)) return;
      // A hidden checker list is only shown. One that is already visible is shown again and, if
      // that succeeds, has its checks updated.
      if (!pTables->IsDockViewVisible(ID_CHECK_MODE_DOCK)) {
        pTables->ShowDockView(ID_CHECK_MODE_DOCK);
        return;
      }
      if (pTables->ShowDockView(ID_CHECK_MODE_DOCK)) pTables->UpdateDockChecks(ID_CHECK_MODE_DOCK);
      return;
    default:
      return;
  }
}
