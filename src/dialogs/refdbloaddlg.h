// The first page of the reference-database dialog: one list of reference files per kind, a
// placeholder first, and OK importing the picked files into the open model as one step.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "refdbkinds.h"

class DB_CDataBase;

class CRefDBLoadDlg {
 public:
  static constexpr UINT IDD = 397;
  // The combo ids of the kinds, in kind order.
  static constexpr std::array<int, CRefDBKinds::kCount> kComboIds = {1152, 1153, 1154, 1519, 184,
                                                                      185,  1148, 1149, 1150, 1151};
  using MessageFn = std::function<int(const std::string& text, UINT type)>;
  // The import of one kind (CRefDBImporter::Import unless a test puts another in its place).
  using ImportFn = std::function<BOOL(int nKind, DB_CDataBase* pDB, const std::string& path)>;

  // Lists the folders of CRefDBKinds::GetFolders; messages go through the modal function.
  CRefDBLoadDlg();
  CRefDBLoadDlg(std::vector<std::filesystem::path> folders, MessageFn fnMessage, ImportFn fnImport = {});

  // With a current document: the placeholder (item data 0, selected) and the files of each kind
  // into combos[kind - 1]; without one the combos stay empty. The combos outlive the page.
  void InitKindLists(const std::array<ICobx*, CRefDBKinds::kCount>& combos);
  // Imports the picked file of every kind in kind order inside one step; TRUE when the dialog
  // is to close (the step was committed). No document: nothing, FALSE. A step that cannot
  // begin, or a kind that fails (everything taken back), shows a message and answers FALSE.
  BOOL OnOK();

  const std::vector<std::string>& GetPaths(int nKind) const { return m_paths[static_cast<size_t>(nKind - 1)]; }

 private:
  std::vector<std::filesystem::path> m_folders;
  MessageFn m_fnMessage;
  ImportFn m_fnImport;
  std::array<ICobx*, CRefDBKinds::kCount> m_combos{};
  std::array<std::vector<std::string>, CRefDBKinds::kCount> m_paths;
};
