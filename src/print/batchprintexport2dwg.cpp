/*
 * Takes a folder and a drawing file type from the user and hands them to the target behind
 * m_pFigure. DoModal gives the whole run to the registered window runner if there is one;
 * otherwise it starts from the model's folder, sends a modal request, copies the answered folder
 * and type back and puts them through OnExport. OnExport touches the target only after its tests
 * have passed, so a refusal leaves the target's settings as they were.
 */
#include "batchprintexport2dwg.h"

#include <filesystem>
#include <system_error>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "src/dialogs/exportfiledlg.h"

namespace {

// A local static is built at the first call, so a runner can be registered even during static
// initialisation.
CBatchPrintExport2DWG::WindowRunner& Runner() {
  static CBatchPrintExport2DWG::WindowRunner runner;
  return runner;
}

std::string WithSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

CBatchPrintExport2DWG::CBatchPrintExport2DWG(void* /*pParent*/) {}

std::vector<std::string> CBatchPrintExport2DWG::GetFileTypes() {
  return {"AutoCAD Drawing (*.dwg)", "AutoCAD DXF (*.dxf)"};
}

std::string CBatchPrintExport2DWG::ModelFolder(const std::string& modelPath) {
  if (modelPath.empty()) return {};
  // "/a/b/m.x" gives "/a/b/"; a bare "m.x" has no parent and gives an empty folder, which OnExport
  // refuses until one is chosen.
  const std::filesystem::path parent = std::filesystem::path(modelPath).parent_path();
  return parent.empty() ? std::string() : WithSeparator(parent.string());
}

void CBatchPrintExport2DWG::OnInitDialog(const std::string& modelPath) {
  m_nFileType = ROW_DXF;
  m_strFolder = ModelFolder(modelPath);
}

void CBatchPrintExport2DWG::OnBrowse() {
  CFolderDialog dlg(CMsgDll::pfuncLoadStr("IDS_REPORT_TXT_FILE_OPENFOLDER"), m_strFolder, this, BIF_FLAGS);
  if (dlg.DoModal() != IDOK) return;
  if (dlg.m_szSelectedPath != m_strFolder) m_strFolder = WithSeparator(dlg.m_szSelectedPath);
}

bool CBatchPrintExport2DWG::OnExport() {
  if (m_strFolder.empty()) {
    AfxMessageBoxKey("IDS_REPORT_TXT_PLSSELPATH", MB_OK | MB_ICONWARNING);
    return false;
  }
  if (m_nFileType == ROW_DWG) {
    AfxMessageBoxKey("IDS_BATCHPRINT_DWG_NOT_WRITABLE", MB_OK | MB_ICONWARNING);
    return false;
  }
  // With an error_code the file-system calls report failure instead of throwing, so a bad path
  // ends in a message.
  std::error_code ec;
  if (!std::filesystem::exists(m_strFolder, ec)) {
    const std::string ask = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_REPORT_TXT_NOPATH"), {m_strFolder});
    if (AfxMessageBox(ask, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return false;
    // Every missing level is made, not only the last one.
    std::filesystem::create_directories(m_strFolder, ec);
    if (ec || !std::filesystem::is_directory(m_strFolder, ec)) {
      AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_REPORT_TXT_CANNOTCRTPATH"), {m_strFolder}),
                    MB_OK | MB_ICONERROR);
      return false;
    }
  }
  m_strFolder = WithSeparator(m_strFolder);
  m_strAccepted = m_strFolder;
  if (m_pFigure) {
    m_pFigure->SetDWGFilePath(m_strAccepted);
    if (m_nFileType == ROW_DXF) m_pFigure->SetDWGFileExt(".dxf");
  }
  return true;
}

CBatchPrintExport2DWG::WindowRunner CBatchPrintExport2DWG::SetWindowRunner(WindowRunner fn) {
  // The previous runner goes back to the caller, who can register it again later.
  WindowRunner old = std::move(Runner());
  Runner() = std::move(fn);
  return old;
}

int CBatchPrintExport2DWG::DoModal(const std::string& modelPath) {
  if (Runner()) return Runner()(*this, modelPath);
  OnInitDialog(modelPath);
  ModalRequest req;
  req.kind = kClassName;
  req.params["folder"] = m_strFolder;
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return IDCANCEL;
  if (auto it = r.values.find("folder"); it != r.values.end()) m_strFolder = it->second;
  if (auto it = r.values.find("type"); it != r.values.end()) m_nFileType = std::atoi(it->second.c_str());
  // The request is answered only once, so a refused export ends as a cancel here.
  return OnExport() ? IDOK : IDCANCEL;
}
