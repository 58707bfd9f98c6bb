/*
 * Moves one building record between the model's table, a working copy and the states of two
 * picture choices. DoModal loads or creates the record, derives the choice states from it and runs
 * the window, which can reach this object through g_pRunning. The click handlers change only the
 * choice states, so ControlsToRecord has to run before Store, as OnOK does. LoadRecord and OnReset
 * build a fresh copy from the same building data, but LoadRecord also stores it.
 */
#include "src/reports/buildinggeneralinfodlg.h"

#include <ctime>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classbdif.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/initctrl.h"

namespace {

// Set only while RunModal runs in DoModal. It does not own the dialog.
CBuildingGeneralInfoDlg* g_pRunning = nullptr;
CBuildingGeneralInfoDlg::TodayFunc g_today;

}  // namespace

CBuildingGeneralInfoDlg::CBuildingGeneralInfoDlg(DB_CDataBase* pDB) : m_pDB(pDB) {}

CBuildingGeneralInfoDlg* CBuildingGeneralInfoDlg::GetRunning() { return g_pRunning; }

void CBuildingGeneralInfoDlg::SetTodayFunc(TodayFunc fn) { g_today = std::move(fn); }

CBuildingGeneralInfoDlg::T_DATE CBuildingGeneralInfoDlg::Today() {
  // An installed function replaces the system clock entirely. Without one, a failed localtime_r
  // leaves the date at 0, 0, 0.
  if (g_today) return g_today();
  T_DATE date;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) {
    // tm counts years from 1900 and months from 0: tm_year 124 and tm_mon 0 give 2024 and 1, which
    // FormatDate writes as "2024. 1. 5" on the fifth.
    date.nYear = local.tm_year + 1900;
    date.nMonth = local.tm_mon + 1;
    date.nDay = local.tm_mday;
  }
  return date;
}

std::string CBuildingGeneralInfoDlg::FormatDate(const T_DATE& date) {
  return FormatC("%d. %d. %d", date.nYear, date.nMonth, date.nDay);
}

int CBuildingGeneralInfoDlg::DoModal() {
  LoadRecord();
  RecordToControls();
  // The outer pointer is kept and put back afterwards, so a dialog opened from inside another one
  // does not leave GetRunning() null for the outer one.
  CBuildingGeneralInfoDlg* pOuter = g_pRunning;
  g_pRunning = this;
  ModalRequest req;
  req.kind = kClassName;
  req.caption = kCaption;
  const int nCode = RunModal(req).code;
  g_pRunning = pOuter;
  return nCode;
}

BOOL CBuildingGeneralInfoDlg::GetDataFormBdif(const DB_CDataBase* pDB, T_BDGN_D& rec) {
  const CClassBdif* pBdif = pDB ? pDB->GetTable<CClassBdif>() : nullptr;
  T_BDIF_D bdif;
  // Both tests come before the first write, so rec is untouched when the answer is FALSE.
  if (!pBdif || !pBdif->Get(bdif)) return FALSE;
  rec.strProject = bdif.strProject;
  rec.strAddress1 = bdif.strAddress[0];
  rec.strAddress2 = bdif.strAddress[1];
  rec.strAddress3 = bdif.strAddress[2];
  const std::string use1 = CClassBdif::GetBuildingUseByIndexCategory1(bdif.nUseIndex1);
  // The second category is looked up with both indexes, since its entries depend on the first.
  // Texts "A" and "B" give "A/B"; an empty second text gives "A" without the slash.
  const std::string use2 = CClassBdif::GetBuildingUseByIndexCategory2(bdif.nUseIndex1, bdif.nUseIndex2);
  rec.strUse = use2.empty() ? use1 : use1 + "/" + use2;
  return TRUE;
}

BOOL CBuildingGeneralInfoDlg::LoadRecord() {
  const CClassBdgn* pBdgn = m_pDB ? m_pDB->GetTable<CClassBdgn>() : nullptr;
  if (!pBdgn) return FALSE;
  // A record already in the table is taken as it is; everything below runs only for the first one.
  if (pBdgn->Get(m_record)) return TRUE;
  m_record.Initialize();
  if (!GetDataFormBdif(m_pDB, m_record)) m_record.Initialize();
  T_PREFERENCE pref;
  CInitCtrl::GetPreference(pref);
  const std::string& logo = pref.GetUserInfo(8);
  if (!logo.empty()) {
    // Choice 2 is the picture file: RecordToControls turns it into radio position 1, the position
    // that enables the path edit.
    m_record.bLogo = 1;
    m_record.nLogo = 2;
    m_record.strLogoPath = logo;
  }
  m_record.strDate = FormatDate(Today());
  return Store();
}

BOOL CBuildingGeneralInfoDlg::Store() {
  CClassBdgn* pBdgn = m_pDB ? m_pDB->GetTable<CClassBdgn>() : nullptr;
  if (!pBdgn) return FALSE;
  // The guard spans the replacement, so the change becomes one undo step. A refused replacement
  // cancels the step instead of committing it.
  CDBCommandGuard step(m_pDB, CMsgDll::pfuncLoadStr("IDS_REPORT_BDGN_STORE"), 2, CClassBdgn::UR_BDGN_CMD);
  if (!pBdgn->TR_Replace(CClassBdgn::kKey, m_record)) {
    step.Cancel();
    return FALSE;
  }
  return step.Commit();
}

void CBuildingGeneralInfoDlg::UpdateEnabling(T_PICTURE_CHOICE& choice) {
  choice.bRadiosEnabled = choice.bChecked;
  // The path edit needs both the check and radio position 1. With the check off, the radios and
  // the path are disabled, but nRadio keeps its value for the next check.
  choice.bPathEnabled = choice.bChecked && choice.nRadio == 1;
}

void CBuildingGeneralInfoDlg::RecordToControls() {
  m_cover.bChecked = m_record.bCoverPicture != 0;
  // The record counts its choices from 1 and the radios from 0, so 2 in the record is position 1
  // here. ControlsToRecord adds the 1 back.
  m_cover.nRadio = m_record.nCoverPicture - 1;
  m_logo.bChecked = m_record.bLogo != 0;
  m_logo.nRadio = m_record.nLogo - 1;
  // As the dialog opens, the path edits follow the radios alone; the check boxes take over once
  // they are clicked.
  m_cover.bRadiosEnabled = m_logo.bRadiosEnabled = true;
  m_cover.bPathEnabled = m_cover.nRadio == 1;
  m_logo.bPathEnabled = m_logo.nRadio == 1;
}

void CBuildingGeneralInfoDlg::ControlsToRecord() {
  m_record.bCoverPicture = m_cover.bChecked ? 1 : 0;
  m_record.nCoverPicture = m_cover.nRadio + 1;
  m_record.bLogo = m_logo.bChecked ? 1 : 0;
  m_record.nLogo = m_logo.nRadio + 1;
}

BOOL CBuildingGeneralInfoDlg::OnOK() {
  ControlsToRecord();
  if (Store()) return TRUE;
  AfxMessageBoxKey("IDS_REPORT_BDGN_STORE_FAILED", MB_OK);
  return FALSE;
}

void CBuildingGeneralInfoDlg::OnReset() {
  m_record.Initialize();
  if (!GetDataFormBdif(m_pDB, m_record)) m_record.Initialize();
  // The date is set after the refill because Initialize clears the whole record first.
  m_record.strDate = FormatDate(Today());
  RecordToControls();
}

void CBuildingGeneralInfoDlg::OnCoverPictureCheck(bool bChecked) {
  m_cover.bChecked = bChecked;
  UpdateEnabling(m_cover);
}

void CBuildingGeneralInfoDlg::OnLogoCheck(bool bChecked) {
  m_logo.bChecked = bChecked;
  UpdateEnabling(m_logo);
}

void CBuildingGeneralInfoDlg::OnCoverSourceRadio(int nPosition) {
  m_cover.nRadio = nPosition;
  m_cover.bPathEnabled = nPosition == 1;
}

void CBuildingGeneralInfoDlg::OnLogoSourceRadio(int nPosition) {
  m_logo.nRadio = nPosition;
  m_logo.bPathEnabled = nPosition == 1;
}
