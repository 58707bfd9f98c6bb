// The history pane of the command window: everything written to the command window since the
// program started. Lines are appended (trimmed at the end) or the last line is overwritten in
// place (progress output); the user can select, copy and clear. The pane's window shows the
// text this buffer holds and hands its selection and commands to it.
#pragma once

#include <string>
#include <vector>

#include "platform/base/updatebus.h"
#include "src/command/commandinputedit.h"
#include "src/command/commandoption.h"

// What the history asks of its window.
class ICommandMsgView {
 public:
  virtual ~ICommandMsgView() = default;
  // The text from character nFrom to the end was replaced by the text given.
  virtual void ReplaceTail(int nFrom, const std::string& text) = 0;
  virtual void SetHistorySelection(int nStart, int nEnd) = 0;
  // The font (face, tenths of a point) and background colour of the display options.
  virtual void ApplyFontAndColours(const std::string& /*face*/, int /*nTenths*/, COLORREF /*crBack*/) {}
};

// The clipboard as the history uses it: false when it cannot be opened.
class ICommandClipboard {
 public:
  virtual ~ICommandClipboard() = default;
  virtual bool SetText(const std::string& utf8) = 0;
};

// Commands of the history's context menu.
inline constexpr UINT ID_CMDMSG_COPY = 33741;
inline constexpr UINT ID_CMDMSG_SELECT_ALL = 33742;
inline constexpr UINT ID_CMDMSG_CLEAR = 33743;

class CCommandMsgEdit : public CDBUpdateConnector {
 public:
  CCommandMsgEdit();

  void SetView(ICommandMsgView* pView) { m_pView = pView; }
  ICommandMsgView* GetView() const { return m_pView; }

  // Appends a line without its trailing blanks; ends a line being overwritten first.
  void AppendLine(const std::string& text, int* pLineCount = nullptr);
  // Overwrites the line being overwritten, or starts one after the last line.
  void ReplaceLastLine(const std::string& text, int* pLineCount = nullptr);
  void Clear();

  // The lines as shown (a line break ends every appended line).
  const std::vector<std::string>& GetLines() const { return m_lines; }
  std::string GetText() const { return FromCmdText(m_text); }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  int GetLineCount() const { return static_cast<int>(m_lines.size()) + (m_bInPlace ? 0 : 1); }

  // Selection in characters (-1: the end).
  void SetSel(int nStart, int nEnd);
  void GetSel(int& nStart, int& nEnd) const {
    nStart = m_nSelStart;
    nEnd = m_nSelEnd;
  }
  void SelectAll() { SetSel(0, -1); }
  std::string GetSelText() const;
  // Puts the selected text on the clipboard as UTF-8; false when the clipboard is busy.
  bool Copy(ICommandClipboard& clipboard) const;

  // The context menu: its commands and whether Copy is enabled.
  bool OnCommand(UINT nID, ICommandClipboard* pClipboard);
  bool IsCopyEnabled() const { return m_nSelStart != m_nSelEnd; }

  // Font and colours of the display options, to the window.
  void ApplyFontAndColours();
  COLORREF GetBackgroundColour() const { return m_crBack; }
  static COLORREF ReadMessageBackground();

  void OnUpdate(CView* pSender, long lHint, CObject* pHint) override;

 private:
  void Changed(int nFrom);
  static std::vector<std::string> SplitLines(const CmdText& text);

  CmdText m_text;
  std::vector<std::string> m_lines;
  bool m_bInPlace = false;
  int m_nInPlaceChar = 0;  // where the line being overwritten starts
  size_t m_nInPlaceLine = 0;
  int m_nSelStart = 0, m_nSelEnd = 0;
  COLORREF m_crBack;
  ICommandMsgView* m_pView = nullptr;
};
