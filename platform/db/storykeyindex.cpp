/*
 * Keeps a sorted array of record keys for each story. A fill replaces the whole content, after
 * which Add and Remove keep it in step one key at a time. Both use binary search, so they rely on
 * the ascending order that the fill takes over from its input.
 */
#include "storykeyindex.h"

#include <algorithm>

void CStoryKeyIndex::Fill(const std::vector<std::pair<UINT, UINT>>& inKeyOrder) {
  FillParts(std::vector<std::vector<std::pair<UINT, UINT>>>{inKeyOrder});
}

void CStoryKeyIndex::FillParts(const std::vector<std::vector<std::pair<UINT, UINT>>>& parts) {
  m_byStory.clear();
  // Counted first, so that each story's array is made once at its size. A table's records mostly
  // come in runs of one story: the last story's entry is kept at hand.
  std::map<UINT, std::size_t> counts;
  // Pointers into a std::map stay valid while it grows, so the entry can be kept; the null test
  // covers the first record.
  std::size_t* pCount = nullptr;
  UINT nLastStory = 0;
  for (const auto& part : parts)
    for (const auto& entry : part) {
      if (!pCount || entry.first != nLastStory) pCount = &counts[nLastStory = entry.first];
      ++*pCount;
    }
  for (const auto& [nStorK, n] : counts) m_byStory[nStorK].reserve(n);
  // Null again, since nLastStory still holds a story from the counting pass.
  std::vector<UINT>* pKeys = nullptr;
  for (const auto& part : parts)
    for (const auto& [nStorK, nKey] : part) {
      if (!pKeys || nStorK != nLastStory) pKeys = &m_byStory[nLastStory = nStorK];
      pKeys->push_back(nKey);
    }
}

void CStoryKeyIndex::Add(UINT nStorK, UINT nKey) {
  std::vector<UINT>& keys = m_byStory[nStorK];
  if (keys.empty() || keys.back() < nKey) {
    keys.push_back(nKey);
    return;
  }
  // The last key is not below nKey here, so the search cannot reach the end. A key already present
  // is not added twice.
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
  // HasKeys tests for the entry alone, so an emptied story must go.
  if (keys.empty()) m_byStory.erase(story);
}

void CStoryKeyIndex::GetKeys(UINT nStorK, std::vector<UINT>& keys) const {
  const auto story = m_byStory.find(nStorK);
  if (story == m_byStory.end())
    keys.clear();
  else
    keys = story->second;
}
