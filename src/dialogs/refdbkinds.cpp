/*
 * Holds the constant table of reference-data kinds and the operations that work from it: lookup by
 * number, listing files into a combo and writing a file. The same entry serves saving and listing,
 * so a changed extension or kind word also hides the files written before. The folder functions
 * supply the places to list, and the title check guards the name a save is about to use. Nothing
 * is kept between calls except the table itself.
 */
#include "refdbkinds.h"

#include <cstdlib>
#include <system_error>

#include "platform/db/classbwtp.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classllct.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classloads.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmctl.h"
#include "platform/db/classrefd.h"
#include "platform/db/classsect.h"
#include "platform/db/classseis.h"
#include "platform/db/classthik.h"
#include "platform/db/classtwop.h"
#include "platform/db/classwlwz.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/refdbfile.h"
#include "platform/db/results/resultnonlinear.h"

namespace fs = std::filesystem;

// The entries must stand in the order of the kind numbers, because Get finds them by position. The
// table is built on the first call and lives until the program ends, so pointers into it stay
// valid.
const std::array<T_REFDB_KIND, CRefDBKinds::kCount>& CRefDBKinds::All() {
  static const std::array<T_REFDB_KIND, kCount> kinds = {{
      {MCD, "MCD", ".mcd", "모델정보", "Model Control Data Files(*.mcd)|*.mcd|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassMctl::m_nClassID}},
      {LCD, "LCD", ".lcd", "하중정보", "Load Control Data Files(*.lcd)|*.lcd|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA",
       {CClassLdct::m_nClassID, CClassWind::m_nClassID, CClassSeis::m_nClassID, CClassSpkr::m_nClassID,
        CClassSpfc::m_nClassID, CClassLlct::m_nClassID, CClassLcug::m_nClassID}},
      {DCD, "DCD", ".dcd", "설계정보", "Design Control Data Files(*.dcd)|*.dcd|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERNCE_DATA", {CClassDctl::m_nClassID}},
      {MATL, "MATL", ".mtl", "재료", "Material Data Files(*.mtl)|*.mtl|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassMatl::m_nClassID}},
      {SECT, "SECT", ".sec", "단면", "Section Data Files(*.sec)|*.sec|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassSect::m_nClassID}},
      {THIK, "THIK", ".thk", "두께", "Thickness Data Files(*.thk)|*.thk|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassThik::m_nClassID}},
      {LOAD, "LOAD", ".lod", "하중", "Load Data Files(*.lod)|*.lod|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassBwtp::m_nClassID, CClassSltp::m_nClassID}},
      {WOPN, "WOPN", ".wpn", "벽개구부", "Wall Opening Type Data Files(*.wpn)|*.wpn|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassTwop::m_nClassID}},
      {POLD, "POLD", ".pld", "Pushover 설정값", "Pushover Load Data Files(*.pld)|*.pld|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassPhgt::m_nClassID}},
      {NLCD, "NLCD", ".ncd", "비선형 설정값",
       "Nonlinear Analysis Condition Data Files(*.ncd)|*.ncd|All File(*.*)|*.*||",
       "IDS_MAIN_REFDB_ERROR_CANNOT_SAVE_REFERENCE_DATA", {CClassIehp::m_nClassID}},
  }};
  return kinds;
}

const T_REFDB_KIND* CRefDBKinds::Get(int nKind) {
  // Numbers start at 1 and positions at 0: MATL is 4 and lies at index 3. Callers also use the
  // null answer as their range check before indexing their own arrays.
  if (nKind < 1 || nKind > kCount) return nullptr;
  return &All()[static_cast<size_t>(nKind - 1)];
}

fs::path CRefDBKinds::GetShippedFolder() { return fs::path(CDBDoc::GetProgramPath()) / "ReferenceDB"; }

fs::path CRefDBKinds::GetUserFolder() {
  fs::path base;
  // A variable that is set but empty counts as unset. With neither variable usable the result is
  // an empty path, which GetFolders leaves out.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = fs::path(home) / ".local" / "share";
  else
    return {};
  return base / "calyra" / "ReferenceDB";
}

std::vector<fs::path> CRefDBKinds::GetFolders() {
  std::vector<fs::path> folders{GetShippedFolder()};
  // Only the path is tested here, not the disk; a folder that does not exist yet is dealt with by
  // FillKindList.
  if (fs::path user = GetUserFolder(); !user.empty()) folders.push_back(std::move(user));
  return folders;
}

void CRefDBKinds::FillKindList(int nKind, const std::vector<fs::path>& folders, std::vector<std::string>& paths,
                               ICobx& cobx) {
  const T_REFDB_KIND* kind = Get(nKind);
  if (!kind) return;
  T_REFD_D header;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    // With the error code a missing or unreadable folder does not throw: the loop is skipped and
    // the next folder is tried. An error while stepping on likewise ends just that folder.
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
      const fs::path& path = it->path();
      // The extension is compared exactly, including case, and before the file is opened, so other
      // files cost no read.
      if (path.extension() != kind->szExt) continue;
      std::error_code ecDir;
      if (it->is_directory(ecDir)) continue;
      // One header object serves all files, so it is reset to keep values of the previous file out
      // of this one.
      header.Initialize();
      if (!CClassRefd::GetDataFromFile(path, header)) continue;
      // The extension alone is not enough: a file of another kind that was renamed is stopped
      // here.
      if (header.strKind != kind->szWord) continue;
      paths.push_back(path.string());
      // The size after the push is the path's index plus one: the first file gets 1 and is found
      // at paths[0]. This leaves 0 free to mean that no file is chosen.
      CDlgUtil::CobxAddItem(cobx, header.strTitle, static_cast<DWORD_PTR>(paths.size()));
    }
  }
}

BOOL CRefDBKinds::IsTitleAllowed(const std::string& strTitle) {
  if (strTitle.empty() || strTitle.front() == '.') return FALSE;
  // Two dots are refused anywhere, so "a..b" fails as well.
  if (strTitle.find("..") != std::string::npos) return FALSE;
  // The unsigned type matters for text beyond ASCII: byte 0xEA is 234 here, but as a signed char
  // it would be -22, fall below 0x20 and be refused.
  for (unsigned char c : strTitle)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return FALSE;
  return TRUE;
}

BOOL CRefDBKinds::SaveAsRefDB(CDBDoc* pDoc, int nKind, const fs::path& path) {
  const T_REFDB_KIND* kind = Get(nKind);
  if (!pDoc || !kind) return FALSE;
  // A copy, because the header's table is appended and the shared entry must not grow with each
  // save.
  std::vector<UINT> ids = kind->classIds;
  ids.push_back(CClassRefd::m_nClassID);
  const CMDBCtrl* pMdb = pDoc->GetMDBCtrl();
  // Both databases are handed over because the tables of POLD and NLCD lie in the result database.
  // The header is read from the model, so it must have been added before this call, as OnSave
  // does.
  return CRefDBFile::WriteTables(path, *pMdb->GetDB(), *pMdb->GetDBPost(), ids) == EModelFileStatus::Ok ? TRUE
                                                                                                          : FALSE;
}
