/*
 * Interprets one input line at a time: a new command while m_nStep is 0, an answer to the running
 * command otherwise. A new command is found in the keyword table and becomes the current entry in
 * StartCommand, which posts it to the main window or hands it to RunCommand; later answers reach
 * RunCommand with their text. EndCommand brings prompt, step, entry, scratch records and input
 * mode back to idle. All this state sits in one shared instance, so a command run in the middle of
 * another must save and restore the current entry.
 */
#include "commandhelper.h"

#include "platform/base/docview.h"
#include "platform/base/mainframeservice.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/textutil.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandframe.h"
#include "src/command/commandlineedit.h"
#include "src/truss/trusseditmemb.h"

namespace {

// Toolbar buttons reset when a command ends: Member Edge snap off, Single Select on.
constexpr UINT ID_SNAP_MEMBER_EDGE = 34834;
constexpr UINT ID_SELECT_SINGLE = 33888;
// View, Activities, Active Previous: back to the view the design-result pick left.
constexpr UINT ID_ACTIVE_PREVIOUS = 33049;
// The grouping command and its sub-commands that take a pick as an answer.
constexpr UINT ID_CMD_GROUPING = 170;
constexpr int SUBCMD_GROUP_DELETE = 31;
constexpr int SUBCMD_GROUP_RENAME = 32;
// The commands that keep member direct-edit mode on.
constexpr UINT ID_CMD_MEMB_DIRECT_EDIT = 17;
constexpr UINT ID_CMD_UNDO = 1112;
constexpr UINT kAreaLoadCmdId = 181;

// Only a to z change, so the bytes of a multi-byte UTF-8 character pass through unaltered.
std::string ToUpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Applied both when a keyword is registered and when it is looked up, so " co " finds the row of
// "CO".
std::string Normalize(const std::string& text) { return ToUpperAscii(calyra::Trim(text)); }

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

}  // namespace

namespace {
// The function-local static exists from the first call on, whatever the order in which other
// statics are built. It starts empty, so it must be tested before it is called.
std::function<std::string(UINT)>& CommandNamer() {
  static std::function<std::string(UINT)> fn;
  return fn;
}
}  // namespace

// The dialog handler is installed once, by the first call. It captures nothing because the
// instance is static and outlives the call.
CCommandHelper* CCommandHelper::GetInstance() {
  static CCommandHelper instance;
  // A dialog request that no registered dialog answers says so in the message window.
  static const bool bHooked = [] {
    SetMissingDialogHandler([](const std::string& kind) { instance.OnMissingDialog(kind); });
    return true;
  }();
  (void)bHooked;
  return &instance;
}

void CCommandHelper::SetCommandNamer(std::function<std::string(UINT)> fn) { CommandNamer() = std::move(fn); }

void CCommandHelper::WriteNotAvailable(const std::string& name) {
  AddHistoryLine(DBFormatMessage(Text("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), name));
}

// Names what is missing by the best source at hand: the running command first, then the command id
// of the message being handled, and last the dialog kind itself.
void CCommandHelper::OnMissingDialog(const std::string& kind) {
  if (m_nCurCmdId != 0 && !m_strCommand.empty()) {
    WriteNotAvailable(m_strCommand);
    return;
  }
  const CMsgQueue::Msg& msg = CWnd::GetCurrentMessage();
  if (msg.message == WM_COMMAND) {
    // The low word of a WM_COMMAND wParam is the command id; the high word carries the notify code
    // and must be cut off. Without a namer the bare number is shown.
    const UINT nID = LOWORD(msg.wParam);
    WriteNotAvailable(CommandNamer() ? CommandNamer()(nID) : std::to_string(nID));
    return;
  }
  WriteNotAvailable(kind);
}

// Resets this object's own data only; the prompt, the view and the selection are not touched. A
// field added to the class needs a line here too, or its value passes from one test to the next.
void CCommandHelper::ResetForTest() {
  m_strCommand.clear();
  m_strCmdName.clear();
  m_nCmdKind = CMDKIND_HEADER;
  m_nCurCmdId = 0;
  m_nCmdTruss = 0;
  m_nStep = 0;
  m_bSectItem = false;
  m_nSectItemKey = 0;
  m_nSectItemMembType = 0;
  m_nSectionPagePreset = -1;
  m_pendingSect.Initialize();
  m_sectItem.Reset();
  m_bTableComplete = FALSE;
  m_nSubCmd = 0;
  m_bWaiting = FALSE;
  m_nKeywordPrefix = 0;
  // The table and the map are emptied together because the map holds indexes into the table. With
  // m_bTableComplete off, AddCommand takes rows again.
  m_aTable.clear();
  m_mapKeyword.clear();
  m_strLastCommand.clear();
  m_bDefault = FALSE;
  m_strDefault.clear();
  ResetScratchRecords();
  m_clGrouping.Reset();
  m_clStoryCopy.Reset();
  m_aOffsetKeys.clear();
  m_nOffsetCount = 0;
  m_aTracingKeys.clear();
  m_aExtendKeys.clear();
  m_basePoint = {};
  m_aSelMemb.clear();
  m_aMergePointKeys.clear();
  m_slabDir = {};
  m_slabLoading = {};
  m_aSlabDirKeys.clear();
  m_slabDirFirstPt = {};
  m_snowWizard.Initialize();
  m_windWizard.Initialize();
  m_windWizardDlg = {};
  m_aWizardSelMemb.clear();
  m_pileArrange.Init();
  m_pileLengthReduce.Init();
  m_groupReport.Clear();
  m_nSavedMode = 0;
  m_dMatEndDist = 0.0;
  m_dPedestalDepth = 0.0;
  m_bPedestalDepthSet = 0;
  m_ptCurrent = {};
  m_clOffset = {};
  m_nExtendBoundary = 0;
  m_fnEndRestore = nullptr;
  m_nTracingTopBottom = 0;
}

// Packs the five current-command fields into one record that SetCurrentEntry can put back; the
// order must follow the members of T_COMMAND_HELP_INFO.
T_COMMAND_HELP_INFO CCommandHelper::GetCurrentEntry() const {
  return {m_strCommand, m_strCmdName, m_nCmdKind, m_nCurCmdId, m_nCmdTruss};
}

void CCommandHelper::SetCurrentEntry(const T_COMMAND_HELP_INFO& e) {
  m_strCommand = e.strCommand;
  m_strCmdName = e.strName;
  m_nCmdKind = e.nKind;
  m_nCurCmdId = e.nID;
  m_nCmdTruss = e.nTruss;
}

// ---------------------------------------------------------------------------------------------
// Running one line

int CCommandHelper::OnCommandLineInput(const std::string& textIn, BOOL bTyped) {
  if (!ICommandFrame::Get()) return 0;
  std::string text = Normalize(textIn);

  if (m_nStep != 0) {
    // An empty answer takes the default. The offer holds for one input only, as m_bDefault is
    // cleared below whatever was typed, so each prompt has to set it again.
    if (text.empty() && m_bDefault) {
      text = m_strDefault;
      m_strDefault.clear();
    }
    m_bDefault = FALSE;
    // Enter without a default cancels the command, unless m_bWaiting says that a selection is
    // awaited; then the empty text goes on to the step as a confirmation.
    if (text.empty() && !m_bWaiting) {
      if (CCommandLineEdit* pEdit = GetCommandLineEdit())
        pEdit->CancelInput(TRUE);
      else
        EndCommand(TRUE, TRUE);
      return 1;
    }
    m_bWaiting = FALSE;

    T_COMMAND_HELP_INFO found;
    // A transparent command runs without ending the current one: m_nStep stays as it is and the
    // step does not see this text.
    if (FindCommand(found, text) && found.nKind == CMDKIND_TRANSPARENT) {
      // StartCommand overwrites the current entry and clears the prefix, so both are saved before
      // it and put back afterwards; otherwise the next answer would go to the wrong command.
      const UINT nPrefix = m_nKeywordPrefix;
      const T_COMMAND_HELP_INFO current = GetCurrentEntry();
      const int nResult = StartCommand(found);
      m_nKeywordPrefix = nPrefix;
      SetCurrentEntry(current);
      CCommandLineEdit* pEdit = GetCommandLineEdit();
      AddHistoryLine((pEdit ? pEdit->GetPrompt() : std::string()) + " : " + text);
      return nResult;
    }

    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (!pView) return 0;
    // An answer that is one of the prompt's own options goes to the step, even when it is
    // also a selection keyword (option P of CC is no "previous selection").
    // While AL runs, "AL" is its own keyword (it reopens the dialog), never "all".
    const bool bOwnKeyword = m_nCurCmdId == kAreaLoadCmdId && text == m_strCommand;
    // RunSelectKeyword must stay last in this condition, since it changes the selection as soon as
    // it matches.
    if (I_ModelBase::m_bCanSelectMode && !bOwnKeyword && !IsPromptOption(text) && m_util.RunSelectKeyword(text)) {
      // Only in selection mode 151 and with at least one member selected does the keyword go
      // straight on to the step. Otherwise m_bWaiting is set, and the next Enter confirms the
      // selection instead of cancelling.
      const bool bRunNow = pView->GetObjSelectMode() == 151 && GetSelectedMembers(m_aSelMemb) > 0;
      if (!bRunNow) {
        m_bWaiting = TRUE;
        return 1;
      }
    }
    T_COMMAND_HELP_INFO current = GetCurrentEntry();
    return RunCommand(current, &text);
  }

  // Enter while idle repeats the last command.
  if (text.empty()) text = m_strLastCommand;
  if (text.empty()) {
    ClearInputLine();
    return 0;
  }
  T_COMMAND_HELP_INFO row;
  if (!FindCommand(row, text)) {
    AddHistoryLine(DBFormatMessage(Text("IDS_MAIN_COMMAND_NOTREG_COMMAND_FORMAT"), text));
    ClearInputLine();
    return 0;
  }
  // A row without a name is known but does nothing, and no message is shown.
  if (row.strName.empty()) {
    ClearInputLine();
    return 0;
  }
  if (row.nKind == CMDKIND_PROGRAM) {
    // A command reserved for the program is refused without a message when typed. When started by
    // the program it leaves no history line and does not become the command that Enter repeats.
    if (bTyped) return 0;
  } else {
    // U and R are not remembered, so after CO and then U, Enter runs CO again.
    if (text != "U" && text != "R") m_strLastCommand = text;
    AddHistoryLine(DBFormatMessage(Text("IDS_MAIN_CMD_COMMAND_s"), text) + " (" + row.strName + ")");
  }
  if (row.nID != ID_CMD_MEMB_DIRECT_EDIT && row.nID != ID_CMD_UNDO) I_ModelBase::SetMembDirectEditMode(0);
  ResetPrompt();
  // In truss edit mode only rows with a non-zero nTruss may start. The test comes before
  // StartCommand, so a refused command never becomes the current entry.
  if (CTrussEditMemb::GetInstance()->IsEditMode() && row.nTruss == 0) {
    AddHistoryLine(kTrussEditRefusal);
    return 0;
  }
  return StartCommand(row);
}

// Options are read from the prompt as it is shown, so they follow its text. The argument must
// already be normalized; only the option side is normalized here.
bool CCommandHelper::IsPromptOption(const std::string& text) {
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  if (!pEdit) return false;
  for (const CCommandOption& option : ParseCommandOptions(ToCmdText(pEdit->GetPrompt())))
    if (Normalize(option.strKeyword) == text) return true;
  return false;
}

BOOL CCommandHelper::FindCommand(T_COMMAND_HELP_INFO& out, const std::string& keyword) {
  RegisterCommands();
  std::string key = Normalize(keyword);
  // After a prefix command the text is the second half of a keyword. m_strCommand still holds the
  // prefix command's own keyword, so with "X" current, "A" is looked up as "XA".
  if (m_nKeywordPrefix != 0) key = m_strCommand + key;
  auto it = m_mapKeyword.find(key);
  if (it == m_mapKeyword.end()) return FALSE;
  out = m_aTable[static_cast<size_t>(it->second)];
  return TRUE;
}

// Returns the row's index, or -1 once the table is complete. A keyword registered twice leads to
// the later row; the earlier one stays in the table so that the indexes already given out remain
// valid.
int CCommandHelper::AddCommand(const std::string& keyword, const std::string& name, int nKind, UINT nID, int nTruss) {
  if (m_bTableComplete) return -1;
  T_COMMAND_HELP_INFO row{Normalize(keyword), name, nKind, nID, nTruss};
  const int nIndex = static_cast<int>(m_aTable.size());
  // The keyword is read here before the row is moved into the table on the next line.
  m_mapKeyword[row.strCommand] = nIndex;
  m_aTable.push_back(std::move(row));
  return nIndex;
}

int CCommandHelper::StartCommand(const T_COMMAND_HELP_INFO& entry) {
  SetCurrentEntry(entry);
  T_COMMAND_HELP_INFO current = entry;
  switch (entry.nKind) {
    case CMDKIND_MENU:
    case CMDKIND_TRANSPARENT:
      // Posted, so the menu command runs only after this input has been handled; the 1 returned
      // says nothing about its outcome.
      if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(WM_COMMAND, entry.nID, 0);
      m_nKeywordPrefix = 0;
      return 1;
    case CMDKIND_SPECIAL:
      m_nKeywordPrefix = 0;
      return RunSpecialCommand(current);
    case CMDKIND_PREFIX:
      // Any non-zero value makes FindCommand join the next text to the current keyword, so the
      // prefix stays set until a command of another kind starts or ends.
      m_nKeywordPrefix = entry.nID;
      return 1;
    case CMDKIND_INTERNAL:
    case CMDKIND_PROGRAM:
      m_nKeywordPrefix = 0;
      // A null text tells RunCommand that the command is starting; an answer comes with a pointer
      // to its text.
      return RunCommand(current, nullptr);
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Ending

void CCommandHelper::ResetScratchRecords() {
  m_clLink.Reset();
  m_clMirror.Reset();
  m_clCopy.Reset();
  m_clMove.Reset();
  m_clRotateCopy.Reset();
  m_clRotate.Reset();
  m_clRefCopy.Reset();
  m_clRefPoint.Reset();
  m_clMerge.Reset();
  m_clDivide.Reset();
}

// Ends the current command and may be called while idle as well; then no cancel line is written.
// Nothing is done without a command frame.
void CCommandHelper::EndCommand(BOOL bCancel, BOOL bUnselect) {
  if (!ICommandFrame::Get()) return;
  RegisterCommands();
  ResetPrompt();
  ResetCreateState();
  // Must come before m_nStep is cleared, as the step shows whether there was a command to cancel.
  // Coming after ResetPrompt, the line stands below the last prompt in the history.
  if (bCancel && m_nStep != 0) AddHistoryLine(Text("IDS_MAIN_Canceled"));
  if (I_MainFrameBase* pServices = I_MainFrameBase::GetMySelf()) {
    pServices->SetCheckToolbarButtonImpl(ID_SNAP_MEMBER_EDGE, FALSE);
    pServices->SetCheckToolbarButtonImpl(ID_SELECT_SINGLE, TRUE);
  }
  m_nStep = 0;
  SetCurrentEntry({});
  m_bWaiting = FALSE;

  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  // A report-options pick still under way: the view's activation comes back. The record is
  // emptied with every end, so that a later command restores nothing.
  if (m_groupReport.bPicking) {
    // The saved activation is put back before the command that returns to the earlier view is
    // sent, and sending makes that view current before the rest of the ending runs.
    if (pView) pView->RestoreViewValue(m_groupReport.nSavedActivation);
    if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_ACTIVE_PREVIOUS, 0);
  }
  m_groupReport.Clear();
  ResetScratchRecords();

  if (!pView) {
    // RunEndRestore has to run on this early exit too, or a restore step left by the command would
    // stay pending.
    RunEndRestore();
    return;
  }
  if (pView->IsTempInteractionPending()) pView->EndTempInteraction();
  // The model database's point-input tool has no pause state of its own yet.
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) {
    // The input line goes back to plain text, so that the next line is read as a command and not
    // as a point.
    pEdit->ActivateParamTool(FALSE);
    pEdit->SetParamType(0, 0, 0);
  }
  m_util.ResetOsnap();

  // The flag passed on is TRUE only for a cancel while m_bCanSelectMode is off.
  if (bUnselect && CDBDoc::m_pDBDoc) {
    // The modelling and the result database share the document's one view control.
    CDBDoc::m_pDBDoc->GetViewCtrl()->UnselectAll(nullptr, (bCancel && !I_ModelBase::m_bCanSelectMode) ? TRUE : FALSE);
  }

  m_nKeywordPrefix = 0;
  if (CTrussEditMemb* pTruss = CTrussEditMemb::GetInstance(); pTruss->IsEditMode()) pTruss->SetModelingMode_Truss();
  RunEndRestore();
}

// ---------------------------------------------------------------------------------------------
// Prompts and history

void CCommandHelper::SetPrompt(std::string& prompt) {
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  // Read before the new prompt replaces it, because the old one is moved to the history below. The
  // idle prompt and an empty one are not recorded.
  const std::string previous = pEdit ? pEdit->GetPrompt() : std::string();
  const std::string idle = Text("IDS_MAIN_COMMAND_COLON");
  // This also fills the caller's own string, since the prompt is passed by reference.
  if (prompt.empty()) prompt = idle;
  if (pEdit) pEdit->SetPrompt(prompt);
  if (!previous.empty() && previous != idle) AddHistoryLine(previous);
}

void CCommandHelper::ResetPrompt() {
  if (!ICommandFrame::Get()) return;
  SetPrompt(Text("IDS_MAIN_COMMAND_COLON"));
  I_ModelBase::m_bCmdModeCusor = 0;
}

void CCommandHelper::AddHistoryLine(const std::string& text) {
  if (ICommandFrame* pFrame = ICommandFrame::Get()) pFrame->PrintMessage(0, 0, text);
}

// With m_bWaiting set, the next Enter goes to the step instead of cancelling the command. It
// covers one input only, so a step that still finds nothing selected must call this again.
int CCommandHelper::NotifyAndWaitSelection(const std::string& text) {
  GMsgOutNF(text);
  m_bWaiting = TRUE;
  return 0;
}

// ---------------------------------------------------------------------------------------------
// Selection and the command window

int CCommandHelper::GetSelectedMembers(std::vector<UINT>& keys) {
  // Cleared first, so that without a view or a document the caller gets 0 and an empty list, not
  // the keys of an earlier call.
  keys.clear();
  if (!I_ModelBase::GetCurMySelfST() || !CDBDoc::m_pDBDoc) return 0;
  CDBDoc::m_pDBDoc->GetViewCtrl()->GetAllSelectedMemb(keys);
  return static_cast<int>(keys.size());
}

void CCommandHelper::UnselectAll(int nFlag) {
  if (CDBDoc::m_pDBDoc) CDBDoc::m_pDBDoc->GetViewCtrl()->UnselectAll(nullptr, nFlag);
}

BOOL CCommandHelper::ClearSelection() {
  if (!CDBDoc::m_pDBDoc) return FALSE;
  UnselectAll(1);
  return TRUE;
}

void CCommandHelper::ResetCurParamTool() {
  // The model database's parameter tool comes with point input; nothing holds it yet.
}

CCommandLineEdit* CCommandHelper::GetCommandLineEdit() { return CCLCreateMembUtil::GetCommandLineEdit(); }

BOOL CCommandHelper::IsSectionInputPending() {
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  return pEdit ? pEdit->IsSectionNameExpected() : FALSE;
}

void CCommandHelper::SubmitInput(const std::string& text) {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->SubmitText(text);
}

void CCommandHelper::ClearInputLine() {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->SetInputText("");
}

// ---------------------------------------------------------------------------------------------
// Grouping

void CCommandHelper::OnViewPickForGrouping() {
  // Lets a pick in the view act as Enter for the grouping steps that wait for one; picks during
  // other commands are ignored.
  if (m_nCurCmdId != ID_CMD_GROUPING) return;
  if (m_nStep == 2) SubmitInput("");
  if (m_nStep == 3 && m_nSubCmd == SUBCMD_GROUP_DELETE) SubmitInput("");
  if (m_nStep == 3 && m_nSubCmd == SUBCMD_GROUP_RENAME) SubmitInput("");
}

// Call this only while no command is running: with m_nStep non-zero the text "SECTITEM" would be
// taken as an answer to the current command.
int CCommandHelper::StartSectItemCommand(int nSectKey, int nMembType) {
  m_nSectItemKey = nSectKey;
  m_nSectItemMembType = nMembType;
  m_bSectItem = true;
  m_pendingSect.Initialize();
  // The reset comes before the key and type are filled in, and both before the command starts, so
  // that its first step finds them in place.
  m_sectItem.Reset();
  m_sectItem.nSectKey = nSectKey;
  m_sectItem.nItemKind = nMembType;
  m_sectItem.bSingleSect = 1;
  // Passed as not typed, so that it also starts if its row is reserved for the program.
  return OnCommandLineInput("SECTITEM", FALSE);
}
