/*
 * Holds the stories of a combo box as two parallel vectors, keys and names, in which one index
 * means the same story. SortByModule rebuilds both from the database, so ExceptBaseStory has to be
 * called after it to take effect.
 */
#include "cobxstor.h"

#include <map>

#include "platform/db/classstor.h"
#include "platform/db/database.h"

void CCobxStor::SortByModule(int bByModule, int) {
  m_keys.clear();
  m_texts.clear();
  m_nCurSel = -1;
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pStor) return;
  // Entries with equal keys keep their insertion order in a multimap, so stories within a module
  // stay in record order.
  std::multimap<UINT, std::pair<UINT, std::string>> byModule;
  for (const auto& [k, s] : pStor->GetRecords())
    byModule.emplace(bByModule ? s.nMdulK : 0, std::pair{k, s.strName});
  for (const auto& [m, story] : byModule) {
    m_keys.push_back(story.first);
    m_texts.push_back(story.second);
  }
}

void CCobxStor::ExceptBaseStory() {
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pStor) return;
  // Going backwards keeps the indices still to be visited valid after an erase.
  for (size_t i = m_keys.size(); i-- > 0;) {
    if (!pStor->IsBaseStor(m_keys[i])) continue;
    m_keys.erase(m_keys.begin() + static_cast<std::ptrdiff_t>(i));
    m_texts.erase(m_texts.begin() + static_cast<std::ptrdiff_t>(i));
    // The selection follows its story: with index 3 selected, removing entry 1 makes it 2.
    if (m_nCurSel == static_cast<int>(i))
      m_nCurSel = -1;
    else if (m_nCurSel > static_cast<int>(i))
      --m_nCurSel;
  }
}

std::string CCobxStor::GetText(int n) const {
  return n >= 0 && n < GetCount() ? m_texts[static_cast<size_t>(n)] : std::string();
}

UINT CCobxStor::GetStorKey(int n) const { return n >= 0 && n < GetCount() ? m_keys[static_cast<size_t>(n)] : 0; }

BOOL CCobxStor::SetCurSel(int n) {
  if (n < -1 || n >= GetCount()) return FALSE;
  m_nCurSel = n;
  return TRUE;
}

void CCobxStor::GetSelectedStor(UINT& nStorK) const { nStorK = GetStorKey(m_nCurSel); }
