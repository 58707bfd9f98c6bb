/*
 * Draws the report's member lists and saves them as numbered metafiles, with one method for each
 * kind of list. Such a method makes a fresh hidden surface, checks the tables it needs, binds a
 * list object to the surface and the row source, collects keys and lets a sheet loop draw and save
 * them. The order matters: binding needs the new surface, and the key queries rely on the checked
 * tables. SetDataBases comes before all of this, since without a model database each list method
 * returns FALSE.
 */
#include "src/reports/structcalcreport_dwgobj.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/base/msgdll.h"
#include "platform/base/testenv.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/database.h"
#include "platform/db/results/resultmodel.h"
#include "src/reports/dwglistrowsourcedb.h"
#include "src/reports/structcalcreportsources.h"

namespace dwg_obj_local {
namespace {

constexpr int kSheetWidth = 793;
constexpr int kSheetHeight = 1120;
constexpr int kDialogTemplate = 930;
constexpr int kMaterialRc = 0;
constexpr int kMaterialSteel = 1;
// Matches neither of the two materials, so GroupsOf then skips both material tests.
constexpr int kAnyMaterial = -1;

// The program's folder and "Report/" when no folder is given.
std::string FolderOr(const std::string& folder) {
  // No separator is added, neither after the program path nor after a given folder, so both must
  // already end in one.
  return folder.empty() ? CProduct::GetProgramPath() + "Report/" : folder;
}

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace
}  // namespace dwg_obj_local

using namespace dwg_obj_local;

// The dialog comes from a stored factory, so another kind of dialog can take its place. An empty
// factory makes CreateReportDlg return false.
CStructCalcReport_DwgObj::CStructCalcReport_DwgObj()
    : m_makeDlg([] { return std::make_unique<CReportVDrawDlg>(); }) {}

CStructCalcReport_DwgObj::~CStructCalcReport_DwgObj() = default;

// Both databases are kept as plain pointers and not owned, so they must stay alive until the next
// call or the end of this object.
void CStructCalcReport_DwgObj::SetDataBases(const DB_CDataBase* pDb, const DB_CDataBase* pPost) {
  m_pDb = pDb;
  m_pPost = pPost;
  // The row source needs both databases; with one missing it is null, and Bind hands that null to
  // the lists.
  m_pRows = pDb && pPost ? std::make_unique<CDwgListRowSourceDB>(*pDb, *pPost) : nullptr;
}

bool CStructCalcReport_DwgObj::CreateReportDlg(int nWidth, int nHeight) {
  // The old dialog goes first, so a failed creation leaves no dialog rather than one with the
  // drawings of an earlier list.
  m_pDlg.reset();
  std::unique_ptr<CReportVDrawDlg> dlg = m_makeDlg ? m_makeDlg() : nullptr;
  if (!dlg || !dlg->Create(kDialogTemplate, nullptr)) return false;
  m_pDlg = std::move(dlg);
  // Create has already made a canvas of its own size. This resize replaces it, so it must happen
  // before Bind gives the canvas to a list.
  m_pDlg->ResizeDialog(nWidth, nHeight);
  return true;
}

// Needs a dialog from CreateReportDlg. The list objects belong to that dialog, so a new dialog
// brings unbound lists and Bind must run again.
void CStructCalcReport_DwgObj::Bind(CDwgList& list) { list.Set_Pointer(m_pDlg->GetCanvas(), m_pRows.get()); }

// The member group table is required in every case, the others only when their flag is set. The
// result database is demanded only by bPMemb or bPSect.
bool CStructCalcReport_DwgObj::HasTables(bool bPrel, bool bPMemb, bool bPSect, bool bUgrp) const {
  if (!m_pDb || !m_pDb->GetTable<CClassMgrp>()) return false;
  if (bPrel && !m_pDb->GetTable<CClassPrel>()) return false;
  if (bUgrp && !m_pDb->GetTable<CClassUgrp>()) return false;
  if ((bPMemb || bPSect) && !m_pPost) return false;
  if (bPMemb && !m_pPost->GetTable<CClassPMemb>()) return false;
  if (bPSect && !m_pPost->GetTable<CClassPSect>()) return false;
  return true;
}

// Builds the loop from three functions: one names the file of a sheet, one saves the surface to it
// and one gives the name of a key. Folder "out/", stem "BPlate" and number 1 give
// "out/BPlate_1.emf".
CDwgListSheetLoop CStructCalcReport_DwgObj::MakeLoop(std::vector<std::string>& files, const std::string& folder,
                                                      const std::string& stem, EDwgListValues keys) {
  const std::string base = FolderOr(folder);
  // The loop holds this plain pointer, so it must not be used after the next CreateReportDlg,
  // which destroys the dialog.
  CReportVDrawDlg* pDlg = m_pDlg.get();
  return CDwgListSheetLoop(
      stem, files, [base, stem](int n) { return FormatC("%s%s_%d.emf", base.c_str(), stem.c_str(), n); },
      [pDlg](const std::string& path) {
        return pDlg->SaveToEMF(path, static_cast<double>(kSheetWidth), static_cast<double>(kSheetHeight)) != FALSE;
      },
      [this, keys](UINT k) { return KeyName(keys, k); });
}

// The kind of key decides the table: sections are looked up in the result database, user groups
// and member groups in the model.
std::string CStructCalcReport_DwgObj::KeyName(EDwgListValues keys, UINT nKey) const {
  std::string name;
  if (keys == EDwgListValues::Section) {
    const CClassPSect* p = m_pPost ? m_pPost->GetTable<CClassPSect>() : nullptr;
    if (const T_PSECT_D* s = p ? p->Find(nKey) : nullptr) name = s->strName;
  } else if (keys == EDwgListValues::UserGroup) {
    const CClassUgrp* p = m_pDb ? m_pDb->GetTable<CClassUgrp>() : nullptr;
    if (const T_UGRP_D* u = p ? p->Find(nKey) : nullptr) name = u->strName;
  } else {
    const CClassMgrp* p = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
    if (const T_MGRP_D* g = p ? p->Find(nKey) : nullptr) name = g->strName;
  }
  // A missing record or an empty name falls back to the number, so key 17 becomes "17".
  return name.empty() ? std::to_string(nKey) : name;
}

// Without the member group table the order stays as it was.
void CStructCalcReport_DwgObj::SortKeyListByName(std::vector<UINT>& keys) const {
  const CClassMgrp* p = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
  if (!p) return;
  std::stable_sort(keys.begin(), keys.end(), [p](UINT a, UINT b) {
    const T_MGRP_D* ga = p->Find(a);
    const T_MGRP_D* gb = p->Find(b);
    const std::string na = ga ? ga->strName : std::string(), nb = gb ? gb->strName : std::string();
    // Names compare character by character, so "B10" comes before "B2". Equal names are ordered by
    // key, which makes the result independent of the input order; groups without a record count as
    // nameless and come first.
    return na != nb ? na < nb : a < b;
  });
}

std::vector<UINT> CStructCalcReport_DwgObj::GetKeyList_sortedByName() const {
  std::vector<UINT> keys;
  const CClassMgrp* p = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
  if (!p) return keys;
  for (const auto& [k, rec] : p->GetRecords()) keys.push_back(k);
  SortKeyListByName(keys);
  return keys;
}

// Goes from the group to its list of members and translates the first of them into a key of the
// result database. The result is 0 when a table is missing or the group is empty, so callers can
// use 0 as "no member".
UINT CStructCalcReport_DwgObj::FirstPMemb(UINT nMgrpK) const {
  const CClassMgrp* pMgrp = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
  const CClassPrel* pPrel = m_pDb ? m_pDb->GetTable<CClassPrel>() : nullptr;
  std::vector<UINT> prels;
  if (!pMgrp || !pPrel || !pMgrp->GetPMemberKeyList(nMgrpK, prels) || prels.empty()) return 0;
  return pPrel->GetPMembKOfPrel(prels.front());
}

// The first member speaks for the whole group. Without the result database no group counts as
// tapered, and its beams stay with RC_Beam.
bool CStructCalcReport_DwgObj::IsTaperedGroup(UINT nMgrpK) const {
  const CClassPMemb* p = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  const T_PMEMB_D* m = p ? p->Find(FirstPMemb(nMgrpK)) : nullptr;
  return m && m->nTapered != 0;
}

// The groups of the given types in name order. The two material flags are tested separately, so a
// group with both set appears in the concrete and in the steel selection.
std::vector<UINT> CStructCalcReport_DwgObj::GroupsOf(const std::vector<int>& types, int nMaterial) const {
  std::vector<UINT> out;
  const CClassMgrp* p = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
  if (!p) return out;
  for (UINT k : GetKeyList_sortedByName()) {
    const T_MGRP_D* g = p->Find(k);
    if (!g || !Contains(types, g->nType)) continue;
    if (nMaterial == kMaterialRc && !g->bRC) continue;
    if (nMaterial == kMaterialSteel && !g->bNonRC) continue;
    out.push_back(k);
  }
  return out;
}

// Kind 0 gives the walls without basement walls, kind 1 the groups of type 221 and kind 2 the
// basement walls. The keys come in record order, so callers that want names in order sort them.
std::vector<UINT> CStructCalcReport_DwgObj::GetWallGrupKeyListbyType(int nKind) const {
  std::vector<UINT> out;
  const CClassMgrp* p = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
  const CClassPMemb* pPMemb = m_pPost ? m_pPost->GetTable<CClassPMemb>() : nullptr;
  if (!p) return out;
  for (const auto& [k, g] : p->GetRecords()) {
    // Without the result member table no wall counts as a basement wall: kind 0 then takes all
    // groups of type 202 and kind 2 finds none.
    const T_PMEMB_D* m = pPMemb ? pPMemb->Find(FirstPMemb(k)) : nullptr;
    const bool bBasement = m && m->nBasement != 0;
    const bool bWall = g.nType == 202 || g.nType == 209 || g.nType == 226 || g.nType == 227;
    // The basement flag matters for type 202 alone. Such a group falls into kind 2 when it is set
    // and into kind 0 otherwise, so no wall is listed under both.
    if ((nKind == 0 && bWall && !(g.nType == 202 && bBasement)) || (nKind == 1 && g.nType == 221) ||
        (nKind == 2 && g.nType == 202 && bBasement))
      out.push_back(k);
  }
  return out;
}

// Keeps the first key of each user group in the order given. Keys 5, 8 and 9 with user groups 2, 2
// and 0 give 5 and 9. The input order therefore decides which group represents the others.
std::vector<UINT> CStructCalcReport_DwgObj::FirstOfUserGroups(const std::vector<UINT>& keys) const {
  const CClassMgrp* p = m_pDb ? m_pDb->GetTable<CClassMgrp>() : nullptr;
  std::vector<UINT> out;
  std::set<UINT> seen;
  for (UINT k : keys) {
    const T_MGRP_D* g = p ? p->Find(k) : nullptr;
    if (!g) continue;
    // A group without a user group stands for itself.
    if (g->nUgrpK != 0 && !seen.insert(g->nUgrpK).second) continue;
    out.push_back(k);
  }
  return out;
}

// The common ending of the lists that need a single run: the caller has already bound the list and
// chosen the keys. Key names follow the kind of key the list reports through GetValues.
BOOL CStructCalcReport_DwgObj::MakePlain(std::vector<std::string>& files, const std::string& folder,
                                         const std::string& stem, CDwgList& list, const std::vector<UINT>& keys,
                                         int nCapacity, int nOption) {
  CDwgListSheetLoop loop = MakeLoop(files, folder, stem, list.GetValues());
  return loop.Run(keys, nCapacity, [&list, nOption](const std::vector<UINT>& sheet) {
    return list.CreateDwgList(sheet, nOption) != FALSE;
  }) ? TRUE : FALSE;
}

// The beam list itself decides what is deep, so a dialog must exist. Both results are emptied
// first and keep the order of groups.
void CStructCalcReport_DwgObj::SplitDeepBeams(const std::vector<UINT>& groups, std::vector<UINT>& ordinary,
                                              std::vector<UINT>& deep) const {
  ordinary.clear();
  deep.clear();
  for (UINT k : groups) (m_pDlg->m_pRcBeam->IsDeepBeam(k) ? deep : ordinary).push_back(k);
}

bool CStructCalcReport_DwgObj::MakeRcBeamSheets(CDwgListSheetLoop& loop, const std::vector<UINT>& groups, int nType,
                                                int nOption) {
  CDwgListRcBeam& list = *m_pDlg->m_pRcBeam;
  // The type is set before GetMaxCount is read, since the capacity may depend on it.
  list.SetType(nType);
  return loop.Run(groups, list.GetMaxCount(), [&list, nOption](const std::vector<UINT>& sheet) {
    return list.CreateDwgList(sheet, nOption) != FALSE;
  });
}

// Shared by the concrete beam lists. It draws the ordinary beams as type 0 and then the deep beams
// as type 1, with the same list object.
BOOL CStructCalcReport_DwgObj::MakeRcBeamFamily(std::vector<std::string>& files, const std::string& folder,
                                                const std::string& stem, const std::vector<UINT>& groups, int nOption,
                                                int bTapered) {
  CDwgListRcBeam& list = *m_pDlg->m_pRcBeam;
  // Binding and flags come before SplitDeepBeams, which already puts questions to the list.
  Bind(list);
  list.SetConnBeam(0);
  list.SetTaperedBeam(bTapered);
  std::vector<UINT> ordinary, deep;
  SplitDeepBeams(groups, ordinary, deep);
  // Both runs use this one loop, so they share its stem and its file list.
  CDwgListSheetLoop loop = MakeLoop(files, folder, stem);
  // A failure among the ordinary beams ends the method before a deep beam is drawn.
  if (!MakeRcBeamSheets(loop, ordinary, 0, nOption)) return FALSE;
  return MakeRcBeamSheets(loop, deep, 1, nOption) ? TRUE : FALSE;
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_BPlate(std::vector<std::string>& files, const std::string& folder) {
  // The section table is checked because base plates are listed by section and not by member
  // group.
  if (!CreateReportDlg() || !m_pDb || !HasTables(false, false, true, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelBasePlate;
  Bind(list);
  return MakePlain(files, folder, "BPlate", list, GetBasePlateKeys(), list.GetMaxCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Bwal(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcBaseWall;
  Bind(list);
  std::vector<UINT> keys = GetWallGrupKeyListbyType(2);
  // Sorted before FirstOfUserGroups, so the group that represents a user group is the first by
  // name.
  SortKeyListByName(keys);
  // The capacity of 1 gives each remaining wall its own sheet. The option is 1 here and 0 in
  // RC_Outer, which draws with the same list object.
  return MakePlain(files, folder, "RC_Bwal", list, FirstOfUserGroups(keys), 1, 1);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_HorColm(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  // Types 242 and 243 go through the beam path, so they too are split into ordinary and deep.
  return MakeRcBeamFamily(files, folder, "RC_HorColm", GroupsOf({242, 243}, kMaterialRc), 0, 0);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Beam(std::vector<std::string>& files, const std::string& folder) {
  // The member relation table is required because FirstPMemb returns 0 without it, and the loop
  // below would then skip every group.
  if (!CreateReportDlg() || !HasTables(true, false, false, false)) return FALSE;
  const CClassMgrp* p = m_pDb->GetTable<CClassMgrp>();
  std::vector<UINT> groups;
  for (UINT k : GroupsOf({201, 204, 205}, kMaterialRc)) {
    // GroupsOf returns only keys that have a record, so the pointer needs no null test.
    const T_MGRP_D* g = p->Find(k);
    // Leaves out member sets, groups without a member and tapered groups; the tapered ones are
    // collected by MakeDwgList_RC_TaperedBeam from the same three types.
    if (g->bMemberSet || FirstPMemb(k) == 0 || IsTaperedGroup(k)) continue;
    groups.push_back(k);
  }
  return MakeRcBeamFamily(files, folder, "RC_Beam", groups, 0, 0);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_TaperedBeam(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(true, false, false, false)) return FALSE;
  std::vector<UINT> groups;
  for (UINT k : GroupsOf({201, 204, 205}, kMaterialRc))
    if (FirstPMemb(k) != 0 && IsTaperedGroup(k)) groups.push_back(k);
  // With no tapered beam the result is FALSE and files stays untouched, whereas RC_Beam goes on
  // with an empty selection.
  if (groups.empty()) return FALSE;
  return MakeRcBeamFamily(files, folder, "RC_TaperedBeam", groups, 0, 1);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_HG(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  // Members are not looked up for this selection, so the member relation table is not asked for.
  return MakeRcBeamFamily(files, folder, "RC_HG", GroupsOf({240, 241}, kMaterialRc), 0, 0);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_LBeam(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  // This is the one concrete beam list drawn with option 1; the others pass 0.
  return MakeRcBeamFamily(files, folder, "RC_LBeam", GroupsOf({210}, kMaterialRc), 1, 0);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_Stl_Beam(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelBeam;
  Bind(list);
  // Type 210, which has its own list in concrete, is drawn together with the other steel beams.
  // The option is 0 here and 1 for steel columns, whose list object is of the same class.
  return MakePlain(files, folder, "Stl_Beam", list, GroupsOf({201, 204, 205, 210}, kMaterialSteel), list.GetMaxCount(),
                   0);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_Stl_Colm(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelColumn;
  Bind(list);
  // Type 101 also serves the concrete column lists; the material filter keeps the steel groups
  // here.
  return MakePlain(files, folder, "Stl_Colm", list, GroupsOf({101}, kMaterialSteel), list.GetMaxCount(), 1);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_BoltConn(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, true, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelBoltConnection;
  Bind(list);
  std::vector<UINT> a, b, c;
  // Without a data control the three key lists stay empty and the method goes on with no sections.
  if (m_pDataCtrl) m_pDataCtrl->Get_DgnStlBoltConnectKeyList_ExceptCraneGirder(a, b, c, 1);
  std::vector<UINT> joined;
  for (const std::vector<UINT>* v : {&a, &b, &c}) joined.insert(joined.end(), v->begin(), v->end());
  // Duplicates removed, the first place kept; then H sections of kind 2 only.
  std::vector<UINT> keys;
  std::set<UINT> seen;
  const CClassPSect* pSect = m_pPost->GetTable<CClassPSect>();
  for (UINT k : joined) {
    if (!seen.insert(k).second) continue;
    const T_PSECT_D* s = pSect->Find(k);
    if (s && s->nKind == 2 && s->strShape == "H") keys.push_back(k);
  }
  // The grid is halved after multiplying, in whole numbers: 3 rows and 3 columns give 9 / 2 = 4
  // sections on a sheet.
  return MakePlain(files, folder, "BoltConn", list, keys, list.GetRowCount() * list.GetColumnCount() / 2);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Colm(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcColm;
  Bind(list);
  std::vector<UINT> keys;
  // Concrete columns are divided by user group. Those without one are drawn here, the rest by
  // MakeDwgList_RC_GenColm, so each group is in exactly one of the two lists.
  for (UINT k : GroupsOf({101}, kMaterialRc))
    if (m_pDb->GetTable<CClassMgrp>()->Find(k)->nUgrpK == 0) keys.push_back(k);
  return MakePlain(files, folder, "RC_Colm", list, keys, list.GetRowCount() * list.GetColumnCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_GenColm(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcGenColm;
  Bind(list);
  std::vector<UINT> keys;
  // The counterpart of RC_Colm: only columns that belong to a user group. The two conditions must
  // stay opposites, or a column would be drawn twice or not at all.
  for (UINT k : GroupsOf({101}, kMaterialRc))
    if (m_pDb->GetTable<CClassMgrp>()->Find(k)->nUgrpK != 0) keys.push_back(k);
  return MakePlain(files, folder, "RC_GenColm", list, keys, list.GetRowCount() * list.GetColumnCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_WallCol(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  // Uses the list object of the ordinary columns, but takes type 222 and does not look at user
  // groups.
  CDwgList& list = *m_pDlg->m_pRcColm;
  Bind(list);
  return MakePlain(files, folder, "RC_WallCol", list, GroupsOf({222}, kMaterialRc),
                   list.GetRowCount() * list.GetColumnCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_Crane_Girder(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(true, true, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelCraneGirder;
  Bind(list);
  std::vector<UINT> keys;
  // The keys are taken as the table returns them, without the name order and material filter that
  // GroupsOf applies.
  m_pDb->GetTable<CClassMgrp>()->GetFilterdMemb(keys, 231, 0);
  return MakePlain(files, folder, "Crane_Girder", list, keys, list.GetMaxCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_Deck_Slab(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(true, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pDeckSlab;
  Bind(list);
  std::vector<UINT> keys;
  // Material is not tested for deck slabs, but a group must have a member to be drawn.
  for (UINT k : GroupsOf({315}, kAnyMaterial))
    if (FirstPMemb(k) != 0) keys.push_back(k);
  return MakePlain(files, folder, "Deck_Slab", list, keys, list.GetMaxCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Slab(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(true, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcSlab;
  Bind(list);
  std::vector<UINT> keys;
  // Same selection as for deck slabs, with type 301: a group counts only when it has a member.
  for (UINT k : GroupsOf({301}, kAnyMaterial))
    if (FirstPMemb(k) != 0) keys.push_back(k);
  return MakePlain(files, folder, "RC_Slab", list, keys, list.GetMaxCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_DryW(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, true, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pDryWall;
  Bind(list);
  const CClassMgrp* p = m_pDb->GetTable<CClassMgrp>();
  std::vector<UINT> keys;
  std::set<UINT> seen;
  // Starts from the first member of each wall run and goes back to its group. Several runs of one
  // group give one key, and a member without a group (key 0) is passed over.
  for (UINT m : GetDryWallRunFirstMembers()) {
    const UINT k = p->GetGrupK(m, 0);
    if (k && seen.insert(k).second) keys.push_back(k);
  }
  // The keys were collected in the order of the runs, so they are sorted by name only now.
  SortKeyListByName(keys);
  return MakePlain(files, folder, "RC_DryW", list, keys, 1);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_EPlate(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !m_pDb || !HasTables(false, false, true, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelEmbedPlate;
  Bind(list);
  // The keys are sections, as for base plates, which is why the section table was checked above.
  return MakePlain(files, folder, "EPlate", list, GetEmbeddedPlateKeys(), list.GetMaxCount());
}

// Sorts the foundations into three piles of keys and draws each in its own run: footings under
// concrete columns, footings under other columns, and groups of type 104.
BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Foun(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(true, true, false, false)) return FALSE;
  CDwgListFoundation& list = *m_pDlg->m_pFoundation;
  Bind(list);
  const CClassMgrp* pMgrp = m_pDb->GetTable<CClassMgrp>();
  const CClassPMemb* pPMemb = m_pPost->GetTable<CClassPMemb>();
  // The column standing on a footing: an analysis column sharing a node with it; 0 when none.
  auto columnOn = [pPMemb](const T_PMEMB_D& footing) -> const T_PMEMB_D* {
    // The first match in record order wins, so a footing shared by several columns is judged by
    // one of them. Nodes are compared by key, not by position.
    for (const auto& [k, m] : pPMemb->GetRecords()) {
      if (m.nMembType != 101) continue;
      for (UINT n : m.nodes)
        if (std::find(footing.nodes.begin(), footing.nodes.end(), n) != footing.nodes.end()) return &m;
    }
    return nullptr;
  };
  std::vector<UINT> concrete, other, piles;
  for (UINT k : GroupsOf({103, 104}, kAnyMaterial)) {
    // The group's first member stands for all its footings; a group whose member has no record is
    // left out.
    const T_PMEMB_D* m = pPMemb->Find(FirstPMemb(k));
    if (!m) continue;
    // Type 104 is set aside before the column search, so these groups are drawn with or without a
    // column above them.
    if (pMgrp->Find(k)->nType == 104) {
      piles.push_back(k);
      continue;
    }
    // Material "C" goes to the concrete run. A footing with no column on it enters neither list
    // and is not drawn.
    if (const T_PMEMB_D* col = columnOn(*m)) (col->strMatlType == "C" ? concrete : other).push_back(k);
  }
  CDwgListSheetLoop loop = MakeLoop(files, folder, "RC_Foun");
  const std::vector<UINT> none;
  // The list takes footings and piles as separate arguments, and the side that is not drawn gets
  // the empty vector. The last argument is 0 for concrete columns and 1 for others.
  loop.Run(concrete, list.GetMaxCountFounCol(),
           [&](const std::vector<UINT>& sheet) { return list.CreateDwgList(sheet, none, 0) != FALSE; });
  loop.Run(other, list.GetMaxCountFounCol(),
           [&](const std::vector<UINT>& sheet) { return list.CreateDwgList(sheet, none, 1) != FALSE; });
  loop.Run(piles, list.GetMaxCountFounPile(),
           [&](const std::vector<UINT>& sheet) { return list.CreateDwgList(none, sheet, 0) != FALSE; });
  // The results of the three runs are not tested one by one, so a failure in one does not hold
  // back the next. The failure count over all of them decides the result.
  return loop.GetFailedCount() == 0 ? TRUE : FALSE;
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Outer(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcBaseWall;
  Bind(list);
  const CClassMgrp* pMgrp = m_pDb->GetTable<CClassMgrp>();
  // Reduced to one group for each user group before sorting, so the representative is the first in
  // record order, unlike in RC_Bwal.
  std::vector<UINT> remaining = FirstOfUserGroups(GetWallGrupKeyListbyType(1));
  SortKeyListByName(remaining);
  CDwgListSheetLoop loop = MakeLoop(files, folder, "RC_Outer");
  // Each pass draws the first remaining wall together with the groups that belong with it, on one
  // sheet, and removes them from the rest.
  while (!remaining.empty()) {
    const UINT first = remaining.front();
    std::vector<UINT> set;
    pMgrp->GetKeyList_SameGrup(first, set);
    // Makes sure the set holds the wall it was asked for. Each pass then removes at least that
    // key, and the loop is bound to end.
    if (std::find(set.begin(), set.end(), first) == set.end()) set.insert(set.begin(), first);
    std::erase_if(remaining, [&set](UINT k) { return std::find(set.begin(), set.end(), k) != set.end(); });
    loop.Sheet(set, [&list](const std::vector<UINT>& sheet) { return list.CreateDwgList(sheet, 0) != FALSE; });
  }
  // A failed sheet does not stop the loop above; it shows in this count.
  return loop.GetFailedCount() == 0 ? TRUE : FALSE;
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_Stl_PurlGirt(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelPurlGirt;
  Bind(list);
  // Both types are drawn by one list, mixed in name order rather than one type after the other.
  return MakePlain(files, folder, "Stl_PurlGirt", list, GroupsOf({261, 262}, kMaterialSteel), list.GetMaxCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Stair(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcStair2;
  Bind(list);
  std::vector<UINT> keys;
  // As for crane girders, the keys keep the order in which the table returns them.
  m_pDb->GetTable<CClassMgrp>()->GetFilterdMemb(keys, 306, 0);
  return MakePlain(files, folder, "RC_Stair", list, keys, list.GetMaxCount());
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_Stl_Stair(std::vector<std::string>& files, const std::string& folder) {
  // The user group table is required because the keys of this list are user groups, not member
  // groups.
  if (!CreateReportDlg() || !HasTables(false, false, false, true)) return FALSE;
  CDwgList& list = *m_pDlg->m_pSteelStair;
  Bind(list);
  const CClassUgrp* pUgrp = m_pDb->GetTable<CClassUgrp>();
  const CClassMgrp* pMgrp = m_pDb->GetTable<CClassMgrp>();
  std::vector<UINT> users, keys;
  pUgrp->GetFilterdMemb(users, 316, 1);
  for (UINT u : users) {
    if (!pUgrp->Find(u)) continue;
    int n = 0;
    std::vector<UINT> groups;
    // A user group is kept when the counts for the three types add up to more than 0, so one
    // matching type is enough.
    for (int type : {316, 263, 264}) n += pMgrp->GetGroupListByUgrp(u, groups, type, 1);
    if (n > 0) keys.push_back(u);
  }
  // The capacity of 1 gives each user group its own sheet.
  return MakePlain(files, folder, "Stl_Stair", list, keys, 1);
}

BOOL CStructCalcReport_DwgObj::MakeDwgList_RC_Wall(std::vector<std::string>& files, const std::string& folder) {
  if (!CreateReportDlg() || !HasTables(false, false, false, false)) return FALSE;
  CDwgList& list = *m_pDlg->m_pRcWall;
  Bind(list);
  const CClassMgrp* p = m_pDb->GetTable<CClassMgrp>();
  // Kind 0 has already left out the basement walls, which RC_Bwal draws.
  std::vector<UINT> all = GetWallGrupKeyListbyType(0);
  SortKeyListByName(all);
  std::vector<UINT> keys, outer;
  for (UINT k : all) {
    const int t = p->Find(k)->nType;
    // Types 202 and 209 come first and types 226 and 227 after them, each part in name order.
    // Groups A (226), B (202) and C (209) are drawn as B, C, A.
    if (t == 202 || t == 209) keys.push_back(k);
    else if (t == 226 || t == 227) outer.push_back(k);
  }
  SortKeyListByName(outer);
  keys.insert(keys.end(), outer.begin(), outer.end());
  return MakePlain(files, folder, "RC_Wall", list, keys, list.GetMaxCount());
}

// Draws the trusses of one user group on sheets of a fraction of the full height. It builds its
// own loop because the file names carry the group and the frame height changes with the division.
BOOL CStructCalcReport_DwgObj::MakeDwgList_Truss_List(std::vector<std::string>& files, const std::string& folder,
                                                      UINT nTrussGroup, int nDivision) {
  // Also keeps the divisions by nDivision below from dividing by zero.
  if (nDivision <= 0) nDivision = 1;
  if (!CreateReportDlg(kSheetWidth, kSheetHeight / nDivision) || !HasTables(false, false, false, false) ||
      nTrussGroup == 0)
    return FALSE;
  CDwgListSteelTruss& list = *m_pDlg->m_pSteelTruss;
  Bind(list);
  const CClassMgrp* p = m_pDb->GetTable<CClassMgrp>();
  std::vector<UINT> a, b;
  // Groups of type 251 come before those of type 252. The user group may have neither; the loop
  // then gets an empty key list.
  p->GetGroupListByUgrp(nTrussGroup, a, 251, 1);
  p->GetGroupListByUgrp(nTrussGroup, b, 252, 1);
  a.insert(a.end(), b.begin(), b.end());
  // Set before GetMaxCount is read for the loop, since the capacity may depend on the division.
  list.SetPageDivision(nDivision);
  const std::string base = FolderOr(folder);
  CReportVDrawDlg* pDlg = m_pDlg.get();
  // The frame keeps the fraction that the canvas drops: with nDivision 3 the canvas is 373 pixels
  // high and the frame 373.33.
  const double frameHeight = static_cast<double>(kSheetHeight) / nDivision;
  CDwgListSheetLoop loop(
      "Truss_List", files,
      [base, nTrussGroup](int n) { return FormatC("%s%s_%u_%d.emf", base.c_str(), "Truss_List", nTrussGroup, n); },
      [pDlg, frameHeight](const std::string& path) {
        return pDlg->SaveToEMF(path, static_cast<double>(kSheetWidth), frameHeight) != FALSE;
      },
      [this](UINT k) { return KeyName(EDwgListValues::None, k); });
  return loop.Run(a, list.GetMaxCount(), [&list](const std::vector<UINT>& sheet) {
    return list.CreateDwgList(sheet, 0) != FALSE;
  }) ? TRUE : FALSE;
}
