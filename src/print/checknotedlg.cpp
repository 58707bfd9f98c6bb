/*
 * Creates and edits the check notes of the current model, whose data lives in two places under one
 * key: the side file takes the whole note, and the database table takes a record of title, author
 * and time. Both operations run the dialog, write the side file first and touch the record only if
 * that write succeeded. The dialog fills its control values in OnInitDialog and gathers them into
 * m_note in OnOK, which is where the callers read the result after IDOK.
 */
#include "checknotedlg.h"

#include <ctime>
#include <filesystem>
#include <mutex>

#include "platform/base/appprofile.h"
#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/usagecounter.h"
#include "platform/db/classchkn.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "src/print/scrollviewforchecknote.h"

namespace {

// A local static exists from its first use, so a window can register itself during static
// initialisation in whatever order the files are set up.
CCheckNoteDlg::WindowRunner& Runner() {
  static CCheckNoteDlg::WindowRunner fn;
  return fn;
}

std::string UserFromProfile() {
  return CRegistry::GetProfileStringW(GetAppProfileKey("USER"), "User", "");
}

CClassChkn* ChknTable(CDBDoc* pDoc) {
  // A missing document or database gives null, which the callers turn into the result 0.
  DB_CDataBase* pDB = pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
  return pDB ? pDB->GetTable<CClassChkn>() : nullptr;
}

// The record of a note: title, author and time.
T_CHKN_D MakeRecord(const T_CHECK_NOTE_DATA& note) {
  T_CHKN_D rec;
  rec.Initialize();
  rec.strTitle = note.strTitle;
  rec.strAuthor = note.strAuthor;
  rec.nTime = note.nTime;
  return rec;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool CCheckNoteDlg::TimeToDate(std::int64_t nTime, T_NOTE_DATE& date) {
  const std::time_t t = static_cast<std::time_t>(nTime);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return false;
  // The C structure counts years from 1900 and months from 0, so tm_year 124 with tm_mon 1 is
  // February 2024.
  date = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  return true;
}

bool CCheckNoteDlg::DateToTime(const T_NOTE_DATE& d, std::int64_t& nTime) {
  // Days are checked only against 31; mktime carries a surplus into the next month, so 30 February
  // 2023 is stored as 2 March.
  if (d.nYear < 1970 || d.nMonth < 1 || d.nMonth > 12 || d.nDay < 1 || d.nDay > 31 || d.nHour < 0 ||
      d.nHour > 23 || d.nMinute < 0 || d.nMinute > 59 || d.nSecond < 0 || d.nSecond > 59)
    return false;
  std::tm tm{};
  tm.tm_year = d.nYear - 1900;
  tm.tm_mon = d.nMonth - 1;
  tm.tm_mday = d.nDay;
  tm.tm_hour = d.nHour;
  tm.tm_min = d.nMinute;
  tm.tm_sec = d.nSecond;
  tm.tm_isdst = -1;  // the runtime decides daylight saving
  const std::time_t t = std::mktime(&tm);
  // mktime reads the date as local time, so the first hours of 1970 east of Greenwich come out
  // negative and are refused too. On refusal nTime keeps its old value.
  if (t == static_cast<std::time_t>(-1) || t < 0) return false;
  nTime = static_cast<std::int64_t>(t);
  return true;
}

void CCheckNoteDlg::OnInitDialog() {
  if (m_bExisting) {
    m_strTitle = m_note.strTitle;
    m_strAuthor = m_note.strAuthor;
    if (!TimeToDate(m_note.nTime, m_date)) m_date = T_NOTE_DATE{};
    // The comment has no field of its own in the note: it is the first text of the first markup.
    m_strComment = m_note.items.empty() ? std::string() : m_note.items.front().strText1;
  } else {
    m_strTitle = CMsgDll::pfuncLoadStr("IDS_MAIN_CHECKNOTE_NODE");
    m_strAuthor = UserFromProfile();
    if (m_strAuthor.empty()) m_strAuthor = CMsgDll::pfuncLoadStr("IDS_MAIN_CHECKNOTE_NAME");
    TimeToDate(static_cast<std::int64_t>(std::time(nullptr)), m_date);
    m_strComment.clear();
  }
}

BOOL CCheckNoteDlg::OnOK(CScrollViewForCheckNote* pView) {
  std::int64_t nTime = 0;
  // The date is tested before m_note is cleared, so a refused date leaves the note as it was.
  if (!DateToTime(m_date, nTime)) {
    // Before 1970 there is no note time: the dialog stays open.
    AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_DATE_INVALID", MB_OK | MB_ICONWARNING);
    return FALSE;
  }
  m_note.Clear();
  m_note.strTitle = m_strTitle;
  m_note.strAuthor = m_strAuthor;
  m_note.nTime = nTime;
  if (pView) pView->StoreNote(m_note.picture, m_note.items);
  // Only a note with markups keeps its comment.
  if (!m_note.items.empty()) m_note.items.front().strText1 = m_strComment;
  return TRUE;
}

CCheckNoteDlg::WindowRunner CCheckNoteDlg::SetWindowRunner(WindowRunner fn) {
  // The previous runner is handed back so that a caller can restore it later.
  WindowRunner old = std::move(Runner());
  Runner() = std::move(fn);
  return old;
}

int CCheckNoteDlg::DoModal() {
  // A registered runner's answer is returned unchanged; without one, every code other than IDOK
  // counts as cancel.
  if (Runner()) return Runner()(*this);
  ModalRequest req;
  req.kind = kClassName;
  return RunModal(req).code == IDOK ? IDOK : IDCANCEL;
}

// ---------------------------------------------------------------------------------------------

std::string GetCheckNoteFilePath() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc || pDoc->GetPathName().empty()) return {};
  // For example, "/work/bridge.abc" gives "/work/bridge.bcn".
  return std::filesystem::path(pDoc->GetPathName()).replace_extension(".bcn").string();
}

int CreateCheckNote() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return 0;
  if (pDoc->GetPathName().empty()) {
    if (AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_SAVE", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    // SendMessage returns after the command has been handled, so the path can be tested at once;
    // it is still empty if the user gave up the save.
    if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    if (pDoc->GetPathName().empty()) return 0;
  }
  CClassChkn* pChkn = ChknTable(pDoc);
  if (!pChkn) return 0;
  const std::string path = GetCheckNoteFilePath();
  std::error_code ec;
  // Records without their side file have lost their pictures. If the user agrees, they are all
  // deleted before the new note starts a fresh file; a refusal or a failed delete stops here.
  if (pChkn->GetCount() > 0 && !std::filesystem::exists(path, ec)) {
    const std::string question =
        DBFormatMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_CHECK_NOTE_FILE_NOT_EXIST_ADD"), path);
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    std::vector<UINT> keys;
    pChkn->GetKeyList(keys);
    if (!pChkn->TR_Del(keys)) return 0;
  }

  CCheckNoteDlg dlg;
  if (dlg.DoModal() != IDOK) return 0;
  IUsageCounter::Use("CHKNOTE", 1);
  T_CHECK_NOTE_DATA note = dlg.m_note;
  CImageFileMgr file;
  if (!file.Open(path)) {
    AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_FILE_INVALID", MB_OK);
    return 0;
  }
  // The key is taken once and used for both the side file and the record, since EditCheckNote
  // finds the note in the file by the record's key.
  const UINT nKey = pChkn->GetNewKey();
  // A note whose picture and markups cannot be stored is not added: no record without data.
  if (!file.WriteNote(nKey, note)) {
    AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_ERROR_SAVING", MB_OK);
    return 0;
  }
  note.picture.clear();
  return pChkn->TR_Add(nKey, MakeRecord(note));
}

int EditCheckNote(UINT nKey) {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  // No separate test of the document is needed: ChknTable answers null for a null one.
  CClassChkn* pChkn = ChknTable(pDoc);
  if (!pChkn) return 0;
  const std::string path = GetCheckNoteFilePath();
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    AfxMessageBox(DBFormatMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_CHECK_NOTE_FILE_NOT_EXIST"), path), MB_OK);
    return 0;
  }
  CImageFileMgr file;
  if (!file.Open(path)) {
    AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_FILE_INVALID", MB_OK);
    return 0;
  }
  CCheckNoteDlg dlg;
  // The note is read straight into the dialog before it runs, and m_bExisting then makes
  // OnInitDialog show it instead of the defaults.
  if (!file.ReadNote(nKey, dlg.m_note)) {
    AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_DATA_NOT_EXIST", MB_OK);
    return 0;
  }
  dlg.m_bExisting = TRUE;
  if (dlg.DoModal() != IDOK) return 0;
  T_CHECK_NOTE_DATA note = dlg.m_note;
  // If this write fails, the record keeps its old title, author and time.
  if (!file.WriteNote(nKey, note)) {
    AfxMessageBoxKey("IDS_MAIN_CHECK_NOTE_ERROR_SAVING", MB_OK);
    return 0;
  }
  note.picture.clear();
  return pChkn->TR_Modify(nKey, MakeRecord(note));
}
