/*
 * Holds the command line's input text with its selection and caret, and gives the edit control
 * just a part of it when the text is long. Edits from the control come in through SyncFromEdit,
 * and changes made here go out through ShowInEdit; both work on the same part start and length, so
 * these must match what the control holds. Enter, Space and view picks end the input by a message
 * to the line's parent, while cancelling goes to the interpreter through a replaceable port.
 * Points picked for line members are also kept in a history that the back and forward view updates
 * walk through.
 */
#include "commandinputedit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/appprofile.h"
#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "platform/db/viewctrl.h"
#include "src/command/commandhelper.h"
#include "src/command/commandlineedit.h"
#include "src/common/regmsgs.h"

namespace {

// The hooks start out empty, so each use tests its hook before calling it.
CCommandInputEdit::PointHooks& Hooks() {
  static CCommandInputEdit::PointHooks h;
  return h;
}

}  // namespace

std::string GetAppProfileSection(const std::string& section) {
  return GetAppProfileKey(section);
}

// The value is stored as a decimal COLORREF: "255" reads as 0x0000FF, which is pure red. A missing
// or empty value gives the default, but text that does not begin with a number reads as 0, black.
COLORREF ReadDispOptColor(const std::string& valueName, COLORREF crDefault) {
  const std::string value = CRegistry::GetProfileStringW(GetAppProfileSection("DispOpt-Color"), valueName, "");
  if (value.empty()) return crDefault;
  return static_cast<COLORREF>(std::strtoul(value.c_str(), nullptr, 10));
}

int CCommandInterpreterPort::OnCommandLineInput(const std::string& text, BOOL bTyped) {
  return CCommandHelper::GetInstance()->OnCommandLineInput(text, bTyped);
}

void CCommandInterpreterPort::EndCommand(BOOL bCancel, BOOL bUnselect) {
  CCommandHelper::GetInstance()->EndCommand(bCancel, bUnselect);
}

namespace {
CCommandInterpreterPort*& Port() {
  static CCommandInterpreterPort* p = nullptr;
  return p;
}
}  // namespace

// A port installed with Set wins, and Set(nullptr) brings the built-in one back. The pointer is
// only borrowed, so an installed port must stay alive until it is replaced.
CCommandInterpreterPort* CCommandInterpreterPort::Get() {
  static CCommandInterpreterPort interpreter;
  return Port() ? Port() : &interpreter;
}

void CCommandInterpreterPort::Set(CCommandInterpreterPort* pPort) { Port() = pPort; }

void CCommandInputEdit::SetPointHooks(PointHooks hooks) { Hooks() = std::move(hooks); }

CCommandInputEdit::CCommandInputEdit() : m_crBack(ReadCommandBackground()) { IViewCommandLine::Set(this); }

CCommandInputEdit::~CCommandInputEdit() {
  // The current tool may point at this object's own member, so it must be released before that
  // member goes. A tool that someone else made current is left alone.
  if (m_bParamToolActive && CParamTool::GetCurParamTool() == &m_tool) CParamTool::ResetCurParamTool();
}

// The default 16763080 is 0xFFC8C8, in COLORREF order blue 255, green 200 and red 200: a light
// blue.
COLORREF CCommandInputEdit::ReadCommandBackground() { return ReadDispOptColor("View\tCommand Background", 16763080); }

// ---------------------------------------------------------------------------------------------
// Text

void CCommandInputEdit::SetView(ICommandInputView* pView) {
  m_pView = pView;
  if (m_pView) ShowInEdit(true);
}

void CCommandInputEdit::SetText(const std::string& text) {
  m_text = ToCmdText(text);
  // Positions count CmdText characters, not bytes of the string. They are clamped rather than
  // reset: a caret at 8 lands on 3 when the new text has three characters.
  const int n = GetLength();
  m_nSelStart = std::min(m_nSelStart, n);
  m_nSelEnd = std::min(m_nSelEnd, n);
  m_nCaret = std::min(m_nCaret, n);
  TextChanged(true);
}

// A position outside the text means its end, so SetSel(0, -1) selects everything. nStart may lie
// after nEnd: it is the anchor, and the caret goes to nEnd.
void CCommandInputEdit::SetSel(int nStart, int nEnd) {
  const int n = GetLength();
  m_nSelStart = (nStart < 0 || nStart > n) ? n : nStart;
  m_nSelEnd = (nEnd < 0 || nEnd > n) ? n : nEnd;
  m_nCaret = m_nSelEnd;
  ShowInEdit(false);
  if (m_pLine) m_pLine->OnInputChanged();
}

void CCommandInputEdit::GetSel(int& nStart, int& nEnd) const {
  nStart = std::min(m_nSelStart, m_nSelEnd);
  nEnd = std::max(m_nSelStart, m_nSelEnd);
}

void CCommandInputEdit::ReplaceSel(const std::string& text) {
  int s = 0, e = 0;
  GetSel(s, e);
  const CmdText add = ToCmdText(text);
  m_text.replace(static_cast<size_t>(s), static_cast<size_t>(e - s), add);
  // The part the control holds keeps its start and takes the change.
  const int delta = static_cast<int>(add.size()) - (e - s);
  // With a part of 100 characters from 100 on, replacing 120 to 125 by two characters gives delta
  // -3 and a part length of 97. Without this the part's end would no longer match the same text.
  if (s >= m_nPartStart && e <= m_nPartStart + m_nPartLength) m_nPartLength += delta;
  m_nSelStart = m_nSelEnd = m_nCaret = s + static_cast<int>(add.size());
  TextChanged(true);
}

void CCommandInputEdit::SyncFromEdit(const std::string& text, int nSelStart, int nSelEnd, int nCaret) {
  // The control's text is the part it holds: the rest of the text stays as it was.
  const CmdText part = ToCmdText(text);
  // The stored part is clamped to the text first, so the replace below cannot run past its end.
  const int n = GetLength();
  const int start = std::min(m_nPartStart, n);
  const int length = std::clamp(m_nPartLength, 0, n - start);
  const int size = static_cast<int>(part.size());
  // The control counts from the start of its part. With the part starting at 100, a control
  // selection of 5 to 8 with the caret at 5 becomes 105 to 108, caret 105 and anchor 108.
  const int lo = start + std::clamp(std::min(nSelStart, nSelEnd), 0, size);
  const int hi = start + std::clamp(std::max(nSelStart, nSelEnd), 0, size);
  const int caret = start + std::clamp(nCaret, 0, size);
  // The anchor is the end of the selection the caret is not at.
  const int anchor = caret == lo ? hi : lo;
  // The control reports at every key, most often nothing new.
  const bool bSame = m_nPartLength == size && length == size && caret == m_nCaret && anchor == m_nSelStart &&
                     caret == m_nSelEnd &&
                     m_text.compare(static_cast<size_t>(start), static_cast<size_t>(length), part) == 0;
  if (bSame) return;
  m_text.replace(static_cast<size_t>(start), static_cast<size_t>(length), part);
  m_nPartStart = start;
  m_nPartLength = size;
  m_nCaret = caret;
  m_nSelStart = anchor;
  m_nSelEnd = caret;
  // The control already shows this text, so only the line is told; nothing is written back to the
  // control.
  TextChanged(false);
}

void CCommandInputEdit::TextChanged(bool bToView) {
  if (bToView) ShowInEdit(true);
  if (m_pLine) m_pLine->OnInputChanged();
}

// ---------------------------------------------------------------------------------------------
// The part of the text the edit control holds

bool CCommandInputEdit::IsPartGood(int nStart, int nEnd) const {
  const int n = GetLength();
  int lo = 0, hi = 0;
  GetSel(lo, hi);
  // The whole selection must lie inside the part, because the control cannot show a selection in
  // text it does not hold.
  if (nStart < 0 || nEnd > n || nStart > lo || nEnd < hi) return false;
  // The margin is asked for only on a side where more text follows; at the real start or end of
  // the text none is needed.
  if (nStart > 0 && lo - nStart < kEditPartMargin) return false;
  if (nEnd < n && nEnd - hi < kEditPartMargin) return false;
  // Limits the part's growth while typing: beyond the selection it may hold at most kEditPartSlack
  // characters.
  return nEnd - nStart <= hi - lo + kEditPartSlack;
}

void CCommandInputEdit::ChoosePart(int& nStart, int& nEnd) const {
  const int n = GetLength();
  if (n <= kEditPartSlack) {
    nStart = 0;
    nEnd = n;
    return;
  }
  int lo = 0, hi = 0;
  GetSel(lo, hi);
  // For the result to pass IsPartGood, kEditPartSide must be at least kEditPartMargin and twice
  // kEditPartSide at most kEditPartSlack. Otherwise the part would be chosen and written anew at
  // every check.
  nStart = std::max(0, lo - kEditPartSide);
  nEnd = std::min(n, hi + kEditPartSide);
}

void CCommandInputEdit::ShowPart(int nStart, int nEnd) {
  m_nPartStart = nStart;
  m_nPartLength = nEnd - nStart;
  if (!m_pView) return;
  // Text before selection: the selection offsets count within the new part.
  m_pView->SetEditText(FromCmdText(m_text.substr(static_cast<size_t>(nStart), static_cast<size_t>(m_nPartLength))));
  m_pView->SetEditSelection(m_nSelStart - nStart, m_nSelEnd - nStart);
}

void CCommandInputEdit::ShowInEdit(bool bText) {
  const int n = GetLength();
  if (!m_pView) {
    // Without a control, whoever reports an edit reports the whole text.
    m_nPartStart = 0;
    m_nPartLength = n;
    return;
  }
  // The text may have become shorter since the part was set, so both ends are clamped before the
  // part is judged.
  int s = std::min(m_nPartStart, n);
  int e = std::clamp(m_nPartStart + m_nPartLength, s, n);
  if (!IsPartGood(s, e)) ChoosePart(s, e);
  // The control's text is rewritten only when it changed or the part moved; a mere selection
  // change within a good part just moves the selection.
  if (bText || s != m_nPartStart || e - s != m_nPartLength) {
    ShowPart(s, e);
    return;
  }
  if (m_pView) m_pView->SetEditSelection(m_nSelStart - s, m_nSelEnd - s);
}

// Does the work put off while the input method was composing: first the key that OnEditKey kept,
// then the choice of a new part.
void CCommandInputEdit::KeepEditPart() {
  if (!m_pView || m_pView->IsEditComposing()) return;
  if (m_bPendingKey) {
    // Cleared before the call, so the kept key runs once.
    m_bPendingKey = false;
    OnEditKey(m_pendingKey, m_bPendingShift);
  }
  // Read after the kept key has run, since that key can move the part.
  int s = m_nPartStart, e = m_nPartStart + m_nPartLength;
  if (IsPartGood(s, e)) return;
  ChoosePart(s, e);
  ShowPart(s, e);
}

// True means the key was carried out here on the whole text; false leaves it to the control, if
// need be after the part was widened for it.
bool CCommandInputEdit::OnEditKey(EInputEditKey key, bool bShift) {
  const int n = GetLength();
  const int partEnd = m_nPartStart + m_nPartLength;
  const bool bComposing = m_pView && m_pView->IsEditComposing();
  if (bComposing) {
    // The input method ends its text with this key, in the control: the control handles the
    // key within its part and the line finishes it once the text is in.
    const bool bReaches = key == EInputEditKey::Home        ? m_nPartStart == 0
                          : key == EInputEditKey::End       ? partEnd == n
                          : key == EInputEditKey::SelectAll ? m_nPartStart == 0 && partEnd == n
                                                            : true;
    if (!bReaches) {
      m_bPendingKey = true;
      m_pendingKey = key;
      m_bPendingShift = bShift;
    }
    return false;
  }
  switch (key) {
    case EInputEditKey::Home:
    case EInputEditKey::End: {
      const int p = key == EInputEditKey::Home ? 0 : n;
      // With Shift the anchor stays: from anchor 40, Shift+Home selects 40 back to 0 with the
      // caret at 0.
      SetSel(bShift ? m_nSelStart : p, p);
      return true;
    }
    case EInputEditKey::SelectAll:
      SetSel(0, -1);
      return true;
    case EInputEditKey::WordBack:
      // Where a word starts the control tells by its own rules: it gets all the text before.
      if (m_nPartStart > 0) ShowPart(0, partEnd);
      return false;
    case EInputEditKey::WordForward:
      // The mirror case: the control gets all the text after the part, so that it can find the
      // next word.
      if (partEnd < n) ShowPart(m_nPartStart, n);
      return false;
  }
  return false;
}

void CCommandInputEdit::SendEndInput() {
  if (m_pLine) m_pLine->SendToParent(WM_COMMANDINPUT_END_INPUT, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Keys

bool CCommandInputEdit::PreTranslateKeyDown(UINT nChar) {
  if (nChar != VK_ESCAPE) return false;
  CancelInput(TRUE);
  return true;
}

// Returns true only for keys that go on to edit the text. Ctrl alone, Enter, Space and ESC answer
// false.
bool CCommandInputEdit::OnKeyDown(UINT nChar) {
  // Leaves before the pause state and the ESC flag are touched, so pressing Ctrl changes neither.
  if (nChar == VK_CONTROL) return false;
  m_tool.SetPauseState(nChar == VK_ESCAPE ? FALSE : TRUE);
  if (m_pView && !m_pView->IsEditVisible()) ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, kCmdFocusCommandPane, 0);
  m_bEscPressed = FALSE;
  if (nChar == VK_RETURN || nChar == VK_SPACE) {
    // Set before the message goes out, as it tells typed input from a pick, for which
    // OnPickFinished sets it to FALSE.
    m_bTypedInput = TRUE;
    SendEndInput();
    return false;
  }
  if (nChar == VK_ESCAPE) {
    m_bEscPressed = TRUE;
    // ESC has two modes: normally it cancels the running command, but with m_bEscEndsInput it
    // sends an empty answer and does not call EndCommand here.
    if (!m_bEscEndsInput) CancelInput(TRUE);
    I_ModelBase::m_bCanSelectMode = true;
    I_ModelBase::SetMembDirectEditMode(0);
    if (!m_bEscEndsInput) return false;
    // ESC only ends the input: the answer is an empty text, the selection goes.
    m_bTypedInput = TRUE;
    // The text is emptied and the tool and selection are released before the message, so its
    // receiver finds them already cleared. Without a document no end of input is sent.
    SetText("");
    if (m_bParamToolActive) ActivateParamTool(FALSE);
    if (CDBDoc* pDoc = CDBDoc::m_pDBDoc) {
      pDoc->GetViewCtrl()->UnselectAll(nullptr, TRUE);
      SendEndInput();
    }
    return false;
  }
  // What the key changes, the line draws again when the control reports it.
  if (m_pLine) m_pLine->StartCaretBlink();
  return true;
}

void CCommandInputEdit::ForwardViewKey(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed) {
  // Key combinations with Alt or Ctrl are not input text and are dropped.
  if (bAlt || bCtrl) return;
  if (nChar == VK_ESCAPE || nChar == VK_RETURN) {
    OnKeyDown(nChar);
    return;
  }
  if (typed.empty()) return;  // a key that types nothing changes nothing
  // The character goes into the input line (a blank too: Space then finishes the input).
  ReplaceSel(typed);
  m_bDrawEnabled = TRUE;
  OnKeyDown(nChar);
}

void CCommandInputEdit::CancelInput(BOOL bCancel) {
  // Without a line no command is ended, but the pick history and the tool are still reset below.
  if (m_pLine) {
    SetText("");
    CCommandInterpreterPort::Get()->EndCommand(bCancel, TRUE);
  }
  m_history.clear();
  m_nHistoryPos = 0;
  m_nPendingBack = 0;
  if (m_bParamToolActive) ActivateParamTool(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Picks

void CCommandInputEdit::ActivateParamTool(BOOL bOn) {
  // Switching off releases the current tool only while it is still this one; a tool set by someone
  // else in the meantime stays.
  if (bOn)
    CParamTool::SetCurParamTool(&m_tool);
  else if (m_bParamToolActive && CParamTool::GetCurParamTool() == &m_tool)
    CParamTool::ResetCurParamTool();
  m_bParamToolActive = bOn ? TRUE : FALSE;
}

void CCommandInputEdit::OnViewLButtonDown() {
  CCommandHelper::GetInstance()->OnViewPickForGrouping();
  m_bEscPressed = FALSE;
  // Typing paused the tool in OnKeyDown; a click in the view lets it follow the mouse again.
  m_tool.SetPauseState(FALSE);
  m_bDrawEnabled = TRUE;
  if (m_pView) m_pView->InvalidateEdit();
}

// The pick's text replaces whatever was typed so far, and the input ends at once.
void CCommandInputEdit::OnViewPick(const std::string& text, const T_POINT3D& global) {
  SetText(text);
  OnPickFinished(&global);
}

void CCommandInputEdit::OnPickFinished(const T_POINT3D* pMouse) {
  m_bTypedInput = FALSE;
  // The text must have its final form before the end of input is sent.
  FormatPickedPointText(pMouse);
  SendEndInput();
}

void CCommandInputEdit::FormatPickedPointText(const T_POINT3D* pMouse) {
  CmdText text = m_text;
  std::erase(text, U' ');
  const int type = m_tool.GetParamType();
  if (type >= PARAM_TYPE_RELATIVE_FIRST && type <= PARAM_TYPE_RELATIVE_LAST) {
    // The mark is added only when the text has none: in a relative mode "1, 2" becomes "@1,2", and
    // "@1,2" stays as it is.
    if (text.find(U'@') == CmdText::npos) text.insert(text.begin(), U'@');
    SetText(FromCmdText(text));
    return;
  }
  if (type == PARAM_TYPE_POLAR) {
    // Distance and angle in plan from the base point to the picked point; without a base
    // point the text stays as it was written.
    if (!pMouse || !m_tool.HasRelativeBasePoint()) return;
    const double* base = m_tool.GetRelativeBasePoint();
    const double dx = pMouse->x - base[0];
    const double dy = pMouse->y - base[1];
    const double d = std::hypot(dx, dy);
    double a = 0;
    // Points that coincide in plan have no direction, so the angle stays 0.
    if (d > 1e-12) {
      a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
      // atan2 gives -180 to 180 degrees, while the text uses 0 up to 360. From base (1,1) to a
      // pick at (1,-1) the distance is 2 and the angle -90, written as "@2<270".
      if (a < 0) a += 360.0;
      // A tiny negative angle plus 360 can round to exactly 360, which is written as 0.
      if (a >= 360.0) a -= 360.0;
    }
    SetText(FormatC("@%g<%g", d, a));
    return;
  }
  SetText(FromCmdText(text));
}

bool CCommandInputEdit::IsLineMemberCommand() const {
  // Without the hook the answer is false, and then no point is recorded or replayed.
  return Hooks().isLineMemberCommand && Hooks().isLineMemberCommand();
}

BOOL CCommandInputEdit::PushPoint(const T_POINT3D& pt, BOOL bRecord) {
  const BOOL pushed = m_tool.GetPolyTool().PushPoint(pt);
  if (!bRecord) return pushed;
  // The point is already in the poly tool here; 0 is answered because it was not recorded.
  if (!IsLineMemberCommand()) return 0;
  // The history keeps points in the hook's stored form; ReplayPoint converts them back for the
  // tool.
  const T_POINT3D stored = Hooks().toStored ? Hooks().toStored(pt) : pt;
  // As in a browser's history: a new point drops every point after it.
  if (m_nHistoryPos < static_cast<int>(m_history.size()))
    m_history[static_cast<size_t>(m_nHistoryPos)] = stored;
  else
    m_history.push_back(stored);
  ++m_nHistoryPos;
  m_history.resize(static_cast<size_t>(m_nHistoryPos));
  // Back steps still waiting to be matched belong to the old sequence and end with a new point.
  m_nPendingBack = 0;
  return pushed;
}

void CCommandInputEdit::ReplayPoint(const T_POINT3D& stored) {
  CPolyParamTool& poly = m_tool.GetPolyTool();
  // The tool starts again from this one point. It is pushed directly, not through PushPoint, so
  // replaying leaves the history unchanged.
  poly.Reset();
  poly.PushPoint(Hooks().fromStored ? Hooks().fromStored(stored) : stored);
}

// ---------------------------------------------------------------------------------------------
// Focus, colours, notifications

void CCommandInputEdit::OnSetFocus() {
  // While picks are on, the whole text is selected so that typing replaces it.
  if (m_bParamToolActive) SetSel(0, -1);
  m_bDrawEnabled = TRUE;
  if (m_pView) m_pView->InvalidateEdit();
  if (m_pLine) m_pLine->OnInputFocus(true);
}

void CCommandInputEdit::OnKillFocus() {
  m_bDrawEnabled = FALSE;
  if (m_pView) m_pView->InvalidateEdit();
  if (m_pLine) m_pLine->OnInputFocus(false);
}

void CCommandInputEdit::OnUpdate(CView* /*pSender*/, long lHint, CObject* /*pHint*/) {
  if (lHint == UPDATE_FULL_RELOAD || lHint == UPDATE_DISPLAY_OPTIONS) {
    // Without a control the colour is not read again here.
    if (!m_pView) return;
    m_crBack = ReadCommandBackground();
    m_pView->InvalidateEdit();
    if (m_pLine) m_pLine->OnInputChanged();
    return;
  }
  if (lHint != UPDATE_PICK_BACK && lHint != UPDATE_PICK_FORWARD) return;
  if (!IsLineMemberCommand()) return;
  const int count = static_cast<int>(m_history.size());
  if (lHint == UPDATE_PICK_BACK) {
    // Going back needs an earlier point: at position 3 the point at index 1 is restored and the
    // position becomes 2.
    if (m_nHistoryPos > 1 && m_nHistoryPos <= count) {
      const T_POINT3D pt = m_history[static_cast<size_t>(m_nHistoryPos - 2)];
      // The hook gets the point in its stored form, unlike the poly tool.
      if (Hooks().setCreationPoint) Hooks().setCreationPoint(pt);
      --m_nHistoryPos;
      ReplayPoint(pt);
    } else if (m_nHistoryPos == 1) {
      // The first point cannot be stepped back over, so the step is only counted, to be matched by
      // a later forward step.
      ++m_nPendingBack;
    }
    return;
  }
  // Forward steps first use up the counted back steps. After two extra backs at position 1, two
  // forwards change no point, and the third restores index 1.
  if (m_nPendingBack > 0) {
    --m_nPendingBack;
  } else if (m_nHistoryPos > 0 && m_nHistoryPos < count) {
    const T_POINT3D pt = m_history[static_cast<size_t>(m_nHistoryPos)];
    if (Hooks().setCreationPoint) Hooks().setCreationPoint(pt);
    ++m_nHistoryPos;
    ReplayPoint(pt);
  }
}
