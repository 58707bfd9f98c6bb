// Restore copies of the open model.
//
// When the program ends on an uncaught exception in the UI thread, the open model is written
// beside its file as "<name>_restore.tvlq" (a model without a file: "untitled-<process
// id>_restore.tvlq" in the user's state folder) and the user is told where it went, or that it
// could not be written. When the display goes away, a model with unsaved changes is written
// the same way, and the line that says where goes to the standard error. Fatal signals
// never save: the process is in an unknown state by then, so their handler only says which
// signal ended the program and lets it end. The copy that survives such a crash is the one the
// periodic restore save wrote: the UI's timer calls OnRestoreTimer every kRestorePeriodMs, and
// it writes the copy quietly whenever the model has changes that neither the model's file nor
// the last copy holds.
//
// A restore save never changes the document: its path, title and modified flag stay as they
// were. Only one restore save runs at a time; one asked for while another runs does nothing.
//
// The copies of models without a file are the process's own: each running program holds a lock
// file beside its copy ("untitled-<process id>.lock") from its first copy on, and a clean exit
// removes both. A copy whose lock nobody holds is a leftover of a program that did not end
// cleanly; the next start offers the newest one.
#pragma once

#include <string>

class CDBDoc;

class CCrashSave {
 public:
  // How often the UI's timer calls OnRestoreTimer.
  static constexpr int kRestorePeriodMs = 5 * 60 * 1000;

  // Installs the fatal-signal handlers (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) and the
  // terminate handler (SaveRestoreFileOnCrash), and remembers the calling thread as the UI
  // thread. The main frame's constructor calls it; later calls do nothing.
  static void Install();
  static bool IsInstalled();

  // "_restore.tvlq": what takes the place of a model file's extension.
  static std::string GetRestoreSuffix();
  // The program's folder in the user's state folder: $XDG_STATE_HOME/calyra when that is an
  // absolute path, else $HOME/.local/state/calyra; empty without either. It may not exist yet.
  static std::string GetStateFolder();
  // Where the restore copy of doc goes: the model's file with its extension replaced by the
  // suffix (".../tower.tvlq" gives ".../tower_restore.tvlq"); for a model without a file
  // "untitled-<process id>_restore.tvlq" in the state folder; empty when there is none.
  static std::string GetRestorePath(const CDBDoc& doc);

  // The restore save after a failure: writes the open model (CDBDoc::m_pDBDoc) to its restore
  // path and shows IDS_MAIN_SAVE_RESTORE_FILE_BECAUSE_ERROR_s, or
  // IDS_MAIN_SAVE_RESTORE_FILE_FAILED_s when the file could not be written. Without a model,
  // without a path, or while another restore save runs it does nothing and shows nothing.
  // pathOut (may be null) gets the path written or tried, else empty. True only when the
  // copy was written.
  static bool SaveRestoreFile(std::string* pathOut);

  // The periodic restore save, on the UI thread: when the open model has unsaved changes
  // made since the last restore copy (or the copy's path changed), writes the copy without a
  // word. A model in the middle of a step waits for the next call. A failure shows
  // IDS_MAIN_SAVE_RESTORE_FILE_FAILED_s once; the next calls try again quietly until one
  // succeeds.
  static void OnRestoreTimer();

  // The display went away (the toolkit's I/O error path, just before the process ends): a
  // model with unsaved changes is written to its restore path without a window, and one line
  // on the standard error says where, or that it could not be written. True only when the
  // copy was written.
  static bool SaveRestoreFileOnLostDisplay();

  // True while a restore save runs (the guard that keeps a second one from starting).
  static bool IsSaving();

  // A clean exit: the copy of a model without a file that this process wrote, and its lock,
  // are removed.
  static void RemoveOwnRestoreFile();
  // The newest copy of a model without a file that a program left behind without a clean exit
  // (its lock held by nobody); empty when there is none.
  static std::string FindLeftoverRestoreFile();
  // Makes a leftover this process's own copy (it takes the place of any copy of its own and
  // the leftover's lock goes); answers the path it has now, empty when it could not be moved.
  static std::string ClaimLeftoverRestoreFile(const std::string& leftover);
};

// The terminate handler. On the UI thread it runs the restore save (CCrashSave::SaveRestoreFile)
// and shows its message; on any other thread it saves nothing. Then it hands over to the
// terminate handler that was installed before, or aborts.
void SaveRestoreFileOnCrash();
