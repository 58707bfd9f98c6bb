/*
 * Exports the model to files for two sister programs, starts those programs, and imports a
 * drawing-information file. An export or import command first checks that results exist and that
 * its targets are registered, then asks for a path, and only then writes or copies. After a
 * successful export it either starts the sister program, if the user ticked the box, or begins the
 * stiffness run. The import swaps the new file in beside the model and puts the earlier one back
 * if the check rejects it. Saving and the drawing program's settings are handled here too.
 */
#include "src/app/docexport.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/dblib.h"
#include "src/app/doccommandmap.h"
#include "src/app/doctargets.h"
#include "src/app/ovradoc.h"
#include "src/frame/mainframe.h"

namespace fs = std::filesystem;

// Command ids of this family.
namespace {

constexpr UINT ID_EXPORT_NEUTRAL_FILE = 33121;
constexpr UINT ID_EXPORT_FOUNDATION_FILE = 34227;
constexpr UINT ID_EXPORT_FOUNDATION_STIFFNESS = 34258;
constexpr UINT ID_IMPORT_DRAWING_RESULT = 34375;
constexpr UINT ID_DRAWING_PROGRAM_SETTINGS = 33827;
constexpr const char* kDrawOptDlg = "CKVDrawOptDlg";

std::string Lower(std::string s) {
  // tolower is undefined for negative values other than EOF, so each character is taken as
  // unsigned char first.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool FileExists(const fs::path& p) {
  // With an error code the query does not throw; a path that cannot be examined counts as missing.
  // A folder is not accepted either.
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The model's path with another extension; empty for a model without a file.
std::string DefaultName(const CDBDoc* pDoc, const char* ext) {
  const std::string& path = pDoc->GetPathName();
  return path.empty() ? std::string() : CDBLib::MakeFileNameWithNewExt(path, ext);
}

// Shows the message itself, so a caller that gets false just returns.
bool NeedResults(CDBDoc* pDoc) {
  if (pDoc->GetPostCtrl()->IsPostEnable()) return true;
  AfxMessageBoxKey("IDS_MAIN_ERR_NOT_EXIST_ANAL_RESULT", MB_OK);
  return false;
}

void ShowExportResult(bool bOk, const char* completeKey, const char* failedKey) {
  if (bOk)
    AfxMessageBoxKey(completeKey, MB_OK);
  else
    AfxMessageBoxKey(failedKey, MB_OK | MB_ICONERROR);
}

// The stiffness run of the foundation exports: result mode first, the command bar pinned.
void RunStructureStiffness(COvraDoc* pDoc, UINT nID) {
  IDocRunController* rc = CDocTargets::Get().GetRunController();
  // Asked before anything is changed: without a registered operation the document stays in its
  // present mode and the command bar is not pinned.
  if (!rc->HasOperation(ERunKind::StructureStiffness)) {
    WriteDocCommandNotAvailable(nID);
    return;
  }
  if (pDoc->IsPreMode()) rc->SetModePost(pDoc);
  // Tells the run whether the command bar was really pinned; it stays FALSE when there is no main
  // frame.
  BOOL bPinned = FALSE;
  if (CMainFrame* pFrame = CMainFrame::Get()) {
    pFrame->PinCommandBar();
    bPinned = TRUE;
  }
  rc->Run(pDoc, ERunKind::StructureStiffness, bPinned);
}

void RefreshFrameTitle() {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->OnUpdateFrameTitle(TRUE);
}

}  // namespace

// The single set of export targets shared by the commands. An entry may be empty, so each command
// tests the ones it needs before calling them.
CDocExportTargets& CDocExportTargets::Get() {
  static CDocExportTargets targets;
  return targets;
}

// ---------------------------------------------------------------------------------------------
// Sister programs

fs::path MakeSisterProgramPath(const fs::path& moduleFile, const fs::path& relative) {
  fs::path folder = moduleFile.parent_path();
  // The structure program lies one folder deeper than the others' common root, so one more level
  // is removed for it. Started from /a/b, it turns the relative path d/e into /a/d/e; a program of
  // any other name in /a/b gets /a/b/d/e.
  if (moduleFile.filename() == T_SISTER_PROGRAM_NAMES::kStructureExe) folder = folder.parent_path();
  return folder / relative;
}

fs::path GetDrawingProgramPath() {
  const std::string configured = CRegistry::GetProfileStringW(kDrawingProgramKey, "SkellanPath");
  // A configured path wins over the derived one and is returned as it stands. Whether the file
  // exists is tested only by StartDrawingProgram.
  if (!configured.empty()) return configured;
  return MakeSisterProgramPath(CProduct::GetProgramFile(), fs::path(T_SISTER_PROGRAM_NAMES::kDrawingFolder) / "bin" /
                                                               T_SISTER_PROGRAM_NAMES::kDrawingExe);
}

fs::path GetFoundationProgramPath() {
  return MakeSisterProgramPath(CProduct::GetProgramFile(), fs::path(T_SISTER_PROGRAM_NAMES::kFoundationFolder) /
                                                               T_SISTER_PROGRAM_NAMES::kFoundationExe);
}

std::vector<std::string> MakeDrawingProgramArgs(const std::string& program, const std::string& exported,
                                                const std::string& runByDefault) {
  std::vector<std::string> argv{program, exported};
  // Only the word false, in any mix of upper and lower case, leaves the switch out. An empty
  // value, as from a setting that was never made, adds it, and so does 0.
  if (Lower(runByDefault) != "false") argv.push_back("-a");
  return argv;
}

std::vector<std::string> MakeFoundationProgramArgs(const std::string& program, const std::string& exported) {
  return {program, "/startwithvqz", exported};
}

bool StartDrawingProgram(const std::string& exported) {
  const fs::path program = GetDrawingProgramPath();
  // Tested here so that a missing program gives the user a message of its own. False means either
  // a missing file or a process that did not start.
  if (!FileExists(program)) {
    AfxMessageBoxKey("IDS_MAIN_ERROR_NOT_EXIST_EXECUTE_FILE", MB_OK);
    return false;
  }
  // Read at each start, so a changed setting takes effect with the next export.
  const std::string runByDefault = CRegistry::GetProfileStringW(kDrawingProgramKey, "RunByDefault");
  return calyra::StartProcess(MakeDrawingProgramArgs(program.string(), exported, runByDefault));
}

bool StartFoundationProgram(const std::string& exported) {
  const fs::path program = GetFoundationProgramPath();
  if (!FileExists(program)) {
    AfxMessageBoxKey("IDS_MAIN_ERROR_NOT_EXIST_EXECUTE_FILE", MB_OK);
    return false;
  }
  return calyra::StartProcess(MakeFoundationProgramArgs(program.string(), exported));
}

// ---------------------------------------------------------------------------------------------
// The drawing-information file

EDrawInfoImport ImportDrawInfoFile(const fs::path& source, const fs::path& target, const std::function<bool()>& check,
                                   const std::function<void()>& onMismatch) {
  // The file operations here use error codes instead of exceptions, so each failure reaches a
  // branch that cleans up.
  std::error_code ec;
  // The copy is made beside the target first, so that a failed copy touches nothing.
  fs::path incoming = target;
  // Appended to the whole name, extension included: m.dr1 gives m.dr1.incoming, and below
  // m.dr1.previous. Both lie in the target's folder, so the later renames stay within one folder.
  incoming += ".incoming";
  // Clears what an interrupted import may have left under this name.
  fs::remove(incoming, ec);
  if (!fs::copy_file(source, incoming, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(incoming, ec);
    return EDrawInfoImport::CopyFailed;
  }
  fs::path previous = target;
  previous += ".previous";
  // Remembered now, because after the rename the target's name no longer tells whether there was
  // an earlier file.
  const bool bHadPrevious = FileExists(target);
  if (bHadPrevious) {
    fs::remove(previous, ec);
    fs::rename(target, previous, ec);
    // The earlier file could not be moved and still has its own name, so only the new copy has to
    // be removed.
    if (ec) {
      fs::remove(incoming, ec);
      return EDrawInfoImport::CopyFailed;
    }
  }
  // Undoes the swap: the file now under the target's name is removed, then the earlier one gets
  // its name back. If there was no earlier file, the target is simply gone again. It has an error
  // code of its own and leaves the outer one alone.
  const auto putBack = [&] {
    std::error_code e;
    fs::remove(target, e);
    if (bHadPrevious) fs::rename(previous, target, e);
  };
  fs::rename(incoming, target, ec);
  if (ec) {
    fs::remove(incoming, ec);
    putBack();
    return EDrawInfoImport::CopyFailed;
  }
  // The check runs only now because it takes no path and has to find the new file under its final
  // name. A missing check counts as a mismatch, so no file is accepted unchecked. onMismatch is
  // called before the earlier file is put back.
  if (!check || !check()) {
    if (onMismatch) onMismatch();
    putBack();
    return EDrawInfoImport::Mismatch;
  }
  // The earlier file is given up only after the check has passed; until then it is the way back.
  if (bHadPrevious) fs::remove(previous, ec);
  return EDrawInfoImport::Imported;
}

// Returns an empty string both for a cancelled dialog and for an OK without a path. Callers treat
// the two alike and stop without a message.
std::string AskFile(bool bOpen, const char* ext, const std::string& defName, UINT nFlags, const char* filter) {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = bOpen ? "1" : "0";
  req.params["defext"] = ext;
  req.params["filename"] = defName;
  req.params["flags"] = std::to_string(nFlags);
  req.params["filter"] = filter;
  const ModalResult r = RunModal(req);
  return r.code == IDOK ? r.path : std::string();
}

// ---------------------------------------------------------------------------------------------
// The commands

void COvraDoc::AddDocExportMap() {
  AddCommandMap({
      {ID_EXPORT_NEUTRAL_FILE, ID_EXPORT_NEUTRAL_FILE, [this](UINT) { OnExportNeutralFile(); }},
      {ID_EXPORT_FOUNDATION_FILE, ID_EXPORT_FOUNDATION_FILE, [this](UINT) { OnExportFoundationFile(); }},
      {ID_EXPORT_FOUNDATION_STIFFNESS, ID_EXPORT_FOUNDATION_STIFFNESS,
       [this](UINT) { OnExportFoundationStiffness(); }},
      {ID_IMPORT_DRAWING_RESULT, ID_IMPORT_DRAWING_RESULT, [this](UINT) { OnImportDrawingResult(); }},
      {ID_FILE_SAVE, ID_FILE_SAVE, [this](UINT) { OnSaveCommand(); }},
      {ID_FILE_SAVE_AS, ID_FILE_SAVE_AS, [this](UINT) { OnSaveAsCommand(); }},
      {ID_DRAWING_PROGRAM_SETTINGS, ID_DRAWING_PROGRAM_SETTINGS, [this](UINT) { OnDrawingProgramSettings(); }},
  });
}

void COvraDoc::OnExportNeutralFile() {
  if (!NeedResults(this)) return;
  // Results alone are not enough for this export: it is refused while the slab detail mode is on.
  if (IsPostSlabDetailMode()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_NOT_EXCUTE_SLAB_DETAIL_MODE", MB_OK);
    return;
  }
  CDocExportTargets& t = CDocExportTargets::Get();
  // Dialog and writer are both required before the dialog opens, so the user is not asked for a
  // file that nothing could write.
  if (!t.exportFileDlg || !t.neutralWriter) {
    WriteDocCommandNotAvailable(ID_EXPORT_NEUTRAL_FILE);
    return;
  }
  T_EXPORT_FILE_DLG dlg;
  dlg.defExt = ".hqv";
  dlg.defName = DefaultName(this, ".hqv");
  dlg.nFlags = kExportSaveFlags;
  dlg.filter = kHqvFilter;
  dlg.checkText = CMsgDll::pfuncLoadStr("IDS_EXPORT_HXQFILE_DEFAULT_CHK_STATIC");
  if (t.exportFileDlg(dlg) != IDOK || dlg.path.empty()) return;
  const bool bOk = t.neutralWriter(this, dlg.path) != 0;
  ShowExportResult(bOk, "IDS_EXPORT_HQVFILE_COMPLETE", "IDS_EXPORT_HQVFILE_FAILED");
  // A failed writer leaves no file to open.
  if (bOk && dlg.nCheck == 1) StartDrawingProgram(dlg.path);
}

void COvraDoc::OnExportFoundationFile() {
  if (!NeedResults(this)) return;
  CDocExportTargets& t = CDocExportTargets::Get();
  if (!t.exportOptDlg || !t.foundationWriter) {
    WriteDocCommandNotAvailable(ID_EXPORT_FOUNDATION_FILE);
    return;
  }
  const std::string defName = DefaultName(this, ".vqz");
  T_VQZ_EXPORT_OPT opt;
  if (t.exportOptDlg(this, opt) != IDOK) return;
  // The chosen story counts only while its check is on; otherwise key 0 is passed, whatever the
  // dialog left in the field.
  const UINT nStoryKey = opt.bStoryCheck ? opt.nStoryKey : 0;
  const int bConstStage = opt.bConstStage ? 1 : 0;
  // With stiffness, a plain file dialog without check box is used, the writer gets 1 as its last
  // argument, and the run follows instead of the sister program. Success is not announced here;
  // only a failed export is, and it stops the command before the run.
  if (opt.bStiffness) {
    const std::string path = AskFile(false, ".vqz", defName, kExportSaveFlags, kVqzFilter);
    if (path.empty()) return;
    if (t.foundationWriter(this, path, nStoryKey, bConstStage, 1) == 0) {
      AfxMessageBoxKey("IDS_EXPORT_VZQFILE_FAILED", MB_OK | MB_ICONERROR);
      return;
    }
    RunStructureStiffness(this, ID_EXPORT_FOUNDATION_FILE);
    return;
  }
  // Tested only at this point because the stiffness export above does without this dialog.
  if (!t.exportFileDlg) {
    WriteDocCommandNotAvailable(ID_EXPORT_FOUNDATION_FILE);
    return;
  }
  T_EXPORT_FILE_DLG dlg;
  dlg.defExt = ".vqz";
  dlg.defName = defName;
  dlg.nFlags = kExportSaveFlags;
  dlg.filter = kVqzFilter;
  dlg.checkText = CMsgDll::pfuncLoadStr("IDS_EXPORT_VZQFILE_DEFAULT_CHK_STATIC");
  if (t.exportFileDlg(dlg) != IDOK || dlg.path.empty()) return;
  const bool bOk = t.foundationWriter(this, dlg.path, nStoryKey, bConstStage, 0) != 0;
  ShowExportResult(bOk, "IDS_EXPORT_VZQFILE_COMPLETE", "IDS_EXPORT_VZQFILE_FAILED");
  if (bOk && dlg.nCheck == 1) StartFoundationProgram(dlg.path);
}

// A shorter way to the stiffness run: it skips the options dialog and passes fixed values to the
// writer. It therefore needs only the writer registered, not the two export dialogs.
void COvraDoc::OnExportFoundationStiffness() {
  if (!NeedResults(this)) return;
  CDocExportTargets& t = CDocExportTargets::Get();
  if (!t.foundationWriter) {
    WriteDocCommandNotAvailable(ID_EXPORT_FOUNDATION_STIFFNESS);
    return;
  }
  const std::string path = AskFile(false, ".vqz", DefaultName(this, ".vqz"), kExportSaveFlags, kVqzFilter);
  if (path.empty()) return;
  // Story key 1, without construction stage and stiffness flag; a failed export runs nothing.
  if (t.foundationWriter(this, path, 1, 0, 0) == 0) {
    AfxMessageBoxKey("IDS_EXPORT_VZQFILE_FAILED", MB_OK | MB_ICONERROR);
    return;
  }
  RunStructureStiffness(this, ID_EXPORT_FOUNDATION_STIFFNESS);
}

void COvraDoc::OnImportDrawingResult() {
  if (!NeedResults(this)) return;
  // The drawing information lives beside the model file: an unsaved model has nowhere to keep it.
  if (GetPathName().empty()) {
    AfxMessageBoxKey("IDS_MAIN_ERR_IMPORT_DRAWFILE_NEEDS_MODEL_FILE", MB_OK);
    return;
  }
  CDocExportTargets& t = CDocExportTargets::Get();
  if (!t.checkDrawInfoFile) {
    WriteDocCommandNotAvailable(ID_IMPORT_DRAWING_RESULT);
    return;
  }
  const std::string source = AskFile(true, ".qjt", {}, kImportOpenFlags, kQjtFilter);
  if (source.empty()) return;
  // The chosen file is not used where it lies: its content is kept under the model's own name with
  // this extension, so it replaces what an earlier import stored there.
  const fs::path target = CDBLib::MakeFileNameWithNewExt(GetPathName(), ".dr1");
  // Both lambdas run within this call, so capturing t by reference is sound. The document is
  // handed to the check, which decides whether the file belongs to this model.
  const EDrawInfoImport result = ImportDrawInfoFile(
      source, target, [this, &t] { return t.checkDrawInfoFile(this) != 0; },
      [] { AfxMessageBoxKey("IDS_MAIN_ERR_MODEL_DIFFRENT_IMPORT_FILE", MB_OK); });
  if (result == EDrawInfoImport::Imported) AfxMessageBoxKey("IDS_IMPORT_DRAWFILE_COMPLETE", MB_OK);
}

void COvraDoc::OnSaveCommand() {
  DoFileSave();
  // Done whatever the outcome of the save, since DoFileSave's result is not looked at.
  RefreshFrameTitle();
}

void COvraDoc::OnSaveAsCommand() {
  DoSaveAs();
  // Also after a cancel: the title follows whatever the document holds now.
  RefreshFrameTitle();
}

void COvraDoc::OnDrawingProgramSettings() {
  // Needs neither results nor a model file, only the registered dialog.
  const COwnDialogRegistry::Fn* fn = CDocTargets::Get().ownDialogs.Find(kDrawOptDlg);
  if (!fn) {
    WriteDocCommandNotAvailable(ID_DRAWING_PROGRAM_SETTINGS);
    return;
  }
  T_OWN_DLG_CALL call;
  call.op = EOwnDlgOp::DoModal;
  call.pDoc = this;
  (*fn)(call);
}
