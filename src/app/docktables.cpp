/*
 * Answers which tabs a docked table shows and builds the grid behind a tab, all from one constant
 * table of rows. GetTabs filters the rows by dock id and mode, and MakeGrid searches that filtered
 * list, so a tab number means something only together with its dock and mode. The one changing
 * state is the map from dock id to window host, which SetHost writes and GetHost reads.
 */
#include "src/app/docktables.h"

#include <map>

#include "platform/db/modeltablegrids.h"

namespace {

// GetTabs turns this into bGrid false but still copies the -1 into nGrid, so nGrid may be used
// only after bGrid was tested.
constexpr int kNoGrid = -1;

struct T_TAB_ROW {
  UINT nDock;
  int nMode;  // 1 modelling, 2 result, 3 both
  // Not the position in the list: member detail has no tab 13 in the modelling mode, so tab 14
  // stands at index 13.
  int nTab;
  const char* strNameKey;
  int nGrid;
};

constexpr int G(EModelGrid g) { return static_cast<int>(g); }

// clang-format off
constexpr T_TAB_ROW kTabs[] = {
    {32990, 3, 0, "IDS_DOCKTABLE_TAB_POINT", G(EModelGrid::Node)},
    {32990, 3, 1, "IDS_DOCKTABLE_TAB_SUPPORT", G(EModelGrid::Support)},
    {32990, 3, 2, "IDS_DOCKTABLE_TAB_ELASTIC_LINK", kNoGrid},
    {32990, 3, 3, "IDS_DOCKTABLE_TAB_POINT_LOAD", G(EModelGrid::PointLoad)},
    {32990, 3, 4, "IDS_DOCKTABLE_TAB_SPECIFIED_DISP", kNoGrid},
    {32991, 1, 0, "IDS_DOCKTABLE_TAB_MEMBER", G(EModelGrid::Member)},
    {32991, 1, 1, "IDS_DOCKTABLE_TAB_OPENING_WALL", kNoGrid},
    {32991, 1, 2, "IDS_DOCKTABLE_TAB_FRAME_RELEASE", G(EModelGrid::Release)},
    {32991, 1, 3, "IDS_DOCKTABLE_TAB_MEMBER_OFFSET", kNoGrid},
    {32991, 1, 4, "IDS_DOCKTABLE_TAB_SLAB_LOAD", kNoGrid},
    {32991, 1, 5, "IDS_DOCKTABLE_TAB_BEAM_LOAD", kNoGrid},
    {32991, 1, 6, "IDS_DOCKTABLE_TAB_WALL_LOAD", kNoGrid},
    {32991, 1, 7, "IDS_DOCKTABLE_TAB_LINE_LOAD", kNoGrid},
    {32991, 1, 8, "IDS_DOCKTABLE_TAB_COLUMN_LOAD", kNoGrid},
    {32991, 1, 9, "IDS_DOCKTABLE_TAB_MEMBER_TEMPERATURE", kNoGrid},
    {32991, 1, 10, "IDS_DOCKTABLE_TAB_FRAME_WALL", kNoGrid},
    {32991, 1, 11, "IDS_DOCKTABLE_TAB_FRAME_FACTOR", kNoGrid},
    {32991, 1, 12, "IDS_DOCKTABLE_TAB_WALL_FACTOR", kNoGrid},
    {32991, 1, 14, "IDS_DOCKTABLE_TAB_CM_WA_FACTOR", kNoGrid},
    {32991, 1, 15, "IDS_DOCKTABLE_TAB_BM_FACTOR", kNoGrid},
    {32991, 1, 16, "IDS_DOCKTABLE_TAB_BASE_FACTOR", kNoGrid},
    {32991, 1, 17, "IDS_DOCKTABLE_TAB_MOMENT_FACTOR", kNoGrid},
    {32991, 1, 18, "IDS_DOCKTABLE_TAB_TORSION_FACTOR", kNoGrid},
    {32991, 1, 19, "IDS_DOCKTABLE_TAB_EARTHQUAKE_FACTOR", kNoGrid},
    {32991, 1, 20, "IDS_DOCKTABLE_TAB_EFFECTIVE_FACTOR", kNoGrid},
    {32991, 2, 0, "IDS_DOCKTABLE_TAB_FRAME_WALL", kNoGrid},
    {32991, 2, 1, "IDS_DOCKTABLE_TAB_CM_WA_FACTOR", kNoGrid},
    {32991, 2, 2, "IDS_DOCKTABLE_TAB_BM_FACTOR", kNoGrid},
    {32991, 2, 3, "IDS_DOCKTABLE_TAB_BASE_FACTOR", kNoGrid},
    {32991, 2, 4, "IDS_DOCKTABLE_TAB_MOMENT_FACTOR", kNoGrid},
    {32991, 2, 5, "IDS_DOCKTABLE_TAB_TORSION_FACTOR", kNoGrid},
    {32991, 2, 6, "IDS_DOCKTABLE_TAB_EARTHQUAKE_FACTOR", kNoGrid},
    {32991, 2, 7, "IDS_DOCKTABLE_TAB_EFFECTIVE_FACTOR", kNoGrid},
    {34551, 3, 0, "IDS_DOCKTABLE_TAB_CHECK_MODE", kNoGrid},
};
// clang-format on

std::map<UINT, IDockTableHost*>& Hosts() {
  static std::map<UINT, IDockTableHost*> hosts;
  return hosts;
}

}  // namespace

std::vector<T_DOCK_TAB> CDockTables::GetTabs(UINT nDockID, bool bPreMode) {
  std::vector<T_DOCK_TAB> out;
  const int nMode = bPreMode ? 1 : 2;
  // The mode is tested as a bit: a row with 3 passes for both modes, a row with 1 drops out when
  // nMode is 2.
  for (const T_TAB_ROW& r : kTabs)
    if (r.nDock == nDockID && (r.nMode & nMode)) out.push_back({r.nTab, r.strNameKey, r.nGrid != kNoGrid, r.nGrid});
  return out;
}

std::unique_ptr<IRecordGrid> CDockTables::MakeGrid(DB_CDataBase* pDB, UINT nDockID, bool bPreMode, int nTab) {
  if (!pDB) return nullptr;
  // An unknown dock, a number the mode does not have and a tab without a grid all end in null. Tab
  // 2 of 32991 gives the Release grid in the modelling mode and null in the result mode, where it
  // is a factor tab.
  for (const T_DOCK_TAB& t : GetTabs(nDockID, bPreMode))
    if (t.nTab == nTab && t.bGrid) return MakeModelTableGrid(pDB, static_cast<EModelGrid>(t.nGrid));
  return nullptr;
}

// The map keeps the bare pointer and does not own the host, so a window must register null before
// it is destroyed. A second host for the same id replaces the first.
void CDockTables::SetHost(UINT nDockID, IDockTableHost* pHost) {
  if (pHost)
    Hosts()[nDockID] = pHost;
  else
    Hosts().erase(nDockID);
}

IDockTableHost* CDockTables::GetHost(UINT nDockID) {
  // Looked up with find, since operator[] would add a null entry for each unknown id.
  auto it = Hosts().find(nDockID);
  return it != Hosts().end() ? it->second : nullptr;
}
