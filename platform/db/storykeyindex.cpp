#include "storykeyindex.h"

void CStoryKeyIndex::Add(UINT nStorK, UINT nKey) {
  const Entry e{nStorK, nKey};
  // A table read or built in key order adds at the end.
  if (m_keys.empty() || *m_keys.rbegin() < e)
    m_keys.emplace_hint(m_keys.end(), e);
  else
    m_keys.insert(e);
}

void CStoryKeyIndex::GetKeys(UINT nStorK, std::vector<UINT>& keys) const {
  keys.clear();
  for (auto it = m_keys.lower_bound(Entry{nStorK, 0}); it != m_keys.end() && it->first == nStorK; ++it)
    keys.push_back(it->second);
}
