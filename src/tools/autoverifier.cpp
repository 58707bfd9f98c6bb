/*
 * Runs one configured pass over a folder of models and returns 0 or 1. Run reads the settings,
 * then hands over to Verify, Convert or RoundTrip by mode. These share m_inputs, the files found
 * in the source, and m_converted, the ones that made it to the target; the difference between the
 * two lists is the failure count. The order is fixed: inputs are collected first, the target
 * folders are mirrored before the report is created in them, and Log needs that report's path.
 * Problems during setup are shown in message boxes, while those of single models go into the
 * report and the run moves on.
 */
#include "autoverifier.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"

namespace fs = std::filesystem;

namespace {

// The characters are taken as unsigned char because tolower is undefined for negative values,
// which a UTF-8 byte can give where char is signed.
std::string AvLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string AvUpper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// Carriage return is among the stripped characters, so values from a file with CRLF line ends come
// out clean. Text of nothing but white space gives an empty string.
std::string AvTrim(const std::string& s) {
  const char* ws = " \t\r\n\v\f";
  const size_t b = s.find_first_not_of(ws);
  if (b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// extension() keeps its leading dot, so ext must have one too: ".xrv", not "xrv".
bool AvHasExt(const fs::path& p, const std::string& ext) { return AvLower(p.extension().string()) == AvLower(ext); }

void AvBox(const std::string& text) { AfxMessageBox(text); }

std::string AvText(const char* key, const std::string& a, const std::string& b) {
  return SubstituteMsgArgs(CMsgDll::pfuncLoadStr(key), {a, b});
}

// True when the folder is the base folder or lies below it (both made canonical first).
bool AvIsSameOrInside(const fs::path& folder, const fs::path& base) {
  // The paths are compared part by part, not as text: "/data/ref2" is not inside "/data/ref",
  // though the text begins the same. If the base cannot be resolved it becomes empty, the loop has
  // nothing to compare, and the answer is true, which makes CheckFolders refuse the target.
  std::error_code ec;
  const fs::path f = fs::weakly_canonical(folder, ec);
  const fs::path b = fs::weakly_canonical(base, ec);
  auto fi = f.begin();
  for (auto bi = b.begin(); bi != b.end(); ++bi, ++fi) {
    if (bi->empty()) continue;  // the trailing separator of a folder
    if (fi == f.end() || *fi != *bi) return false;
  }
  return true;
}

}  // namespace

// m_pOwnHost is set only when the host is created here. A host passed in stays the caller's and
// must outlive this object.
CAutoVerifier::CAutoVerifier(IAutoVerifierHost* pHost) : m_pHost(pHost) {
  if (!m_pHost) m_pHost = m_pOwnHost = new CAutoVerifierHost();
}

CAutoVerifier::~CAutoVerifier() { delete m_pOwnHost; }

// Keys count only at the very start of a line and in capitals; other lines are ignored. A repeated
// SRC, TGT, COMP or CMD replaces the earlier value, while OPT lines add up. "SRC= /data/ref" gives
// "/data/ref".
CAutoVerifier::T_CONFIG CAutoVerifier::ParseConfig(const std::string& text) {
  T_CONFIG cfg;
  std::istringstream in(text);
  std::string line;
  auto value = [&line](const char* key, std::string& out) {
    const size_t n = std::char_traits<char>::length(key);
    // compare shortens the range to the line's length, so a line shorter than the key just does
    // not match.
    if (line.compare(0, n, key) != 0) return false;
    out = AvTrim(line.substr(n));
    return true;
  };
  while (std::getline(in, line)) {
    std::string v;
    if (value("SRC=", v)) {
      cfg.strSrc = v;
    } else if (value("TGT=", v)) {
      cfg.strTgt = v;
    } else if (value("COMP=", v)) {
      cfg.strComp = v;
    } else if (value("CMD=", v)) {
      // Upper case here lets Run compare the mode with fixed texts however it was typed.
      cfg.strMode = AvUpper(v);
    } else if (value("OPT=", v)) {
      // The two options the verifier acts on itself stay in the list as well, so the batch output
      // and the report receive every OPT word.
      cfg.words.push_back(v);
      if (v == "USE_BINARY") cfg.bUseBinary = true;
      if (v == "INCLUDE_SUBFOLDER") cfg.bIncludeSubfolder = true;
    }
  }
  return cfg;
}

std::string CAutoVerifier::FormatTime(std::time_t t) {
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return std::string();
  char buf[64];
  const size_t n = std::strftime(buf, sizeof buf, "%Y/%m/%d  %H:%M:%S", &tm);
  return std::string(buf, n);
}

// The list is emptied first, so earlier content is lost. A missing folder counts as an empty one
// and gives true; only a folder that cannot be read gives false, after a message.
bool CAutoVerifier::FindInFolder(const fs::path& folder, const std::string& ext, std::vector<std::string>& list) {
  list.clear();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;  // nothing found
  fs::directory_iterator it(folder, ec);
  if (ec) {
    AvBox("Couldn't find next file.");
    return false;
  }
  // A failing increment turns the iterator into the end iterator, so the loop stops as if
  // finished. The check of ec after the loop tells the two cases apart; files found up to then
  // stay in the list.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code ecType;
    if (!it->is_directory(ecType) && AvHasExt(it->path(), ext)) list.push_back((folder / it->path().filename()).string());
  }
  if (ec) {
    AvBox("Couldn't find next file.");
    return false;
  }
  return true;
}

// Walks the tree with a stack instead of recursion. The root comes first, even if it cannot be
// read, and a parent stands before its sub-folders. With sub-folders a and b, a and everything
// below it are listed before b.
std::vector<fs::path> CAutoVerifier::ListFolders(const fs::path& root) {
  std::vector<fs::path> folders;
  std::vector<fs::path> pending{root};
  while (!pending.empty()) {
    const fs::path folder = pending.back();
    pending.pop_back();
    folders.push_back(folder);
    std::vector<fs::path> subs;
    std::error_code ec;
    // A folder that cannot be read adds no sub-folders, without a message; the walk goes on with
    // the remaining ones.
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
      std::error_code ecType;
      // A linked folder is not followed: a link back up would never end.
      if (it->is_directory(ecType) && !it->is_symlink(ecType)) subs.push_back(folder / it->path().filename());
    }
    std::sort(subs.rbegin(), subs.rend());  // the first by name is taken first
    pending.insert(pending.end(), subs.begin(), subs.end());
  }
  return folders;
}

// Over a tree the result is true even when a folder could not be read: FindInFolder has shown its
// message and that folder's files are left out. For a single folder its own result is passed on.
bool CAutoVerifier::FindFiles(const fs::path& folder, const std::string& ext, std::vector<std::string>& list,
                              bool bSubfolders) {
  if (!bSubfolders) return FindInFolder(folder, ext, list);
  list.clear();
  for (const fs::path& f : ListFolders(folder)) {
    // FindInFolder empties the list it is given, so each folder needs its own before the results
    // are joined.
    std::vector<std::string> found;
    if (FindInFolder(f, ext, found)) list.insert(list.end(), found.begin(), found.end());
  }
  return true;
}

// Judges by what is left, not by what remove returns: a file that was never there counts as
// removed. symlink_status looks at the link itself, so a dangling link still counts as existing.
bool CAutoVerifier::RemoveFile(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
  return !fs::exists(fs::symlink_status(path, ec));
}

// Tries the program folder first, then the name as given, which is relative to the working
// directory. An absolute name replaces the program folder when joined, so both tries reach the
// same file.
bool CAutoVerifier::ReadConfig() {
  std::ifstream in;
  int nError = ENOENT;
  std::error_code ec;
  for (const fs::path& p : {m_pHost->GetModuleFolder() / m_strConfigName, fs::path(m_strConfigName)}) {
    // An empty name would otherwise turn the first candidate into the program folder itself and
    // report a directory instead of a missing file.
    if (m_strConfigName.empty()) break;
    // Opening a directory for reading can succeed on Linux, so directories are ruled out before
    // the open and remembered as the error to show.
    if (fs::is_directory(p, ec)) {
      nError = EISDIR;
      continue;
    }
    // Cleared so that an old error is not taken for this one; if the open fails without setting
    // errno, ENOENT is reported.
    errno = 0;
    in.open(p, std::ios::binary);
    if (in) break;
    nError = errno ? errno : ENOENT;
  }
  if (!in.is_open()) {
    AvBox(AvText("IDS_TOOLS_AUTOVERIFY_CONFIG_UNREADABLE_ss", m_strConfigName, std::strerror(nError)));
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  m_cfg = ParseConfig(text.str());
  return true;
}

// The checks build on each other: both texts must be given before the source is looked up, and the
// source must exist before the target is compared with it.
bool CAutoVerifier::CheckFolders() {
  if (m_cfg.strSrc.empty()) {
    AvBox("Error: Source folder is not specified!");
    return false;
  }
  if (m_cfg.strTgt.empty()) {
    AvBox("Error: Target folder is not specified!");
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(m_cfg.strSrc, ec)) {
    AvBox(FormatC("Error: Source folder(%s) does not exist!", m_cfg.strSrc.c_str()));
    return false;
  }
  // A target in the source tree would take the references' place and grow with every mirror.
  if (AvIsSameOrInside(m_cfg.strTgt, m_cfg.strSrc)) {
    AvBox(AvText("IDS_TOOLS_AUTOVERIFY_TARGET_IN_SOURCE_ss", m_cfg.strTgt, m_cfg.strSrc));
    return false;
  }
  return true;
}

bool CAutoVerifier::CollectInputs(const std::string& ext) {
  FindFiles(m_cfg.strSrc, ext, m_inputs, m_cfg.bIncludeSubfolder);
  // A directory is read in no particular order; sorting gives every run the same order of models
  // and report lines.
  std::sort(m_inputs.begin(), m_inputs.end());
  if (m_inputs.empty()) {
    AvBox(FormatC("Error: No input files in source folder(%s)!", m_cfg.strSrc.c_str()));
    return false;
  }
  return true;
}

// With source "/ref" and target "/out", "/ref/a/m.kxf" and ".tvlq" give "/out/a/m.tvlq"; a file
// directly in "/ref" has "." as its relative folder and goes straight into "/out". The calculation
// works on the text alone, so source must begin with strSrc as written, as the paths from
// FindFiles do.
std::string CAutoVerifier::TargetPath(const std::string& source, const std::string& ext) const {
  const fs::path src(source);
  const fs::path rel = src.parent_path().lexically_relative(fs::path(m_cfg.strSrc));
  fs::path folder = fs::path(m_cfg.strTgt);
  if (!rel.empty() && rel != ".") folder /= rel;
  return (folder / (src.stem().string() + ext)).string();
}

bool CAutoVerifier::DeleteOldResults() {
  // Only what the run itself writes for its inputs: "<name><version>.xrv" and "<name>.ba1".
  for (const std::string& input : m_inputs) {
    // With an empty extension the last part of the path is the bare model name. It is read with
    // filename(), since stem() would also cut "m.v2" down to "m".
    const fs::path target(TargetPath(input, ""));
    const std::string stem = target.filename().string();
    std::vector<std::string> found;
    // This runs before MirrorFolders, so the folder may not exist yet; the search then finds
    // nothing.
    FindInFolder(target.parent_path(), ".xrv", found);
    for (const std::string& f : found) {
      const std::string name = fs::path(f).stem().string();
      // At least one character must follow the model name, and the next check wants digits only.
      // For "beam", "beam1.xrv" and "beam12.xrv" are deleted, while "beam.xrv" and "beamA.xrv"
      // stay.
      if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0) continue;
      if (!std::all_of(name.begin() + static_cast<long>(stem.size()), name.end(),
                       [](unsigned char c) { return std::isdigit(c) != 0; }))
        continue;
      if (!RemoveFile(f)) {
        AvBox(FormatC("Error: Cannot delete xrv file(%s).", f.c_str()));
        return false;
      }
    }
    // A ".ba1" file that cannot be removed does not stop the run, unlike an ".xrv" file.
    FindInFolder(target.parent_path(), ".ba1", found);
    for (const std::string& f : found)
      if (fs::path(f).stem().string() == stem) RemoveFile(f);
  }
  return true;
}

// Mirrors the whole source tree, even when sub-folders are not searched for inputs. The root comes
// first in the list, so the target folder itself is created before the rest.
bool CAutoVerifier::MirrorFolders() {
  for (const fs::path& folder : ListFolders(m_cfg.strSrc)) {
    const fs::path rel = folder.lexically_relative(fs::path(m_cfg.strSrc));
    fs::path target(m_cfg.strTgt);
    if (!rel.empty() && rel != ".") target /= rel;
    std::error_code ec;
    if (fs::is_directory(target, ec)) continue;
    fs::create_directories(target, ec);
    if (!fs::is_directory(target, ec)) {
      AvBox(FormatC("Error: Fail to create target folder(%s).", target.string().c_str()));
      return false;
    }
  }
  return true;
}

// Empties the report of an earlier run. The target folder must exist by now, which is why
// MirrorFolders comes first.
bool CAutoVerifier::CreateReport() {
  m_strReport = (fs::path(m_cfg.strTgt) / kReportName).string();
  std::ofstream out(m_strReport, std::ios::binary | std::ios::trunc);
  if (!out) {
    AvBox(FormatC("Error: Fail to create report file(%s).", m_strReport.c_str()));
    return false;
  }
  return true;
}

void CAutoVerifier::Log(const std::string& line) {
  // The file is opened and closed for each line, so every line is handed over before the batch
  // output or the compare program uses the same report.
  std::ofstream out(m_strReport, std::ios::binary | std::ios::app);
  out << line << '\n';
}

bool CAutoVerifier::CopyModels() {
  m_converted.clear();
  for (const std::string& input : m_inputs) {
    const std::string target = TargetPath(input, kModelExt);
    std::error_code ec;
    if (fs::exists(target, ec)) {
      // A copy of an earlier run may have kept the reference's read-only mark.
      fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
      if (!RemoveFile(target)) {
        Log(FormatC("** Error : Can't remove existing binary file(%s)", target.c_str()));
        continue;
      }
    }
    fs::copy_file(input, target, fs::copy_options::overwrite_existing, ec);
    if (fs::exists(target, ec)) m_converted.push_back(target);
  }
  return true;
}

// A model that fails is logged and left out of m_converted, and the next one is tried. False means
// no model can be converted at all, because no empty document opens or the text model utility is
// missing, and the caller gives up.
bool CAutoVerifier::ConvertTextToModel() {
  m_converted.clear();
  for (const std::string& input : m_inputs) {
    const std::string target = TargetPath(input, kModelExt);
    std::error_code ec;
    // With the old file gone, a file at this path after saving must come from this run. That is
    // why the check below relies on its existence and not on the result of SaveModelAs.
    if (fs::exists(target, ec) && !RemoveFile(target)) {
      Log(FormatC("** Error : Can't remove existing binary file(%s)", target.c_str()));
      continue;
    }
    if (!m_pHost->NewModel() || !m_pHost->IsModelOpen()) {
      Log("** Error : Can't open empty document!");
      return false;
    }
    if (!m_pHost->HasTextModelUtil()) {
      m_pHost->CloseModel();
      return false;
    }
    if (m_pHost->ImportTextModel(input)) {
      m_pHost->SaveModelAs(target);
      m_pHost->CloseModel();
      if (fs::exists(target, ec)) m_converted.push_back(target);
    } else {
      Log(FormatC("** Error : Can't import %s file.", input.c_str()));
      m_pHost->CloseModel();
    }
  }
  return true;
}

bool CAutoVerifier::ConvertModelToText() {
  m_converted.clear();
  for (const std::string& input : m_inputs) {
    const std::string target = TargetPath(input, kTextModelExt);
    std::error_code ec;
    if (fs::exists(target, ec) && !RemoveFile(target)) {
      Log(FormatC("** Error : Can't remove existing text file(%s)", target.c_str()));
      continue;
    }
    // A model that does not open costs only that model, whereas a failed NewModel in the other
    // direction ends the conversion.
    if (!m_pHost->OpenModel(input) || !m_pHost->IsModelOpen()) {
      Log(FormatC("** Error : Can't open %s file.", input.c_str()));
      continue;
    }
    m_pHost->ClearModified();
    if (!m_pHost->HasTextModelUtil()) {
      m_pHost->CloseModel();
      return false;
    }
    if (m_pHost->ExportTextModel(target)) {
      m_pHost->CloseModel();
      if (fs::exists(target, ec)) m_converted.push_back(target);
    } else {
      Log(FormatC("** Error : Can't export %s file.", input.c_str()));
      m_pHost->CloseModel();
    }
  }
  return true;
}

// Must be called before m_inputs or m_converted changes, as it counts from both. The total adds up
// over a round trip: of 5 models, 4 become text and 3 of those return, so each direction logs 1
// failure and the total is 2.
void CAutoVerifier::ResultLine(const char* direction) {
  const int nFailed = static_cast<int>(m_inputs.size()) - static_cast<int>(m_converted.size());
  m_nFailedFiles += nFailed;
  if (nFailed == 0)
    Log(FormatC("*%s : No error.", direction));
  else
    Log(FormatC("*%s : Fail to convert %d files.", direction, nFailed));
}

// The compare program must be present even for the conversion modes, which do not start it. A mode
// that is empty or unknown falls through to Verify.
int CAutoVerifier::Run(const std::string& configName) {
  m_strConfigName = configName;
  m_nFailedFiles = 0;
  const fs::path compare = m_pHost->GetModuleFolder() / kCompareProgram;
  std::error_code ec;
  if (!fs::is_regular_file(compare, ec)) {
    AvBox(FormatC("Error: Compare program(%s) does not exist!", compare.string().c_str()));
    return 1;
  }
  if (!ReadConfig() || !CheckFolders()) return 1;
  if (m_cfg.strMode == "RZT_TO_RZB" || m_cfg.strMode == "RZB_TO_RZT") return Convert();
  if (m_cfg.strMode == "RZB_TO_RZT_TO_RZB") return RoundTrip();
  return Verify();
}

int CAutoVerifier::Verify() {
  // Evaluation stops at the first step that fails, so old results are deleted only once there are
  // inputs to replace them.
  if (!CollectInputs(m_cfg.bUseBinary ? kModelExt : kTextModelExt) || !DeleteOldResults() || !MirrorFolders() ||
      !CreateReport())
    return 1;
  Log(FormatC("Verify Start: %s", FormatTime(m_pHost->Now()).c_str()));
  Log(FormatC("SRC=%s", m_cfg.strSrc.c_str()));
  Log(FormatC("TGT=%s", m_cfg.strTgt.c_str()));
  Log(FormatC("COMP=%s", m_cfg.strComp.c_str()));
  for (const std::string& w : m_cfg.words) Log(FormatC("OPT=%s", w.c_str()));
  const int nInputs = static_cast<int>(m_inputs.size());
  Log(m_cfg.bUseBinary ? FormatC("Number of Binary Files=%d", nInputs) : FormatC("Number of Text Files=%d", nInputs));
  if (!(m_cfg.bUseBinary ? CopyModels() : ConvertTextToModel())) return 1;
  // A shortfall marks the run as failed but does not stop it: the models that were converted still
  // go through the batch output and the comparison.
  bool bFailed = m_converted.size() != m_inputs.size();
  if (!m_pHost->RunBatchOutput(m_converted, m_cfg.words, m_strReport)) bFailed = true;
  const fs::path compare = m_pHost->GetModuleFolder() / kCompareProgram;
  const int nCompare = m_pHost->StartCompare({compare.string(), m_strReport});
  // A negative value means the program did not start and is the only case with a message; a
  // positive one is its exit status and just marks the run as failed.
  if (nCompare < 0) AvBox(FormatC("Error : Cannot execute %s!", compare.string().c_str()));
  if (nCompare != 0) bFailed = true;
  m_pHost->EndProgram(bFailed);
  return bFailed ? 1 : 0;
}

int CAutoVerifier::Convert() {
  const bool bToModel = m_cfg.strMode == "RZT_TO_RZB";
  if (!CollectInputs(bToModel ? kTextModelExt : kModelExt) || !MirrorFolders() || !CreateReport()) return 1;
  const std::string now = FormatTime(m_pHost->Now());
  Log(bToModel ? FormatC("RzT to RzB: %s", now.c_str()) : FormatC("RzB to RzT: %s", now.c_str()));
  Log(FormatC("SRC=%s", m_cfg.strSrc.c_str()));
  Log(FormatC("TGT=%s", m_cfg.strTgt.c_str()));
  const int nInputs = static_cast<int>(m_inputs.size());
  Log(bToModel ? FormatC("Number of Text Files=%d", nInputs) : FormatC("Number of Binary Files=%d", nInputs));
  if (!(bToModel ? ConvertTextToModel() : ConvertModelToText())) return 1;
  ResultLine(bToModel ? "RzT -> RzB" : "RzB -> RzT");
  m_pHost->OpenReportViewer(m_strReport);
  m_pHost->EndProgram(m_nFailedFiles > 0);
  return m_nFailedFiles > 0 ? 1 : 0;
}

// Models lost on the way to text are not inputs of the way back, so they are counted once.
int CAutoVerifier::RoundTrip() {
  if (!CollectInputs(kModelExt) || !MirrorFolders() || !CreateReport()) return 1;
  Log(FormatC("RzB to RzT to RzB: %s", FormatTime(m_pHost->Now()).c_str()));
  Log(FormatC("SRC=%s", m_cfg.strSrc.c_str()));
  Log(FormatC("TGT=%s", m_cfg.strTgt.c_str()));
  Log(FormatC("Number of Binary Files=%d", static_cast<int>(m_inputs.size())));
  if (!ConvertModelToText()) return 1;
  ResultLine("RzB -> RzT");
  // The way back starts from the text models just written, beside which the models go.
  m_cfg.strSrc = m_cfg.strTgt;
  // The list is taken over before ConvertTextToModel empties m_converted, and after ResultLine has
  // counted the first direction.
  m_inputs = m_converted;
  m_converted.clear();
  if (!ConvertTextToModel()) return 1;
  ResultLine("RzT -> RzB");
  m_pHost->OpenReportViewer(m_strReport);
  m_pHost->EndProgram(m_nFailedFiles > 0);
  return m_nFailedFiles > 0 ? 1 : 0;
}
