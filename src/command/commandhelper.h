// The command interpreter: one per process. Every typed line and every keyword that program
// code hands over goes through it. It owns the command table, the one running command (its
// table row and a step counter), that command's prompt and Enter default, the last keyword for
// repetition, and the records the editing commands keep between their answers.
//
// It reaches the screen only through the main frame's message output (the history) and the
// command window's prompt line, and the model view through I_ModelBase.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/classsect.h"
#include "platform/db/point3d.h"
#include "src/command/clcmddata.h"
#include "src/command/clcreatemembutil.h"
#include "src/dialogs/groupreportrecord.h"

class CCommandLineEdit;

// Kinds of table rows.
enum ECommandKind : int {
  CMDKIND_HEADER = 0,       // category header: no keyword, never started
  CMDKIND_MENU = 1,         // posts WM_COMMAND with the id to the main window
  CMDKIND_SPECIAL = 2,      // RunSpecialCommand
  CMDKIND_PREFIX = 3,       // the next word is looked up with this keyword in front
  CMDKIND_INTERNAL = 4,     // RunCommand
  CMDKIND_PROGRAM = 5,      // as 4, but only when program code hands the keyword over
  CMDKIND_TRANSPARENT = 6,  // as 1; typed while a command runs, it leaves that command alone
};

// One row of the command table.
struct T_COMMAND_HELP_INFO {
  std::string strCommand;  // keyword, trimmed and upper case; empty for a category header
  std::string strName;     // display name
  int nKind = CMDKIND_HEADER;
  UINT nID = 0;    // WM_COMMAND id, special-command number or internal command id
  int nTruss = 0;  // 1: may run while truss edit mode is on
  bool operator==(const T_COMMAND_HELP_INFO&) const = default;
};

// One row of the command table as written in the program: display names are message keys or
// literals, and a few rows exist only under test conditions.
enum ECommandRowCondition : int {
  ROW_ALWAYS,
  ROW_MERGE,          // "MG": id 18 with the test switch "Ovra210", else 9
  ROW_RELEASE_DEBUG,  // test switch "ReleaseDebug"
  ROW_REGRESSION,     // during a regression test run
  ROW_DGNEDIT_CHECK,  // test switch "DgnEditCheck"
};
struct T_COMMAND_TABLE_ROW {
  const char* keyword;
  const char* name;  // message key, or a literal when bLiteral
  int nKind;
  UINT nID;
  int nTruss;
  bool bLiteral;
  ECommandRowCondition condition;
};
// The rows in registration order (149, headers included).
const std::vector<T_COMMAND_TABLE_ROW>& GetCommandTableRows();

// The menu commands refused while truss edit mode is on, as inclusive id ranges (79 ids).
struct T_ID_RANGE {
  UINT first, last;
};
const std::vector<T_ID_RANGE>& GetTrussEditRefusedIds();
// FALSE for the refused ids while truss edit mode is on; TRUE otherwise.
BOOL IsCmdAllowedInTrussEdit(UINT nID);

// The refusal line of truss edit mode.
inline constexpr const char* kTrussEditRefusal = "트러스 편집 모드에서는 실행 할 수 없는 명령어 입니다.";

class CCommandHelper {
 public:
  static CCommandHelper* GetInstance();
  virtual ~CCommandHelper() = default;
  CCommandHelper(const CCommandHelper&) = delete;
  CCommandHelper& operator=(const CCommandHelper&) = delete;

  // A line from the command window (typed TRUE) or a keyword from program code (typed FALSE).
  // 0 without a main frame.
  virtual int OnCommandLineInput(const std::string& text, BOOL bTyped);
  // Makes the row current and starts it by its kind.
  int StartCommand(const T_COMMAND_HELP_INFO& entry);
  // The row of a keyword (trimmed, upper-cased, after a pending prefix); FALSE when none.
  BOOL FindCommand(T_COMMAND_HELP_INFO& out, const std::string& keyword);
  // Appends a row and maps its keyword; the row's index, -1 once the table is complete.
  int AddCommand(const std::string& keyword, const std::string& name, int nKind, UINT nID, int nTruss);
  // Fills the table once.
  void RegisterCommands();
  // Kinds 4 and 5: the step function or the inline command of the row's id. text is null on
  // the first call of a command.
  int RunCommand(T_COMMAND_HELP_INFO& entry, const std::string* text);
  // Kind 2: "?", the regression commands and the design-edit data checks.
  int RunSpecialCommand(T_COMMAND_HELP_INFO& entry);
  // Ends the running command: cancelled or finished, and with or without clearing the selection.
  virtual void EndCommand(BOOL bCancel, BOOL bUnselect);

  // Prompts and history.
  // Shows a prompt (an empty one becomes the idle prompt, also in the caller's string); the
  // prompt it replaces goes to the history unless it was empty or the idle prompt.
  void SetPrompt(std::string& prompt);
  void SetPrompt(const std::string& prompt) {
    std::string p = prompt;
    SetPrompt(p);
  }
  // The idle prompt and the normal view cursor.
  void ResetPrompt();
  void AddHistoryLine(const std::string& text);
  // The one line of the message window for a command whose target is not there
  // (IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s with the command's name). Every path that finds no
  // target for a command writes it here: a typed keyword, the document's commands, and a
  // dialog that a command asked for and nobody registered (OnMissingDialog).
  void WriteNotAvailable(const std::string& name);
  // A dialog a command asked for is not there: the line names the running typed command, else
  // the command id being handled (named by the command namer), else the dialog's kind.
  void OnMissingDialog(const std::string& kind);
  // What names a command id outside the command table (the document's ribbon captions); without
  // one the number stands.
  static void SetCommandNamer(std::function<std::string(UINT)> fn);
  // Writes the text to the message output, waits for a selection; answers 0.
  int NotifyAndWaitSelection(const std::string& text);

  // Enter defaults and waiting.
  void SetEnterDefault(const std::string& text) {
    m_bDefault = TRUE;
    m_strDefault = text;
  }
  BOOL IsDefaultPending() const { return m_bDefault; }
  const std::string& GetDefaultText() const { return m_strDefault; }
  // The Enter default of the member-creation steps 24 (support) and 25 (rib angle).
  void SetCreatePromptDefault();
  void SetWaiting(BOOL b) { m_bWaiting = b; }
  BOOL IsWaiting() const { return m_bWaiting; }

  // Selection.
  int GetSelectedMembers(std::vector<UINT>& keys);
  void UnselectAll(int nFlag);
  BOOL ClearSelection();

  // The command window.
  void ResetCurParamTool();
  CCommandLineEdit* GetCommandLineEdit();
  BOOL IsSectionInputPending();
  void SubmitInput(const std::string& text);

  // Member creation (defined with member creation, src/create/createmembsteps.cpp).
  void SetCreateHeightByMember(int nValue);
  void ReplaceFirstPickedPoint(const T_POINT3D& point);
  // Empties the creation state's points and hides the wall-height dialog (EndCommand).
  void ResetCreateState();
  // Whether CmdCreateMemb is the step function of the id (src/create/createstepfunctions.cpp).
  static bool IsCreateMembId(UINT nID);
  int CmdCreateMemb(const std::string* text);
  int CmdCreateFounMat(const std::string* text);
  int CmdCreatePedestal(const std::string* text);
  // A row whose target is not there (its step function, dialog or subsystem comes later): the
  // not-available line with its keyword, then the end; answers 0.
  int NotAvailableYet(const T_COMMAND_HELP_INFO& entry);
  void OnViewPickForGrouping();

  // Area loads (AL) and finishes (FA) through their creators (src/create/createmembarea.cpp,
  // createmembroom.cpp), pile arrangement (PI, src/create/pilearrange.cpp) and the pile area
  // (PileLengthReduce, src/create/pilelengthreduce.cpp).
  int CmdAssignAreaLoad(const std::string* text);
  int CmdAssignFinish(const std::string* text);
  int CmdCreatePileArrange(const std::string* text);
  int CmdPileLengthReduce(const std::string* text);

  // The section command for one section of the works tree: keeps the section key and the
  // member type, then runs "SECTITEM" as program input; answers that input's result.
  int StartSectItemCommand(int nSectKey, int nMembType);
  bool IsSectItemMode() const { return m_bSectItem; }
  // The page the next section list opens on (-1: its default page), set by a menu command
  // before it hands over "SR"; the section command takes it when it opens the list.
  void SetSectionPagePreset(int nPage) { m_nSectionPagePreset = nPage; }
  int GetSectionPagePreset() const { return m_nSectionPagePreset; }
  int TakeSectionPagePreset() {
    const int nPage = m_nSectionPagePreset;
    m_nSectionPagePreset = -1;
    return nPage;
  }
  int GetSectItemKey() const { return m_nSectItemKey; }
  int GetSectItemMembType() const { return m_nSectItemMembType; }

  // The running command.
  UINT GetCurrentCommandId() const { return m_nCurCmdId; }
  void SetCurrentCommandId(UINT nID) { m_nCurCmdId = nID; }
  int GetStep() const { return m_nStep; }
  void SetStep(int nStep) { m_nStep = nStep; }
  const std::string& GetCommandText() const { return m_strCommand; }
  T_COMMAND_HELP_INFO GetCurrentEntry() const;
  // A command is active while it has an id and has stepped.
  bool IsCommandActive() const { return m_nCurCmdId != 0 && m_nStep > 0; }
  int GetSubCommand() const { return m_nSubCmd; }
  void SetSubCommand(int n) { m_nSubCmd = n; }
  UINT GetKeywordPrefix() const { return m_nKeywordPrefix; }
  const std::string& GetLastCommand() const { return m_strLastCommand; }

  // The table.
  const std::vector<T_COMMAND_HELP_INFO>& GetTable() const { return m_aTable; }
  BOOL IsTableComplete() const { return m_bTableComplete; }

  // Commands of this subsystem.
  int CmdInitAnalysisModel(const std::string* text);
  int CmdDesignResultReport(const std::string* text);
  // Starts a calculation report run in design-check mode nMode (1: with the results by member
  // group): 0 without a document, model, member groups or sections, or when the model has no
  // member groups yet; 1 otherwise, also when it said why it built nothing.
  int RunCalcReport(int nMode);
  int CmdDirectory(const std::string* text);

  // The analysis tables that RAD empties, by class id (the analysis model registers them).
  static void SetAnalysisTableIds(std::vector<UINT> ids);
  // Whether a regression test run is on (rows RT and RTReport); false unless installed.
  static void SetRegressionTestQuery(std::function<bool()> fn);

  // Scratch records.
  T_CL_MOVE_D m_clCopy, m_clMove;
  T_CL_MIRROR_D m_clMirror;
  CUIntArray m_aOffsetKeys;
  int m_nOffsetCount = 0;
  T_CL_LINK_D m_clLink;
  CUIntArray m_aTracingKeys;
  T_CL_GROUPING_D m_clGrouping;
  T_CL_ROTATE_D m_clRotateCopy, m_clRotate;
  T_CL_REF_POINT_D m_clRefCopy, m_clRefPoint;
  T_CL_MERGE_D m_clMerge;
  T_CL_DIVIDE_D m_clDivide;
  CUIntArray m_aExtendKeys;
  T_CL_STORY_COPY_D m_clStoryCopy;
  T_POINT3D m_basePoint;
  CUIntArray m_aSelMemb;
  CUIntArray m_aMergePointKeys;
  T_SLAB_DIR_DEF_DLG_D m_slabDir;
  T_SLAB_LOADING_TYPE_DLG_D m_slabLoading;
  T_PILE_ARRANGE_DLG_D m_pileArrange;
  T_PILE_LENGTH_REDUCE_DLG_D m_pileLengthReduce;
  // DRR: the report options the dialog edits across a member pick.
  T_CL_GROUP_REPORT_D m_groupReport;
  // FM: the mode in which the end distance was asked (7 or 17) and the end distance (unit 2).
  int m_nSavedMode = 0;
  double m_dMatEndDist = 0.0;
  // PD: the pedestal depth and whether one was typed.
  double m_dPedestalDepth = 0.0;
  int m_bPedestalDepthSet = 0;

  // Editing commands: move, copy, rotate, mirror, project (src/edit/editmove.cpp), offset
  // (editoffset.cpp), merge (editmerge.cpp), delete and extend (editdelete.cpp). The steps they
  // share (the selection, point answers, the end) are in src/edit/editselect.h.
  int CmdEditMove(const std::string* text);
  int CmdEditCopy(const std::string* text);
  int CmdEditRotate(const std::string* text);
  int CmdEditRotateCopy(const std::string* text);
  int CmdEditMirror(const std::string* text);
  int CmdEditProject(const std::string* text);
  int CmdEditProjectCopy(const std::string* text);
  int CmdEditOffset(const std::string* text);
  int CmdEditMerge(const std::string* text);
  int CmdEditMergePoints(const std::string* text);
  int CmdEditDelete(const std::string* text);
  int CmdEditExtend(const std::string* text);
  // The current point: relative point answers are measured from it, and reading a point
  // answer leaves it at the last point read.
  T_POINT3D m_ptCurrent;
  // OM keeps its record from one run to the next.
  T_CL_OFFSET_D m_clOffset;
  // EX: the boundary member.
  UINT m_nExtendBoundary = 0;

  // Editing commands: story copy (src/edit/editstorycopy.cpp), drawing members
  // (editdrawmemb.cpp), scale (editscale.cpp), divide (editdivide.cpp), distance
  // (editdistance.cpp), level move (editlevel.cpp), link and unlink (editlink.cpp), tracing
  // move (edittracing.cpp).
  int CmdEditStoryCopy(const std::string* text);
  int CmdPropDrawMemb(const std::string* text);
  int CmdEditScalePoint(const std::string* text);
  int CmdEditDivide(const std::string* text);
  int CmdDistanceMeasure(const std::string* text);
  int CmdEditLevelMove(const std::string* text);
  int CmdEditLink(const std::string* text);
  int CmdEditUnlink(const std::string* text);
  int CmdEditTracingMove(const std::string* text);
  // What a running command switched on for its steps (selection keywords off, a selection
  // mode, a view filter) and must switch back however it ends: the command sets it, and its
  // own end or EndCommand runs it once.
  void SetEndRestore(std::function<void()> fn) { m_fnEndRestore = std::move(fn); }
  void RunEndRestore() {
    std::function<void()> fn;
    fn.swap(m_fnEndRestore);
    if (fn) fn();
  }
  // TM: 0 to the story top ("T"), 1 to its bottom ("B").
  int m_nTracingTopBottom = 0;

  // Member groups (src/edit/editgroup.cpp), member-type attributes (editmembtype.cpp), soil
  // and water pressures (editsprswprs.cpp), truss sets (edittrussset.cpp) and attribute
  // matching (editmatchattr.cpp).
  int CmdGrouping(const std::string* text);
  int CmdGroupingAdd(const std::string& text);
  int CmdGroupingModify(const std::string& text);
  int CmdGroupingDelete(const std::string& text);
  int CmdGroupingRename(const std::string& text);
  int CmdGroupDeleteAll(const std::string* text);
  UINT FindGroupKeyByName(const std::string& name);
  UINT GetSingleGroupKey(const std::string& text, BOOL bReport);
  int CollectGroupKeys(const std::string& text, std::vector<UINT>& keys, BOOL bReport);
  BOOL BuildMemberGroups();
  int CmdPropDefBaseMemb(const std::string* text);
  int CmdPropCantileverBeam(const std::string* text);
  int CmdPropHoriSupportBeam(const std::string* text);
  int CmdPropRoofSlab(const std::string* text);
  int CmdPropTransferGirder(const std::string* text);
  int CmdPropTransferSlab(const std::string* text);
  int CmdPropCoreWall(const std::string* text);
  int CmdPropSprsWprsMemb(const std::string* text);
  int CmdPropMembSet(const std::string* text);
  int CmdEditMatchMembAttr(const std::string* text);
  // The view's selection mode back to its start (the creation utility's).
  void ResetViewSelectMode() { m_util.ResetViewSelectMode(); }
  // BA keeps its dialog settings between its steps; MA its source member.
  T_SPRS_WPRS_DLG_D m_sprsWprs;
  UINT m_nMatchSource = 0;

  // Section commands SR and SECTITEM (src/create/sectitemsteps.cpp): the dialog, then columns
  // or a section outline placed with the pending section, then the dialog again.
  int CmdPropMatlSection(const std::string* text);
  int ContinueCreateWithSection(const std::string& text);
  T_SECT_D m_pendingSect;
  T_SECT_ITEM_DLG_D m_sectItem;

  // Slab commands LR, DR and RR (src/edit/slabdir.cpp), the snow and wind wizards SN and WZ
  // (src/edit/editwizard.cpp), and the grouping precision (GRL) and grid-and-snap (SS) dialogs
  // (src/create/precisiondlg.cpp, prefsnapdlg.cpp).
  int CmdPropSlabLoadDir(const std::string* text);
  int CmdPropSlabMatDir(const std::string* text);
  int CmdPropSlabRebarType(const std::string* text);
  int CmdSnowLoadWizard(const std::string* text);
  int CmdWindLoadWizard(const std::string* text);
  int CmdPrecisionGroup(const std::string* text);
  int CmdGridSnapSettings(const std::string* text);
  // DR's slabs handed to its dialog; LR and DR's first picked point.
  CUIntArray m_aSlabDirKeys;
  T_POINT3D m_slabDirFirstPt;
  T_SNOW_WIZARD_DLG_D m_snowWizard;
  T_WIND_WIZARD_D m_windWizard;
  T_WIND_WIZARD_DLG_D m_windWizardDlg;
  // The selected members handed to the wizards.
  CUIntArray m_aWizardSelMemb;

  // Back to the state of a new interpreter with no table (tests).
  void ResetForTest();

 protected:
  CCommandHelper() = default;

  // The current entry, field by field.
  std::string m_strCommand;
  std::string m_strCmdName;
  int m_nCmdKind = CMDKIND_HEADER;
  UINT m_nCurCmdId = 0;
  int m_nCmdTruss = 0;
  int m_nStep = 0;

  bool m_bSectItem = false;
  int m_nSectItemKey = 0;
  int m_nSectItemMembType = 0;
  int m_nSectionPagePreset = -1;

 private:
  void SetCurrentEntry(const T_COMMAND_HELP_INFO& entry);
  // TRUE when the answer is the key of one of the current prompt's bracketed options.
  bool IsPromptOption(const std::string& text);
  void ClearInputLine();
  void ResetScratchRecords();
  int RunInlineCommand(T_COMMAND_HELP_INFO& entry, const std::string* text, bool& bHandled);
  int CmdZoom(const std::string* text);
  int CmdMembDirectEdit(const std::string* text);
  int RunUndoRedo(bool bUndo);
  int OpenWebPage(UINT nID);
  void ListCommands();
  int CheckDgnEditData(UINT nID);

  BOOL m_bTableComplete = FALSE;
  int m_nSubCmd = 0;
  BOOL m_bWaiting = FALSE;
  UINT m_nKeywordPrefix = 0;
  std::vector<T_COMMAND_HELP_INFO> m_aTable;
  std::unordered_map<std::string, int> m_mapKeyword;
  std::string m_strLastCommand;
  BOOL m_bDefault = FALSE;
  std::string m_strDefault;
  CCLCreateMembUtil m_util;
  std::function<void()> m_fnEndRestore;
};

// The step function of internal commands (kinds 4 and 5) by command id, from first to last.
// src/create and src/edit each keep their rows in a table of their own; RunCommand searches the
// tables of the list in commandrun.cpp, so an id has one row in one of them.
struct T_STEP_FUNCTION_ROW {
  UINT first, last;
  int (CCommandHelper::*fn)(const std::string* text);
};
// The creation commands' rows (src/create/createstepfunctions.cpp).
std::span<const T_STEP_FUNCTION_ROW> GetCreateStepFunctions();
// The editing and property commands' rows (src/edit/editstepfunctions.cpp).
std::span<const T_STEP_FUNCTION_ROW> GetEditStepFunctions();
// Every table RunCommand searches, in its order.
std::span<std::span<const T_STEP_FUNCTION_ROW> (*const)()> GetStepFunctionTables();
