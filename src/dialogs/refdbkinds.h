// The ten kinds of reference data, the folders their files lie in and the listing of the files
// of one kind (docs/reference-db.md).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/dlgutil.h"
#include "platform/base/types.h"

class CDBDoc;

struct T_REFDB_KIND {
  int nKind;                 // 1 to 10, the order in which every page lists and imports
  const char* szWord;        // the header's kind word ("MCD")
  const char* szExt;         // the file's extension (".mcd")
  const char* szLabel;       // what the pages show for the kind
  const char* szFilter;      // the file-dialog filter of a save
  const char* szSaveFailKey; // the message of a header that cannot be added
  std::vector<UINT> classIds;  // the tables a file of the kind holds (with the header's)
};

// A combo of the pages: a list with item data, its edit text and item removal.
class IRefDBCobx : public ICobx {
 public:
  // The text in the edit (what the user typed, or the chosen item).
  virtual std::string GetWindowText() const = 0;
  virtual void DeleteString(int nIndex) = 0;
};

class CRefDBKinds {
 public:
  static constexpr int kCount = 10;
  enum { MCD = 1, LCD, DCD, MATL, SECT, THIK, LOAD, WOPN, POLD, NLCD };

  static const std::array<T_REFDB_KIND, kCount>& All();
  // The kind of a number; null outside 1 to 10.
  static const T_REFDB_KIND* Get(int nKind);

  // The shipped files: "ReferenceDB" in the program folder.
  static std::filesystem::path GetShippedFolder();
  // The user's files: $XDG_DATA_HOME/calyra/ReferenceDB, else ~/.local/share/calyra/ReferenceDB.
  static std::filesystem::path GetUserFolder();
  // The folders a listing reads, shipped first.
  static std::vector<std::filesystem::path> GetFolders();

  // Lists the files of the kind found directly in the folders, folder after folder in the order
  // of the file system: each file whose header reads and names the kind appends its path to
  // paths and its title to the combo, with paths' new size as item data. Folders, unreadable
  // files and files of another kind are passed over; any other nKind lists nothing.
  static void FillKindList(int nKind, const std::vector<std::filesystem::path>& folders,
                           std::vector<std::string>& paths, ICobx& cobx);

  // FALSE for a title that cannot name a file of the reference folder: a slash or a backslash,
  // "..", a control character or a leading dot.
  static BOOL IsTitleAllowed(const std::string& strTitle);

  // Writes the document's data of the kind, with the header the model holds, as a reference
  // file at path; FALSE when it was not written.
  static BOOL SaveAsRefDB(CDBDoc* pDoc, int nKind, const std::filesystem::path& path);
};
