// The program's entry: the application object and the wx application that runs it.
#include "platform/ui/lostdisplay.h"
#include "platform/ui/wxapp.h"
#include "src/app/ovraapp.h"
#include "src/app/ui/appwindows.h"
#include "src/frame/crashsave.h"

COvraApp theApp;

class CCalyraWxApp : public CWxApp {
 public:
  CCalyraWxApp() {
    m_fnBeforeStart = [] {
      RegisterAppWindowClasses();
      // A lost display ends the program at once: a changed model is copied first.
      calyra::ui::InstallLostDisplayHandler([] { CCrashSave::SaveRestoreFileOnLostDisplay(); });
    };
  }
};

wxIMPLEMENT_APP(CCalyraWxApp);
