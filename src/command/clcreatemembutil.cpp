/*
 * Reads command-line text as selection keywords, snap keywords, points, lengths or undo, and
 * drives the prompt, history and polyline collector of the input line. The command frame and the
 * active model view are looked up again on each call, so no window pointer is kept here and calls
 * that only forward do nothing when the window is absent. A point answer passes through number
 * parsing, unit conversion when it was typed, and the extent check, and only then reaches the
 * caller's point and values. Keywords are compared exactly, so callers pass text already trimmed
 * and in upper case.
 */
#include "clcreatemembutil.h"

#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/textutil.h"
#include "platform/db/flagctrl.h"
#include "platform/db/modelbase.h"
#include "platform/db/modeler2.h"
#include "platform/db/unitctrl.h"
#include "src/command/commandbar.h"
#include "src/command/commandframe.h"
#include "src/command/commandlineedit.h"
#include "src/command/commandwnd.h"

namespace {

// The most points one repeated answer may make.
constexpr int kMaxRepeat = 1000;

struct T_UINT_PAIR {
  UINT nKey;
  UINT nValue;
};

// Creation command id -> member type code.
constexpr T_UINT_PAIR kMembTypeOfCommand[] = {
    {120, 100}, {121, 101}, {157, 101}, {190, 101}, {191, 101}, {122, 201}, {136, 201}, {123, 202}, {137, 202},
    {124, 205}, {138, 205}, {125, 206}, {127, 200}, {139, 200}, {128, 301}, {129, 302}, {130, 302}, {131, 306},
    {140, 102}, {141, 103}, {142, 215}, {143, 310}, {144, 104}, {145, 214}, {147, 216}, {152, 216}, {148, 217},
    {149, 218}, {150, 219}, {151, 314}, {153, 231}, {154, 232}, {155, 233}, {156, 315}, {158, 250}, {159, 251},
    {160, 252}, {161, 261}, {162, 262}, {163, 249}, {164, 316}, {165, 263}, {167, 228}, {177, 312}, {181, 313},
};

// Ties a keyword to the view method it runs and to the catalogue text shown in the history. A null
// method marks the keyword whose view call takes an argument and so cannot be held in this pointer
// type.
struct T_SELECT_KEYWORD {
  const char* keyword;
  const char* meaningKey;
  void (I_ModelBase::*apply)();
};

struct T_OSNAP_KEYWORD {
  const char* keyword;
  UINT nCode;
};

// RunOsnapKeyword and EchoOsnapKeyword both read this table, so a new row is posted and echoed
// alike. Keywords must stay three letters long, because EchoOsnapKeyword removes an earlier echo
// by a fixed length.
constexpr T_OSNAP_KEYWORD kOsnapKeywords[] = {
    {"END", OSNAP_END}, {"MID", OSNAP_MID}, {"INT", OSNAP_INT}, {"CEN", OSNAP_CEN}, {"PER", OSNAP_PER},
};

// The message is posted rather than sent, so the main window handles it after the current input
// has been dealt with. Without a main window the request is dropped.
void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->PostMessage(message, wParam, lParam);
}

// Accepts the text only if the whole of it, once trimmed, is one finite number: "12x" fails
// because parsing stops before the end, and "inf" fails the finite test. A failed read may already
// have written value (12 for "12x"), so callers read into locals first.
bool ReadDouble(const std::string& text, double& value) {
  const std::string t = calyra::Trim(text);
  if (t.empty()) return false;
  const char* first = t.data();
  if (*first == '+') ++first;  // from_chars takes no plus sign
  const char* last = t.data() + t.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && ptr == last && std::isfinite(value);
}

// Without an input line the answer counts as typed, and so gets the unit conversion.
bool IsTypedInput() {
  CCommandLineEdit* pEdit = CCLCreateMembUtil::GetCommandLineEdit();
  return !pEdit || pEdit->IsTypedInput();
}

// Meant for lengths and coordinates only; the angle of a polar answer is in degrees and must not
// go through here.
double ConvTyped(double value, bool bTyped) {
  return bTyped ? CUnitCtrl::ConvValueModelLengthUnit2CurUnit(1, value) : value;
}

// A point no building reaches (beyond the model's extent, or not finite) is no position.
bool IsInExtent(const T_POINT3D& p) {
  return CFlagCtrl::IsCoordinateInExtent(p.x) && CFlagCtrl::IsCoordinateInExtent(p.y) &&
         CFlagCtrl::IsCoordinateInExtent(p.z);
}

}  // namespace

// Looks the input line up through frame, command bar and command window. Callers must test for
// null, which also covers a frame that has no command bar yet.
CCommandLineEdit* CCLCreateMembUtil::GetCommandLineEdit() {
  ICommandFrame* pFrame = ICommandFrame::Get();
  if (!pFrame || !pFrame->GetCommandBar()) return nullptr;
  return pFrame->GetCommandBar()->GetCommandWnd()->GetCommandLineEdit();
}

// Runs the first table row whose keyword equals the text, so "al" or "AL " would not match. The
// view is changed before the history line is written, and the line is skipped without a frame
// while the result stays TRUE.
BOOL CCLCreateMembUtil::RunSelectKeyword(const std::string& text) {
  static const T_SELECT_KEYWORD kKeywords[] = {
      {"P", "IDS_MAIN_CMD_P___Sel_Previous", &I_ModelBase::SelectUsefulPrevious},
      {"LA", "IDS_MAIN_CMD_LA__Sel_Last", &I_ModelBase::SelectRecently},
      {"AL", "IDS_MAIN_CMD_AL__Sel_All", &I_ModelBase::SelectAll},
      {"RE", "IDS_MAIN_CMD_RE__Sel_Remove", nullptr},
      {"AD", "IDS_MAIN_CMD_AD__Sel_Mode_Add", &I_ModelBase::SelectModeReset},
  };
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return FALSE;
  for (const T_SELECT_KEYWORD& k : kKeywords) {
    if (text != k.keyword) continue;
    // Only RE has no method of its own and takes the other branch.
    if (k.apply)
      (pView->*k.apply)();
    else
      pView->UnselectModeRect(1);
    CCommandLineEdit* pEdit = GetCommandLineEdit();
    const std::string prompt = pEdit ? pEdit->GetPrompt() : std::string();
    if (ICommandFrame* pFrame = ICommandFrame::Get())
      pFrame->PrintMessage(0, 0, prompt + " " + text + "(" + CMsgDll::pfuncLoadStr(k.meaningKey) + ")");
    return TRUE;
  }
  return FALSE;
}

// TRUE means the keyword was recognised; the snap itself takes effect later, when the posted
// command is handled.
BOOL CCLCreateMembUtil::RunOsnapKeyword(const std::string& text) {
  for (const T_OSNAP_KEYWORD& k : kOsnapKeywords) {
    if (text != k.keyword) continue;
    PostToMainWindow(WM_COMMAND, MAKEWPARAM(ID_CMD_OSNAP, k.nCode), 0);
    return TRUE;
  }
  return FALSE;
}

// CCommandHelper::EndCommand calls this so that a snap chosen for one command does not carry over
// to the next.
void CCLCreateMembUtil::ResetOsnap() { PostToMainWindow(WM_COMMAND, MAKEWPARAM(ID_CMD_OSNAP, OSNAP_NONE), 0); }

// Several commands may share one type: 129 and 130 both give 302. As 0 is the answer for an
// unknown id, no row may use 0 as its type.
UINT CCLCreateMembUtil::GetMembTypeOfCommand(UINT nCommandID) {
  for (const T_UINT_PAIR& p : kMembTypeOfCommand)
    if (p.nKey == nCommandID) return p.nValue;
  return 0;
}

// Splits at the commas and reads each field with ReadDouble, so blanks around a number are allowed
// but an empty field, as in "1,2,", is refused. The caller's point is written only after the whole
// text has been read.
BOOL CCLCreateMembUtil::GetPosition(const std::string& text, T_POINT3D& point) {
  double v[3] = {0.0, 0.0, 0.0};
  size_t start = 0;
  int n = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // This test comes before the read so that a fourth field, as in "1,2,3,4" or "1,2,3,", is
    // refused instead of being written past the end of v.
    if (n == 3) return FALSE;
    if (!ReadDouble(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), v[n]))
      return FALSE;
    ++n;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // A single number is a length, not a point.
  if (n < 2) return FALSE;
  point = {v[0], v[1], v[2]};
  return TRUE;
}

// Any '@' or '<' sends the text to ParseRelativeInput; the rest is read as an absolute point. The
// result goes into a local first, so a refused answer leaves the caller's base point usable for
// the next try.
int CCLCreateMembUtil::ParsePointInput(const std::string& text, T_POINT3D& point, std::vector<double>& values) {
  if (text.find('@') != std::string::npos || text.find('<') != std::string::npos)
    return ParseRelativeInput(text, point, values) ? 1 : 0;
  T_POINT3D p;
  if (!GetPosition(text, p)) return 0;
  const bool bTyped = IsTypedInput();
  p = {ConvTyped(p.x, bTyped), ConvTyped(p.y, bTyped), ConvTyped(p.z, bTyped)};
  // The extent is tested after the conversion, since that is the value the caller will receive.
  if (!IsInExtent(p)) return 0;
  point = p;
  values = {point.x, point.y, point.z};
  return 1;
}

// Builds one step vector and adds it nCount times to the base. With no unit conversion, "3@100,0"
// from the origin makes x = 100, 200 and 300: values holds nine numbers and point ends at (300, 0,
// 0).
BOOL CCLCreateMembUtil::ParseRelativeInput(const std::string& textIn, T_POINT3D& point, std::vector<double>& values) {
  const std::string text = calyra::Trim(textIn);
  const T_POINT3D saved = point;
  T_POINT3D base = point;
  std::string rest;
  int nCount = 1;
  const size_t at = text.find('@');
  if (at != std::string::npos) {
    const std::string countText = calyra::Trim(text.substr(0, at));
    // No count before the '@' leaves nCount at 1, so "@5,0" makes a single step.
    if (!countText.empty()) {
      auto [ptr, ec] = std::from_chars(countText.data(), countText.data() + countText.size(), nCount);
      // The count must be a plain whole number from 1 to kMaxRepeat: "2x@", "0@" and "1001@" are
      // all refused, which also bounds the size of values.
      if (ec != std::errc() || ptr != countText.data() + countText.size() || nCount < 1 || nCount > kMaxRepeat)
        return FALSE;
    }
    rest = text.substr(at + 1);
  } else {
    rest = text;  // "d<a": polar from the origin
    base = T_POINT3D{};
  }

  const bool bTyped = IsTypedInput();
  T_POINT3D d;
  const size_t lt = rest.find('<');
  if (lt != std::string::npos) {
    double dist = 0.0, angle = 0.0;
    if (!ReadDouble(rest.substr(0, lt), dist) || !ReadDouble(rest.substr(lt + 1), angle)) {
      point = saved;
      return FALSE;
    }
    dist = ConvTyped(dist, bTyped);
    const double rad = angle * std::numbers::pi / 180.0;
    // The angle runs counter-clockwise from the x axis and the step stays in the plan: "@100<90"
    // moves 100 along y and leaves z alone.
    d = {dist * std::cos(rad), dist * std::sin(rad), 0.0};
  } else {
    if (!GetPosition(rest, d)) {
      point = saved;
      return FALSE;
    }
    // Only the step is converted; the base is used as the caller gave it.
    d = {ConvTyped(d.x, bTyped), ConvTyped(d.y, bTyped), ConvTyped(d.z, bTyped)};
  }

  // The points are gathered apart from values, so that a failure halfway through a repeat leaves
  // the caller's list as it was.
  std::vector<double> made;
  for (int i = 0; i < nCount; ++i) {
    base = {base.x + d.x, base.y + d.y, base.z + d.z};
    // Every intermediate point is tested, and one beyond the extent refuses the whole answer
    // rather than keeping the points before it.
    if (!IsInExtent(base)) {
      point = saved;
      return FALSE;
    }
    made.insert(made.end(), {base.x, base.y, base.z});
  }
  values = std::move(made);
  point = base;
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Keywords, lengths and undo

BOOL CCLCreateMembUtil::EchoOsnapKeyword(const std::string& text) {
  // The prompt is changed only for a word in the snap table, so any other answer leaves it alone.
  bool bSnap = false;
  for (const T_OSNAP_KEYWORD& k : kOsnapKeywords) bSnap = bSnap || text == k.keyword;
  if (!bSnap) return FALSE;
  std::string prompt = GetPromptText();
  // An earlier echo (" XXX of" after the prompt's colon) goes first.
  const size_t of = prompt.rfind(" of ");
  if (of != std::string::npos) {
    const size_t colon = prompt.rfind(": ", of);
    // The 8 characters are a blank, the three-letter keyword and " of ". "Point : " echoed with
    // END becomes "Point :  END of "; the erase leaves "Point : " again, so a following MID
    // replaces END instead of being added to it.
    if (colon != std::string::npos) prompt.erase(colon + 1, 8);
  }
  SetPromptText(prompt + " " + text + " of ");
  return TRUE;
}

// Sign and size are not tested, so zero and negative lengths pass and the caller must judge them.
// Unlike the point readers, a failure does overwrite value, with 0.
BOOL CCLCreateMembUtil::ParseLengthInput(const std::string& text, double& value) {
  value = 0.0;
  double v = 0.0;
  if (!ReadDouble(text, v)) return FALSE;
  value = ConvTyped(v, IsTypedInput());
  return TRUE;
}

// The listed commands step back through the polyline or the model's undo; all others can only take
// back a point of the polyline collector.
int CCLCreateMembUtil::RunUndoKeyword(const std::string* text, UINT nCmdID) {
  if (!text) return 0;
  if (*text != "U") return -1;
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  switch (nCmdID) {
    case 122:
    case 123:
    case 124:
    case 158:
    case 163:
    case 165:
      // In arc mode the last polyline point goes first, and the document's undo is not touched.
      if (pEdit && pEdit->IsPolyEdgeArcMode() && pEdit->HasPolyPointToPop()) return pEdit->PopPolyPoint();
      // With a single point in the history nothing is undone, yet the result is still 2, so the
      // keyword counts as handled.
      if (pEdit && pEdit->GetPointHistoryCount() > 1) {
        // Sent rather than posted, so the undo has finished by the time the caller gets its
        // result.
        if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
      }
      return 2;
    default:
      if (!pEdit || pEdit->GetParamToolFlag() == 0) return 3;
      if (!pEdit->HasPolyPointToPop()) return 4;
      return pEdit->PopPolyPoint();
  }
}

// ---------------------------------------------------------------------------------------------
// Prompts and history

void CCLCreateMembUtil::ShowPromptWithAnswer(const std::string& prompt, const std::string& answer) {
  // The old prompt must be read before SetPromptText replaces it, as the input line holds the only
  // copy.
  const std::string previous = GetPromptText();
  SetPromptText(prompt);
  if (!previous.empty() && previous != kCreateIdlePrompt) PrintLine(previous + " " + answer);
}

void CCLCreateMembUtil::ShowPrompt(const std::string& prompt) {
  const std::string previous = GetPromptText();
  SetPromptText(prompt);
  if (!previous.empty() && previous != kCreateIdlePrompt) PrintLine(previous);
}

void CCLCreateMembUtil::SetPromptText(const std::string& prompt) {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->SetPrompt(prompt.empty() ? kCreateIdlePrompt : prompt);
}

std::string CCLCreateMembUtil::GetPromptText() const {
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  return pEdit ? pEdit->GetPrompt() : std::string();
}

void CCLCreateMembUtil::PrintLine(const std::string& text) {
  if (ICommandFrame* pFrame = ICommandFrame::Get()) pFrame->PrintMessage(0, 0, text);
}

// Placeholders take the arguments in order, whatever their letter: "%s: %d%%" with "A" and "5"
// gives "A: 5%". A placeholder with no argument left, an unknown one or a lone '%' at the end is
// copied as it stands. Inserted arguments are not scanned again, so a name containing "%d" stays
// intact.
std::string CCLCreateMembUtil::FormatMsg(const std::string& text, std::initializer_list<std::string> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      const char c = text[i + 1];
      if (c == '%') {
        out += '%';
        ++i;
        continue;
      }
      if ((c == 's' || c == 'd' || c == 'g') && next != args.end()) {
        out += *next++;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Point input of the input line

void CCLCreateMembUtil::SetInputParamType(int nKind, int nSubKind) {
  // Kind 0 forces the sub-kind and the last argument to 0 too, so no old sub-kind lingers in plain
  // text mode. Each change, also the one to kind 0, takes the parameter tool out of its pause.
  ICommandFrame* pFrame = ICommandFrame::Get();
  if (!pFrame || !pFrame->GetCommandBar()) return;
  CCommandWnd* pWnd = pFrame->GetCommandBar()->GetCommandWnd();
  pWnd->SetParamType(nKind, nKind != 0 ? nSubKind : 0, nKind != 0 ? 1 : 0);
  pWnd->GetCommandLineEdit()->GetInputEdit().GetParamTool().SetPauseState(FALSE);
}

int CCLCreateMembUtil::GetPolyLines(std::vector<T_LINE_G>& lines) {
  // Cleared first, so that without an input line the caller gets 0 and an empty list rather than
  // its old lines.
  lines.clear();
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->GetPolyLines(lines);
  return static_cast<int>(lines.size());
}

BOOL CCLCreateMembUtil::IsPolyInputFinished() {
  CCommandLineEdit* pEdit = GetCommandLineEdit();
  return pEdit ? pEdit->IsPolyInputFinished() : FALSE;
}

void CCLCreateMembUtil::InitPolyInput(int nMode) {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->InitPolyInput(nMode);
}

void CCLCreateMembUtil::ResetPolyParamTool() {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->ResetPolyInput();
}

void CCLCreateMembUtil::SetPolyEdgeMode(int nMode) {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->SetPolyEdgeMode(nMode);
}

void CCLCreateMembUtil::SetRelativeBasePoint(const T_POINT3D& point) {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->SetRelativeBasePoint(point);
}

void CCLCreateMembUtil::ResetRelativeBasePoint() {
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->ResetRelativeBasePoint();
}

// The point must be in working-plane coordinates; one that is already global would be transformed
// twice. The result is TRUE even when there is no input line to take the point.
BOOL CCLCreateMembUtil::PushPolyPoint(const T_POINT3D& point, BOOL bRecord) {
  T_POINT3D global;
  ToGlobalPoint(point, global);
  if (CCommandLineEdit* pEdit = GetCommandLineEdit()) pEdit->PushPoint(global, bRecord);
  return TRUE;
}

void CCLCreateMembUtil::ToGlobalPoint(const T_POINT3D& point, T_POINT3D& result) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  result = pView ? pView->ToGlobalPoint(point) : point;
}

void CCLCreateMembUtil::ToWorkingPoint(const T_POINT3D& point, T_POINT3D& result) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  result = pView ? pView->ToWorkingPoint(point) : point;
}

void CCLCreateMembUtil::ResetViewSelectMode() {
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->SelectModeReset();
}

// Without a view the record is left wholly untouched, so the caller must not count on its fields
// being set.
void CCLCreateMembUtil::FillPontParam(T_MODELER2_PARAM_PONT& param) {
  I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
  if (!pView) return;
  param.nViewKind = pView->IsKVWStoryViewMode() ? 2 : 1;
  param.nStorK = 0;
  param.nReserved1 = 1;
  param.nReserved2 = 0;
  param.strName.clear();
}
