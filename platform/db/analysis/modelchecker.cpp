/*
 * Runs a fixed table of checks over the modelling and the analysis database and reports the
 * findings. Run builds one CCheckModel, whose tables and node indices the checks share, and
 * collects what they find in table order. Counting, printing and selecting work on the stored
 * findings, so Run has to come before them. Texts and severities are looked up in the table by the
 * check number a finding carries. CheckDocument goes the whole way for a document, from generating
 * the analysis model to selecting the members and nodes named.
 */
#include "modelchecker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"

namespace {

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

double Dist(const T_POINT3D& a, const T_POINT3D& b) { return std::hypot(std::hypot(a.x - b.x, a.y - b.y), a.z - b.z); }

// Union-find over dense indices, with path halving and union by size.
class CUnionFind {
 public:
  // At the start each index is its own root, a set of size 1.
  explicit CUnionFind(size_t n) : m_parent(n), m_size(n, 1) { std::iota(m_parent.begin(), m_parent.end(), 0); }
  size_t Find(size_t i) {
    while (m_parent[i] != i) {
      // Each step hangs the index on its grandparent, which shortens the path for later searches.
      m_parent[i] = m_parent[m_parent[i]];
      i = m_parent[i];
    }
    return i;
  }
  void Join(size_t a, size_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    // The smaller tree goes under the larger one, which keeps paths short. The size is kept up to
    // date for roots only, hence the two Find calls first.
    if (m_size[a] < m_size[b]) std::swap(a, b);
    m_parent[b] = a;
    m_size[a] += m_size[b];
  }

 private:
  std::vector<size_t> m_parent;
  std::vector<size_t> m_size;
};

// The family two members must share to be duplicates: the first family bit of the member type,
// else the type itself.
unsigned FamilyOf(int nType) {
  // The order decides for a type that belongs to several families: the first match counts.
  static const unsigned kFamilies[] = {MEMB_FAM_COLUMN, MEMB_FAM_BEAM,       MEMB_FAM_BRACE, MEMB_FAM_WALL,
                                       MEMB_FAM_SLAB,   MEMB_FAM_MAT,        MEMB_FAM_TRUSS, MEMB_FAM_FOUNDATION};
  if (const T_MEMB_TYPE_INFO* p = CMembTypeTable::Find(static_cast<UINT>(nType)))
    for (unsigned f : kFamilies)
      if (p->nFamilies & f) return f;
  // Types outside the listed families get a value of their own, so that two of them match only
  // when the types are equal. Type 500 gives 16777716.
  return (1u << 24) + static_cast<unsigned>(nType);
}

}  // namespace

// What the checks read: the tables of both databases and the indices several checks share,
// each built once in time linear in the model.
class CCheckModel {
 public:
  // Either database may be null; its tables then stay null, and the checks test for that before
  // they read.
  CCheckModel(const DB_CDataBase* pModel, const DB_CDataBase* pPost) {
    if (pModel) {
      memb = pModel->GetClassMemb();
      pont = pModel->GetClassPont();
    }
    if (pPost) {
      pnode = pPost->GetTable<CClassPNode>();
      pelem = pPost->GetTable<CClassPElem>();
      pmemb = pPost->GetTable<CClassPMemb>();
      psect = pPost->GetTable<CClassPSect>();
      pthik = pPost->GetTable<CClassPThik>();
      pmatl = pPost->GetTable<CClassPMatl>();
      pcons = pPost->GetTable<CClassPCons>();
      pelnk = pPost->GetTable<CClassPElnk>();
    }
    tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
    if (pcons)
      for (const auto& [k, c] : pcons->GetRecords()) {
        // One fixed direction is enough: "001000" counts as a support, "000000" counts only with a
        // spring value other than 0.
        const bool bFixed = c.strCons.find('1') != std::string::npos;
        const bool bSpring = std::any_of(c.dSpring.begin(), c.dSpring.end(), [](double v) { return v != 0.0; });
        if (bFixed || bSpring) supported.insert(k);
      }
    // A node shared by several elements lists them all; CheckFreeBases uses this to see what meets
    // a column's base.
    if (pelem)
      for (const auto& [k, e] : pelem->GetRecords())
        for (UINT n : e.nodes) elemsOfNode[n].push_back(k);
    // Members without elements, such as footings, would not show up through elemsOfNode, so they
    // get an index of their own.
    if (pmemb)
      for (const auto& [k, m] : pmemb->GetRecords())
        if (m.elems.empty())
          for (UINT n : m.nodes) bareMembsOfNode[n].push_back(k);
  }

  // The model's number of a modelling member (the key when the member is gone).
  std::string MembNo(UINT nMembK) const {
    // A key without a record is shown as the number itself, so a finding can still name something.
    const T_MEMB_D* p = memb ? memb->Find(nMembK) : nullptr;
    return FormatC("%u", p ? p->nNo : nMembK);
  }
  UINT MembNoValue(UINT nMembK) const {
    const T_MEMB_D* p = memb ? memb->Find(nMembK) : nullptr;
    return p ? p->nNo : nMembK;
  }
  std::string PontNo(UINT nPontK) const {
    const T_PONT_D* p = pont ? pont->Find(nPontK) : nullptr;
    return FormatC("%u", p ? p->nNo : nPontK);
  }
  bool NodePos(UINT nPNodeK, T_POINT3D& pos) const {
    const T_PNODE_D* p = pnode ? pnode->Find(nPNodeK) : nullptr;
    if (!p) return false;
    pos = {p->x, p->y, p->z};
    return true;
  }
  // The modelling member of an analysis member (0 when none).
  UINT MembOf(UINT nPMembK) const {
    const T_PMEMB_D* p = pmemb ? pmemb->Find(nPMembK) : nullptr;
    return p ? p->nMembK : 0;
  }
  // A finding naming one modelling member by its number.
  static T_CHECK_FINDING MembFinding(int nId, const CCheckModel& m, UINT nMembK) {
    T_CHECK_FINDING f;
    f.nCheckId = nId;
    // The text names the member in either case, but its key is added for selection only when the
    // model still holds it.
    f.args = {m.MembNo(nMembK)};
    if (m.memb && m.memb->Exist(nMembK)) f.membs = {nMembK};
    return f;
  }
  // Sorts findings by the model number each was found with (stable).
  void SortByNumber(std::vector<std::pair<UINT, T_CHECK_FINDING>>& rows, std::vector<T_CHECK_FINDING>& out) const {
    // Findings with equal numbers keep the order in which the check made them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& r : rows) out.push_back(std::move(r.second));
  }

  const CClassMemb* memb = nullptr;
  const CClassPont* pont = nullptr;
  const CClassPNode* pnode = nullptr;
  const CClassPElem* pelem = nullptr;
  const CClassPMemb* pmemb = nullptr;
  const CClassPSect* psect = nullptr;
  const CClassPThik* pthik = nullptr;
  const CClassPMatl* pmatl = nullptr;
  const CClassPCons* pcons = nullptr;
  const CClassPElnk* pelnk = nullptr;
  // The constructor replaces this value with the current merge tolerance.
  double tol = 1.0;
  std::unordered_set<UINT> supported;  // analysis nodes with a support or a spring
  std::unordered_map<UINT, std::vector<UINT>> elemsOfNode;       // node -> elements using it
  std::unordered_map<UINT, std::vector<UINT>> bareMembsOfNode;   // node -> members without elements
};

namespace {

using Rows = std::vector<std::pair<UINT, T_CHECK_FINDING>>;

// 1: no analysis member at all.
void CheckNoMember(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  // A missing table counts the same as an empty one.
  if (!m.pmemb || m.pmemb->GetCount() == 0) out.push_back({1, {}, {}, {}});
}

// 2: a member whose section, thickness or material is missing or not above 0.
void CheckProperties(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.pmemb) return;
  // The three tests treat a missing table, a missing record and a value of 0 or less alike.
  auto sectOk = [&](UINT k) {
    const T_PSECT_D* s = m.psect ? m.psect->Find(k) : nullptr;
    return s && s->dArea > 0.0;
  };
  auto thikOk = [&](UINT k) {
    const T_PTHIK_D* t = m.pthik ? m.pthik->Find(k) : nullptr;
    return t && t->dThickness > 0.0;
  };
  auto matlOk = [&](UINT k) {
    const T_PMATL_D* p = m.pmatl ? m.pmatl->Find(k) : nullptr;
    return p && p->dElastic > 0.0;
  };
  // Keyed by modelling member, so a column cut into several analysis members gives one finding.
  std::map<UINT, UINT> faulty;  // modelling member -> its number
  for (const auto& [k, pm] : m.pmemb->GetRecords()) {
    bool bOk = true;
    // Without elements there is no section or material key to read, so the modelling member's own
    // are tested, as its type asks for.
    if (pm.elems.empty()) {
      // A member without elements (a footing): the section or thickness of its modelling member.
      const T_MEMB_D* mm = m.memb ? m.memb->Find(pm.nMembK) : nullptr;
      if (mm) {
        const UINT t = static_cast<UINT>(mm->nMembType);
        if (CMembTypeTable::IsSectionType(t)) bOk = sectOk(mm->nSectK) && matlOk(mm->nMatlK);
        if (CMembTypeTable::IsThicknessType(t)) bOk = thikOk(mm->nSectK) && matlOk(mm->nMatlK);
      }
    }
    for (UINT e : pm.elems) {
      const T_PELEM_D* pe = m.pelem ? m.pelem->Find(e) : nullptr;
      if (!pe) continue;
      // Plate elements (three or four nodes) carry a thickness key, frame elements a section key.
      const bool bSize = pe->nodes.size() >= 3 ? thikOk(pe->nSectK) : sectOk(pe->nSectK);
      // One poor element marks the whole member; the loop goes on but cannot clear the mark.
      if (!bSize || !matlOk(pe->nMatlK)) bOk = false;
    }
    // An analysis member that names no modelling member is reported under its own key.
    if (!bOk) faulty.emplace(pm.nMembK ? pm.nMembK : k, 0);
  }
  Rows rows;
  for (const auto& [membK, unused] : faulty)
    rows.push_back({m.MembNoValue(membK), CCheckModel::MembFinding(2, m, membK)});
  m.SortByNumber(rows, out);
}

// 3: a modelling line member whose two ends fall on one node.
void CheckCoincidingEnds(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.memb || !m.pont) return;
  Rows rows;
  for (const auto& [k, r] : m.memb->GetRecords()) {
    const UINT t = static_cast<UINT>(r.nMembType);
    // Limits the check to line types that carry a section or a thickness.
    if (!CMembTypeTable::IsGeometryLine(t) || !(CMembTypeTable::IsSectionType(t) || CMembTypeTable::IsThicknessType(t)))
      continue;
    if (r.nodes.size() < 2) continue;
    const UINT i = r.nodes.front(), j = r.nodes.back();
    // Catches both one node used twice and two different nodes at the same point.
    if (i == j || m.pont->GetSamePointNodeFlag(i, j)) rows.push_back({r.nNo, CCheckModel::MembFinding(3, m, k)});
  }
  m.SortByNumber(rows, out);
}

// 4: no node has a support or a spring.
void CheckNoSupport(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  // An empty analysis model is left to check 1, so that one cause does not give two errors.
  if (!m.pnode || m.pnode->GetCount() == 0 || !m.pmemb || m.pmemb->GetCount() == 0) return;
  // A support record can name a node that is not in the table; only one on an existing node ends
  // the check without a finding.
  for (UINT n : m.supported)
    if (m.pnode->Exist(n)) return;
  out.push_back({4, {}, {}, {}});
}

// Checks 5 and 10 ask this first. In a model with no support whatever they would otherwise name
// each part and each base.
bool AnySupportedNode(const CCheckModel& m) {
  if (!m.pnode) return false;
  for (UINT n : m.supported)
    if (m.pnode->Exist(n)) return true;
  return false;
}

// 5: a part of the structure (nodes joined through elements and elastic links) without a
// support or spring.
void CheckUnsupportedParts(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.pmemb || !AnySupportedNode(m)) return;  // check 4 says it for the whole model
  std::unordered_map<UINT, size_t> index;
  // Numbers the nodes 0, 1, 2 and so on in the order they are met; a node already known keeps its
  // number, as emplace leaves it in place.
  auto indexOf = [&](UINT n) { return index.emplace(n, index.size()).first->second; };
  for (const auto& [k, pm] : m.pmemb->GetRecords())
    for (UINT n : pm.nodes) indexOf(n);
  if (m.pelem)
    for (const auto& [k, e] : m.pelem->GetRecords())
      for (UINT n : e.nodes) indexOf(n);
  if (m.pelnk)
    for (const auto& [k, l] : m.pelnk->GetRecords()) {
      indexOf(l.nNodeI);
      indexOf(l.nNodeJ);
    }
  // The union-find has a fixed size, so each node must have its number before this line. Hence one
  // round over the tables to number and a second to join.
  CUnionFind uf(index.size());
  if (m.pelnk)
    for (const auto& [k, l] : m.pelnk->GetRecords()) uf.Join(index[l.nNodeI], index[l.nNodeJ]);
  // Joining the first node with each of the others is enough to bring all nodes of an element into
  // one part.
  if (m.pelem)
    for (const auto& [k, e] : m.pelem->GetRecords())
      for (size_t i = 1; i < e.nodes.size(); ++i) uf.Join(index[e.nodes[0]], index[e.nodes[i]]);
  // Members join their nodes as well, which also covers those without elements.
  for (const auto& [k, pm] : m.pmemb->GetRecords())
    for (size_t i = 1; i < pm.nodes.size(); ++i) uf.Join(index[pm.nodes[0]], index[pm.nodes[i]]);
  // Roots are read only after the last Join, since joining changes them.
  std::unordered_set<size_t> supportedRoots;
  // A supported node that no member, element or link uses has no index and says nothing about a
  // part.
  for (UINT n : m.supported)
    if (auto it = index.find(n); it != index.end()) supportedRoots.insert(uf.Find(it->second));
  // The lowest-numbered modelling member of each unsupported part.
  std::unordered_map<size_t, std::pair<UINT, UINT>> lowest;  // root -> (number, member key)
  for (const auto& [k, pm] : m.pmemb->GetRecords()) {
    if (pm.nodes.empty()) continue;
    const size_t root = uf.Find(index[pm.nodes.front()]);
    if (supportedRoots.count(root)) continue;
    const UINT membK = pm.nMembK ? pm.nMembK : k;
    const std::pair<UINT, UINT> cand{m.MembNoValue(membK), membK};
    auto [it, bNew] = lowest.emplace(root, cand);
    // Pairs compare by number, then by key: (7, 90) replaces (12, 40), so the result does not
    // depend on the order of the records.
    if (!bNew && cand < it->second) it->second = cand;
  }
  Rows rows;
  // The map has no fixed order; the sort afterwards makes the report repeatable.
  for (const auto& [root, nm] : lowest) rows.push_back({nm.first, CCheckModel::MembFinding(5, m, nm.second)});
  m.SortByNumber(rows, out);
}

// 6: a slab, stair or mat outline none of whose edges lies along a beam, wall or line foundation.
void CheckSlabEdges(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.memb || !m.pont) return;
  const double tol = m.tol;
  // A line foundation counts as a carrier, a point foundation does not.
  auto isCarrier = [](UINT t) {
    return CMembTypeTable::IsBeam(t) || CMembTypeTable::IsWall(t) ||
           (CMembTypeTable::IsFoundation(t) && CMembTypeTable::IsGeometryLine(t));
  };
  // TRUE when the edge a-b lies on the segment p-q over more than the tolerance.
  auto along = [tol](const T_POINT3D& a, const T_POINT3D& b, const T_POINT3D& p, const T_POINT3D& q) {
    const T_POINT3D d{q.x - p.x, q.y - p.y, q.z - p.z};
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A segment this short gives no usable direction, and the division below needs a length above
    // 0.
    if (len <= tol) return false;
    const T_POINT3D u{d.x / len, d.y / len, d.z / len};
    // The distance from p along the segment, negative before p and above len beyond q.
    auto param = [&](const T_POINT3D& x) { return (x.x - p.x) * u.x + (x.y - p.y) * u.y + (x.z - p.z) * u.z; };
    auto off = [&](const T_POINT3D& x) {
      const double s = param(x);
      return Dist(x, {p.x + s * u.x, p.y + s * u.y, p.z + s * u.z});
    };
    // Both ends must lie on the carrier's line in space, so a beam at another height does not
    // count.
    if (off(a) > tol || off(b) > tol) return false;
    // The overlap is cut to the carrier itself. On a carrier 6000 long, an edge from 5000 to 8000
    // overlaps by 1000 and counts; one that starts at 6000 overlaps by 0 and does not.
    const double s0 = std::max(0.0, std::min(param(a), param(b)));
    const double s1 = std::min(len, std::max(param(a), param(b)));
    return s1 - s0 > tol;
  };
  Rows rows;
  std::vector<UINT> cands;
  for (const auto& [k, r] : m.memb->GetRecords()) {
    const UINT t = static_cast<UINT>(r.nMembType);
    if (!(CMembTypeTable::IsSlab(t) || CMembTypeTable::IsMat(t)) || r.nodes.size() < 3) continue;
    std::vector<T_POINT3D> pts(r.nodes.size());
    bool bRead = true;
    // An outline with a node that has no position is skipped instead of being reported.
    for (size_t i = 0; i < r.nodes.size(); ++i) bRead = bRead && m.pont->Get3DPos(r.nodes[i], pts[i]);
    if (!bRead) continue;
    bool bCarried = false;
    for (size_t i = 0; i < pts.size() && !bCarried; ++i) {
      const T_POINT3D& a = pts[i];
      // The remainder closes the outline: with four nodes the last edge runs from node 3 back to
      // node 0.
      const T_POINT3D& b = pts[(i + 1) % pts.size()];
      // The carrier may be filed under the story of the slab or of either end node, so all three
      // are searched. Removing repeats saves asking the same story twice.
      std::vector<UINT> stories = {r.nStorK, m.pont->GetStorK(r.nodes[i]),
                                   m.pont->GetStorK(r.nodes[(i + 1) % r.nodes.size()])};
      std::sort(stories.begin(), stories.end());
      stories.erase(std::unique(stories.begin(), stories.end()), stories.end());
      for (UINT s : stories) {
        // The rectangle only narrows the search in plan; the exact decision in space is made by
        // along.
        m.memb->GetLineMembsInRect(s, std::min(a.x, b.x) - tol, std::min(a.y, b.y) - tol, std::max(a.x, b.x) + tol,
                                   std::max(a.y, b.y) + tol, cands);
        for (UINT c : cands) {
          const T_MEMB_D* cm = m.memb->Find(c);
          if (!cm || !isCarrier(static_cast<UINT>(cm->nMembType)) || cm->nodes.size() < 2) continue;
          T_POINT3D p, q;
          if (!m.pont->Get3DPos(cm->nodes.front(), p) || !m.pont->Get3DPos(cm->nodes.back(), q)) continue;
          if (along(a, b, p, q)) {
            // One carried edge settles the outline: the flag ends the loops over stories and edges
            // too.
            bCarried = true;
            break;
          }
        }
        if (bCarried) break;
      }
    }
    if (!bCarried) rows.push_back({r.nNo, CCheckModel::MembFinding(6, m, k)});
  }
  m.SortByNumber(rows, out);
}

// 7: a model node that no member uses: neither a modelling member nor an analysis member (a
// column's base node belongs to the column only in the analysis model).
void CheckFreeNodes(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.memb || !m.pont) return;
  std::vector<std::pair<UINT, T_CHECK_FINDING>> rows;
  for (const auto& [k, p] : m.pont->GetRecords()) {
    // Here the keys of modelling nodes are looked up in indices built from analysis nodes, so the
    // check relies on both sharing one key.
    if (m.memb->IsNodeUsed(k) || m.elemsOfNode.count(k) || m.bareMembsOfNode.count(k)) continue;
    T_CHECK_FINDING f;
    f.nCheckId = 7;
    f.args = {m.PontNo(k)};
    // The node goes into ponts, from where Select picks it in the view.
    f.ponts = {k};
    rows.push_back({p.nNo, std::move(f)});
  }
  m.SortByNumber(rows, out);
}

// 8: two members of one family on the same nodes.
void CheckDuplicates(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.pmemb) return;
  // (family, sorted nodes) -> the modelling members found there, each once.
  std::map<std::pair<unsigned, std::vector<UINT>>, std::vector<UINT>> groups;
  for (const auto& [k, pm] : m.pmemb->GetRecords()) {
    if (pm.nodes.empty()) continue;
    // Sorting a copy makes the order of the nodes irrelevant: members on 2, 5 and on 5, 2 fall
    // into one group.
    std::vector<UINT> nodes = pm.nodes;
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    auto& membs = groups[{FamilyOf(pm.nMembType), std::move(nodes)}];
    const UINT membK = pm.nMembK ? pm.nMembK : k;
    // Analysis members of the same modelling member are no duplicates of each other, so the member
    // enters a group once.
    if (std::find(membs.begin(), membs.end(), membK) == membs.end()) membs.push_back(membK);
  }
  Rows rows;
  for (auto& [key, membs] : groups) {
    if (membs.size() < 2) continue;
    // The lowest number becomes the reference that the others are reported against. Members 3, 8
    // and 11 on the same nodes give two findings: 8 with 3, and 11 with 3.
    std::sort(membs.begin(), membs.end(),
              [&](UINT a, UINT b) { return std::pair(m.MembNoValue(a), a) < std::pair(m.MembNoValue(b), b); });
    for (size_t i = 1; i < membs.size(); ++i) {
      T_CHECK_FINDING f = CCheckModel::MembFinding(8, m, membs[i]);
      // The second argument fills the second place in the text of this check.
      f.args.push_back(m.MembNo(membs[0]));
      if (m.memb && m.memb->Exist(membs[0])) f.membs.push_back(membs[0]);
      rows.push_back({m.MembNoValue(membs[i]), std::move(f)});
    }
  }
  m.SortByNumber(rows, out);
}

// 9: an element shorter than ten times the merge tolerance.
void CheckShortElements(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.pelem) return;
  std::map<UINT, double> shortest;  // modelling member -> its shortest short element
  for (const auto& [k, e] : m.pelem->GetRecords()) {
    // Leaves out plates; only elements between two nodes have a length here.
    if (e.nodes.size() != 2) continue;
    T_POINT3D a, b;
    if (!m.NodePos(e.nodes[0], a) || !m.NodePos(e.nodes[1], b)) continue;
    // The straight distance between the nodes, so for a curved element its chord.
    const double len = Dist(a, b);
    // With a tolerance of 1 an element of 9.9 is reported and one of 10 is not.
    if (len >= 10.0 * m.tol) continue;
    // The owner is sought in steps: the element's own modelling member, then that of its analysis
    // member, and last the analysis member's key.
    UINT membK = e.nMembK ? e.nMembK : m.MembOf(e.nPMembK);
    if (!membK) membK = e.nPMembK;
    auto [it, bNew] = shortest.emplace(membK, len);
    // Several short elements of one member give one finding, with the smallest length.
    if (!bNew) it->second = std::min(it->second, len);
  }
  Rows rows;
  for (const auto& [membK, len] : shortest) {
    T_CHECK_FINDING f = CCheckModel::MembFinding(9, m, membK);
    f.args.push_back(FormatC("%g", len));
    rows.push_back({m.MembNoValue(membK), std::move(f)});
  }
  m.SortByNumber(rows, out);
}

// 10: a column or wall whose base node is neither supported nor met by any member below.
void CheckFreeBases(const CCheckModel& m, std::vector<T_CHECK_FINDING>& out) {
  if (!m.pmemb || !AnySupportedNode(m)) return;  // check 4 says it for the whole model
  const double tol = m.tol;
  // TRUE when a member other than nPMembK meets the node from below or at its level.
  auto metBelow = [&](UINT node, UINT nPMembK) {
    T_POINT3D at;
    if (!m.NodePos(node, at)) return false;
    // A member without elements at the node, such as a footing, counts as meeting the base with no
    // look at heights.
    if (auto it = m.bareMembsOfNode.find(node); it != m.bareMembsOfNode.end())
      for (UINT k : it->second)
        if (k != nPMembK) return true;
    auto it = m.elemsOfNode.find(node);
    if (it == m.elemsOfNode.end()) return false;
    for (UINT ek : it->second) {
      const T_PELEM_D* e = m.pelem->Find(ek);
      // The member's own elements are no proof. Those of the piece below are, so a column cut at
      // story levels is not reported at its upper pieces.
      if (!e || e->nPMembK == nPMembK) continue;
      // With the base at z = 0, a beam lying at 0 counts as level and an element down to -3000 as
      // below. One rising from 0 to 3000 is neither, so a second column on the same node does not
      // hold the base.
      bool bBelow = false, bLevel = true;
      for (UINT n : e->nodes) {
        T_POINT3D p;
        if (!m.NodePos(n, p)) continue;
        if (p.z < at.z - tol) bBelow = true;
        if (std::fabs(p.z - at.z) > tol) bLevel = false;
      }
      if (bBelow || bLevel) return true;
    }
    return false;
  };
  Rows rows;
  std::unordered_set<UINT> named;
  for (const auto& [k, pm] : m.pmemb->GetRecords()) {
    const UINT t = static_cast<UINT>(pm.nMembType);
    std::vector<UINT> bases;
    // Column runs are built from the base upward, so the first node is the base.
    if (CMembTypeTable::IsColumn(t) && !pm.nodes.empty()) bases = {pm.nodes.front()};
    if (CMembTypeTable::IsWall(t)) {
      // For a wall with corners the first two are tested; without them its first node stands in.
      if (pm.corners.size() >= 2)
        bases = {pm.corners[0], pm.corners[1]};
      else if (!pm.nodes.empty())
        bases = {pm.nodes.front()};
    }
    // One free base node is enough to report a wall.
    const bool bFree = std::any_of(bases.begin(), bases.end(),
                                   [&](UINT n) { return !m.supported.count(n) && !metBelow(n, k); });
    const UINT membK = pm.nMembK ? pm.nMembK : k;
    // The member is entered in named only when a base is free, so a held piece does not hide a
    // free one that comes later.
    if (bFree && named.insert(membK).second)
      rows.push_back({m.MembNoValue(membK), CCheckModel::MembFinding(10, m, membK)});
  }
  m.SortByNumber(rows, out);
}

// The order of the rows is the order of the report. The texts ending in _s take one argument,
// those in _ss two, which must match what the check puts into args.
constexpr CAnalysisModelChecker::T_CHECK kChecks[] = {
    {1, ECheckSeverity::Error, "IDS_MODELCHECK_NO_MEMBER", CheckNoMember},
    {2, ECheckSeverity::Error, "IDS_MODELCHECK_MEMB_PROPERTY_s", CheckProperties},
    {3, ECheckSeverity::Error, "IDS_MODELCHECK_MEMB_ENDS_ON_ONE_NODE_s", CheckCoincidingEnds},
    {4, ECheckSeverity::Error, "IDS_MODELCHECK_NO_SUPPORT", CheckNoSupport},
    {5, ECheckSeverity::Error, "IDS_MODELCHECK_UNSUPPORTED_PART_s", CheckUnsupportedParts},
    {6, ECheckSeverity::Error, "IDS_MODELCHECK_SLAB_NOT_CARRIED_s", CheckSlabEdges},
    {7, ECheckSeverity::Warning, "IDS_MODELCHECK_FREE_NODE_s", CheckFreeNodes},
    {8, ECheckSeverity::Warning, "IDS_MODELCHECK_DUPLICATE_MEMB_ss", CheckDuplicates},
    {9, ECheckSeverity::Warning, "IDS_MODELCHECK_SHORT_ELEMENT_ss", CheckShortElements},
    {10, ECheckSeverity::Warning, "IDS_MODELCHECK_FREE_BASE_s", CheckFreeBases},
};

}  // namespace

std::span<const CAnalysisModelChecker::T_CHECK> CAnalysisModelChecker::GetChecks() { return kChecks; }

// Null for a number that is not in the table; the callers test for it.
const CAnalysisModelChecker::T_CHECK* CAnalysisModelChecker::FindCheck(int nId) {
  for (const T_CHECK& c : kChecks)
    if (c.nId == nId) return &c;
  return nullptr;
}

// Only the pointers are kept, so both databases must still exist when Run is called.
CAnalysisModelChecker::CAnalysisModelChecker(const DB_CDataBase* pModel, const DB_CDataBase* pPost)
    : m_pModel(pModel), m_pPost(pPost) {}

CAnalysisModelChecker::~CAnalysisModelChecker() = default;

const std::vector<T_CHECK_FINDING>& CAnalysisModelChecker::Run() {
  // A repeated call starts afresh. The returned reference is to this same list, so its contents
  // change with the next Run.
  m_findings.clear();
  // The indices describe the databases at this moment and are dropped at the end of the run.
  const CCheckModel model(m_pModel, m_pPost);
  for (const T_CHECK& c : kChecks) {
    std::vector<T_CHECK_FINDING> found;
    c.fn(model, found);
    // The number in the table has the last word over the one the check wrote itself.
    for (T_CHECK_FINDING& f : found) f.nCheckId = c.nId;
    m_findings.insert(m_findings.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return m_findings;
}

int CAnalysisModelChecker::GetErrorCount() const {
  return static_cast<int>(std::count_if(m_findings.begin(), m_findings.end(), [](const T_CHECK_FINDING& f) {
    const T_CHECK* c = FindCheck(f.nCheckId);
    return c && c->eSeverity == ECheckSeverity::Error;
  }));
}

int CAnalysisModelChecker::GetWarningCount() const {
  // Whatever is not an error counts as a warning, so the two counts add up to the number of
  // findings.
  return static_cast<int>(m_findings.size()) - GetErrorCount();
}

std::string CAnalysisModelChecker::GetText(const T_CHECK_FINDING& f) {
  const T_CHECK* c = FindCheck(f.nCheckId);
  if (!c) return {};
  const std::string text = Text(c->szTextKey);
  const auto& a = f.args;
  // The text gets as many arguments as the finding has, up to two; further ones would be left out.
  if (a.empty()) return SubstituteMsgArgs(text, {});
  if (a.size() == 1) return SubstituteMsgArgs(text, {a[0]});
  return SubstituteMsgArgs(text, {a[0], a[1]});
}

std::string CAnalysisModelChecker::GetLine(const T_CHECK_FINDING& f) {
  const T_CHECK* c = FindCheck(f.nCheckId);
  if (!c) return {};
  // The two prefixes are Korean for error and warning. GetText gives the same line without them.
  return (c->eSeverity == ECheckSeverity::Error ? "[오류] " : "[경고] ") + GetText(f);
}

std::string CAnalysisModelChecker::GetSummaryLine(int nErrors, int nWarnings) {
  return SubstituteMsgArgs(Text("IDS_MODELCHECK_SUMMARY_ss"), {FormatC("%d", nErrors), FormatC("%d", nWarnings)});
}

void CAnalysisModelChecker::Print() const {
  for (const T_CHECK_FINDING& f : m_findings) {
    const T_CHECK* c = FindCheck(f.nCheckId);
    // The message functions differ by severity, so the text goes out without the prefix of
    // GetLine. The summary follows last.
    if (c && c->eSeverity == ECheckSeverity::Error)
      GMsgOutError(GetText(f));
    else
      GMsgOutWarning(GetText(f));
  }
  GMsgOutNF(GetSummaryLine(GetErrorCount(), GetWarningCount()));
}

void CAnalysisModelChecker::GetNamed(std::vector<UINT>& membs, std::vector<UINT>& ponts) const {
  membs.clear();
  ponts.clear();
  std::unordered_set<UINT> seenM, seenP;
  // Two rounds put the errors' members and nodes before those of the warnings. A key named by both
  // appears once, at its place among the errors.
  for (ECheckSeverity sev : {ECheckSeverity::Error, ECheckSeverity::Warning})
    for (const T_CHECK_FINDING& f : m_findings) {
      const T_CHECK* c = FindCheck(f.nCheckId);
      if (!c || c->eSeverity != sev) continue;
      for (UINT k : f.membs)
        if (seenM.insert(k).second) membs.push_back(k);
      for (UINT k : f.ponts)
        if (seenP.insert(k).second) ponts.push_back(k);
    }
}

BOOL CAnalysisModelChecker::Select(CViewCtrl* pViewCtrl) const {
  if (!pViewCtrl) return FALSE;
  std::vector<UINT> membs, ponts;
  GetNamed(membs, ponts);
  // With nothing to name, the view is not called.
  if (membs.empty() && ponts.empty()) return FALSE;
  return pViewCtrl->Select(nullptr, &ponts, &membs, nullptr, nullptr, 0, 0, TRUE);
}

BOOL CAnalysisModelChecker::CheckDocument(CDBDoc* pDoc) {
  if (!pDoc) return FALSE;
  // In the automatic member-type mode nothing is generated here and the checks read the analysis
  // model as it stands; otherwise it is generated first.
  if (!C3DModelGenerator::IsAutoMembTypeMode(pDoc) &&
      !C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(pDoc, 0, 0)) {
    // The generator said why; the analysis model is not the model's, so nothing is checked.
    GMsgOutNF(GetSummaryLine(1, 0));
    return FALSE;
  }
  // The databases are fetched after the generation, so the checks see its result.
  CAnalysisModelChecker checker(pDoc->GetMDBCtrl()->GetDB(), pDoc->GetMDBCtrl()->GetDBPost());
  checker.Run();
  checker.Print();
  checker.Select(pDoc->GetViewCtrl());
  // Warnings alone still give TRUE.
  return checker.GetErrorCount() == 0 ? TRUE : FALSE;
}
