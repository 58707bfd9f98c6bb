/*
 * Turns one typed or picked answer of a member creation command into an input mode and a creator
 * that carries it out, and words the prompt for the next answer. ProcessInput runs
 * UpdateInputMode, whose stages read the answer as an option or a value and may change the command
 * id, the text and the mode; GetCreator then maps the mode to one of five creators. Manager and
 * creators share m_state, which holds the picked points, the segment count and the option values.
 * MakePrompt words its text from that same state, so an option added to the input stages also
 * needs its wording there.
 */
#include "clcreatemembmanager.h"

#include <algorithm>
#include <iterator>
#include <charconv>
#include <cmath>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/base/textutil.h"
#include "platform/db/classmemb.h"
#include "platform/db/classsect.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/command/clcreatemembutil.h"
#include "src/command/commandhelper.h"
#include "src/create/clcreatemembbase.h"
#include "src/create/clcreatemembby1pick.h"
#include "src/create/clcreatemembby2pick.h"
#include "src/create/clcreatemembbyarc.h"
#include "src/create/clcreatemembbymembs.h"
#include "src/create/clcreatemembbypline.h"
#include "src/create/sectdlg.h"

namespace {

// The cube sign of the unit-weight texts.
constexpr const char* kCubeSign = "³";

// Creation command id -> first input mode (121 depends on its section, see FirstMode).
struct T_FIRST_MODE {
  UINT nID;
  int nMode;
};
// An id without a row keeps mode 0, and kCreatorOfMode refuses mode 0 with the invalid-option
// message. Id 121 is left out because its first mode is chosen at run time.
constexpr T_FIRST_MODE kFirstModes[] = {
    {120, 1},  {122, 2},  {123, 2},  {124, 2},  {125, 2},  {127, 2},  {128, 14}, {129, 2},  {130, 14}, {131, 4},
    {141, 28}, {142, 28}, {143, 4},  {144, 28}, {145, 2},  {147, 2},  {148, 2},  {149, 2},  {150, 2},  {151, 4},
    {152, 23}, {153, 2},  {154, 2},  {155, 2},  {156, 14}, {157, 4},  {158, 2},  {159, 2},  {160, 2},  {161, 2},
    {162, 2},  {163, 2},  {164, 4},  {165, 2},  {167, 2},  {190, 4},  {191, 4},
};

// Input mode -> creator, for modes 0 to 37; every mode above 37 is refused.
enum ECreator { CR_NONE, CR_REFUSED, CR_2PICK, CR_1PICK, CR_ARC, CR_PLINE, CR_MEMBS };
// The position in the array is the mode number, so an entry must not be inserted or removed
// without shifting the rest. CR_NONE and CR_REFUSED both give no creator, but CR_REFUSED also
// shows a message. CR_NONE therefore suits modes whose answer is handled entirely in the manager,
// such as 10 or 27.
constexpr ECreator kCreatorOfMode[] = {
    CR_REFUSED, CR_1PICK, CR_2PICK,   CR_2PICK,   CR_PLINE,   CR_PLINE, CR_PLINE, CR_PLINE,  // 0 - 7
    CR_ARC,     CR_ARC,   CR_NONE,    CR_REFUSED, CR_NONE,    CR_NONE,  CR_2PICK, CR_2PICK,  // 8 - 15
    CR_MEMBS,   CR_NONE,  CR_NONE,    CR_REFUSED, CR_NONE,    CR_PLINE, CR_NONE,  CR_NONE,   // 16 - 23
    CR_NONE,    CR_NONE,  CR_NONE,    CR_NONE,    CR_MEMBS,   CR_REFUSED, CR_REFUSED, CR_REFUSED,  // 24 - 31
    CR_REFUSED, CR_NONE,  CR_NONE,    CR_2PICK,   CR_NONE,    CR_NONE,  // 32 - 37
};
ECreator CreatorOfMode(int nMode) {
  if (nMode < 0) return CR_NONE;
  // The bound comes from the array itself: 38 entries cover 0 to 37, so mode 38 is refused and
  // does not read past the end.
  if (nMode >= static_cast<int>(std::size(kCreatorOfMode))) return CR_REFUSED;
  return kCreatorOfMode[nMode];
}

// Prompts of the modes that ask for one value: a fixed text.
struct T_MODE_PROMPT {
  int nMode;
  const char* prompt;
};
// Modes 22, 24, 25 and 27 also ask for a value but are worded in MakePrompt, since their text
// depends on the state or on the number of picks. A mode found in neither place gets an empty
// prompt.
constexpr T_MODE_PROMPT kValuePrompts[] = {
    {10, "변경할 단면 ID 입력 또는 워크트리에서 선택 : "},
    {12, "개구부 높이 설정 : "},
    {13, "하단 거리 설정 : "},
    {18, "단차이 설정 : "},
    {20, "두께 설정 : "},
    {34, "두께 설정 : "},
    {21, "단수 설정 : "},
    {23, "조적벽 종류 선택 [벽돌(R)/ 블록(L)] : "},
    {26, "크레인 ID 설정 : "},
    {33, "J단 높이 설정 : "},
    {36, "J단 높이 설정 : "},
    {35, "간격지정 : "},
    {37, "교차시 분할 방법 [분할함(D), 분할하지 않음(UD)] : "},
};

// Line-member commands whose option A draws an arc.
constexpr UINT kArcOptionIds[] = {122, 123, 124, 127, 142, 145, 147, 148, 149, 150, 158, 163, 165, 167};

// Start prompts of the two-point modes (n = 0) by member type: a literal, or two keys joined.
struct T_START_PROMPT {
  int nType;
  // A literal takes precedence over the keys. Without one, key1 and key2 are loaded and joined by
  // a space, or key1 is loaded alone when key2 is null, as for type 101.
  const char* literal;
  const char* key1;
  const char* key2;
};
// Types 201 and 205 and the purlin and girth types are worded in MakeTwoPickPrompt before this
// table is searched, so a row for them would have no effect. Wall rows must keep the exact piece
// "호(A)/ " with its trailing space, because it is searched for and cut out when heights come from
// members.
constexpr T_START_PROMPT kTwoPickStartPrompts[] = {
    {200, nullptr, "IDS_MAIN_CMD_ARC", "IDS_MAIN_CMD_START_PT2"},
    {214, nullptr, "IDS_MAIN_CMD_BEAM2", "IDS_MAIN_CMD_START_PT2"},
    {228, nullptr, "IDS_MAIN_CMD_BEAM2", "IDS_MAIN_CMD_START_PT2"},
    {249, nullptr, "IDS_MAIN_CMD_BEAM6", "IDS_MAIN_CMD_START_PT2"},
    {250, nullptr, "IDS_MAIN_CMD_BEAM6", "IDS_MAIN_CMD_START_PT2"},
    {263, nullptr, "IDS_MAIN_CMD_BEAM3", "IDS_MAIN_CMD_START_PT2"},
    {206, nullptr, "IDS_MAIN_CMD_SECT_REG", "IDS_MAIN_CMD_START_PT2"},
    {232, nullptr, "IDS_MAIN_CMD_SECT_REG", "IDS_MAIN_CMD_START_PT2"},
    {233, nullptr, "IDS_MAIN_CMD_SECT_REG", "IDS_MAIN_CMD_START_PT2"},
    {101, nullptr, "IDS_MAIN_CMD_START_PT", nullptr},
    {215, nullptr, "IDS_MAIN_CMD_ARC", "IDS_MAIN_CMD_SELECT_START_PT"},
    {216, "시작점 지정 또는 [호(A)/ 두께 변경(T)/ 블록(L)] : ", nullptr, nullptr},
    {217, "시작점 지정 또는 [호(A)/ 두께 변경(T)] : ", nullptr, nullptr},
    {218, "시작점 지정 또는 [호(A)/ 두께 변경(T)] : ", nullptr, nullptr},
    {219, "시작점 지정 또는 [호(A)/ 두께 변경(T)/ 단위중량 변경(D)] : ", nullptr, nullptr},
    {314, "시작점 지정 또는 [호(A)/ 두께 변경(T)/ 단위중량 변경(D)] : ", nullptr, nullptr},
    {316, "시작점 지정 또는 [호(A)/ 단면변경(S)/ 단위중량 변경(D)] : ", nullptr, nullptr},
    {202, "시작점 지정 또는 [호(A)/ 단면변경(S)/ 새 단면등록(N)/ 교차 옵션(I)] : ", nullptr, nullptr},
    {302, "시작점 지정 또는 [개구부높이(H)/ 하단거리(D)] : ", nullptr, nullptr},
    {231, "시작점 지정 또는 [단면변경(S)/ 새 단면등록(N)/ 크레인 변경(C)/ 새 크레인 등록(M)] : ", nullptr, nullptr},
    {251, "시작점 지정 또는 [단면변경(S)/ 새 단면등록(N)] : ", nullptr, nullptr},
    {252, "시작점 지정 또는 [배치점(P)/ 단면변경(S)/ 새 단면등록(N)] : ", nullptr, nullptr},
};

// Rectangle prompts (mode 14, n = 0) by member type.
constexpr const char* kRectColumn =
    "첫번째 모서리 점 지정 또는 [원기둥(C)/ 배치점(P)/ 선(L)/ 다각형(PL)/ 단면변경(S)/ 새 단면등록(N)] : ";
constexpr const char* kRectSlab =
    "첫번째 모서리 점 지정 또는 [다각형(PL)/ 자동생성(G)/ 단면변경(S)/ 새 단면등록(N)/ S.O.G(O)] : ";
constexpr const char* kRectSlabOnGrade = "첫번째 모서리 점 지정 또는 [다각형(PL)/ 자동생성(G)/ 단면변경(S)/ 새 단면등록(N)] : ";
constexpr const char* kRectDeck =
    "첫번째 모서리 점 지정 또는 [다각형(PL)/ 자동생성(G)/ 단면변경(S)/ 새 단면등록(N)/ 서포트 설정(SU)/ 골방향 각도 (A)] : ";
constexpr const char* kRectOpening = "첫번째 모서리 점 지정 또는 [다각형(PL)/ 하부 2점(B)] : ";

// Arc prompts (k, mode 8 or 9): counter-clockwise wording for ids 158 and 163, the plain one else.
struct T_ARC_PROMPT {
  int k;
  int nMode;
  const char* ccw;
  const char* plain;
};
// The end point, k = 2, has no row because its wording is the same in modes 8 and 9; MakeArcPrompt
// returns it before searching here.
constexpr T_ARC_PROMPT kArcPrompts[] = {
    {0, 8, "호의 반시계방향 시작점 지정 또는 [호의 반시계방향 중심점(CE)/ 선(L)] : ",
     "호의 시작점 지정 또는 [호의 중심점(CE)/ 선(L)] : "},
    {0, 9, "호의 반시계방향 시작점 지정 : ", "호의 시작점 지정 : "},
    {1, 8, "호의 반시계방향 중간점 지정 또는 [호의 반시계방향 중심점(CE)/ 선(L)] : ",
     "호의 중간점 지정 또는 [호의 중심점(CE)/ 선(L)] : "},
    {1, 9, "호의 반시계방향 중심점 지정 : ", "호의 중심점 지정 : "},
};

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }
std::string Joined(const char* key1, const char* key2) { return Text(key1) + " " + Text(key2); }

// Read afresh at each use. It gates option T in ApplyLineOption and also picks the start prompts
// of types 201 and 205, so the prompt and the accepted options change together.
bool IsTestSwitchOn() { return CProduct::GetTestEnvValue("Ovra210") == "yes"; }

UINT TypeOf(UINT nCmdID) { return CCLCreateMembUtil::GetMembTypeOfCommand(nCmdID); }

// Null while no document is open; SectTable passes the null on, and its callers test for it.
DB_CDataBase* ModelDB() { return CDBDoc::m_pDBDoc ? CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB() : nullptr; }

CClassSect* SectTable() {
  DB_CDataBase* pDB = ModelDB();
  return pDB ? pDB->GetTable<CClassSect>() : nullptr;
}

// The section kind of the current section of a member type; 0 when it cannot be read.
int CurrentSectionKind(int nMembType) {
  CClassSect* pSect = SectTable();
  if (!pSect) return 0;
  T_SECT_D rec;
  if (!pSect->Get(pSect->GetCurSectK(nMembType), rec)) return 0;
  return rec.nKind;
}

// The whole trimmed text must be an integer. "12a" fails, yet value already holds 12 by then, so
// callers must use value on a true result alone. A number too large for int also fails.
bool ReadInt(const std::string& text, int& value) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && ptr == t.data() + t.size();
}

bool ReadFloat(const std::string& text, double& value) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  // std::from_chars does not take a leading plus sign, so it is skipped here to let "+30" read as
  // 30. The isfinite test below turns away "inf" and "nan", which from_chars would accept.
  const char* first = t.data() + (t[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(first, t.data() + t.size(), value);
  return ec == std::errc() && ptr == t.data() + t.size() && std::isfinite(value);
}

bool IsUserWallOrSlab(UINT nType) { return nType == 219 || nType == 314; }

// Runs one of the program's dialogs by its class name.
int RunNamedDialog(const char* szName, int nMembType = 0) { return RunModelPropDialog(szName, nMembType); }

}  // namespace

CCLCreateMembManager* CCLCreateMembManager::GetInstance() {
  // Built on the first call, and the constructor reads the section table, so the starting J-end
  // height comes from the model that is open at that moment.
  static CCLCreateMembManager instance;
  return &instance;
}

CCLCreateMembManager::CCLCreateMembManager() { InitState(); }

void CCLCreateMembManager::InitState() {
  // Assigned in place because the creators hold the address of m_state. If no beam section can be
  // read, or it is not concrete, the J-end height keeps the default of the fresh state.
  m_state = T_CLCREATE_STATE{};
  // The J-end height starts at the depth of the current concrete beam section.
  if (CClassSect* pSect = SectTable()) {
    T_SECT_D rec;
    if (pSect->Get(pSect->GetCurSectK(201), rec) && rec.nKind == T_SECT_D::KIND_CONCRETE) m_state.dJEndHeight = rec.dSize[0];
  }
}

void CCLCreateMembManager::ResetForTest() {
  InitState();
  m_bCommandEnded = false;
}

// ---------------------------------------------------------------------------------------------
// One answer

CCLCreateMembBase* CCLCreateMembManager::ProcessInput(UINT& nCmdID, std::string& text, int& nInputMode) {
  m_bCommandEnded = false;
  // The id and mode on entry are kept to detect below whether the answer was used up as an option.
  const UINT nCmdIn = nCmdID;
  const int nModeIn = nInputMode;
  UpdateInputMode(nCmdID, text, nInputMode);
  if (m_bCommandEnded) return nullptr;
  m_state.nInputMode = nInputMode;
  CCLCreateMembBase* pCreator = GetCreator(nInputMode);
  // An answer that changed the mode or the command was an option or a value, so it must not reach
  // the creator as a point. For example, "A" in mode 2 moves to mode 8 and the arc creator gets an
  // empty text. Options that leave both unchanged have to clear the text themselves.
  if (nInputMode != nModeIn || nCmdID != nCmdIn) text.clear();
  if (pCreator && !pCreator->InputText(nCmdID, text)) return nullptr;

  // Heights taken from members need a selection before the first point. With nothing selected, or
  // no current view, the command is set waiting and no creator is returned, so nothing is built
  // from this answer. MakePrompt makes the matching test and asks for the boundary members.
  if (m_state.bHeightByMember && m_state.arrPoints.empty() && pCreator && NeedsBoundaryMembers(nCmdID, nInputMode)) {
    std::vector<UINT> selected;
    if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(selected, 1);
    if (selected.empty()) {
      CCLCreateMembUtil().SetInputParamType(0, 0);
      CCommandHelper::GetInstance()->SetWaiting(TRUE);
      return nullptr;
    }
  }
  return pCreator;
}

bool CCLCreateMembManager::NeedsBoundaryMembers(UINT nCmdID, int nInputMode) const {
  const UINT nType = TypeOf(nCmdID);
  // Columns are covered when placed by point, rectangle or circle (1, 14, 15), walls when drawn as
  // lines or arcs (2, 8, 9), and type 252 at a single point. Outline and member-selection modes do
  // not wait for a selection. Callers test bHeightByMember themselves.
  switch (nInputMode) {
    case 1:
      return CClassMemb::IsColumn(nType, 0) || nType == 252;
    case 2:
    case 8:
    case 9:
      return CClassMemb::IsWall(nType);
    case 14:
    case 15:
      return CClassMemb::IsColumn(nType, 0);
    default:
      return false;
  }
}

CCLCreateMembBase* CCLCreateMembManager::GetCreator(int nInputMode) {
  // The creators are built once and stay for the life of the program, all bound to this object's
  // m_state. Points collected by one creator are therefore still there when an option switches to
  // another in the middle of a command.
  static CCLCreateMembBy2Pick s2Pick(&m_state);
  static CCLCreateMembBy1Pick s1Pick(&m_state);
  static CCLCreateMembByArc sArc(&m_state);
  static CCLCreateMembByPLine sPLine(&m_state);
  static CCLCreateMembByMembs sMembs(&m_state);
  switch (CreatorOfMode(nInputMode)) {
    case CR_2PICK:
      return &s2Pick;
    case CR_1PICK:
      return &s1Pick;
    case CR_ARC:
      return &sArc;
    case CR_PLINE:
      return &sPLine;
    case CR_MEMBS:
      return &sMembs;
    case CR_REFUSED:
      AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_OPTION");
      return nullptr;
    default:
      return nullptr;
  }
}

void CCLCreateMembManager::SetInitialInputMode(UINT nCmdID, int& nInputMode) {
  // Also used to restart a command after a section or crane was chosen, not just at its start.
  // Mode 0 remains when the id has no row in kFirstModes.
  nInputMode = 0;
  if (nCmdID == 121) {
    // A steel section is placed by one point, any other by a rectangle. CurrentSectionKind gives 0
    // when there is no database or record, so that case takes the rectangle unless 0 is the steel
    // kind.
    nInputMode = CurrentSectionKind(101) == T_SECT_D::KIND_STEEL ? 1 : 14;
  } else {
    for (const T_FIRST_MODE& f : kFirstModes)
      if (f.nID == nCmdID) nInputMode = f.nMode;
  }
  // The slab-on-grade choice is dropped on every restart, so it has to be made again after a
  // section is picked in mode 10.
  m_state.bSlabOnGrade = 0;
}

// ---------------------------------------------------------------------------------------------
// Options

void CCLCreateMembManager::UpdateInputMode(UINT& nCmdID, std::string& text, int& nInputMode) {
  // The switch reads options that belong to the current mode; the four stages after it run in a
  // fixed order on whatever id, text and mode the earlier ones left. Each stage looks up the
  // member type again, so an id changed by one stage counts in the next.
  const UINT nCmdIn = nCmdID;
  const UINT nType = TypeOf(nCmdID);
  const size_t n = m_state.arrPoints.size();
  CCLCreateMembUtil util;
  switch (nInputMode) {
    case 0:
      SetInitialInputMode(nCmdID, nInputMode);
      break;
    case 1:
      if (text == "L" && nType == 101) nInputMode = 2;
      break;
    case 2:
      ApplyLineOption(nCmdID, text, nInputMode);
      break;
    case 3:
      if (text == "S" && n == 2 && (nType == 261 || nType == 262)) nInputMode = 35;
      break;
    case 4:
      if (text == "A" && CClassMemb::IsSlabType_Modeling(nType) && nType != 312 && nType != 313) nInputMode = 5;
      if (text == "W" && nType == 310) nInputMode = 17;
      break;
    case 5:
      if (text == "L") nInputMode = 4;
      if (text == "CE") nInputMode = 6;
      break;
    case 8:
      if (text == "L") nInputMode = 2;
      if (text == "CE") nInputMode = 9;
      break;
    case 10:
      // Returns to the first mode of the command rather than the mode before the question, because
      // the new section may need another one: id 121 goes from 14 to 1 when a steel section is
      // chosen. An id that is not accepted leaves mode 10 in force, and the question is asked
      // again.
      if (util.SetCurrentSectionById(nCmdID, text)) SetInitialInputMode(nCmdID, nInputMode);
      break;
    case 14:
      ApplyAreaOption(nCmdID, text, nInputMode);
      break;
    case 16:
    case 28:
      ApplyFoundationOption(nCmdID, text, nInputMode);
      break;
    case 23:
      // Masonry kind: bricks go on as id 147, blocks as id 148, both drawing lines.
      if (text == "R" || text == "L") {
        nCmdID = text == "R" ? 147 : 148;
        nInputMode = 2;
      }
      break;
    case 26:
      if (util.SetCurrentCraneById(nCmdID, text)) SetInitialInputMode(nCmdID, nInputMode);
      break;
    default:
      break;
  }
  if (m_bCommandEnded) return;
  // Values are read before the command and section options, so an option such as "H", which opens
  // mode 12 in the next stage, is not taken as the height itself. The number is expected in the
  // following answer.
  ApplyValueInput(nCmdID, text, nInputMode);
  ApplyCommandOption(nCmdID, text, nInputMode, nCmdIn);
  if (m_bCommandEnded) return;
  ApplySectionOption(nCmdID, text, nInputMode);
  ApplyCloseOption(nCmdID, text, nInputMode);
}

void CCLCreateMembManager::ApplyValueInput(UINT& nCmdID, std::string& text, int& nInputMode) {
  const UINT nType = TypeOf(nCmdID);
  CCLCreateMembUtil util;
  // A length of unit 2 (or 0 for thicknesses) from the answer; 0 when it is no number.
  auto length = [&](int nUnit) {
    double v = 0.0;
    util.ParseLengthInput(text, v);
    return CUnitCtrl::ConvertCurUnitData2TgtUnit(0, nUnit, CUnitCtrl::KIND_LENGTH, v);
  };
  double value = 0.0;
  int nValue = 0;
  // Options "SU" and "A" set modes 24 and 25 just before this stage, so their own text arrives
  // here too. Neither is a valid answer to its question, so the mode stays and the user is asked.
  switch (nInputMode) {
    case 12:
      m_state.dOpeningHeight = length(2);
      nInputMode = 2;
      break;
    case 13:
      m_state.dOpeningBottom = length(2);
      nInputMode = 2;
      break;
    case 18:
      m_state.dLevelDiff = length(2);
      nInputMode = 2;
      break;
    case 33:
      m_state.dJEndHeight = length(2);
      nInputMode = 2;
      break;
    case 36:
      m_state.dJEndHeight = length(2);
      // Mode 36 was opened with two arc points already picked, so it returns to the arc in mode 8,
      // while mode 33 goes back to the line in mode 2.
      nInputMode = 8;
      break;
    case 20:
      m_state.dThickness = length(0);
      nInputMode = 2;
      break;
    case 34:
      m_state.dThickness = length(0);
      nInputMode = 4;
      break;
    case 21:
      // The mode stays at 21 and the text is kept, since the polyline creator needs the same
      // number to finish the outline. Text that is not an integer leaves the earlier step count.
      if (ReadInt(text, nValue)) m_state.nStepCount = nValue;
      break;
    case 24:
      if (text == "Y" || text == "N") {
        m_state.bSupport = text == "Y" ? 1 : 0;
        // Cleared because the mode is 14 from here on: an "N" meaning no support would otherwise
        // be read by ApplySectionOption as the option for a new section and open its dialog.
        text.clear();
        nInputMode = 14;
      }
      break;
    case 37:
      if (text == "D" || text == "UD") {
        m_state.bDivideAtCross = text == "D" ? 1 : 0;
        text.clear();
        nInputMode = 2;
      }
      break;
    case 25:
      if (text == "TP") {
        // The two points that give the angle are collected by mode 27 in this function, as that
        // mode has no creator. Any answer that is neither "TP" nor a number leaves mode 25
        // waiting.
        util.SetInputParamType(2, 3);
        nInputMode = 27;
      } else if (ReadFloat(text, value)) {
        m_state.dRibAngle = value;
        nInputMode = 14;
      }
      break;
    case 22:
      if (ReadFloat(text, value)) {
        (nType == 316 ? m_state.dSteelUnitWeight : m_state.dUnitWeight) = value;
        nInputMode = nType == 219 ? 2 : 4;
      }
      break;
    case 27: {
      // Mode 27 is passed twice. The first point is stored and becomes the base for relative
      // input; the second gives the direction and ends the mode. A snap keyword or unreadable
      // coordinates leave the stored points alone, so the same point is asked for again.
      if (m_state.arrPoints.size() > 1) break;
      if (util.RunOsnapKeyword(text)) break;
      util.ResetOsnap();
      // The current point is handed in as the starting value of pt, before the text is parsed.
      T_POINT3D pt = m_state.ptCurrent;
      std::vector<double> values;
      if (!util.ParsePointInput(text, pt, values)) {
        AfxMessageBoxKey("IDS_MAIN_COMMAND_INVALID_COOR");
        break;
      }
      if (m_state.arrPoints.empty()) {
        util.SetInputParamType(26, 3);
        m_state.ptCurrent = pt;
        // Takes complete x, y, z triples and ignores a remainder: 7 values give two points and the
        // seventh is dropped.
        for (size_t i = 0; i + 2 < values.size(); i += 3) m_state.arrPoints.push_back({values[i], values[i + 1], values[i + 2]});
        util.SetRelativeBasePoint(pt);
      } else {
        util.SetInputParamType(0, 0);
        const T_POINT3D& first = m_state.arrPoints.front();
        T_POINT3D dir{pt.x - first.x, pt.y - first.y, pt.z - first.z};
        // Only the direction matters, not the distance between the picks: from (0,0,0) to (3,4,0)
        // it becomes (0.6,0.8,0), which is then measured against the x axis in plan.
        CMathFunc::mathNormalize(dir);
        m_state.dRibAngle = CMathFunc::mathCrossAngle2D(dir, T_POINT3D{1, 0, 0});
        // The two points served the angle alone; left in place, they would count as corners of the
        // rectangle that mode 14 asks for next.
        m_state.ClearPicks();
        nInputMode = 14;
      }
      break;
    }
    default:
      break;
  }
}

void CCLCreateMembManager::ApplyCommandOption(UINT& nCmdID, std::string& text, int& nInputMode, UINT nCmdIDAtEntry) {
  const UINT nType = TypeOf(nCmdID);
  const size_t n = m_state.arrPoints.size();
  CCLCreateMembUtil util;
  if ((nCmdID == 129 || nCmdID == 130) && n == 0 && (text == "H" || text == "D")) {
    util.SetInputParamType(0, 0);
    nInputMode = text == "H" ? 12 : 13;
  }
  // The id on entry is compared because ApplyLineOption may have just turned this same "D" into id
  // 145 or 167. Without the test, one "D" would both switch the command and open the level
  // question; with it, the question needs a second "D".
  if ((nCmdID == 145 || nCmdID == 167) && text == "D" && n == 0 && nCmdIDAtEntry == nCmdID) {
    util.SetInputParamType(0, 0);
    nInputMode = 18;
  }
  // Asked during drawing, not before it: after one point the answer returns to mode 2, after two
  // to mode 8. With no point yet, "T" is the switch to these ids in ApplyLineOption.
  if ((nCmdID == 158 || nCmdID == 163) && text == "T" && nCmdIDAtEntry == nCmdID && (n == 1 || n == 2)) {
    util.SetInputParamType(0, 0);
    nInputMode = n == 1 ? 33 : 36;
  }
  if (CClassMemb::IsBeam(nType, 0) && nInputMode == 2 && text == "G") {
    // Automatic beams along the tracing lines, or sub-beams in the closed bays.
    T_MODELER2_PARAM_MEMB param;
    param.Initialize();
    if (util.FillMembParam(nCmdID, param)) {
      if (nType == 201) AutoCreateBeams(param);
      if (nType == 205) CreateSubBeamsInBays(param);
    }
    // The mode is still 2, so ProcessInput would not clear the text, and "G" would go on to the
    // creator as a point.
    text.clear();
  }
  if (nCmdID == 121 && text == "PL") {
    // Id 157 has 4 as its own first mode, so a later restart keeps to the polygon and does not
    // fall back to the rectangle of id 121.
    nInputMode = 4;
    nCmdID = 157;
  }
  if (nCmdID == 123 && text == "I") nInputMode = 37;
}

void CCLCreateMembManager::ApplySectionOption(UINT& nCmdID, std::string& text, int& nInputMode) {
  const UINT nType = TypeOf(nCmdID);
  const size_t n = m_state.arrPoints.size();
  CCLCreateMembUtil util;
  if (n == 0 && CClassMemb::IsNonStructural(nType)) {
    if (text == "T" && nType != 316) {
      util.SetInputParamType(0, 0);
      nInputMode = nType == 314 ? 34 : 20;
    }
    if (text == "S" && nType == 316) {
      util.SetInputParamType(0, 0);
      nInputMode = 10;
    }
  }
  // These two types return here whatever was typed, so the options for choosing or making a
  // section below do not apply to them.
  if (IsUserWallOrSlab(nType)) {
    if (n == 0 && text == "D") {
      util.SetInputParamType(0, 0);
      nInputMode = 22;
    }
    return;
  }
  const bool bColumn = CClassMemb::IsColumn(nType, 0) != FALSE;
  // Sections can be changed in the modes where the first point is asked for: a column by rectangle
  // or point, a slab by rectangle or outline, any other type by line. A column drawn as a line in
  // mode 2 is left out.
  const bool bSectionMode = (!bColumn && nInputMode == 2) || (bColumn && (nInputMode == 14 || nInputMode == 1)) ||
                            (CClassMemb::IsSlabType_Modeling(nType) && (nInputMode == 14 || nInputMode == 4));
  if (bSectionMode) {
    // Once a point is picked the section is fixed for the member being drawn.
    if (n != 0) return;
    int nSectType = static_cast<int>(nType);
    // Some types use the section list of another type. The switch is applied once and not followed
    // further, so 228 gives 205 although 205 itself gives 201.
    switch (nType) {
      case 306:
        nSectType = 301;
        break;
      case 214:
      case 228:
        nSectType = nType == 214 ? 201 : 205;
        break;
      case 250:
      case 249:
      case 205:
        nSectType = 201;
        break;
      default:
        break;
    }
    const bool bSect = CClassMemb::IsSectionType(nSectType) != FALSE;
    const bool bThik = CClassMemb::IsThicknessType(nSectType) != FALSE;
    if (text == "S" && (bSect || bThik)) {
      util.SetInputParamType(0, 0);
      if (nType == 101) util.ShowCurrentSettings(nCmdID, 1);
      nInputMode = 10;
    } else if (text == "N") {
      // A type that counts as both gets the thickness dialog, since that test comes first.
      if (bThik)
        RunNamedDialog("CModelPropThikDlg", nSectType);
      else if (bSect)
        RunNamedDialog("CCMSectItemDlg", nSectType);
      text.clear();
      // The dialog may have left a section of another kind as the current one, so the first mode
      // is worked out again.
      if (bColumn) SetInitialInputMode(nCmdID, nInputMode);
    } else if (text == "C" && nSectType == 231) {
      util.SetInputParamType(0, 0);
      nInputMode = 26;
    } else if (text == "M" && nSectType == 231) {
      RunNamedDialog("CCraneGirderDlg");
      text.clear();
    }
    return;
  }
  if (CClassMemb::IsFoundation(nType)) {
    // Foundations reach this point in any mode and with any number of points, unlike the types
    // above. ApplyFoundationOption has already moved mode 28 to 16 but left the text, so "S" and
    // "N" can still be read here.
    const bool bSect = CClassMemb::IsSectionType(nType) != FALSE;
    const bool bThik = CClassMemb::IsThicknessType(nType) != FALSE;
    if (text == "S" && (bSect || bThik)) {
      util.SetInputParamType(0, 0);
      util.ShowCurrentSettings(nCmdID, 1);
      nInputMode = 10;
    } else if (text == "N") {
      if (bThik)
        RunNamedDialog("CModelPropThikDlg", static_cast<int>(nType));
      else if (bSect)
        RunNamedDialog("CCMSectFounDlg", static_cast<int>(nType));
      text.clear();
      if (nCmdID == 141 || nCmdID == 142 || nCmdID == 144) SetInitialInputMode(nCmdID, nInputMode);
    }
  }
}

void CCLCreateMembManager::ApplyLineOption(UINT& nCmdID, std::string& text, int& nInputMode) {
  const UINT nType = TypeOf(nCmdID);
  const size_t n = m_state.arrPoints.size();
  // Allowed after a point was picked too: the point stays in the state, so the start of a line can
  // serve as the start of an arc. Walls with heights from members are kept to straight lines, and
  // their prompts leave the arc option out.
  if (text == "A" && !m_state.bHeightByMember &&
      std::find(std::begin(kArcOptionIds), std::end(kArcOptionIds), nCmdID) != std::end(kArcOptionIds))
    nInputMode = 8;
  // The options below change the command or the kind of picking, which would not fit points
  // already collected, so they are accepted before the first point alone.
  if (n != 0) return;
  if (text == "D") {
    if (nType == 201) nCmdID = 145;
    if (nType == 205) nCmdID = 167;
  } else if (text == "T" && IsTestSwitchOn()) {
    if (nType == 201) nCmdID = 158;
    if (nType == 205) nCmdID = 163;
  } else if (text == "MM" && (nType == 205 || nType == 261 || nType == 262)) {
    nInputMode = 3;
  } else if (text == "L" && nType == 216) {
    nCmdID = 148;
  } else if (text == "P" && nType == 252) {
    nInputMode = 1;
  }
}

void CCLCreateMembManager::ApplyAreaOption(UINT& nCmdID, std::string& text, int& nInputMode) {
  const UINT nType = TypeOf(nCmdID);
  const size_t n = m_state.arrPoints.size();
  if (nType == 101) {
    // The three switches for line, point and circle do not look at the number of points, while the
    // polygon needs an empty start.
    if (text == "L") nInputMode = 2;
    if (text == "P") nInputMode = 1;
    if (text == "C") nInputMode = 15;
    if (text == "PL" && n == 0 && nInputMode == 14) nInputMode = 4;
    return;
  }
  if (n != 0 || (nType != 301 && nType != 315 && nType != 302)) return;
  CCLCreateMembUtil util;
  if (text == "PL") {
    nInputMode = 4;
  } else if (text == "G" && nType != 302) {
    // Slabs in every closed bay of the selected members.
    std::vector<UINT> selected;
    // Without a current view the list is empty, and the call below is still made with it.
    if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(selected, 1);
    T_MODELER2_PARAM_MEMB param;
    param.Initialize();
    util.FillMembParam(nCmdID, param);
    CModeler2::Instance().TR_CreateSlabsAuto(selected, param);
    text.clear();
  } else if (text == "B" && nType == 302) {
    nInputMode = 2;
  } else if (text == "SU" && nType == 315) {
    util.SetInputParamType(0, 0);
    nInputMode = 24;
  } else if (text == "A" && nType == 315) {
    util.SetInputParamType(0, 0);
    nInputMode = 25;
  } else if (text == "O" && nType == 301 && !m_state.bSlabOnGrade) {
    // The mode remains 14, so the text is cleared by hand. From now on the prompt leaves out "O",
    // and typing it again is no longer taken as an option.
    m_state.bSlabOnGrade = 1;
    text.clear();
  }
}

void CCLCreateMembManager::ApplyFoundationOption(UINT& nCmdID, std::string& text, int& nInputMode) {
  // Any answer other than these two ends in mode 16, including the first one in mode 28. That
  // change of mode makes ProcessInput clear the text, so the answer itself is not passed to the
  // creator.
  if (TypeOf(nCmdID) == 215 && (text == "L" || text == "A"))
    nInputMode = text == "L" ? 2 : 8;
  else
    nInputMode = 16;
}

void CCLCreateMembManager::ApplyCloseOption(UINT& /*nCmdID*/, std::string& text, int& nInputMode) {
  // Runs last, when the mode is final, and covers straight edges and three-point arcs but not the
  // first arc by its centre in mode 6.
  if ((nInputMode != 4 && nInputMode != 5) || text != "C") return;
  CCLCreateMembUtil util;
  std::vector<T_LINE_G> lines;
  util.GetPolyLines(lines);
  // The outline needs an area once closed. Two straight edges and the closing one make a triangle,
  // and one arc with its chord also encloses an area, but a single straight edge would be
  // retraced.
  const bool bClose = m_state.nSegments >= 2 || (m_state.nSegments == 1 && !lines.empty() && lines.front().bCurve);
  if (!bClose || lines.empty()) return;
  T_POINT3D first;
  util.ToWorkingPoint(lines.front().p1, first);
  // The option is replaced by the first point written as typed coordinates, so the creator closes
  // the outline through its ordinary point input. The mode is unchanged, which keeps ProcessInput
  // from clearing this text.
  text = FormatC("%f,%f,%f", CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_LENGTH, first.x),
                 CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_LENGTH, first.y),
                 CUnitCtrl::ConvValueCurUnit2ModelLengthUnit(CUnitCtrl::KIND_LENGTH, first.z));
  util.SetPolyEdgeMode(1);
}

// ---------------------------------------------------------------------------------------------
// State

void CCLCreateMembManager::ResetState() {
  m_state.ClearPicks();
  CCLCreateMembUtil().ShowWallHeightDlg(FALSE);
}

void CCLCreateMembManager::UndoLastPoint() {
  // Takes back one step per call. With two points and one segment, the first call drops the second
  // point, the next lowers the segment count to 0, and the third clears the remaining point. Zero
  // points, or three and more, are left as they are.
  const size_t n = m_state.arrPoints.size();
  if (n == 2) {
    m_state.arrPoints.resize(1);
    m_state.ptCurrent = m_state.arrPoints.front();
  } else if (n == 1 && m_state.nSegments > 0) {
    --m_state.nSegments;
    m_state.ptCurrent = m_state.arrPoints.front();
  } else if (n == 1) {
    m_state.arrPoints.clear();
    m_state.nSegments = 0;
  }
}

void CCLCreateMembManager::ShowStepCountPrompt(UINT& nCmdID, const std::string& /*text*/, int& nInputMode) {
  // Replaces the fixed prompt of mode 21 by one that shows the current step count, for the two
  // stair ids and not before the outline is finished.
  if ((nCmdID != 131 && nCmdID != 164) || nInputMode != 21) return;
  CCLCreateMembUtil util;
  if (!util.IsPolyInputFinished()) return;
  util.ShowPrompt(FormatC("단수 설정<%d> : ", m_state.nStepCount));
  util.SetInputParamType(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Prompts

std::string CCLCreateMembManager::MakePrompt(UINT nCmdID, const std::string& text, int nInputMode) {
  const UINT nType = TypeOf(nCmdID);
  const int n = m_state.GetPickCount();
  int nSegments = m_state.nSegments;
  // An empty text counts one segment fewer, which decides whether closing is offered: with one
  // segment the straight-edge prompt leaves out "닫기(C)", with two it shows it. The state itself is
  // not changed, as this is a copy.
  if (text.empty() && nSegments > 0) --nSegments;

  std::string prompt;
  switch (nInputMode) {
    case 1:
      if (nType == 100) prompt = "절점 배치점 지정 : ";
      if (nType == 101) prompt = "기둥 배치점 지정 또는 [선(L)/ 단면변경(S)/ 새 단면등록(N)] : ";
      if (nType == 252) prompt = "사재 배치점 지정 : ";
      break;
    case 2:
    case 3:
      prompt = MakeTwoPickPrompt(nCmdID, n, nInputMode == 3 ? 1 : 0);
      break;
    case 4:
    case 5:
    case 6:
      prompt = MakePolylinePrompt(nCmdID, n, nInputMode - 4, nSegments);
      break;
    case 8:
    case 9:
      prompt = MakeArcPrompt(nCmdID, n, nInputMode == 8 ? 1 : 0);
      break;
    case 14:
      if (n == 0) {
        if (nType == 101)
          prompt = kRectColumn;
        else if (nType == 301)
          prompt = m_state.bSlabOnGrade ? kRectSlabOnGrade : kRectSlab;
        else if (nType == 315)
          prompt = kRectDeck;
        else if (nType == 302)
          prompt = kRectOpening;
        else
          prompt = kCreateIdlePrompt;
      } else if (n == 1) {
        prompt = "대각선 모서리 점 지정 : ";
      } else if (n == 2) {
        // Two points complete a rectangle, so the next one is asked for, this time without the
        // list of options shown at the start.
        prompt = "첫번째 모서리 점 지정 : ";
      } else {
        prompt = kCreateIdlePrompt;
      }
      break;
    case 15:
      prompt = (n == 0 || n == 2) ? "중심점 지정 : " : "반지름점 지정 : ";
      break;
    case 16:
    case 28:
      prompt = MakeMembsPrompt(nCmdID);
      break;
    case 17:
      if (nType == 310) prompt = Text("IDS_MAIN_CMD_SELECT_WALL2");
      break;
    case 22:
      prompt = FormatC("단위중량(kg/m%s) 설정 : ", kCubeSign);
      break;
    case 24:
      prompt = FormatC("시공시 서포트 [없음(N), 있음(Y)] : <%s> ", m_state.bSupport ? "있음" : "없음");
      break;
    case 25:
      prompt = FormatC("골방향 각도 또는 [2점 입력(TP)] : <%g> ", m_state.dRibAngle);
      break;
    case 27:
      prompt = Text(n == 0 ? "IDS_MAIN_CMD_FIRST_PT" : "IDS_MAIN_CMD_SECOND_PT");
      break;
    default:
      for (const T_MODE_PROMPT& p : kValuePrompts)
        if (p.nMode == nInputMode) prompt = p.prompt;
      break;
  }

  // Overrides the prompt chosen above under the same conditions that make ProcessInput wait, so
  // the user is told why no point is accepted.
  if (m_state.bHeightByMember && n == 0 && NeedsBoundaryMembers(nCmdID, nInputMode)) {
    std::vector<UINT> selected;
    if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->GetSelectedMembers(selected, 1);
    if (selected.empty()) prompt = Text("IDS_MAIN_SELECT_BOUNDARY_MEMBER");
  }
  return prompt;
}

std::string CCLCreateMembManager::MakeTwoPickPrompt(UINT nCmdID, int n, int bBetween) {
  const UINT nType = TypeOf(nCmdID);
  const bool bWall = CClassMemb::IsWall(nType) != FALSE;
  const bool bPurlinGirth = CClassMemb::IsPurlinGirth(nType) != FALSE;
  if (nType == 302 && n == 2) return kCreateIdlePrompt;
  // In mode 2 a finished line is followed by the next one from its end, so two points are worded
  // like one. Type 302 is tested before this because its input is complete at two. Between two
  // members, the counts 0 to 2 mean first member, second member and number of members.
  if (!bBetween && n == 2) n = 1;
  if (bBetween && n == 3) return kCreateIdlePrompt;

  if (n == 0) {
    std::string prompt = kCreateIdlePrompt;
    if (nType == 201) {
      prompt = Joined(IsTestSwitchOn() ? "IDS_MAIN_CMD_BEAM_NEW" : "IDS_MAIN_CMD_BEAM", "IDS_MAIN_CMD_START_PT2");
    } else if (nType == 205) {
      prompt = bBetween ? Text("IDS_MAIN_CMD_SELECT_FIRST_MEMB")
                        : Joined(IsTestSwitchOn() ? "IDS_MAIN_CMD_SBEAM_NEW" : "IDS_MAIN_CMD_SBEAM2", "IDS_MAIN_CMD_START_PT2");
    } else if (bPurlinGirth) {
      prompt = bBetween ? Text("IDS_MAIN_CMD_SELECT_FIRST_MEMB")
                        : std::string("시작점 지정 또는 [2부재간(MM)/ 단면변경(S)/ 새 단면등록(N)] : ");
    } else {
      for (const T_START_PROMPT& p : kTwoPickStartPrompts) {
        if (p.nType != static_cast<int>(nType)) continue;
        prompt = p.literal ? std::string(p.literal) : p.key2 ? Joined(p.key1, p.key2) : Text(p.key1);
        break;
      }
    }
    if (m_state.bHeightByMember && bWall) {
      const std::string arc = "호(A)/ ";
      // For type 216 the text becomes "시작점 지정 또는 [두께 변경(T)/ 블록(L)] : ". A prompt without this
      // piece is left whole.
      const size_t pos = prompt.find(arc);
      if (pos != std::string::npos) prompt.erase(pos, arc.size());
    }
    return prompt;
  }
  if (n == 1) {
    if (nType == 101 || nType == 302 || nType == 206) return "다음점 지정 : ";
    if (bWall && m_state.bHeightByMember) return "다음점 지정 : ";
    if (nType == 215) return Joined("IDS_MAIN_CMD_ARC", "IDS_MAIN_CMD_SELECT_NEXT_PT");
    if (nType == 231 || nType == 232 || nType == 233 || nType == 251 || nType == 252) return "다음점 지정 : ";
    if (bPurlinGirth) return bBetween ? "두번째 부재 선택 : " : "다음점 지정 : ";
    if (nType == 249 || nType == 250)
      return bBetween ? std::string("두번째 부재 선택 : ") : Joined("IDS_MAIN_CMD_BEAM5", "IDS_MAIN_CMD_NEXT_PT");
    return bBetween ? "두번째 부재 선택 : " : "다음점 지정 또는 [호(A)] : ";
  }
  if (n == 2) return bPurlinGirth ? "개수 지정 또는 [간격지정(S)] : " : "개수 지정 : ";
  return kCreateIdlePrompt;
}

std::string CCLCreateMembManager::MakeArcPrompt(UINT nCmdID, int n, int bThreePoint) {
  int nMode = bThreePoint ? 8 : 9;
  // Three points complete an arc, and the next one is worded as if its start were known: k becomes
  // 1 with the three-point text, even when the first arc was given by its centre.
  if (nMode == 9 && n == 3) nMode = 8;
  const int k = n == 3 ? 1 : n;
  const bool bCcw = nCmdID == 158 || nCmdID == 163;
  if (k == 2) return bCcw ? FormatC("호의 반시계방향 끝점 지정 : %s", Text("IDS_MAIN_CMD_BEAM5").c_str()) : "호의 끝점 지정 : ";
  for (const T_ARC_PROMPT& p : kArcPrompts)
    if (p.k == k && p.nMode == nMode) return bCcw ? p.ccw : p.plain;
  return std::string();
}

std::string CCLCreateMembManager::MakePolylinePrompt(UINT nCmdID, int n, int nEdgeKind, int nSegments) {
  const UINT nType = TypeOf(nCmdID);
  // The edge kind is the mode less 4: 0 straight, 1 arc through three points, 2 arc by its centre.
  // After three points the finished arc is counted as a segment and the wording moves to the next
  // edge. For mode 6 with n = 3 and no earlier segment this gives kind 1, k = 1 and nSeg = 1, so
  // closing is offered.
  if (nEdgeKind == 2 && n == 3) nEdgeKind = 1;
  if (nEdgeKind == 0 && n == 2) n = 1;
  const int k = n == 3 ? 1 : n;
  const int nSeg = n == 3 ? nSegments + 1 : nSegments;
  const bool bSlab = CClassMemb::IsSlabType_Modeling(nType) != FALSE;
  // Types 312 and 313 are outlines without the arc option, matching the test in mode 4 of
  // UpdateInputMode; the two must agree.
  const bool bSlabNoArea = bSlab && nType != 312 && nType != 313;

  if (k == 0) {
    if (nEdgeKind == 1) return "호의 시작점 지정 : ";
    if (nEdgeKind == 2) return "호의 중간점 지정 또는 [호의 중심점(CE)] : ";
    switch (nType) {
      case 301:
      case 315:
        return "시작점 지정 또는 [호(A)/ 자동생성(G)/ 단면변경(S)/ 새 단면등록(N)] : ";
      case 306:
      case 316:
        return "시작점 지정 또는 [호(A)/ 단면변경(S)/ 새 단면등록(N)] : ";
      case 302:
      case 312:
      case 313:
      case 101:
        return "시작점 지정 : ";
      case 310:
        return Joined("IDS_MAIN_CMD_ARC_WALL_THICK", "IDS_MAIN_CMD_START_PT");
      case 314:
        return "시작점 지정 또는 [호(A)/ 두께 변경(T)/ 단위중량 변경(D)] : ";
      default:
        return "시작점 지정 또는 [호(A)] : ";
    }
  }
  if (nEdgeKind == 0) {
    if (nSeg == 0) return bSlabNoArea ? "다음점 지정 또는 [호(A)] : " : "다음점 지정 : ";
    return bSlabNoArea ? "다음점 지정 또는 [호(A) / 닫기(C)] : " : "다음점 지정 또는 [닫기(C)] : ";
  }
  if (nEdgeKind == 1) {
    const bool bOptions = bSlab || nType == 101;
    if (k == 1 && nSeg == 0) return bOptions ? "호의 중간점 지정 또는 [호의 중심점(CE)/ 선(L)] : " : "호의 중간점 지정 : ";
    if (k == 1) return bOptions ? "호의 중간점 지정 또는 [호의 중심점(CE)/ 선(L) / 닫기(C)] : " : "호의 중간점 지정 또는 [닫기(C)] : ";
    if (k == 2) return "호의 끝점 지정 : ";
    return std::string();
  }
  if (nEdgeKind == 2) {
    if (k == 1) return "호의 중심점 지정 : ";
    if (k == 2) return "호의 끝점 지정 : ";
  }
  return std::string();
}

std::string CCLCreateMembManager::MakeMembsPrompt(UINT nCmdID) {
  const UINT nType = TypeOf(nCmdID);
  if (nType == 103 || nType == 104) return Joined("IDS_MAIN_CMD_SELECT_COLUMN", "IDS_MAIN_CMD_SECT_REG");
  if (nType == 215) return Joined("IDS_MAIN_CMD_SELECT_WALL", "IDS_MAIN_CMD_LINE_ARC_SECT_REG");
  return std::string();
}
