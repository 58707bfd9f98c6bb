// BA and the soil and water pressure dialog's logic.
#include "src/edit/editsprswprs.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/classgrnd.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelbase.h"
#include "src/command/commandhelper.h"
#include "src/edit/editmembtype.h"

namespace {

CMainSprsWprsDlg*& RunningSlot() {
  static CMainSprsWprsDlg* p = nullptr;
  return p;
}

std::string Number(double v) { return FormatC("%g", v); }

bool IsSlabKindMember(int nType) { return nType == 301 || nType == 315 || nType == 310; }

}  // namespace

CMainSprsWprsDlg::CMainSprsWprsDlg(DB_CDataBase* pDB, const T_SPRS_WPRS_DLG_D& data, const std::vector<UINT>& membs)
    : m_pDB(pDB), m_data(data), m_membs(membs) {}

CMainSprsWprsDlg* CMainSprsWprsDlg::GetRunning() { return RunningSlot(); }

// The slot is filled before OnInitDialog and RunModal, so whoever answers the modal request can
// reach this object through GetRunning. The previous pointer is put back afterwards, so a dialog
// started inside another one leaves the outer one current again.
int CMainSprsWprsDlg::DoModal() {
  CMainSprsWprsDlg* previous = RunningSlot();
  RunningSlot() = this;
  OnInitDialog();
  m_nResult = IDCANCEL;
  ModalRequest req;
  req.kind = "CMainSprsWprsDlg";
  req.caption = "토압/수압 설정";
  const ModalResult result = RunModal(req);
  RunningSlot() = previous;
  // Only the member-selection button closes with OK.
  return m_nResult == IDOK || result.code == IDOK ? IDOK : IDCANCEL;
}

void CMainSprsWprsDlg::OnInitDialog() { SetSoilKind(m_data.nSoilKind); }

void CMainSprsWprsDlg::SetMembKind(int nKind) {
  m_data.nMembKind = nKind;
  UpdatePressureLoads();
}
void CMainSprsWprsDlg::SetLevels(double h, double w) {
  m_data.dH = h;
  m_data.dW = w;
  UpdatePressureLoads();
}
// The unit weight and friction angle are read before the recalculation because Compute uses them
// for walls; in the reverse order it would work with the values of the former soil kind.
void CMainSprsWprsDlg::SetSoilKind(int nSoilKind) {
  m_data.nSoilKind = nSoilKind;
  CClassGrnd::GetSoilPressureParameterBySoilKind(nSoilKind, m_dUnitWeight, m_nFriction, 1);
  UpdatePressureLoads();
}
void CMainSprsWprsDlg::SetAuto(int bAuto) {
  m_data.bAuto = bAuto;
  if (bAuto) UpdatePressureLoads();
}
// Stored without a recalculation. OnApply puts these values in place of the computed ones when
// automatic calculation is off.
void CMainSprsWprsDlg::SetManualValues(double hp, double p1, double p2, double p3, double hq, double q1, double q2) {
  m_data.dHp = hp;
  m_data.dP1 = p1;
  m_data.dP2 = p2;
  m_data.dP3 = p3;
  m_data.dHq = hq;
  m_data.dQ1 = q1;
  m_data.dQ2 = q2;
}

// Keeps the order of the given list and returns nothing without a database or member table. A
// non-empty result therefore proves that both exist, which Compute relies on, as it does not test
// them itself.
std::vector<UINT> CMainSprsWprsDlg::MembersOfKind(const std::vector<UINT>& membs) const {
  std::vector<UINT> out;
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  if (!pMemb) return out;
  for (UINT k : membs) {
    const int t = pMemb->GetMembType(k);
    if (m_data.nMembKind == 0 ? t == 202 : IsSlabKindMember(t)) out.push_back(k);
  }
  return out;
}

BOOL CMainSprsWprsDlg::Compute(UINT nMemb, T_SPRS_D& soil, T_WPRS_D& water) const {
  const CClassMemb* pMemb = m_pDB->GetClassMemb();
  std::vector<T_POINT3D> pts;
  if (!pMemb->GetPontDList3D(nMemb, pts) || pts.empty()) return FALSE;
  double top = 0, bottom = 0;
  if (m_data.nMembKind == 0) {
    std::vector<T_POINT3D> wall;
    if (!pMemb->GetPontDList3DOfLineType(nMemb, wall) || wall.size() < 4) return FALSE;
    // Points 2 and 3 of the wall outline are taken as the top and 0 and 1 as the bottom. The
    // extremes count: top points at -1.0 and -1.2 give a top of -1.0.
    top = std::max(wall[2].z, wall[3].z);
    bottom = std::min(wall[0].z, wall[1].z);
  } else {
    const CClassThik* pThik = m_pDB->GetTable<CClassThik>();
    if (!pMemb->Exist(nMemb) || !pThik) return FALSE;
    // A slab is loaded at one level, the height of its first point less the thickness: -5.0 with a
    // thickness of 0.3 gives -5.3 for both top and bottom.
    top = bottom = pts[0].z - pThik->GetThickness(pMemb->GetThikK(nMemb));
  }
  // dW is relative to dH, so the sum is the water level itself. BA fills dW as water minus ground:
  // ground -0.5 and water -2.0 give dW -1.5, and the sum here is -2.0 again.
  const double hw = m_data.dH + m_data.dW;
  const CClassGrnd* pGrnd = m_pDB->GetTable<CClassGrnd>();
  const double q = pGrnd ? pGrnd->GetData().dSurcharge : 0.0;
  T_PRS_CALC s, w;
  // For slabs the soil calculation runs with zero unit weight and friction; its result is not
  // written, since OnApply stores soil records for walls alone.
  const double gamma = m_data.nMembKind == 0 ? m_dUnitWeight : 0.0;
  const int phi = m_data.nMembKind == 0 ? m_nFriction : 0;
  if (!CClassSprs::CalcSoilPressureLoad(m_data.dH, hw, gamma, phi, top, bottom, q, s)) return FALSE;
  if (!CClassWprs::CalcWaterPressureLoad(hw, top, bottom, w)) return FALSE;
  soil = T_SPRS_D{};
  // Slot 0 is the top and slot 1 the bottom, so heights of -1 and -5 with a break at -3 give dHp 4
  // and, with three points, dH2 2. A dH2 above zero is how the other methods recognise the
  // three-point case.
  soil.dHp = s.z[0] - s.z[1];
  soil.dP1 = s.p[0];
  if (s.nPoints == 3) {
    // Three points: the second slot holds the pressure at the bottom, the last the pressure at
    // the break, whose height above the bottom is the second height.
    soil.dP2 = s.p[1];
    soil.dP3 = s.p[2];
    soil.dH2 = s.z[2] - s.z[1];
  } else {
    soil.dP2 = s.p[1];
  }
  water = T_WPRS_D{};
  water.dHq = w.z[0] - w.z[1];
  water.dQ1 = w.p[0];
  water.dQ2 = w.p[1];
  return TRUE;
}

void CMainSprsWprsDlg::UpdatePressureLoads() {
  m_soil.clear();
  m_water.clear();
  const std::vector<UINT> membs = m_pDB ? MembersOfKind(m_membs) : std::vector<UINT>{};
  // The values shown: p1, p2 (at the break with three points), p3 (at the bottom), Hp, Hq, q1, q2.
  std::map<std::string, std::vector<double>> values;
  for (UINT k : membs) {
    T_SPRS_D soil;
    T_WPRS_D water;
    if (!Compute(k, soil, water)) return;  // the display stays as it was
    const bool b3 = soil.dH2 > 0.0;
    values["p1"].push_back(soil.dP1);
    // The display runs from top to bottom, while the record keeps the bottom before the break.
    // Stored pressures of 10, 50 and 30 with three points are shown as p1 10, p2 30 and p3 50.
    values["p2"].push_back(b3 ? soil.dP3 : soil.dP2);
    values["p3"].push_back(b3 ? soil.dP2 : 0.0);
    values["Hp"].push_back(soil.dHp);
    values["Hq"].push_back(water.dHq);
    values["q1"].push_back(water.dQ1);
    values["q2"].push_back(water.dQ2);
    m_soil.emplace_back(k, soil);
    m_water.emplace_back(k, water);
  }
  // One text stands for the whole list: 12 and 12 give "12", while 12 and 15 give kVaries. The
  // comparison is exact, so a tiny difference counts too. An empty list gives a dash for the
  // heights and 0 for p1, p2, q1 and q2.
  auto shown = [&](const char* field, bool bDashWhenNone) -> std::string {
    const std::vector<double>& v = values[field];
    if (v.empty()) return bDashWhenNone ? kNone : Number(0.0);
    if (std::any_of(v.begin(), v.end(), [&](double x) { return x != v.front(); })) return kVaries;
    return Number(v.front());
  };
  m_bP3Enabled = !values["p3"].empty() && values["p3"].front() > 1e-9;
  m_texts = {{"p1", shown("p1", false)}, {"p2", shown("p2", false)},
             {"p3", m_bP3Enabled ? shown("p3", true) : std::string(kNone)},
             {"Hp", shown("Hp", true)}, {"Hq", shown("Hq", true)}, {"q1", shown("q1", false)},
             {"q2", shown("q2", false)}};
}

std::string CMainSprsWprsDlg::GetText(const std::string& field) const {
  for (const auto& [k, v] : m_texts)
    if (k == field) return v;
  return std::string();
}

UINT CMainSprsWprsDlg::LoadCase(const char* type) const {
  const CClassStld* pStld = m_pDB->GetTable<CClassStld>();
  return pStld ? pStld->GetKeyByType(type, 0) : 0;
}

BOOL CMainSprsWprsDlg::OnApply() {
  if (!m_pDB) return FALSE;
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  CClassMbtp* pMbtp = m_pDB->GetTable<CClassMbtp>();
  CClassSprs* pSprs = m_pDB->GetTable<CClassSprs>();
  CClassWprs* pWprs = m_pDB->GetTable<CClassWprs>();
  if (!pMemb || !pMbtp || !pSprs || !pWprs) return FALSE;
  std::vector<UINT> membs;
  bool bLeftOut = false;
  // Walking backwards and inserting at the front keeps the members in their original order.
  for (auto it = m_membs.rbegin(); it != m_membs.rend(); ++it) {
    T_MBTP_D r;
    if (!pMbtp->Get(pMemb->GetSubMembTypeKey(*it), r)) return FALSE;
    if ((r.nKind == T_MBTP_D::KIND_SLAB || r.nKind == T_MBTP_D::KIND_WALL) && r.nBasement == 0) {
      // A wall not marked as basement is left out with a notice in both modes, a slab in slab mode
      // alone. In wall mode such a slab passes here and is left to MembersOfKind below, which
      // drops it without a notice.
      if (r.nKind == T_MBTP_D::KIND_WALL || m_data.nMembKind == 1) {
        bLeftOut = true;
        continue;
      }
    }
    membs.insert(membs.begin(), *it);
  }
  if (bLeftOut) AfxMessageBox("[알림] 수압/토압 부재로 지정 되지 않은 부재는 제외됩니다.");
  membs = MembersOfKind(membs);
  if (membs.empty()) {
    AfxMessageBox("[오류] 선택 된 부재가 없습니다.");
    return FALSE;
  }
  const bool bWall = m_data.nMembKind == 0;
  CDBCommand cmd(m_pDB);
  cmd.SetCmd("추가: 수압/토압", 2, 0, 1, bWall ? CClassSprs::UR_SPRS_CMD : CClassWprs::UR_WPRS_CMD);
  if (!m_pDB->BeginCommand(&cmd)) return FALSE;
  auto rollback = [&] {
    m_pDB->CancelCommand(&cmd);
    return FALSE;
  };
  const double hw = m_data.dH + m_data.dW;
  // Each member's records are computed for that member after the filters, keyed by it.
  std::vector<UINT> keys;
  std::vector<T_SPRS_D> soils;
  std::vector<T_WPRS_D> waters;
  for (UINT k : membs) {
    T_SPRS_D soil;
    T_WPRS_D water;
    if (!Compute(k, soil, water)) return rollback();
    // Compute runs for typed values too, because its dH2 decides the slots. Typed p2 belongs to
    // the break and p3 to the bottom, so with three points they cross over: p2 30 and p3 50 are
    // stored as dP3 30 and dP2 50.
    if (!m_data.bAuto) {
      soil.dHp = m_data.dHp;
      soil.dP1 = m_data.dP1;
      if (soil.dH2 > 0.0) {
        soil.dP3 = m_data.dP2;
        soil.dP2 = m_data.dP3;
      } else {
        soil.dP2 = m_data.dP2;
      }
      water.dHq = m_data.dHq;
      water.dQ1 = m_data.dQ1;
      water.dQ2 = m_data.dQ2;
    }
    soil.nLcK = LoadCase("EH");
    soil.dH = m_data.dH;
    soil.dWaterLevel = hw;
    soil.nSoilKind = m_data.nSoilKind;
    soil.bAuto = m_data.bAuto;
    water.nLcK = LoadCase(bWall ? "WH" : "WV");
    water.dWaterLevel = hw;
    water.bAuto = m_data.bAuto;
    keys.push_back(k);
    soils.push_back(soil);
    waters.push_back(water);
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    // Walls get a soil and a water record, slabs the water record alone. Writing starts after the
    // records of the whole list have been computed.
    if (bWall && !pSprs->TR_Replace(keys[i], soils[i])) return rollback();
    if (!pWprs->TR_Replace(keys[i], waters[i])) return rollback();
  }
  if (!m_pDB->CommitCommand(&cmd)) return FALSE;
  // The settings stay but the list is emptied, so a second press ends with the no-member message
  // instead of writing again.
  m_membs.clear();
  m_pDB->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  return TRUE;
}

BOOL CMainSprsWprsDlg::OnDelete() {
  if (!m_pDB) return FALSE;
  const std::vector<UINT> membs = MembersOfKind(m_membs);
  if (membs.empty()) {
    AfxMessageBox("[오류] 선택 된 부재가 없습니다.");
    return FALSE;
  }
  const bool bWall = m_data.nMembKind == 0;
  CClassSprs* pSprs = m_pDB->GetTable<CClassSprs>();
  CClassWprs* pWprs = m_pDB->GetTable<CClassWprs>();
  CDBCommand cmd(m_pDB);
  cmd.SetCmd("삭제: 수압/토압", 2, 0, 1, bWall ? CClassSprs::UR_SPRS_CMD : CClassWprs::UR_WPRS_CMD);
  if (!pSprs || !pWprs || !m_pDB->BeginCommand(&cmd)) return FALSE;
  for (UINT k : membs) {
    // A member without a record is passed over rather than treated as a failure; a failed deletion
    // cancels the whole command.
    if ((bWall && pSprs->Exist(k) && !pSprs->TR_Del(k)) || (pWprs->Exist(k) && !pWprs->TR_Del(k))) {
      m_pDB->CancelCommand(&cmd);
      return FALSE;
    }
  }
  if (!m_pDB->CommitCommand(&cmd)) return FALSE;
  m_membs.clear();
  m_pDB->GetViewCtrl()->UnselectAll(nullptr, TRUE);
  return TRUE;
}

void CMainSprsWprsDlg::OnSelectMembers() {
  m_membs.clear();
  m_soil.clear();
  m_nResult = IDOK;
}

// ---------------------------------------------------------------------------------------------
// BA

int CCommandHelper::CmdPropSprsWprsMemb(const std::string* /*text*/) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  if (!pDB) return 0;
  if (m_nStep == 0) m_nStep = 1;
  if (!IsGroundLoadOn(pDB)) {
    // Every later answer would show the message again: the command ends here.
    AfxMessageBoxKey("IDS_MAIN_ERR_SPRS_WPRS_OPTION_NEED");
    EndCommand(FALSE, FALSE);
    return 0;
  }
  GetSelectedMembers(m_aSelMemb);
  // The ground data fill the settings at step 1 alone. At step 2 the settings taken back from the
  // last dialog are used, so what the user entered survives a new selection.
  if (m_nStep == 1) {
    m_sprsWprs.Reset();
    if (const CClassGrnd* pGrnd = pDB->GetTable<CClassGrnd>()) {
      double dGround = 0, dWater = 0;
      pGrnd->GetGroundWaterLevel(dGround, dWater);
      m_sprsWprs.dH = dGround;
      m_sprsWprs.dW = dWater - dGround;
      m_sprsWprs.nSoilKind = pGrnd->GetData().nSoilKind;
    }
  }
  CMainSprsWprsDlg dlg(pDB, m_sprsWprs, m_aSelMemb);
  SetPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_DIALOG_INPUT"));
  // IDOK means that members are to be selected: the step becomes or stays 2, and the next run
  // reads the selection and opens a new dialog with the kept settings. Another result ends the
  // command.
  if (dlg.DoModal() == IDOK) {
    UnselectAll(1);
    if (m_nStep == 1) m_nStep = 2;
    m_bWaiting = TRUE;
    m_sprsWprs = dlg.GetData();
    SetPrompt(CMsgDll::pfuncLoadStr("IDS_MAIN_SELECT_MEMBER"));
    return 1;
  }
  EndCommand(FALSE, TRUE);
  return 1;
}
