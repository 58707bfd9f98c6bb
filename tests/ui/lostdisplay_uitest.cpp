// The display going away under the program: the X I/O error path writes the restore copy of a
// changed model before the process ends with status 1. Each run is a child process of its own
// whose own connection to the X server breaks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/db/classpont.h"
#include "platform/db/dbdoc.h"
#include "platform/ui/lostdisplay.h"
#include "src/frame/crashsave.h"

// Last: its macros (None, Bool, Status) would change the headers above.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

// Breaks a connection of this process's own: its socket goes, and the next request fails.
void LoseTheDisplay() {
  Display* pDisplay = XOpenDisplay(nullptr);
  if (!pDisplay) _exit(3);
  ::close(ConnectionNumber(pDisplay));
  XSync(pDisplay, False);
  _exit(2);  // not reached: the I/O error handler ends the process
}

TEST(LostDisplay, AChangedModelWithoutAFileIsCopiedToTheStateFolderBeforeTheProgramEnds) {
  std::string tmpl = (fs::temp_directory_path() / "calyra-lostdisplay-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const fs::path folder = tmpl;
  setenv("XDG_STATE_HOME", folder.c_str(), 1);

  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(1, {1.0, 2.0, 3.0}));
  const fs::path copy = CCrashSave::GetRestorePath(doc);
  EXPECT_EQ(copy.parent_path(), folder / "calyra");

  EXPECT_EXIT(
      {
        calyra::ui::InstallLostDisplayHandler([] { CCrashSave::SaveRestoreFileOnLostDisplay(); });
        LoseTheDisplay();
      },
      ::testing::ExitedWithCode(1), "the unsaved model was written to .*calyra/untitled-[0-9]+_restore\\.tvlq");

  // The child's copy bears the child's process id; it holds the model.
  std::string written;
  for (const fs::directory_entry& e : fs::directory_iterator(folder / "calyra"))
    if (e.path().extension() == ".tvlq") written = e.path().string();
  ASSERT_FALSE(written.empty());
  CDBDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(written));
  EXPECT_TRUE(reread.GetMDBCtrl()->GetDB()->GetClassPont()->Exist(1));
  unsetenv("XDG_STATE_HOME");
  fs::remove_all(folder);
}

}  // namespace
