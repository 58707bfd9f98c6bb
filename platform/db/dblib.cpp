/*
 * Keeps a few process-wide switches, rewrites file extensions and lists the wall and slab member
 * types. The switches are atomics of this unit, so each get or set is one load or store and
 * nothing ties two of them together. Both type lists come from one filter over the member-type
 * table.
 */
#include "dblib.h"

#include <atomic>
#include <filesystem>
#include <utility>

#include "platform/base/appprofile.h"
#include "membtype.h"
#include "platform/base/docview.h"
#include "platform/base/registry.h"

namespace {
std::atomic<int>& RestartFlag() {
  static std::atomic<int> n{0};
  return n;
}
std::atomic<bool> g_bCalyra{true};
// -1: not set in this process, the profile decides.
std::atomic<int> g_nOldSkin{-1};

// The family is tested as a bit mask, so one row can belong to several families. Both vectors grow
// in step: names[i] belongs to ids[i].
int TypeRows(unsigned nFamily, std::vector<std::string>& names, std::vector<int>& ids) {
  names.clear();
  ids.clear();
  for (const T_MEMB_TYPE_INFO& row : CMembTypeTable::GetAll()) {
    if (!(row.nFamilies & nFamily)) continue;
    names.emplace_back(row.szName);
    ids.push_back(static_cast<int>(row.nType));
  }
  return static_cast<int>(ids.size());
}
}  // namespace

std::string CDBLib::MakeFileNameWithNewExt(const std::string& path, const std::string& newExt) {
  std::filesystem::path p(path);
  // For a path such as "dir/", replace_extension would make a file name out of the extension
  // alone.
  if (!p.has_filename()) return path;
  std::string ext = newExt;
  if (!ext.empty() && ext.front() != '.') ext.insert(ext.begin(), '.');
  p.replace_extension(ext);
  return p.string();
}

int CDBLib::Restart() { return RestartFlag().load(); }

void CDBLib::SetRestart(int nRestart) { RestartFlag().store(nRestart); }

void CDBLib::GetProdVersionText(std::string& /*text*/) {}

BOOL CDBLib::IsCalyra() { return g_bCalyra.load() ? TRUE : FALSE; }

void CDBLib::SetIsCalyra(BOOL bCalyra) { g_bCalyra.store(bCalyra != FALSE); }

BOOL CDBLib::UseOldSkin() {
  const int n = g_nOldSkin.load();
  // Zero is a setting too: after SetUseOldSkin(FALSE) the profile is not read, and a negative
  // value alone leads to it.
  if (n >= 0) return n ? TRUE : FALSE;
  return CRegistry::GetProfileInt(GetAppProfileKey(kOldSkinSection), kOldSkinValue, 0) != 0 ? TRUE : FALSE;
}

void CDBLib::SetUseOldSkin(BOOL bOld) { g_nOldSkin.store(bOld != FALSE ? 1 : 0); }

void CDBLib::ResetUseOldSkin() { g_nOldSkin.store(-1); }

int CDBLib::GetWallTypeList(int /*nOption*/, std::vector<std::string>& names, std::vector<int>& ids) {
  return TypeRows(MEMB_FAM_WALL, names, ids);
}

int CDBLib::GetSlabTypeList(int /*nOption1*/, int /*nOption2*/, std::vector<std::string>& names,
                            std::vector<int>& ids) {
  return TypeRows(MEMB_FAM_SLAB, names, ids);
}

BOOL CDBLib::GetLoadCaseTypeByLoadCombType(int nItemType, int& nLoadKind) {
  // Item types and load kinds: a static load case is 1 in both.
  static constexpr std::pair<int, int> kKinds[] = {{1, 1}};
  for (const auto& [nItem, nKind] : kKinds)
    if (nItem == nItemType) {
      nLoadKind = nKind;
      return TRUE;
    }
  return FALSE;
}
