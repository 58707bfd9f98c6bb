/*
 * Decides what the preview pane shows for a selected file and runs the file dialog itself. The two
 * parts share no state: Decide works from the path and title alone, and DoModal exchanges a
 * request for a path.
 */
#include "filefinderdlg.h"

#include <filesystem>
#include <fstream>

#include "platform/base/modal.h"
#include "platform/db/previewtrailer.h"

namespace {
// A file shorter than the marker cannot hold a preview.
constexpr std::uintmax_t kPreviewMinSize = CPreviewTrailer::kMarkerSize;
}  // namespace

CPreviewDecision::Action CPreviewDecision::Decide(const std::string& path, const std::string& title,
                                                  std::vector<unsigned char>& png) {
  // Emptied first, so bytes of an earlier selection cannot survive an answer other than SHOW.
  png.clear();
  if (title == "*") return KEEP;
  std::error_code ec;
  // The error_code forms report a missing or unreadable file by value instead of throwing, which
  // makes it a plain CLEAR.
  if (!std::filesystem::is_regular_file(path, ec)) return CLEAR;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size < kPreviewMinSize) return CLEAR;
  std::ifstream in(path, std::ios::binary);
  if (!in || !CPreviewTrailer::ReadPreviewBytes(in, png) || png.empty()) {
    // A failed read may have left some bytes behind; they are dropped so that CLEAR comes with an
    // empty vector.
    png.clear();
    return CLEAR;
  }
  return SHOW;
}

CMainFileFinderNewDlg::CMainFileFinderNewDlg(BOOL bOpenFileDialog, const std::string& defExt,
                                             const std::string& fileName, DWORD dwFlags, const std::string& filter,
                                             void* /*pParentWnd*/)
    : m_bOpen(bOpenFileDialog), m_strDefExt(defExt), m_strFileName(fileName), m_dwFlags(dwFlags), m_strFilter(filter) {}

int CMainFileFinderNewDlg::DoModal() {
  ModalRequest req;
  req.kind = kClassName;
  req.params["open"] = m_bOpen ? "1" : "0";
  req.params["defext"] = m_strDefExt;
  req.params["filename"] = m_strFileName;
  req.params["flags"] = std::to_string(m_dwFlags);
  req.params["filter"] = m_strFilter;
  // The field is left out when no folder was set, instead of being sent empty.
  if (!m_strFolder.empty()) req.params["folder"] = m_strFolder;
  const ModalResult r = RunModal(req);
  // The path of an earlier run is dropped before the answer is judged, so it is empty after a
  // cancel.
  m_strPath.clear();
  if (r.code != IDOK || r.path.empty()) return IDCANCEL;
  m_strPath = r.path;
  return IDOK;
}
