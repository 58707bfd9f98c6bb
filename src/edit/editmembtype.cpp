// BR, CR, HS, RF, TR, TP and CCW: the structural roles of members kept in their member-type
// records, each set or cleared for the selected members in one step.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classloadctrl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmemg.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/edit/editmembtype.h"

namespace {

// Turns a message key into a std::string, so callers can join it with other text or pass it to
// FormatMembNo.
std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// The command's type filter (empty: none), its first prompt and what it does to a record.
struct T_MBTP_COMMAND {
  // The command number is the lookup key of the table and also selects the case in the record
  // switch of RunMembTypeCommand, so a new entry needs a case there too.
  UINT nID;
  const char* firstPrompt;
  std::vector<int> filter;
  bool bReverseOrder;  // members handled from the last selected to the first
};
// HS, RF, TP and CCW narrow the selection by type before any record is read. CR and TR have no
// filter and rely on the nKind tests in the switch, while BR passes its member keys straight to
// the table methods.
const T_MBTP_COMMAND kCommands[] = {
    {175, "IDS_MAIN_SPRS_WPRS_MEMB_SELECT", {}, false},
    {183, "IDS_MAIN_CANTILEVER_BEAM_SELECT", {}, false},
    {196, "IDS_MAIN_HORI_SUPPORT_BEAM_SELECT", {201, 205}, false},
    {200, "IDS_MAIN_ROOF_SLAB_SELECT", {301, 314, 315, 316}, true},
    {182, "IDS_MAIN_TRANSFER_GIRDER_SELECT", {}, false},
    {202, "IDS_MAIN_TRANSFER_SLAB_SELECT", {301}, false},
    {203, "IDS_MAIN_CORE_WALL_SELECT", {202}, false},
};

// The result points into the static table, so it stays valid after the call. An unknown number
// gives nullptr, which RunMembTypeCommand answers with 0 before touching the command's step.
const T_MBTP_COMMAND* FindCommand(UINT nID) {
  for (const T_MBTP_COMMAND& c : kCommands)
    if (c.nID == nID) return &c;
  return nullptr;
}

}  // namespace

// Only the first "%d" is replaced, so "Beam %d" with 12 becomes "Beam 12"; a text without the mark
// comes back unchanged.
std::string FormatMembNo(const std::string& text, UINT nNo) {
  std::string out = text;
  if (const size_t at = out.find("%d"); at != std::string::npos) out.replace(at, 2, std::to_string(nNo));
  return out;
}

// The option is read from record 1 of its table. A null database, a missing table or an unreadable
// record all count as off.
BOOL IsGroundLoadOn(DB_CDataBase* pDB) {
  const CClassLcug* pLcug = pDB ? pDB->GetTable<CClassLcug>() : nullptr;
  T_LCUG_D rec;
  return pLcug && pLcug->Get(1, rec) && rec.bGroundLoad != 0 ? TRUE : FALSE;
}

// Step 1 reads the selection and step 2 applies value 1. The answer "R" leads to step 3, which
// applies 0, and for BR the answer "C" leads to step 4, which reverses the pressure direction. A
// call that has to wait for the user returns 1 and the next call resumes at the stored step; a
// call with members already selected runs straight through.
int RunMembTypeCommand(CCommandHelper& h, UINT nID, const std::string* text, std::vector<UINT>& keys) {
  const T_MBTP_COMMAND* pCmd = FindCommand(nID);
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  if (!pCmd || !pDB) return 0;
  CClassMemb* pMemb = pDB->GetClassMemb();
  CClassMbtp* pMbtp = pDB->GetTable<CClassMbtp>();
  if (!pMemb || !pMbtp) return 0;
  const bool bBR = nID == 175;
  if (h.GetStep() == 0) h.SetStep(1);
  if (h.GetStep() == 1) {
    if (bBR && !IsGroundLoadOn(pDB)) {
      // Every later answer would show the message again: the command ends here.
      AfxMessageBoxKey("IDS_MAIN_ERR_SPRS_WPRS_OPTION_NEED");
      h.EndCommand(FALSE, FALSE);
      return 0;
    }
    // Returning here leaves the command at step 1, so the next call repeats the checks and reads
    // the selection again.
    if (!I_ModelBase::GetCurMySelfST()) return 0;
    h.GetSelectedMembers(keys);
    h.SetStep(2);
    if (keys.empty()) {
      h.SetPrompt(Text(pCmd->firstPrompt));
      h.SetWaiting(TRUE);
      return 1;
    }
    // Without this, an "R" passed along with the first call would be taken as an answer and open
    // another selection instead of applying value 1.
    text = nullptr;  // a pre-selection is applied at once
  }
  const std::string answer = text ? *text : std::string();
  if (h.GetStep() == 2 && (answer == "R" || (bBR && answer == "C"))) {
    h.SetPrompt(Text("IDS_MAIN_SELECT_MEMBER"));
    h.SetStep(answer == "R" ? 3 : 4);
    h.SetWaiting(TRUE);
    return 1;
  }
  // Keys already gathered are kept; the view's selection is read only when the list is empty. If
  // it is still empty afterwards, the command ends without a change.
  if (keys.empty()) h.GetSelectedMembers(keys);
  if (keys.empty()) {
    h.EndCommand(TRUE, TRUE);
    return 1;
  }
  // The filter narrows keys in place, so everything below, including the connection check, sees
  // only the accepted types.
  if (!pCmd->filter.empty() && pMemb->FilterByMembType(pCmd->filter, keys) == 0) {
    if (nID == 196) GMsgOutNF(Text("IDS_MAIN_ERR_HORI_SUPPORT_BEAM_NO"));
    h.EndCommand(TRUE, TRUE);
    return 1;
  }
  h.SetWaiting(FALSE);
  h.ResetViewSelectMode();
  // Step 2 gives 1 (set) and step 3 gives 0 (clear). Step 4 belongs to BR alone, which does not
  // use this value.
  const int nValue = h.GetStep() == 2 ? 1 : 0;

  std::vector<UINT> mbtpKeys;
  std::vector<T_MBTP_D> recs;
  if (!bBR) {
    // A copy is reversed so that keys stays in selection order. For RF, members 4, 7, 9 are
    // handled as 9, 7, 4, and their records and history lines follow that order.
    std::vector<UINT> order = keys;
    if (pCmd->bReverseOrder) std::reverse(order.begin(), order.end());
    for (UINT k : order) {
      const T_MEMB_D* pm = pMemb->Find(k);
      const UINT nMbtpK = pMemb->GetSubMembTypeKey(k);
      T_MBTP_D r;
      // A member whose record cannot be read is left out: an empty record would wipe it.
      if (!pm || !pMbtp->Get(nMbtpK, r)) continue;
      const std::string no = std::to_string(pm->nNo);
      bool bRefused = false;
      // A record whose kind does not suit the command passes through unchanged and is still
      // written back; only bRefused keeps a member out of the write.
      switch (nID) {
        case 183:  // CR
          if (r.nKind == T_MBTP_D::KIND_BEAM || r.nKind == T_MBTP_D::KIND_SLAB) r.nCantilever = nValue;
          break;
        case 196:  // HS
          if (!pMemb->IsSteel(k)) {
            GMsgOutNF(FormatMembNo(Text("IDS_MAIN_ERR_HORI_SUPPORT_BEAM_MATL_d"), pm->nNo));
            bRefused = true;
          } else if (r.nKind == T_MBTP_D::KIND_BEAM) {
            r.nHoriSupportBeam = nValue;
          }
          break;
        case 200:  // RF
          // A slab that is already a transfer slab is refused for setting and for clearing alike,
          // with a history line naming the member.
          if (r.nKind == T_MBTP_D::KIND_SLAB && r.nTransfer == 1) {
            h.AddHistoryLine("전이 슬래브(부재번호: " + no + ")는 지붕 슬래브로 지정/해제 할 수 없습니다.");
            bRefused = true;
          } else if (r.nKind == T_MBTP_D::KIND_SLAB) {
            r.nRoof = nValue;
          }
          break;
        case 182:  // TR
          if (r.nKind == T_MBTP_D::KIND_BEAM) {
            r.nTransfer = nValue;
          } else if (r.nKind == T_MBTP_D::KIND_SLAB) {
            // The first test that holds names the reason, so the order matters: a type 314 slab
            // with nRoof 1 is reported by its type, not as a roof slab. A null result means that
            // nothing stands against the change.
            const char* what = pm->nMembType == 315   ? "데크슬래브"
                               : pm->nMembType == 314 ? "사용자슬래브"
                               : r.nRoof == 1         ? "지붕슬래브"
                               : r.nValue != 0        ? "계단부재"
                                                      : nullptr;
            if (what) {
              h.AddHistoryLine(std::string(what) + "(부재번호: " + no + ")는 전이부재 지정/해제 할 수 없습니다.");
              bRefused = true;
            } else {
              r.nTransfer = nValue;
            }
          }
          break;
        case 202:  // TP
          if (r.nKind == T_MBTP_D::KIND_SLAB) r.nTransfer = nValue;
          break;
        case 203:  // CCW
          if (r.nKind == T_MBTP_D::KIND_WALL) r.nCoreWall = nValue;
          break;
        default:
          break;
      }
      if (bRefused) continue;
      // The two arrays run in parallel: entry i of recs is written to entry i of mbtpKeys, so both
      // must grow together.
      mbtpKeys.push_back(nMbtpK);
      recs.push_back(r);
    }
    if (mbtpKeys.empty()) {
      if (nID == 196) return 0;  // every beam refused: the command stays at its step
      h.EndCommand(TRUE, TRUE);
      return 1;
    }
  }

  BOOL bOk = TRUE;
  if (nID == 196 || (bBR && h.GetStep() == 4)) {
    // Written without a step of their own: each table write is its own undo step.
    bOk = bBR ? pMbtp->TR_ReverseBasementMemberPresDir(keys) : pMbtp->TR_Modify(mbtpKeys, recs);
  } else {
    // The step is opened before the first write, so the record change and the connection check are
    // undone together. If it cannot be opened, nothing has been written and the command keeps its
    // step.
    CDBCommand cmd(pDB);
    cmd.SetCmd(Text("IDS_DB_MODIFY") + pMbtp->GetDataName(), 2, 0, 1, CClassMbtp::UR_MBTP_CMD);
    if (!pDB->BeginCommand(&cmd)) return 0;
    CClassMemg* pMemg = pDB->GetTable<CClassMemg>();
    if (bBR)
      bOk = pMbtp->TR_AssignBasementMember(keys, h.GetStep() == 3 ? 1 : 0);
    else
      bOk = pMbtp->TR_Modify(mbtpKeys, recs);
    // The check runs after the write, while the step is still open, so that it works on the new
    // records and its failure cancels them too. It is limited to BR, CR and TR.
    if (bOk && (bBR || nID == 183 || nID == 182) && pMemg) bOk = pMemg->CheckConnectBeam_DataChange(keys);
    if (bOk)
      bOk = pDB->CommitCommand(&cmd);
    else
      pDB->CancelCommand(&cmd);
  }
  // After a failed write the selection stays in the view, but the step and prompt are reset either
  // way.
  if (bOk) pDB->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  h.SetStep(0);
  h.ResetPrompt();
  return 1;
}

// This and the six functions below differ only in the number they pass. They share m_aSelMemb,
// which carries the keys from one call of a command to the next.
int CCommandHelper::CmdPropDefBaseMemb(const std::string* text) { return RunMembTypeCommand(*this, 175, text, m_aSelMemb); }
int CCommandHelper::CmdPropCantileverBeam(const std::string* text) {
  return RunMembTypeCommand(*this, 183, text, m_aSelMemb);
}
int CCommandHelper::CmdPropHoriSupportBeam(const std::string* text) {
  return RunMembTypeCommand(*this, 196, text, m_aSelMemb);
}
int CCommandHelper::CmdPropRoofSlab(const std::string* text) { return RunMembTypeCommand(*this, 200, text, m_aSelMemb); }
int CCommandHelper::CmdPropTransferGirder(const std::string* text) {
  return RunMembTypeCommand(*this, 182, text, m_aSelMemb);
}
int CCommandHelper::CmdPropTransferSlab(const std::string* text) {
  return RunMembTypeCommand(*this, 202, text, m_aSelMemb);
}
int CCommandHelper::CmdPropCoreWall(const std::string* text) { return RunMembTypeCommand(*this, 203, text, m_aSelMemb); }
