#include "commandpane.h"

#include <dlfcn.h>
#include <wx/caret.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/fontenum.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "platform/ui/panewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/command/commandbar.h"
#include "src/command/commandframe.h"

namespace {

wxColour ToColour(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

wxString ToWxText(const CmdText& text, size_t pos, size_t count) {
  if (pos >= text.size()) return {};
  count = std::min(count, text.size() - pos);
  return wxString(std::wstring(text.begin() + static_cast<std::ptrdiff_t>(pos),
                               text.begin() + static_cast<std::ptrdiff_t>(pos + count)));
}

// The virtual key of a toolkit key event; 0 for keys the command line does not tell apart.
UINT ToVirtualKey(const wxKeyEvent& evt) {
  const int code = evt.GetKeyCode();
  switch (code) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      return VK_RETURN;
    case WXK_ESCAPE:
      return VK_ESCAPE;
    case WXK_SPACE:
    case WXK_NUMPAD_SPACE:
      return VK_SPACE;
    case WXK_BACK:
      return VK_BACK;
    case WXK_CONTROL:
      return VK_CONTROL;
    case WXK_SHIFT:
      return VK_SHIFT;
    case WXK_ALT:
      return VK_MENU;
    default:
      break;
  }
  if (code >= 'a' && code <= 'z') return static_cast<UINT>(code - 'a' + 'A');
  if (code > 0x20 && code < 0x7F) return static_cast<UINT>(code);
  return 0;
}

class CWxClipboard : public ICommandClipboard {
 public:
  bool SetText(const std::string& utf8) override {
    wxClipboardLocker lock;
    if (!lock) return false;
    return wxTheClipboard->SetData(new wxTextDataObject(ToWx(utf8)));
  }
};

}  // namespace

wxFont MakeCommandFont(const std::string& face, int nTenths) {
  const double points = std::max(nTenths, 10) / 10.0;
  for (const std::string& f : {face, std::string("굴림체")})
    if (!f.empty() && wxFontEnumerator::IsValidFacename(ToWx(f))) return wxFont(wxFontInfo(points).FaceName(ToWx(f)));
  return wxFont(wxFontInfo(points).Family(wxFONTFAMILY_TELETYPE));
}

// ---------------------------------------------------------------------------------------------
// The edit control of the typed text: placed below the visible part of the prompt line, it
// takes the keys and the input method's text; the prompt line draws what it holds. It holds only
// a part of a long text (the input line places it), so a key never lays out all of that text.

namespace {

// The editing key of a key event whose reach can go beyond the control's part; false for others.
bool ToEditKey(const wxKeyEvent& evt, EInputEditKey& key) {
  if (evt.AltDown() || evt.MetaDown()) return false;
  const bool ctrl = evt.ControlDown();
  switch (evt.GetKeyCode()) {
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
      key = EInputEditKey::Home;
      return true;
    case WXK_END:
    case WXK_NUMPAD_END:
      key = EInputEditKey::End;
      return true;
    case 'A':
    case '/':
      key = EInputEditKey::SelectAll;
      return ctrl && !evt.ShiftDown();
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
    case WXK_BACK:
      key = EInputEditKey::WordBack;
      return ctrl;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
      key = EInputEditKey::WordForward;
      return ctrl;
    default:
      return false;
  }
}

#ifdef __WXGTK__
// Whether the input method is composing, as the native entry reports it ("preedit-changed").
// The toolkit's object library is loaded with the toolkit: its two functions are looked up
// there, so that no headers of it are needed.
using SignalConnect = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                        void* destroy, int flags);
using SignalDisconnect = void (*)(void* instance, unsigned long id);

template <typename F>
F GObjectFunction(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}
#endif

}  // namespace

class CCommandInputCtrl : public wxTextCtrl, public ICommandInputView {
 public:
  CCommandInputCtrl(CCommandLineWnd* pLineWnd, CCommandPanel* pPanel)
      : wxTextCtrl(pLineWnd, wxID_ANY, wxEmptyString, wxPoint(0, 100), wxSize(100, 20),
                   wxTE_PROCESS_ENTER | wxBORDER_NONE),
        m_pLineWnd(pLineWnd),
        m_pPanel(pPanel) {
    Bind(wxEVT_KEY_DOWN, &CCommandInputCtrl::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, [this](wxKeyEvent& e) {
      Sync();
      KeepPart();
      e.Skip();
    });
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      Sync();
      // The control is still inside its own change: the part moves once that is done.
      KeepPartLater();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      if (CCommandInputEdit* edit = Edit()) edit->OnSetFocus();
      e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
      if (CCommandInputEdit* edit = Edit()) edit->OnKillFocus();
      e.Skip();
    });
#ifdef __WXGTK__
    if (auto connect = GObjectFunction<SignalConnect>("g_signal_connect_data"))
      m_nPreeditHandler =
          connect(GetHandle(), "preedit-changed", reinterpret_cast<void (*)()>(&OnPreeditChanged), this, nullptr, 0);
#endif
  }

  ~CCommandInputCtrl() override {
#ifdef __WXGTK__
    if (m_nPreeditHandler)
      if (auto disconnect = GObjectFunction<SignalDisconnect>("g_signal_handler_disconnect"))
        disconnect(GetHandle(), m_nPreeditHandler);
#endif
  }

  CCommandInputEdit* Edit() const {
    CCommandWnd* w = m_pPanel->GetCommandWnd();
    return w ? &w->GetCommandLineEdit()->GetInputEdit() : nullptr;
  }

  // ICommandInputView
  void SetEditText(const std::string& text) override {
    const wxString value = ToWx(text);
    if (GetValue() != value) ChangeValue(value);
  }
  // The caret goes to nEnd, the selection's other end stays at nStart, so that Shift and a key
  // go on from the caret. Which end the toolkit's control puts its caret at depends on the
  // platform: the other order is tried when it is not nEnd.
  void SetEditSelection(int nStart, int nEnd) override {
    SetSelection(nStart, nEnd);
    if (nStart != nEnd && GetInsertionPoint() != nEnd) SetSelection(nEnd, nStart);
  }
  bool IsEditVisible() const override { return m_pLineWnd->IsShownOnScreen(); }
  bool HasEditFocus() const override { return wxWindow::FindFocus() == this; }
  void InvalidateEdit() override { m_pLineWnd->Refresh(false); }
  bool IsEditComposing() const override { return m_bComposing; }

  // What the control holds goes to the logic.
  void Sync() {
    CCommandInputEdit* edit = Edit();
    if (!edit) return;
    long from = 0, to = 0;
    GetSelection(&from, &to);
    edit->SyncFromEdit(FromWx(GetValue()), static_cast<int>(from), static_cast<int>(to),
                       static_cast<int>(GetInsertionPoint()));
  }

  // The input method began or ended composing (for tests: as the native entry reports it).
  void SetComposing(bool bComposing) {
    m_bComposing = bComposing;
    if (!bComposing) KeepPartLater();
  }

 private:
  void KeepPart() {
    if (CCommandInputEdit* edit = Edit()) edit->KeepEditPart();
  }
  void KeepPartLater() {
    if (m_bKeepQueued) return;
    m_bKeepQueued = true;
    CallAfter([this] {
      m_bKeepQueued = false;
      KeepPart();
    });
  }

#ifdef __WXGTK__
  static void OnPreeditChanged(void* /*entry*/, const char* preedit, void* data) {
    static_cast<CCommandInputCtrl*>(data)->SetComposing(preedit && *preedit);
  }
#endif

  void OnKeyDown(wxKeyEvent& evt) {
    CCommandWnd* w = m_pPanel->GetCommandWnd();
    CCommandInputEdit* edit = Edit();
    if (!w || !edit) {
      evt.Skip();
      return;
    }
    // What the last key did (a key held down repeats without coming up) goes to the logic,
    // and the part follows the caret before this key acts.
    Sync();
    KeepPart();
    EInputEditKey key{};
    const bool bEditKey = ToEditKey(evt, key);
    if (evt.HasAnyModifiers()) {
      if (!bEditKey || !edit->OnEditKey(key, evt.ShiftDown())) evt.Skip();
      return;
    }
    const UINT vk = ToVirtualKey(evt);
    // ESC is the edit's own; Enter and Space finish the input in the body.
    if (edit->PreTranslateKeyDown(vk)) return;
    if (w->PreTranslateKeyDown(vk)) return;
    if (edit->OnKeyDown(vk) && !(bEditKey && edit->OnEditKey(key, evt.ShiftDown()))) evt.Skip();
  }

  CCommandLineWnd* m_pLineWnd;
  CCommandPanel* m_pPanel;
  bool m_bComposing = false;
  bool m_bKeepQueued = false;
  unsigned long m_nPreeditHandler = 0;
};

// ---------------------------------------------------------------------------------------------
// The history

class CCommandHistoryCtrl : public wxTextCtrl, public ICommandMsgView {
 public:
  CCommandHistoryCtrl(CCommandPanel* pPanel)
      : wxTextCtrl(pPanel, 1, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                   wxTE_MULTILINE | wxTE_READONLY | wxTE_NOHIDESEL | wxHSCROLL | wxTE_RICH2),
        m_pPanel(pPanel) {
    Bind(wxEVT_CONTEXT_MENU, &CCommandHistoryCtrl::OnContextMenu, this);
    Bind(wxEVT_TEXT_COPY, [this](wxClipboardTextEvent&) { RunCommand(ID_CMDMSG_COPY); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      // ESC, Enter and Space reach the body while the history has the focus.
      CCommandWnd* w = m_pPanel->GetCommandWnd();
      if (w && !e.HasAnyModifiers() && w->PreTranslateKeyDown(ToVirtualKey(e))) return;
      e.Skip();
    });
    for (UINT id : {ID_CMDMSG_COPY, ID_CMDMSG_SELECT_ALL, ID_CMDMSG_CLEAR}) {
      Bind(
          wxEVT_MENU, [this, id](wxCommandEvent&) { RunCommand(id); }, calyra::ui::WxIdFor(id));
      // The menu's owner answers for its items, before the frame's route is asked.
      Bind(
          wxEVT_UPDATE_UI, [this, id](wxUpdateUIEvent& e) { OnUpdateCommand(id, e); }, calyra::ui::WxIdFor(id));
    }
  }

  CCommandMsgEdit* History() const {
    CCommandWnd* w = m_pPanel->GetCommandWnd();
    return w ? w->GetMsgEdit() : nullptr;
  }

  // ICommandMsgView
  void ReplaceTail(int nFrom, const std::string& text) override {
    const long last = GetLastPosition();
    if (nFrom >= last) {
      AppendText(ToWx(text));
    } else if (nFrom == 0 && text.empty()) {
      Clear();
    } else {
      Replace(nFrom, last, ToWx(text));
      ShowPosition(GetLastPosition());
    }
  }
  void SetHistorySelection(int nStart, int nEnd) override { SetSelection(nStart, nEnd); }
  void ApplyFontAndColours(const std::string& face, int nTenths, COLORREF crBack) override {
    SetFont(MakeCommandFont(face, nTenths));
    SetBackgroundColour(ToColour(crBack));
    Refresh();
  }

  void RunCommand(UINT nID) {
    CCommandMsgEdit* history = History();
    if (!history) return;
    SyncSelection(*history);
    CWxClipboard clipboard;
    history->OnCommand(nID, &clipboard);
  }

 private:
  // The logic works on the selection the control shows.
  void SyncSelection(CCommandMsgEdit& history) {
    long from = 0, to = 0;
    GetSelection(&from, &to);
    history.SetSel(static_cast<int>(from), static_cast<int>(to));
  }

  // Copy needs a selection; Select all and Clear are always there.
  void OnUpdateCommand(UINT nID, wxUpdateUIEvent& evt) {
    CCommandMsgEdit* history = History();
    if (!history) {
      evt.Enable(false);
      return;
    }
    if (nID != ID_CMDMSG_COPY) {
      evt.Enable(true);
      return;
    }
    SyncSelection(*history);
    evt.Enable(history->IsCopyEnabled());
  }

  void OnContextMenu(wxContextMenuEvent& evt) {
    CCommandMsgEdit* history = History();
    if (!history) return;
    SyncSelection(*history);
    wxMenu menu;
    menu.Append(calyra::ui::WxIdFor(ID_CMDMSG_COPY), ToWx("복사 (&C)"));
    menu.Append(calyra::ui::WxIdFor(ID_CMDMSG_SELECT_ALL), ToWx("모두선택 (&A)"));
    menu.Append(calyra::ui::WxIdFor(ID_CMDMSG_CLEAR), ToWx("비우기 (&L)"));
    const wxPoint pos = evt.GetPosition();
    PopupMenu(&menu, pos == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(pos));
  }

  CCommandPanel* m_pPanel;
};

// ---------------------------------------------------------------------------------------------
// The prompt line

CCommandLineWnd::CCommandLineWnd(CCommandPanel* pPanel)
    : wxWindow(pPanel, 2, wxDefaultPosition, wxSize(100, CCommandLineEdit::kInitialHeight),
               wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE),
      m_pPanel(pPanel),
      m_blink(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_font = MakeCommandFont("Courier New", 80);
  m_pInput = new CCommandInputCtrl(this, pPanel);
  Bind(wxEVT_PAINT, &CCommandLineWnd::OnPaint, this);
  Bind(wxEVT_SIZE, &CCommandLineWnd::OnSize, this);
  Bind(wxEVT_LEFT_DOWN, &CCommandLineWnd::OnMouse, this);
  Bind(wxEVT_LEFT_UP, &CCommandLineWnd::OnMouse, this);
  Bind(wxEVT_LEFT_DCLICK, &CCommandLineWnd::OnMouse, this);
  Bind(wxEVT_MOTION, &CCommandLineWnd::OnMouse, this);
  Bind(wxEVT_LEAVE_WINDOW, &CCommandLineWnd::OnMouse, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
  Bind(wxEVT_SET_CURSOR, &CCommandLineWnd::OnSetCursor, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_pInput->SetFocus(); });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
    if (CCommandLineEdit* line = Line()) line->OnBlinkTimer();
  });
  SetDisplayFont("Courier New", 80);
}

CCommandLineWnd::~CCommandLineWnd() { m_blink.Stop(); }

CCommandLineEdit* CCommandLineWnd::Line() const {
  CCommandWnd* w = m_pPanel->GetCommandWnd();
  return w ? w->GetCommandLineEdit() : nullptr;
}

void CCommandLineWnd::SetMouseCapture(bool bCapture) {
  if (bCapture && !HasCapture())
    CaptureMouse();
  else if (!bCapture && HasCapture())
    ReleaseMouse();
}

void CCommandLineWnd::StartBlinkTimer() {
  const int ms = wxCaret::GetBlinkTime();
  m_blink.Start(ms > 0 ? ms : 500);
}

void CCommandLineWnd::SetInputFocus() {
  if (wxWindow::FindFocus() != m_pInput) m_pInput->SetFocus();
}

void CCommandLineWnd::SetDisplayFont(const std::string& face, int nTenths) {
  // The setting the line was made with, applied again when the line takes up the profile's,
  // changes nothing.
  if (m_nFontTenths != 0 && face == m_strFontFace && nTenths == m_nFontTenths) return;
  m_strFontFace = face;
  m_nFontTenths = nTenths;
  m_font = MakeCommandFont(face, nTenths);
  m_pInput->SetFont(m_font);
  int w = 0, h = 0;
  wxWindow::GetTextExtent(ToWx("Ag가"), &w, &h, nullptr, nullptr, &m_font);
  m_nTextHeight = std::max(h, 1);
  Refresh(false);
}

int CCommandLineWnd::GetTextWidth(const CmdText& text, size_t pos, size_t count) const {
  if (count == 0 || pos >= text.size()) return 0;
  int w = 0, h = 0;
  wxWindow::GetTextExtent(ToWxText(text, pos, count), &w, &h, nullptr, nullptr, &m_font);
  return w;
}

wxColour CCommandLineWnd::GetBackColour() const {
  CCommandLineEdit* line = Line();
  return line ? ToColour(line->GetInputEdit().GetBackgroundColour()) : wxColour(200, 200, 255);
}

wxColour CCommandLineWnd::GetOptionBackColour(bool bHighlighted) const {
  CCommandLineEdit* line = Line();
  const COLORREF set =
      line ? (bHighlighted ? line->m_crOptionBackHighlighted : line->m_crOptionBackNormal) : static_cast<COLORREF>(-1);
  if (set != static_cast<COLORREF>(-1)) return ToColour(set);
  return wxSystemSettings::GetColour(bHighlighted ? wxSYS_COLOUR_BTNHIGHLIGHT : wxSYS_COLOUR_BTNFACE);
}

wxColour CCommandLineWnd::GetOptionTextColour(bool bHighlighted) const {
  CCommandLineEdit* line = Line();
  const COLORREF set =
      line ? (bHighlighted ? line->m_crOptionTextHighlighted : line->m_crOptionTextNormal) : static_cast<COLORREF>(-1);
  if (set != static_cast<COLORREF>(-1)) return ToColour(set);
  return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT);
}

void CCommandLineWnd::InvalidateRect(const CRect& rc) {
  RefreshRect(wxRect(rc.left, rc.top, rc.Width(), rc.Height()), false);
}

void CCommandLineWnd::DrawRange(wxDC& dc, CPoint origin, const CmdText& text, int nStart, int nCount,
                                const wxRect* pArea) {
  CCommandLineEdit* line = Line();
  std::vector<CTextRect> runs;
  line->LayoutText(origin, text, nStart, nCount, runs);
  for (const CTextRect& r : runs) {
    if (r.nLength <= 0) continue;
    if (pArea && (r.rect.bottom <= pArea->GetTop() || r.rect.top > pArea->GetBottom())) continue;
    const wxString s = ToWxText(text, static_cast<size_t>(r.nStart), static_cast<size_t>(r.nLength));
    dc.DrawText(s, r.rect.left, r.rect.top + (r.rect.Height() - m_nTextHeight) / 2);
  }
}

void CCommandLineWnd::Draw(wxDC& dc, const wxRect* pArea) {
  const wxSize size = GetClientSize();
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(GetBackColour()));
  if (pArea)
    dc.DrawRectangle(*pArea);
  else
    dc.DrawRectangle(0, 0, size.x, size.y);
  CCommandLineEdit* line = Line();
  if (!line) return;
  dc.SetFont(m_font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const std::vector<CCommandOption>& options = line->GetOptions();
  const int hover = line->GetHoverOption();

  // Option boxes, without outline.
  for (size_t k = 0; k < options.size(); ++k) {
    dc.SetBrush(wxBrush(GetOptionBackColour(static_cast<int>(k) == hover)));
    for (const CRect& rc : line->GetOptionRects(options[k]))
      dc.DrawRoundedRectangle(rc.left, rc.top, rc.Width(), rc.Height(), 2.5);
  }
  // The prompt, then the keywords over it.
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  dc.SetTextForeground(text);
  const CmdText& prompt = line->GetPromptText();
  DrawRange(dc, line->GetPromptOrigin(), prompt, 0, static_cast<int>(prompt.size()), pArea);
  dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
  for (size_t k = 0; k < options.size(); ++k) {
    const bool hot = static_cast<int>(k) == hover;
    dc.SetTextForeground(GetOptionTextColour(hot));
    dc.SetTextBackground(GetOptionBackColour(hot));
    if (options[k].nKeywordLength > 0)
      DrawRange(dc, line->GetPromptOrigin(), prompt, options[k].nKeywordStart, options[k].nKeywordLength, pArea);
  }
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The typed text, its selection and the caret.
  dc.SetTextForeground(text);
  const CmdText& typed = line->GetInputEdit().GetCmdText();
  // Only the lines in the area: a long text costs no more to draw than a short one.
  DrawRange(dc, line->GetInputOrigin(), typed, 0, static_cast<int>(typed.size()), pArea);
  const std::vector<CTextRect> sel = line->GetSelectionRuns();
  if (!sel.empty()) {
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
    for (const CTextRect& r : sel) {
      if (r.nLength <= 0) continue;
      dc.DrawRectangle(r.rect.left, r.rect.top, r.rect.Width(), r.rect.Height());
      dc.DrawText(ToWxText(typed, static_cast<size_t>(r.nStart), static_cast<size_t>(r.nLength)), r.rect.left,
                  r.rect.top + (r.rect.Height() - m_nTextHeight) / 2);
    }
    dc.SetTextForeground(text);
  }
  CRect caret;
  if (line->GetCaretRect(caret)) {
    dc.SetBrush(wxBrush(text));
    dc.DrawRectangle(caret.left, caret.top, caret.Width(), caret.Height());
  }
}

void CCommandLineWnd::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxRect area = GetUpdateRegion().GetBox();
  Draw(dc, &area);
}

void CCommandLineWnd::OnSize(wxSizeEvent& evt) {
  const wxSize size = GetClientSize();
  if (CCommandLineEdit* line = Line()) line->OnSize(size.x, size.y);
  // The edit control lies just below the visible part of the line.
  m_pInput->SetSize(0, size.y, std::max(size.x, 1), std::max(size.y, 1));
  Refresh(false);
  evt.Skip();
}

void CCommandLineWnd::OnMouse(wxMouseEvent& evt) {
  CCommandLineEdit* line = Line();
  if (!line) return;
  const CPoint pt{evt.GetX(), evt.GetY()};
  const wxEventType t = evt.GetEventType();
  if (t == wxEVT_LEFT_DOWN)
    line->OnLButtonDown(pt);
  else if (t == wxEVT_LEFT_UP)
    line->OnLButtonUp(pt);
  else if (t == wxEVT_LEFT_DCLICK)
    line->OnLButtonDblClk(pt);
  else if (t == wxEVT_MOTION)
    line->OnMouseMove(pt);
  else if (t == wxEVT_LEAVE_WINDOW && !HasCapture())
    line->OnMouseLeave();
}

void CCommandLineWnd::OnSetCursor(wxSetCursorEvent& evt) {
  CCommandLineEdit* line = Line();
  evt.SetCursor(wxCursor(line && line->WantsIBeam() ? wxCURSOR_IBEAM : wxCURSOR_ARROW));
}

// ---------------------------------------------------------------------------------------------
// The body

CCommandPanel::CCommandPanel(wxWindow* pParent, CCommandWnd* pWnd)
    : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxSize(300, 300), wxCLIP_CHILDREN | wxTAB_TRAVERSAL,
              "Command Window"),
      m_pWnd(pWnd) {
  // The row between the history and the prompt line is the body's own black.
  SetBackgroundColour(*wxBLACK);
  m_pHistory = new CCommandHistoryCtrl(this);
  m_pLine = new CCommandLineWnd(this);
  CCommandLineEdit* line = pWnd->GetCommandLineEdit();
  line->SetMeasurer(m_pLine);
  line->SetView(m_pLine);
  line->GetInputEdit().SetView(m_pLine->GetInputCtrl());
  pWnd->GetMsgEdit()->SetView(m_pHistory);
  pWnd->SetView(this);
  // What the logic already holds shows at once.
  m_pHistory->ReplaceTail(0, pWnd->GetMsgEdit()->GetText());
  pWnd->GetMsgEdit()->ApplyFontAndColours();
  line->ApplyDisplayFont();
  line->Relayout();
  Bind(wxEVT_SIZE, &CCommandPanel::OnSize, this);
}

CCommandPanel::~CCommandPanel() {
  DetachLogic();
  // The children go while the body is still whole.
  DestroyChildren();
}

void CCommandPanel::DetachLogic() {
  if (!m_pWnd) return;
  CCommandLineEdit* line = m_pWnd->GetCommandLineEdit();
  line->SetMeasurer(nullptr);
  line->SetView(nullptr);
  line->GetInputEdit().SetView(nullptr);
  m_pWnd->GetMsgEdit()->SetView(nullptr);
  m_pWnd->SetView(nullptr);
  m_pWnd = nullptr;
}

wxTextCtrl* CCommandPanel::GetHistoryCtrl() const { return m_pHistory; }
wxTextCtrl* CCommandPanel::GetInputCtrl() const { return m_pLine->GetInputCtrl(); }

void CCommandPanel::LayoutChildren() {
  if (!m_pWnd || !m_pHistory || !m_pLine) return;
  const wxSize size = GetClientSize();
  CRect history, prompt;
  m_pWnd->GetChildRects(size.x, size.y, history, prompt);
  m_pHistory->SetSize(history.left, history.top, history.Width(), std::max(history.Height(), 0));
  m_pLine->SetSize(prompt.left, prompt.top, prompt.Width(), prompt.Height());
  // The line lays out for its new width at once, whatever the toolkit's size events do.
  m_pWnd->GetCommandLineEdit()->OnSize(prompt.Width(), prompt.Height());
  Refresh(false);
}

void CCommandPanel::OnSize(wxSizeEvent& evt) {
  LayoutChildren();
  if (m_pWnd) m_pWnd->GetCommandLineEdit()->AutoHeight();
  evt.Skip();
}

// ---------------------------------------------------------------------------------------------

void RegisterCommandPaneContent() {
  RegisterPaneContentMaker(ID_VIEW_OUTPUT, [](MDockingControlBar* pBar, CAuiPaneWindow* pPane) {
    auto* bar = dynamic_cast<CCommandBar*>(pBar);
    if (!bar || !pPane) return;
    wxPanel* host = pPane->GetPanel();
    auto* panel = new CCommandPanel(host, bar->GetCommandWnd());
    host->GetSizer()->Add(panel, 1, wxEXPAND);
  });
}

bool ForwardViewCharToCommandLine(const wxKeyEvent& evt) {
  ICommandFrame* frame = ICommandFrame::Get();
  if (!frame || evt.AltDown() || evt.ControlDown()) return false;
  const UINT vk = ToVirtualKey(evt);
  std::string typed;
  const wxChar ch = evt.GetUnicodeKey();
  if (vk != VK_RETURN && vk != VK_ESCAPE && ch != WXK_NONE && ch >= 0x20) typed = FromWx(wxString(ch));
  if (typed.empty() && vk != VK_RETURN && vk != VK_ESCAPE) return false;
  frame->GetCommandBar()->GetCommandWnd()->GetCommandLineEdit()->GetInputEdit().ForwardViewKey(vk, false, false, typed);
  return true;
}

CCommandPanel* FindCommandPanel(CCommandBar* pBar) {
  auto* pane = pBar ? dynamic_cast<CAuiPaneWindow*>(pBar->GetPaneWindow()) : nullptr;
  if (!pane) return nullptr;
  pane->EnsureContent();
  for (wxWindow* child : pane->GetPanel()->GetChildren())
    if (auto* panel = dynamic_cast<CCommandPanel*>(child)) return panel;
  return nullptr;
}
