// Assigning from the model works tree (a file of CTreeWorksCtrl): the property an item stands
// for (a material, a section or thickness, a support or release pattern, a floor finish) given
// to the points and members selected in the model view, and stories and plans linked by drops.
#include <algorithm>

#include "platform/base/msgdll.h"
#include "platform/db/classfnld.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classmemg.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/unitctrl.h"
#include "platform/db/viewctrl.h"
#include "treeworksctrl.h"
#include "treeworkshost.h"

namespace {

// Nothing in this file deletes the host, so whoever calls Set keeps ownership. The pointer starts
// null and Set can make it null again, so callers of Get must test the result.
ITreeWorksHost* g_pTreeWorksHost = nullptr;

constexpr int kRoomType = 312;

// Gives one record to each key in the open step: added, or put in place of the one there.
template <class T_TABLE, class T_REC>
BOOL ReplaceEach(T_TABLE* pTable, const std::vector<UINT>& keys, const T_REC& rec) {
  // Work stops at the first key that fails and the earlier keys stay written, so the caller must
  // cancel its step on FALSE. An empty key list gives TRUE.
  if (!pTable) return FALSE;
  for (UINT k : keys)
    if (!pTable->TR_Replace(k, rec)) return FALSE;
  return TRUE;
}

}  // namespace

ITreeWorksHost* ITreeWorksHost::Get() { return g_pTreeWorksHost; }
void ITreeWorksHost::Set(ITreeWorksHost* pHost) { g_pTreeWorksHost = pHost; }

// In the open step: the rooms within the slab go, and a copy of the slab as a room with a new
// number and key and no thickness takes the finish record.
BOOL CTreeWorksCtrl::MakeFinishedRoomOfSlab(UINT nSlabK, const T_FNLD_D& finish) {
  // Nothing is undone here. FALSE can come after the old rooms were already deleted, so the caller
  // has to cancel the whole step.
  DB_CDataBase* pDB = GetModelDB();
  CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  auto* pFnld = pDB ? pDB->GetTable<CClassFnld>() : nullptr;
  T_MEMB_D room;
  if (!pMemb || !pFnld || !pMemb->Get(nSlabK, room)) return FALSE;
  std::vector<UINT> within;
  // The list of rooms is taken before the new room is added, so the new room cannot be in it and
  // be deleted with the others.
  if (pMemb->GetRoomKeyListWithinSlab(nSlabK, kRoomType, within) > 0 && !pMemb->TR_Del(within)) return FALSE;
  room.nMembType = kRoomType;
  // The larger of two candidates wins. With 57 from GetNewNo and a plan start of 2001 the room
  // gets 2001; with 2040 and 2001 it gets 2040.
  room.nNo = std::max(pMemb->GetNewNo(), CClassMemb::GetStartNumPlanID(pMemb->GetPlanKey(nSlabK)));
  room.nSectK = 0;
  const UINT nRoomK = pMemb->GetNewKey();
  // The member and its finish record share one key, and the finish is not tried when adding the
  // member fails.
  return pMemb->TR_Add(nRoomK, room) && pFnld->TR_Add(nRoomK, finish);
}

// The item's code picks one branch, and bDone tells the end of the method whether the model
// changed. Members that the property does not fit are filtered out without a message. The method
// does nothing while IsPost is true.
void CTreeWorksCtrl::AssignToItem(HTREEITEM hTarget, const std::vector<UINT>& ponts, const std::vector<UINT>& membs) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  if (!m_pDoc || !pTree || !pDB || !hTarget || IsPost()) return;
  const UINT nCode = GetItemCode(hTarget);
  // The position serves as an index into the lists filled while the tree was built, so those lists
  // must keep the order of the rows.
  const int nPos = PositionOf(hTarget);
  CClassMemb* pMemb = pDB->GetClassMemb();
  ITreeWorksHost* pHost = ITreeWorksHost::Get();
  // True only when there is a host, which is why the truss branches below use pHost without
  // testing it again.
  const bool bTrussEdit = pHost && pHost->IsTrussEditMode();
  BOOL bDone = FALSE;

  if (nCode == TreeCode::STRUCT_MATL) {
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_matlKeys.size()) return;
    const UINT nMatlK = m_matlKeys[static_cast<size_t>(nPos)];
    std::vector<UINT> keys;
    std::vector<T_MEMB_D> recs;
    for (UINT k : membs) {
      T_MEMB_D rec;
      // One unreadable member gives up the whole assignment before a step is open. The section
      // branch skips such members instead.
      if (!pMemb->Get(k, rec)) return;
      if (!CClassMemb::IsNeedMaterial(static_cast<UINT>(rec.nMembType))) continue;
      rec.nMatlK = nMatlK;
      // keys[i] and recs[i] belong to the same member, so both lists must grow together.
      keys.push_back(k);
      recs.push_back(rec);
    }
    if (bTrussEdit) {
      // Only keys is narrowed, so recs no longer matches it. The truss call takes the keys and the
      // material key alone and does not need recs.
      pMemb->FilterByMembType(std::vector<int>{251, 252}, keys);
      if (!keys.empty()) bDone = pHost->ChangeTrussMaterial(keys, nMatlK);
    } else if (!keys.empty()) {
      CDBCommand cmd(pDB);
      cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + pMemb->GetDataName(), 2, 0, 4, CClassMemb::UR_MEMB_CMD);
      if (!cmd.Begin()) return;
      auto* pMemg = pDB->GetTable<CClassMemg>();
      // The connection check runs after the members are written but inside the same step, so its
      // failure cancels the material change too. A missing table counts as success.
      bDone = pMemb->TR_Modify(keys, recs) && (!pMemg || pMemg->CheckConnectBeam_DataChange(keys));
      bDone ? cmd.Commit() : cmd.Cancel();
    }
  } else if (nCode == TreeCode::FINISH_FLOOR_MATL) {
    // The rooms among the members take the finish; each slab becomes one room with it, in
    // place of the rooms that lay within it.
    const UINT nFmat = GetFinishMatlKeyOfItem(hTarget);
    // FilterByMembType narrows a list in place, so rooms and slabs each start from their own copy
    // of the selection.
    std::vector<UINT> rooms = membs, slabs = membs;
    pMemb->FilterByMembType(kRoomType, rooms);
    pMemb->FilterByMembType(static_cast<int>(CClassMemb::MEMB_SLAB), slabs);
    auto* pFnld = pDB->GetTable<CClassFnld>();
    if (!nFmat || (rooms.empty() && slabs.empty()) || !pFnld) return;
    CDBCommand cmd(pDB);
    cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_ADD") + pFnld->GetDataName(), 2, 0, 1, CClassFnld::UR_FNLD_CMD);
    if (!cmd.Begin()) return;
    T_FNLD_D rec;
    rec.nFmatK = nFmat;
    // Selected rooms are written before the slabs are handled. A selected room that lies within a
    // selected slab is then deleted by the slab's turn; in the other order, a finish would be
    // written for a room already gone.
    bDone = ReplaceEach(pFnld, rooms, rec);
    for (size_t i = 0; bDone && i < slabs.size(); ++i) bDone = MakeFinishedRoomOfSlab(slabs[i], rec);
    bDone ? cmd.Commit() : cmd.Cancel();
  } else if (CTreeWorksCodes::IsSectionItemCode(nCode) || CTreeWorksCodes::IsThicknessItemCode(nCode)) {
    const int nType = GetMembTypeOfItemCode(nCode);
    // Zero means the item has no section or thickness key, and no step is opened for it.
    const UINT nPropK = FindKey(m_membItems, hTarget);
    if (nType == 0 || nPropK == 0) return;
    const UINT t = static_cast<UINT>(nType);
    std::vector<UINT> keys = membs;
    // Column, beam, wall and slab items accept members of their whole family; other items need the
    // exact type. The purlin and girth test stands before the beam test so that the exact match
    // wins, and 251 is kept out of the beam family for the same reason.
    if (CClassMemb::IsColumn(t, 0))
      pMemb->FilterByMembType(CClassMemb::GetColumnTypeMap(), keys);
    else if (CClassMemb::IsPurlinGirth(t))
      pMemb->FilterByMembType(nType, keys);
    else if (CClassMemb::IsBeam(t, 0) && nType != 251)
      pMemb->FilterByMembType(CClassMemb::GetBeamTypeMap(), keys);
    else if (CClassMemb::IsWall(t))
      pMemb->FilterByMembType(CClassMemb::GetWallTypeMap(), keys);
    else if (CClassMemb::IsSlab(t))
      pMemb->FilterByMembType(CClassMemb::GetSlabTypeMap(), keys);
    else
      pMemb->FilterByMembType(nType, keys);
    if (bTrussEdit && (nType == 251 || nType == 252)) {
      bDone = pHost->ChangeTrussSection(keys, nPropK);
    } else {
      CDBCommand cmd(pDB);
      cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_Memb_Property"), 2, 0, 1, CClassMemb::UR_MEMB_CMD);
      if (!cmd.Begin()) return;
      auto* pSinf = pDB->GetTable<CClassSinf>();
      auto* pUswl = pDB->GetTable<CClassUswl>();
      std::vector<UINT> written, sinfAdd, sinfDel, uswlAdd, uswlDel;
      std::vector<T_MEMB_D> recs;
      for (UINT k : keys) {
        T_MEMB_D rec;
        if (!pMemb->Get(k, rec)) continue;
        rec.nSectK = nPropK;
        // Beams, sub-beams and chords keep their own type, and so do diagonals.
        if (nType != 252 && nType != 201 && nType != 205 && nType != 251) rec.nMembType = nType;
        written.push_back(k);
        recs.push_back(rec);
        // Read after the type was set, so the stair test sees the type the member will have,
        // whether kept or new.
        const UINT nNewType = static_cast<UINT>(rec.nMembType);
        const bool bStair = nType == 315 || nNewType == CClassMemb::MEMB_STAIR || nNewType == 316;
        const bool bHasSinf = pSinf && pSinf->Exist(k);
        // A key is listed for adding only when the record is missing and for deleting only when it
        // is there. A member that already fits is in neither list and keeps its record.
        if (bStair && !bHasSinf) sinfAdd.push_back(k);
        if (!bStair && bHasSinf) sinfDel.push_back(k);
        const bool bUser = CClassMemb::IsUserWall(t) || nType == 314 || nType == 316;
        const bool bHasUswl = pUswl && pUswl->Exist(k);
        if (bUser && !bHasUswl) uswlAdd.push_back(k);
        if (!bUser && bHasUswl) uswlDel.push_back(k);
      }
      T_USWL_D uswl;
      uswl.dValue = CUnitCtrl::ConvertTgtUnitData2CurUnit(0, 2, 18, pHost ? pHost->GetUserWallUnitWeight() : 0.0);
      // The delete lists can hold keys only if their table exists, so those calls need no pointer
      // test. The add lists can fill without a table, and then the step fails and is cancelled.
      bDone = (written.empty() || pMemb->TR_Modify(written, recs)) &&
              (sinfAdd.empty() || (pSinf && pSinf->TR_Add(sinfAdd, {T_SINF_D{}}))) &&
              (sinfDel.empty() || pSinf->TR_Del(sinfDel)) &&
              (uswlAdd.empty() || (pUswl && pUswl->TR_Add(uswlAdd, {uswl}))) &&
              (uswlDel.empty() || pUswl->TR_Del(uswlDel));
      // With no member written there is nothing to commit: the step is cancelled and the view
      // selection stays.
      bDone = bDone && !written.empty();
      bDone ? cmd.Commit() : cmd.Cancel();
    }
  } else if (nCode == TreeCode::SUPPORT_TYPE) {
    auto* pSpts = pDB->GetTable<CClassSpts>();
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_sptsTypes.size() || ponts.empty() || !pSpts) return;
    // The step opens after the checks, so a position outside the list or an empty selection of
    // points opens none.
    CDBCommandGuard step(pDB, CMsgDll::pfuncLoadStr("IDS_DB_ADD") + pSpts->GetDataName(), 2, CClassSpts::UR_SPTS_CMD);
    bDone = ReplaceEach(pSpts, ponts, m_sptsTypes[static_cast<size_t>(nPos)]);
    if (!bDone) step.Cancel();
  } else if (nCode == TreeCode::RELEASE_TYPE) {
    auto* pFrls = pDB->GetTable<CClassFrls>();
    std::vector<UINT> keys = membs;
    pMemb->FilterByMembType(std::vector<int>{201, 205, 101, 206}, keys);
    if (nPos < 0 || static_cast<size_t>(nPos) >= m_frlsTypes.size() || keys.empty() || !pFrls) return;
    CDBCommandGuard step(pDB, CMsgDll::pfuncLoadStr("IDS_DB_ADD") + pFrls->GetDataName(), 2, CClassFrls::UR_FRLS_CMD);
    bDone = ReplaceEach(pFrls, keys, m_frlsTypes[static_cast<size_t>(nPos)]);
    if (!bDone) step.Cancel();
  }
  if (!bDone) return;

  // The tree was rebuilt by the change: the same rows stay in view, the view selection goes.
  const int nFirstRow = pTree->GetFirstVisibleRow();
  if (pTree->GetItemAtRow(nFirstRow)) pTree->SetFirstVisibleRow(nFirstRow);
  if (CViewCtrl* pView = m_pUtil->GetViewCtrl()) pView->UnselectAll(nullptr, TRUE);
}

void CTreeWorksCtrl::DropSelection(HTREEITEM hDropItem) {
  ITreeKit* pTree = GetTreeKit();
  DB_CDataBase* pDB = GetModelDB();
  std::vector<HTREEITEM> sel;
  if (!m_pDoc || !pTree || !pDB || GetSelectedTreeItems(sel) == 0) return;
  const UINT nFirst = GetItemCode(sel.front());
  const UINT nDrop = GetItemCode(hDropItem);
  CClassStor* pStor = pDB->GetClassStor();
  std::vector<UINT> keys;
  // Stories that cannot be read are left out and the rest are still linked. With none left,
  // TR_Modify is not called.
  auto linkStories = [&](const std::vector<UINT>& stories, UINT nPlanK) {
    std::vector<UINT> read;
    std::vector<T_STOR_D> recs;
    for (UINT s : stories) {
      T_STOR_D rec;
      if (!pStor->Get(s, rec)) continue;
      rec.nPlanK = nPlanK;
      read.push_back(s);
      recs.push_back(rec);
    }
    if (!read.empty()) pStor->TR_Modify(read, recs);
  };

  if (nFirst == TreeCode::STORY && GetSelectedStoryKeys(keys) > 0 && hDropItem && nDrop == TreeCode::PLAN) {
    if (const UINT nPlanK = FindKey(m_planItems, hDropItem)) linkStories(keys, nPlanK);
    return;
  }
  // A story holds one plan key, so exactly one selected plan is accepted here.
  if (nFirst == TreeCode::PLAN && GetSelectedPlanKeys(keys) == 1 && hDropItem && nDrop == TreeCode::STORY) {
    if (const UINT nStorK = FindKey(m_storItems, hDropItem)) linkStories({nStorK}, keys.front());
    return;
  }
  std::vector<UINT> ponts, membs;
  // The drop target plays no part here: the first selected tree item gives the property and the
  // view selection receives it.
  if (GetViewSelection(ponts, membs)) AssignToItem(sel.front(), ponts, membs);
}
