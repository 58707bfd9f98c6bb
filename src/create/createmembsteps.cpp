// The interpreter's step functions of the creation commands and its other creation members.
// They are members of CCommandHelper (declared with the interpreter) and live here, with the
// creation manager they drive; the interpreter calls them and never includes this folder.
#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandframe.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembmanager.h"

namespace {

// Input modes the step functions look at.
constexpr int kModeSectionId = 10;
constexpr int kModeStepCount = 21;
// At this mode the creator gets "MembWait" in place of the answer, and the command is left
// waiting.
constexpr int kModeFoundationWait = 28;
constexpr int kModeFoundationMembs = 16;
// Both 7 and 17 interrupt the mat to ask its end distance, 7 at once and 17 at the next answer.
constexpr int kModeMatClosed = 7;
constexpr int kModeMatUnderWalls = 17;
constexpr int kModeMatOutline = 4;

// The story whose height is the pedestal depth until one is typed: the model's base story.
constexpr UINT kBaseStoryKey = 200000;

// Line-member commands: their picked points make the input line's point history.
bool IsLineMemberCommandId(UINT nID) {
  return nID == 122 || nID == 123 || nID == 124 || nID == 158 || nID == 163 || nID == 165;
}

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// Null without an open document; the mat and pedestal commands test for it before doing anything.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

// A catalogue text with one "%d": the length rounded to a whole number.
std::string FormatLength(const char* key, double dValue) {
  // lround takes halves away from zero: 149.6 gives 150 and 2.5 gives 3.
  return CCLCreateMembUtil::FormatMsg(Text(key), {FormatC("%ld", std::lround(dValue))});
}

// The input line's point history follows the line-member commands: a picked point stored in
// working coordinates, and a point taken back or forward becomes the chain's start again.
void InstallPointHooks() {
  CCommandInputEdit::PointHooks hooks;
  // The hook reads the step and the command id when it is called, so one installation follows
  // whatever command is running.
  hooks.isLineMemberCommand = [] {
    const CCommandHelper* h = CCommandHelper::GetInstance();
    return h->GetStep() != 0 && IsLineMemberCommandId(h->GetCurrentCommandId());
  };
  hooks.setCreationPoint = [](const T_POINT3D& pt) { CCommandHelper::GetInstance()->ReplaceFirstPickedPoint(pt); };
  hooks.toStored = [](const T_POINT3D& pt) {
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    // Without a current view the point passes unchanged, here and in the way back below.
    return pView ? pView->ToWorkingPoint(pt) : pt;
  };
  hooks.fromStored = [](const T_POINT3D& pt) {
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    return pView ? pView->ToGlobalPoint(pt) : pt;
  };
  CCommandInputEdit::SetPointHooks(std::move(hooks));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creation state seen from the interpreter

void CCommandHelper::ResetCreateState() { CCLCreateMembManager::GetInstance()->ResetState(); }

void CCommandHelper::SetCreatePromptDefault() {
  T_CLCREATE_STATE state;
  CCLCreateMembManager::GetInstance()->GetState(state);
  // Steps 24 and 25 offer the current setting as the default answer, Y or N for the support and
  // the angle in short form, so 45.0 is offered as 45. At other steps the default is left alone.
  if (m_nStep == 24) {
    SetEnterDefault(state.bSupport == 1 ? "Y" : "N");
  } else if (m_nStep == 25) {
    SetEnterDefault(FormatC("%g", state.dRibAngle));
  }
}

void CCommandHelper::SetCreateHeightByMember(int nValue) {
  CCLCreateMembManager* pManager = CCLCreateMembManager::GetInstance();
  T_CLCREATE_STATE state;
  pManager->GetState(state);
  // An unchanged value stops here, so the running command is not run again for nothing.
  if (state.bHeightByMember == nValue) return;
  state.bHeightByMember = nValue;
  pManager->SetState(state);
  // The current step shows its prompt anew.
  T_COMMAND_HELP_INFO current = GetCurrentEntry();
  if (current.nID != 0 && m_nStep != 0) {
    const std::string empty;
    RunCommand(current, &empty);
  }
}

void CCommandHelper::ReplaceFirstPickedPoint(const T_POINT3D& point) {
  T_CLCREATE_STATE* pState = CCLCreateMembManager::GetInstance()->GetStatePtr();
  // Only a chain with exactly one pick gets a new start; with none, or with two or more, the
  // points stay as they are.
  if (pState->GetPickCount() == 1) pState->arrPoints = {point};
}

// ---------------------------------------------------------------------------------------------
// Member creation

int CCommandHelper::CmdCreateMemb(const std::string* pText) {
  // Installed anew at each call, which changes nothing because the hooks hold no state of their
  // own.
  InstallPointHooks();
  CCLCreateMembManager* pManager = CCLCreateMembManager::GetInstance();
  std::string text = pText ? *pText : std::string();
  // The undo handling gets the address of text and may change it, while the foundation test
  // further down needs the answer as typed.
  const std::string original = text;

  // Undo comes before ProcessInput so that its keyword is not taken for an answer. Result 1
  // removes the last point and shows the same step's prompt again; results 2 to 4 need nothing
  // more here.
  const int nUndo = m_util.RunUndoKeyword(pText ? &text : nullptr, m_nCurCmdId);
  if (nUndo == 1) {
    pManager->UndoLastPoint();
    text.clear();
    m_util.ShowPrompt(pManager->MakePrompt(m_nCurCmdId, text, m_nStep));
    return 1;
  }
  if (nUndo == 2 || nUndo == 3 || nUndo == 4) return 1;

  CCommandLineEdit* pEdit = GetCommandLineEdit();
  if (text == "C" && pEdit) pEdit->SetTypedInput(TRUE);

  // The manager may change the id and the mode; it may also end the command itself.
  UINT nCmdID = m_nCurCmdId;
  int nMode = m_nStep;
  CCLCreateMembBase* pCreator = pManager->ProcessInput(nCmdID, text, nMode);
  // Tested before the id and the step are written back, so that an ended command is not revived by
  // the local copies.
  if (pManager->IsCommandEnded()) return 0;
  m_nCurCmdId = nCmdID;
  m_nStep = nMode;
  if (m_util.EchoOsnapKeyword(text)) return 1;

  const std::string prompt = pManager->MakePrompt(m_nCurCmdId, text, m_nStep);
  if (m_nStep == kModeSectionId && pEdit) pEdit->SetSectionNameExpected(TRUE);
  m_util.ShowPrompt(prompt);

  const UINT nType = CCLCreateMembUtil::GetMembTypeOfCommand(m_nCurCmdId);
  T_CLCREATE_STATE state;
  pManager->GetState(state);
  // Walls pass at any step, columns and type 252 at any step but 2. For them the call gets TRUE
  // when a creator is ready and the stored by-member setting otherwise; other types get FALSE.
  if (CClassMemb::IsWall(nType) || (CClassMemb::IsColumn(nType, 0) && m_nStep != 2) || (nType == 252 && m_nStep != 2))
    m_util.ShowWallHeightDlg(pCreator ? TRUE : state.bHeightByMember);
  else
    m_util.ShowWallHeightDlg(FALSE);

  SetCreatePromptDefault();
  // Without a creator the answer only moved the prompt on; the command stays active, hence 1.
  if (!pCreator) return 1;

  std::string creatorText = text;
  // Step 28 replaces the answer whatever it was. Step 16 does so only for S and N, and for type
  // 215 also for L and A; an L under another type reaches the creator as text.
  if (m_nStep == kModeFoundationWait) {
    creatorText = "MembWait";
  } else if (m_nStep == kModeFoundationMembs && !original.empty()) {
    if (original == "S" || original == "N" || (nType == 215 && (original == "L" || original == "A")))
      creatorText = "MembWait";
  }

  const int nResult = pCreator->Execute(m_nCurCmdId, creatorText, nullptr);
  if (m_nCurCmdId == 0) {
    // The creator ended the command.
    m_nStep = 0;
    return nResult;
  }
  if (nResult == 0 && nType == 231) {
    // A crane girder that could not be made starts over from its current mode.
    pManager->ResetState();
    CmdCreateMemb(nullptr);
  }
  // The creator may have moved its mode on while executing, so the step is read back before the
  // prompt and the wait test use it.
  m_nStep = pCreator->GetInputMode();
  pManager->ShowStepCountPrompt(m_nCurCmdId, text, m_nStep);
  if (m_nStep == kModeStepCount || m_nStep == kModeFoundationWait) m_bWaiting = TRUE;
  m_util.ResetViewSelectMode();
  return nResult;
}

// ---------------------------------------------------------------------------------------------
// Mat foundation (FM)

int CCommandHelper::CmdCreateFounMat(const std::string* pText) {
  if (!CDBDoc::m_pDBDoc || !ModelDB()) return 0;
  // Cleared at every entry; the branches that wait for the user set it again.
  m_bWaiting = FALSE;
  // Steps 0, 4, 5, 10 and 11 hand the answer to CmdCreateMemb, while 1 and 2 ask the end distance.
  // For a closed outline: mode 7 is saved, step 1 prompts and leaves 2, the next answer is the
  // distance, the creator runs with the saved mode, and the step returns to 4 for the next mat.
  switch (m_nStep) {
    case 0:
      m_nStep = kModeMatOutline;
      return CmdCreateMemb(pText) ? 1 : 0;
    case 4:
    case 5:
      if (!CmdCreateMemb(pText)) return 0;
      if (m_nStep == kModeMatUnderWalls || m_nStep == kModeMatClosed) {
        m_util.SetInputParamType(0, 0);
        // The mode must be saved because m_nStep serves as 1 and 2 during the question; step 2
        // takes it up again.
        m_nSavedMode = m_nStep;
        m_nStep = 1;
        m_bWaiting = TRUE;
        // A closed outline asks the end distance at once.
        if (m_nSavedMode == kModeMatClosed) return CmdCreateFounMat(pText);
        return 1;
      }
      if (m_nStep == 10 || m_nStep == 11) m_util.SetInputParamType(0, 0);
      return 1;
    case 10:
    case 11:
      if (!CmdCreateMemb(pText)) return 0;
      m_nStep = kModeMatOutline;
      return 1;
    case 1:
      SetPrompt(FormatLength("IDS_MAIN_CMD_NOTIFY_CUR_ENDDIST_d",
                             CUnitCtrl::ConvValueTgtUnit2ModelLengthUnit(0, 2, CUnitCtrl::KIND_LENGTH, m_dMatEndDist)));
      m_bWaiting = TRUE;
      // The answer that led here is not read, so callers may pass their old text on; step 2 reads
      // the next one.
      m_nStep = 2;
      return 1;
    case 2: {
      const std::string text = pText ? *pText : std::string();
      double dDist = 0.0;
      // An empty answer keeps the last distance. It is held in the target unit and converted to
      // the current one here, while a typed value is converted the other way and kept for the next
      // mat.
      if (text.empty()) {
        dDist = CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 2, CUnitCtrl::KIND_LENGTH, m_dMatEndDist);
      } else {
        // Unreadable text leaves the step at 2, so the next answer is tried here again. A negative
        // distance goes back to step 1, which shows the kept distance once more; zero is accepted.
        if (!m_util.ParseLengthInput(text, dDist)) {
          AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_DISTANCE");
          return 1;
        }
        if (dDist < 0) {
          AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_DISTANCE");
          m_nStep = 1;
          return CmdCreateFounMat(pText);
        }
        m_dMatEndDist = CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 2, CUnitCtrl::KIND_LENGTH, dDist);
      }
      // A saved 17 goes on as 16, whereas a saved 7 is used as it is.
      m_nStep = m_nSavedMode == kModeMatUnderWalls ? kModeFoundationMembs : m_nSavedMode;
      // The manager takes answers as text, so the distance is handed over like a typed one, 250.0
      // as "250".
      std::string value = FormatC("%g", dDist);
      UINT nCmdID = m_nCurCmdId;
      int nMode = m_nStep;
      CCLCreateMembManager* pManager = CCLCreateMembManager::GetInstance();
      CCLCreateMembBase* pCreator = pManager->ProcessInput(nCmdID, value, nMode);
      if (pManager->IsCommandEnded()) return 0;
      m_nStep = nMode;
      if (!pCreator) return 1;
      pCreator->Execute(nCmdID, value, nullptr);
      pCreator->Reset();
      // A cleared id means the creator ended the command, so no further outline is started.
      if (m_nCurCmdId == 0) {
        m_nStep = 0;
        return 0;
      }
      m_bWaiting = FALSE;
      m_nStep = kModeMatOutline;
      // An empty answer at mode 4 opens the next outline, so mats can be drawn one after another.
      const std::string empty;
      return CmdCreateMemb(&empty) ? 1 : 0;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------------------------
// Pedestals (PD)

int CCommandHelper::CmdCreatePedestal(const std::string* pText) {
  DB_CDataBase* pDB = ModelDB();
  if (!ICommandFrame::Get() || !pDB) return 0;
  // The steps are 1 depth and selection prompt, 2 selection or D, 3 depth prompt, 4 typed depth. D
  // at step 2 runs through 3 at once and leaves 4; the depth typed then returns through 1, which
  // shows it and leaves 2.
  if (m_nStep == 0) m_nStep = 1;
  double dDepth = 0.0;
  // Until a depth is typed it is read from the base story at each call, and is 0 without that
  // story; step 2 refuses 0.
  if (!m_bPedestalDepthSet) {
    T_STOR_D story;
    dDepth = pDB->GetClassStor()->Get(kBaseStoryKey, story) ? story.dHeight : 0.0;
    m_dPedestalDepth = dDepth;
  } else {
    // The sign of a typed depth is dropped, so -500 counts as 500.
    dDepth = std::fabs(CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 2, CUnitCtrl::KIND_LENGTH, m_dPedestalDepth));
  }
  const std::string text = pText ? *pText : std::string();
  switch (m_nStep) {
    case 1:
      SetPrompt(FormatLength("IDS_MAIN_CMD_NOTIFY_CUR_PEDESTAL_DEPTH_d",
                             CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_LENGTH, dDepth)));
      SetPrompt(Text("IDS_MAIN_Select_Column2") + " " + Text("IDS_MAIN_CMD_SPECIFY_DEPTH_OPT"));
      m_nStep = 2;
      m_bWaiting = TRUE;
      return 1;
    case 2: {
      m_bWaiting = FALSE;
      if (text == "D") {
        m_nStep = 3;
        return CmdCreatePedestal(pText);
      }
      I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
      if (!pView) return 0;
      m_aSelMemb.clear();
      pView->GetSelectedMembers(m_aSelMemb, 1);
      // The selection is narrowed to type 101 first, so one holding only other members counts as
      // empty and the prompt comes again.
      pDB->GetClassMemb()->FilterByMembType(101, m_aSelMemb);
      if (m_aSelMemb.empty()) {
        AfxMessageBoxKey("IDS_MAIN_COMMAND_COLUMN_ISNOT_SELECTED");
        m_nStep = 1;
        return CmdCreatePedestal(pText);
      }
      if (dDepth <= 0.0) {
        AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_HEIGHT");
        m_nStep = 1;
        return CmdCreatePedestal(pText);
      }
      // Only a successful creation clears the view's selection; after a failed one the members
      // stay selected.
      if (CModeler2::Instance().TR_CreatePedestals(m_aSelMemb, dDepth)) {
        CViewCtrl* pViewCtrl = pDB->GetViewCtrl();
        if (!pViewCtrl) return 0;
        pViewCtrl->UnselectAll(nullptr, 1);
      }
      ResetPrompt();
      ResetCurParamTool();
      m_aSelMemb.clear();
      m_nStep = 0;
      return 1;
    }
    case 3:
      SetPrompt(Text("IDS_MAIN_CMD_SPECIFY_DEPTH"));
      m_nStep = 4;
      return 1;
    case 4: {
      // No answer asks again: step 3 shows its prompt and puts the step back to 4.
      if (!pText || text.empty()) {
        m_nStep = 3;
        return CmdCreatePedestal(nullptr);
      }
      double dValue = 0.0;
      m_util.ParseLengthInput(text, dValue);
      m_dPedestalDepth = CUnitCtrl::ConvertCurUnitData2TgtUnit(0, 2, CUnitCtrl::KIND_LENGTH, dValue);
      // From here on the typed depth wins over the story's height, in later runs too. This call's
      // dDepth is still the old one; the call below works it out anew before step 1 shows it.
      m_bPedestalDepthSet = 1;
      m_nStep = 1;
      return CmdCreatePedestal(pText);
    }
    default:
      return 0;
  }
}
