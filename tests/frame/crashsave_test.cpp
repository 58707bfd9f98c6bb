// Restore copies of the open model: where they go, how they are written, the one-at-a-time
// guard, the periodic save, and what the crash handlers do.
#include "src/frame/crashsave.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/base/scopedenv.h"      // tests/platform/base
#include "platform/db/dbtesthelpers.h"  // tests/platform/db
#include "shippedcatalogue.h"

namespace fs = std::filesystem;

namespace {

// Saves, finds, takes over and removes restore copies as real files in a temporary folder, to
// which the fixture also points HOME and XDG_STATE_HOME. A test opens a changed model, starts a
// save by the timer, a lost display, a direct call or a crash, and then looks at the files, the
// recorded messages and a snapshot of the copy read back. Saves act on the current document,
// CDBDoc::m_pDBDoc, and reading a copy back makes the reader current, so a test that goes on must
// set it again. Crashes run in child processes.
const char* const kSavedKey = "IDS_MAIN_SAVE_RESTORE_FILE_BECAUSE_ERROR_s";
const char* const kFailedKey = "IDS_MAIN_SAVE_RESTORE_FILE_FAILED_s";

// The catalogue's texts, a folder of our own as the home and the state folder.
class CrashSave : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    // With an empty path the state folder would be taken relative to the current folder.
    ASSERT_FALSE(m_tmp.Path().empty());
  }
  void TearDown() override { CMsgDll::SetLoadStrFunc(nullptr); }

  // A current model document with unsaved changes; with a file name when path is given.
  void OpenModifiedModel(const std::optional<fs::path>& path) {
    ASSERT_TRUE(m_doc.OnNewDocument());
    if (path) m_doc.SetPathName(path->string(), false);
    BuildSmallModel(*m_doc.GetMDBCtrl()->GetDB());
    // The timer and lost-display saves write only for unsaved changes, so a model that counted as
    // unchanged would make their tests meaningless.
    ASSERT_TRUE(m_doc.IsModified());
  }

  // Adds one node in a step of its own.
  void ChangeModel(UINT nKey) {
    ASSERT_TRUE(m_doc.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(nKey, {1.0, 2.0, 3.0}));
  }

  // Sorted for comparison with a fixed list; folders are listed too, so an unwanted state folder
  // shows up.
  std::vector<std::string> FolderNames(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Builds the expected text from the same catalogue entry, so the tests needn't repeat the Korean
  // wording.
  static std::string Text(const char* key, const std::string& path) {
    return DBFormatMessage(CMsgDll::pfuncLoadStr(key), path);
  }

  // The restore copy of this process's model without a file, and its lock.
  fs::path OwnCopy() const { return m_state / ("untitled-" + std::to_string(getpid()) + "_restore.tvlq"); }
  // The process id ties the lock to its copy: untitled-4711.lock belongs to
  // untitled-4711_restore.tvlq.
  fs::path OwnLock() const { return m_state / ("untitled-" + std::to_string(getpid()) + ".lock"); }

  // The order of these members matters: the folder must exist before the variables and m_state
  // that are built from its path, and as destruction runs backwards, the document goes first,
  // while folder and environment still stand.
  CTempFolder m_tmp;
  CScopedEnv m_home{"HOME", m_tmp.Path().string()};
  CScopedEnv m_xdgState{"XDG_STATE_HOME", (m_tmp.Path() / "state").string()};
  const fs::path m_state = m_tmp.Path() / "state" / "calyra";
  CDBDoc m_doc;
};

// Makes the current folder another one for the length of a scope.
class CScopedCwd {
 public:
  explicit CScopedCwd(const fs::path& p) : m_old(fs::current_path()) { fs::current_path(p); }
  ~CScopedCwd() { fs::current_path(m_old); }

 private:
  fs::path m_old;
};

}  // namespace

TEST_F(CrashSave, BothMessagesHaveAKoreanTextThatNamesTheFile) {
  EXPECT_EQ(CCrashSave::GetRestoreSuffix(), "_restore.tvlq");
  for (const char* key : {kSavedKey, kFailedKey}) {
    const std::string text = CMsgDll::pfuncLoadStr(key);
    // A key that has no text must not pass by coming back as its own text.
    EXPECT_NE(text, key);
    EXPECT_NE(text.find("%s"), std::string::npos) << key;
  }
}

TEST_F(CrashSave, TheRestorePathIsBesideTheModelElseTheProcesssOwnInTheStateFolder) {
  const fs::path t = m_tmp.Path();
  const std::string own = "untitled-" + std::to_string(getpid()) + "_restore.tvlq";
  struct Case {
    const char* what;
    std::string model;                 // the document's path; empty for a new model
    // An empty optional stands for a variable that is not set, which differs from one set to a
    // relative path.
    std::optional<std::string> state;  // XDG_STATE_HOME
    std::optional<std::string> home;   // HOME
    fs::path expected;
  };
  // For /data/v1.2/tower.v2.tvlq only .tvlq is cut before the suffix is added; the dots in the
  // folder and in tower.v2 stay.
  const Case cases[] = {
      {"model with a file", "/data/work/tower.tvlq", {}, {}, "/data/work/tower_restore.tvlq"},
      {"only the last extension goes", "/data/v1.2/tower.v2.tvlq", {}, {}, "/data/v1.2/tower.v2_restore.tvlq"},
      {"a name without extension", "/data/work/tower", {}, {}, "/data/work/tower_restore.tvlq"},
      {"new model: XDG_STATE_HOME", "", (t / "xdg").string(), (t / "home").string(), t / "xdg" / "calyra" / own},
      {"a relative XDG_STATE_HOME is passed over", "", "xdg", (t / "home").string(),
       t / "home" / ".local" / "state" / "calyra" / own},
      {"no XDG_STATE_HOME", "", {}, (t / "home").string(), t / "home" / ".local" / "state" / "calyra" / own},
      {"neither: no copy", "", {}, {}, ""},
  };
  for (const Case& c : cases) {
    // These hide the fixture's own values for one round, so each row decides alone what the
    // environment says.
    CScopedEnv state("XDG_STATE_HOME", c.state);
    CScopedEnv home("HOME", c.home);
    CDBDoc doc;
    if (!c.model.empty()) doc.SetPathName(c.model, false);
    EXPECT_EQ(fs::path(CCrashSave::GetRestorePath(doc)), c.expected) << c.what;
  }
  EXPECT_FALSE(fs::exists(t / "xdg")) << "asking for the path makes no folder";
}

TEST_F(CrashSave, ACopyOfAModelWithoutAFileIsTheProcesssOwnAndACleanExitRemovesIt) {
  OpenModifiedModel(std::nullopt);
  RecordingModal modal;
  CCrashSave::OnRestoreTimer();
  ASSERT_TRUE(fs::exists(OwnCopy())) << "the state folder is made for the first copy";
  EXPECT_TRUE(fs::exists(OwnLock()));
  // The mask drops the special mode bits; what remains must be 0700, so that other users can't
  // read the unsaved model.
  EXPECT_EQ(fs::status(m_state).permissions() & fs::perms::all, fs::perms::owner_all);
  // Without a model name the suffix alone must not become a file name.
  EXPECT_FALSE(fs::exists(m_tmp.Path() / "_restore.tvlq"));
  CDBDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(OwnCopy().string()));
  EXPECT_EQ(Snap(*reread.GetMDBCtrl()->GetDB()), Snap(*m_doc.GetMDBCtrl()->GetDB()));
  // The timer call further down has to save m_doc and not the reader.
  CDBDoc::m_pDBDoc = &m_doc;
  EXPECT_EQ(CCrashSave::FindLeftoverRestoreFile(), "") << "a running program's own copy is no leftover";

  // Another program's copy stays its own: this one writes beside it, never over it.
  const fs::path other = m_state / "untitled-1_restore.tvlq";
  fs::copy_file(OwnCopy(), other);
  // A flock belongs to the open file, not to the process, so a lock taken through this separate
  // open conflicts with a later try from the same process. That lets the test play another running
  // program.
  const int held = ::open((m_state / "untitled-1.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(held, 0);
  // LOCK_NB makes a lock that is already taken fail here at once and not hang the test.
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(CCrashSave::FindLeftoverRestoreFile(), "") << "its program still runs";
  ChangeModel(20);
  CCrashSave::OnRestoreTimer();
  // The other file was copied before node 20 was added, so equal bytes would mean that the new
  // state was not written or went to both files.
  EXPECT_NE(ReadWholeFile(OwnCopy()), ReadWholeFile(other));

  CCrashSave::RemoveOwnRestoreFile();
  EXPECT_FALSE(fs::exists(OwnCopy()));
  EXPECT_FALSE(fs::exists(OwnLock()));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(modal.requests.empty());
  ::close(held);
}

TEST_F(CrashSave, TheNewestLeftoverIsFoundAndTakenOver) {
  OpenModifiedModel(std::nullopt);
  ASSERT_EQ(m_doc.SaveCopy((m_tmp.Path() / "model.tvlq").string()), EModelFileStatus::Ok);
  const std::string bytes = ReadWholeFile(m_tmp.Path() / "model.tvlq");
  fs::create_directories(m_state);
  // One point in time for all files, so that their ages differ by exactly the seconds in the
  // table.
  const auto now = fs::file_time_type::clock::now();
  // The three files of age 0 are the newest but must be passed over: one is locked, one isn't
  // named untitled, one has no number. Of the other two, 222 is 30 seconds old and 111 is 60, so
  // 222 must be found first.
  struct Leftover {
    const char* name;
    int nAgeSeconds;
    bool bLockHeld;  // its program still runs
  } leftovers[] = {
      {"untitled-111_restore.tvlq", 60, false}, {"untitled-222_restore.tvlq", 30, false},
      {"untitled-333_restore.tvlq", 0, true},   {"tower_restore.tvlq", 0, false},  // no copy of a model without a file
      {"untitled-x_restore.tvlq", 0, false},
  };
  std::vector<int> held;
  for (const Leftover& l : leftovers) {
    m_tmp.Write(fs::path("state") / "calyra" / l.name, bytes);
    // Set after the write, which would otherwise leave the current time on the file.
    fs::last_write_time(m_state / l.name, now - std::chrono::seconds(l.nAgeSeconds));
    if (l.bLockHeld) {
      // The descriptor is kept until the end of the test, because closing it would release the
      // lock.
      held.push_back(::open((m_state / "untitled-333.lock").c_str(), O_RDWR | O_CREAT, 0600));
      ASSERT_EQ(::flock(held.back(), LOCK_EX | LOCK_NB), 0);
    }
  }
  m_tmp.Write(fs::path("state") / "calyra" / "untitled-222.lock", "");  // its program ended without a clean exit

  const std::string newest = CCrashSave::FindLeftoverRestoreFile();
  EXPECT_EQ(fs::path(newest), m_state / "untitled-222_restore.tvlq");
  // Taking over moves the copy to this process's own name, so that a clean exit removes it later
  // and another program no longer finds it.
  EXPECT_EQ(fs::path(CCrashSave::ClaimLeftoverRestoreFile(newest)), OwnCopy());
  EXPECT_EQ(ReadWholeFile(OwnCopy()), bytes);
  EXPECT_FALSE(fs::exists(m_state / "untitled-222_restore.tvlq"));
  // The lock file of the ended program goes with its copy.
  EXPECT_FALSE(fs::exists(m_state / "untitled-222.lock"));
  EXPECT_EQ(CCrashSave::ClaimLeftoverRestoreFile(newest), "") << "taken already";
  // The copy just taken over is newer in the folder but is the program's own, so the next one
  // offered is 111.
  EXPECT_EQ(fs::path(CCrashSave::FindLeftoverRestoreFile()), m_state / "untitled-111_restore.tvlq");
  CCrashSave::RemoveOwnRestoreFile();
  for (int fd : held) ::close(fd);
}

TEST_F(CrashSave, ALostDisplayWritesAChangedModelWithoutAWindowOrAPicture) {
  int nTrailers = 0;
  // Counts the calls for the picture part of a model file; returning true lets an ordinary save
  // succeed.
  CDBDoc::SetSaveTrailerHook([&](std::ostream&) {
    ++nTrailers;
    return true;
  });
  RecordingModal modal;
  const fs::path model = m_tmp.Path() / "tower.tvlq";
  const fs::path restore = m_tmp.Path() / "tower_restore.tvlq";
  OpenModifiedModel(model);
  ASSERT_TRUE(m_doc.OnSaveDocument(model.string()));
  // The ordinary save above may have called the hook, and only calls by the lost-display save
  // count.
  nTrailers = 0;
  EXPECT_FALSE(CCrashSave::SaveRestoreFileOnLostDisplay()) << "nothing unsaved";
  EXPECT_FALSE(fs::exists(restore));

  ChangeModel(20);
  // The only notice goes to stderr, as there is no display left to show a message on.
  testing::internal::CaptureStderr();
  EXPECT_TRUE(CCrashSave::SaveRestoreFileOnLostDisplay());
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "calyra: the display was lost; the unsaved model was written to " + restore.string() + "\n");
  CDBDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(restore.string()));
  EXPECT_EQ(Snap(*reread.GetMDBCtrl()->GetDB()), Snap(*m_doc.GetMDBCtrl()->GetDB()));
  CDBDoc::m_pDBDoc = &m_doc;
  EXPECT_EQ(nTrailers, 0) << "no preview picture is drawn";
  EXPECT_TRUE(modal.requests.empty()) << "no window";
  EXPECT_TRUE(m_doc.IsModified());
  // The hook refers to the local counter, so it must not outlast this test.
  CDBDoc::SetSaveTrailerHook(nullptr);
}

TEST_F(CrashSave, TheRestoreSaveWritesACopyAndLeavesTheModelFileAndTheDocumentAlone) {
  const fs::path model = m_tmp.Path() / "tower.tvlq";
  OpenModifiedModel(model);
  ASSERT_TRUE(m_doc.OnSaveDocument(model.string()));
  // Read between the save and the change, so these bytes are without node 20; a restore save that
  // wrote to the model file would alter them.
  const std::string savedBytes = ReadWholeFile(model);
  ChangeModel(20);
  const std::string title = m_doc.GetTitle();

  RecordingModal modal;
  std::string path;
  EXPECT_TRUE(CCrashSave::SaveRestoreFile(&path));

  const fs::path restore = m_tmp.Path() / "tower_restore.tvlq";
  EXPECT_EQ(fs::path(path), restore);
  // The full listing also catches a temporary file with an unknown name.
  EXPECT_EQ(FolderNames(m_tmp.Path()), (std::vector<std::string>{"tower.tvlq", "tower_restore.tvlq"}))
      << "no temporary file is left behind";
  EXPECT_EQ(ReadWholeFile(model), savedBytes);
  CDBDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(restore.string()));
  EXPECT_EQ(Snap(*reread.GetMDBCtrl()->GetDB()), Snap(*m_doc.GetMDBCtrl()->GetDB()));
  CDBDoc::m_pDBDoc = &m_doc;  // opening made the reader current

  EXPECT_EQ(m_doc.GetPathName(), model.string());
  EXPECT_EQ(m_doc.GetTitle(), title);
  // If the copy cleared this flag, the program would take the user's changes as saved to the model
  // file.
  EXPECT_TRUE(m_doc.IsModified()) << "the model's own changes are still unsaved";
  ASSERT_EQ(modal.requests.size(), 1u);
  EXPECT_EQ(modal.requests[0].text, Text(kSavedKey, restore.string()));
  EXPECT_FALSE(CCrashSave::IsSaving());
}

TEST_F(CrashSave, AFailedRestoreSaveIsReportedAsAFailure) {
  struct Case {
    const char* what;
    fs::path model;
    bool bOpenStep;
    fs::path restore;
  };
  const fs::path t = m_tmp.Path();
  const Case cases[] = {
      {"a missing folder", t / "gone" / "tower.tvlq", false, t / "gone" / "tower_restore.tvlq"},
      {"a step still open", t / "busy.tvlq", true, t / "busy_restore.tvlq"},
  };
  for (const Case& c : cases) {
    OpenModifiedModel(c.model);
    CDBCommand step(m_doc.GetMDBCtrl()->GetDB());
    // An open step means that the model is half changed, so a copy taken now could hold a state
    // that the user never had.
    if (c.bOpenStep) {
      step.SetCmd("half made", 0, 0, 0, 0);
      ASSERT_TRUE(step.Begin());
    }
    RecordingModal modal;
    std::string path;
    EXPECT_FALSE(CCrashSave::SaveRestoreFile(&path)) << c.what;
    // The path is given back even on failure, so the caller can name the file that could not be
    // written.
    EXPECT_EQ(fs::path(path), c.restore) << c.what;
    EXPECT_FALSE(fs::exists(c.restore)) << c.what;
    ASSERT_EQ(modal.requests.size(), 1u) << c.what << ": one message, not the save's own as well";
    EXPECT_EQ(modal.requests[0].text, Text(kFailedKey, c.restore.string())) << c.what;
    EXPECT_EQ(modal.requests[0].type, MB_OK | MB_ICONERROR) << c.what;
    EXPECT_TRUE(m_doc.IsModified()) << c.what;
  }
  // Neither model was ever saved, and the folder "gone" must not have been made by the attempt, so
  // nothing at all may be there.
  EXPECT_EQ(FolderNames(t), std::vector<std::string>{}) << "no temporary file is left behind";
}

TEST_F(CrashSave, WithoutAModelNothingIsSavedAndNothingShown) {
  // m_doc exists as a member, but no document has been opened, so none is current.
  ASSERT_EQ(CDBDoc::m_pDBDoc, nullptr);
  RecordingModal modal;
  // Filled beforehand, so that the empty path below proves it was cleared.
  std::string path = "stale";
  EXPECT_FALSE(CCrashSave::SaveRestoreFile(&path));
  EXPECT_TRUE(path.empty());
  EXPECT_TRUE(modal.requests.empty());
}

TEST_F(CrashSave, ARestoreSaveAskedForWhileOneRunsDoesNotStartAnother) {
  const fs::path model = m_tmp.Path() / "tower.tvlq";
  OpenModifiedModel(model);
  const fs::path restore = m_tmp.Path() / "tower_restore.tvlq";

  // A second failure arrives while the first save's message is up.
  int nMessages = 0;
  bool bNestedSaved = true;
  std::string nestedPath = "stale";
  bool bSavingDuringMessage = false;
  // Runs inside the first save. It removes the copy just written, then tries a direct and a
  // periodic save: had either written, the file would be back, and had either shown a message, the
  // count would be 2. Only the first call does this, so a broken guard can't recurse without end.
  SetModalHandler([&](const ModalRequest&) {
    if (++nMessages == 1) {
      bSavingDuringMessage = CCrashSave::IsSaving();
      fs::remove(restore);
      bNestedSaved = CCrashSave::SaveRestoreFile(&nestedPath);
      // Gives the timer a reason to write, so that only the guard can be what stops it.
      ChangeModel(30);
      CCrashSave::OnRestoreTimer();
    }
    ModalResult r;
    r.code = IDOK;
    return r;
  });
  EXPECT_TRUE(CCrashSave::SaveRestoreFile(nullptr));
  // The handler refers to locals and would count further messages, so it goes before the last
  // save.
  SetModalHandler(nullptr);

  EXPECT_EQ(nMessages, 1);
  EXPECT_TRUE(bSavingDuringMessage);
  EXPECT_FALSE(bNestedSaved);
  EXPECT_TRUE(nestedPath.empty());
  EXPECT_FALSE(fs::exists(restore)) << "neither the nested nor the periodic save wrote";
  EXPECT_FALSE(CCrashSave::IsSaving());
  RecordingModal modal;
  EXPECT_TRUE(CCrashSave::SaveRestoreFile(nullptr)) << "the guard is free again";
}

TEST_F(CrashSave, ThePeriodicSaveWritesOnlyWhenTheModelChangedSinceTheLastCopy) {
  const fs::path model = m_tmp.Path() / "tower.tvlq";
  const fs::path restore = m_tmp.Path() / "tower_restore.tvlq";
  OpenModifiedModel(model);
  RecordingModal modal;

  CCrashSave::OnRestoreTimer();
  ASSERT_TRUE(fs::exists(restore)) << "unsaved changes are copied";
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(m_doc.GetPathName(), model.string());

  // The removed file serves as the probe in this test: it comes back only if the timer writes.
  fs::remove(restore);
  CCrashSave::OnRestoreTimer();
  EXPECT_FALSE(fs::exists(restore)) << "nothing changed since the last copy";

  ChangeModel(20);
  CCrashSave::OnRestoreTimer();
  ASSERT_TRUE(fs::exists(restore)) << "a new change is copied";
  CDBDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(restore.string()));
  EXPECT_EQ(Snap(*reread.GetMDBCtrl()->GetDB()), Snap(*m_doc.GetMDBCtrl()->GetDB()));
  CDBDoc::m_pDBDoc = &m_doc;

  // A step in the middle of a command waits for the next call.
  fs::remove(restore);
  {
    // The step is open until the end of this block, and the node is added within it.
    CDBCommandGuard step(m_doc.GetMDBCtrl()->GetDB(), "half made");
    m_doc.GetMDBCtrl()->GetDB()->GetClassPont()->TR_Add(21, {4.0, 5.0, 6.0});
    CCrashSave::OnRestoreTimer();
    EXPECT_FALSE(fs::exists(restore));
  }
  // The skipped save is not lost: with the step closed the next call writes, without a further
  // change.
  CCrashSave::OnRestoreTimer();
  EXPECT_TRUE(fs::exists(restore));

  // Changes the user saved need no copy.
  ChangeModel(22);
  // The change made just before is now in the model file, so the timer has nothing to do even
  // though no copy ever held it.
  ASSERT_TRUE(m_doc.OnSaveDocument(model.string()));
  fs::remove(restore);
  CCrashSave::OnRestoreTimer();
  EXPECT_FALSE(fs::exists(restore));
  EXPECT_TRUE(modal.requests.empty()) << "the periodic save is quiet";
}

TEST_F(CrashSave, APeriodicSaveThatFailsSaysSoOnceAndKeepsTrying) {
  // Named but not made, so each save into it fails until the folder is created below.
  const fs::path folder = m_tmp.Path() / "later";
  OpenModifiedModel(folder / "tower.tvlq");
  const fs::path restore = folder / "tower_restore.tvlq";
  RecordingModal modal;
  CCrashSave::OnRestoreTimer();
  ChangeModel(20);
  CCrashSave::OnRestoreTimer();
  // Two timer calls have failed, with a change between them, yet the user is told once.
  ASSERT_EQ(modal.requests.size(), 1u);
  EXPECT_EQ(modal.requests[0].text, Text(kFailedKey, restore.string()));
  EXPECT_EQ(modal.requests[0].type, MB_OK | MB_ICONERROR);

  fs::create_directories(folder);
  // A failed save must not count as the last copy, or this call would find nothing new and write
  // nothing.
  CCrashSave::OnRestoreTimer();
  EXPECT_TRUE(fs::exists(restore)) << "tried again without a new change";
  EXPECT_EQ(modal.requests.size(), 1u);
}

// The crash handlers, each in a child process of its own.

TEST_F(CrashSave, AnUncaughtFailureOnTheUiThreadWritesTheRestoreCopyAndTellsWhere) {
  const fs::path restore = m_tmp.Path() / "tower_restore.tvlq";
  OpenModifiedModel(m_tmp.Path() / "tower.tvlq");
  // The block runs in a child process, so the handlers are not installed in the test program
  // itself, but the file the child writes stays on disk for the check below. The second Install
  // must do no harm. The pattern is matched against the child's stderr, where the message is
  // printed.
  EXPECT_EXIT(
      {
        SetModalHandler(nullptr);  // the message is printed
        CCrashSave::Install();
        CCrashSave::Install();
        std::terminate();
      },
      ::testing::KilledBySignal(SIGABRT), "MessageBox.*tower_restore\\.tvlq");
  EXPECT_TRUE(fs::exists(restore));
}

TEST_F(CrashSave, AnUncaughtFailureOnAnotherThreadSavesNothing) {
  OpenModifiedModel(m_tmp.Path() / "tower.tvlq");
  // The thread ends the child with terminate as before; only the thread differs. The UI thread may
  // be changing the model at that moment, so no copy is taken.
  EXPECT_EXIT(
      {
        CCrashSave::Install();
        std::thread([] { std::terminate(); }).join();
      },
      ::testing::KilledBySignal(SIGABRT), "outside the UI thread");
  EXPECT_EQ(FolderNames(m_tmp.Path()), std::vector<std::string>{});
}

TEST_F(CrashSave, AFatalSignalSavesNothingAndEndsTheProgramWithTheSignal) {
  OpenModifiedModel(m_tmp.Path() / "tower.tvlq");
  for (int sig : {SIGSEGV, SIGFPE}) {
    // The pattern accepts either signal name; KilledBySignal checks that the child ended by the
    // very signal raised and not by an exit code or an abort.
    EXPECT_EXIT(
        {
          CCrashSave::Install();
          raise(sig);
        },
        ::testing::KilledBySignal(sig), "calyra: fatal signal SIG(SEGV|FPE), the program ends");
  }
  // An empty folder also means that no state folder was made on the way.
  EXPECT_EQ(FolderNames(m_tmp.Path()), std::vector<std::string>{});
}
