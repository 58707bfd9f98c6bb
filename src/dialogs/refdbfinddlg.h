// The second page of the reference-database dialog: imports ticked kinds of data from one
// existing file, a model file or a reference file, picked directly or found by searching a
// folder tree for models whose structure type, material, size and analysis method match four
// filters (docs/reference-db.md).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "refdbkinds.h"

class DB_CDataBase;

class CRefDBFindDlg {
 public:
  static constexpr UINT IDD = 400;
  enum {
    IDC_STRUCTURE = 1189,
    IDC_MATERIAL = 1190,
    IDC_SIZE = 1191,
    IDC_ANALYSIS = 1192,
    IDC_BROWSE = 1193,
    IDC_SEARCH = 1194,
    IDC_TARGET = 1195,
  };
  // The check boxes of the kinds, in kind order (MCD ... NLCD).
  static constexpr std::array<int, CRefDBKinds::kCount> kCheckIds = {1203, 1204, 1205, 1196, 1201,
                                                                      1202, 1197, 1198, 1199, 1200};
  // The filters, in the order of their combos on the page.
  enum EFilter { FILTER_STRUCTURE, FILTER_MATERIAL, FILTER_SIZE, FILTER_ANALYSIS, FILTER_COUNT };
  static constexpr std::array<int, FILTER_COUNT> kFilterIds = {IDC_STRUCTURE, IDC_MATERIAL, IDC_SIZE, IDC_ANALYSIS};
  // Analysis methods.
  enum { ANAL_EIGEN = 1, ANAL_SPECTRUM, ANAL_TIME_HISTORY, ANAL_P_DELTA, ANAL_CONSTRUCTION, ANAL_PUSHOVER,
         ANAL_INELASTIC_TIME_HISTORY };

  struct T_FILTER_ITEM {
    int nData;           // the filter value; 0 lets every file pass
    const char* szKey;   // the message key of the item's text
  };
  struct T_FILTERS {
    int nStructure = 0, nMaterial = 0, nSize = 0, nAnalysis = 0;
  };

  using MessageFn = std::function<int(const std::string& text, UINT type)>;
  // The import of one kind (CRefDBImporter::Import unless a test puts another in its place).
  using ImportFn = std::function<BOOL(int nKind, DB_CDataBase* pDB, const std::string& path)>;

  CRefDBFindDlg();
  CRefDBFindDlg(MessageFn fnMessage, ImportFn fnImport = {});

  // The items of a filter's combo, in order.
  static const std::vector<T_FILTER_ITEM>& GetFilterItems(int nFilter);

  // Fills the four filter combos (item data 0 selected), empties the target list and sets the
  // check boxes to their start states. The combos outlive the page.
  void InitFilterControls(const std::array<ICobx*, FILTER_COUNT>& filters, IRefDBCobx* pTarget);
  bool IsChecked(int nKind) const { return m_checks[static_cast<size_t>(nKind - 1)]; }
  void SetChecked(int nKind, bool bCheck) { m_checks[static_cast<size_t>(nKind - 1)] = bCheck; }
  // The filter values of the combos' selections (0 where nothing is selected).
  T_FILTERS GetFilters() const;

  // Where a folder search starts: the shipped reference folder, then the last folder picked.
  const std::filesystem::path& GetSearchFolder() const { return m_searchFolder; }

  // Asks for one file (the open dialog with the preview when the file browser is installed,
  // else the plain one); a chosen file becomes the only item of the target list, selected.
  void OnBrowseFile();
  // Asks for a folder and lists its matching files (ListFoundFiles); a cancel changes nothing.
  void OnSearchSameFiles();
  // Makes the path the only item of the target list (item data 1), selected.
  void SetTargetFile(const std::string& path);
  // Searches the folder with the combos' filters and puts the heading (item data 0, selected)
  // and the paths found into the target list, or the not-found line.
  void ListFoundFiles(const std::filesystem::path& folder);

  // The files with one of the kinds' extensions in the folder tree that match the filters,
  // breadth-first: the folder's own files first, then level by level, names in order within a
  // folder. Symbolic links to folders are not followed and no folder is read twice.
  static void SearchFolder(const std::filesystem::path& folder, const T_FILTERS& filters,
                           std::vector<std::string>& found);
  // Whether the model in the file matches the filters; a file without records of a test is
  // judged by the default records.
  static BOOL MatchesFilter(const std::filesystem::path& path, const T_FILTERS& filters);

  // TRUE when the dialog is to close: a file is chosen, a kind is ticked and every ticked kind
  // was imported in one step. Otherwise a message says why and nothing changed.
  BOOL OnOK();
  // Imports the ticked kinds from the chosen file in kind order inside one step; FALSE, with
  // everything taken back and a message naming the kind, when one fails, or when the step
  // cannot begin.
  BOOL ImportCheckedKinds();

 private:
  std::string GetTargetPath() const;

  MessageFn m_fnMessage;
  ImportFn m_fnImport;
  std::array<ICobx*, FILTER_COUNT> m_filters{};
  IRefDBCobx* m_pTarget = nullptr;
  std::array<bool, CRefDBKinds::kCount> m_checks{};
  std::vector<std::string> m_targets;  // the paths of the target list's file items (data 1...)
  std::filesystem::path m_searchFolder;
};
