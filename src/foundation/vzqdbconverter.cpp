/*
 * Gathers what the foundation export needs from the model and result databases, then fills the
 * export records one key at a time. Convert collects the key lists: first the members and nodes on
 * the foundation, then the loads on those members, the grid lines and the load combinations. Load
 * keys pack member, case and kind into one number, and the fillers replace them with running
 * numbers. FillLoadCase has to run before the column, wall and load-group fillers, because they
 * look up the number it gave to a case and return 0 without one.
 */
#include "vzqdbconverter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/base/mathlib.h"
#include "platform/base/msgdll.h"
#include "platform/db/classcdln.h"
#include "platform/db/classdmln.h"
#include "platform/db/classdmpt.h"
#include "platform/db/classsect.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/classtrln.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/membtype.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/postctrl4dgn.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultmodes.h"
#include "platform/db/results/resultruns.h"
#include "src/foundation/vzqxmldocument.h"

int CVZQ_DBConverter::s_nBuildCalls = 0;
int CVZQ_DBConverter::s_nLastAllStories = 0;

CVZQ_DBConverter::CVZQ_DBConverter() : CVZQ_DBConverter(CDBDoc::m_pDBDoc) {}

// A null document ends the setup at once, so every method that can run without a model has to test
// its pointers.
CVZQ_DBConverter::CVZQ_DBConverter(CDBDoc* pDoc) : m_pDBDoc(pDoc) {
  if (!m_pDBDoc) return;
  m_pMDBCtrl = m_pDBDoc->GetMDBCtrl();
  m_pPostCtrl = m_pDBDoc->GetPostCtrl();
  m_pDBPost = m_pMDBCtrl->GetDBPost();
  m_pDBPre = m_pMDBCtrl->GetDB();
  m_pPMembClass = m_pDBPost->GetTable<CClassPMemb>();
}

// The pointers are only reset, not deleted: the document and its databases are borrowed.
CVZQ_DBConverter::~CVZQ_DBConverter() {
  m_pDBDoc = nullptr;
  m_pMDBCtrl = nullptr;
  m_pPostCtrl = nullptr;
  m_pDBPost = nullptr;
  m_pDBPre = nullptr;
}

// The kind takes the low 5 bits, the case the next 8 and the member the rest. Member 2, case 3,
// kind 1 gives ((2 * 256 + 3) * 32) + 1 = 16481. A part above its limit is refused and leaves nKey
// unchanged, since it would spill into its neighbour's bits.
BOOL CVZQ_DBConverter::PackKey(UINT nMembK, UINT nCaseK, UINT nKind, UINT& nKey) {
  if (nMembK > kMaxPackedMemb || nCaseK > kMaxPackedCase || nKind > kMaxPackedKind) return FALSE;
  nKey = (((nMembK << 8) + nCaseK) << 5) + nKind;
  return TRUE;
}

// Reverses PackKey: 16481 & 0x1F is kind 1, 16481 >> 5 is 515, whose low 8 bits are case 3, and
// 16481 >> 13 is member 2.
void CVZQ_DBConverter::UnpackKey(UINT nKey, UINT& nMembK, UINT& nCaseK, UINT& nKind) {
  nKind = nKey & 0x1F;
  nCaseK = (nKey >> 5) & 0xFF;
  nMembK = nKey >> 13;
}

BOOL CVZQ_DBConverter::Convert() {
  // Without a model there is nothing to gather: the file carries no records.
  if (!m_pDBPre || !m_pDBPost) return TRUE;
  if (const CClassSect* p = m_pDBPre->GetTable<CClassSect>()) p->GetKeyList(m_arrSectKey);
  if (const CClassThik* p = m_pDBPre->GetTable<CClassThik>()) p->GetKeyList(m_arrThikKey);
  if (const CClassPMatl* p = m_pDBPost->GetTable<CClassPMatl>()) p->GetKeyList(m_arrMatlKey);
  // ConvertLoads takes a member in this map for a wall-beam and skips it, so entries of an earlier
  // run must go before the tables are built again.
  m_mapWallBeamNodes.RemoveAll();
  // This has to come before ConvertLoads, which works through the column and wall keys and the
  // wall-beam map set here. A failure ends the whole conversion.
  if (!BuildFoundationTopTables(0)) return FALSE;
  ConvertLoads();
  ConvertGridLines();

  std::vector<T_LCOM_D> combs;
  GenerateLoadCombinations(combs);
  KeepLoadCombinations(combs);

  // The concrete columns and braces get design records.
  m_arrRcColumnKey.clear();
  m_arrRcBraceKey.clear();
  if (m_pPMembClass)
    for (UINT nKey : m_arrColumnKey) {
      const T_PMEMB_D* p = m_pPMembClass->Find(nKey);
      // A member that is no longer in the table, or whose material type is not "C", gets no design
      // record.
      if (!p || p->strMatlType != "C") continue;
      (CMembTypeTable::IsBrace(p->nMembType) ? m_arrRcBraceKey : m_arrRcColumnKey).push_back(nKey);
    }
  return TRUE;
}

void CVZQ_DBConverter::GenerateLoadCombinations(std::vector<T_LCOM_D>& combs) const {
  CAutoLcomCtrl(m_pDBPost).GenerateLoadComb_ZQK(combs);
}

void CVZQ_DBConverter::KeepLoadCombinations(const std::vector<T_LCOM_D>& combs) {
  // Kind 5 and the item types 7, 8 and 15 have no counterpart in the foundation program.
  static constexpr int kDroppedKind = 5;
  static constexpr int kDroppedItemTypes[] = {7, 8, 15};
  m_mapLoadComb.RemoveAll();
  m_arrLoadGroupKey.clear();
  // The size is at least 1, so an empty list does not ask for a hash table of zero buckets.
  m_mapLoadComb.InitHashTable(std::max<UINT>(1, static_cast<UINT>(combs.size())));
  UINT n = 1;
  for (const T_LCOM_D& c : combs) {
    if (c.nKind == kDroppedKind) continue;
    // One item of a dropped type removes the whole combination, as the rest of it would no longer
    // describe the same load.
    const bool bDropped = std::any_of(c.items.begin(), c.items.end(), [](const T_LCOM_D::T_ITEM& item) {
      return std::find(std::begin(kDroppedItemTypes), std::end(kDroppedItemTypes), item.nItemType) !=
             std::end(kDroppedItemTypes);
    });
    if (bDropped) continue;
    T_LCOM_D kept = c;
    // Kept combinations are numbered from 1 without gaps: if the second of three is dropped, the
    // first and third become 1 and 2. FillLoadGroup looks them up by this number.
    m_mapLoadComb.SetAt(n, kept);
    m_arrLoadGroupKey.push_back(n);
    ++n;
  }
}

// Succeeds without a document too; both result pointers are then null.
BOOL CVZQ_DBConverter::RefreshDocument() {
  m_pDBDoc = CDBDoc::m_pDBDoc;
  m_pPostCtrl = m_pDBDoc ? m_pDBDoc->GetPostCtrl() : nullptr;
  m_pPostCtrl4Dgn = m_pPostCtrl ? CPostCtrl4Dgn::GetPostCtrl4DgnPtr_ST() : nullptr;
  return TRUE;
}

// The foundation-top step: which columns, braces, walls, wall-beams and beams
// stand on the foundation, which nodes are its top nodes, and the four foundation-top tables of
// the result database.


namespace {

// The third character of the constraint string decides: "001000" is restrained and "110000" is
// not. A node without a record, or with a string shorter than three characters, counts as free.
bool IsRestrainedVertically(const CClassPCons* pCons, UINT nNodeK) {
  const T_PCONS_D* p = pCons ? pCons->Find(nNodeK) : nullptr;
  return p && p->strCons.size() > 2 && p->strCons[2] == '1';
}

}  // namespace

// Scans the nodes one by one and returns the first whose three coordinates all agree within the
// tolerance of is_zero. 0 means no node was found.
UINT CVZQ_DBConverter::FindNodeAt(double x, double y, double z) const {
  const CClassPNode* pNode = m_pDBPost ? m_pDBPost->GetTable<CClassPNode>() : nullptr;
  if (!pNode) return 0;
  for (const auto& [k, n] : pNode->GetRecords())
    if (math_lib::is_zero(n.x - x) && math_lib::is_zero(n.y - y) && math_lib::is_zero(n.z - z)) return k;
  return 0;
}

// nTable selects the table: 0 nodes, 1 beams, 2 columns, 3 walls. The flag is stored for nodes
// alone. The tables are used without a test, so the caller must have made sure they exist.
BOOL CVZQ_DBConverter::AddTopRecord(int nTable, UINT nKey, int nFlag) {
  switch (nTable) {
    case 0:
      return m_pDBPost->GetTable<CClassPNdtf>()->PrivateAdd(nKey, T_PNDTF_D{nKey, nFlag});
    case 1:
      return m_pDBPost->GetTable<CClassPBmtf>()->PrivateAdd(nKey, T_PBMTF_D{nKey});
    case 2:
      return m_pDBPost->GetTable<CClassPCmtf>()->PrivateAdd(nKey, T_PCMTF_D{nKey});
    case 3:
      return m_pDBPost->GetTable<CClassPWltf>()->PrivateAdd(nKey, T_PWLTF_D{nKey});
    default:
      return FALSE;
  }
}

// With a nonzero target all stories are considered and the beam, column and wall tables are
// rewritten. With 0 the story of the running export is used and those three tables stay as they
// are. The node table is rewritten in both cases. A member that refers to an unknown node or
// element makes it return FALSE before any table is touched.
BOOL CVZQ_DBConverter::BuildFoundationTopTables(int target) {
  ++s_nBuildCalls;
  s_nLastAllStories = target;
  if (!m_pDBPre || !m_pDBPost) return FALSE;
  // Without a target the export's story decides; nothing is built without a live export.
  if (!target && !g_pExportXmlDocument) return FALSE;
  const CClassStor* pStor = m_pDBPre->GetClassStor();
  const CClassPMemb* pMemb = m_pDBPost->GetTable<CClassPMemb>();
  const CClassPNode* pNode = m_pDBPost->GetTable<CClassPNode>();
  const CClassPElem* pElem = m_pDBPost->GetTable<CClassPElem>();
  const CClassPCons* pCons = m_pDBPost->GetTable<CClassPCons>();
  CClassPNdtf* pNdtf = m_pDBPost->GetTable<CClassPNdtf>();
  CClassPBmtf* pBmtf = m_pDBPost->GetTable<CClassPBmtf>();
  CClassPCmtf* pCmtf = m_pDBPost->GetTable<CClassPCmtf>();
  CClassPWltf* pWltf = m_pDBPost->GetTable<CClassPWltf>();
  if (!pStor || !pMemb || !pNode || !pElem || !pNdtf || !pBmtf || !pCmtf || !pWltf) return FALSE;
  const UINT nBase = pStor->GetBaseStor();
  const auto isBase = [&](UINT nStorK) { return pStor->IsBaseStor(nStorK) != FALSE; };
  const auto isWallBeam = [](const T_PMEMB_D& m) { return m.nMembType == kWallBeamMembType; };

  // Stories: A those directly above the base story and the selected ones, B the selected ones,
  // C the stories below the selected ones.
  std::vector<UINT> upper;
  pStor->GetNearUpperStoryKeyList(nBase, upper);
  std::set<UINT> A(upper.begin(), upper.end()), B, C;
  std::vector<UINT> L;
  if (target)
    pStor->GetKeyList(L);
  else
    L.push_back(g_pExportXmlDocument->GetStoryKey());
  // The base story and the stories directly above it need no selection of their own. If the
  // exported story is one of them, L becomes empty and so do B and C, leaving only the rules for
  // the base story.
  for (size_t i = L.size(); i-- > 0;)
    if (isBase(L[i]) || A.count(L[i])) L.erase(L.begin() + static_cast<std::ptrdiff_t>(i));
  for (UINT s : L) {
    A.insert(s);
    B.insert(s);
    // The story below a selected one is where the feet of its members are looked for.
    C.insert(pStor->GetLowerStory(s));
  }

  // First pass: D beams at the top of their story, E columns and braces on the foundation, F
  // walls on the foundation and wall-beams. A member without nodes joins no set.
  std::set<UINT> D, E, F;
  for (const auto& [k, m] : pMemb->GetRecords()) {
    const bool bBrace = CMembTypeTable::IsBrace(m.nMembType);
    // Braces pass whatever their story is, because their end nodes decide further down.
    if (!A.count(m.nStorK) && !bBrace) continue;
    if (m.nMembType == kBeamMembType) {
      if (m.nodes.empty()) continue;
      const double top = pStor->GetStorTopLevel(m.nStorK);
      // A single node off the story's top level is enough to leave the beam out.
      bool bTop = true;
      for (UINT n : m.nodes) {
        const T_PNODE_D* p = pNode->Find(n);
        if (!p) return FALSE;
        if (!math_lib::is_zero(p->z - top)) bTop = false;
      }
      if (bTop) D.insert(k);
    } else if (CMembTypeTable::IsColumn(m.nMembType, 0)) {
      if (m.nodes.empty()) continue;
      const T_PNODE_D* p = pNode->Find(m.nodes.front());
      if (!p) return FALSE;
      // The first node counts as the foot. On the base story it is enough by itself; on a story in
      // C it must also be restrained vertically, since an ordinary column there just stands on the
      // one below.
      if (isBase(p->nStorK) || (C.count(p->nStorK) && IsRestrainedVertically(pCons, m.nodes.front()))) E.insert(k);
    } else if (bBrace) {
      if (m.nodes.empty()) continue;
      const UINT nP = m.nodes.front(), nQ = m.nodes.back();
      const T_PNODE_D* p = pNode->Find(nP);
      const T_PNODE_D* q = pNode->Find(nQ);
      if (!p || !q) return FALSE;
      // Either end on the base story is enough. Otherwise, if the first node lies on a story in C
      // and has a constraint record, that record alone decides; in the remaining cases the last
      // node is tested.
      bool bIn = false;
      if (isBase(p->nStorK) || isBase(q->nStorK))
        bIn = true;
      else if (C.count(p->nStorK) && pCons && pCons->Exist(nP))
        bIn = IsRestrainedVertically(pCons, nP);
      else
        bIn = C.count(q->nStorK) && IsRestrainedVertically(pCons, nQ);
      if (bIn) E.insert(k);
    } else if (CMembTypeTable::IsWall(m.nMembType)) {
      // The flag step below reads corners 2 and 3 of the members in F without a check, so those
      // with fewer than four must not get in.
      if (m.corners.size() < 4) continue;
      const T_PNODE_D* p = pNode->Find(m.corners[0]);
      if (!p) return FALSE;
      if (isBase(p->nStorK) ||
          (C.count(p->nStorK) &&
           (IsRestrainedVertically(pCons, m.corners[0]) || IsRestrainedVertically(pCons, m.corners[1]))))
        F.insert(k);
    } else if (isWallBeam(m)) {
      if (m.elems.empty() || m.corners.size() < 4) continue;
      const T_PELEM_D* e = pElem->Find(m.elems.front());
      if (!e) return FALSE;
      // The first element stands for the whole wall-beam: its type decides.
      if (e->nElemType == kWallBeamElemType) F.insert(k);
    }
  }

  // Second pass: a beam or wall-beam of a selected story that touches no member of E or F is
  // left out; what is left out no longer supports the members after it.
  std::map<UINT, std::vector<UINT>> membersAt;
  for (const auto& [k, m] : pMemb->GetRecords()) {
    // Nodes and corners go through a set, so a member that names a node twice is listed there
    // once.
    std::set<UINT> nodes(m.nodes.begin(), m.nodes.end());
    nodes.insert(m.corners.begin(), m.corners.end());
    for (UINT n : nodes) membersAt[n].push_back(k);
  }
  for (const auto& [k, m] : pMemb->GetRecords()) {
    if (!B.count(m.nStorK)) continue;
    const bool bBeam = D.count(k) != 0;
    // Only beams in D and wall-beams in F are up for removal; walls, columns and braces stay.
    if (!bBeam && !(isWallBeam(m) && F.count(k))) continue;
    // Beams are in D, which does not count as support, so two beams that meet only each other are
    // both left out. Members are visited in record order, which matters because a wall-beam taken
    // out of F here stops supporting later ones.
    bool bSupported = false;
    for (UINT n : m.nodes) {
      const auto it = membersAt.find(n);
      if (it == membersAt.end()) continue;
      for (UINT other : it->second)
        if (other != k && (E.count(other) || F.count(other))) bSupported = true;
    }
    if (!bSupported) (bBeam ? D : F).erase(k);
  }
  // The sets hand over their keys in ascending order and without duplicates.
  m_arrBeamKey.assign(D.begin(), D.end());
  m_arrColumnKey.assign(E.begin(), E.end());
  m_arrWallKey.assign(F.begin(), F.end());

  // Node flags: columns, then beams, then walls; a later flag overwrites an earlier one.
  std::map<UINT, int> G;
  for (UINT k : m_arrColumnKey) {
    const T_PMEMB_D* m = pMemb->Find(k);
    if (!m) return FALSE;
    const T_PNODE_D* p = pNode->Find(m->nodes.front());
    if (!p) return FALSE;
    // The two ends get opposite flags: with the foot on the base story the first node gets 1 and
    // the last 0, otherwise it is the other way round. front() and back() are valid because the
    // first pass let no member without nodes into E.
    const bool bBase = isBase(p->nStorK);
    G[m->nodes.front()] = bBase ? 1 : 0;
    G[m->nodes.back()] = bBase ? 0 : 1;
  }
  for (UINT k : m_arrBeamKey) {
    const T_PMEMB_D* m = pMemb->Find(k);
    if (!m) return FALSE;
    // On a selected story both ends get 0; on another story the first node gets 1 and the last 0.
    G[m->nodes.front()] = B.count(m->nStorK) ? 0 : 1;
    G[m->nodes.back()] = 0;
  }
  for (UINT k : m_arrWallKey) {
    const T_PMEMB_D* m = pMemb->Find(k);
    if (!m) return FALSE;
    // Corners 2 and 3 are set first, so a wall element that uses the same node as one of its first
    // two replaces this 0 with nFlag.
    G[m->corners[2]] = 0;
    G[m->corners[3]] = 0;
    const int nFlag = B.count(m->nStorK) ? 0 : 1;
    for (UINT nElemK : m->elems) {
      const T_PELEM_D* e = pElem->Find(nElemK);
      if (!e) return FALSE;
      // Elements of the wall-beam type are passed over here; AddWallBeamFoundationNodes provides
      // the nodes of wall-beams.
      if (e->nElemType == kWallBeamElemType || e->nodes.size() < 2) continue;
      G[e->nodes[0]] = nFlag;
      G[e->nodes[1]] = nFlag;
    }
  }
  m_arrNodeKey.clear();
  for (const auto& [n, f] : G) m_arrNodeKey.push_back(n);

  // The tables, as one undoable step of the result database.
  CDBCommand cmd(m_pDBPost);
  cmd.SetCmd(CMsgDll::pfuncLoadStr("IDS_DB_MODELER_Create_Point"), 2, 0, 0, 0);
  if (!m_pDBPost->BeginCommand(&cmd)) return FALSE;
  BOOL bResult = TRUE;
  if (target) {
    // The tables are emptied first so that records of members no longer on the foundation do not
    // remain.
    bResult = pBmtf->PrivateDelAll() && pCmtf->PrivateDelAll() && pWltf->PrivateDelAll();
    const std::pair<const std::vector<UINT>*, const CClassBase*> lists[] = {
        {&m_arrBeamKey, pBmtf}, {&m_arrColumnKey, pCmtf}, {&m_arrWallKey, pWltf}};
    for (int t = 0; t < 3 && bResult; ++t)
      for (UINT k : *lists[t].first) {
        if (lists[t].second->Exist(k)) continue;
        // t + 1 turns the position in lists into AddTopRecord's table number, so the order beams,
        // columns, walls must match there.
        if (!AddTopRecord(t + 1, k, 0)) {
          bResult = FALSE;
          break;
        }
      }
  }
  // The old node records have to go before the new ones are added, because a key that still exists
  // is skipped below and would keep its old flag.
  if (bResult) bResult = pNdtf->PrivateDelAll();
  if (bResult)
    for (UINT n : m_arrNodeKey) {
      if (pNdtf->Exist(n)) continue;
      if (!AddTopRecord(0, n, G[n])) {
        bResult = FALSE;
        break;
      }
    }
  // This has to follow the node records: it reuses the nodes already in the table and takes new
  // keys that must not clash with them.
  for (UINT k : m_arrWallKey)
    if (const T_PMEMB_D* m = pMemb->Find(k); m && isWallBeam(*m)) AddWallBeamFoundationNodes(k, *m);
  // The wall-beams' nodes are foundation-top nodes as well.
  std::vector<UINT> made;
  m_mapNode.GetKeyList(made);
  m_arrNodeKey.insert(m_arrNodeKey.end(), made.begin(), made.end());
  // unique removes neighbouring duplicates only, so the joined list is sorted first.
  std::sort(m_arrNodeKey.begin(), m_arrNodeKey.end());
  m_arrNodeKey.erase(std::unique(m_arrNodeKey.begin(), m_arrNodeKey.end()), m_arrNodeKey.end());

  // Commit closes the whole set of changes as one step; after a failure Cancel ends the command
  // instead.
  if (bResult)
    bResult = cmd.Commit();
  else
    cmd.Cancel();
  return bResult;
}

// Puts a wall-beam's four corners at the levels of its story and makes sure each has a
// foundation-top node record. The four node keys are stored under the member in
// m_mapWallBeamNodes, in corner order.
BOOL CVZQ_DBConverter::AddWallBeamFoundationNodes(UINT nMembK, const T_PMEMB_D& memb) {
  if (memb.nMembType != kWallBeamMembType || memb.corners.size() < 4 || !m_pDBPost || !m_pDBPre) return FALSE;
  const CClassPNode* pNode = m_pDBPost->GetTable<CClassPNode>();
  CClassPNdtf* pNdtf = m_pDBPost->GetTable<CClassPNdtf>();
  const CClassStor* pStor = m_pDBPre->GetClassStor();
  if (!pNode || !pNdtf || !pStor) return FALSE;
  T_PNODE_D corner[4];
  for (int i = 0; i < 4; ++i)
    if (!pNode->Get(memb.corners[static_cast<size_t>(i)], corner[i])) return FALSE;
  if (!pStor->Exist(memb.nStorK)) return FALSE;
  const double top = pStor->GetStorTopLevel(memb.nStorK);
  const double start = pStor->GetStorStartLevel(memb.nStorK);
  // Only the heights of the local copies change: corners 0 and 1 go to the story's start level, 2
  // and 3 to its top level. The node table itself is untouched.
  corner[0].z = corner[1].z = start;
  corner[2].z = corner[3].z = top;
  F_CurvMemb_D made;
  made.nMembK = nMembK;
  for (const T_PNODE_D& c : corner) {
    const UINT e = FindNodeAt(c.x, c.y, c.z);
    // A node that already has a record is reused as it is, keeping its flag, and is not added to
    // m_mapNode.
    if (e && pNdtf->Exist(e)) {
      made.nodes.push_back(e);
      continue;
    }
    // A node that exists at this point but has no record keeps its key; where there is no node,
    // the table supplies a new key. Both are recorded with flag 1 and, with their coordinates, in
    // m_mapNode.
    const UINT nKey = e ? e : pNdtf->GetNewKey();
    if (!AddTopRecord(0, nKey, 1)) return FALSE;
    F_Node_D node;
    node.nFlag = 1;
    node.x = c.x;
    node.y = c.y;
    node.z = c.z;
    m_mapNode.SetAt(nKey, node);
    made.nodes.push_back(nKey);
  }
  m_mapWallBeamNodes.SetAt(nMembK, made);
  return TRUE;
}

// The load step of the converter and the fillers of the load records.


namespace {

// The cases of a kind, in key order: static cases and spectrum cases from their tables, the
// other kinds from the result sets stored for them.
std::vector<UINT> CaseKeysOfKind(const DB_CDataBase* pDB, int nKind) {
  std::vector<UINT> keys;
  if (nKind == CASE_KIND_STATIC) {
    if (const CClassPStld* p = pDB->GetTable<CClassPStld>()) p->GetKeyList(keys, 0, 1);
  } else if (nKind == CASE_KIND_SPECTRUM) {
    if (const CClassPSplc* p = pDB->GetTable<CClassPSplc>()) p->GetKeyList(keys);
  } else if (const CClassPRset* p = pDB->GetTable<CClassPRset>()) {
    // Several result sets can belong to one case; the set leaves one key for each and puts them in
    // order.
    std::set<UINT> cases;
    for (const auto& [k, s] : p->GetRecords())
      if (s.nKind == nKind) cases.insert(s.nCaseK);
    keys.assign(cases.begin(), cases.end());
  }
  return keys;
}

// The positions in which count from 1, so {1, 4, 5} tests f[0], f[3] and f[4].
bool AnyNotZero(const double f[6], std::initializer_list<int> which) {
  return std::any_of(which.begin(), which.end(), [&](int i) { return math_lib::is_not_zero(f[i - 1]); });
}

}  // namespace

bool CVZQ_DBConverter::IsExcludedStaticType(const std::string& strType) {
  static const char* const kExcluded[] = {"EP", "WP", "GWU", "GWE", "NWU", "NWL", "NWE", "WDL", "WWL", "NDL", "NWN"};
  return std::find(std::begin(kExcluded), std::end(kExcluded), strType) != std::end(kExcluded);
}

// Static cases are coded by their type string, the other kinds by the kind number itself. A
// missing record, an unknown type or an unlisted kind gives 0.
int CVZQ_DBConverter::GetLoadTypeCode(int nKind, UINT nCaseK) const {
  switch (nKind) {
    case CASE_KIND_STATIC: {
      static const std::pair<const char*, int> kTypes[] = {{"D", 1},  {"L", 2},  {"W", 3}, {"E", 4},
                                                           {"EV", 5}, {"TU", 6}, {"TD", 7}};
      const CClassPStld* p = m_pDBPost ? m_pDBPost->GetTable<CClassPStld>() : nullptr;
      const T_PSTLD_D* rec = p ? p->Find(nCaseK) : nullptr;
      if (!rec) return 0;
      for (const auto& [type, code] : kTypes)
        if (rec->strType == type) return code;
      return 0;
    }
    case 4:
      return 8;
    case 16:
      return 9;
    case 26:
      return 10;
    case 9:
      return 11;
    default:
      return 0;
  }
}

// This numbering is separate from GetLoadTypeCode: kind 26 is 2 here but 10 there. Kinds 10 and 11
// share the code 5.
int CVZQ_DBConverter::GetLoadCaseTypeCode(int nKind) {
  switch (nKind) {
    case 1:
      return 1;
    case 26:
      return 2;
    case 4:
      return 3;
    case 16:
      return 4;
    case 9:
      return 6;
    case 10:
    case 11:
      return 5;
    default:
      return 0;
  }
}

// Reads the forces of the load combination that is selected at the moment, so SelectLoadComb must
// be called first. On FALSE f is left as it was. Braces and columns come from different result
// records but deliver the same six places.
BOOL CVZQ_DBConverter::GetColumnForces(UINT nMembK, const T_PMEMB_D& memb, double f[6]) const {
  if (CMembTypeTable::IsBrace(memb.nMembType)) {
    T_MBBR_D rec;
    if (!m_pPostCtrl->GetMbbr(nMembK, &rec, nullptr, nullptr, 1)) return FALSE;
    std::copy_n(rec.dVal.begin(), 6, f);
  } else {
    T_MBCL_D rec;
    if (!m_pPostCtrl->GetMbcl(nMembK, &rec, nullptr, nullptr, 1)) return FALSE;
    std::copy_n(rec.dVal.begin(), 6, f);
  }
  return TRUE;
}

BOOL CVZQ_DBConverter::GetWallForces(UINT nMembK, double f[6]) const {
  const CClassPWall* pWall = m_pDBPost->GetTable<CClassPWall>();
  // Wall results are stored under a wall sequence id rather than the member key; an id of 0 means
  // the member has none, and FALSE is returned.
  const UINT nWallK = pWall ? pWall->GetWallSeqId(nMembK) : 0;
  if (!nWallK) return FALSE;
  T_MBWC_D rec;
  if (!m_pPostCtrl->GetMbwc(nWallK, &rec, nullptr, nullptr, 1)) return FALSE;
  std::copy_n(rec.dVal.begin(), 6, f);
  return TRUE;
}

void CVZQ_DBConverter::ConvertLoads() {
  if (!m_pDBPost || !m_pPostCtrl || !m_pPMembClass) return;
  // Walls without the wall-beams, which carry no wall loads; columns and braces.
  std::vector<UINT> W = m_arrWallKey;
  for (size_t i = W.size(); i-- > 0;)
    if (m_mapWallBeamNodes.PLookup(W[i])) W.erase(W.begin() + static_cast<std::ptrdiff_t>(i));
  const std::vector<UINT> C = m_arrColumnKey;

  // The members with forces under the selected case (stage 0) or stage.
  const auto collect = [&](UINT nCase, UINT nKind, std::vector<UINT>& walls, std::vector<UINT>& columns) {
    double f[6];
    // The members are visited from last to first, so walls 4 and 7 are listed as 7, 4. A key whose
    // parts do not fit into PackKey is skipped.
    for (size_t i = W.size(); i-- > 0;) {
      UINT nKey = 0;
      if (GetWallForces(W[i], f) && AnyNotZero(f, {1, 4, 5}) && PackKey(W[i], nCase, nKind, nKey))
        walls.push_back(nKey);
    }
    for (size_t i = C.size(); i-- > 0;) {
      const T_PMEMB_D* m = m_pPMembClass->Find(C[i]);
      UINT nKey = 0;
      if (m && GetColumnForces(C[i], *m, f) && AnyNotZero(f, {1, 2, 3, 4, 5}) && PackKey(C[i], nCase, nKind, nKey))
        columns.push_back(nKey);
    }
  };

  std::vector<UINT> cases, columnLoads, wallLoads;
  const CClassPStld* pStld = m_pDBPost->GetTable<CClassPStld>();
  static constexpr int kKinds[] = {CASE_KIND_STATIC, CASE_KIND_PESST, CASE_KIND_SPECTRUM, CASE_KIND_PESPC,
                                   CASE_KIND_PSMLC};
  for (int nKind : kKinds)
    for (UINT nCase : CaseKeysOfKind(m_pDBPost, nKind)) {
      if (nKind == CASE_KIND_STATIC) {
        const T_PSTLD_D* rec = pStld ? pStld->Find(nCase) : nullptr;
        // Excluded types are passed over before anything is selected, so they get neither a case
        // key nor member loads.
        if (!rec || IsExcludedStaticType(rec->strType)) continue;
      }
      T_PLCOM_D lc;
      if (!m_pPostCtrl->MakeLoadComb(nKind, nCase, lc)) continue;
      // collect reads the forces of the selected combination, so the selection has to come first.
      m_pPostCtrl->SelectLoadComb(lc, 0, 0);
      collect(nCase, static_cast<UINT>(nKind), wallLoads, columnLoads);
      UINT nKey = 0;
      // Member 0 marks a key that stands for the case itself. The case is listed even when no
      // member has forces under it.
      if (PackKey(0, nCase, static_cast<UINT>(nKind), nKey)) cases.push_back(nKey);
    }
  m_arrColumnLoadKey = std::move(columnLoads);
  m_arrWallLoadKey = std::move(wallLoads);
  m_arrLoadCaseKey = std::move(cases);
  // The stage lists are emptied before the early return below, so a run without a dead-load case
  // does not keep stages from an earlier one.
  m_arrCSColumnLoadKey.clear();
  m_arrCSWallLoadKey.clear();

  // Construction stages, under the dead-load case, when the export asks for them.
  T_PLCOM_D dead;
  const UINT nDeadK = pStld ? pStld->GetDeadCaseKey() : 0;
  if (!nDeadK || !m_pPostCtrl->MakeLoadComb(CASE_KIND_STATIC, nDeadK, dead)) return;
  const int n = g_pExportXmlDocument && g_pExportXmlDocument->IsConstructionStage()
                    ? m_pPostCtrl->GetNumConstructionStages()
                    : 0;
  for (int s = 1; s <= n; ++s) {
    m_pPostCtrl->SelectLoadComb(dead, s, 2);
    // The stage number takes the place of the case in the packed key. Such a key cannot be told
    // from an ordinary one by its value, so stage loads have their own lists and the fillers are
    // told through bStage.
    collect(static_cast<UINT>(s), 1, m_arrCSWallLoadKey, m_arrCSColumnLoadKey);
  }
}

// Returns 0 for a case that FillLoadCase has not numbered yet, or whose key does not fit.
UINT CVZQ_DBConverter::GetLoadCaseNo(UINT nCaseK, UINT nKind) const {
  UINT nKey = 0, nNo = 0;
  if (!PackKey(0, nCaseK, nKind, nKey) || !m_mapLoadCaseNo.Lookup(nKey, nNo)) return 0;
  return nNo;
}

// nKey comes in as a packed case key and goes out as the running number. On failure it is
// unchanged and no number is used up.
int CVZQ_DBConverter::FillLoadCase(UINT& nKey, vzq::S_LoadCase_D& rec) {
  if (!nKey || !m_pPostCtrl) return 0;
  UINT nMembK = 0, nCaseK = 0, nKind = 0;
  UnpackKey(nKey, nMembK, nCaseK, nKind);
  T_PLCOM_D lc;
  if (!m_pPostCtrl->MakeLoadComb(static_cast<int>(nKind), nCaseK, lc)) return 0;
  rec.Name = lc.strName;
  rec.LoadType = GetLoadTypeCode(static_cast<int>(nKind), nCaseK);
  rec.LoadCaseType = GetLoadCaseTypeCode(static_cast<int>(nKind));
  // Type 11 comes from kind 9 and replaces the name of the combination with a fixed one.
  if (rec.LoadType == 11) rec.Name = "Settlement";
  const UINT nNo = static_cast<UINT>(m_nNextLoadCaseNo++);
  // The number is stored under the packed key before nKey is overwritten, because GetLoadCaseNo
  // searches by the packed key.
  m_mapLoadCaseNo.SetAt(nKey, nNo);
  nKey = nNo;
  return 1;
}

// Fills an ordinary or a stage load of a column or brace. nKey is replaced by the running number
// only on success; a return of 0 means the record must not be used, although parts of it may
// already be filled.
template <class REC>
int CVZQ_DBConverter::FillColumnLoadRecord(UINT& nKey, REC& rec, bool bStage) {
  if (!nKey || !m_pPostCtrl || !m_pPMembClass) return 0;
  UINT nMembK = 0, nCaseK = 0, nKind = 0;
  UnpackKey(nKey, nMembK, nCaseK, nKind);
  T_PLCOM_D lc;
  UINT nLoadNo = 0;
  if (bStage) {
    const CClassPStld* pStld = m_pDBPost->GetTable<CClassPStld>();
    const UINT nDeadK = pStld ? pStld->GetDeadCaseKey() : 0;
    if (!nDeadK || nDeadK > kMaxPackedCase || !m_pPostCtrl->MakeLoadComb(CASE_KIND_STATIC, nDeadK, lc)) return 0;
    // A stage load refers to the dead-load case, so it is that case which must have been numbered;
    // the case part of the key holds the stage.
    nLoadNo = GetLoadCaseNo(nDeadK, CASE_KIND_STATIC);
    if (!nLoadNo) return 0;
    m_pPostCtrl->SelectLoadComb(lc, static_cast<int>(nCaseK), 2);
  } else {
    if (!m_pPostCtrl->MakeLoadComb(static_cast<int>(nKind), nCaseK, lc)) return 0;
    nLoadNo = GetLoadCaseNo(nCaseK, nKind);
    if (!nLoadNo) return 0;
    m_pPostCtrl->SelectLoadComb(lc, 0, 0);
  }
  rec.LoadKey = nLoadNo;
  const T_PMEMB_D* m = m_pPMembClass->Find(nMembK);
  if (!m || !(CMembTypeTable::IsColumn(m->nMembType, 0) || CMembTypeTable::IsBrace(m->nMembType))) return 0;
  // The number is taken before the forces are known: a query that fails leaves a gap.
  const UINT nNo = static_cast<UINT>(m_nNextColumnLoadNo++);
  m_mapColumnLoadNo.SetAt(nKey, nNo);
  double f[6] = {};
  const BOOL bOk = GetColumnForces(nMembK, *m, f);
  // The fourth value, f[3], is not passed on. If the query failed, the zeros from the
  // initialisation are written and 0 is returned below.
  rec.N = f[0];
  rec.Qy = f[1];
  rec.Qz = f[2];
  rec.My = f[4];
  rec.Mz = f[5];
  rec.ColumnKey = nMembK;
  // Only a record type that has nStageNo gets it; the test is made at compile time, so one
  // template serves both types.
  if constexpr (requires { rec.nStageNo; }) rec.nStageNo = static_cast<int>(nCaseK);
  if (!bOk) return 0;
  nKey = nNo;
  return 1;
}

// Works like FillColumnLoadRecord, but for walls, whose axial force and moment become a line load
// between the first two corners in plan.
template <class REC>
int CVZQ_DBConverter::FillWallLoadRecord(UINT& nKey, REC& rec, bool bStage) {
  if (!nKey || !m_pPostCtrl || !m_pPMembClass) return 0;
  UINT nMembK = 0, nCaseK = 0, nKind = 0;
  UnpackKey(nKey, nMembK, nCaseK, nKind);
  T_PLCOM_D lc;
  UINT nLoadNo = 0;
  if (bStage) {
    const CClassPStld* pStld = m_pDBPost->GetTable<CClassPStld>();
    const UINT nDeadK = pStld ? pStld->GetDeadCaseKey() : 0;
    if (!nDeadK || nDeadK > kMaxPackedCase || !m_pPostCtrl->MakeLoadComb(CASE_KIND_STATIC, nDeadK, lc)) return 0;
    nLoadNo = GetLoadCaseNo(nDeadK, CASE_KIND_STATIC);
    if (!nLoadNo) return 0;
    m_pPostCtrl->SelectLoadComb(lc, static_cast<int>(nCaseK), 2);
  } else {
    if (!m_pPostCtrl->MakeLoadComb(static_cast<int>(nKind), nCaseK, lc)) return 0;
    nLoadNo = GetLoadCaseNo(nCaseK, nKind);
    if (!nLoadNo) return 0;
    m_pPostCtrl->SelectLoadComb(lc, 0, 0);
  }
  rec.LoadKey = nLoadNo;
  const T_PMEMB_D* m = m_pPMembClass->Find(nMembK);
  if (!m || !CMembTypeTable::IsWall(m->nMembType)) return 0;
  const UINT nNo = static_cast<UINT>(m_nNextWallLoadNo++);
  m_mapWallLoadNo.SetAt(nKey, nNo);
  double f[6] = {};
  const BOOL bOk = GetWallForces(nMembK, f);
  const double A = f[0], M = f[4];
  rec.Qy = f[1];
  rec.Qz = f[2];
  rec.WallKey = nMembK;
  rec.OrgMemberKey = nMembK;
  if constexpr (requires { rec.nStageNo; }) rec.nStageNo = static_cast<int>(nCaseK);
  rec.DistanceRatio = {0.0, 1.0};
  const CClassPNode* pNode = m_pDBPost->GetTable<CClassPNode>();
  const T_PNODE_D* c1 = pNode && m->corners.size() >= 2 ? pNode->Find(m->corners[0]) : nullptr;
  const T_PNODE_D* c2 = pNode && m->corners.size() >= 2 ? pNode->Find(m->corners[1]) : nullptr;
  if (!c1 || !c2) return 0;
  // The length is measured in plan. With A = 100, M = 50 and L = 10, A / L is 10 and 6M / L² is 3,
  // so the ends get -7 and -13; their mean of -10 over the length of 10 gives back -100. A zero
  // length is replaced by 1 to avoid dividing by zero.
  double L = math_lib::distance_2d(c1->x, c1->y, c2->x, c2->y);
  if (math_lib::is_zero(L)) L = 1.0;
  // The linear line load at corner 1 and at corner 2 that carries the axial force and moment.
  rec.Force = {-(A / L - 6.0 * M / (L * L)), -(6.0 * M / (L * L) + A / L)};
  rec.X1 = c1->x;
  rec.Y1 = c1->y;
  rec.X2 = c2->x;
  rec.Y2 = c2->y;
  if (!bOk) return 0;
  nKey = nNo;
  return 1;
}

int CVZQ_DBConverter::FillColumnLoad(UINT& nKey, vzq::S_ColumnLoad_D& rec) { return FillColumnLoadRecord(nKey, rec, false); }
int CVZQ_DBConverter::FillCSColumnLoad(UINT& nKey, vzq::S_CSColumnLoad_D& rec) {
  return FillColumnLoadRecord(nKey, rec, true);
}
int CVZQ_DBConverter::FillWallLoad(UINT& nKey, vzq::S_WallLoad_D& rec) { return FillWallLoadRecord(nKey, rec, false); }
int CVZQ_DBConverter::FillCSWallLoad(UINT& nKey, vzq::S_CSWallLoad_D& rec) { return FillWallLoadRecord(nKey, rec, true); }

// nNumber is the number given by KeepLoadCombinations. Kinds other than 0 and 1 leave GroupType as
// it came in.
int CVZQ_DBConverter::FillLoadGroup(UINT nNumber, vzq::S_LoadGroup_D& rec) {
  T_LCOM_D comb;
  const BOOL bFound = m_mapLoadComb.Lookup(nNumber, comb);
  if (comb.nKind == 0)
    rec.GroupType = 1;
  else if (comb.nKind == 1)
    rec.GroupType = 2;
  rec.CombinationType = comb.nCombType;
  rec.Name = comb.strName;
  for (const T_LCOM_D::T_ITEM& item : comb.items) {
    int nKind = 0;
    if (!CDBLib::GetLoadCaseTypeByLoadCombType(item.nItemType, nKind)) return 0;
    // The values are checked while still signed, as a negative one would turn into a huge number
    // when cast to UINT.
    if (item.nLcK < 0 || static_cast<UINT>(item.nLcK) > kMaxPackedCase || nKind < 0 ||
        static_cast<UINT>(nKind) > kMaxPackedKind)
      return 0;
    const UINT nNo = GetLoadCaseNo(static_cast<UINT>(item.nLcK), static_cast<UINT>(nKind));
    // One case without a number fails the whole group, so the load cases have to be filled before
    // the groups.
    if (!nNo) return 0;
    rec.LoadRateList.push_back({0, nNo, item.dFactor});
  }
  return bFound ? 1 : 0;
}

// The grid step of the converter and the fillers of the grid and dummy records.

BOOL CVZQ_DBConverter::ReadDummyLine(UINT nKey, T_DMLN_D& rec) const {
  const CClassDmln* p = m_pDBPre ? m_pDBPre->GetTable<CClassDmln>() : nullptr;
  return p ? p->Get(nKey, rec) : FALSE;
}

void CVZQ_DBConverter::ConvertGridLines() {
  const CClassTrln* pTrln = m_pDBPre ? m_pDBPre->GetTable<CClassTrln>() : nullptr;
  const CClassDmln* pDmln = m_pDBPre ? m_pDBPre->GetTable<CClassDmln>() : nullptr;
  if (!pTrln || !pDmln) return;
  std::vector<UINT> T;
  pTrln->GetKeyList(T);
  // The key sets remove duplicates: a point shared by two dummy lines is exported once.
  KeySet L, P, C;
  for (UINT t : T) {
    std::vector<UINT> lines;
    pDmln->GetKeyList(t, lines);
    for (size_t i = lines.size(); i-- > 0;) {
      T_DMLN_D line;
      // A dummy line that cannot be read is left out; the rest of the grid still goes.
      if (!ReadDummyLine(lines[i], line) || line.nFlag != 0) continue;
      L.SetAt(lines[i], 1);
      P.SetAt(line.nDmptK1, 1);
      P.SetAt(line.nDmptK2, 1);
      // A key of 0 means the line has no curve record, so nothing is collected for it.
      if (line.nCdlnK) C.SetAt(line.nCdlnK, 1);
    }
  }
  // All grid lines are kept, even those without an accepted dummy line.
  m_arrGridLineKey = T;
  L.GetKeyList(m_arrDummyLineKey);
  P.GetKeyList(m_arrDummyPointKey);
  C.GetKeyList(m_arrCurvInfoKey);
}

int CVZQ_DBConverter::FillGridLine(UINT nKey, vzq::S_GridLine_D& rec) {
  const CClassTrln* p = m_pDBPre ? m_pDBPre->GetTable<CClassTrln>() : nullptr;
  const T_TRLN_D* t = p ? p->Find(nKey) : nullptr;
  if (!t) return 0;
  rec.dX = t->dX;
  rec.dY = t->dY;
  rec.dExtra = t->dValue;
  return 1;
}

int CVZQ_DBConverter::FillDummyPoint(UINT nKey, vzq::S_DummyPoint_D& rec) {
  const CClassDmpt* p = m_pDBPre ? m_pDBPre->GetTable<CClassDmpt>() : nullptr;
  const T_DMPT_D* d = p ? p->Find(nKey) : nullptr;
  if (!d) return 0;
  rec.GridLineKey = static_cast<int>(d->nTrlnK);
  rec.x = d->x;
  rec.y = d->y;
  rec.z = d->z;
  return 1;
}

int CVZQ_DBConverter::FillDummyLine(UINT nKey, vzq::S_DummyLine_D& rec) {
  T_DMLN_D d;
  if (!ReadDummyLine(nKey, d)) return 0;
  rec.GridLineKey = static_cast<int>(d.nTrlnK);
  rec.nFlag = d.nFlag;
  rec.DmptKey1 = static_cast<int>(d.nDmptK1);
  rec.DmptKey2 = static_cast<int>(d.nDmptK2);
  rec.nUnused = d.nKind;
  rec.CurvInfoKey = static_cast<int>(d.nCdlnK);
  return 1;
}

int CVZQ_DBConverter::FillCurvInfo(UINT nKey, vzq::S_CurvInfo_D& rec) {
  const CClassCdln* p = m_pDBPre ? m_pDBPre->GetTable<CClassCdln>() : nullptr;
  const T_CDLN_D* c = p ? p->Find(nKey) : nullptr;
  if (!c) return 0;
  // The fields are picked by position and dValue[2] is left out, so the indices must not be made
  // consecutive.
  rec.dCx = c->dValue[0];
  rec.dCy = c->dValue[1];
  rec.dRadius = c->dValue[3];
  rec.dAngleStart = c->dValue[4];
  rec.dAngleEnd = c->dValue[5];
  return 1;
}
