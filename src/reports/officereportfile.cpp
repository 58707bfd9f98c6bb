/*
 * Places office reports beside the model file and closes a run with a message box or an opened
 * document. SaveAndOpenWordReport gets its target from MakeOutputPath, then saves, quits the
 * editor and opens the file in that order, and each Show function puts one message key on screen.
 */
#include "officereportfile.h"

#include "platform/base/filectrl.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/curunitsaver.h"
#include "platform/db/dbdoc.h"

namespace {

void ShowWithPath(const char* key, const std::string& path) {
  AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {path}), MB_OK | MB_ICONWARNING);
}

}  // namespace

// An empty result is the signal for "no place to write". No separator is inserted between folder
// and name, so the folder has to arrive ending in one.
std::string COfficeReportFile::MakeOutputPath(const std::string& strPathName, const std::string& strTitle,
                                              const char* ext) {
  const std::string folder = CFileCtrl(strPathName).GetFilePath();
  const std::string name = CFileCtrl(strTitle).GetFileName();
  if (strPathName.empty() || folder.empty() || name.empty()) return {};
  return folder + name + ext;
}

std::string COfficeReportFile::GetTemplatePath(const char* name) { return CDBDoc::GetProgramPath() + name; }

void COfficeReportFile::ShowNoModelFile() {
  AfxMessageBoxKey("IDS_OFFICE_REPORT_NO_MODEL_FILE", MB_OK | MB_ICONWARNING);
}

void COfficeReportFile::ShowNoBuildingInfo() {
  AfxMessageBoxKey("IDS_OFFICE_REPORT_NO_BUILDING_INFO", MB_OK | MB_ICONWARNING);
}

void COfficeReportFile::ShowTemplateFailure(const std::string& path) {
  ShowWithPath("IDS_OFFICE_REPORT_TEMPLATE_FAILED_s", path);
}

void COfficeReportFile::ShowSaveFailure(const std::string& path) {
  ShowWithPath("IDS_OFFICE_REPORT_SAVE_FAILED_s", path);
}

void COfficeReportFile::ShowOpenFailure(const std::string& path) {
  ShowWithPath("IDS_OFFICE_REPORT_OPEN_FAILED_s", path);
}

void COfficeReportFile::SetReportUnits(CCurUnitSaver& saver) {
  // Save must come before the switch, or the saver would capture the report units instead of the
  // user's.
  saver.Save();
  CUnitIndexCtrl::SetUnitIndexCurrent(kReportUnits, 0);
}

int COfficeReportFile::SaveAndOpenWordReport(const std::string& strPathName, const std::string& strTitle,
                                             calyra::reporteditor::EditorSaveFn save,
                                             calyra::reporteditor::EditorQuitFn quit,
                                             calyra::reporteditor::ExecuteWordFn execute) {
  // The quit callback is optional, and the check here lets every exit below call stop()
  // unconditionally.
  auto stop = [quit] {
    if (quit) quit();
  };
  const std::string path = MakeOutputPath(strPathName, strTitle, ".docx");
  if (path.empty()) {
    stop();
    ShowNoModelFile();
    return FALSE;
  }
  if (!save || !execute) {
    stop();
    return FALSE;
  }
  if (!save(path.c_str())) {
    // The editor quits before the message box, which waits for the user.
    stop();
    ShowSaveFailure(path);
    return FALSE;
  }
  stop();
  // The editor is already closed here, so a failed opening needs no stop(), and the saved file
  // stays on disk.
  if (!execute(path.c_str())) {
    ShowOpenFailure(path);
    return FALSE;
  }
  return TRUE;
}
