// Restore copies of the open model.
//
// When the program ends on an uncaught exception in the UI thread, the open model is written
// beside its file as "<name>_restore.tvlq" (a new model: "_restore.tvlq" in the documents
// folder) and the user is told where it went, or that it could not be written. Fatal signals
// never save: the process is in an unknown state by then, so their handler only says which
// signal ended the program and lets it end. The copy that survives such a crash is the one the
// periodic restore save wrote: the UI's timer calls OnRestoreTimer every kRestorePeriodMs, and
// it writes the copy quietly whenever the model has changes that neither the model's file nor
// the last copy holds.
//
// A restore save never changes the document: its path, title and modified flag stay as they
// were. Only one restore save runs at a time; one asked for while another runs does nothing.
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
  // The documents folder of the user: $XDG_DOCUMENTS_DIR when it names a folder, else
  // $HOME/Documents when that is a folder, else $HOME; empty when none of them is.
  static std::string GetDocumentsFolder();
  // Where the restore copy of doc goes: the model's file with its extension replaced by the
  // suffix (".../tower.tvlq" gives ".../tower_restore.tvlq"); for a model without a file the
  // suffix in the documents folder, else in the current folder; empty when there is none.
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

  // True while a restore save runs (the guard that keeps a second one from starting).
  static bool IsSaving();
};

// The terminate handler. On the UI thread it runs the restore save (CCrashSave::SaveRestoreFile)
// and shows its message; on any other thread it saves nothing. Then it hands over to the
// terminate handler that was installed before, or aborts.
void SaveRestoreFileOnCrash();
