/*
 * Collects the content folders under a root into a flat vector whose records refer to their parent
 * by index, and rebuilds full paths from those indices. Walk does the search with a queue of
 * paths; FindFolders stores its result together with the base folder, and the position methods
 * read that stored result, so a position is meaningful only until the next FindFolders. A folder
 * is recorded before its subfolders are queued, so a parent's index is lower than its children's.
 */
#include "tavrinstudyfolderfinder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <set>
#include <unordered_map>
#include <utility>

#include "platform/base/modal.h"
#include "platform/base/textutil.h"
#include "platform/base/waitcursor.h"
#include "src/workflow/tavrintextfile.h"

namespace {

bool IsFile(const std::string& path) {
  // stat follows links, so a link to a regular file passes as well.
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first non-blank line of the marker, trimmed; empty when it cannot be read.
std::string ReadTitle(const std::string& path) {
  CTavrinTextFile file;
  if (!file.Open(path)) return {};
  std::string line;
  while (file.ReadLine(line)) {
    std::string title = calyra::Trim(line);
    if (!title.empty()) return title;
  }
  return {};
}

std::string Lower(std::string text) {
  // Only ASCII letters change, so the sort order does not depend on the locale and UTF-8 bytes
  // stay intact.
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The names of the folder's subfolders, symbolic links left out, in ascending order without
// regard to case; equal names keep the order in which they were enumerated.
std::vector<std::string> ListSubfolders(const std::string& folder, const std::string& findNextError,
                                        const std::string& closeError) {
  std::vector<std::string> names;
  // Walk drops the trailing "/" of its root, so the file system's root arrives here as an empty
  // string.
  DIR* pDir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (!pDir) return names;
  const int fd = ::dirfd(pDir);
  for (;;) {
    // readdir returns null both at the end and on an error; clearing errno before each call is
    // what tells the two apart.
    errno = 0;
    const dirent* pEntry = ::readdir(pDir);
    if (!pEntry) {
      if (errno != 0) AfxMessageBox(findNextError);
      break;
    }
    const std::string name = pEntry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // The entry itself is examined, not a link's target, which is how links to folders drop out;
    // an entry that has vanished meanwhile is skipped too.
    if (::fstatat(fd, pEntry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode)) continue;
    names.push_back(name);
  }
  if (::closedir(pDir) != 0) AfxMessageBox(closeError);
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
  return names;
}

}  // namespace

std::string CTavrinStudyFolderFinder::Walk(const std::string& root, const std::string& markerFile,
                                           const std::string& findNextError, const std::string& closeError,
                                           std::vector<T_TAVRIN_FOLDER>& folders) {
  CWaitCursor wait;
  folders.clear();
  std::string base = root;
  if (!base.empty() && base.back() == '/') base.pop_back();

  std::unordered_map<std::string, int> indexOfPath;  // folder path with its "/" -> record
  std::set<std::pair<dev_t, ino_t>> visited;
  std::deque<std::string> queue{base};
  while (!queue.empty()) {
    const std::string folder = queue.front();
    queue.pop_front();
    struct stat st {};
    if (::stat(folder.empty() ? "/" : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    // Device and inode identify a folder whatever path led to it, so a second path to the same
    // folder is dropped here.
    if (!visited.insert({st.st_dev, st.st_ino}).second) continue;

    const std::string marker = folder + "/" + markerFile;
    // A folder without a marker ends its branch: its subfolders are never queued, even if they
    // have markers of their own.
    if (!IsFile(marker)) continue;
    T_TAVRIN_FOLDER record;
    record.strTitle = ReadTitle(marker);
    if (record.strTitle.empty()) continue;
    const size_t nSep = folder.rfind('/');
    const std::string parentPath = nSep == std::string::npos ? std::string() : folder.substr(0, nSep + 1);
    record.strFolderName = nSep == std::string::npos ? folder : folder.substr(nSep + 1);
    // For "/data/a" the key looked up is "/data/", the form in which parents are stored below. The
    // walked root finds no entry and keeps the record's initial nParent, which GetFolderPath
    // expects to be negative.
    if (auto it = indexOfPath.find(parentPath); it != indexOfPath.end()) record.nParent = it->second;

    if (IsFile(folder + "/" + kStartPage)) {
      // A leaf is not entered in indexOfPath, because none of its subfolders will be queued to
      // look it up.
      record.nHasStartPage = 1;
      folders.push_back(record);
      continue;
    }
    folders.push_back(record);
    indexOfPath[folder + "/"] = static_cast<int>(folders.size()) - 1;
    for (const std::string& name : ListSubfolders(folder, findNextError, closeError)) queue.push_back(folder + "/" + name);
  }
  return base;
}

int CTavrinStudyFolderFinder::FindFolders(const std::string& root) {
  m_strBaseFolder = Walk(root, kMarkerFile, "Error: Couldn't find next file.", "Error: Couldn't close search handle.",
                         m_folders);
  return static_cast<int>(m_folders.size());
}

int CTavrinStudyFolderFinder::GetHeadPosition() const { return m_folders.empty() ? -1 : 0; }

T_TAVRIN_FOLDER CTavrinStudyFolderFinder::GetNext(int& pos) const {
  // A position of -1 becomes a huge index in the cast, so at() throws instead of reading outside
  // the vector.
  const T_TAVRIN_FOLDER record = m_folders.at(static_cast<size_t>(pos));
  pos = pos + 1 < static_cast<int>(m_folders.size()) ? pos + 1 : -1;
  return record;
}

std::string CTavrinStudyFolderFinder::GetFolderPath(int pos) const {
  const T_TAVRIN_FOLDER& record = m_folders.at(static_cast<size_t>(pos));
  if (record.nParent < 0) return m_strBaseFolder + "/";  // the walked root
  std::string path = record.strFolderName + "/";
  // The loop stops before the root, whose name is already part of the base folder. With base
  // "/data" and "b" inside "a", path grows from "b/" to "a/b/", and the result is "/data/a/b/".
  for (int p = record.nParent; p >= 0 && m_folders[static_cast<size_t>(p)].nParent >= 0;
       p = m_folders[static_cast<size_t>(p)].nParent)
    path = m_folders[static_cast<size_t>(p)].strFolderName + "/" + path;
  return m_strBaseFolder + "/" + path;
}
