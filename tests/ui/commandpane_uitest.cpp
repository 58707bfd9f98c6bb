// The command pane under a real X server: the prompt line shows a prompt with its option
// boxes, a keyword typed into it with Enter runs, a click on an option answers the prompt, and
// the history's context menu copies what is selected.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelviewstate.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/app/ui/appwindows.h"
#include "src/command/commandhelper.h"
#include "src/command/ui/commandpane.h"
#include "src/frame/mainframe.h"
#include "ui/uitestapp.h"

namespace {

// The state of a model view, as an open plan view would install it.
class CPlanViewState : public CModelViewState {
 public:
  bool IsKVWPlaneViewMode() const override { return true; }
};

struct Seen {
  bool panel = false;
  std::string promptAfterEnter;
  std::vector<std::string> keywords;
  int stepAfterEnter = -1;
  std::string inputAfterEnter = "?";
  bool lineShown = false;
  int lineHeight = 0;
  std::vector<double> boxCoverage;  // share of each option box in the box colour
  bool backgroundAfterText = false;
  int stepAfterClick = -1;
  std::string promptAfterClick;
  std::vector<std::string> history;
};

// The share of the rectangle's pixels that have the colour.
double Coverage(const wxImage& img, const CRect& rc, const wxColour& c) {
  int hits = 0, all = 0;
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      if (x < 0 || y < 0 || x >= img.GetWidth() || y >= img.GetHeight()) continue;
      ++all;
      if (img.GetRed(x, y) == c.Red() && img.GetGreen(x, y) == c.Green() && img.GetBlue(x, y) == c.Blue()) ++hits;
    }
  return all ? static_cast<double>(hits) / all : 0;
}

void SendMouse(wxWindow* w, wxEventType type, CPoint pt) {
  wxMouseEvent evt(type);
  evt.SetPosition(wxPoint(pt.x, pt.y));
  evt.SetEventObject(w);
  evt.m_leftDown = type == wxEVT_LEFT_DOWN;
  w->GetEventHandler()->ProcessEvent(evt);
}

void Act(Seen& seen, CPlanViewState& view) {
  CMainFrame* frame = CMainFrame::Get();
  CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
  seen.panel = panel != nullptr;
  if (!panel) return;
  CCommandWnd* wnd = panel->GetCommandWnd();
  CCommandLineEdit* line = wnd->GetCommandLineEdit();
  CCommandLineWnd* lineWnd = panel->GetLineWnd();

  // Typed into the edit control (as the keyboard or the input method does), then Enter.
  wxTextCtrl* input = panel->GetInputCtrl();
  input->SetFocus();
  input->WriteText("z");
  wxKeyEvent enter(wxEVT_KEY_DOWN);
  enter.m_keyCode = WXK_RETURN;
  enter.SetEventObject(input);
  input->GetEventHandler()->ProcessEvent(enter);

  seen.promptAfterEnter = line->GetPrompt();
  for (const CCommandOption& o : line->GetOptions()) seen.keywords.push_back(o.strKeyword);
  seen.stepAfterEnter = CCommandHelper::GetInstance()->GetStep();
  seen.inputAfterEnter = FromWx(input->GetValue());
  wxYield();
  seen.lineShown = lineWnd->IsShownOnScreen();
  seen.lineHeight = lineWnd->GetClientSize().y;

  // What the line draws: the option boxes in their colour, the background after the text.
  const wxSize size = lineWnd->GetClientSize();
  if (size.x > 0 && size.y > 0) {
    wxBitmap bmp(size.x, size.y, 24);
    {
      wxMemoryDC dc(bmp);
      lineWnd->Draw(dc);
    }
    const wxImage img = bmp.ConvertToImage();
    for (const CCommandOption& o : line->GetOptions())
      for (const CRect& rc : line->GetOptionRects(o))
        seen.boxCoverage.push_back(Coverage(img, rc, lineWnd->GetOptionBackColour(false)));
    const CRect tail{size.x - 8, 0, size.x - 2, line->GetLineHeight()};
    seen.backgroundAfterText = Coverage(img, tail, lineWnd->GetBackColour()) == 1.0;
  }

  // A click on the first option answers the prompt (the step needs a model view).
  I_ModelBase::SetCurMySelfST(&view);
  if (!line->GetOptions().empty()) {
    const CRect box = line->GetOptionRects(line->GetOptions()[0]).front();
    const CPoint centre{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    SendMouse(lineWnd, wxEVT_MOTION, centre);
    SendMouse(lineWnd, wxEVT_LEFT_DOWN, centre);
    SendMouse(lineWnd, wxEVT_LEFT_UP, centre);
  }
  seen.stepAfterClick = CCommandHelper::GetInstance()->GetStep();
  seen.promptAfterClick = line->GetPrompt();
  seen.history = frame->GetCommandBar()->GetHistory();
  I_ModelBase::SetCurMySelfST(nullptr);
}

TEST(CommandPane, ShowsThePromptWithItsOptionsAndRunsWhatIsTypedOrClicked) {
  CUiTestProgram program("calyra-ui-test-commandpane");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  CPlanViewState view;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Acts once the new model is there, however slowly the machine goes.
  wxTimer act;
  int nTicks = 0;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    ++nTicks;
    if (nTicks < 240 && (nTicks < 10 || !CDBDoc::m_pDBDoc)) return;
    act.Stop();
    Act(seen, view);
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(250);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.panel);
  const std::string zoomPrompt = CMsgDll::pfuncLoadStr("IDS_MAIN_CMD_ZOOM_HELP");
  EXPECT_EQ(seen.promptAfterEnter, zoomPrompt);
  EXPECT_EQ(seen.keywords, (std::vector<std::string>{"A", "W"}));
  EXPECT_EQ(seen.stepAfterEnter, 2);
  EXPECT_EQ(seen.inputAfterEnter, "");
  EXPECT_TRUE(seen.lineShown);
  EXPECT_GE(seen.lineHeight, 13);
  ASSERT_EQ(seen.boxCoverage.size(), 2u);
  for (double c : seen.boxCoverage) EXPECT_GT(c, 0.3);
  EXPECT_TRUE(seen.backgroundAfterText);
  EXPECT_EQ(seen.stepAfterClick, 0);
  EXPECT_EQ(seen.promptAfterClick, CMsgDll::pfuncLoadStr("IDS_MAIN_COMMAND_COLON"));
  ASSERT_FALSE(seen.history.empty());
  // The answered prompt goes to the history (without its trailing blank).
  EXPECT_EQ(seen.history.back(), zoomPrompt.substr(0, zoomPrompt.find_last_not_of(' ') + 1));
  EXPECT_EQ(CMainFrameWnd::Get(), nullptr);
}

// The state of the history menu's items while it is up.
struct HistoryMenuSeen {
  bool opened = false;
  bool copy = false;
  bool selectAll = false;
  bool clear = false;
};

// Opens the history's context menu as a right click does; while it is up, notes its items and
// chooses Copy when asked and enabled, else leaves the menu with Escape.
HistoryMenuSeen OpenHistoryMenu(wxTextCtrl* history, bool bChooseCopy) {
  HistoryMenuSeen seen;
  auto onOpen = [&](wxMenuEvent& e) {
    wxMenu* menu = e.GetMenu();
    e.Skip();
    if (!menu || seen.opened) return;
    wxTheApp->CallAfter([&seen, menu, bChooseCopy] {
      seen.opened = true;
      auto enabled = [menu](UINT id) {
        const wxMenuItem* item = menu->FindItem(calyra::ui::WxIdFor(id));
        return item && item->IsEnabled();
      };
      seen.copy = enabled(ID_CMDMSG_COPY);
      seen.selectAll = enabled(ID_CMDMSG_SELECT_ALL);
      seen.clear = enabled(ID_CMDMSG_CLEAR);
      wxUIActionSimulator sim;
      if (bChooseCopy && seen.copy) {
        sim.Char(WXK_DOWN);  // the first item
        sim.Char(WXK_RETURN);
      } else {
        sim.Char(WXK_ESCAPE);
      }
    });
  };
  history->Bind(wxEVT_MENU_OPEN, onOpen);
  wxContextMenuEvent click(wxEVT_CONTEXT_MENU, history->GetId(), wxDefaultPosition);
  click.SetEventObject(history);
  history->GetEventHandler()->ProcessEvent(click);
  history->Unbind(wxEVT_MENU_OPEN, onOpen);
  return seen;
}

std::string ClipboardText() {
  wxClipboardLocker lock;
  wxTextDataObject data;
  if (!lock || !wxTheClipboard->GetData(data)) return {};
  return FromWx(data.GetText());
}

TEST(CommandPane, HistoryMenuCopiesTheSelectedLineAndGreysCopyWithoutASelection) {
  CUiTestProgram program("calyra-ui-test-historymenu");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  HistoryMenuSeen withSelection, without;
  std::string copied;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Acts once the new model has been there a second, however slowly the machine goes.
  wxTimer act;
  int nSettled = 0;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledFor(nSettled, 4)) return;
    act.Stop();
    CMainFrame* frame = CMainFrame::Get();
    CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
    if (panel) {
      frame->PrintMessage(0, 0, "첫째 줄");
      frame->PrintMessage(0, 0, "둘째 줄");
      wxTextCtrl* history = panel->GetHistoryCtrl();
      history->SetFocus();
      const wxString line = wxString::FromUTF8("첫째 줄");
      const int at = history->GetValue().Find(line);
      if (at != wxNOT_FOUND) {
        // The first line selected, then Copy chosen (the first item).
        history->SetSelection(at, at + static_cast<long>(line.length()));
        withSelection = OpenHistoryMenu(history, true);
        wxYield();
        copied = ClipboardText();
        // Nothing selected: the menu is only looked at.
        history->SetSelection(at, at);
        without = OpenHistoryMenu(history, false);
      }
    }
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(250);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(withSelection.opened);
  EXPECT_TRUE(withSelection.copy);
  EXPECT_TRUE(withSelection.selectAll);
  EXPECT_TRUE(withSelection.clear);
  EXPECT_EQ(copied, "첫째 줄");
  ASSERT_TRUE(without.opened);
  EXPECT_FALSE(without.copy);
  EXPECT_TRUE(without.selectAll);
  EXPECT_TRUE(without.clear);
}

}  // namespace

namespace {

// Lets the X server's events arrive and the program handle them.
void Settle() {
  for (int i = 0; i < 30; ++i) {
    wxMilliSleep(10);
    wxYield();
  }
}

struct BlinkSeen {
  bool focused = false;
  bool blinkingWithFocus = false;
  bool blinkingAfterFocusLeft = true;
  std::string typedFromView;
  bool blinkingAfterViewKey = true;
};

TEST(CommandPane, TheCaretBlinksOnlyWhileTheCommandLineHasTheKeyboard) {
  CUiTestProgram program("calyra-ui-test-caretblink");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  BlinkSeen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Acts once the new model has been there a second, however slowly the machine goes.
  wxTimer act;
  int nSettled = 0;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledFor(nSettled, 4)) return;
    act.Stop();
    CMainFrame* frame = CMainFrame::Get();
    CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
    if (panel) {
      wxUIActionSimulator sim;
      sim.MouseMove(panel->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
      Settle();
      panel->GetInputCtrl()->SetFocus();
      Settle();
      seen.focused = wxWindow::FindFocus() == panel->GetInputCtrl();
      seen.blinkingWithFocus = panel->GetLineWnd()->IsBlinking();
      panel->GetHistoryCtrl()->SetFocus();
      Settle();
      seen.blinkingAfterFocusLeft = panel->GetLineWnd()->IsBlinking();
      // A key typed while another window has the keyboard goes to the line without a blink.
      wxKeyEvent key(wxEVT_CHAR);
      key.m_keyCode = 'A';
      key.m_uniChar = 'A';
      ForwardViewCharToCommandLine(key);
      Settle();
      seen.typedFromView = FromWx(panel->GetInputCtrl()->GetValue());
      seen.blinkingAfterViewKey = panel->GetLineWnd()->IsBlinking();
    }
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(250);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(seen.focused);
  EXPECT_TRUE(seen.blinkingWithFocus);
  EXPECT_FALSE(seen.blinkingAfterFocusLeft);
  EXPECT_EQ(seen.typedFromView, "A");
  EXPECT_FALSE(seen.blinkingAfterViewKey);
}

}  // namespace

namespace {

struct PartSeen {
  bool focused = false;
  int typedLength = 0;
  bool tailInControl = false;  // the control holds the end of the text, not all of it
  int caretAfterHome = -1;
  bool headInControl = false;    // after Home: the start of the text
  std::string startAfterTyping;  // a character typed there
  int caretAfterEnd = -1;
  int selStart = -1, selEnd = -1;  // after Shift+Home at the end
  int caretAfterShiftHome = -1;
  long controlCaret = -1;
  std::string copied;
  int lengthAfterBackspace = -1;
  int partWhileComposing = -1;  // the control's length while the input method composes
  int partAfterComposing = -1;
  bool textAfterComposing = false;
};

// The native entry reports that the input method's pre-edit text changed, as it does while
// Korean is composed.
void SendPreedit(wxTextCtrl* input, const char* preedit) {
  using Emit = void (*)(void*, const char*, ...);
  if (auto emit = reinterpret_cast<Emit>(dlsym(RTLD_DEFAULT, "g_signal_emit_by_name")))
    emit(input->GetHandle(), "preedit-changed", preedit);
}

// Keys as the keyboard types them, through the X server.
TEST(CommandPane, TheEditControlHoldsAPartOfALongTextAndTheLineActsOnTheWhole) {
  CUiTestProgram program("calyra-ui-test-inputpart");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  PartSeen seen;
  std::string typed;
  for (int i = 0; i < 1000; ++i) typed += static_cast<char>('a' + i % 26);
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  // Acts once the new model has been there a second, however slowly the machine goes.
  wxTimer act;
  int nSettled = 0;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledFor(nSettled, 4)) return;
    act.Stop();
    CMainFrame* frame = CMainFrame::Get();
    CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
    if (panel) {
      CCommandInputEdit& edit = panel->GetCommandWnd()->GetCommandLineEdit()->GetInputEdit();
      wxTextCtrl* input = panel->GetInputCtrl();
      wxUIActionSimulator sim;
      sim.MouseMove(panel->GetScreenRect().GetLeftTop() + wxPoint(20, 20));
      Settle();
      input->SetFocus();
      Settle();
      seen.focused = wxWindow::FindFocus() == input;
      // A long text typed at the end, a key at a time, as the benchmark types it.
      auto key = [input](wxEventType type, wxChar c) {
        wxKeyEvent e(type);
        e.m_keyCode = c - 'a' + 'A';
        e.m_uniChar = c;
        e.SetEventObject(input);
        input->GetEventHandler()->ProcessEvent(e);
      };
      auto type = [&](const std::string& text) {
        for (char c : text) {
          key(wxEVT_KEY_DOWN, c);
          input->WriteText(wxString(c));
          key(wxEVT_KEY_UP, c);
        }
        Settle();
      };
      type(typed);
      seen.typedLength = edit.GetLength();
      const std::string value = FromWx(input->GetValue());
      seen.tailInControl = value.size() < typed.size() && typed.ends_with(value);
      sim.Char(WXK_HOME);
      Settle();
      seen.caretAfterHome = edit.GetCaret();
      const std::string head = FromWx(input->GetValue());
      seen.headInControl = head.size() < typed.size() && typed.starts_with(head) && input->GetInsertionPoint() == 0;
      sim.Char('x');
      Settle();
      seen.startAfterTyping = edit.GetText().substr(0, 3);
      sim.Char(WXK_END);
      Settle();
      seen.caretAfterEnd = edit.GetCaret();
      sim.Char(WXK_HOME, wxMOD_SHIFT);
      Settle();
      edit.GetSel(seen.selStart, seen.selEnd);
      seen.caretAfterShiftHome = edit.GetCaret();
      seen.controlCaret = input->GetInsertionPoint();
      sim.Char('c', wxMOD_CONTROL);
      Settle();
      seen.copied = ClipboardText();
      sim.Char(WXK_BACK);
      Settle();
      seen.lengthAfterBackspace = edit.GetLength();
      // While the input method composes the control keeps what it holds, whatever its length.
      type(typed.substr(0, 300));
      SendPreedit(input, "가");
      type(typed.substr(0, 300));
      seen.partWhileComposing = static_cast<int>(input->GetValue().length());
      SendPreedit(input, "");
      Settle();
      seen.partAfterComposing = static_cast<int>(input->GetValue().length());
      const std::string whole = typed.substr(0, 300) + typed.substr(0, 300);
      seen.textAfterComposing = edit.GetText() == whole && whole.ends_with(FromWx(input->GetValue()));
    }
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(250);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(seen.focused);
  EXPECT_EQ(seen.typedLength, 1000);
  EXPECT_TRUE(seen.tailInControl);
  EXPECT_EQ(seen.caretAfterHome, 0);
  EXPECT_TRUE(seen.headInControl);
  EXPECT_EQ(seen.startAfterTyping, "xab");
  EXPECT_EQ(seen.caretAfterEnd, 1001);
  EXPECT_EQ(seen.selStart, 0);
  EXPECT_EQ(seen.selEnd, 1001);
  EXPECT_EQ(seen.caretAfterShiftHome, 0);
  EXPECT_EQ(seen.controlCaret, 0);
  EXPECT_EQ(seen.copied, "x" + typed);
  EXPECT_EQ(seen.lengthAfterBackspace, 0);
  EXPECT_GT(seen.partWhileComposing, 300);
  EXPECT_LE(seen.partAfterComposing, CCommandInputEdit::kEditPartSlack);
  EXPECT_TRUE(seen.textAfterComposing);
}

// The line's font follows the profile's setting: a new size reaches the line, its edit control
// and its text height, and the same setting applied again leaves them as they are.
TEST(CommandPane, TheLinesFontFollowsTheSettingAndTheSameSettingAgainKeepsIt) {
  CUiTestProgram program("calyra-ui-test-linefont");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  struct FontSeen {
    double lineSize = 0, inputSize = 0;
    int textHeight = 0;
  };
  FontSeen first, bigger, again;
  bool bPanel = false;
  wxTimer newModel;
  NewModelAfter(newModel, 1000);
  wxTimer act;
  int nSettled = 0;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!SettledFor(nSettled, 4)) return;
    act.Stop();
    CMainFrame* frame = CMainFrame::Get();
    CCommandPanel* panel = frame ? FindCommandPanel(frame->GetCommandBar()) : nullptr;
    bPanel = panel != nullptr;
    if (panel) {
      CCommandLineWnd* lineWnd = panel->GetLineWnd();
      CCommandLineEdit* line = panel->GetCommandWnd()->GetCommandLineEdit();
      const auto see = [&] {
        return FontSeen{lineWnd->GetLineFont().GetFractionalPointSize(),
                        panel->GetInputCtrl()->GetFont().GetFractionalPointSize(), lineWnd->GetTextHeight()};
      };
      first = see();
      SetCommandFontSize(20);
      line->ApplyDisplayFont();
      bigger = see();
      line->ApplyDisplayFont();
      again = see();
    }
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(250);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_TRUE(bPanel);
  EXPECT_EQ(first.lineSize, 8);
  EXPECT_EQ(first.inputSize, 8);
  EXPECT_EQ(bigger.lineSize, 20);
  EXPECT_EQ(bigger.inputSize, 20);
  EXPECT_GT(bigger.textHeight, first.textHeight);
  EXPECT_EQ(again.lineSize, 20);
  EXPECT_EQ(again.inputSize, 20);
  EXPECT_EQ(again.textHeight, bigger.textHeight);
}

}  // namespace
