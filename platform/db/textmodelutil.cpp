/*
 * Moves the open document's model to and from text files. The dialog methods only obtain a path
 * and hand it to ImportWYKFile or ExportTextModelFile, which do the work and can be called
 * directly. In both directions the extension of the path picks the grammar, whichever dialog it
 * came from. Failures to recognise, open or save a file are reported to the user here, and the
 * caller gets FALSE.
 */
#include "textmodelutil.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dbdoc.h"
#include "kxfexport.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/safefile.h"

namespace {

constexpr const char* kTextWykFilter = "WYK Files(*.wyk)|*.wyk|Text Files(*.kxf)|*.kxf|All File(*.*)|*.*||";
constexpr const char* kTextWykSaveFilter = "WYK Files(*.wyk)|*.wyk|All File(*.*)|*.*||";
constexpr const char* kTextKxfFilter = "Text Files(*.kxf)|*.kxf|All File(*.*)|*.*||";

std::string TextModelMsg(const char* key, std::initializer_list<std::string_view> args) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), args);
}

// Returns an empty string when the dialog is not confirmed; the callers take that as nothing to do
// and return FALSE without a message.
std::string AskTextModelFile(bool bOpen, const char* ext, const char* filter) {
  ModalRequest req;
  req.kind = "FileDialog";
  req.params["open"] = bOpen ? "1" : "0";
  req.params["defext"] = ext;
  std::string name;
  // A save proposes the document's own file name with the new extension, without its folder: a
  // document "/a/bridge.x" proposes "bridge.wyk". An open, or a document that has no path yet,
  // proposes nothing.
  if (!bOpen && CDBDoc::m_pDBDoc && !CDBDoc::m_pDBDoc->GetPathName().empty())
    name = std::filesystem::path(CDBDoc::m_pDBDoc->GetPathName()).replace_extension(ext).filename().string();
  req.params["filename"] = name;
  req.params["filter"] = filter;
  const ModalResult r = RunModal(req);
  return r.code == IDOK ? r.path : std::string();
}

}  // namespace

// grammar is written only on success, so a caller's default survives an unknown extension. Only
// the last extension counts: "a.kxf.bak" is refused.
bool CTextModelUtil::GrammarOfPath(const std::string& path, ETextGrammar& grammar) {
  std::string ext = std::filesystem::path(path).extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (ext == ".kxf") {
    grammar = ETextGrammar::Kxf;
    return true;
  }
  if (ext == ".wyk") {
    grammar = ETextGrammar::Wyk;
    return true;
  }
  return false;
}

BOOL CTextModelUtil::ImportWYKFile(const std::string& path, int /*nOption*/) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return FALSE;
  ETextGrammar grammar = ETextGrammar::Wyk;
  // The grammar is settled before the file is opened, so a path with another extension is refused
  // without reading it.
  if (!GrammarOfPath(path, grammar)) {
    GMsgOutError(TextModelMsg("IDS_DB_TEXTMODEL_NOT_TEXT_MODEL_s", {path}));
    return FALSE;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    GMsgOutError(TextModelMsg("IDS_DB_FILE_OPEN_FAILED_s", {path}));
    return FALSE;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  CKxfImport imp(pDoc->GetMDBCtrl()->GetDB(), grammar);
  imp.SetSourceName(path);
  // Only the ".wyk" grammar gets the sink; a ".kxf" import runs without one even when
  // SetCommandSink was called.
  if (grammar == ETextGrammar::Wyk) imp.SetCommandSink(m_sink);
  return imp.Execute(ss.str(), 0);
}

BOOL CTextModelUtil::ImportWYKFileWithDialog() {
  // Checked before the dialog so that the user is not asked for a file that no document could
  // take.
  if (!CDBDoc::m_pDBDoc) return FALSE;
  const std::string path = AskTextModelFile(true, ".wyk", kTextWykFilter);
  return path.empty() ? FALSE : ImportWYKFile(path, 0);
}

BOOL CTextModelUtil::ExportWYKFileWithDialog() {
  if (!CDBDoc::m_pDBDoc) return FALSE;
  const std::string path = AskTextModelFile(false, ".wyk", kTextWykSaveFilter);
  return path.empty() ? FALSE : ExportTextModelFile(path, 0);
}

BOOL CTextModelUtil::ExportKxfFileWithDialog(int /*nOption*/) {
  if (!CDBDoc::m_pDBDoc) return FALSE;
  const std::string path = AskTextModelFile(false, ".kxf", kTextKxfFilter);
  return path.empty() ? FALSE : ExportTextModelFile(path, 0);
}

BOOL CTextModelUtil::ExportTextModelFile(const std::string& path, int /*nOption*/) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return FALSE;
  ETextGrammar grammar = ETextGrammar::Kxf;
  // Unlike the import, an export accepts any extension: "model.txt" is written in the ".kxf"
  // grammar.
  if (!GrammarOfPath(path, grammar)) grammar = ETextGrammar::Kxf;
  // The whole text is built before the writer opens, so the writing loop deals with finished bytes
  // only.
  const std::string text = CKxfExport(pDoc->GetMDBCtrl()->GetDB(), grammar).Write();
  CSafeFileWriter w(path);
  bool bOk = w.Open() == CSafeFileWriter::EStatus::Ok;
  size_t done = 0;
  // One write may take fewer bytes than asked, so done advances by what was taken and the rest is
  // offered again.
  while (bOk && done < text.size()) {
    const ssize_t n = ::write(w.GetFd(), text.data() + done, text.size() - done);
    if (n <= 0) bOk = false;
    else done += static_cast<size_t>(n);
  }
  // A failed commit counts as a failed save: success is reported only after both the writing and
  // the commit went through.
  if (bOk) bOk = w.Commit();
  if (!bOk) {
    w.Abandon();
    GMsgOutError(TextModelMsg("IDS_DB_FILE_SAVE_FAILED_s", {path}));
    return FALSE;
  }
  GMsgOutNF(TextModelMsg("IDS_DB_TEXTMODEL_WRITTEN_s", {path}));
  return TRUE;
}
