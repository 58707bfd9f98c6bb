#include "commandinputedit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

CCommandInputEdit::PointHooks& Hooks() {
  static CCommandInputEdit::PointHooks h;
  return h;
}

}  // namespace

std::string GetAppProfileSection(const std::string& section) {
  const CWinApp* app = AfxGetApp();
  const std::string root = app ? app->GetAppRegistryKey() : std::string("Software\\VELOR\\Calyra");
  return root + "\\" + section;
}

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

CCommandInterpreterPort* CCommandInterpreterPort::Get() {
  static CCommandInterpreterPort interpreter;
  return Port() ? Port() : &interpreter;
}

void CCommandInterpreterPort::Set(CCommandInterpreterPort* pPort) { Port() = pPort; }

void CCommandInputEdit::SetPointHooks(PointHooks hooks) { Hooks() = std::move(hooks); }

CCommandInputEdit::CCommandInputEdit() : m_crBack(ReadCommandBackground()) { IViewCommandLine::Set(this); }

CCommandInputEdit::~CCommandInputEdit() {
  if (m_bParamToolActive && CParamTool::GetCurParamTool() == &m_tool) CParamTool::ResetCurParamTool();
}

COLORREF CCommandInputEdit::ReadCommandBackground() { return ReadDispOptColor("View\tCommand Background", 16763080); }

// ---------------------------------------------------------------------------------------------
// Text

void CCommandInputEdit::SetText(const std::string& text) {
  m_text = ToCmdText(text);
  const int n = GetLength();
  m_nSelStart = std::min(m_nSelStart, n);
  m_nSelEnd = std::min(m_nSelEnd, n);
  m_nCaret = std::min(m_nCaret, n);
  TextChanged(true);
}

void CCommandInputEdit::SetSel(int nStart, int nEnd) {
  const int n = GetLength();
  m_nSelStart = (nStart < 0 || nStart > n) ? n : nStart;
  m_nSelEnd = (nEnd < 0 || nEnd > n) ? n : nEnd;
  m_nCaret = m_nSelEnd;
  if (m_pView) m_pView->SetEditSelection(m_nSelStart, m_nSelEnd);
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
  m_nSelStart = m_nSelEnd = m_nCaret = s + static_cast<int>(add.size());
  TextChanged(true);
}

void CCommandInputEdit::SyncFromEdit(const std::string& text, int nSelStart, int nSelEnd, int nCaret) {
  m_text = ToCmdText(text);
  const int n = GetLength();
  m_nSelStart = std::clamp(nSelStart, 0, n);
  m_nSelEnd = std::clamp(nSelEnd, 0, n);
  m_nCaret = std::clamp(nCaret, 0, n);
  TextChanged(false);
}

void CCommandInputEdit::TextChanged(bool bToView) {
  if (bToView && m_pView) {
    m_pView->SetEditText(GetText());
    m_pView->SetEditSelection(m_nSelStart, m_nSelEnd);
  }
  if (m_pLine) m_pLine->OnInputChanged();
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

bool CCommandInputEdit::OnKeyDown(UINT nChar) {
  if (nChar == VK_CONTROL) return false;
  m_tool.SetPauseState(nChar == VK_ESCAPE ? FALSE : TRUE);
  if (m_pView && !m_pView->IsEditVisible()) ::SendMessage(AfxGetMainWndHandle(), WM_COMMAND, kCmdFocusCommandPane, 0);
  m_bEscPressed = FALSE;
  if (nChar == VK_RETURN || nChar == VK_SPACE) {
    m_bTypedInput = TRUE;
    SendEndInput();
    return false;
  }
  if (nChar == VK_ESCAPE) {
    m_bEscPressed = TRUE;
    if (!m_bEscEndsInput) CancelInput(TRUE);
    I_ModelBase::m_bCanSelectMode = true;
    I_ModelBase::SetMembDirectEditMode(0);
    if (!m_bEscEndsInput) return false;
    // ESC only ends the input: the answer is an empty text, the selection goes.
    m_bTypedInput = TRUE;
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
  if (bOn)
    CParamTool::SetCurParamTool(&m_tool);
  else if (m_bParamToolActive && CParamTool::GetCurParamTool() == &m_tool)
    CParamTool::ResetCurParamTool();
  m_bParamToolActive = bOn ? TRUE : FALSE;
}

void CCommandInputEdit::OnViewLButtonDown() {
  CCommandHelper::GetInstance()->OnViewPickForGrouping();
  m_bEscPressed = FALSE;
  m_tool.SetPauseState(FALSE);
  m_bDrawEnabled = TRUE;
  if (m_pView) m_pView->InvalidateEdit();
}

void CCommandInputEdit::OnViewPick(const std::string& text, const T_POINT3D& global) {
  SetText(text);
  OnPickFinished(&global);
}

void CCommandInputEdit::OnPickFinished(const T_POINT3D* pMouse) {
  m_bTypedInput = FALSE;
  FormatPickedPointText(pMouse);
  SendEndInput();
}

void CCommandInputEdit::FormatPickedPointText(const T_POINT3D* pMouse) {
  CmdText text = m_text;
  std::erase(text, U' ');
  const int type = m_tool.GetParamType();
  if (type >= PARAM_TYPE_RELATIVE_FIRST && type <= PARAM_TYPE_RELATIVE_LAST) {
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
    if (d > 1e-12) {
      a = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
      if (a < 0) a += 360.0;
      if (a >= 360.0) a -= 360.0;
    }
    SetText(FormatC("@%g<%g", d, a));
    return;
  }
  SetText(FromCmdText(text));
}

bool CCommandInputEdit::IsLineMemberCommand() const {
  return Hooks().isLineMemberCommand && Hooks().isLineMemberCommand();
}

BOOL CCommandInputEdit::PushPoint(const T_POINT3D& pt, BOOL bRecord) {
  const BOOL pushed = m_tool.GetPolyTool().PushPoint(pt);
  if (!bRecord) return pushed;
  if (!IsLineMemberCommand()) return 0;
  const T_POINT3D stored = Hooks().toStored ? Hooks().toStored(pt) : pt;
  // As in a browser's history: a new point drops every point after it.
  if (m_nHistoryPos < static_cast<int>(m_history.size()))
    m_history[static_cast<size_t>(m_nHistoryPos)] = stored;
  else
    m_history.push_back(stored);
  ++m_nHistoryPos;
  m_history.resize(static_cast<size_t>(m_nHistoryPos));
  m_nPendingBack = 0;
  return pushed;
}

void CCommandInputEdit::ReplayPoint(const T_POINT3D& stored) {
  CPolyParamTool& poly = m_tool.GetPolyTool();
  poly.Reset();
  poly.PushPoint(Hooks().fromStored ? Hooks().fromStored(stored) : stored);
}

// ---------------------------------------------------------------------------------------------
// Focus, colours, notifications

void CCommandInputEdit::OnSetFocus() {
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
    if (m_nHistoryPos > 1 && m_nHistoryPos <= count) {
      const T_POINT3D pt = m_history[static_cast<size_t>(m_nHistoryPos - 2)];
      if (Hooks().setCreationPoint) Hooks().setCreationPoint(pt);
      --m_nHistoryPos;
      ReplayPoint(pt);
    } else if (m_nHistoryPos == 1) {
      ++m_nPendingBack;
    }
    return;
  }
  if (m_nPendingBack > 0) {
    --m_nPendingBack;
  } else if (m_nHistoryPos > 0 && m_nHistoryPos < count) {
    const T_POINT3D pt = m_history[static_cast<size_t>(m_nHistoryPos)];
    if (Hooks().setCreationPoint) Hooks().setCreationPoint(pt);
    ++m_nHistoryPos;
    ReplayPoint(pt);
  }
}
