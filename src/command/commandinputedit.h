// The input line of the command window: holds the typed text, its selection and caret (the
// prompt line draws them), decides what the keys do, turns points picked in a model view into
// text answers, and keeps the history of picked points of a line-member creation.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "platform/db/paramtool.h"
#include "src/command/commandoption.h"
#include "src/graphic/viewcommandline.h"

class CCommandLineEdit;

using COLORREF = std::uint32_t;
constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFF; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFF; }

// Virtual key codes the command line reacts to.
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;

// Commands the command line sends to the main window: show the command pane without taking
// the focus, and show it with the focus on the prompt.
inline constexpr UINT kCmdShowCommandPane = 501;
inline constexpr UINT kCmdFocusCommandPane = 503;

// What the input line asks of the edit control that receives the keyboard (and the input
// method) for it.
class ICommandInputView {
 public:
  virtual ~ICommandInputView() = default;
  // The text and selection changed in the logic: the control takes them without reporting back.
  virtual void SetEditText(const std::string& text) = 0;
  virtual void SetEditSelection(int nStart, int nEnd) = 0;
  virtual bool IsEditVisible() const = 0;
  virtual bool HasEditFocus() const = 0;
  virtual void InvalidateEdit() {}
  // The input method is composing text in the control: its text must not be replaced now.
  virtual bool IsEditComposing() const { return false; }
};

// Editing keys whose reach can go beyond the part of the text the edit control holds.
enum class EInputEditKey {
  Home,         // Home, Ctrl+Home: the caret to the start (with Shift: the selection to it)
  End,          // End, Ctrl+End: the caret to the end (with Shift: the selection to it)
  SelectAll,    // Ctrl+A
  WordBack,     // Ctrl+Left, Ctrl+Backspace: as far back as a word reaches
  WordForward,  // Ctrl+Right, Ctrl+Delete: as far forward as a word reaches
};

// How the command line reaches the interpreter: by default the interpreter itself; tests put a
// recorder in its place.
class CCommandInterpreterPort {
 public:
  virtual ~CCommandInterpreterPort() = default;
  virtual int OnCommandLineInput(const std::string& text, BOOL bTyped);
  virtual void EndCommand(BOOL bCancel, BOOL bUnselect);
  static CCommandInterpreterPort* Get();
  // Null puts the interpreter back.
  static void Set(CCommandInterpreterPort* pPort);
};

// The newest input line is the command line the model views hand their input to.
class CCommandInputEdit : public CDBUpdateConnector, public IViewCommandLine {
 public:
  CCommandInputEdit();
  ~CCommandInputEdit() override;

  void SetOwnerLine(CCommandLineEdit* pLine) { m_pLine = pLine; }
  CCommandLineEdit* GetOwnerLine() const { return m_pLine; }
  // The control takes its part of the text and the selection at once.
  void SetView(ICommandInputView* pView);
  ICommandInputView* GetView() const { return m_pView; }

  // Text, selection and caret, counted in characters.
  std::string GetText() const { return FromCmdText(m_text); }
  const CmdText& GetCmdText() const { return m_text; }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  // Sets the text; the caret stays where it was, within the new text.
  void SetText(const std::string& text);
  // Selects from nStart to nEnd (-1: the end); the caret goes to nEnd.
  void SetSel(int nStart, int nEnd);
  void GetSel(int& nStart, int& nEnd) const;
  int GetCaret() const { return m_nCaret; }
  // Replaces the selection with the text, as typing does; the caret goes after it.
  void ReplaceSel(const std::string& text);
  // The control reports what the user typed into it: the text of its part, the selection and
  // the caret within that part.
  void SyncFromEdit(const std::string& text, int nSelStart, int nSelEnd, int nCaret);

  // The edit control holds only a part of a long text, around the caret and the selection (the
  // whole of a short text), so that a key never makes it lay out all of a long text. The part
  // is placed with kEditPartSide characters on either side of the selection; it is placed anew
  // when the caret or the selection comes within kEditPartMargin characters of an edge with text
  // beyond, or when it grew longer than the selection by more than kEditPartSlack characters.
  static constexpr int kEditPartSide = 64;
  static constexpr int kEditPartMargin = 16;
  static constexpr int kEditPartSlack = 192;
  int GetEditPartStart() const { return m_nPartStart; }
  int GetEditPartLength() const { return m_nPartLength; }
  // Called where the control may take a new text (not while it reports a change of its own):
  // places the part anew when it must, unless the input method is composing.
  void KeepEditPart();
  // An editing key typed into the control. True: the line did what it does, on the whole text;
  // false: the control's part now reaches as far as the key does and the control handles it.
  bool OnEditKey(EInputEditKey key, bool bShift);

  // Keys. PreTranslateKeyDown consumes ESC (it cancels the input and the command);
  // OnKeyDown answers true when the control's own handling is still to run (a character or
  // an editing key).
  bool PreTranslateKeyDown(UINT nChar);
  bool OnKeyDown(UINT nChar);
  // A key typed while a model view has the focus, with the text it types (empty for none).
  void ForwardViewKey(UINT nChar, bool bAlt, bool bCtrl, const std::string& typed) override;
  // A left press in a model view: the interpreter's view-click hook, then ESC pressed is
  // cleared and picking resumes (it pauses while the user types).
  void OnViewLButtonDown() override;
  // A point picked in a model view: the text becomes the input and the pick finishes.
  void OnViewPick(const std::string& text, const T_POINT3D& global) override;

  // Empties the input and ends (bCancel TRUE: cancels) the active command; forgets the picked
  // points and releases the parameter tool.
  void CancelInput(BOOL bCancel);

  // Flags.
  void SetTypedInput(BOOL b) { m_bTypedInput = b; }
  BOOL IsTypedInput() const { return m_bTypedInput; }
  void SetEscapeEndsInput(BOOL b) { m_bEscEndsInput = b; }
  BOOL IsEscapeEndsInput() const { return m_bEscEndsInput; }
  BOOL IsEscapePressed() const { return m_bEscPressed; }
  BOOL IsDrawEnabled() const { return m_bDrawEnabled; }

  // Point input.
  CParamTool& GetParamTool() { return m_tool; }
  const CParamTool& GetParamTool() const { return m_tool; }
  void ActivateParamTool(BOOL bOn);
  BOOL IsParamToolActive() const { return m_bParamToolActive; }
  // A pick was written: it becomes the text answer and is submitted. pMouse is the picked
  // point in global coordinates (null when the view has none).
  void OnPickFinished(const T_POINT3D* pMouse);
  // Rewrites the text of a pick by the parameter type: no blanks; one leading "@" for
  // relative input; "@distance<angle" in plan from the base point for polar input.
  void FormatPickedPointText(const T_POINT3D* pMouse);

  // The history of picked points of a line-member creation.
  virtual BOOL PushPoint(const T_POINT3D& pt, BOOL bRecord);
  virtual BOOL PopPolyPoint() { return m_tool.PopPolyParamPoint(); }
  virtual void ClearRubberBand() {}
  virtual int GetParamToolFlag() const { return m_tool.GetPolyTool().HasItem2Pop() ? 1 : 0; }
  virtual BOOL HasPolyPointToPop() const { return m_tool.GetPolyTool().HasItem2Pop(); }
  virtual BOOL IsPolyEdgeArcMode() const { return m_tool.GetPolyTool().IsModeEdgeArc(); }
  int GetPointHistoryPos() const { return m_nHistoryPos; }
  const std::vector<T_POINT3D>& GetPointHistory() const { return m_history; }
  int GetPendingBackSteps() const { return m_nPendingBack; }

  // What the point history needs from the interpreter and the active model view; the
  // interpreter installs them. Without them no command counts as a line-member command and
  // points are stored as they come.
  struct PointHooks {
    std::function<bool()> isLineMemberCommand;
    std::function<void(const T_POINT3D&)> setCreationPoint;
    std::function<T_POINT3D(const T_POINT3D&)> toStored;    // view to stored coordinates
    std::function<T_POINT3D(const T_POINT3D&)> fromStored;  // and back
  };
  static void SetPointHooks(PointHooks hooks);

  // Focus of the control.
  void OnSetFocus();
  void OnKillFocus();

  // "Command Background" of the display colours.
  COLORREF GetBackgroundColour() const { return m_crBack; }
  static COLORREF ReadCommandBackground();

  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

 private:
  void TextChanged(bool bToView);
  // Gives the control its part (placed anew when the present one does not fit the selection)
  // and the selection within it; bText: the text as well.
  void ShowInEdit(bool bText);
  void ShowPart(int nStart, int nEnd);
  void ChoosePart(int& nStart, int& nEnd) const;
  bool IsPartGood(int nStart, int nEnd) const;
  void SendEndInput();
  void ReplayPoint(const T_POINT3D& stored);
  bool IsLineMemberCommand() const;

  CParamTool m_tool;
  BOOL m_bParamToolActive = FALSE;
  COLORREF m_crBack;
  BOOL m_bDrawEnabled = FALSE;
  std::vector<T_POINT3D> m_history;
  int m_nHistoryPos = 0;
  int m_nPendingBack = 0;
  BOOL m_bTypedInput = FALSE;
  BOOL m_bEscEndsInput = FALSE;
  BOOL m_bEscPressed = FALSE;
  CCommandLineEdit* m_pLine = nullptr;
  ICommandInputView* m_pView = nullptr;

  CmdText m_text;
  // The selection runs from its anchor m_nSelStart to m_nSelEnd, where the caret is.
  int m_nSelStart = 0, m_nSelEnd = 0, m_nCaret = 0;
  // The part of the text the edit control holds.
  int m_nPartStart = 0, m_nPartLength = 0;
  // A key the line could not handle while the input method was composing: done once it stops.
  bool m_bPendingKey = false;
  EInputEditKey m_pendingKey = EInputEditKey::Home;
  bool m_bPendingShift = false;
};

// The application's profile key for a section of its settings ("DispOpt-Color" ...).
std::string GetAppProfileSection(const std::string& section);
// A decimal COLORREF of the "DispOpt-Color" section; the default when the value is empty.
COLORREF ReadDispOptColor(const std::string& valueName, COLORREF crDefault);
