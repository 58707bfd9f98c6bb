/*
 * Lets the user pick one file per kind and imports the picks into the open model. InitKindLists
 * fills each combo and a path list beside it, tied together by item data: 0 is the placeholder and
 * n stands for the path at n - 1. OnOK turns those numbers back into paths, so InitKindLists has
 * to run first; until then the combo pointers are null and no kind counts as picked. The model and
 * result databases each have their own step, and both are committed or cancelled together.
 */
#include "refdbloaddlg.h"

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "refdbimporter.h"

CRefDBLoadDlg::CRefDBLoadDlg()
    : CRefDBLoadDlg(CRefDBKinds::GetFolders(), [](const std::string& text, UINT type) { return AfxMessageBox(text, type); }) {}

CRefDBLoadDlg::CRefDBLoadDlg(std::vector<std::filesystem::path> folders, MessageFn fnMessage, ImportFn fnImport)
    : m_folders(std::move(folders)), m_fnMessage(std::move(fnMessage)), m_fnImport(std::move(fnImport)) {
  // An empty function, the default argument, selects the real importer.
  if (!m_fnImport)
    m_fnImport = [](int nKind, DB_CDataBase* pDB, const std::string& path) {
      return CRefDBImporter().Import(nKind, pDB, path);
    };
}

void CRefDBLoadDlg::InitKindLists(const std::array<ICobx*, CRefDBKinds::kCount>& combos) {
  m_combos = combos;
  if (!CDBDoc::m_pDBDoc) return;
  // FillKindList appends and numbers items by list size, so the lists must start empty for the
  // first file to get 1.
  for (auto& paths : m_paths) paths.clear();
  const std::string strNone = CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_NOT_SELECTED");
  for (ICobx* cobx : m_combos)
    if (cobx) {
      CDlgUtil::CobxAddItem(*cobx, strNone, 0);
      CDlgUtil::CobxSetCurSelItemData(*cobx, 0);
    }
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind)
    if (ICobx* cobx = m_combos[static_cast<size_t>(nKind - 1)])
      CRefDBKinds::FillKindList(nKind, m_folders, m_paths[static_cast<size_t>(nKind - 1)], *cobx);
}

BOOL CRefDBLoadDlg::OnOK() {
  CDBDoc* pDoc = CDBDoc::m_pDBDoc;
  if (!pDoc) return FALSE;
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  DB_CDataBase* pDBPost = pDoc->GetMDBCtrl()->GetDBPost();
  if (!pDB || !pDBPost) return FALSE;

  // The picked file of each kind, in kind order whatever order they were picked in.
  std::vector<std::pair<int, std::string>> picks;
  bool bResult = false;
  for (int nKind = 1; nKind <= CRefDBKinds::kCount; ++nKind) {
    ICobx* cobx = m_combos[static_cast<size_t>(nKind - 1)];
    DWORD_PTR nData = 0;
    if (!cobx || !CDlgUtil::CobxGetItemDataByCurSel(*cobx, nData) || nData == 0) continue;
    const auto& paths = m_paths[static_cast<size_t>(nKind - 1)];
    // A number beyond the list has no path and is passed over like an unselected combo.
    if (nData > paths.size()) continue;
    picks.emplace_back(nKind, paths[nData - 1]);
    bResult = bResult || CRefDBImporter::IsResultKind(nKind);
  }

  const std::string strStep = CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_IMPORT_DATA_FROM_REFERENCE_DB");
  CDBCommand cmd(pDB);
  cmd.SetCmd(strStep, 2, 0, 0, 0);
  CDBCommand cmdPost(pDBPost);
  cmdPost.SetCmd(strStep, 2, 0, 0, 0);
  // The second step is opened only if a picked kind needs it and the first has begun. If the
  // second fails the first is still open, which is why IsOpen is asked before cancelling.
  if (!cmd.Begin() || (bResult && !cmdPost.Begin())) {
    if (cmd.IsOpen()) cmd.Cancel();
    m_fnMessage(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_CANNOT_BEGIN_IMPORT"), MB_OK);
    return FALSE;
  }
  for (const auto& [nKind, path] : picks) {
    DB_CDataBase* pTarget = CRefDBImporter::IsResultKind(nKind) ? pDBPost : pDB;
    // No commit happens until every pick has succeeded, so a failure at the last file can still
    // take back all the earlier ones in both databases.
    if (m_fnImport(nKind, pTarget, path)) continue;
    if (cmdPost.IsOpen()) cmdPost.Cancel();
    cmd.Cancel();
    m_fnMessage(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_REFDB_ERROR_IMPORT_FAILED"),
                                  {CRefDBKinds::Get(nKind)->szLabel, path}),
                MB_OK);
    return FALSE;
  }
  if (cmdPost.IsOpen()) cmdPost.Commit();
  cmd.Commit();
  return TRUE;
}
