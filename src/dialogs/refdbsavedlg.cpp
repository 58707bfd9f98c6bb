/*
 * Saves the model's data of one kind as a titled file and deletes listed files, keeping each combo
 * in line with a path list. OnSave checks the title, adds a header record to the model, has
 * SaveReferenceFile write the file while the header is there, and then cancels the step. Item data
 * is the path's index plus one, the numbering FillKindList uses, and OnDelete relies on it to find
 * the file. InitKindLists must run first, since OnSave and OnDelete return FALSE for a kind
 * without a combo.
 */
#include "refdbsavedlg.h"

#include <system_error>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/classrefd.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"

namespace fs = std::filesystem;

namespace {

std::string Trim(const std::string& s) {
  const char* ws = " \t\r\n\f\v";
  const size_t b = s.find_first_not_of(ws);
  // Text of nothing but white space becomes empty, which OnSave reports as a missing title.
  if (b == std::string::npos) return {};
  // The length counts both ends: for " ab " the first kept index is 1 and the last is 2, giving 2
  // characters.
  return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

}  // namespace

CRefDBSaveDlg::CRefDBSaveDlg()
    : CRefDBSaveDlg(CRefDBKinds::GetFolders(), CRefDBKinds::GetUserFolder(),
                    [](const std::string& text, UINT type) { return AfxMessageBox(text, type); }) {}

CRefDBSaveDlg::CRefDBSaveDlg(std::vector<fs::path> folders, fs::path saveFolder, MessageFn fnMessage, SaveFn fnSave)
    : m_folders(std::move(folders)),
      m_saveFolder(std::move(saveFolder)),
      m_fnMessage(std::move(fnMessage)),
      m_fnSave(std::move(fnSave)) {
  if (!m_fnSave)
    m_fnSave = [](int nKind, const std::string&, const std::string&, const std::string& strPath) {
      // The document is looked up when the save runs, not when the page is built. The extension
      // and filter are not needed here, as the path already carries the extension.
      return CRefDBKinds::SaveAsRefDB(CDBDoc::m_pDBDoc, nKind, strPath);
    };
}

void CRefDBSaveDlg::InitKindLists(const std::array<IRefDBCobx*, CRefDBKinds::kCount>& combos) {
  m_combos = combos;
  if (!CDBDoc::m_pDBDoc) return;
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind) {
    m_paths[static_cast<size_t>(nKind - 1)].clear();
    if (IRefDBCobx* cobx = m_combos[static_cast<size_t>(nKind - 1)])
      CRefDBKinds::FillKindList(nKind, m_folders, m_paths[static_cast<size_t>(nKind - 1)], *cobx);
  }
}

BOOL CRefDBSaveDlg::OnSave(int nKind) {
  const T_REFDB_KIND* kind = CRefDBKinds::Get(nKind);
  // The combo array is indexed only once the kind is known to be in range.
  IRefDBCobx* cobx = kind ? m_combos[static_cast<size_t>(nKind - 1)] : nullptr;
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!cobx || !pDoc) return FALSE;
  const std::string strTitle = Trim(cobx->GetWindowText());
  if (strTitle.empty()) {
    m_fnMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_TITLE_IS_NOT_SPECIFIED"), MB_OK);
    return FALSE;
  }
  // The title names the file: it must not lead out of the folder or hide the file.
  if (!CRefDBKinds::IsTitleAllowed(strTitle)) {
    m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_TITLE_NOT_ALLOWED"), {strTitle}), MB_OK);
    return FALSE;
  }
  // The header goes into the model inside a step of the page's own, which is taken back once
  // the file is written: the model, its undo list and its redo list stay as they were.
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  CClassRefd* pRefd = pDB ? pDB->GetTable<CClassRefd>() : nullptr;
  CDBCommand cmd(pDB);
  cmd.SetCmd(pRefd ? pRefd->GetDataName() : std::string(), 0, 0, 0, 0);
  T_REFD_D header;
  header.Initialize();
  header.strTitle = strTitle;
  // FillKindList compares this word with the same table entry, so it is what gets the file listed
  // later.
  header.strKind = kind->szWord;
  // The order counts: the table must exist before the step begins, and the step must be open
  // before the add. If the add is refused the step is already open and has to be cancelled.
  if (!pRefd || !cmd.Begin() || !pRefd->TR_Add(pRefd->GetNewKey(), header)) {
    if (cmd.IsOpen()) cmd.Cancel();
    m_fnMessage(CMsgDll::pfuncLoadStr(kind->szSaveFailKey), MB_OK);
    return FALSE;
  }
  // The extension is appended, not substituted, so a dot in the title survives: "Plan 1.2" becomes
  // "Plan 1.2.mcd" for MCD.
  const fs::path path = m_saveFolder / (strTitle + kind->szExt);
  const BOOL bSaved = SaveReferenceFile(nKind, strTitle, path);
  // Runs whether or not the save worked, and only after it, because the writer takes the header
  // from the model.
  cmd.Cancel();
  if (!bSaved) return FALSE;
  auto& paths = m_paths[static_cast<size_t>(nKind - 1)];
  paths.push_back(path.string());
  // The new path is last, so the list size is its number: after three files it lies at index 3
  // with item data 4. The same number then selects the item.
  CDlgUtil::CobxAddItem(*cobx, strTitle, static_cast<DWORD_PTR>(paths.size()));
  CDlgUtil::CobxSetCurSelItemData(*cobx, static_cast<DWORD_PTR>(paths.size()));
  return TRUE;
}

// Called by OnSave with its step still open and with nKind already checked, so the entry is not
// null here.
BOOL CRefDBSaveDlg::SaveReferenceFile(int nKind, const std::string& strTitle, const fs::path& path) {
  const T_REFDB_KIND* kind = CRefDBKinds::Get(nKind);
  std::error_code ec;
  // The question comes before anything is written; any answer but yes leaves the existing file as
  // it is.
  if (fs::exists(path, ec) &&
      m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SAVE_EXIST_SAME_NAME"), {strTitle}),
                  MB_YESNO) != IDYES)
    return FALSE;
  // The user's folder is made by the first save.
  fs::create_directories(m_saveFolder, ec);
  if (!m_fnSave(nKind, kind->szExt, kind->szFilter, path.string())) return FALSE;
  m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_SAVE_SUCCESS"), {strTitle}), MB_OK);
  return TRUE;
}

BOOL CRefDBSaveDlg::OnDelete(int nKind) {
  IRefDBCobx* cobx = CRefDBKinds::Get(nKind) ? m_combos[static_cast<size_t>(nKind - 1)] : nullptr;
  if (!cobx) return FALSE;
  const auto& paths = m_paths[static_cast<size_t>(nKind - 1)];
  const int nSel = cobx->GetCurSel();
  // No selection is turned into 0, so it meets the same refusal as an item without a file. Text
  // that was only typed therefore deletes nothing.
  const DWORD_PTR nData = nSel >= 0 ? cobx->GetItemData(nSel) : 0;
  if (nData == 0 || nData > paths.size()) {
    m_fnMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_NO_SELECTED_ITEM_TO_DELETE"), MB_OK);
    return FALSE;
  }
  // The title is read now because the item is gone by the time the success message needs it.
  const std::string strTitle = cobx->GetLBText(nSel);
  if (m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_DELFROMREFDB_FORMAT"), {strTitle}),
                  MB_YESNO) != IDYES)
    return FALSE;
  std::error_code ec;
  // remove also returns false, without an error, when the file was already gone. Either case is
  // reported as a failure and leaves the item in the list.
  if (!fs::remove(paths[nData - 1], ec) || ec) {
    m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_CANNOT_DELETE"), {strTitle}), MB_OK);
    return FALSE;
  }
  // The path stays in the array, so the other items' data keep naming their files.
  cobx->DeleteString(nSel);
  m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_DELETE_SUCCESS"), {strTitle}), MB_OK);
  return TRUE;
}
