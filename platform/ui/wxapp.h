// The wx application: sets up the toolkit side, then runs the program's application object
// (AfxGetApp) through its start-up and shut-down.
#pragma once

#include <functional>

#include <wx/app.h>

class CWxApp : public wxApp {
 public:
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;
  int OnExit() override;
  int FilterEvent(wxEvent& event) override;

  // Called after the toolkit side is ready and before start-up (the program registers its
  // window classes here).
  std::function<void()> m_fnBeforeStart;

 private:
  bool m_bStarted = false;
};
