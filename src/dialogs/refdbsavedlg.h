// The third page of the reference-database dialog: per kind an editable list of the reference
// files by title, Save writing the model's data of the kind as a reference file under the typed
// title in the user's folder, and Delete removing the chosen file.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "refdbkinds.h"

class CRefDBSaveDlg {
 public:
  static constexpr UINT IDD = 399;
  static constexpr int IDC_CLOSE = 8;
  static constexpr UINT IDB_SAVE = 14171, IDB_DELETE = 14172;
  struct T_ROW_IDS {
    int nCombo, nSave, nDelete;
  };
  // The controls of the kinds, in kind order.
  static constexpr std::array<T_ROW_IDS, CRefDBKinds::kCount> kRowIds = {{{1152, 1165, 1166},
                                                                        {1153, 1167, 1168},
                                                                        {1164, 1169, 1170},
                                                                        {1519, 1154, 1155},
                                                                        {184, 1172, 1173},
                                                                        {185, 1175, 1176},
                                                                        {1148, 1156, 1157},
                                                                        {1149, 1158, 1159},
                                                                        {1150, 1160, 1161},
                                                                        {1151, 1162, 1163}}};

  using MessageFn = std::function<int(const std::string& text, UINT type)>;
  // Writes the current document's data of the kind, with its header, at path.
  using SaveFn = std::function<BOOL(int nKind, const std::string& strExt, const std::string& strFilter,
                                    const std::string& strPath)>;

  // Lists the folders of CRefDBKinds::GetFolders and saves into the user's folder; messages go
  // through the modal function and files are written by CRefDBKinds::SaveAsRefDB.
  CRefDBSaveDlg();
  CRefDBSaveDlg(std::vector<std::filesystem::path> folders, std::filesystem::path saveFolder, MessageFn fnMessage,
                SaveFn fnSave = {});

  // With a current document: the files of each kind into combos[kind - 1], nothing selected.
  void InitKindLists(const std::array<IRefDBCobx*, CRefDBKinds::kCount>& combos);
  // Save of a kind; TRUE when a file was written and listed.
  BOOL OnSave(int nKind);
  // Delete of a kind; TRUE when the chosen file was removed and its item taken off the list.
  BOOL OnDelete(int nKind);

  const std::vector<std::string>& GetPaths(int nKind) const { return m_paths[static_cast<size_t>(nKind - 1)]; }

 private:
  BOOL SaveReferenceFile(int nKind, const std::string& strTitle, const std::filesystem::path& path);

  std::vector<std::filesystem::path> m_folders;
  std::filesystem::path m_saveFolder;
  MessageFn m_fnMessage;
  SaveFn m_fnSave;
  std::array<IRefDBCobx*, CRefDBKinds::kCount> m_combos{};
  std::array<std::vector<std::string>, CRefDBKinds::kCount> m_paths;
};
