// The edits of the member attribute panel that change attribute records and member fields:
// beta angles, end releases, stiffness factors, colours and transparency, and the supports of
// nodes, and the names of members and nodes. Each one reads the selected row, compares with the records and writes only what
// differs.
#include <algorithm>
#include <cmath>

#include "attrlabels.h"
#include "attrmembtypes.h"
#include "attrrecwrite.h"
#include "membattrdockdlg.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/strparser.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemg.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"

using namespace attrtext;

namespace {

// Lengths closer than this count as equal. ApplyJEndDepth also uses it as the smallest depth it
// accepts, so 0 and negative input are refused there.
constexpr double kZeroTol = 1e-12;

// Scans every group of the table and stops at the first truss set whose member list holds the key.
// A null table answers false, so the caller then treats the member as belonging to no truss set.
bool InTrussSet(const CClassMemg* pMemg, UINT nMembK) {
  if (!pMemg) return false;
  for (const auto& [k, g] : pMemg->GetRecords())
    if (g.nKind == T_MEMG_D::KIND_TRUSS_SET && std::find(g.membs.begin(), g.membs.end(), nMembK) != g.membs.end())
      return true;
  return false;
}

// Exactly n numbers of a typed list.
bool ReadFactors(const std::string& text, size_t n, std::vector<double>& values) {
  // The count matters as much as the parse: two numbers typed for a record of three factors are
  // refused, and so are four.
  return CStrParser::GetUEDistance(text, values) && values.size() == n;
}

}  // namespace

// Finds the handler by its name in a table of member function pointers. A known name returns true
// even when the selection is empty, so false means only that the operation is not one of these. A
// new record edit needs its line in the table to be reached from here.
bool CMembAttrDockDlg::ApplyRecordOperation(const std::string& op) {
  static const std::pair<const char*, void (CMembAttrDockDlg::*)()> ops[] = {
      {"ApplySection", &CMembAttrDockDlg::ApplySection},
      {"ApplyMaterial", &CMembAttrDockDlg::ApplyMaterial},
      {"ApplyUnitWeight", &CMembAttrDockDlg::ApplyUnitWeight},
      {"ApplyStepCount", &CMembAttrDockDlg::ApplyStepCount},
      {"ApplyPileCount", &CMembAttrDockDlg::ApplyPileCount},
      {"ApplyPileRowsLeft", &CMembAttrDockDlg::ApplyPileRowsLeft},
      {"ApplyPileRowsRight", &CMembAttrDockDlg::ApplyPileRowsRight},
      {"ApplyCrane", &CMembAttrDockDlg::ApplyCrane},
      {"ApplyRibDirection", &CMembAttrDockDlg::ApplyRibDirection},
      {"ApplySupportFlag", &CMembAttrDockDlg::ApplySupportFlag},
      {"ApplyBetaAngle", &CMembAttrDockDlg::ApplyBetaAngle},
      {"ApplyJEndDepth", &CMembAttrDockDlg::ApplyJEndDepth},
      {"ApplyLevelDiff", &CMembAttrDockDlg::ApplyLevelDiff},
      {"ApplyEndRelease", &CMembAttrDockDlg::ApplyEndRelease},
      {"ApplyFrameStiffFactor", &CMembAttrDockDlg::ApplyFrameStiffFactor},
      {"ApplyWallStiffFactor", &CMembAttrDockDlg::ApplyWallStiffFactor},
      {"ApplySlabStiffFactor", &CMembAttrDockDlg::ApplySlabStiffFactor},
      {"ApplyMomentRedist", &CMembAttrDockDlg::ApplyMomentRedist},
      {"ApplyEffLengthFactor", &CMembAttrDockDlg::ApplyEffLengthFactor},
      {"ApplyUnbracedLength", &CMembAttrDockDlg::ApplyUnbracedLength},
      {"ApplySlenderLimit", &CMembAttrDockDlg::ApplySlenderLimit},
      {"ApplyRebarDirection", &CMembAttrDockDlg::ApplyRebarDirection},
      {"ApplySlabRebarType", &CMembAttrDockDlg::ApplySlabRebarType},
      {"ApplyMembColor", &CMembAttrDockDlg::ApplyMembColor},
      {"ApplyBorderColor", &CMembAttrDockDlg::ApplyBorderColor},
      {"ApplyTransparency", &CMembAttrDockDlg::ApplyTransparency},
      {"ApplySupportCond", &CMembAttrDockDlg::ApplySupportCond},
      {"ApplyMembName", &CMembAttrDockDlg::ApplyMembName},
      {"ApplyNodeName", &CMembAttrDockDlg::ApplyNodeName},
  };
  for (const auto& [name, fn] : ops)
    if (op == name) {
      // Handlers count on this check. ApplyEndRelease reads m_keys[0] and ApplySection reads
      // m_membs[0] after comparing no more than the sizes of the two lists, so calling them
      // directly with an empty selection would read past the end.
      if (!m_keys.empty()) (this->*fn)();
      return true;
    }
  return false;
}

// ---- Beta angle ----------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyBetaAngle() {
  double v = 0.0;
  // m_membs and m_keys run in parallel, record i belonging to key i. When the sizes differ the
  // records cannot be matched to keys, so nothing is written.
  if (m_membs.size() != m_keys.size() || !GetCurSelNumber(v)) return;
  // One differing member is enough to go on, and then the whole selection is written. If all of
  // them already have the angle, no command is opened.
  if (std::none_of(m_membs.begin(), m_membs.end(), [v](const T_MEMB_D& m) { return m.dAngle != v; })) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(m_pMemb), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  if (!cmd.Begin()) return;
  for (T_MEMB_D& m : m_membs) m.dAngle = v;
  BOOL bOk = m_pMemb->TR_Modify(m_keys, m_membs);
  // The connected-beam check runs only after the members are written and inside the same command.
  // If it fails, bOk turns false and the new angles are cancelled too.
  if (CClassMemg* pMemg = Table<CClassMemg>(); bOk && pMemg) bOk = pMemg->CheckConnectBeam_DataChange(m_keys);
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- J-end depth and level difference -----------------------------------------------------

void CMembAttrDockDlg::ApplyJEndDepth() {
  // Sets the depth at the J end of beams and keeps the taper flag of the MBTP record in step with
  // it. With a section depth of 600, typing 400 stores 400 and sets nTapered to 1. Typing 600
  // stores 0 and clears the flag, and typing 700 is refused for that member. The type test looks
  // at the first member's type alone.
  CClassMbtp* pMbtp = Table<CClassMbtp>();
  CClassSect* pSect = Table<CClassSect>();
  double v = 0.0;
  if (!CClassMemb::IsBeam(static_cast<UINT>(FirstType()), 0) || !pMbtp || !pSect || m_membs.size() != m_keys.size() ||
      !GetCurSelLength(v))
    return;
  if (v < kZeroTol) {
    AfxMessageBox(kMsgDepthNotPositive);
    return;
  }
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(m_pMemb), 2, 0, 0, 0);
  if (!cmd.Begin()) return;
  std::vector<UINT> keys;
  std::vector<T_MEMB_D> recs;
  BOOL bOk = TRUE;
  for (size_t i = 0; i < m_keys.size(); ++i) {
    T_MEMB_D& m = m_membs[i];
    // Members that already hold the typed depth drop out here, before their section or MBTP record
    // is read.
    if (std::fabs(m.dJEndHeight - v) < kZeroTol) continue;
    m.dJEndHeight = v;
    T_MBTP_D a;
    T_SECT_D sect;
    // Both records are needed to judge the depth, so a member lacking either one is left out of
    // the write. Its changed copy in m_membs is not passed on, because only recs goes to
    // TR_Modify.
    if (!pMbtp->Get(m.nMbtpK, a) || !pSect->Get(m.nSectK, sect)) continue;
    const double depth = sect.dSize[0];
    // The test is one-sided with a tolerance, so a depth equal to the section's passes and reaches
    // the branch that clears the taper. A refused member shows its message and the loop goes on
    // with the next one.
    if (v - depth > kZeroTol) {
      AfxMessageBox(kMsgDepthAboveSection);
      continue;
    }
    const double d = std::fabs(depth - v);
    // A beam can be tapered by its flag or by its member type. In both cases a smaller depth needs
    // no flag change, so neither branch below runs, yet the member is still queued with its new
    // depth.
    const bool bTapered = a.nTapered != 0 || attrtypes::IsTaperedBeam(static_cast<UINT>(m.nMembType));
    if (d > kZeroTol && !bTapered) {
      a.nTapered = 1;
      // The call stands left of && so that it runs even after an earlier failure. With the
      // operands swapped, the first failure would skip the remaining writes.
      bOk = pMbtp->PrivateModify(m.nMbtpK, a) && bOk;
    } else if (d < kZeroTol) {
      a.nTapered = 0;
      // Zero stands for a J end as deep as the section itself, so the typed value is not kept once
      // the taper flag is cleared.
      m.dJEndHeight = 0.0;
      bOk = pMbtp->PrivateModify(m.nMbtpK, a) && bOk;
    }
    keys.push_back(m_keys[i]);
    recs.push_back(m);
  }
  // If every member was skipped, keys is empty, TR_Modify is not called and the command is
  // cancelled. A failed flag write cancels as well, even when the members themselves were written.
  if (!keys.empty() && m_pMemb->TR_Modify(keys, recs) && bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// Stores the level difference of beams and sets or clears nStepped to match. With a tolerance t of
// 0.001, typing 0.05 sets the flag unless the type is a two-line beam, and typing 0.0005 clears
// it. When neither condition holds, the flag stays as it was.
void CMembAttrDockDlg::ApplyLevelDiff() {
  CClassMbtp* pMbtp = Table<CClassMbtp>();
  double v = 0.0;
  if (!CClassMemb::IsBeam(static_cast<UINT>(FirstType()), 0) || !pMbtp || m_membs.size() != m_keys.size() ||
      !GetCurSelLength(v))
    return;
  const double t = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(m_pMemb), 2, 0, 0, 0);
  if (!cmd.Begin()) return;
  bool bChanged = false;
  BOOL bOk = TRUE;
  for (T_MEMB_D& m : m_membs) {
    // The field is compared at kZeroTol and not at t, so a value below t is still stored as typed
    // although it clears the flag.
    if (std::fabs(m.dLevelDiff - v) < kZeroTol) continue;
    m.dLevelDiff = v;
    bChanged = true;
    T_MBTP_D a;
    // Without an MBTP record only the flag is skipped. The new level difference is still written,
    // because bChanged is already set and the whole of m_membs is passed on. ApplyJEndDepth
    // differs here and leaves such a member out.
    if (!pMbtp->Get(m.nMbtpK, a)) continue;
    if (v > t && !attrtypes::IsTwoLineBeam(static_cast<UINT>(m.nMembType))) {
      a.nStepped = 1;
      bOk = pMbtp->PrivateModify(m.nMbtpK, a) && bOk;
    } else if (std::fabs(v) < t) {
      a.nStepped = 0;
      bOk = pMbtp->PrivateModify(m.nMbtpK, a) && bOk;
    }
  }
  if (bChanged && m_pMemb->TR_Modify(m_keys, m_membs) && bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- End releases --------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyEndRelease() {
  // Turns the chosen label into a release record, then adds, changes or deletes the record of each
  // key. The labels are compared as loaded from the message table, so the row must show exactly
  // those texts. Any other text ends the edit before a command is opened.
  CClassFrls* pFrls = Table<CClassFrls>();
  const int nRow = m_list.GetCurSel();
  if (!pFrls || nRow < 0 || m_membs.empty()) return;
  // The first member decides: if it belongs to a truss set, the edit is refused outside truss edit
  // mode, and the message carries that member's number.
  if (InTrussSet(Table<CClassMemg>(), m_keys[0]) && !IsTrussEditMode()) {
    GMsgOutNF(
        SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_DB_ERROR_MEMB_TRUSS_SET_d"), {std::to_string(m_membs[0].nNo)}));
    return;
  }
  const std::string text = m_list.GetItem(nRow).GetValueText();
  T_FRLS_D rec;
  bool bAuto = false, bAlways = false;
  if (text == CMsgDll::pfuncLoadStr("IDS_MAIN_RELEASE_PP")) {
    rec.nRelI[4] = rec.nRelI[5] = rec.nRelJ[4] = rec.nRelJ[5] = 1;
  } else if (text == CMsgDll::pfuncLoadStr("IDS_MAIN_RELEASE_PF")) {
    rec.nRelI[4] = rec.nRelI[5] = 1;
  } else if (text == CMsgDll::pfuncLoadStr("IDS_MAIN_RELEASE_FP")) {
    rec.nRelJ[4] = rec.nRelJ[5] = 1;
  } else if (text == CMsgDll::pfuncLoadStr("IDS_MAIN_RELEASE_FF")) {
    // FF leaves rec at its defaults, which is also what a missing record is compared as. bAlways
    // gets past that comparison, so FF is stored as a record of its own and stays distinct from
    // AT, which means having no record.
    bAlways = true;
  } else if (text == CMsgDll::pfuncLoadStr("IDS_MAIN_RELEASE_AT")) {
    bAuto = true;
  } else {
    return;
  }
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(pFrls), 2, 0, 1, CClassFrls::UR_FRLS_CMD);
  if (!cmd.Begin()) return;
  bool bChanged = false;
  BOOL bOk = TRUE;
  for (UINT k : m_keys) {
    const T_FRLS_D* pCur = pFrls->Find(k);
    // AT is stored as the absence of a record, so an existing one is deleted. A member without one
    // falls through to the comparison below, where default equals default and nothing is written.
    if (pCur && bAuto) {
      bOk = pFrls->PrivateDel(k) && bOk;
      bChanged = true;
      continue;
    }
    if ((pCur ? *pCur : T_FRLS_D{}) == rec && !bAlways) continue;
    bOk = (pCur ? pFrls->PrivateModify(k, rec) : pFrls->PrivateAdd(k, rec)) && bOk;
    bChanged = true;
  }
  if (bChanged && bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Stiffness factors ---------------------------------------------------------------------

namespace {

// The factors typed in the row, written as one record for every key whose record differs.
template <class TABLE>
void WriteFactors(DB_CDataBase* pDB, TABLE* p, const std::vector<UINT>& keys, const std::string& text) {
  using REC = typename TABLE::Record;
  // The length of dFactor in the record type sets how many numbers the row must hold, which lets
  // one body serve the frame, wall and slab tables. A null table or unreadable text ends here
  // without a write.
  REC rec{};
  std::vector<double> values;
  if (!p || !ReadFactors(text, rec.dFactor.size(), values)) return;
  std::copy(values.begin(), values.end(), rec.dFactor.begin());
  std::vector<UINT> changed;
  for (UINT k : keys) {
    const REC* pCur = p->Find(k);
    // A missing record counts as the default one, so typing the default factors for a member that
    // has none adds nothing.
    if (!((pCur ? *pCur : REC{}) == rec)) changed.push_back(k);
  }
  // One record goes with the whole key list here, while the other edits pass one record per key.
  if (!changed.empty()) attrwrite::ReplaceRecords(pDB, p, changed, std::vector<REC>{rec});
}

}  // namespace

// This and the two methods below differ only in their table. They pass it on unchecked, since
// WriteFactors tests it for null.
void CMembAttrDockDlg::ApplyFrameStiffFactor() {
  if (const int i = m_list.GetCurSel(); i >= 0)
    WriteFactors(m_pDB, Table<CClassFrsf>(), m_keys, m_list.GetItem(i).strText);
}

void CMembAttrDockDlg::ApplyWallStiffFactor() {
  if (const int i = m_list.GetCurSel(); i >= 0)
    WriteFactors(m_pDB, Table<CClassWssf>(), m_keys, m_list.GetItem(i).strText);
}

void CMembAttrDockDlg::ApplySlabStiffFactor() {
  if (const int i = m_list.GetCurSel(); i >= 0)
    WriteFactors(m_pDB, Table<CClassSssf>(), m_keys, m_list.GetItem(i).strText);
}

// ---- Colours and transparency --------------------------------------------------------------

void CMembAttrDockDlg::ApplyColorRecord(const std::function<bool(T_MCOR_D& r, bool bHad)>& fn) {
  // Shared by the three colour edits. For each key fn edits a copy of the record and returns
  // whether to write it, and bHad tells it whether a record exists. A member with nothing in use
  // has no record: clearing the fill deletes one whose edge and transparency are also unused, but
  // only modifies one whose edge is in use.
  CClassMcor* pMcor = Table<CClassMcor>();
  if (!pMcor) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_CHANGE") + pMcor->GetDataName(), 1, 0, 1, CClassMcor::UR_MCOR_CMD);
  // A step that does not open writes nothing, as everywhere else.
  if (!cmd.Begin()) return;
  BOOL bOk = TRUE;
  for (UINT k : m_keys) {
    const T_MCOR_D* pCur = pMcor->Find(k);
    // Working on a copy leaves the table's own record alone until the write below.
    T_MCOR_D r = pCur ? *pCur : T_MCOR_D{};
    if (!fn(r, pCur != nullptr)) continue;
    const bool bKeep = r.dFillUse != 0.0 || r.dEdgeUse != 0.0 || r.dTransUse != 0.0;
    if (pCur)
      bOk = (bKeep ? pMcor->PrivateModify(k, r) : pMcor->PrivateDel(k)) && bOk;
    else if (bKeep)
      bOk = pMcor->PrivateAdd(k, r) && bOk;
  }
  if (bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// Sets or clears the fill of the members through ApplyColorRecord.
void CMembAttrDockDlg::ApplyMembColor() {
  const int i = m_list.GetCurSel();
  if (i < 0 || m_list.GetItem(i).nKind != T_PROP2_ITEM::COLOR) return;
  const UINT c = m_list.GetItem(i).nColor;
  ApplyColorRecord([c](T_MCOR_D& r, bool bHad) {
    // No colour turns the fill off but leaves the stored colour value in place. Returning bHad
    // skips members without a record, which have nothing to turn off.
    if (c == kNoColor) {
      r.dFillUse = 0.0;
      return bHad;
    }
    r.dFillColor = static_cast<double>(c);
    // Only an unused fill is switched to 1.0; a use value that is already nonzero is kept.
    if (r.dFillUse == 0.0) r.dFillUse = 1.0;
    return true;
  });
}

// Works as ApplyMembColor does, on the edge fields. Fill and transparency pass through unchanged,
// and they also decide whether a record with its edge cleared survives.
void CMembAttrDockDlg::ApplyBorderColor() {
  const int i = m_list.GetCurSel();
  if (i < 0 || m_list.GetItem(i).nKind != T_PROP2_ITEM::COLOR) return;
  const UINT c = m_list.GetItem(i).nColor;
  ApplyColorRecord([c](T_MCOR_D& r, bool bHad) {
    if (c == kNoColor) {
      r.dEdgeUse = 0.0;
      return bHad;
    }
    r.dEdgeColor = static_cast<double>(c);
    if (r.dEdgeUse == 0.0) r.dEdgeUse = 1.0;
    return true;
  });
}

void CMembAttrDockDlg::ApplyTransparency() {
  const int i = m_list.GetCurSel();
  if (i < 0) return;
  const std::string text = m_list.GetItem(i).GetValueText();
  if (text == kVarious) return;
  // The overall choice drops the member's own transparency. If fill and edge are unused too,
  // ApplyColorRecord deletes the record.
  if (text == kOverall) {
    ApplyColorRecord([](T_MCOR_D& r, bool bHad) {
      r.dTransUse = 0.0;
      return bHad;
    });
    return;
  }
  double v = 0.0;
  if (!CStrParser::GetFloatNumber(text, v)) return;
  // The row is typed in percent and stored as a fraction: 35 becomes 0.35, 150 is held at 1.0 and
  // -5 at 0.
  const double t = std::clamp(v, 0.0, 100.0) * 0.01;
  ApplyColorRecord([t](T_MCOR_D& r, bool) {
    r.dTransparency = t;
    r.dTransUse = 1.0;
    return true;
  });
}

// ---- Supports ------------------------------------------------------------------------------

void CMembAttrDockDlg::ApplySupportCond() {
  // Here m_keys are looked up in the support table, and m_membs is not used. Each label maps to a
  // fixed strFix text, the free label leaves rec at its defaults, and other text ends the edit.
  CClassSpts* pSpts = Table<CClassSpts>();
  const int nRow = m_list.GetCurSel();
  if (!pSpts || nRow < 0) return;
  const std::string text = m_list.GetItem(nRow).GetValueText();
  T_SPTS_D rec;
  if (text == kSupportFixed)
    rec.strFix = "111111";
  else if (text == kSupportHinge)
    rec.strFix = "111000";
  else if (text == kSupportRoller)
    rec.strFix = "001000";
  else if (text != kSupportFree)
    return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(pSpts), 2, 0, 1, CClassSpts::UR_SPTS_CMD);
  if (!cmd.Begin()) return;
  bool bChanged = false;
  BOOL bOk = TRUE;
  for (UINT k : m_keys) {
    const T_SPTS_D* pCur = pSpts->Find(k);
    const T_SPTS_D cur = pCur ? *pCur : T_SPTS_D{};
    // Springs are compared as well, so a node with the same strFix but other springs is still
    // rewritten, and its springs return to the defaults in rec. A node without a record that is
    // set free needs no write.
    if (cur.strFix == rec.strFix && cur.dSpring == rec.dSpring) continue;
    bOk = (pCur ? pSpts->PrivateModify(k, rec) : pSpts->PrivateAdd(k, rec)) && bOk;
    bChanged = true;
  }
  if (bChanged && bOk)
    cmd.Commit();
  else
    cmd.Cancel();
}

// ---- Names ---------------------------------------------------------------------------------

void CMembAttrDockDlg::ApplyMembName() {
  const int i = m_list.GetCurSel();
  if (i < 0 || m_membs.size() != m_keys.size()) return;
  const std::string name = m_list.GetItem(i).GetValueText();
  // The text for mixed values must not become a name, so it ends the edit and the members keep
  // their different names.
  if (name == kVarious) return;
  if (std::none_of(m_membs.begin(), m_membs.end(), [&](const T_MEMB_D& m) { return m.strName != name; })) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(m_pMemb), 2, 0, 0, CClassMemb::UR_MEMB_CMD);
  if (!cmd.Begin()) return;
  for (T_MEMB_D& m : m_membs) m.strName = name;
  if (m_pMemb->TR_Modify(m_keys, m_membs))
    cmd.Commit();
  else
    cmd.Cancel();
}

// The keys are node keys here, so the records are read afresh from the node table and m_membs
// plays no part. Nodes that are missing or already have the name are left out, and the command is
// opened only once something remains to write.
void CMembAttrDockDlg::ApplyNodeName() {
  CClassPont* pPont = m_pDB->GetClassPont();
  const int i = m_list.GetCurSel();
  if (!pPont || i < 0) return;
  const std::string name = m_list.GetItem(i).GetValueText();
  if (name == kVarious) return;
  std::vector<UINT> keys;
  std::vector<T_PONT_D> recs;
  for (UINT k : m_keys) {
    T_PONT_D p;
    if (!pPont->Get(k, p) || p.strName == name) continue;
    p.strName = name;
    keys.push_back(k);
    recs.push_back(p);
  }
  if (keys.empty()) return;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd(attrwrite::ModifyName(pPont), 2, 0, 0, CClassPont::UR_PONT_CMD);
  if (!cmd.Begin()) return;
  if (pPont->TR_Modify(keys, recs))
    cmd.Commit();
  else
    cmd.Cancel();
}
