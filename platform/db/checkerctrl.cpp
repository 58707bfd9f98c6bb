/*
 * Keeps one control per document and answers whether its check results can be shown and where its
 * check and result files lie. GetChekCtrl creates a control on first request, and the map owns it
 * until Release. Questions about results go to the document's post control on each call, while the
 * read flags and the current selection are held here until Reset.
 */
#include "checkerctrl.h"

#include <filesystem>
#include <map>
#include <memory>

#include "dbdoc.h"
#include "dblib.h"
#include "platform/base/msgdll.h"
#include "results/resultreserved.h"

namespace {

std::map<const CDBDoc*, std::unique_ptr<CCheckerCtrl>>& Controls() {
  static std::map<const CDBDoc*, std::unique_ptr<CCheckerCtrl>> controls;
  return controls;
}

}  // namespace

// The map goes by the document's address, so Release has to come before another document can take
// that address, or it would get the old control. The pointer returned is valid until then.
CCheckerCtrl* CCheckerCtrl::GetChekCtrl(CDBDoc* pDoc) {
  if (!pDoc) return nullptr;
  std::unique_ptr<CCheckerCtrl>& p = Controls()[pDoc];
  if (!p) p = std::make_unique<CCheckerCtrl>(pDoc);
  return p.get();
}

void CCheckerCtrl::Release(CDBDoc* pDoc) { Controls().erase(pDoc); }

// Looks up with find so that a document without a control does not get one.
void CCheckerCtrl::ResetOf(CDBDoc* pDoc) {
  auto it = Controls().find(pDoc);
  if (it != Controls().end()) it->second->Reset();
}

BOOL CCheckerCtrl::IsCheckerResultEnable() const {
  if (!m_pDoc) return FALSE;
  CPostCtrl* pPost = m_pDoc->GetPostCtrl();
  if (!pPost->IsFlag(POST_FLAG_CHECKER)) return FALSE;
  const DB_CDataBase* pDB = pPost->GetDBPost();
  const CClassPChkr* pChkr = pDB ? pDB->GetTable<CClassPChkr>() : nullptr;
  return pChkr && !pChkr->GetRecords().empty() ? TRUE : FALSE;
}

// The range is tested first, so a code from kCheckCount on gives 0 without reaching the post
// control.
int CCheckerCtrl::GetAvailableFlag(UINT nCode) const {
  if (nCode >= static_cast<UINT>(kCheckCount) || !IsCheckerResultEnable()) return 0;
  return m_pDoc->GetPostCtrl()->IsCheckAvailable(nCode) ? 1 : 0;
}

BOOL CCheckerCtrl::ExistNoGoodResult(UINT nCode) const {
  if (nCode >= static_cast<UINT>(kCheckCount) || !IsCheckerResultEnable()) return FALSE;
  return m_pDoc->GetPostCtrl()->IsCheckNoGood(nCode);
}

void CCheckerCtrl::SetReadResultFlag(int nFlag, UINT nCode) {
  if (nCode < static_cast<UINT>(kCheckCount)) m_readFlags[nCode] = nFlag;
}

// Empty for a document that has no path yet; the file tests below read that as no file.
std::string CCheckerCtrl::GetCheckFilePath() const {
  if (!m_pDoc || m_pDoc->GetPathName().empty()) return {};
  return CDBLib::MakeFileNameWithNewExt(m_pDoc->GetPathName(), kCheckFileExt);
}

std::string CCheckerCtrl::GetResultFilePath() const {
  if (!m_pDoc || m_pDoc->GetPathName().empty()) return {};
  return CDBLib::MakeFileNameWithNewExt(m_pDoc->GetPathName(), kResultFileExt);
}

BOOL CCheckerCtrl::CheckCheckerFile() const {
  const std::string path = GetCheckFilePath();
  // The error_code form reports a failed query without throwing, and it counts as no file.
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) ? TRUE : FALSE;
}

BOOL CCheckerCtrl::IsResultFileExist() const {
  const std::string path = GetResultFilePath();
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) ? TRUE : FALSE;
}

BOOL CCheckerCtrl::RemoveResultFile() const {
  const std::string path = GetResultFilePath();
  if (path.empty()) return TRUE;
  std::error_code ec;
  std::filesystem::remove(path, ec);
  // Judged by whether the file is gone, not by what remove returned, so a file that never existed
  // is a success.
  return std::filesystem::exists(path, ec) ? FALSE : TRUE;
}

// Code 3 loads IDS_CHK_ITEM_3; a code out of range gives an empty title.
std::string CCheckerCtrl::GetCheckItemTitle(UINT nCode) {
  if (nCode >= static_cast<UINT>(kCheckCount)) return {};
  return CMsgDll::pfuncLoadStr(FormatC("IDS_CHK_ITEM_%u", nCode));
}

void CCheckerCtrl::Reset() {
  m_nCurType = -1;
  m_nCurGroup = -1;
  m_readFlags.fill(0);
  m_bPilotisGuideLine = false;
}
