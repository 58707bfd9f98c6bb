/*
 * Picks a source file and imports the ticked kinds of data from it into the open document. The
 * file comes from a browse dialog or from a folder search, which reads each candidate into
 * temporary databases and tests it against the filter combos. Both ways fill the target combo and
 * m_targets together: item data n stands for m_targets[n - 1], and 0 marks a line that is no file.
 * OnOK checks the choice and the ticks, then ImportCheckedKinds runs the imports under one command
 * per database, so that a failed kind takes the earlier ones back. InitFilterControls has to run
 * before a target can be set.
 */
#include "refdbfinddlg.h"

#include <algorithm>
#include <deque>
#include <set>
#include <system_error>

#include "exportfiledlg.h"
#include "filefinderdlg.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmctl.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/modeltables.h"
#include "platform/db/refdbfile.h"
#include "platform/db/results/resultnonlinear.h"
#include "refdbimporter.h"
#include "src/common/commandids.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kBrowseFilter = "Reference DB files (*.*)|*.*|";
// These carry the values of the Win32 flags of the same names (OFN_ and BIF_).
constexpr DWORD kOfnOverwritePrompt = 0x00000002;
constexpr DWORD kOfnHideReadOnly = 0x00000004;
constexpr UINT kBifReturnOnlyFsDirs = 0x0001;

// Deletes from the end, so the index of the next item to delete is not shifted by the last
// deletion.
void ClearCobx(IRefDBCobx& cobx) {
  while (cobx.GetCount() > 0) cobx.DeleteString(cobx.GetCount() - 1);
}

// The first record of the table, or the table's default record when it holds none.
template <class TABLE>
typename TABLE::Record FirstOrDefault(const DB_CDataBase& db) {
  typename TABLE::Record rec{};
  if (const TABLE* p = db.GetTable<TABLE>()) {
    std::vector<UINT> keys;
    std::vector<typename TABLE::Record> recs;
    p->GetList(keys, recs);
    if (!recs.empty()) rec = recs.front();
  }
  return rec;
}

template <class TABLE>
UINT CountOf(const DB_CDataBase& db) {
  const TABLE* p = db.GetTable<TABLE>();
  return p ? p->GetCount() : 0;
}

// Only A to Z are lowered, whatever the locale. The argument comes from path::extension() and so
// begins with the dot; the extensions in the kind table have to be lower case with the dot to
// match.
bool IsKindExtension(std::string ext) {
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const T_REFDB_KIND& kind : CRefDBKinds::All())
    if (ext == kind.szExt) return true;
  return false;
}

}  // namespace

CRefDBFindDlg::CRefDBFindDlg()
    : CRefDBFindDlg([](const std::string& text, UINT type) { return AfxMessageBox(text, type); }) {}

CRefDBFindDlg::CRefDBFindDlg(MessageFn fnMessage, ImportFn fnImport)
    : m_fnMessage(std::move(fnMessage)), m_fnImport(std::move(fnImport)), m_searchFolder(CRefDBKinds::GetShippedFolder()) {
  // Without an import function from the caller, each call uses a fresh CRefDBImporter, so no
  // importer state passes from one kind to the next.
  if (!m_fnImport)
    m_fnImport = [](int nKind, DB_CDataBase* pDB, const std::string& path) {
      return CRefDBImporter().Import(nKind, pDB, path);
    };
  // The kinds named here start ticked; the others keep the false that m_checks is initialised
  // with.
  for (int nKind : {CRefDBKinds::MCD, CRefDBKinds::LCD, CRefDBKinds::DCD, CRefDBKinds::SECT, CRefDBKinds::LOAD,
                    CRefDBKinds::WOPN})
    SetChecked(nKind, true);
}

// The lists are static, so the returned reference stays valid, and an unknown filter number gets
// the empty list. The values are not free to renumber: MatchesFilter compares structure and
// material values less one with the model's codes, and uses the size and analysis values as cases.
const std::vector<CRefDBFindDlg::T_FILTER_ITEM>& CRefDBFindDlg::GetFilterItems(int nFilter) {
  static const std::array<std::vector<T_FILTER_ITEM>, FILTER_COUNT> items = {{
      {{0, "IDS_MAIN_REFDB_ANY"},
       {1, "IDS_MAIN_REFDB_FRAME_STRUCTURE"},
       {2, "IDS_MAIN_REFDB_FRAME_SHEAR_STRUCTURE"},
       {3, "IDS_MAIN_REFDB_FRAME_TUBE_STRUCTURE"},
       {4, "IDS_MAIN_REFDB_TUBE_STRUCTURE"},
       {5, "IDS_MAIN_REFDB_SHEAR_WALL_STRUCTURE"},
       {6, "IDS_MAIN_REFDB_SHORT_SHEAR_WALL_STRUCTURE"},
       {7, "IDS_MAIN_REFDB_COMPLEX_HIGHER_STORIES_STRUCTURE"},
       {8, "IDS_MAIN_REFDB_TRANSFER_STRUCTURE"},
       {9, "IDS_MAIN_REFDB_PLATE_SHEAR_WALL_STRUCTURE"},
       {10, "IDS_MAIN_REFDB_DIFF_FRAME_STRUCTURE"},
       {11, "IDS_MAIN_REFDB_DIFF_SHEAR_STRUCTURE"}},
      {{0, "IDS_MAIN_REFDB_ANY"},
       {1, "IDS_MAIN_REFDB_RC"},
       {2, "IDS_MAIN_REFDB_SRC"},
       {3, "IDS_MAIN_REFDB_PATIENCE_WALL_STRONG"},
       {4, "IDS_MAIN_REFDB_NONE_PATIENCE_WALL_STRONG"}},
      {{0, "IDS_MAIN_REFDB_ANY"},
       {1, "IDS_MAIN_REFDB_LOW_RISE_STRUCTURE"},
       {2, "IDS_MAIN_REFDB_HIGHER_STORIES"},
       {3, "IDS_MAIN_REFDB_ULTRA_HIGHER_STORIES"}},
      {{0, "IDS_MAIN_REFDB_ANY"},
       {1, "IDS_MAIN_REFDB_EIGEN_VALUE"},
       {2, "IDS_MAIN_REFDB_RESPONSE_SPECTRUM"},
       {3, "IDS_MAIN_REFDB_TIME_HISTORY"},
       {4, "IDS_MAIN_REFDB_P_DELTA"},
       {5, "IDS_MAIN_REFDB_CONSTRUCTION_STAGE"},
       {6, "IDS_MAIN_REFDB_PUSHOVER"},
       {7, "IDS_MAIN_REFDB_INELASTIC_TIME_HISTORY"}},
  }};
  static const std::vector<T_FILTER_ITEM> none;
  return nFilter >= 0 && nFilter < FILTER_COUNT ? items[static_cast<size_t>(nFilter)] : none;
}

// Keeps the pointers without owning them. The paths and the target combo are emptied together,
// since item data left over from an earlier fill would point at the wrong path.
void CRefDBFindDlg::InitFilterControls(const std::array<ICobx*, FILTER_COUNT>& filters, IRefDBCobx* pTarget) {
  m_filters = filters;
  m_pTarget = pTarget;
  m_targets.clear();
  if (m_pTarget) ClearCobx(*m_pTarget);
  for (int nFilter = 0; nFilter < FILTER_COUNT; ++nFilter) {
    ICobx* cobx = m_filters[static_cast<size_t>(nFilter)];
    if (!cobx) continue;
    for (const T_FILTER_ITEM& item : GetFilterItems(nFilter))
      CDlgUtil::CobxAddItem(*cobx, CMsgDll::pfuncLoadStr(item.szKey), static_cast<DWORD_PTR>(item.nData));
    CDlgUtil::CobxSetCurSelItemData(*cobx, 0);
  }
}

CRefDBFindDlg::T_FILTERS CRefDBFindDlg::GetFilters() const {
  int values[FILTER_COUNT] = {};
  for (size_t i = 0; i < m_filters.size(); ++i) {
    // A null combo leaves this at 0, so its filter lets every file pass.
    DWORD_PTR nData = 0;
    if (m_filters[i]) CDlgUtil::CobxGetItemDataByCurSel(*m_filters[i], nData);
    values[i] = static_cast<int>(nData);
  }
  return T_FILTERS{values[FILTER_STRUCTURE], values[FILTER_MATERIAL], values[FILTER_SIZE], values[FILTER_ANALYSIS]};
}

void CRefDBFindDlg::OnBrowseFile() {
  std::error_code ec;
  // The error code overload does not throw; a failed lookup counts as not installed and leads to
  // the plain dialog.
  const bool bFinder = fs::exists(fs::path(CDBDoc::GetProgramPath()) / FILE_BROWSER_NAME, ec);
  std::string path;
  if (bFinder) {
    CMainFileFinderNewDlg dlg(TRUE, "*", "", kOfnHideReadOnly | kOfnOverwritePrompt, kBrowseFilter);
    dlg.SetOptionFlag(FALSE);
    if (dlg.DoModal() != IDOK) return;
    // The override path wins, and the ordinary path name is used only when it is empty.
    path = dlg.GetOverridePath();
    if (path.empty()) path = dlg.GetPathName();
  } else {
    ModalRequest req;
    req.kind = "FileDialog";
    req.params = {{"open", "1"}, {"defext", "*"}, {"filename", ""}, {"filter", kBrowseFilter}};
    const ModalResult r = RunModal(req);
    if (r.code != IDOK) return;
    path = r.path;
  }
  if (!path.empty()) SetTargetFile(path);
}

void CRefDBFindDlg::OnSearchSameFiles() {
  CFolderDialog dlg("", m_searchFolder.string(), nullptr, kBifReturnOnlyFsDirs);
  if (dlg.DoModal() != IDOK || dlg.m_szSelectedPath.empty()) return;
  // Stored before the search, so the next one starts here even if nothing is found.
  m_searchFolder = dlg.m_szSelectedPath;
  ListFoundFiles(m_searchFolder);
}

void CRefDBFindDlg::SetTargetFile(const std::string& path) {
  if (!m_pTarget) return;
  ClearCobx(*m_pTarget);
  // One path at index 0, matching the item data 1 given to the combo item below; GetTargetPath
  // subtracts one again.
  m_targets = {path};
  CDlgUtil::CobxAddItem(*m_pTarget, path, 1);
  CDlgUtil::CobxAdjustListBoxWidth(*m_pTarget);
  CDlgUtil::CobxSetCurSelItemData(*m_pTarget, 1);
}

void CRefDBFindDlg::ListFoundFiles(const fs::path& folder) {
  if (!m_pTarget) return;
  std::vector<std::string> found;
  SearchFolder(folder, GetFilters(), found);
  ClearCobx(*m_pTarget);
  m_targets = found;
  if (found.empty()) {
    CDlgUtil::CobxAddItem(*m_pTarget, CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_THERE_IS_NO_FOUND_FILE"), 0);
  } else {
    // With two files found, the heading has data 0 and the files have 1 and 2. The heading is left
    // selected, so GetTargetPath stays empty until the user picks a file.
    CDlgUtil::CobxAddItem(*m_pTarget,
                          SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SELECTAFILE_INCOMBO_FORMAT"),
                                            {std::to_string(found.size())}),
                          0);
    for (size_t i = 0; i < found.size(); ++i) CDlgUtil::CobxAddItem(*m_pTarget, found[i], i + 1);
    CDlgUtil::CobxAdjustListBoxWidth(*m_pTarget);
  }
  CDlgUtil::CobxSetCurSelItemData(*m_pTarget, 0);
}

// Subfolders go to the back of the queue while files are tested at once, which gives the
// level-by-level order. The result replaces whatever found held.
void CRefDBFindDlg::SearchFolder(const fs::path& folder, const T_FILTERS& filters, std::vector<std::string>& found) {
  found.clear();
  std::deque<fs::path> queue{folder};
  std::set<fs::path> visited;
  while (!queue.empty()) {
    const fs::path current = queue.front();
    queue.pop_front();
    std::error_code ec;
    const fs::path canonical = fs::canonical(current, ec);
    // A folder that cannot be resolved, for example one deleted meanwhile, is skipped without
    // stopping the search.
    if (ec || !visited.insert(canonical).second) continue;
    std::vector<fs::directory_entry> entries;
    // An error while reading ends the loop, and the entries collected up to then are still used.
    for (fs::directory_iterator it(current, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    for (const fs::directory_entry& entry : entries) {
      std::error_code ecEntry;
      if (entry.is_directory(ecEntry)) {
        // A link to a folder could lead back up the tree: only real folders are searched.
        if (!entry.is_symlink(ecEntry)) queue.push_back(entry.path());
        continue;
      }
      // The cheap test on the name comes first, because MatchesFilter reads the whole file.
      if (!IsKindExtension(entry.path().extension().string())) continue;
      if (MatchesFilter(entry.path(), filters)) found.push_back(entry.path().string());
    }
  }
}

BOOL CRefDBFindDlg::MatchesFilter(const fs::path& path, const T_FILTERS& filters) {
  // The file is read once; a file the reader refuses is judged as a file without records.
  DB_CDataBase db(DBKIND_MODEL);
  DB_CDataBase dbPost(DBKIND_POST);
  CRefDBFile::Read(path, db, dbPost);

  if (filters.nStructure != 0 || filters.nMaterial != 0) {
    T_MCTL_D mctl = FirstOrDefault<CClassMctl>(db);
    // With no control record, the defaults set by Initialize are judged in place of the
    // value-initialised record.
    if (CountOf<CClassMctl>(db) == 0) mctl.Initialize();
    // Filter values are one above the model's codes because 0 means any: item 1 matches code 0 and
    // item 11 matches code 10.
    if (filters.nStructure != 0 && mctl.nStructSystem != filters.nStructure - 1) return FALSE;
    if (filters.nMaterial != 0 && mctl.nMaterialCode != filters.nMaterial - 1) return FALSE;
  }
  if (filters.nSize != 0) {
    // The bands meet without a gap: 8 stories pass size 1, 9 and 30 pass size 2, and 31 passes
    // size 3. A file without stories passes none of them.
    const UINT nStories = CountOf<CClassStor>(db);
    switch (filters.nSize) {
      case 1:
        if (nStories < 1 || nStories > 8) return FALSE;
        break;
      case 2:
        if (nStories < 9 || nStories > 30) return FALSE;
        break;
      case 3:
        if (nStories < 31) return FALSE;
        break;
      default:
        break;
    }
  }
  switch (filters.nAnalysis) {
    case ANAL_EIGEN:
      return FirstOrDefault<CClassActl>(db).bEigenValue != 0 ? TRUE : FALSE;
    case ANAL_TIME_HISTORY:
      return FirstOrDefault<CClassActl>(db).bTimeHistory != 0 ? TRUE : FALSE;
    case ANAL_P_DELTA:
      return FirstOrDefault<CClassActl>(db).bPDelta != 0 ? TRUE : FALSE;
    // Both flags are needed; a spectrum load without the analysis switched on does not match.
    case ANAL_SPECTRUM: {
      const T_LDCT_D ldct = FirstOrDefault<CClassLdct>(db);
      return ldct.bSpectrumLoad != 0 && ldct.bSpectrumAnalysis != 0 ? TRUE : FALSE;
    }
    case ANAL_CONSTRUCTION:
      return CountOf<CClassErsq>(db) > 0 ? TRUE : FALSE;
    // Records in either database count, so it does not matter which of the two the reader put them
    // in.
    case ANAL_PUSHOVER:
      return CountOf<CClassPhgt>(dbPost) + CountOf<CClassPhgt>(db) > 0 ? TRUE : FALSE;
    case ANAL_INELASTIC_TIME_HISTORY:
      return CountOf<CClassIehp>(dbPost) + CountOf<CClassIehp>(db) > 0 ? TRUE : FALSE;
    default:
      return TRUE;
  }
}

std::string CRefDBFindDlg::GetTargetPath() const {
  if (!m_pTarget) return {};
  DWORD_PTR nData = 0;
  // Data 0 is the heading or the not-found line, and a number beyond the list has no path; both
  // give an empty string, which callers take as no file chosen.
  if (!CDlgUtil::CobxGetItemDataByCurSel(*m_pTarget, nData) || nData == 0 || nData > m_targets.size()) return {};
  return m_targets[nData - 1];
}

BOOL CRefDBFindDlg::OnOK() {
  if (GetTargetPath().empty()) {
    m_fnMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_TARGET_FILE_IS_NOT_SELECTED"), MB_OK);
    return FALSE;
  }
  if (std::none_of(m_checks.begin(), m_checks.end(), [](bool b) { return b; })) {
    m_fnMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_AT_LEAST_ONE_DATA_SHOULD_BE_SELECTED"), MB_OK);
    return FALSE;
  }
  return ImportCheckedKinds();
}

BOOL CRefDBFindDlg::ImportCheckedKinds() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return FALSE;
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  DB_CDataBase* pDBPost = pDoc->GetMDBCtrl()->GetDBPost();
  const std::string path = GetTargetPath();
  if (!pDB || !pDBPost || path.empty()) return FALSE;

  // True when at least one ticked kind goes to the post database; only then is a step opened
  // there.
  bool bResult = false;
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind)
    bResult = bResult || (IsChecked(nKind) && CRefDBImporter::IsResultKind(nKind));

  const std::string strStep = CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_FROMEXISTINGFILE");
  CDBCommand cmd(pDB);
  cmd.SetCmd(strStep, 2, 0, 0, 0);
  CDBCommand cmdPost(pDBPost);
  cmdPost.SetCmd(strStep, 2, 0, 0, 0);
  // The order matters: if the model step does not begin, the post step is never tried. If the post
  // step is the one that fails, the model step is already open and has to be cancelled.
  if (!cmd.Begin() || (bResult && !cmdPost.Begin())) {
    if (cmd.IsOpen()) cmd.Cancel();
    m_fnMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_CANNOT_BEGIN_IMPORT"), MB_OK);
    return FALSE;
  }
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind) {
    if (!IsChecked(nKind)) continue;
    DB_CDataBase* pTarget = CRefDBImporter::IsResultKind(nKind) ? pDBPost : pDB;
    // The first failure ends the import, so later kinds are not tried.
    if (m_fnImport(nKind, pTarget, path)) continue;
    // Everything is taken back, and the dialog stays open whatever the roll-back answers.
    if (cmdPost.IsOpen()) cmdPost.Cancel();
    cmd.Cancel();
    m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_IMPORT_FAILED"),
                                  {CRefDBKinds::Get(nKind)->szLabel, path}),
                MB_OK);
    return FALSE;
  }
  // Reached only when every ticked kind was imported. The post step is open only if a result kind
  // was ticked, hence the test.
  if (cmdPost.IsOpen()) cmdPost.Commit();
  return cmd.Commit();
}
