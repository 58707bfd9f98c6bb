#include "storykeyindex.h"

#include <algorithm>

void CStoryKeyIndex::Fill(const std::vector<std::pair<UINT, UINT>>& inKeyOrder) {
  m_byStory.clear();
  std::vector<UINT>* pKeys = nullptr;
  UINT nLastStory = 0;
  for (const auto& [nStorK, nKey] : inKeyOrder) {
    if (!pKeys || nStorK != nLastStory) {
      nLastStory = nStorK;
      pKeys = &m_byStory[nStorK];
    }
    pKeys->push_back(nKey);
  }
}

void CStoryKeyIndex::Add(UINT nStorK, UINT nKey) {
  std::vector<UINT>& keys = m_byStory[nStorK];
  if (keys.empty() || keys.back() < nKey) {
    keys.push_back(nKey);
    return;
  }
  const auto it = std::lower_bound(keys.begin(), keys.end(), nKey);
  if (*it != nKey) keys.insert(it, nKey);
}

void CStoryKeyIndex::Remove(UINT nStorK, UINT nKey) {
  const auto story = m_byStory.find(nStorK);
  if (story == m_byStory.end()) return;
  std::vector<UINT>& keys = story->second;
  const auto it = std::lower_bound(keys.begin(), keys.end(), nKey);
  if (it == keys.end() || *it != nKey) return;
  keys.erase(it);
  if (keys.empty()) m_byStory.erase(story);
}

void CStoryKeyIndex::GetKeys(UINT nStorK, std::vector<UINT>& keys) const {
  const auto story = m_byStory.find(nStorK);
  if (story == m_byStory.end())
    keys.clear();
  else
    keys = story->second;
}
