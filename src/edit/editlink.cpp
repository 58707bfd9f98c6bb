// Link (LK) and unlink (UK): members take over a boundary slab's level offset (level kind 2
// with the slab's key in their offset records), and such links are removed again.
#include <cmath>
#include <set>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/msgdll.h"
#include "platform/db/classmemb.h"
#include "platform/db/classoffs.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mathfunc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/edit/editselect.h"

namespace {

// The view's filter that lets only slabs be picked.
constexpr UINT kSlabSelectFilter = 33723;
// Members of this type are passed over when links are made.
constexpr int kCraneGirder = 231;

std::vector<int> SlabTypes() {
  std::vector<int> types;
  for (const auto& [t, n] : CClassMemb::GetSlabTypeMap()) types.push_back(t);
  return types;
}

// A view toggle, on the main frame's toolbar and on the current model view.
void SetViewToggle(UINT nID, BOOL bOn) {
  edit::SetToolbarCheck(nID, bOn);
  if (I_ModelBase* pView = I_ModelBase::GetCurMySelfST()) pView->SetViewToggle(nID, bOn);
}

}  // namespace

// Runs in three steps: a single slab that is already selected is used at once, otherwise one is
// asked for; its key is then kept in m_clLink.nSlabK, and the next selection gives the members to
// link. An empty selection in steps 2 or 3 ends the command.
int CCommandHelper::CmdEditLink(const std::string* /*text*/) {
  DB_CDataBase* pDB = edit::ModelDB();
  if (!AfxGetMainWnd() || !CDBDoc::m_pDBDoc || !pDB) return FALSE;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
  if (!pMemb || !pOffs) return FALSE;
  auto finish = [this] {
    RunEndRestore();
    edit::EndEdit(*this);
    m_clLink.Reset();
    return TRUE;
  };

  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    if (pView) pView->GetSelectedMembers(m_aSelMemb, 1);
    // The count is of slabs only, so a selection of one slab and several beams counts as 1 and
    // goes straight on to step 2.
    const int nSlabs = pMemb->FilterByMembType(SlabTypes(), m_aSelMemb);
    m_nStep = 2;
    if (nSlabs != 1) {
      if (nSlabs > 1) UnselectAll(1);
      SetPrompt(edit::Text("IDS_MAIN_CMD_SELECT_BOUNDARY_SLAB"));
      edit::SetPointInput(18, 1);
      // Only slabs can be picked until the slab is taken or the command ends.
      RunEndRestore();
      SetViewToggle(kSlabSelectFilter, TRUE);
      // Registered as soon as the filter is on, so that ending the command early can still switch
      // it off. The lambda captures nothing and can run long after this call has returned.
      SetEndRestore([] { SetViewToggle(kSlabSelectFilter, FALSE); });
      m_bWaiting = TRUE;
      return TRUE;
    }
  }

  if (m_nStep == 2) {
    m_util.SetInputParamType(0, 0);
    m_bWaiting = TRUE;
    GetSelectedMembers(m_aSelMemb);
    // The selection is read again here because this step is also entered after a pick. Anything
    // but exactly one slab ends the command.
    if (pMemb->FilterByMembType(SlabTypes(), m_aSelMemb) != 1) {
      EndCommand(TRUE, TRUE);
      return TRUE;
    }
    m_clLink.nSlabK = m_aSelMemb.front();
    RunEndRestore();  // the slab filter off: members are picked next
    // The slab is known by its key from here on, so its selection can be dropped before the
    // members are picked.
    UnselectAll(0);
    SetPrompt(edit::Text("IDS_MAIN_CMD_SELECT_LINK_MEMB"));
    m_nStep = 3;
    return TRUE;
  }

  // Step 3: the members to link.
  std::vector<UINT> picked;
  if (GetSelectedMembers(picked) == 0) {
    EndCommand(TRUE, TRUE);
    return TRUE;
  }
  m_util.ResetViewSelectMode();
  m_clLink.aKeys.clear();
  const UINT nSlab = m_clLink.nSlabK;
  // The slab was chosen in an earlier call and may be gone by now.
  if (!pMemb->Exist(nSlab)) {
    EndCommand(TRUE, TRUE);
    return TRUE;
  }
  std::vector<UINT> writeKeys;
  std::vector<T_OFFS_D> writeRecs;
  T_OFFS_D slab;
  // A slab without an offset record gets an initialized one, written in the same call as the
  // members, so that the links refer to a slab with a record.
  const bool bNewSlabRecord = !pOffs->Get(nSlab, slab);
  if (bNewSlabRecord) {
    slab.Initialize();
    slab.nLevelType = T_OFFS_D::LEVEL_SLAB;
    writeKeys.push_back(nSlab);
    writeRecs.push_back(slab);
  }
  T_POINT3D normal;
  if (!pMemb->GetSlabNormal(nSlab, normal)) normal = {};
  // The tilt of the slab, as the angle between its normal and the global Z axis, scaled for
  // mathCos below.
  const double angle = CMathFunc::mathCrossAngle(normal, T_POINT3D{0.0, 0.0, 1.0}) * CMathFunc::m_trrad;

  for (UINT k : picked) {
    T_MEMB_D memb;
    if (!pMemb->Get(k, memb)) continue;
    const UINT t = static_cast<UINT>(memb.nMembType);
    if (CClassMemb::IsSlab(t) || CClassMemb::IsFoundation(t) || CClassMemb::IsTruss(t) ||
        memb.nMembType == kCraneGirder || memb.nMembType == CClassMemb::MEMB_OPENING)
      continue;
    T_OFFS_D rec;
    // Starting from the member's own record keeps its other offsets; only the level fields are
    // replaced.
    if (!pOffs->Get(k, rec)) rec.Initialize();
    rec.nLevelType = T_OFFS_D::LEVEL_LINKED;
    // The slab's mode and level values are copied into the member's record along with the key, so
    // the record holds both the link and its effect.
    rec.nLevelMode = slab.nLevelMode;
    rec.nLinkSlabK = nSlab;
    const bool bOneNode = (CClassMemb::IsColumn(t, 0) || CClassMemb::IsWall(t)) && memb.nodes.size() == 1 &&
                          memb.keys2.empty();
    if (slab.nLevelMode == 1 && bOneNode) {
      // A column under a tilted slab reaches the slab's plane along its own axis.
      const double c = std::fabs(CMathFunc::mathCos(angle));
      // Dividing by the cosine turns a distance along the normal into a vertical one: a slab
      // tilted by 60 degrees and moved by 100 gives 100 / 0.5 = 200. For a nearly upright slab the
      // cosine approaches zero, so the plain distance is used instead of a huge quotient.
      rec.dLevelDist = c > CMathFunc::m_NormalZero ? slab.dLevelDist / c : slab.dLevelDist;
      rec.dLevelVecX = 0.0;
      rec.dLevelVecY = 0.0;
      rec.dLevelVecZ = rec.dLevelDist;
    } else {
      rec.dLevelDist = slab.dLevelDist;
      rec.dLevelVecX = slab.dLevelVecX;
      rec.dLevelVecY = slab.dLevelVecY;
      rec.dLevelVecZ = slab.dLevelVecZ;
    }
    m_clLink.aKeys.push_back(k);
    writeKeys.push_back(k);
    writeRecs.push_back(rec);
  }
  // The slab's own new record doesn't count as work. If each picked member was passed over,
  // writeKeys holds 1 key against nOwn = 1 and nothing is written.
  const size_t nOwn = bNewSlabRecord ? 1 : 0;
  if (writeKeys.size() > nOwn && pOffs->TR_Add(writeKeys, writeRecs, 0)) edit::ClearModelSelection();
  return finish();
}

// A picked slab frees the members linked to it, and a picked linked member frees just itself.
int CCommandHelper::CmdEditUnlink(const std::string* /*text*/) {
  DB_CDataBase* pDB = edit::ModelDB();
  if (!AfxGetMainWnd() || !CDBDoc::m_pDBDoc || !pDB) return FALSE;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassOffs* pOffs = pDB->GetTable<CClassOffs>();
  if (!pMemb || !pOffs) return FALSE;
  auto finish = [this] {
    edit::EndEdit(*this);
    m_clLink.Reset();
    return TRUE;
  };

  if (m_nStep == 0) m_nStep = 1;
  if (m_nStep == 1) {
    I_ModelBase* pView = I_ModelBase::GetCurMySelfST();
    // This list only decides whether to prompt; the members to unlink are read again into picked
    // below.
    if (pView) pView->GetSelectedMembers(m_aSelMemb, 1);
    m_nStep = 2;
    if (m_aSelMemb.empty()) {
      SetPrompt(edit::Text("IDS_MAIN_CMD_SELECT_UNLINK_MEMB"));
      m_bWaiting = TRUE;
      return TRUE;
    }
  }

  std::vector<UINT> picked;
  if (GetSelectedMembers(picked) == 0) {
    EndCommand(TRUE, TRUE);
    return TRUE;
  }
  m_util.ResetViewSelectMode();
  m_clLink.mapKeys1.clear();
  m_clLink.mapKeys2.clear();
  m_clLink.aKeys = picked;
  // Sorts the pick into two sets: mapKeys1 for slabs with a level of their own, mapKeys2 for
  // linked members. Only the keys matter, and members that fit neither are ignored.
  for (UINT k : picked) {
    T_OFFS_D rec;
    if (!pOffs->Get(k, rec)) continue;
    if (CClassMemb::IsSlab(static_cast<UINT>(pMemb->GetMembType(k))) && rec.nLevelType == T_OFFS_D::LEVEL_SLAB)
      m_clLink.mapKeys1[k] = 1;
    if (rec.nLevelType == T_OFFS_D::LEVEL_LINKED) m_clLink.mapKeys2[k] = 1;
  }
  if (m_clLink.mapKeys1.empty() && m_clLink.mapKeys2.empty()) return finish();

  std::vector<UINT> all, delKeys, modKeys;
  std::vector<T_OFFS_D> modRecs;
  // A link is stored on the member's side only, so finding what hangs on a slab takes a pass over
  // all members.
  pMemb->GetKeyList(all);
  for (UINT k : all) {
    T_OFFS_D rec;
    if (!pOffs->Get(k, rec) || rec.nLevelType != T_OFFS_D::LEVEL_LINKED) continue;
    // With slab 10 picked, members whose nLinkSlabK is 10 are freed; a member linked to slab 11 is
    // freed only if it, or slab 11, was picked too.
    if (!m_clLink.mapKeys1.count(rec.nLinkSlabK) && !m_clLink.mapKeys2.count(k)) continue;
    // Without another offset the record has nothing left to hold and is deleted. Otherwise only
    // its level fields are reset and the offset stays.
    if (rec.nOffsType == T_OFFS_D::OFFS_NONE) {
      delKeys.push_back(k);
      continue;
    }
    rec.nLevelType = T_OFFS_D::LEVEL_NONE;
    rec.nLevelMode = 0;
    rec.dLevelDist = 0.0;
    rec.nLinkSlabK = 0;
    rec.dLevelVecX = rec.dLevelVecY = rec.dLevelVecZ = 0.0;
    modKeys.push_back(k);
    modRecs.push_back(rec);
  }
  if (delKeys.empty() && modKeys.empty()) return finish();

  CDBCommand cmd(pDB);
  cmd.SetCmd("Disconnect Link", 1, 0, 1, CClassOffs::UR_OFFS_CMD);
  if (!pDB->BeginCommand(&cmd)) return FALSE;
  // Deletions and changes share one command, and the first one that fails cancels it for all
  // members.
  for (UINT k : delKeys)
    if (!pOffs->PrivateDel(k)) {
      pDB->CancelCommand(&cmd);
      return FALSE;
    }
  for (size_t i = 0; i < modKeys.size(); ++i)
    if (!pOffs->PrivateModify(modKeys[i], modRecs[i])) {
      pDB->CancelCommand(&cmd);
      return FALSE;
    }
  if (pDB->CommitCommand(&cmd)) ClearSelection();
  return finish();
}
