/*
 * Runs the choice of a training subject, from the folder tree to a new model and the start of
 * practice mode. OnInitDialog turns the finder's folders into m_nodes, one row for each folder at
 * the same index, and selects a row. The window reports the selection to OnTreeSelChanged, which
 * shows the preview page and remembers the subject's folder for the video. OK comes from a double
 * click, from the page's "Next" or from a WM_COMMAND message, and all of them end in OnOK. The
 * window must be attached before OnInitDialog, which does nothing without it.
 */
#include "tavrinprtsubjectdlg.h"

#include <filesystem>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/process.h"
#include "platform/db/dbdoc.h"
#include "src/workflow/tavrin.h"

CTavrinPrtSubjectDlg* g_pCurrentTavrinPrtSubjectDlg = nullptr;

namespace {

constexpr UINT ID_FILE_NEW = 57600;

// The rows in the order the tree shows them, every branch expanded: a row, then its children.
std::vector<int> VisibleOrder(const std::vector<T_TAVRIN_SUBJECT_NODE>& nodes) {
  std::vector<int> order;
  std::vector<std::vector<int>> children(nodes.size());
  std::vector<int> tops;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const int p = nodes[i].nParent;
    // A row whose parent index lies outside the list is treated as a top row, so it still appears
    // in the order.
    if (p >= 0 && static_cast<size_t>(p) < nodes.size())
      children[static_cast<size_t>(p)].push_back(static_cast<int>(i));
    else
      tops.push_back(static_cast<int>(i));
  }
  // Rows are pushed in reverse so that the first one is popped first. With row 0 on top, rows 1
  // and 2 below it and row 3 below row 1, the result is 0, 1, 3, 2.
  std::vector<int> stack(tops.rbegin(), tops.rend());
  while (!stack.empty()) {
    const int n = stack.back();
    stack.pop_back();
    order.push_back(n);
    const std::vector<int>& c = children[static_cast<size_t>(n)];
    stack.insert(stack.end(), c.rbegin(), c.rend());
  }
  return order;
}

bool IsRegularFile(const std::filesystem::path& p) {
  // With an error code the test returns false for a path that can't be examined, instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// The file lies in the folder once links are followed.
bool LiesIn(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  // Resolving fails for a path that doesn't exist, and such a file counts as outside.
  const std::filesystem::path f = std::filesystem::canonical(file, ec);
  if (ec) return false;
  const std::filesystem::path d = std::filesystem::canonical(folder, ec);
  if (ec) return false;
  // The file must lie directly in the folder: a link named Preview.avi that points into another
  // folder gives a different parent and is refused.
  return f.parent_path() == d;
}

}  // namespace

ITavrinPrtSubjectWnd::~ITavrinPrtSubjectWnd() = default;

CTavrinPrtSubjectDlg::CTavrinPrtSubjectDlg() {
  g_pCurrentTavrinPrtSubjectDlg = this;
  // The default way to make the new model; SetFileNew replaces it.
  m_fnFileNew = [] { return CDBDoc::MadeNewModelByFileNew(AfxGetMainWnd()); };
}

CTavrinPrtSubjectDlg::~CTavrinPrtSubjectDlg() {
  if (g_pCurrentTavrinPrtSubjectDlg == this) g_pCurrentTavrinPrtSubjectDlg = nullptr;
}

// Takes effect when OnInitDialog runs next; a tree already shown doesn't move its selection.
void CTavrinPrtSubjectDlg::SetSelection(int nMode, int nGroup, int nSubject) {
  m_nSelectMode = nMode;
  m_nGroup = nGroup;
  m_nSubject = nSubject;
}

void CTavrinPrtSubjectDlg::OnInitDialog() {
  if (!m_pWnd) return;
  m_strStudyFolder = GetTavrinFolder() + "Study/";
  m_finder.FindFolders(m_strStudyFolder);
  m_nodes.clear();
  const std::vector<T_TAVRIN_FOLDER>& folders = m_finder.GetFolders();
  for (size_t i = 0; i < folders.size(); ++i) {
    const T_TAVRIN_FOLDER& f = folders[i];
    T_TAVRIN_SUBJECT_NODE node;
    node.text = f.strTitle;
    node.nParent = f.nParent;
    // Top rows keep the defaults of the node type, above all nData -1, by which the handlers below
    // turn them away.
    if (f.nParent >= 0) {
      node.nData = static_cast<int>(i);
      node.bBold = !f.nHasStartPage;
      node.nImage = f.nHasStartPage ? T_TAVRIN_SUBJECT_NODE::IMAGE_SUBJECT : T_TAVRIN_SUBJECT_NODE::IMAGE_FOLDER;
      node.nColor = f.nHasStartPage ? T_TAVRIN_SUBJECT_NODE::COLOR_SUBJECT : T_TAVRIN_SUBJECT_NODE::COLOR_GROUP;
    }
    m_nodes.push_back(node);
  }
  // m_nodes must be complete by now, since selecting a row makes the window call back into
  // OnTreeSelChanged, which reads it.
  m_pWnd->FillTree(m_nodes);

  int nTarget = -1;
  for (const int n : VisibleOrder(m_nodes)) {
    // The first match counts. A branch row repeats the numbers of the leaf before it, so stopping
    // early picks the leaf when a subject number of 1 or more is given.
    if (m_nSelectMode == 2) {
      int nGroup = 0, nSubject = 0;
      CountPosition(n, nGroup, nSubject);
      if (nGroup == m_nGroup && nSubject == m_nSubject) {
        nTarget = n;
        break;
      }
    } else if (!HasChildren(n)) {
      nTarget = n;
      break;
    }
  }
  if (nTarget >= 0) m_pWnd->SelectNode(nTarget);
  m_pWnd->HideArrowButtons();
  m_pWnd->SetCaption(kCaption);
}

bool CTavrinPrtSubjectDlg::HasChildren(int nNode) const {
  for (const T_TAVRIN_SUBJECT_NODE& n : m_nodes)
    if (n.nParent == nNode) return true;
  return false;
}

// Only the first top row and its direct children qualify. The row index must be valid, which
// OnTreeSelChanged checks first.
bool CTavrinPrtSubjectDlg::IsTopOrItsChild(int nNode) const {
  const std::vector<int> order = VisibleOrder(m_nodes);
  if (order.empty()) return false;
  const int nTop = order.front();
  return nNode == nTop || m_nodes[static_cast<size_t>(nNode)].nParent == nTop;
}

// Walks the visible rows up to nNode: a child of the first top row opens a new group, and each
// leaf raises the subject number. For a top row with groups A (leaves a1, a2) and B (leaf b1), b1
// gets group 2, subject 1, while B itself gets 2 and 0.
void CTavrinPrtSubjectDlg::CountPosition(int nNode, int& nGroup, int& nSubject) const {
  nGroup = nSubject = 0;
  const std::vector<int> order = VisibleOrder(m_nodes);
  if (order.empty()) return;
  const int nTop = order.front();
  for (const int n : order) {
    if (m_nodes[static_cast<size_t>(n)].nParent == nTop) {
      ++nGroup;
      nSubject = 0;
    }
    // Comes after the reset above, so a group without children counts as its own subject 1.
    if (!HasChildren(n)) ++nSubject;
    if (n == nNode) return;
  }
}

void CTavrinPrtSubjectDlg::OnTreeSelChanged(int nNode) {
  // The range test has to stand before IsTopOrItsChild, which indexes m_nodes without a check.
  if (nNode < 0 || static_cast<size_t>(nNode) >= m_nodes.size() || IsTopOrItsChild(nNode)) return;
  const T_TAVRIN_SUBJECT_NODE& node = m_nodes[static_cast<size_t>(nNode)];
  if (node.nData < 0) return;
  const std::string folder = m_finder.GetFolderPath(node.nData);
  if (m_pWnd && m_pWnd->HasPageView() && !folder.empty()) m_pWnd->ShowPage(folder + "Preview.htm");
  // Remembered even when no page can be shown, because PlayPreviewVideo starts from this folder.
  m_strSubjectFolder = folder;
}

void CTavrinPrtSubjectDlg::OnTreeDblClk() {
  const int nNode = m_pWnd ? m_pWnd->GetSelectedNode() : -1;
  // A double click on a group gets through here, but OnOK then stops at its missing start page.
  if (nNode >= 0 && m_nodes[static_cast<size_t>(nNode)].nData >= 0) OnOK();
}

void CTavrinPrtSubjectDlg::OnOK() {
  const int nNode = m_pWnd ? m_pWnd->GetSelectedNode() : -1;
  if (nNode < 0 || static_cast<size_t>(nNode) >= m_nodes.size()) return;
  const int nData = m_nodes[static_cast<size_t>(nNode)].nData;
  if (nData < 0) return;  // the top item
  int nGroup = 0, nSubject = 0;
  // These are the 1-based numbers that SetSelection takes in mode 2 to find the subject again.
  CountPosition(nNode, nGroup, nSubject);
  const std::string folder = m_finder.GetFolderPath(nData);
  if (!m_finder.GetFolders().at(static_cast<size_t>(nData)).nHasStartPage) return;  // a group: the dialog stays

  // File New answers at once: without a new model the dialog says so and stays open.
  if (!m_fnFileNew || !m_fnFileNew()) {
    AfxMessageBoxKey("IDS_MAIN_TAVRIN_PRACTICE_NO_NEW_MODEL", MB_OK);
    return;
  }
  // Reached only with a new model made, so a refused File New leaves the workflow's mode and
  // remembered subject as they were.
  SetTavrinModeFolder(TAVRIN_MODE_PRACTICE, folder);
  SetTavrinPracticeSelection(nGroup, nSubject);
  ::PostMessage(AfxGetMainWndHandle(), WM_COMMAND, kTavrinCmd, 0);
  if (m_pWnd) m_pWnd->EndDialog(IDOK);
}

void CTavrinPrtSubjectDlg::OnChoice(const std::string& word) {
  // "Next" is posted, not called, so OnOK runs from WindowProc after this call has returned. Words
  // other than the two are ignored.
  if (word == "Preview") {
    if (!PlayPreviewVideo()) AfxMessageBoxKey("IDS_MAIN_CANNOT_EXECUTE_AVI_FILE", MB_OK);
  } else if (word == "Next") {
    ::PostMessage(GetSafeHwnd(), WM_COMMAND, IDOK, 0);
  }
}

bool CTavrinPrtSubjectDlg::PlayPreviewVideo() const {
  if (m_strSubjectFolder.empty()) return false;
  const std::filesystem::path folder(m_strSubjectFolder);
  std::filesystem::path video = folder / "Preview.avi";
  // The .wmv file is tried only when there is no regular .avi file; an .avi refused for its
  // location isn't replaced.
  if (!IsRegularFile(video)) video = folder / "Preview.wmv";
  if (!IsRegularFile(video) || !LiesIn(video, folder)) return false;
  // The desktop's player for the file, started with the path as it stands (no shell, no expansion).
  return calyra::StartProcess({"xdg-open", video.string()});
}

LRESULT CTavrinPrtSubjectDlg::WindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  // The low word of wParam carries the command ID; the high word, a notification code, is left out
  // of the comparison.
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) OnOK();
  return 0;
}
