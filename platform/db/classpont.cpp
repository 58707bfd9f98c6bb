/*
 * Keeps the nodes, converts them between story offsets and global heights, and finds them by
 * position, story or number. Two groups of indices serve the lookups: plan grid, story counts and
 * number counts in one, keys per story in the other. Each group has its own stale flag, is built
 * on first need and is then updated by OnRecordChanging with every record change. Merging nodes or
 * following moved ones also rewrites the members that use them, so both need an open command.
 */
#include "classpont.h"

#include <algorithm>
#include <cmath>

#include "classmemb.h"
#include "classstor.h"
#include "database.h"
#include "flagctrl.h"

void T_PONT_D::Serialize(CDBArchive& ar) {
  ar.Field(x);
  ar.Field(y);
  ar.Field(dOffset);
  ar.Field(nOffsetRef);
  ar.Field(nPlanFlag);
  ar.Field(nStorK);
  ar.Field(nNo);
  // The later fields are read only from layouts that have them, and new ones must go at the end,
  // or older records would be read out of step.
  if (ar.HasRecordVersion(3)) ar.Field(strName);
  if (ar.HasRecordVersion(4)) ar.Field(nPlanId);
}

T_POINT3D CClassPont::ConvTo3DPos(const T_PONT_D& rec) const {
  T_POINT3D p{rec.x, rec.y, rec.dOffset};
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pStor || !pStor->Exist(rec.nStorK)) return p;
  // With a story top of 3000, an offset of 200 from the top gives z 2800; with a start level of 0,
  // the same offset measured from the level gives 200.
  if (rec.nOffsetRef == 1)
    p.z = pStor->GetStorTopLevel(rec.nStorK) - rec.dOffset;
  else
    p.z = pStor->GetStorStartLevel(rec.nStorK) + rec.dOffset;
  return p;
}

BOOL CClassPont::Get3DPos(UINT nKey, T_POINT3D& pos) const {
  const T_PONT_D* p = Find(nKey);
  if (!p) return FALSE;
  pos = ConvTo3DPos(*p);
  return TRUE;
}

T_PONT_D CClassPont::ConvertGCSToPosOfStory(double x, double y, double z, UINT nStorK) const {
  T_PONT_D rec;
  rec.x = x;
  rec.y = y;
  rec.nOffsetRef = 1;
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  if (!pStor) {
    rec.dOffset = -z;
    return rec;
  }
  // A known story given by the caller is kept even when z lies outside its range; otherwise the
  // story is looked up from z.
  if (nStorK == 0 || !pStor->Exist(nStorK)) nStorK = pStor->GetStoryAtZ(z);
  rec.nStorK = nStorK;
  rec.dOffset = nStorK ? pStor->GetStorTopLevel(nStorK) - z : -z;
  // Clears subtraction residue, so a node at the story's top gets exactly 0 and compares equal to
  // others there.
  if (std::fabs(rec.dOffset) < 1e-9) rec.dOffset = 0.0;
  return rec;
}

bool CClassPont::IsRecordValid(const T_PONT_D& rec) const {
  // A NaN would make a record unequal even to itself and fail every distance test in the searches.
  return std::isfinite(rec.x) && std::isfinite(rec.y) && std::isfinite(rec.dOffset);
}

void CClassPont::IndexAdd(UINT nKey, const T_PONT_D& r) {
  m_plan.Add(r.nStorK, nKey, r.x, r.y);
  ++m_storyCount[r.nStorK];
  // A number above the largest known is appended with a hint at the end, which spares the search
  // when nodes are numbered upwards.
  if (m_numbers.empty() || m_numbers.rbegin()->first < r.nNo)
    m_numbers.emplace_hint(m_numbers.end(), r.nNo, 1);
  else
    ++m_numbers[r.nNo];
}

// The record passed must be the one that was indexed, as its old story, position and number locate
// the entries to take out.
void CClassPont::IndexRemove(UINT nKey, const T_PONT_D& r) {
  m_plan.Remove(r.nStorK, nKey, r.x, r.y);
  if (auto sc = m_storyCount.find(r.nStorK); sc != m_storyCount.end() && --sc->second == 0) m_storyCount.erase(sc);
  // The node taken out is most often the newest, of the largest number.
  auto n =
      !m_numbers.empty() && m_numbers.rbegin()->first == r.nNo ? std::prev(m_numbers.end()) : m_numbers.find(r.nNo);
  // A number leaves the map when its last user goes, so the map's last key is the largest number
  // in use, which GetNewNo relies on.
  if (n != m_numbers.end() && --n->second == 0) m_numbers.erase(n);
}

void CClassPont::OnRecordChanging(UINT nKey, const T_PONT_D* before, const T_PONT_D* after) {
  // Stale indices are built before the change is applied. This counts on the table still holding
  // the old record, or the removal would find nothing and the new record would be counted twice.
  EnsureIndices();
  if (before) IndexRemove(nKey, *before);
  if (after) IndexAdd(nKey, *after);
  EnsureStoryIndex();
  // The story index knows keys and stories only, so a move within one story leaves it as it is.
  if (before && after && before->nStorK == after->nStorK) return;
  if (before) m_byStory.Remove(before->nStorK, nKey);
  if (after) m_byStory.Add(after->nStorK, nKey);
}

void CClassPont::OnRecordsReset() {
  ResetIndicesButStory();
  m_byStory.Clear();
  // An empty table needs no build, since its cleared index is already right.
  m_bStoryIndexStale = GetCount() != 0;
}

void CClassPont::ResetIndicesButStory() {
  m_plan.Clear();
  m_storyCount.clear();
  m_numbers.clear();
  m_bIndexStale = GetCount() != 0;
}

void CClassPont::OnRecordsSwapped(CRecordTable<T_PONT_D>& other) {
  auto* o = dynamic_cast<CClassPont*>(&other);
  if (!o) return CRecordTable::OnRecordsSwapped(other);
  ResetIndicesButStory();
  o->ResetIndicesButStory();
  // The story index and its stale flag must change hands together, because the flag tells whether
  // that very index matches its records.
  std::swap(m_byStory, o->m_byStory);
  std::swap(m_bStoryIndexStale, o->m_bStoryIndexStale);
}

void CClassPont::BuildStoryIndex() {
  m_bStoryIndexStale = false;
  m_byStory.FillFrom(GetRecords(), [](const T_PONT_D& r) { return r.nStorK; });
}

void CClassPont::BuildIndices() {
  m_bIndexStale = false;
  m_plan.Reserve(GetCount());
  // Adds to containers that ResetIndicesButStory has emptied; building over filled ones would
  // double the counts.
  for (const auto& [k, r] : GetRecords()) IndexAdd(k, r);
}

void CClassPont::GetAllByPos(const T_POINT3D& pos, UINT nStorK, double tol, std::vector<UINT>& keys) const {
  keys.clear();
  EnsureIndices();
  if (tol < 0) tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  // Written as a negated test so that a NaN tolerance, which passes the check above, ends here
  // with no keys.
  if (!(tol >= 0)) return;
  m_plan.Query(nStorK, pos.x - tol, pos.y - tol, pos.x + tol, pos.y + tol, keys);
  // The query covers a square, so the corners are cut off here and the height is checked as well.
  // With tol 10, a node 8 off in both x and y lies in the square but 11.3 away, and is dropped.
  std::erase_if(keys, [&](UINT k) {
    const T_PONT_D* r = Find(k);
    return !r || std::hypot(r->x - pos.x, r->y - pos.y) > tol || std::fabs(ConvTo3DPos(*r).z - pos.z) > tol;
  });
  std::sort(keys.begin(), keys.end());
}

UINT CClassPont::GetByPlanPos(double x, double y, UINT nStorK, double tol) const {
  // Unlike GetAllByPos, a negative tolerance finds nothing here instead of meaning the merge
  // tolerance.
  if (!(tol >= 0)) return 0;
  EnsureIndices();
  std::vector<UINT> keys;
  m_plan.Query(nStorK, x - tol, y - tol, x + tol, y + tol, keys);
  UINT first = 0;
  for (UINT k : keys) {
    const T_PONT_D* r = Find(k);
    if (r && std::hypot(r->x - x, r->y - y) <= tol && (!first || k < first)) first = k;
  }
  return first;
}

UINT CClassPont::GetByPos(const T_POINT3D& pos, UINT nStorK, double tol) const {
  std::vector<UINT> keys;
  GetAllByPos(pos, nStorK, tol, keys);
  UINT best = 0;
  double bestD = 0.0;
  for (UINT k : keys) {
    const T_POINT3D p = ConvTo3DPos(*Find(k));
    const double d = std::hypot(std::hypot(p.x - pos.x, p.y - pos.y), p.z - pos.z);
    // The keys come in ascending order and the comparison is strict, so of equally near nodes the
    // lowest key wins.
    if (!best || d < bestD) {
      best = k;
      bestD = d;
    }
  }
  return best;
}

UINT CClassPont::GetStorK(UINT nKey) const {
  const T_PONT_D* p = Find(nKey);
  return p ? p->nStorK : 0;
}

UINT CClassPont::CountOfStory(UINT nStorK) const {
  EnsureIndices();
  auto it = m_storyCount.find(nStorK);
  return it == m_storyCount.end() ? 0 : it->second;
}

void CClassPont::GetConnectedMemb(UINT nPont, std::vector<UINT>& membs) const {
  membs.clear();
  if (const CClassMemb* pMemb = m_pDB ? m_pDB->GetClassMemb() : nullptr) pMemb->GetMembsOfNode(nPont, membs);
}

void CClassPont::GetConnectedMemb(UINT nPont, UINT nPont2, std::vector<UINT>& membs) const {
  std::vector<UINT> a, b;
  GetConnectedMemb(nPont, a);
  GetConnectedMemb(nPont2, b);
  membs.clear();
  // Needs both lists ascending, the order in which GetMembsOfNode must deliver them.
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(membs));
}

BOOL CClassPont::GetSamePointNodeFlag(UINT nPont1, UINT nPont2) const {
  T_POINT3D a, b;
  if (!Get3DPos(nPont1, a) || !Get3DPos(nPont2, b)) return FALSE;
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  return (std::hypot(std::hypot(a.x - b.x, a.y - b.y), a.z - b.z) <= tol) ? TRUE : FALSE;
}

UINT CClassPont::GetNewNo() const {
  EnsureIndices();
  // Gaps are not filled: with 1, 2 and 5 in use the next number is 6.
  return m_numbers.empty() ? 1 : m_numbers.rbegin()->first + 1;
}

BOOL CClassPont::PrivateMerge(UINT nFrom, UINT nInto) {
  if (!m_pDB || !m_pDB->IsCmdOpen() || nFrom == nInto || !Exist(nFrom) || !Exist(nInto)) return FALSE;
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  std::vector<UINT> membs;
  // The list is copied out before the loop, because each rewritten member stops being one of
  // nFrom's.
  GetConnectedMemb(nFrom, membs);
  for (UINT mk : membs) {
    T_MEMB_D m = *pMemb->Find(mk);
    for (UINT& n : m.nodes)
      if (n == nFrom) n = nInto;
    // The second key list holds nodes only for line members (an arc's segment nodes).
    if (CClassMemb::IsGeometryLine(static_cast<UINT>(m.nMembType)))
      for (UINT& n : m.keys2)
        if (n == nFrom) n = nInto;
    // A member whose ends were the two merged nodes may have no extent left, so it is deleted with
    // what is attached to it instead of being written back.
    if (pMemb->IsCollapsed(m)) {
      if (!pMemb->PrivateDelWithAttached(mk)) return FALSE;
    } else {
      pMemb->UpdateCoords(m);
      if (!pMemb->PrivateModify(mk, m)) return FALSE;
    }
  }
  // The node goes last, once the loop has moved its members to nInto or deleted them.
  return PrivateDel(nFrom);
}

BOOL CClassPont::OnPrivateModifyCheckMembByPoint(const std::vector<UINT>& ponts) {
  if (!m_pDB || !m_pDB->IsCmdOpen()) return FALSE;
  CClassMemb* pMemb = m_pDB->GetClassMemb();
  std::vector<UINT> all, some;
  for (UINT p : ponts) {
    GetConnectedMemb(p, some);
    all.insert(all.end(), some.begin(), some.end());
  }
  std::sort(all.begin(), all.end());
  // A member between two moved nodes is listed once for each, and this leaves it to be updated
  // once.
  all.erase(std::unique(all.begin(), all.end()), all.end());
  for (UINT mk : all) {
    T_MEMB_D m = *pMemb->Find(mk);
    const T_MEMB_D before = m;
    pMemb->UpdateCoords(m);
    // Members whose derived coordinates came out the same are not written.
    if (!(m == before) && !pMemb->PrivateModify(mk, m)) return FALSE;
  }
  return TRUE;
}

void CClassPont::WriteDigestRecords(CDBArchive& ar) const {
  for (const auto& [key, rec] : GetRecords()) {
    UINT k = key;
    ar.Field(k);
    // Works on a copy, so the stored record keeps its name and plan id. Tables that differ in
    // these two fields alone write the same digest data.
    T_PONT_D r = rec;
    r.strName.clear();
    r.nPlanId = 0;
    r.Serialize(ar);
  }
}

DB_DEFINE_TABLE(CClassPont)
