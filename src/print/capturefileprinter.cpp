/*
 * Turns every job sent to the capture printer into a PDF with an unused name and tells a waiting
 * window when the file is done. One shared driver object holds the stored settings and the pipe,
 * window and message of the running capture, while each job gets its own target, which asks that
 * object for the folder at the start and reports to it at the end. Settings travel as heap copies:
 * LoadSettings makes one, the setters change it, and only StoreSettings makes the changes count
 * for later jobs.
 */
#include "capturefileprinter.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "platform/base/printernotify.h"
#include "platform/db/dbdoc.h"
#include "src/print/blackiceprintmgr.h"

namespace {

constexpr const char* kPipeText = "calyra-capture-";

std::unique_ptr<IPrintTarget> MakeCaptureTarget(const CPrinterSettings& settings) {
  return std::make_unique<CCaptureFileTarget>(settings);
}

// The user's documents folder: XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else home.
std::filesystem::path DocumentsFolder() {
  std::error_code ec;
  // The error-code overload keeps a bad path from throwing; a variable naming no existing folder
  // falls through to the home folder.
  if (const char* dir = std::getenv("XDG_DOCUMENTS_DIR"); dir && *dir && std::filesystem::is_directory(dir, ec))
    return dir;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return std::filesystem::temp_directory_path(ec);
  const std::filesystem::path docs = std::filesystem::path(home) / "Documents";
  return std::filesystem::is_directory(docs, ec) ? docs : std::filesystem::path(home);
}

std::string SafeFileName(const std::string& name) {
  std::string s;
  // The cast to unsigned keeps the bytes of UTF-8 letters, which may be negative as plain char,
  // from being taken for control characters.
  for (char c : name) s += (c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  if (s.empty() || s == "." || s == "..") s = "document";
  return s;
}

}  // namespace

CCaptureFilePrinter& CCaptureFilePrinter::Get() {
  static CCaptureFilePrinter printer;
  return printer;
}

void CCaptureFilePrinter::Register() { RegisterProgramPrinter(CBlackIcePrintMgr_VLX::CapturePrinterName(), &MakeCaptureTarget); }

CCaptureSettings* CCaptureFilePrinter::LoadSettings(const std::string& printer) {
  if (!CBlackIcePrintMgr_VLX::GetInstance()->IsCapturePrinterName(printer)) return nullptr;
  // The caller owns this copy and must hand it to ReleaseSettings, stored or not.
  auto* pRecord = new CCaptureSettings(m_stored);
  pRecord->nPipeNumber = static_cast<int>(getpid());
  pRecord->pipeText = kPipeText;
  return pRecord;
}

void CCaptureFilePrinter::ReleaseSettings(CCaptureSettings* pRecord) { delete pRecord; }

void CCaptureFilePrinter::StoreSettings(const std::string&, CCaptureSettings* pRecord) {
  if (pRecord) m_stored = *pRecord;
}

void CCaptureFilePrinter::ApplySetting(CCaptureSettings* pRecord, int nSetting, int nValue) {
  if (!pRecord) return;
  // A setting applied again keeps its place and changes its value, so a number has one entry: 50
  // and 118 followed by 50 leaves two entries.
  for (auto& entry : pRecord->settings)
    if (entry.first == nSetting) {
      entry.second = nValue;
      return;
    }
  pRecord->settings.emplace_back(nSetting, nValue);
}

int CCaptureFilePrinter::GetPipeNumber(CCaptureSettings* pRecord) { return pRecord ? pRecord->nPipeNumber : 0; }

std::string CCaptureFilePrinter::GetPipeText(CCaptureSettings* pRecord) { return pRecord ? pRecord->pipeText : ""; }

void CCaptureFilePrinter::SetOutputFolder(CCaptureSettings* pRecord, const std::string& folder) {
  if (pRecord) pRecord->outputFolder = folder;
}

void CCaptureFilePrinter::SetOutputFileName(CCaptureSettings* pRecord, const std::string& name) {
  if (pRecord) pRecord->outputFileName = name;
}

void CCaptureFilePrinter::StartCapture(const std::string& pipe, HWND hWnd, UINT nMessage) {
  m_pipe = pipe;
  m_hWnd = hWnd;
  m_nMessage = nMessage;
}

void CCaptureFilePrinter::StopCapture(const std::string& pipe) {
  // A stop naming another pipe leaves the running capture alone.
  if (pipe != m_pipe) return;
  m_pipe.clear();
  m_hWnd = 0;
  m_nMessage = 0;
}

std::filesystem::path CCaptureFilePrinter::GetCaptureFolder() const {
  // The first folder known wins: the test's, the stored setting's, the saved model's, then the
  // documents folder.
  if (!m_testFolder.empty()) return m_testFolder;
  if (!m_stored.outputFolder.empty()) return m_stored.outputFolder;
  if (CDBDoc::m_pDBDoc && !CDBDoc::m_pDBDoc->GetPathName().empty())
    return std::filesystem::path(CDBDoc::m_pDBDoc->GetPathName()).parent_path();
  return DocumentsFolder();
}

std::filesystem::path CCaptureFilePrinter::NextFreeFile(const std::filesystem::path& folder, const std::string& name,
                                                        const std::string& extension, int nFirst) {
  const std::string base = SafeFileName(name);
  std::error_code ec;
  // Counting starts at 1 or higher. With nFirst 3 and "Plan(3).pdf" present, the result is
  // "Plan(4).pdf"; a matching ".part" file also makes a number taken.
  for (int n = std::max(1, nFirst);; ++n) {
    std::filesystem::path file = folder / (base + "(" + std::to_string(n) + ")." + extension);
    if (!std::filesystem::exists(file, ec) && !std::filesystem::exists(file.string() + ".part", ec)) return file;
  }
}

void CCaptureFilePrinter::OnDocumentWritten(const std::filesystem::path& file) {
  if (!IsCaptureRunning() || m_nMessage != WM_PRINTER_NOTIFY || !m_hWnd) return;
  SendPrinterNotify(m_hWnd, T_PRINTER_NOTIFY{4, file.string()}, 0);
}

int CCaptureFileTarget::StartDoc(const std::string& docName, const std::filesystem::path&) {
  const int nJobs = CBlackIcePrintMgr_VLX::GetInstance()->GetJobCount();
  // The path is kept in m_file because EndDoc needs it for the notice.
  m_file = CCaptureFilePrinter::NextFreeFile(CCaptureFilePrinter::Get().GetCaptureFolder(), docName, "pdf", nJobs);
  return CPdfPrintTarget::StartDoc(docName, m_file);
}

int CCaptureFileTarget::EndDoc() {
  const int r = CPdfPrintTarget::EndDoc();
  // The base class ends the document first, so a job that failed is never announced.
  if (r > 0) CCaptureFilePrinter::Get().OnDocumentWritten(m_file);
  return r;
}
