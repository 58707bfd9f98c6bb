// The File commands that write the model for the sister programs (the building neutral file
// and the foundation exchange file), read the sister drawing program's result back as the
// model's drawing-information file, and save; and the start settings of the drawing program.
// The writers, the export dialogs and the drawing-information check belong to later
// subsystems and register here; a missing one makes its command say it is not available yet.
// Other programs start with an argument vector, never through a shell.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"

class CDBDoc;

// The export file dialog with its check box (start the sister program on the written file).
struct T_EXPORT_FILE_DLG {
  std::string defExt;     // ".hqv", ".vqz"
  std::string defName;    // the model's path with that extension, empty for none
  UINT nFlags = 0;        // OFN_ flags
  std::string filter;
  std::string checkText;  // the check box's text
  // Answers.
  std::string path;
  int nCheck = 0;  // 1: the box was ticked
};

// What the foundation export's options dialog gives after OK.
struct T_VQZ_EXPORT_OPT {
  BOOL bStoryCheck = FALSE;  // another story including the base was chosen
  UINT nStoryKey = 0;        // that story
  BOOL bStiffness = FALSE;   // export the stiffness of the upper structure (runs it)
  BOOL bConstStage = FALSE;  // export the construction-stage results
};

class CDocExportTargets {
 public:
  static CDocExportTargets& Get();

  // The building neutral-file writer: non-zero on success.
  std::function<int(CDBDoc* pDoc, const std::string& path)> neutralWriter;
  // The foundation exchange-file writer: non-zero on success.
  std::function<int(CDBDoc* pDoc, const std::string& path, UINT nStoryKey, int bConstStage, int bStiffness)>
      foundationWriter;
  // The export file dialog with the check box: IDOK with the path and the box's state.
  std::function<int(T_EXPORT_FILE_DLG& dlg)> exportFileDlg;
  // The foundation export's options dialog: IDOK with the options filled.
  std::function<int(CDBDoc* pDoc, T_VQZ_EXPORT_OPT& opt)> exportOptDlg;
  // Non-zero when the drawing-information file beside the model fits the model.
  std::function<int(CDBDoc* pDoc)> checkDrawInfoFile;

  void Reset() { *this = CDocExportTargets{}; }
};

// File dialog flags.
inline constexpr UINT OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr UINT OFN_HIDEREADONLY = 0x00000004;
inline constexpr UINT OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr UINT OFN_LONGNAMES = 0x00200000;
inline constexpr UINT kExportSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_LONGNAMES;
inline constexpr UINT kImportOpenFlags = OFN_FILEMUSTEXIST | OFN_LONGNAMES;

inline constexpr const char* kHqvFilter = "Text Files(*.hqv)|*.hqv|All File(*.*)|*.*||";
inline constexpr const char* kVqzFilter = "Text Files(*.vqz)|*.vqz|All File(*.*)|*.*||";
inline constexpr const char* kQjtFilter = "Text Files(*.qjt)|*.qjt|All File(*.*)|*.*||";

// A plain file dialog (answerable as the modal "FileDialog"); the chosen path, empty on cancel.
std::string AskFile(bool bOpen, const char* ext, const std::string& defName, UINT nFlags, const char* filter);

// The sister programs' names and folders (docs/sisterprograms.md).
struct T_SISTER_PROGRAM_NAMES {
  static constexpr const char* kStructureExe = "calyra";   // this program
  static constexpr const char* kDrawingFolder = "Skellan";  // the drawing program: <folder>/bin/<exe>
  static constexpr const char* kDrawingExe = "skellan";
  static constexpr const char* kFoundationFolder = "Tarvel";  // the foundation program: <folder>/<exe>
  static constexpr const char* kFoundationExe = "tarvel";
};
// The product family's settings of the drawing program: "SkellanPath" (empty: the default
// path) and "RunByDefault" ("true" or "false").
inline constexpr const char* kDrawingProgramKey = "Software\\VELOR\\Vodoreri\\DispOpt-General";

// A sister program's default path: beside the folder of this program, or beside its parent
// folder when the module file is this program's executable.
std::filesystem::path MakeSisterProgramPath(const std::filesystem::path& moduleFile,
                                            const std::filesystem::path& relative);
// "SkellanPath", else the default path of the drawing program.
std::filesystem::path GetDrawingProgramPath();
std::filesystem::path GetFoundationProgramPath();
// [program, exported, "-a"], without "-a" when runByDefault is "false" in any letter case.
std::vector<std::string> MakeDrawingProgramArgs(const std::string& program, const std::string& exported,
                                                const std::string& runByDefault);
// [program, "/startwithvqz", exported].
std::vector<std::string> MakeFoundationProgramArgs(const std::string& program, const std::string& exported);
// Start the program on the exported file; a missing executable shows
// IDS_MAIN_ERROR_NOT_EXIST_EXECUTE_FILE. False when nothing was started.
bool StartDrawingProgram(const std::string& exported);
bool StartFoundationProgram(const std::string& exported);

// Puts the chosen file in place of the model's drawing-information file and checks it. The
// previous file is kept aside until the new one passed the check and is put back when the copy
// or the check fails; onMismatch runs after a failed check, before the previous file returns.
enum class EDrawInfoImport { CopyFailed, Mismatch, Imported };
EDrawInfoImport ImportDrawInfoFile(const std::filesystem::path& source, const std::filesystem::path& target,
                                   const std::function<bool()>& check, const std::function<void()>& onMismatch);
