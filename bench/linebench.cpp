// Speed of typing into the command line: a key typed at the end of a long text costs what one
// at the end of a short text costs. The command pane's body fills a 1600 x 1000 window that has
// the keyboard; each key goes down, into the edit control and up as the keyboard's do, and the
// prompt line draws what changed before the next. A key's cost is the processor time the
// program spent on it. Typing 100 keys into an empty line gives the cost of a key in a short
// text; typing 10,000 the cost over a text that grows to 10,000 characters. The same keys typed
// into a bare edit control of the toolkit, which holds the whole text, tell what the command
// line's control would cost if it held all of it and not just a part around the caret.
// Needs an X display (scripts/bench runs it under Xvfb when there is none); never part of the
// tests. Argument: the number of keys of the long run (10000).
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/ui/wxbridge.h"
#include "src/command/commandwnd.h"
#include "src/command/ui/commandpane.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Pane {
  wxFrame* frame = nullptr;
  CCommandPanel* panel = nullptr;
  long paints = 0;
};

// Handles what is pending, for a while.
void Settle(int ms) {
  const auto until = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < until) {
    wxYield();
    wxMilliSleep(5);
  }
}

// The processor time of the program so far, in milliseconds: what a key costs, without the
// waits for the X server and the screen's frames.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Types n letters at the end of the input as the keyboard does: the key goes down, the edit
// control takes its character, the key comes up, and the prompt line draws what changed. The
// processor milliseconds per key, or a negative number when a key was not drawn.
double TypeKeys(CCommandWnd& wnd, Pane& pane, int n) {
  wxTextCtrl* input = pane.panel->GetInputCtrl();
  wxWindow* line = pane.panel->GetLineWnd();
  const CCommandInputEdit& edit = wnd.GetCommandLineEdit()->GetInputEdit();
  auto key = [input](wxEventType type, wxChar c) {
    wxKeyEvent e(type);
    e.m_keyCode = c - 'a' + 'A';
    e.m_uniChar = c;
    e.SetEventObject(input);
    input->GetEventHandler()->ProcessEvent(e);
  };
  const double start = CpuMs();
  for (int k = 0; k < n; ++k) {
    const wxChar c = static_cast<wxChar>('a' + k % 26);
    const int length = edit.GetLength();
    const long paints = pane.paints;
    key(wxEVT_KEY_DOWN, c);
    input->WriteText(wxString(c));
    key(wxEVT_KEY_UP, c);
    if (edit.GetLength() != length + 1) return -1;
    line->Update();
    const auto giveUp = Clock::now() + std::chrono::seconds(2);
    while (pane.paints == paints) {
      if (Clock::now() > giveUp) return -1;
      wxYield();
    }
  }
  return (CpuMs() - start) / n;
}

// The same keys into a bare edit control of the kind that takes the command line's keys,
// placed out of sight as that one is: what the toolkit's control costs by itself.
double TypeIntoBareControl(wxFrame* frame, int n) {
  auto* bare = new wxTextCtrl(frame, wxID_ANY, wxEmptyString, wxPoint(0, 2000), wxSize(100, 20),
                              wxTE_PROCESS_ENTER | wxBORDER_NONE);
  Settle(100);
  const double start = CpuMs();
  for (int k = 0; k < n; ++k) {
    bare->WriteText(wxString(static_cast<wxChar>('a' + k % 26)));
    wxYield();
  }
  const double ms = (CpuMs() - start) / n;
  bare->Destroy();
  Settle(100);
  return ms;
}

int Run(int nLong) {
  CCommandWnd wnd;
  Pane pane;
  pane.frame = new wxFrame(nullptr, wxID_ANY, "linebench", wxPoint(0, 0), wxSize(1600, 1000));
  pane.panel = new CCommandPanel(pane.frame, &wnd);
  pane.frame->Show();
  pane.frame->Raise();
  wnd.GetCommandLineEdit()->SetPrompt("명령: ");
  pane.panel->GetLineWnd()->Bind(wxEVT_PAINT, [&pane](wxPaintEvent& e) {
    ++pane.paints;
    e.Skip();
  });
  Settle(300);
  // The pointer over the window gives it the keyboard; the input takes the focus.
  wxUIActionSimulator sim;
  sim.MouseMove(pane.panel->GetScreenRect().GetLeftTop() + wxPoint(50, 50));
  Settle(200);
  pane.panel->GetInputCtrl()->SetFocus();
  Settle(300);
  if (wxWindow::FindFocus() != pane.panel->GetInputCtrl()) {
    std::fprintf(stderr, "the command line did not get the keyboard\n");
    return 1;
  }

  std::printf(
      "typing at the end of the command line (window 1600 x 1000, each key handled and drawn,\n"
      "processor time per key):\n");
  const double shortKey = TypeKeys(wnd, pane, 100);
  wnd.GetCommandLineEdit()->SetInputText("");
  Settle(200);
  const double longKey = TypeKeys(wnd, pane, nLong);
  const double lastKeys = TypeKeys(wnd, pane, 100);
  if (shortKey < 0 || longKey < 0 || lastKeys < 0) {
    std::fprintf(stderr, "a key did not arrive\n");
    return 1;
  }
  std::printf("  %6d keys into an empty line:   %.3f ms per key\n", 100, shortKey);
  std::printf("  %6d keys into an empty line:   %.3f ms per key: %.2f times the 100 keys (target: at most 2, %s)\n",
              nLong, longKey, longKey / shortKey, longKey <= 2 * shortKey ? "met" : "missed");
  std::printf("  100 keys after %d characters:   %.3f ms per key\n", nLong, lastKeys);
  std::printf("  the edit control holds %d of the %d characters\n",
              static_cast<int>(pane.panel->GetInputCtrl()->GetValue().length()),
              wnd.GetCommandLineEdit()->GetInputEdit().GetLength());
  const double bareShort = TypeIntoBareControl(pane.frame, 100);
  const double bareLong = TypeIntoBareControl(pane.frame, nLong);
  std::printf(
      "a bare edit control of the toolkit holding the whole text (it lays all of it out again on\n"
      "every key):\n");
  std::printf("  %6d keys into an empty control: %.3f ms per key\n", 100, bareShort);
  std::printf("  %6d keys into an empty control: %.3f ms per key: %.2f times the 100 keys\n", nLong, bareLong,
              bareLong / bareShort);
  pane.frame->Destroy();
  Settle(100);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int nLong = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  char arg0[] = "calyra_linebench";
  char* wxArgv[] = {arg0, nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "no display: run under xvfb-run\n");
    return 1;
  }
  const int rc = Run(nLong);
  wxEntryCleanup();
  return rc;
}
