/*
 * Keeps the rows, the label and status texts and the Stop flag of a batch dialog, and asks the
 * window to redraw after changing them. Add, Delete and Clear do nothing while the derived
 * dialog's run is under way, so the list stays fixed for that time. The run reports back through
 * the view methods at the end, and it borrows FitFileLabel to shorten long paths to the label's
 * width.
 */
#include "batchlistdlg.h"

#include <sstream>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"

// Stop is left out because it works the other way round: it has its own flag and is enabled only
// while a run is under way.
const std::vector<unsigned>& CBatchListDlg::GetLockedControls() {
  static const std::vector<unsigned> ids{IDC_ADD, IDC_DELETE, IDC_CLEAR, IDC_RUN, IDC_CLOSE};
  return ids;
}

CBatchListDlg::CBatchListDlg(IBatchDlgWindow& wnd) : m_wnd(wnd) {
  m_fileLabel = BatchText("IDS_MAIN_BAT_File___d_file_s__added_", "0");
  m_status = BatchText("IDS_MAIN_BAT_Add_files_and_press__Run__button_");
}

std::string CBatchListDlg::GetNameColumnText() { return CMsgDll::pfuncLoadStr("IDS_MAIN_BAT_Filename"); }
std::string CBatchListDlg::GetPathColumnText() { return CMsgDll::pfuncLoadStr("IDS_MAIN_BAT_Path"); }

namespace {

// The text without its last character (a whole UTF-8 sequence).
void PopCharacter(std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx. They are dropped until a byte of another
  // form, the first of its character, has gone too: for C3 A9 both bytes go, for "a" just one.
  while (!s.empty()) {
    const unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

size_t CountCharacters(const std::string& s) {
  size_t n = 0;
  // Counts the bytes that begin a character, so C3 A9 counts as one.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string CBatchListDlg::FitFileLabel(const std::string& path, int nNumber, int nCount, ITextMeasurer& measurer) {
  const std::string format = CMsgDll::pfuncLoadStr("IDS_MAIN_BAT_File___s__d__d_");
  const std::string number = std::to_string(nNumber), count = std::to_string(nCount);
  const int nWidth = measurer.GetLabelWidth();
  std::string text;
  // Each try leaves its full label in text, so the returns below hand back the last one tried,
  // with number and count already in it. The width is measured on the whole label, not on the path
  // alone.
  auto fits = [&](const std::string& shown) {
    text = SubstituteMsgArgs(format, {shown, number, count});
    return measurer.GetTextWidth(text) <= nWidth;
  };
  if (fits(path)) return text;
  const size_t nNameAt = path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1;
  const std::string folder = path.substr(0, nNameAt), name = path.substr(nNameAt);
  std::vector<size_t> seps;
  for (size_t i = 0; i < folder.size(); ++i)
    if (folder[i] == '/') seps.push_back(i);
  // Drops folders from the left, keeping the root. For "C:/a/b/m.tvlq" the separators are at 2, 4
  // and 6, so the tries are "C:/.../b/m.tvlq" and then "C:/.../m.tvlq". With fewer than two
  // separators the loop does not run.
  for (size_t k = 1; k < seps.size(); ++k)
    if (fits(folder.substr(0, seps[0] + 1) + "..." + folder.substr(seps[k]) + name)) return text;
  if (fits(name)) return text;
  std::string cut = name;
  // At least one character of the name stays. If even that with "..." is too wide, it is returned
  // all the same.
  while (CountCharacters(cut) >= 2) {
    PopCharacter(cut);
    if (fits(cut + "...")) break;
  }
  return text;
}

std::string CBatchListDlg::FitFileLabel(const std::string& path, int nNumber, int nCount) {
  return FitFileLabel(path, nNumber, nCount, m_wnd);
}

void CBatchListDlg::ShowCount(size_t nRows) {
  m_fileLabel = BatchText("IDS_MAIN_BAT_File___d_file_s__added_", std::to_string(nRows));
  m_status = BatchText("IDS_MAIN_BAT_Add_files_and_press__Run__button_");
}

// Empty paths are skipped, and a path already in the list is added again as a row of its own.
void CBatchListDlg::AddPaths(const std::vector<std::string>& paths) {
  if (Run().IsRunning()) return;
  for (const std::string& p : paths) {
    if (p.empty()) continue;
    m_paths.push_back(p);
    ShowCount(m_paths.size());
  }
  m_wnd.Refresh();
}

void CBatchListDlg::OnAdd() {
  if (Run().IsRunning()) return;
  ModalRequest req;
  req.kind = "FileDialog";
  req.params = {{"open", "1"}, {"multi", "1"}, {"defext", kDefExt}, {"filter", kFilter}};
  const ModalResult r = RunModal(req);
  if (r.code != IDOK) return;
  std::vector<std::string> paths;
  // Several chosen files arrive in one value, one path to a line; without that value the single
  // path of the result is used.
  auto it = r.values.find("paths");
  if (it != r.values.end()) {
    std::istringstream in(it->second);
    for (std::string line; std::getline(in, line);) paths.push_back(line);
  } else {
    paths.push_back(r.path);
  }
  AddPaths(paths);
}

void CBatchListDlg::OnDelete(const std::vector<int>& selected) {
  if (Run().IsRunning()) return;
  // Marking first and removing afterwards keeps the indices valid for the list as it was, and
  // makes repeated or out-of-range indices harmless.
  std::vector<bool> gone(m_paths.size(), false);
  for (int i : selected)
    if (i >= 0 && i < static_cast<int>(m_paths.size())) gone[i] = true;
  std::vector<std::string> kept;
  for (size_t i = 0; i < m_paths.size(); ++i) {
    if (!gone[i]) {
      kept.push_back(m_paths[i]);
      continue;
    }
  }
  // Counts down to the rows left: 5 rows with 2 deleted shows 4, then 3. When nothing is deleted
  // the texts stay unchanged.
  for (size_t n = m_paths.size(); n > kept.size(); --n) ShowCount(n - 1);
  m_paths = std::move(kept);
  m_wnd.Refresh();
}

void CBatchListDlg::OnClear() {
  if (Run().IsRunning()) return;
  std::vector<int> all;
  for (size_t i = 0; i < m_paths.size(); ++i) all.push_back(static_cast<int>(i));
  OnDelete(all);
}

void CBatchListDlg::OnStop() {
  // The texts change only when the run accepts the stop. Stop is then disabled, so it can't be
  // pressed twice for one run.
  if (!Run().Stop()) return;
  m_fileLabel = BatchText(GetAbortKey());
  m_status = BatchText("IDS_MAIN_BAT_Press__Stop_Execution__to_abort_imm");
  m_bStopEnabled = false;
  m_wnd.Refresh();
}

bool CBatchListDlg::CanClose() {
  if (!Run().IsRunning()) return true;
  AfxMessageBoxKey("IDS_MAIN_BAT_CANNOT_CLOSE_BECAUSE_ANALYSIS_IS_RUNNING");
  return false;
}

void CBatchListDlg::SetStatus(const std::string& text) {
  m_status = text;
  m_wnd.Refresh();
}

void CBatchListDlg::SetFileLabel(const std::string& text) {
  m_fileLabel = text;
  m_wnd.Refresh();
}

// Only the Stop flag needs resetting; the locked controls follow from whether the run is still
// running.
void CBatchListDlg::OnRunEnd() {
  m_bStopEnabled = false;
  m_wnd.Refresh();
}
