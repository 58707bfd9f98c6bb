// Stand-ins for the windows and the interpreter around the command line: a fixed-width text
// measurer, a recording prompt-line window, a recording interpreter, and a profile in a
// temporary folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/registry.h"
#include "src/command/commandlineedit.h"
#include "tests/platform/base/scopedenv.h"

// Every character is 10 pixels wide and the text 10 high (a line of 13 pixels) unless set.
class CFixedMeasurer : public ICommandTextMeasurer {
 public:
  int GetTextWidth(const CmdText& /*text*/, size_t /*pos*/, size_t count) const override {
    return static_cast<int>(count) * width;
  }
  int GetTextHeight() const override { return height; }
  int width = 10;
  int height = 10;
};

// Characters of their own widths, "AV" kerned by one pixel; counts what it measured.
class CProportionalMeasurer : public ICommandTextMeasurer {
 public:
  int GetTextWidth(const CmdText& text, size_t pos, size_t count) const override {
    measured += count;
    int w = 0;
    for (size_t k = pos; k < pos + count && k < text.size(); ++k) {
      const char32_t c = text[k];
      w += c == U'i' ? 4 : c == U'W' ? 14 : c == U'가' ? 12 : 8;
      if (k > pos && text[k - 1] == U'A' && c == U'V') w -= 1;
    }
    return w;
  }
  int GetTextHeight() const override { return 10; }
  mutable size_t measured = 0;  // characters
};

class CRecordingLineView : public ICommandLineView {
 public:
  void Invalidate() override { ++invalidations; }
  void InvalidateRect(const CRect& rc) override { rects.push_back(rc); }
  void StartBlinkTimer() override { blinking = true; }
  void StopBlinkTimer() override { blinking = false; }
  void SetMouseCapture(bool b) override { capture = b; }
  bool HasMouseCapture() const override { return capture; }
  void SetInputFocus() override { ++focusRequests; }
  void SetDisplayFont(const std::string& f, int t) override {
    face = f;
    tenths = t;
  }
  int invalidations = 0;
  std::vector<CRect> rects;  // parts drawn again
  bool blinking = false;
  int focusRequests = 0;
  bool capture = false;
  std::string face;
  int tenths = 0;
};

class CRecordingPort : public CCommandInterpreterPort {
 public:
  CRecordingPort() { CCommandInterpreterPort::Set(this); }
  ~CRecordingPort() override { CCommandInterpreterPort::Set(nullptr); }
  int OnCommandLineInput(const std::string& text, BOOL bTyped) override {
    inputs.emplace_back(text, bTyped);
    return 1;
  }
  void EndCommand(BOOL bCancel, BOOL bUnselect) override { ends.emplace_back(bCancel, bUnselect); }
  std::vector<std::pair<std::string, BOOL>> inputs;
  std::vector<std::pair<BOOL, BOOL>> ends;
};

// The profile lives in a temporary folder for the length of the object.
class CTempProfile {
 public:
  CTempProfile() { CRegistry::Reload(); }
  ~CTempProfile() { CRegistry::Reload(); }
  CTempFolder folder;
  CScopedEnv config{"XDG_CONFIG_HOME", folder.Path().string()};
};

// A window that records the commands sent to it (the main window).
class CRecordingMainWnd : public CWnd {
 public:
  CRecordingMainWnd() { AfxSetMainWndHandle(GetSafeHwnd()); }
  ~CRecordingMainWnd() override { AfxSetMainWndHandle(0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) override {
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return 0;
  }
  std::vector<UINT> commands;
};
