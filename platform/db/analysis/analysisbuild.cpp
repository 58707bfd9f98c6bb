/*
 * Holds the working state of one generation: it reads the model's nodes and members once, then
 * turns model nodes and free positions into analysis nodes. The constructor has to set the key
 * allocators and the node map before any node is made. UsePont and FindOrAddNode both ask the node
 * map first and add a record to out.nodes only on a miss, so positions within the tolerance share
 * one node. Relations and the first failure are gathered here too.
 */
#include "analysisbuild.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/db/classmatl.h"
#include "platform/db/classmbtp.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmembattrs.h"
#include "platform/db/classoffs.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"

CAnalysisBuild::CAnalysisBuild(const DB_CDataBase& mdb, double dTolerance) : m_db(mdb) {
  pPont = mdb.GetTable<CClassPont>();
  pMemb = mdb.GetTable<CClassMemb>();
  pStor = mdb.GetTable<CClassStor>();
  pMdul = mdb.GetTable<CClassMdul>();
  pSect = mdb.GetTable<CClassSect>();
  pThik = mdb.GetTable<CClassThik>();
  pMatl = mdb.GetTable<CClassMatl>();
  pMbtp = mdb.GetTable<CClassMbtp>();
  pOffs = mdb.GetTable<CClassOffs>();
  pFrls = mdb.GetTable<CClassFrls>();
  pSpts = mdb.GetTable<CClassSpts>();
  // A tolerance of zero or less is replaced, which also keeps the smallest cell size below
  // positive.
  dTol = dTolerance > 0.0 ? dTolerance : 1e-6;
  // UsePont gives analysis nodes the keys of model nodes, so new nodes must start above those: if
  // the table's next key is 58, the first new node is 58. The minimum of 1 keeps 0 free to mean
  // none.
  nodeKeys.Reset(pPont ? std::max<UINT>(pPont->GetNewKey(), 1) : 1);
  membKeys.Reset(pMemb ? std::max<UINT>(pMemb->GetNewKey(), 1) : 1);
  elemKeys.Reset(1);
  if (pMemb) {
    m_membs.reserve(pMemb->GetCount());
    // The entries point at the table's own records, so the member table must stay unchanged while
    // this object is in use.
    for (const auto& [k, m] : pMemb->GetRecords()) m_membs.push_back({k, m.nMembType, &m});
  }

  // The model nodes' positions: each story's levels once, then every node as the node table
  // places it (CClassPont::ConvTo3DPos: from the story's top down, or from its level up).
  std::unordered_map<UINT, std::pair<double, double>> levels;
  // The vector is indexed by key, so its size follows the largest key, not the count. With 1,000
  // nodes the limit is 67,536; a next key of 70,000 leaves the vector empty and FindPont reads the
  // table.
  if (pPont && pStor && pPont->GetNewKey() <= 2 * static_cast<size_t>(pPont->GetCount()) + 65536) {
    for (const auto& [k, s] : pStor->GetRecords()) levels[k] = {pStor->GetStorStartLevel(k), pStor->GetStorTopLevel(k)};
    m_ponts.resize(pPont->GetNewKey());
    for (const auto& [k, r] : pPont->GetRecords()) {
      PontSlot& slot = m_ponts[k];
      slot.pos = T_POINT3D{r.x, r.y, r.dOffset};
      // For a story from 3.0 to 6.0 and an offset of 0.5, reference 1 gives z = 5.5 and any other
      // 3.5. If the story is unknown, z stays the bare offset.
      if (auto it = levels.find(r.nStorK); it != levels.end())
        slot.pos.z = r.nOffsetRef == 1 ? it->second.second - r.dOffset : it->second.first + r.dOffset;
      slot.nStorK = r.nStorK;
      // Marks that the key exists, as gaps between keys leave slots unfilled; whether the node has
      // an analysis node is told by nNode.
      slot.bUsed = true;
    }
  }

  // Cells of about one node each on average over the model's extents.
  double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  size_t n = 0;
  if (pPont)
    for (const auto& [k, r] : pPont->GetRecords()) {
      const T_POINT3D p = FindPont(k)->pos;
      const double v[3] = {p.x, p.y, p.z};
      for (int i = 0; i < 3; ++i) {
        lo[i] = n ? std::min(lo[i], v[i]) : v[i];
        hi[i] = n ? std::max(hi[i], v[i]) : v[i];
      }
      ++n;
    }
  const double extent = std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]});
  // For 1,000 nodes over a largest extent of 50 the cell is 50 / 10 = 5. A single node has extent
  // 0, and the floor of 100 tolerances then sets the size.
  const double cell = n ? extent / std::max(1.0, std::cbrt(static_cast<double>(n))) : 0.0;
  if (n)
    nodeMap.Reset(std::max(cell, 100.0 * dTol), dTol, {lo[0], lo[1], lo[2]}, {hi[0], hi[1], hi[2]});
  else
    nodeMap.Reset(std::max(cell, 100.0 * dTol), dTol);
}

const CAnalysisBuild::PontSlot* CAnalysisBuild::FindPont(UINT nPontK) const {
  if (!m_ponts.empty()) return nPontK < m_ponts.size() && m_ponts[nPontK].bUsed ? &m_ponts[nPontK] : nullptr;
  // Keys too far apart for the vector: read the table (the slot holds until the next call).
  const T_PONT_D* p = pPont ? pPont->Find(nPontK) : nullptr;
  if (!p) return nullptr;
  // nNode stays 0 in this slot; without the vector, the analysis node is kept in m_pontToNode.
  m_pontRead = PontSlot{pPont->ConvTo3DPos(*p), p->nStorK, 0, true};
  return &m_pontRead;
}

bool CAnalysisBuild::GetPontPos(UINT nPontK, T_POINT3D& pos) const {
  const PontSlot* p = FindPont(nPontK);
  if (!p) return false;
  pos = p->pos;
  return true;
}

UINT CAnalysisBuild::UsePont(UINT nPontK) {
  if (UINT k = GetPNodeOfPont(nPontK)) return k;
  const PontSlot* p = FindPont(nPontK);
  if (!p) return 0;
  const T_POINT3D pos = p->pos;
  const UINT nStorK = p->nStorK;
  // The first node used at a place wins: if model node 7 lies within the tolerance of node 5
  // already there, 7 maps to 5, no record 7 is made, and 5 keeps its position and story.
  UINT k = nodeMap.Find(pos);
  if (!k) {
    k = nPontK;
    nodeMap.Add(k, pos);
    PutRecord(out.nodes, k, T_PNODE_D{pos.x, pos.y, pos.z, nStorK});
  }
  if (!m_ponts.empty())
    m_ponts[nPontK].nNode = k;
  else
    m_pontToNode[nPontK] = k;
  return k;
}

// Only looks up: 0 means either an unknown key or a model node that UsePont has not seen yet.
UINT CAnalysisBuild::GetPNodeOfPont(UINT nPontK) const {
  if (!m_ponts.empty()) return nPontK < m_ponts.size() ? m_ponts[nPontK].nNode : 0;
  auto it = m_pontToNode.find(nPontK);
  return it == m_pontToNode.end() ? 0 : it->second;
}

UINT CAnalysisBuild::FindOrAddNode(const T_POINT3D& pos, UINT nStorK) {
  // A node found here keeps its own story, even when nStorK names another.
  if (UINT k = nodeMap.Find(pos)) return k;
  if (!nStorK && pPont) {
    // The node table's story of a point depends on its height alone; many new nodes share one.
    const auto [it, bNew] = m_storyAtZ.try_emplace(std::bit_cast<std::uint64_t>(pos.z), 0);
    // Only the first node at a height asks the table, and an answer of 0 is remembered too. The
    // heights must match bit for bit to share an entry.
    if (bNew) it->second = pPont->ConvertGCSToPosOfStory(pos.x, pos.y, pos.z).nStorK;
    nStorK = it->second;
  }
  const UINT k = nodeKeys.Take();
  nodeMap.Add(k, pos);
  PutRecord(out.nodes, k, T_PNODE_D{pos.x, pos.y, pos.z, nStorK});
  return k;
}

// Keyed by the piece, so a member cut in three has three relations: member 12 with next new key 40
// gives pieces 12, 40 and 41, all with nMembK 12.
void CAnalysisBuild::AddRelation(UINT nMembK, UINT nPMembK, UINT nSectK, UINT nMatlK) {
  T_PREL_D r;
  r.nMembK = nMembK;
  r.nPMembK = nPMembK;
  r.nSectK = nSectK;
  r.nMatlK = nMatlK;
  PutRecord(relations, nPMembK, r);
}

void CAnalysisBuild::Fail(UINT nMembK, const std::string& strWhyKey) {
  // The first failure is kept, so later ones that follow from it do not hide the cause.
  if (IsFailed()) return;
  m_nFailedMembK = nMembK;
  // The reason is never left empty, so IsFailed() holds even when nMembK is 0.
  m_strWhyKey = strWhyKey.empty() ? std::string("IDS_GEN_WHY_UNKNOWN") : strWhyKey;
}
