// The program's entry: the application object and the wx application that runs it.
#include "platform/ui/wxapp.h"
#include "src/app/ovraapp.h"
#include "src/app/ui/appwindows.h"

COvraApp theApp;

class CCalyraWxApp : public CWxApp {
 public:
  CCalyraWxApp() { m_fnBeforeStart = &RegisterAppWindowClasses; }
};

wxIMPLEMENT_APP(CCalyraWxApp);
