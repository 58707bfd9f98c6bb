/*
 * Holds the member records and answers questions about their shape, story, section and neighbours.
 * Geometry answers start in GetPontDList3D, which turns node keys into positions; lengths,
 * normals, local axes and containment tests build on those points. Lookups by node, number and
 * plan area use indices that OnRecordChanging keeps in step with single changes; a reset drops
 * them and the next ask rebuilds them. The story index has its own stale flag, so a swap can carry
 * it along. Deleting a member together with its attached records needs an open command.
 */
#include "classmemb.h"

#include <algorithm>
#include <cmath>

#include "classawop.h"
#include "classmatl.h"
#include "classpont.h"
#include "classsect.h"
#include "classstor.h"
#include "database.h"
#include "flagctrl.h"
#include "geomctrl.h"
#include "geomfunc.h"
#include "lineg.h"
#include "mathfunc.h"

namespace {
template <class V>
void FieldPoints(CDBArchive& ar, V& pts) {
  std::uint32_t n = static_cast<std::uint32_t>(pts.size());
  ar.Field(n);
  if (ar.IsLoading()) {
    // A point takes 24 bytes, three coordinates of 8. The count is checked against the bytes left
    // before the list is sized, so a damaged count cannot ask for a huge allocation: with 100
    // bytes left, 4 points pass and 5 fail the archive.
    if (ar.IsFailed() || n > ar.GetRemaining() / 24) {
      ar.SetFailed();
      return;
    }
    pts.assign(n, T_POINT3D{});
  }
  for (T_POINT3D& p : pts) {
    ar.Field(p.x);
    ar.Field(p.y);
    ar.Field(p.z);
  }
}

// The list is a function static, built on the first call, so a registration that runs during
// static initialization of another source file still finds it constructed.
std::vector<UINT>& AttachedTables() {
  static std::vector<UINT> s;
  return s;
}
}  // namespace

// One function both reads and writes, so the order of the fields is the stored layout. Records of
// version 2 have no name; reading one leaves strName as it was.
void T_MEMB_D::Serialize(CDBArchive& ar) {
  ar.Field(nMembType);
  ar.Field(nNo);
  ar.Field(nMbtpK);
  ar.Field(nSectK);
  ar.Field(dSectR);
  ar.Field(nMatlK);
  ar.Field(nStorK);
  ar.Field(dAngle);
  ar.Field(dLevelDiff);
  ar.Field(dJEndHeight);
  ar.Field(dBottomOffset);
  ar.Field(nodes);
  ar.Field(keys2);
  FieldPoints(ar, coords);
  ar.Field(bCurved);
  ar.Field(dArcWidth);
  ar.Field(dArcSweep);
  ar.Field(nPlanFlag);
  ar.Field(nSlabLoadType);
  ar.Field(dLoadDirAngle);
  ar.Field(dTwoLine);
  ar.Field(nSlabDataI);
  ar.Field(dSlabDataR);
  if (ar.HasRecordVersion(3)) ar.Field(strName);
}

// A table registered twice is kept once. The order of registration is the order in which
// PrivateDelWithAttached visits the tables.
void CClassMemb::RegisterAttachedTable(UINT nClassID) {
  auto& v = AttachedTables();
  if (std::find(v.begin(), v.end(), nClassID) == v.end()) v.push_back(nClassID);
}

const std::vector<UINT>& CClassMemb::GetAttachedTables() { return AttachedTables(); }

void CClassMemb::IndexAdd(UINT nKey, const T_MEMB_D& r) {
  CSmallVec<UINT, 8> ns(r.nodes.begin(), r.nodes.end());
  // The second key list holds nodes only for line members (an arc's segment nodes); a wall
  // opening keeps its wall's member key there.
  if (IsGeometryLine(static_cast<UINT>(r.nMembType))) ns.insert(ns.end(), r.keys2.begin(), r.keys2.end());
  // A node can stand in both lists, or twice in one. Sorting and removing repeats enters the
  // member once per node: nodes 5, 7 with segment nodes 7, 9 give 5, 7, 9.
  std::sort(ns.begin(), ns.end());
  ns.erase(std::unique(ns.begin(), ns.end()), ns.end());
  for (UINT n : ns) {
    // The list of a node stays ascending, which the binary search in IndexRemove needs. The insert
    // does not look for an existing entry, so a member must be removed before it is added again.
    auto& v = m_byNode[n];
    v.insert(std::lower_bound(v.begin(), v.end(), nKey), nKey);
  }
  // Read in key order, the numbers mostly come in ascending order too: then the end is the
  // place to insert.
  if (m_numbers.empty() || m_numbers.rbegin()->first < r.nNo)
    m_numbers.emplace_hint(m_numbers.end(), r.nNo, 1);
  else
    ++m_numbers[r.nNo];
  // Members may share a number: m_numbers counts them, while this map keeps just the member
  // indexed last.
  m_keyOfNo[r.nNo] = nKey;
  m_spatial.Add(nKey, r);
}

// Undoes IndexAdd and so needs the record exactly as it was indexed; with other nodes or another
// number, old entries would stay behind. Repeated nodes need no sorting out here, because a second
// visit finds the key already gone.
void CClassMemb::IndexRemove(UINT nKey, const T_MEMB_D& r) {
  m_spatial.Remove(nKey, r);
  CSmallVec<UINT, 8> ns(r.nodes.begin(), r.nodes.end());
  if (IsGeometryLine(static_cast<UINT>(r.nMembType))) ns.insert(ns.end(), r.keys2.begin(), r.keys2.end());
  for (UINT n : ns) {
    auto it = m_byNode.find(n);
    if (it == m_byNode.end()) continue;
    auto& v = it->second;
    auto pos = std::lower_bound(v.begin(), v.end(), nKey);
    if (pos != v.end() && *pos == nKey) v.erase(pos);
    if (v.empty()) m_byNode.erase(it);
  }
  if (auto n = m_numbers.find(r.nNo); n != m_numbers.end() && --n->second == 0) m_numbers.erase(n);
  // The entry may belong to another member with the same number, and then it must stay.
  if (auto k = m_keyOfNo.find(r.nNo); k != m_keyOfNo.end() && k->second == nKey) m_keyOfNo.erase(k);
}

void CClassMemb::OnRecordChanging(UINT nKey, const T_MEMB_D* before, const T_MEMB_D* after) {
  // A stale index is built from the records before the old state is taken out, so this relies on
  // the table still holding that state. Otherwise the new record would be indexed twice. A null
  // before means an insertion, a null after a deletion.
  EnsureIndices();
  if (before) IndexRemove(nKey, *before);
  if (after) IndexAdd(nKey, *after);
  EnsureStoryIndex();
  // An edit that keeps the member on its story leaves the story index alone.
  if (before && after && before->nStorK == after->nStorK) return;
  if (before) m_byStory.Remove(before->nStorK, nKey);
  if (after) m_byStory.Add(after->nStorK, nKey);
}

void CClassMemb::OnRecordsReset() {
  ResetIndicesButStory();
  m_byStory.Clear();
  // An empty table needs no build, so its cleared index already counts as current.
  m_bStoryIndexStale = GetCount() != 0;
}

void CClassMemb::ResetIndicesButStory() {
  m_byNode.clear();
  m_numbers.clear();
  m_keyOfNo.clear();
  m_spatial.Clear();
  m_bIndexStale = GetCount() != 0;
}

void CClassMemb::OnRecordsSwapped(CRecordTable<T_MEMB_D>& other) {
  auto* o = dynamic_cast<CClassMemb*>(&other);
  if (!o) return CRecordTable::OnRecordsSwapped(other);
  // The staleness set here comes from each table's present count, so the records must have changed
  // places already. The story indices and their flags are exchanged as pairs, which keeps a stale
  // index marked as stale on its new side.
  ResetIndicesButStory();
  o->ResetIndicesButStory();
  std::swap(m_byStory, o->m_byStory);
  std::swap(m_bStoryIndexStale, o->m_bStoryIndexStale);
}

void CClassMemb::BuildStoryIndex() {
  m_bStoryIndexStale = false;
  m_byStory.FillFrom(GetRecords(), [](const T_MEMB_D& r) { return r.nStorK; });
}

void CClassMemb::BuildIndices() {
  // Fills containers that ResetIndicesButStory emptied when it raised the flag; filling them over
  // old entries would double the node lists and number counts.
  m_bIndexStale = false;
  m_byNode.reserve(GetCount());
  m_keyOfNo.reserve(GetCount());
  UINT nStories = 1;
  if (m_pDB)
    if (const CClassStor* pStor = m_pDB->GetClassStor()) nStories = std::max(1u, pStor->GetCount());
  // Sizes the plan index by the average share of a story: 12000 members on 20 stories give 600.
  // nStories is at least 1, so a model without stories does not divide by zero.
  m_spatial.ReserveEach(GetCount() / nStories);
  for (const auto& [k, r] : GetRecords()) IndexAdd(k, r);
  m_spatial.ReserveEach(0);
}

int CClassMemb::GetMembType(UINT nKey) const {
  const T_MEMB_D* p = Find(nKey);
  return p ? p->nMembType : 0;
}

BOOL CClassMemb::IsStair(UINT nKey, int) const { return GetMembType(nKey) == MEMB_STAIR ? TRUE : FALSE; }
BOOL CClassMemb::IsSteelStair(UINT nKey, int) const { return GetMembType(nKey) == 316 ? TRUE : FALSE; }

namespace {
// 'C' or 'S' for a member: its section's kind for section types, else its material's kind.
char MembMatlKind(const CClassMemb& memb, UINT nKey) {
  const T_MEMB_D* p = memb.Find(nKey);
  if (!p || !memb.GetDB()) return 0;
  // For section types a section that is found decides, and any kind but steel counts as concrete.
  // If the section is missing, the material decides; a material of another kind gives 0, so IsRC
  // and IsSteel are then both FALSE.
  if (CClassMemb::IsSectionType(static_cast<UINT>(p->nMembType)))
    if (const CClassSect* pSect = memb.GetDB()->GetTable<CClassSect>())
      if (const T_SECT_D* s = pSect->Find(p->nSectK)) return s->nKind == T_SECT_D::KIND_STEEL ? 'S' : 'C';
  if (const CClassMatl* pMatl = memb.GetDB()->GetTable<CClassMatl>())
    if (const T_MATL_D* m = pMatl->Find(p->nMatlK)) return m->strKind == "S" ? 'S' : m->strKind == "C" ? 'C' : 0;
  return 0;
}
}  // namespace

BOOL CClassMemb::IsRC(UINT nKey) const { return MembMatlKind(*this, nKey) == 'C' ? TRUE : FALSE; }
BOOL CClassMemb::IsSteel(UINT nKey) const { return MembMatlKind(*this, nKey) == 'S' ? TRUE : FALSE; }

UINT CClassMemb::GetStorK(UINT nKey) const {
  const T_MEMB_D* p = Find(nKey);
  return p ? p->nStorK : 0;
}

UINT CClassMemb::GetPlanKey(UINT nKey) const {
  const CClassStor* pStor = m_pDB ? m_pDB->GetClassStor() : nullptr;
  return pStor ? pStor->GetPlanKey(GetStorK(nKey)) : 0;
}

UINT CClassMemb::GetThikK(UINT nKey) const {
  const T_MEMB_D* p = Find(nKey);
  return (p && IsThicknessType(static_cast<UINT>(p->nMembType))) ? p->nSectK : 0;
}

UINT CClassMemb::GetSubMembTypeKey(UINT nKey) const {
  const T_MEMB_D* p = Find(nKey);
  return p ? p->nMbtpK : 0;
}

// The walk over the table covers shared numbers. If members 3 and 8 both have number 12 and 8 was
// indexed last, deleting 8 drops the entry, and the walk still finds 3. A number nobody has costs
// a full walk and gives 0.
UINT CClassMemb::GetMembKeyByNo(UINT nNo) const {
  EnsureIndices();
  auto it = m_keyOfNo.find(nNo);
  if (it != m_keyOfNo.end() && Exist(it->second)) return it->second;
  for (const auto& [k, r] : GetRecords())
    if (r.nNo == nNo) return k;
  return 0;
}

UINT CClassMemb::GetMembNoByKey(UINT nKey) const {
  const T_MEMB_D* p = Find(nKey);
  return p ? p->nNo : 0;
}

UINT CClassMemb::GetNewNo() const {
  EnsureIndices();
  // Gaps are not filled: numbers 1, 2 and 9 give 10. If the largest number is the largest UINT,
  // adding 1 wraps to 0 and max turns that into 1.
  return m_numbers.empty() ? 1 : std::max(1u, m_numbers.rbegin()->first + 1);
}

int CClassMemb::GetRoomKeyListWithinSlab(UINT nSlabK, int nType, std::vector<UINT>& keys) const {
  keys.clear();
  const T_MEMB_D* pSlab = Find(nSlabK);
  std::vector<T_POINT3D> outline;
  // The list is already cleared here, so a slab that is missing, unreadable or has fewer than
  // three points gives an empty list and 0.
  if (!pSlab || !GetPontDList3D(nSlabK, outline) || outline.size() < 3) return 0;
  const double tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  for (const auto& [k, r] : GetRecords()) {
    if (r.nMembType != nType || r.nStorK != pSlab->nStorK || k == nSlabK) continue;
    std::vector<T_POINT3D> pts;
    if (!GetPontDList3D(k, pts) || pts.empty()) continue;
    if (std::all_of(pts.begin(), pts.end(),
                    [&](const T_POINT3D& p) { return CGeomFunc::IsPointInPolygon2(p, outline, 1, tol) != FALSE; }))
      keys.push_back(k);
  }
  return static_cast<int>(keys.size());
}

// Keys without a record are dropped along with those of other types; the keys that stay keep their
// order.
int CClassMemb::FilterByMembType(const std::vector<int>& types, std::vector<UINT>& keys) const {
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [&](UINT k) {
                              const T_MEMB_D* p = Find(k);
                              return !p || std::find(types.begin(), types.end(), p->nMembType) == types.end();
                            }),
             keys.end());
  return static_cast<int>(keys.size());
}

int CClassMemb::FilterByMembType(const std::map<int, int>& typeMap, std::vector<UINT>& keys) const {
  std::erase_if(keys, [&](UINT k) {
    const T_MEMB_D* p = Find(k);
    return !p || !typeMap.count(p->nMembType);
  });
  return static_cast<int>(keys.size());
}

int CClassMemb::FilterByFilterType(int nFilterType, std::vector<UINT>& keys) const {
  keys.erase(std::remove_if(keys.begin(), keys.end(),
                            [&](UINT k) {
                              const T_MEMB_D* p = Find(k);
                              return !p || !CMembTypeTable::IsInFilter(nFilterType, static_cast<UINT>(p->nMembType));
                            }),
             keys.end());
  return static_cast<int>(keys.size());
}

BOOL CClassMemb::GetPontDList(UINT nKey, std::vector<UINT>& ponts) const {
  const T_MEMB_D* p = Find(nKey);
  if (!p) return FALSE;
  ponts = p->nodes;
  return TRUE;
}

// One node that cannot be read fails the whole member, and pts is then left empty. Positions are
// worked out from the nodes on each call, not taken from the stored coords.
BOOL CClassMemb::GetPontDList3D(UINT nKey, std::vector<T_POINT3D>& pts) const {
  const T_MEMB_D* p = Find(nKey);
  pts.clear();
  if (!p || !m_pDB) return FALSE;
  const CClassPont* pPont = m_pDB->GetClassPont();
  const CClassStor* pStor = m_pDB->GetClassStor();
  std::vector<T_POINT3D> raw;
  for (UINT n : p->nodes) {
    T_POINT3D q;
    if (!pPont->Get3DPos(n, q)) return FALSE;
    raw.push_back(q);
  }
  const UINT t = static_cast<UINT>(p->nMembType);
  if (IsGeometryPoint(t)) {
    if (raw.empty()) return FALSE;
    T_POINT3D bottom = raw.front();
    // A column reaches down to its story's start level plus the bottom offset. Other point members
    // reach down by their thickness, whatever its sign: a top at -1.0 with 0.5 or -0.5 gives a
    // bottom at -1.5.
    if (t == MEMB_COLUMN)
      bottom.z = pStor->GetStorStartLevel(p->nStorK) + p->dBottomOffset;
    else
      bottom.z = raw.front().z - std::fabs(p->dSectR);
    pts = {bottom, raw.front()};
    return TRUE;
  }
  if (IsGeometryLine(t)) {
    if (raw.size() < 2) return FALSE;
    // Both drops are positive downwards and add up at the J end: nodes at 4.0 with a level
    // difference of 0.2 and a J-end height of 0.1 give 3.8 and 3.7. Nodes between the first and
    // the last are left out.
    raw.front().z -= p->dLevelDiff;
    raw.back().z -= p->dLevelDiff + p->dJEndHeight;
    pts = {raw.front(), raw.back()};
    return TRUE;
  }
  // Area members keep the plain node positions; the level difference is not applied to them.
  pts = raw;
  return TRUE;
}

BOOL CClassMemb::GetPontDList3DOfLineType(UINT nKey, std::vector<T_POINT3D>& pts) const {
  const T_MEMB_D* p = Find(nKey);
  std::vector<T_POINT3D> ends;
  if (!p || !GetPontDList3D(nKey, ends) || ends.size() != 2 || !IsGeometryLine(static_cast<UINT>(p->nMembType)))
    return FALSE;
  // Both bottom points share this level, while the top ends may differ in height. m_pDB is not
  // null here, since GetPontDList3D has already failed without it.
  const double bottom = m_pDB->GetClassStor()->GetStorStartLevel(p->nStorK) + p->dBottomOffset;
  T_POINT3D b1 = ends[0], b2 = ends[1];
  b1.z = bottom;
  b2.z = bottom;
  pts = {b1, b2, ends[0], ends[1]};
  return TRUE;
}

BOOL CClassMemb::GetLineInfo(UINT nKey, T_POINT3D& p1, T_POINT3D& p2) const {
  std::vector<T_POINT3D> pts;
  const T_MEMB_D* p = Find(nKey);
  if (!p || !IsGeometryLine(static_cast<UINT>(p->nMembType)) || !GetPontDList3D(nKey, pts) || pts.size() != 2)
    return FALSE;
  p1 = pts[0];
  p2 = pts[1];
  return TRUE;
}

// Tests the points of a member, not the edges between them. Members whose points cannot be read
// are left out, and the order of keys is kept.
void CClassMemb::GetKeyListWithPolygon2D(const std::vector<T_POINT3D>& polygon, const std::vector<UINT>& keys,
                                         std::vector<UINT>& inside) const {
  inside.clear();
  const double tol = CFlagCtrl::GetMergeToleranceCurrentUnit();
  for (UINT k : keys) {
    std::vector<T_POINT3D> pts;
    if (!GetPontDList3D(k, pts) || pts.empty()) continue;
    bool all = true;
    for (const T_POINT3D& q : pts)
      if (!CGeomFunc::IsPointInPolygon2(q, polygon, 1, tol)) {
        all = false;
        break;
      }
    if (all) inside.push_back(k);
  }
}

void CClassMemb::GetMembsOfNode(UINT nPont, std::vector<UINT>& membs) const {
  EnsureIndices();
  auto it = m_byNode.find(nPont);
  if (it == m_byNode.end())
    membs.clear();
  else
    membs.assign(it->second.begin(), it->second.end());
}

BOOL CClassMemb::IsNodeUsed(UINT nPont) const {
  EnsureIndices();
  // Works because IndexRemove erases a node's entry with its last member; an empty list left
  // behind would count as use.
  return m_byNode.count(nPont) ? TRUE : FALSE;
}

// The normal comes from the area vector of the outline, and fewer than three points or a vector
// that cannot be normalized give FALSE. The outputs are written only on success.
BOOL CClassMemb::CalcSlabPlaneEquation(UINT nKey, double& a, double& b, double& c, double& d) const {
  std::vector<T_POINT3D> pts;
  if (!GetPontDList3D(nKey, pts) || pts.size() < 3) return FALSE;
  T_POINT3D n = CMathFunc::mathAreaVector(pts), centre{0, 0, 0};
  for (const T_POINT3D& u : pts) {
    centre.x += u.x;
    centre.y += u.y;
    centre.z += u.z;
  }
  if (!CMathFunc::mathNormalize(n)) return FALSE;
  const double k = 1.0 / static_cast<double>(pts.size());
  a = n.x;
  b = n.y;
  c = n.z;
  // The plane passes through the average of the outline points, so a slightly warped outline lies
  // on both sides of it. centre holds sums until k divides them. A level slab at z = 3 with its
  // normal upwards gives 0, 0, 1 and d = -3.
  d = -(a * centre.x * k + b * centre.y * k + c * centre.z * k);
  return TRUE;
}

double CClassMemb::calcWallHeight(UINT nKey) const {
  std::vector<T_POINT3D> pts;
  if (!GetPontDList3DOfLineType(nKey, pts)) return 0.0;
  // Top minus bottom at the start, so the J-end height has no part in it. An unreadable wall gives
  // 0.0.
  return pts[2].z - pts[0].z;
}

// The result is the unit vector along the member from its first to its second end, not one across
// it.
BOOL CClassMemb::GetBeamNormal(UINT nKey, T_POINT3D& n) const {
  T_POINT3D p1, p2;
  if (!GetLineInfo(nKey, p1, p2)) return FALSE;
  n = {p2.x - p1.x, p2.y - p1.y, p2.z - p1.z};
  return CMathFunc::mathNormalize(n);
}

BOOL CClassMemb::GetColmNormal(UINT nKey, T_POINT3D& n) const {
  std::vector<T_POINT3D> pts;
  const T_MEMB_D* p = Find(nKey);
  if (!p || !IsGeometryPoint(static_cast<UINT>(p->nMembType)) || !GetPontDList3D(nKey, pts)) return FALSE;
  n = {0, 0, 1};
  return TRUE;
}

BOOL CClassMemb::GetSlabNormal(UINT nKey, T_POINT3D& n) const {
  double a, b, c, d;
  if (!CalcSlabPlaneEquation(nKey, a, b, c, d)) return FALSE;
  n = {a, b, c};
  return TRUE;
}

BOOL CClassMemb::calcPlaneLocalVector(UINT nKey, T_POINT3D& vx, T_POINT3D& vy, T_POINT3D& vz) const {
  std::vector<T_POINT3D> pts;
  if (!GetSlabNormal(nKey, vz) || !GetPontDList3D(nKey, pts)) return FALSE;
  // The local x axis follows the first edge of the outline. pts[1] exists because GetSlabNormal
  // has already required three points.
  vx = {pts[1].x - pts[0].x, pts[1].y - pts[0].y, pts[1].z - pts[0].z};
  if (!CMathFunc::mathNormalize(vx)) return FALSE;
  // vy is vz cross vx, which makes the axes right-handed: vz = (0, 0, 1) and vx = (1, 0, 0) give
  // (0, 1, 0). It is normalized because the first edge of a warped outline need not be square to
  // vz.
  vy = {vz.y * vx.z - vz.z * vx.y, vz.z * vx.x - vz.x * vx.z, vz.x * vx.y - vz.y * vx.x};
  return CMathFunc::mathNormalize(vy);
}

BOOL CClassMemb::IsLateral(UINT nKey, int, double tol) const {
  const T_MEMB_D* p = Find(nKey);
  if (!p || IsGeometryPoint(static_cast<UINT>(p->nMembType))) return FALSE;
  // A negative tolerance, the default, stands for the program's general coordinate tolerance.
  // Heights are compared with the first point, after the drops of a line member, so a J-end height
  // above tol makes the member not level.
  if (tol < 0) tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  std::vector<T_POINT3D> pts;
  if (!GetPontDList3D(nKey, pts) || pts.empty()) return FALSE;
  for (const T_POINT3D& q : pts)
    if (std::fabs(q.z - pts.front().z) > tol) return FALSE;
  return TRUE;
}

BOOL CClassMemb::IsVertical(UINT nKey, double tol) const {
  const T_MEMB_D* p = Find(nKey);
  if (!p) return FALSE;
  if (IsGeometryPoint(static_cast<UINT>(p->nMembType))) return TRUE;
  if (tol < 0) tol = CFlagCtrl::GetGeneralCoordinateToleranceCurrentUnit();
  T_POINT3D a, b;
  // Area members end here with FALSE, as GetLineInfo takes line members only.
  if (!GetLineInfo(nKey, a, b)) return FALSE;
  return (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) ? TRUE : FALSE;
}

BOOL CClassMemb::CalcMembLocalVector(UINT nKey, double axes[3][3]) const {
  const T_MEMB_D* p = Find(nKey);
  std::vector<T_POINT3D> pts;
  if (!p || !GetPontDList3D(nKey, pts) || pts.empty()) return FALSE;
  const UINT t = static_cast<UINT>(p->nMembType);
  // Walls come before the other line members because their frame starts from an upright line, not
  // from their ends. The wall's direction becomes the rotation in degrees: dx = 0, dy = 5 gives
  // 90. The record's dAngle is not used.
  if (IsWall(t)) {
    if (pts.size() < 2) return FALSE;
    // A vertical frame at the wall's start, turned so that its local z runs along the wall.
    const double dx = pts[1].x - pts[0].x, dy = pts[1].y - pts[0].y;
    if (std::hypot(dx, dy) <= CMathFunc::m_NormalZero) return FALSE;
    const T_POINT3D up{pts[0].x, pts[0].y, pts[0].z + 1.0};
    return CGeomCtrl::CalcFrameLocalVector(pts[0], up, std::atan2(dy, dx) / CMathFunc::m_trrad, axes);
  }
  if (t == MEMB_FOOTING || t == MEMB_PILECAP) {
    // A line one unit long stands in for the member's own depth, so a footing of zero thickness
    // still has a direction for its axes.
    const T_POINT3D top = pts.back(), below{top.x, top.y, top.z - 1.0};
    return CGeomCtrl::CalcFrameLocalVector(below, top, p->dAngle, axes);
  }
  if (IsColumn(t, 0) || IsGeometryLine(t)) {
    if (pts.size() < 2) return FALSE;
    return CGeomCtrl::CalcFrameLocalVector(pts[0], pts[1], p->dAngle, axes);
  }
  return FALSE;
}

BOOL CClassMemb::CalcLengthArea(UINT nKey, double& dValue) const {
  const T_MEMB_D* p = Find(nKey);
  std::vector<T_POINT3D> pts;
  if (!p || !GetPontDList3D(nKey, pts)) return FALSE;
  const UINT t = static_cast<UINT>(p->nMembType);
  if (IsGeometryArea(t)) {
    if (pts.size() < 3) return FALSE;
    // The area vector is twice as long as the area: a 4 by 3 rectangle gives 24, halved to 12.
    dValue = CMathFunc::mathLength(CMathFunc::mathAreaVector(pts)) / 2.0;
    return TRUE;
  }
  if (pts.size() < 2) return FALSE;
  // An arc is measured along its curve between the lowered ends, from its sagitta and sweep; if no
  // arc can be made of them, the call fails instead of giving the chord.
  if (IsGeometryLine(t) && p->bCurved) {
    T_LINE_G line;
    if (!line.SetArcByCurv(pts.front(), pts.back(), T_CURV_D{p->dArcWidth, p->dArcSweep})) return FALSE;
    dValue = line.GetLineLength(0);
    return TRUE;
  }
  dValue = CMathFunc::mathLength(pts.front(), pts.back());
  return TRUE;
}

BOOL CClassMemb::IsMemb4AutoBoundary(UINT t, const std::string& strMatlText) {
  return (IsBeam(t, 0) || IsBrace(t)) && strMatlText == "Steel" ? TRUE : FALSE;
}

// Nodes that cannot be read are skipped, so coords can be shorter than nodes and the two need not
// match by position. The positions are those of the nodes, without level difference or J-end
// height.
void CClassMemb::UpdateCoords(T_MEMB_D& rec) const {
  rec.coords.clear();
  const CClassPont* pPont = m_pDB ? m_pDB->GetClassPont() : nullptr;
  if (!pPont) return;
  for (UINT n : rec.nodes) {
    T_POINT3D q;
    if (pPont->Get3DPos(n, q)) rec.coords.push_back(q);
  }
}

BOOL CClassMemb::IsCollapsed(const T_MEMB_D& rec) const {
  const UINT t = static_cast<UINT>(rec.nMembType);
  // Works on a sorted copy, since the order of rec.nodes is the shape of an outline. An area with
  // nodes 4, 4, 5, 6 still has three distinct ones and stands; 4, 5, 4 has collapsed.
  std::vector<UINT> distinct = rec.nodes;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (IsGeometryLine(t)) return (rec.nodes.size() < 2 || rec.nodes.front() == rec.nodes.back()) ? TRUE : FALSE;
  if (IsGeometryArea(t)) return distinct.size() < 3 ? TRUE : FALSE;
  return rec.nodes.empty() ? TRUE : FALSE;
}

// The member itself goes last, because its record is still needed to find its type record. A FALSE
// part way does not bring back what was already deleted here, so the caller has to deal with the
// open command.
BOOL CClassMemb::PrivateDelWithAttached(UINT nKey) {
  if (!m_pDB || !m_pDB->IsCmdOpen()) return FALSE;
  // A wall's openings are members of their own that go with it.
  if (CClassAwop* pAwop = m_pDB->GetTable<CClassAwop>())
    if (!pAwop->PrivateOnMembDeleting(nKey)) return FALSE;
  for (UINT id : GetAttachedTables())
    if (CClassBase* t = m_pDB->GetClass(id))
      if (t->Exist(nKey) && !t->PrivateDel(nKey)) return FALSE;
  if (const T_MEMB_D* p = Find(nKey))
    if (p->nMbtpK && s_nMbtpClassID)
      if (CClassBase* t = m_pDB->GetClass(s_nMbtpClassID))
        if (t->Exist(p->nMbtpK) && !t->PrivateDel(p->nMbtpK)) return FALSE;
  return PrivateDel(nKey);
}

void CClassMemb::GetMembsUsingSectKey(UINT nKey, BOOL (*isType)(UINT), std::vector<std::pair<int, UINT>>& list) const {
  list.clear();
  // Key 0 means no section, and would otherwise list the members without one. Sections and
  // thicknesses share nSectK, so isType has to tell section 5 from thickness 5.
  if (nKey == 0) return;
  for (const auto& [k, m] : GetRecords())
    if (m.nSectK == nKey && isType(static_cast<UINT>(m.nMembType))) list.push_back({UR_MEMB_CMD, k});
}

void CClassMemb::WriteDigestRecords(CDBArchive& ar) const {
  for (const auto& [key, rec] : GetRecords()) {
    UINT k = key;
    ar.Field(k);
    // Serialize takes a record it may change, so a copy is written. With the name emptied,
    // renaming a member leaves the digest as it was.
    T_MEMB_D r = rec;
    r.strName.clear();
    r.Serialize(ar);
  }
}

DB_DEFINE_TABLE(CClassMemb)
