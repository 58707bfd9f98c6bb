// The current record of a table per member type (the current section, thickness, ...): a table
// setting, not a record, so it is neither undone nor saved. While unset, or once its record is
// gone, the first record of that type counts as current.
#pragma once

#include <map>
#include <vector>

#include "platform/base/types.h"

class CCurKeyByType {
 public:
  // fnExists(key): the record is there; fnListOfType(type, keys): the keys of the type in order.
  template <class FnExists, class FnList>
  UINT Get(int nMembType, FnExists fnExists, FnList fnListOfType) const {
    auto it = m_keys.find(nMembType);
    if (it != m_keys.end() && fnExists(it->second)) return it->second;
    std::vector<UINT> keys;
    fnListOfType(nMembType, keys);
    return keys.empty() ? 0 : keys.front();
  }
  // Key 0 unsets; a key that is not there is refused.
  BOOL Set(UINT nKey, int nMembType, bool bExists) {
    if (nKey == 0) {
      m_keys.erase(nMembType);
      return TRUE;
    }
    if (!bExists) return FALSE;
    m_keys[nMembType] = nKey;
    return TRUE;
  }
  void Clear() { m_keys.clear(); }

 private:
  std::map<int, UINT> m_keys;
};
