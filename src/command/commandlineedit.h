// The prompt line of the command window: shows the current prompt with its clickable options
// and the text being typed, and is the one access point of the commands to the prompt, the
// input text, the typed-input flag, the parameter type and the relative base point.
//
// The line lays its text out itself (word wrap, options, hit tests, height) through a text
// measurer that its window supplies; the window only draws what the line holds and hands
// mouse, timer and size events to it.
#pragma once

#include <climits>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/cmdtarget.h"
#include "src/command/commandinputedit.h"
#include "src/command/commandoption.h"

// Widths and height of text in the line's current font.
class ICommandTextMeasurer {
 public:
  virtual ~ICommandTextMeasurer() = default;
  virtual int GetTextWidth(const CmdText& text, size_t pos, size_t count) const = 0;
  virtual int GetTextHeight() const = 0;
};

// What the line asks of its window.
class ICommandLineView {
 public:
  virtual ~ICommandLineView() = default;
  virtual void Invalidate() = 0;
  // Only a part of the line needs drawing again.
  virtual void InvalidateRect(const CRect& /*rc*/) { Invalidate(); }
  virtual void SetMouseCapture(bool bCapture) = 0;
  virtual bool HasMouseCapture() const = 0;
  virtual void StartBlinkTimer() {}
  virtual void StopBlinkTimer() {}
  // Gives the keyboard to the input edit.
  virtual void SetInputFocus() {}
  // The display font of the command window: face and size in tenths of a point.
  virtual void SetDisplayFont(const std::string& /*face*/, int /*nTenths*/) {}
};

// The command-window font: the face and size (tenths of a point) from the profile section
// "DispOpt-Font"; "Courier New" and 80 when they are empty.
void GetCommandFontSetting(std::string& face, int& nTenths);
// Sets the point size of the command-window font in the same profile section; the windows take
// it at their next display-options update (code 11).
void SetCommandFontSize(int nPoints);

class CCommandLineEdit : public CWnd {
 public:
  CCommandLineEdit();
  ~CCommandLineEdit() override = default;

  void SetMeasurer(const ICommandTextMeasurer* pMeasurer) {
    m_pMeasurer = pMeasurer;
    OnFontChanged();
  }
  void SetView(ICommandLineView* pView) { m_pView = pView; }
  ICommandLineView* GetView() const { return m_pView; }
  CCommandInputEdit& GetInputEdit() { return m_edit; }
  const CCommandInputEdit& GetInputEdit() const { return m_edit; }
  // Who lays the line out again when its height changes (the command window).
  void SetLayoutOwner(std::function<void()> fn) { m_fnLayoutOwner = std::move(fn); }

  // Prompt and input text.
  virtual void SetPrompt(const std::string& prompt);
  const std::string& GetPrompt() const { return m_strPrompt; }
  virtual std::string GetInputText() const { return m_edit.GetText(); }
  // Sets the text, puts the caret after it and lays the line out again.
  virtual void SetInputText(const std::string& text);
  // Puts the text into the input and submits it.
  virtual void SubmitText(const std::string& text);
  // Empties the input and ends (bCancel TRUE: cancels) the active command.
  virtual void CancelInput(BOOL bCancel);
  // Sends a message to the parent (the command window) at once.
  virtual LRESULT SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void SetParentWnd(CWnd* pParent) { m_pParent = pParent; }
  CWnd* GetParentWnd() const { return m_pParent; }

  // The typed-input flag: TRUE while the input came from the keyboard, FALSE after a pick.
  virtual void SetTypedInput(BOOL bTyped) { m_edit.SetTypedInput(bTyped); }
  virtual BOOL IsTypedInput() const { return m_edit.IsTypedInput(); }
  void SetEscapeEndsInput(BOOL b) { m_edit.SetEscapeEndsInput(b); }
  BOOL IsEscapePressed() const { return m_edit.IsEscapePressed(); }
  int GetPointHistoryCount() const { return m_edit.GetPointHistoryPos(); }

  // The next answer is a section or thickness name.
  void SetSectionNameExpected(BOOL b) { m_bSectionName = b; }
  BOOL IsSectionNameExpected() const { return m_bSectionName; }

  // Point input of the model views.
  virtual void SetParamType(int nType, int a, int b) { m_edit.GetParamTool().SetParamType(nType, a, b); }
  int GetParamType() const { return m_edit.GetParamTool().GetParamType(); }
  virtual void ActivateParamTool(BOOL bOn) { m_edit.ActivateParamTool(bOn); }
  BOOL IsParamToolActive() const { return m_edit.IsParamToolActive(); }
  virtual void SetRelativeBasePoint(double x, double y, double z) { SetRelativeBasePoint(T_POINT3D{x, y, z}); }
  void SetRelativeBasePoint(const T_POINT3D& pt) { m_edit.GetParamTool().SetRelativeBasePoint(pt); }
  virtual void ResetRelativeBasePoint() { m_edit.GetParamTool().ResetRelativeBasePoint(); }
  BOOL HasRelativeBasePoint() const { return m_edit.GetParamTool().HasRelativeBasePoint(); }
  const double* GetRelativeBasePoint() const { return m_edit.GetParamTool().GetRelativeBasePoint(); }
  BOOL PushPoint(const T_POINT3D& pt, BOOL bRecord) { return m_edit.PushPoint(pt, bRecord); }
  BOOL PopPolyPoint() { return m_edit.PopPolyPoint(); }
  BOOL HasPolyPointToPop() const { return m_edit.HasPolyPointToPop(); }
  int GetParamToolFlag() const { return m_edit.GetParamToolFlag(); }
  BOOL IsPolyEdgeArcMode() const { return m_edit.IsPolyEdgeArcMode(); }
  void InitPolyInput(int nMode) { m_edit.GetParamTool().GetPolyTool().Initialize(nMode); }
  void ResetPolyInput() { m_edit.GetParamTool().GetPolyTool().Reset(); }
  void SetPolyEdgeMode(int nMode) { m_edit.GetParamTool().GetPolyTool().SetEdgeMode(nMode); }
  BOOL IsPolyInputFinished() const { return m_edit.GetParamTool().GetPolyTool().IsFinished(); }
  void GetPolyLines(std::vector<T_LINE_G>& lines) const { m_edit.GetParamTool().GetPolyTool().GetLines(lines); }

  // Layout.
  virtual void Relayout();
  virtual void ParseOptions();
  void MeasurePrompt();
  // Computes the height the typed text needs; TRUE when it changed (the owner then lays out).
  virtual BOOL AutoHeight();
  int GetHeight() const { return m_nHeight; }
  // The window was sized.
  void OnSize(int cx, int cy);
  CRect GetClientRect() const { return m_rcClient; }
  int GetTextHeight() const;
  // (int)(1.3 x text height).
  int GetLineHeight() const;
  // Lays text[start, start + count) out from the origin within the bounds (empty: the client
  // rectangle), one run per visual line; answers whether the last line holds no word.
  BOOL LayoutText(CPoint origin, const CmdText& text, int nStart, int nCount, std::vector<CTextRect>& runs,
                  CRect bounds = {}) const;
  // Where the character after text[0, count) would be drawn (right edge and top of the last run).
  BOOL MeasureText(CPoint origin, const CmdText& text, int nCount, CPoint& endPoint, CRect bounds = {}) const;
  // The character of the typed text under the point: (line << 16) | index, past the end the
  // text length, -1 before the text; offset is the point within the character.
  int HitTestInput(CPoint pt, CPoint* pOffset = nullptr) const;
  // The caret position a click at the point gives: the nearer edge of the character hit.
  int HitTestCaret(CPoint pt) const;
  CPoint GetPromptOrigin() const { return m_ptPrompt; }
  CPoint GetInputOrigin() const { return m_ptInput; }
  const CmdText& GetPromptText() const { return m_prompt; }

  // Options and their boxes (one per visual line, as high as the text).
  const std::vector<CCommandOption>& GetOptions() const { return m_options; }
  std::vector<CRect> GetOptionRects(const CCommandOption& option) const;
  int GetHoverOption() const { return m_nHover; }
  BOOL IsOptionPressed() const { return m_bOptionPressed; }
  void UpdateHoverOption();

  // Mouse.
  void OnLButtonDown(CPoint pt);
  void OnLButtonUp(CPoint pt);
  void OnLButtonDblClk(CPoint pt);
  void OnMouseMove(CPoint pt);
  void OnMouseLeave();
  // The I-beam over and after the typed text, the arrow elsewhere.
  bool WantsIBeam() const { return HitTestInput(m_ptMouse) >= 0; }

  // The drawn caret and selection.
  void StartCaretBlink();
  void StopCaretBlink();
  void OnBlinkTimer();
  BOOL IsCaretShown() const { return m_bCaretShown; }
  // The caret's rectangle while the input has the focus and the blink shows it.
  bool GetCaretRect(CRect& rc) const;
  // The runs of the selected typed text (none when the selection is empty).
  std::vector<CTextRect> GetSelectionRuns() const;
  // The input edit's text changed.
  void OnInputChanged();
  void OnInputFocus(bool bFocus);
  void SetFocus();

  // The display font (profile) goes to the window; the height follows.
  void ApplyDisplayFont();
  // The measurer's font changed: every width is measured again.
  void OnFontChanged();

  // Option colours: -1 takes the look's colour.
  COLORREF m_crOptionBackNormal = static_cast<COLORREF>(-1);
  COLORREF m_crOptionBackHighlighted = static_cast<COLORREF>(-1);
  COLORREF m_crOptionTextNormal = static_cast<COLORREF>(-1);
  COLORREF m_crOptionTextHighlighted = static_cast<COLORREF>(-1);

  static constexpr double kLineSpacing = 1.3;
  static constexpr int kInitialHeight = 19;

 protected:
  void Invalidate() {
    if (m_pView) m_pView->Invalidate();
  }
  int Width(const CmdText& text, size_t pos, size_t count) const;
  // The width of one character, measured once for each character and font.
  int CharWidth(char32_t c) const;
  // Whether text[pos, pos + count) fits into the width; its width when it does. A long word
  // that does not fit is told by a prefix, measured in a few steps of growing length.
  bool FitsInWidth(const CmdText& text, int pos, int count, int avail, int& width) const;
  // Lays text[0, limit) out from the origin.
  BOOL LayoutFromStart(CPoint origin, const CmdText& text, int limit, std::vector<CTextRect>& runs, CRect bounds) const;

  // The layout of the typed text is kept between calls and laid out again only from the first
  // character that changed: a key costs the same however long the text is.
  // Where the layout stands before text[i] (the loop of Lay).
  struct T_LAYOUT_STATE {
    int i = 0;
    CPoint pen;
    bool bWord = true;
    BOOL bLineEmpty = TRUE;
    int runStart = 0;
    int runLeft = 0;
    int lineTop = 0;
    size_t nRuns = 0;  // runs closed before this point
  };
  // A point the layout can go on from: the start of a word or a run of separators (nWordStart
  // -1), or a line break inside a word laid out character by character (its start nWordStart,
  // the state in which that started).
  struct T_LAYOUT_MARK {
    T_LAYOUT_STATE s;
    int nWordStart = -1;
    CPoint entryPen;
    size_t entryRuns = 0;
  };
  // Going on inside a word laid out character by character: the mark, and the marks of the
  // word before it.
  struct T_LAYOUT_JUMP {
    const T_LAYOUT_MARK* pMark = nullptr;
    std::vector<T_LAYOUT_MARK> before;
    bool bJumped = false;  // the layout went on from the mark
  };
  struct T_INPUT_LAYOUT {
    bool bValid = false;
    CmdText text;
    CPoint origin;
    int left = 0, right = 0, lineHeight = 0;
    unsigned fontGen = 0;
    std::vector<CTextRect> runs;
    BOOL bLineEmpty = TRUE;
    std::vector<T_LAYOUT_MARK> marks;
  };
  // Lays text[0, limit) out from the state s on, writing runs from s.nRuns on; pMarks collects the
  // marks passed, pJump lets the layout skip to a mark of a word laid out as before.
  BOOL Lay(const CmdText& text, int limit, const CRect& bounds, T_LAYOUT_STATE s, T_LAYOUT_JUMP* pJump,
           std::vector<CTextRect>& runs, std::vector<T_LAYOUT_MARK>* pMarks) const;
  // The marks to go on from for a layout that is the same before position p: the last start of
  // a word before p, and a line break inside that word at or before p.
  void FindResumeMarks(const std::vector<T_LAYOUT_MARK>& marks, int p, size_t& nStart, T_LAYOUT_JUMP& jump) const;
  // Brings the kept layout of the typed text up to date; the top from which it changed
  // (INT_MAX: nothing changed), also kept in m_nChangedTop.
  int UpdateInputLayout(const CRect& bounds) const;
  bool IsInputLayout(CPoint origin, const CmdText& text, const CRect& bounds) const;
  // The rectangle of the lines from the one of character a to the one of character b.
  CRect InputLinesBox(int a, int b) const;
  void InvalidateCaret();

  const ICommandTextMeasurer* m_pMeasurer = nullptr;
  ICommandLineView* m_pView = nullptr;
  std::function<void()> m_fnLayoutOwner;
  CCommandInputEdit m_edit;
  CWnd* m_pParent = nullptr;

  std::string m_strPrompt;
  CmdText m_prompt;
  std::vector<CCommandOption> m_options;
  CPoint m_ptPrompt{0, 0};
  CPoint m_ptInput{0, 0};
  CPoint m_ptMouse{-1, -1};
  CRect m_rcClient;
  int m_nHeight = kInitialHeight;
  int m_nHover = -1;
  int m_nAnchor = -1;
  BOOL m_bOptionPressed = FALSE;
  BOOL m_bTracking = FALSE;
  BOOL m_bCaretShown = TRUE;
  BOOL m_bInputFocus = FALSE;
  BOOL m_bSectionName = FALSE;

  unsigned m_nFontGen = 0;
  mutable std::unordered_map<char32_t, int> m_charWidths;
  mutable T_INPUT_LAYOUT m_input;
  // The top of what changed in the kept layout since the line was last asked to draw it.
  mutable int m_nChangedTop = INT_MAX;
  // The caret and selection last drawn.
  int m_nDrawnCaret = 0, m_nDrawnSelStart = 0, m_nDrawnSelEnd = 0;
};
