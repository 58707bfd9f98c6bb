/*
 * Builds the story list from the story table and keeps the key of the picked story; OnInitDialog
 * has to run first, because OnSelChangeStory takes its index as a position in that list.
 */
#include "designdetaildlg.h"

#include <algorithm>

#include "platform/base/modal.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"

void CDesignDetailDlg::OnInitDialog(const DB_CDataBase* pDB) {
  m_stories.clear();
  if (!pDB && CDBDoc::m_pDBDoc) pDB = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  const CClassStor* pStor = pDB ? pDB->GetClassStor() : nullptr;
  if (!pStor) return;
  std::vector<std::pair<UINT, UINT>> byModule;  // (module, key)
  for (const auto& [k, rec] : pStor->GetRecords())
    if (!pStor->IsBaseStor(k) && !pStor->IsEmptyStory(k)) byModule.emplace_back(rec.nMdulK, k);
  // Pairs compare by module and then by key, so (2,1), (1,7), (1,3) list the stories as 3, 7, 1.
  std::stable_sort(byModule.begin(), byModule.end());
  for (const auto& [m, k] : byModule) m_stories.emplace_back(k, pStor->Find(k)->strName);
  // A kept choice that the new list no longer holds falls back to 0, meaning none.
  if (m_nChosenStor && std::none_of(m_stories.begin(), m_stories.end(),
                                    [this](const auto& s) { return s.first == m_nChosenStor; }))
    m_nChosenStor = 0;
}

void CDesignDetailDlg::OnSelChangeStory(int nIndex) {
  if (m_stories.empty()) {
    AfxMessageBoxKey("IDS_OV_WQM_Story_do_not_exist", MB_OK);
    return;
  }
  if (nIndex < 0 || nIndex >= static_cast<int>(m_stories.size()) || m_stories[nIndex].first == 0) {
    AfxMessageBoxKey("IDS_OV_WQM_Invalid_Story", MB_OK);
    return;
  }
  m_nLastStor = m_nChosenStor;
  m_nChosenStor = m_stories[nIndex].first;
}
