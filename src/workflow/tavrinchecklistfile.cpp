/*
 * Turns the checked items of the menu tree into a small tagged text and reads such a text back
 * into command ids. Saving builds the whole text first, writes it through a safe writer and
 * commits last; loading skips to the opening tag and looks up the key of each ITEM line in the
 * tree.
 */
#include "tavrinchecklistfile.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/safefile.h"
#include "src/workflow/tavrinmenutree.h"
#include "src/workflow/tavrinstarthtmlreader.h"
#include "src/workflow/tavrintextfile.h"

namespace {

std::string ElementLine(const std::string& key) { return FormatC("%s %s %s", "<ITEM>", key.c_str(), "</ITEM>") + "\n"; }

// Siblings are walked in the loop and children by recursion, so a parent's line precedes those of
// its children. Children are visited even when the parent is unchecked.
void AppendChecked(const T_TREE_ITEM* pItem, std::string& text) {
  for (; pItem; pItem = pItem->pNext) {
    if (pItem->pVal && pItem->pVal->nChecked) text += ElementLine(pItem->pVal->strKey);
    AppendChecked(pItem->pFirstChild, text);
  }
}

void ReportWriteFailure(const std::string& path, int nErrno) {
  // An error number of 0 would name no cause, so the general I/O error stands in for it.
  const std::string cause = std::strerror(nErrno != 0 ? nErrno : EIO);
  AfxMessageBox(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_CHECKLIST_FILE_WRITE_ERROR_ss"), {path, cause}),
                MB_OK | MB_ICONERROR);
}

}  // namespace

BOOL CTavrinChecklistFile::LoadChecklistFile(const std::string& path, const CTavrinMenuTree& tree,
                                             std::vector<UINT>& ids) {
  CTavrinTextFile file;
  if (!file.Open(path)) return FALSE;
  std::string line;
  bool bFound = false;
  while (file.ReadLine(line)) {
    // The search runs on an upper-case copy, so the tag matches in any letter case and anywhere in
    // the line.
    if (CTavrinTextFile::Upper(line).find("<TAVRIN>") != std::string::npos) {
      bFound = true;
      break;
    }
  }
  if (!bFound) {
    AfxMessageBoxKey("IDS_MAIN_CHECKLIST_FILE_READ_ERROR");
    return FALSE;
  }
  // A missing end tag is no error: reading then stops at the end of the file.
  while (file.ReadLine(line)) {
    const std::string upper = CTavrinTextFile::Upper(line);
    if (upper.find("</TAVRIN>") != std::string::npos) break;
    std::string tag, value;
    if (!CTavrinStartHtmlReader::ParseTagLine(upper, line, tag, value) || tag != "ITEM") continue;
    // The project key sits in an ITEM line too and goes through the same lookup. Repeated keys are
    // appended repeatedly.
    if (const UINT nID = tree.FindIdByKey(value)) ids.push_back(nID);
  }
  return TRUE;
}

std::string CTavrinChecklistFile::FormatChecklist(const std::string& projectKey, const CTavrinMenuTree& tree) {
  std::string text = "<TAVRIN>\n";
  text += ElementLine(projectKey);
  AppendChecked(tree.GetRoot(), text);
  text += "</TAVRIN>\n";
  return text;
}

BOOL CTavrinChecklistFile::SaveChecklistFile(const std::string& path, const std::string& projectKey,
                                             const CTavrinMenuTree& tree) {
  CSafeFileWriter file(path);
  if (file.Open(true) != CSafeFileWriter::EStatus::Ok) {
    ReportWriteFailure(path, file.GetErrno());
    return FALSE;
  }
  CFdStreamBuf buf(file.GetFd());
  std::ostream os(&buf);
  os << FormatChecklist(projectKey, tree);
  // Buffered text may fail only when it is flushed, so the flush comes before the check, and both
  // before Commit replaces the old file.
  os.flush();
  if (!os.good() || buf.Failed()) {
    ReportWriteFailure(path, buf.GetErrno());
    return FALSE;  // the temporary file goes with the writer; the old checklist stays
  }
  if (!file.Commit()) {
    ReportWriteFailure(path, file.GetErrno());
    return FALSE;
  }
  return TRUE;
}
