/*
 * Works out from shared end nodes which beams join and in what order, and keeps the connected-beam
 * groups in line with that. The two public writes collect the groups concerned through the index,
 * take members out of each list and hand the rest to PrivateRegroup, which splits it with Pieces,
 * orders it with OrderChain and then modifies, adds or deletes records. The index m_byMemb follows
 * the records through OnRecordChanging and OnRecordsReset; the write methods do not touch it
 * themselves.
 */
#include "classmemg.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "classmemb.h"
#include "database.h"
#include "flagctrl.h"
#include "platform/base/msgdll.h"

namespace {

// The two end nodes of a line member; false for anything else.
bool Ends(const CClassMemb& memb, UINT nKey, UINT& i, UINT& j) {
  const T_MEMB_D* p = memb.Find(nKey);
  // On false, i and j stay as they were; Pieces counts on this, as its pairs start at 0.
  if (!p || !CClassMemb::IsGeometryLine(static_cast<UINT>(p->nMembType)) || p->nodes.size() < 2) return false;
  i = p->GetPontI();
  j = p->GetPontJ();
  return true;
}

// The members split into the pieces that join through shared end nodes, each in the order of
// the list; pieces ordered by their first member.
std::vector<std::vector<UINT>> Pieces(const CClassMemb& memb, const std::vector<UINT>& membs) {
  // Flood fill over shared nodes: each member without a piece starts one and pulls in whatever its
  // end nodes reach. With members 10 (nodes 1-2), 11 (5-6) and 12 (2-3), 10 reaches 12 through
  // node 2, so the result is {10, 12} and {11}.
  std::map<UINT, std::vector<size_t>> byNode;
  std::vector<std::pair<UINT, UINT>> ends(membs.size());
  for (size_t m = 0; m < membs.size(); ++m) {
    if (!Ends(memb, membs[m], ends[m].first, ends[m].second)) continue;  // a piece of its own
    byNode[ends[m].first].push_back(m);
    byNode[ends[m].second].push_back(m);
  }
  std::vector<int> piece(membs.size(), -1);
  int count = 0;
  for (size_t start = 0; start < membs.size(); ++start) {
    if (piece[start] >= 0) continue;
    std::vector<size_t> todo{start};
    piece[start] = count;
    while (!todo.empty()) {
      const size_t m = todo.back();
      todo.pop_back();
      // Members without two end nodes still have 0 here; skipping 0 keeps them from joining each
      // other.
      for (UINT n : {ends[m].first, ends[m].second})
        if (n != 0)
          for (size_t o : byNode[n])
            if (piece[o] < 0) {
              piece[o] = count;
              todo.push_back(o);
            }
    }
    ++count;
  }
  std::vector<std::vector<UINT>> out(static_cast<size_t>(count));
  for (size_t m = 0; m < membs.size(); ++m) out[static_cast<size_t>(piece[m])].push_back(membs[m]);
  return out;
}

// The members in order along their chain, from the end whose member has the lower key; false
// when they do not form one chain (joined, no node shared by more than two, no loop).
bool OrderChain(const CClassMemb& memb, const std::vector<UINT>& membs, std::vector<UINT>& ordered) {
  std::map<UINT, std::vector<size_t>> byNode;
  std::vector<std::pair<UINT, UINT>> ends(membs.size());
  for (size_t m = 0; m < membs.size(); ++m) {
    // A member with the same node at both ends would count twice at that node, so it cannot be
    // part of a chain.
    if (!Ends(memb, membs[m], ends[m].first, ends[m].second) || ends[m].first == ends[m].second) return false;
    byNode[ends[m].first].push_back(m);
    byNode[ends[m].second].push_back(m);
  }
  // The chain starts at the end whose member has the lower key.
  UINT node = 0;
  UINT first = 0;
  // A node with one member is a free end, and one with three or more is a branch. With member 5 on
  // nodes 1-2 and member 3 on 2-4, node 1 is taken first with member 5, then node 4 replaces it
  // because 3 is lower; the order becomes 3, 5. For a single member both ends tie and the lower
  // node key stays.
  for (const auto& [n, ms] : byNode) {
    if (ms.size() > 2) return false;
    if (ms.size() == 1 && (node == 0 || membs[ms[0]] < first)) {
      node = n;
      first = membs[ms[0]];
    }
  }
  if (node == 0) return false;  // a loop
  ordered.clear();
  std::vector<bool> used(membs.size(), false);
  for (;;) {
    size_t next = membs.size();
    // At most one unused member is left at a node, since no node has more than two and the walk
    // came in through one of them.
    for (size_t m : byNode[node])
      if (!used[m]) next = m;
    if (next == membs.size()) break;
    used[next] = true;
    ordered.push_back(membs[next]);
    node = ends[next].first == node ? ends[next].second : ends[next].first;
  }
  // The walk covers one connected part, so a second chain or a separate loop leaves the count
  // short; ordered is then only partly filled and must not be used.
  return ordered.size() == membs.size();
}

bool SamePoints(const std::vector<T_POINT3D>& a, const std::vector<T_POINT3D>& b, double tol) {
  if (a.size() != b.size() || a.empty()) return false;
  auto near = [tol](const T_POINT3D& p, const T_POINT3D& q) {
    return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z) <= tol;
  };
  // Both directions are tested in one pass, since the same line may have been drawn from either
  // end.
  bool fwd = true, back = true;
  for (size_t i = 0; i < a.size(); ++i) {
    fwd = fwd && near(a[i], b[i]);
    back = back && near(a[i], b[b.size() - 1 - i]);
  }
  return fwd || back;
}

}  // namespace

void T_MEMG_D::Serialize(CDBArchive& ar) {
  ar.Field(nKind);
  ar.Field(strName);
  ar.Field(membs);
  ar.Field(nSetK);
}

void CClassMemg::IndexAdd(UINT nKey, const T_MEMG_D& r) {
  for (UINT m : r.membs) {
    // Each list stays sorted and without duplicates, so its front is the lowest group key, which
    // GetKeyByMembK returns.
    auto& v = m_byMemb[m];
    auto pos = std::lower_bound(v.begin(), v.end(), nKey);
    if (pos == v.end() || *pos != nKey) v.insert(pos, nKey);
  }
}

void CClassMemg::IndexRemove(UINT nKey, const T_MEMG_D& r) {
  for (UINT m : r.membs) {
    auto it = m_byMemb.find(m);
    if (it == m_byMemb.end()) continue;
    auto& v = it->second;
    auto pos = std::lower_bound(v.begin(), v.end(), nKey);
    if (pos != v.end() && *pos == nKey) v.erase(pos);
    // An empty list must not stay behind, because GetKeyByMembK reads front() of whatever it
    // finds.
    if (v.empty()) m_byMemb.erase(it);
  }
}

void CClassMemg::OnRecordChanging(UINT nKey, const T_MEMG_D* before, const T_MEMG_D* after) {
  // The old record goes out first: members found in both versions are then put back by the add.
  if (before) IndexRemove(nKey, *before);
  if (after) IndexAdd(nKey, *after);
}

void CClassMemg::OnRecordsReset() {
  m_byMemb.clear();
  for (const auto& [k, r] : GetRecords()) IndexAdd(k, r);
}

UINT CClassMemg::GetKeyByMembK(UINT nMembK) const {
  auto it = m_byMemb.find(nMembK);
  return it == m_byMemb.end() ? 0 : it->second.front();
}

void CClassMemg::GetKeyListByType(int nKind, std::vector<UINT>& keys) const {
  keys.clear();
  for (const auto& [k, r] : GetRecords())
    if (r.nKind == nKind) keys.push_back(k);
}

int CClassMemg::GetSamePosMembKeyInSameMemgK(UINT nMemgK, UINT nMembK, std::vector<UINT>& keys, int) const {
  keys.clear();
  const T_MEMG_D* g = Find(nMemgK);
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  std::vector<T_POINT3D> pts;
  if (!g || !pMemb || !pMemb->GetPontDList3D(nMembK, pts)) return 0;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  for (UINT m : g->membs) {
    std::vector<T_POINT3D> other;
    if (pMemb->GetPontDList3D(m, other) && SamePoints(pts, other, tol)) keys.push_back(m);
  }
  return static_cast<int>(keys.size());
}

std::vector<UINT> CClassMemg::ConnectedGroupsOf(const std::vector<UINT>& membKeys) const {
  // The set drops repeats when several members share a group. The result is a copy, so callers can
  // change groups, and with them the index, while they loop over it.
  std::set<UINT> groups;
  for (UINT m : membKeys)
    if (auto it = m_byMemb.find(m); it != m_byMemb.end())
      for (UINT g : it->second)
        if (Find(g)->nKind == T_MEMG_D::KIND_CONNECTED_BEAM) groups.insert(g);
  return {groups.begin(), groups.end()};
}

BOOL CClassMemg::PrivateAddConnected(const std::vector<UINT>& membs) {
  const UINT nKey = GetNewKey();
  if (nKey == 0) return FALSE;
  T_MEMG_D rec;
  rec.nKind = T_MEMG_D::KIND_CONNECTED_BEAM;
  rec.strName = FormatC("Connected_%u", nKey);
  rec.membs = membs;
  return PrivateAdd(nKey, rec);
}

BOOL CClassMemg::PrivateRegroup(UINT nKey, const std::vector<UINT>& membs) {
  const CClassMemb* pMemb = m_pDB->GetClassMemb();
  std::vector<std::vector<UINT>> pieces = Pieces(*pMemb, membs);
  pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const auto& p) { return p.size() < 2; }), pieces.end());
  if (pieces.empty()) return PrivateDel(nKey);
  // A piece that is no chain, such as a loop, keeps its list order.
  for (auto& p : pieces) {
    std::vector<UINT> ordered;
    if (OrderChain(*pMemb, p, ordered)) p = ordered;
  }
  // Working on a copy keeps the group's name, kind and nSetK; only the member list is replaced,
  // and only if it differs.
  T_MEMG_D rec = *Find(nKey);
  if (rec.membs != pieces.front()) {
    rec.membs = pieces.front();
    if (!PrivateModify(nKey, rec)) return FALSE;
  }
  for (size_t i = 1; i < pieces.size(); ++i)
    if (!PrivateAddConnected(pieces[i])) return FALSE;
  return TRUE;
}

BOOL CClassMemg::TR_AssignMemberGroup(const std::vector<UINT>& membKeys, int bRemove) {
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  std::vector<UINT> keys;
  // A repeated key would count twice at its nodes and make OrderChain take a simple chain for a
  // branch or a loop.
  for (UINT k : membKeys)
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  for (UINT k : keys)
    if (!pMemb->Exist(k) || (!bRemove && !CClassMemb::IsBeam(static_cast<UINT>(pMemb->GetMembType(k))))) return FALSE;
  std::vector<UINT> chain;
  if (!bRemove && (keys.size() < 2 || !OrderChain(*pMemb, keys, chain))) return FALSE;
  return RunWrite(false, bRemove ? DBOP_DEL : DBOP_ADD, [&]() -> BOOL {
    // The beams leave their old groups before the new one is added, so none ends up in two
    // connected-beam groups. If group 7 holds 1, 2, 3, 4 in a row and 1, 2 are assigned, 7 keeps
    // 3, 4.
    for (UINT g : ConnectedGroupsOf(keys)) {
      std::vector<UINT> rest;
      for (UINT m : Find(g)->membs)
        if (std::find(keys.begin(), keys.end(), m) == keys.end()) rest.push_back(m);
      if (!PrivateRegroup(g, rest)) return FALSE;
    }
    return bRemove ? TRUE : PrivateAddConnected(chain);
  });
}

BOOL CClassMemg::CheckConnectBeam_DataChange(const std::vector<UINT>& membKeys) {
  const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr;
  if (!pMemb) return FALSE;
  // The index is built from the group records and not from the member table, so a deleted member
  // still leads to its groups.
  const std::vector<UINT> groups = ConnectedGroupsOf(membKeys);
  if (groups.empty()) return TRUE;
  return RunWrite(false, DBOP_MFD, [&]() -> BOOL {
    for (UINT g : groups) {
      std::vector<UINT> rest;
      for (UINT m : Find(g)->membs)
        if (pMemb->Exist(m) && CClassMemb::IsBeam(static_cast<UINT>(pMemb->GetMembType(m)))) rest.push_back(m);
      if (!PrivateRegroup(g, rest)) return FALSE;
    }
    return TRUE;
  });
}

DB_DEFINE_TABLE(CClassMemg)
