// The windows of the command pane: the body (history above, prompt line below, a black row
// between), the read-only history, the custom-drawn prompt line and the edit control that takes
// the keyboard and the input method for the prompt line. They draw what the command window's
// logic holds and hand their events to it.
#pragma once

#include <string>

#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "src/command/commandwnd.h"

class CCommandBar;
class CCommandHistoryCtrl;
class CCommandLineWnd;
class CCommandInputCtrl;

class CCommandPanel : public wxPanel, public ICommandWndView {
 public:
  CCommandPanel(wxWindow* pParent, CCommandWnd* pWnd);
  ~CCommandPanel() override;

  void LayoutChildren() override;
  void DetachLogic() override;

  // The logic, or null once it went away.
  CCommandWnd* GetCommandWnd() const { return m_pWnd; }
  CCommandLineWnd* GetLineWnd() const { return m_pLine; }
  wxTextCtrl* GetHistoryCtrl() const;
  wxTextCtrl* GetInputCtrl() const;

 private:
  void OnSize(wxSizeEvent& evt);

  CCommandWnd* m_pWnd;
  CCommandHistoryCtrl* m_pHistory = nullptr;
  CCommandLineWnd* m_pLine = nullptr;
};

// The prompt line: draws the prompt, the option boxes, the typed text, its selection and the
// caret; measures text for the line's layout.
class CCommandLineWnd : public wxWindow, public ICommandLineView, public ICommandTextMeasurer {
 public:
  CCommandLineWnd(CCommandPanel* pPanel);
  ~CCommandLineWnd() override;

  // Draws the line into a device context (the window's paint, or a bitmap); only what lies in
  // the rectangle when one is given.
  void Draw(wxDC& dc, const wxRect* pArea = nullptr);
  CCommandInputCtrl* GetInputCtrl() const { return m_pInput; }
  const wxFont& GetLineFont() const { return m_font; }

  // ICommandLineView
  void Invalidate() override { Refresh(false); }
  void InvalidateRect(const CRect& rc) override;
  void SetMouseCapture(bool bCapture) override;
  bool HasMouseCapture() const override { return HasCapture(); }
  void StartBlinkTimer() override;
  void StopBlinkTimer() override { m_blink.Stop(); }
  bool IsBlinking() const { return m_blink.IsRunning(); }
  void SetInputFocus() override;
  void SetDisplayFont(const std::string& face, int nTenths) override;

  // ICommandTextMeasurer
  int GetTextWidth(const CmdText& text, size_t pos, size_t count) const override;
  int GetTextHeight() const override { return m_nTextHeight; }

  // The option colours, the look's fallbacks for those that are not set.
  wxColour GetOptionBackColour(bool bHighlighted) const;
  wxColour GetOptionTextColour(bool bHighlighted) const;
  wxColour GetBackColour() const;

 private:
  CCommandLineEdit* Line() const;
  void DrawRange(wxDC& dc, CPoint origin, const CmdText& text, int nStart, int nCount, const wxRect* pArea);
  void OnPaint(wxPaintEvent& evt);
  void OnSize(wxSizeEvent& evt);
  void OnMouse(wxMouseEvent& evt);
  void OnSetCursor(wxSetCursorEvent& evt);

  CCommandPanel* m_pPanel;
  CCommandInputCtrl* m_pInput = nullptr;
  wxTimer m_blink;
  wxFont m_font;
  int m_nTextHeight = 13;
  // The face and size the font was last made of (none before the first).
  std::string m_strFontFace;
  int m_nFontTenths = 0;
};

// Registers the maker of the command pane's content with the pane windows.
void RegisterCommandPaneContent();
// The content of the command pane, when its window exists.
CCommandPanel* FindCommandPanel(CCommandBar* pBar);
// A key typed while a model view has the focus goes to the command line: views call this from
// their wxEVT_CHAR handler (committed input-method text arrives there too). True when the
// command line took the key; Alt and Ctrl shortcuts stay with the view.
bool ForwardViewCharToCommandLine(const wxKeyEvent& evt);
// A font of the command window: the face when installed, else "굴림체", else a fixed-pitch one.
wxFont MakeCommandFont(const std::string& face, int nTenths);
