// The document's command map as data: every command id the model document serves, the family
// of handlers that serves it and the one action it does. The handlers (doccommandhandlers.cpp,
// doctablehandlers.cpp) read their rows here; nothing else knows what an id does.
#pragma once

#include <span>
#include <string>

#include "platform/base/types.h"
#include "src/app/doctargets.h"

// The handler families of the map.
enum class EDocFamily {
  General,              // COvraDoc::OnGeneralCommand
  Keyword,              // COvraDoc::OnKeywordCommand
  Info,                 // COvraDoc::OnInfoCommand
  SingleKeyword,        // COvraDoc::OnSingleKeywordCommand (precision, delete all groupings, free nodes)
  ModelTable,           // COvraDoc::OnModelTable
  ResultTable,          // COvraDoc::OnResultTable
  MemberControlTable,   // COvraDoc::OnMemberControlTable
  MaterialMemberTable,  // COvraDoc::OnMaterialMemberTable
  RebarTable,           // COvraDoc::OnRebarTable
  PropertyTable,        // COvraDoc::OnPropertyTable
  StructureDetail,      // COvraDoc::OnStructureDetailCommand
  MemberEdit,           // COvraDoc::OnMemberEditCommand
  CreateMember,         // COvraDoc::OnCreateMemberCommand
  CreateMemberDialog,   // COvraDoc::OpenCreateMemberDialog
  PropertyDialog,       // COvraDoc::OnPropertyDialogCommand
  PlanStoryDialog,      // COvraDoc::OnPlanStoryDialogCommand
  DockTable,            // COvraDoc::OnDockTableCommand
  UndoRedo,             // COvraDoc::OnUndoRedo
  Empty,                // a handler that nothing serves yet: the not-available line
  ColumnMound,          // the model library's automatic column mounds
};

enum class EDocAction {
  None,              // nothing of its own yet: the not-available line
  LibDialog,         // a library dialog by key: lib, call, key, p1 to p3
  DlgBarMode,        // a mode of the docked dialog bar: nMode, nSubKind, bAuto, bTwice
  ChangeMemb,        // mode 1124 with a member-change parameter of kind nValue
  Run,               // run; bPin: the frame is prepared first; bPreOnly: only in modelling mode
  Keyword,           // key handed to the interpreter; nPage: the section page first (-1 none)
  PostCommand,       // posts nTarget to the main window
  OwnDialog,         // one of the program's modal dialogs by name (key); bCheck: its check first
  SlabEdgeDialog,    // the slab-edge dialog 709; bDesignModel: the design model is made first
  TrussWizard,       // the truss wizard's start dialog 759
  GuidedWorkflow,    // the guided-workflow dialog
  WorkflowNextStep,  // the guided workflow's next step
  DrawingProgram,    // the sister drawing program
  FileOperation,     // model-file operation nFileOp (argument nValue); bNewFirst: File New first
  ModePre,           // modelling mode
  ModePost,          // result mode (truss-edit gate)
  ModelTable,        // model-data table: nKind (nKindPost in result mode), or nTarget's table
  ResultTable,       // result table nKind with its sheet (key, nValue; null key: none)
  TableKind,         // a table of the member-control, material-member, rebar or property handlers
  CreateMembDialog,  // the member-creation dialog, with member type nValue (0: none)
  DesignModel,       // the design model generated, without a notice
  DockToggle,        // shows or hides docked table nTarget
  DockTab,           // docked table nTarget on tab nKind - nTabBase (result mode: nKindPost - nTabBasePost)
  CheckerList,       // the check-mode docked table
};

struct T_DOC_ACTION {
  EDocAction kind = EDocAction::None;
  // Library dialogs.
  EDlgLibrary lib = EDlgLibrary::Cmd;
  EDlgCall call = EDlgCall::DoModal;
  const char* key = nullptr;  // dialog key, keyword, program dialog name or sheet operation
  int p1 = 0, p2 = 0, p3 = 0;
  // Dialog-bar modes.
  int nMode = 0;
  int nSubKind = -1;          // -1: no sub-kind
  bool bAuto = false;         // automatic member-type mode needed
  bool bTwice = false;        // shown first without, then with the sub-kind
  bool bDesignModel = false;  // the design-model step first
  // Runs.
  ERunKind run = ERunKind::Analysis;
  bool bPin = false;
  bool bPreOnly = false;
  // Keywords.
  int nPage = -1;
  bool bEndRunning = true;  // the running typed command is ended first
  // Own dialogs.
  bool bCheck = false;
  // Model-file operations.
  int nFileOp = 0;
  bool bNewFirst = false;
  // Tables.
  int nKind = 0;
  int nKindPost = -1;  // -1: as nKind; for the docked tables: not in the result mode
  int nTabBase = 0, nTabBasePost = 0;
  // Other ids and values.
  UINT nTarget = 0;
  int nValue = 0;
};

struct T_DOC_COMMAND_ROW {
  UINT nID;
  EDocFamily family;
  T_DOC_ACTION action;
};

// Every row, the general dispatcher's first (in the order of its classes), each id once.
std::span<const T_DOC_COMMAND_ROW> GetDocCommandRows();
// The row of an id, or null.
const T_DOC_COMMAND_ROW* FindDocCommand(UINT nID);
// The class of a general-dispatcher row: 'A' library dialogs, 'B' dialog-bar modes, 'C' runs,
// 'D' keyword hand-offs, 'E' own dialogs and services, 'G' model-file operations, 'H' mode
// switches, 'I' nothing of its own; 0 for rows of other families.
char GetDispatcherClass(const T_DOC_COMMAND_ROW& row);

// Groups of model-data kinds that share one tabbed window: the kind whose name titles the
// window and the first member kind (tab = kind - first); FALSE for a kind of no group.
BOOL GetModelTableGroup(int nKind, int& nGroupKind, int& nFirstKind);

// What the message window calls a command: its ribbon caption, else its number.
std::string GetDocCommandName(UINT nID);

// The opening step of the handlers that interrupt a typed command: it ends as cancelled, its
// selection kept.
void EndRunningCommand();
// The message window's one line for a command whose target is not registered.
void WriteDocCommandNotAvailable(UINT nID);
