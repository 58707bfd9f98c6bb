// What one generation of the analysis model shares between its steps: the modelling tables it
// reads, the node map, the key allocators of nodes, analysis members and elements, the records
// it makes (written to the result database at the end, all at once) and the relations it
// writes to the modelling database.
//
// Steps read the model through the context and add records to it; no step writes a table. A
// step that cannot go on calls Fail with the member's key and answers false.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/base/arena.h"
#include "platform/db/analysis/analysisnodemap.h"
#include "platform/db/classprel.h"
#include "platform/db/results/resultmodel.h"

class DB_CDataBase;
class CClassPont;
class CClassMemb;
class CClassStor;
class CClassMdul;
class CClassSect;
class CClassThik;
class CClassMatl;
class CClassMbtp;
class CClassOffs;
class CClassFrls;
class CClassSpts;
struct T_MEMB_D;

// Puts the record under its key, as map[nKey] = rec does. Keys come mostly rising, so a key
// above all others goes in at the end without a search from the root.
template <class MAP, class REC>
typename MAP::mapped_type& PutRecord(MAP& map, UINT nKey, REC&& rec) {
  if (map.empty() || map.rbegin()->first < nKey)
    return map.emplace_hint(map.end(), nKey, std::forward<REC>(rec))->second;
  typename MAP::mapped_type& slot = map[nKey];
  slot = std::forward<REC>(rec);
  return slot;
}

// Hands out keys in creation order.
class CAnalysisKeyAlloc {
 public:
  explicit CAnalysisKeyAlloc(UINT nFirst = 1) : m_nNext(nFirst) {}
  UINT Take() { return m_nNext++; }
  UINT Peek() const { return m_nNext; }
  void Reset(UINT nFirst) { m_nNext = nFirst; }

 private:
  UINT m_nNext;
};

// The records of the analysis model, keyed as the result database keeps them.
struct T_ANALYSIS_MODEL {
  CClassPStor::RecordMap stories;
  CClassPMdul::RecordMap modules;
  CClassPNode::RecordMap nodes;
  CClassPElem::RecordMap elems;
  CClassPMemb::RecordMap membs;
  CClassPSect::RecordMap sects;
  CClassPThik::RecordMap thiks;
  CClassPMatl::RecordMap matls;
  CClassPCons::RecordMap cons;
  CClassPFrls::RecordMap frls;
  CClassPOffs::RecordMap offs;
  CClassPPofs::RecordMap pofs;
  CClassPCurv::RecordMap curvs;
  CClassPWall::RecordMap walls;
};

class CAnalysisBuild {
 public:
  // Reads the tables of the modelling database; the tolerance is the document's merge
  // tolerance in the current unit. Keys of new nodes and of further member pieces start above
  // the largest keys the model ever held.
  CAnalysisBuild(const DB_CDataBase& mdb, double dTol);

  const DB_CDataBase& GetDB() const { return m_db; }
  // The modelling tables (null when the database lacks one).
  const CClassPont* pPont = nullptr;
  const CClassMemb* pMemb = nullptr;
  const CClassStor* pStor = nullptr;
  const CClassMdul* pMdul = nullptr;
  const CClassSect* pSect = nullptr;
  const CClassThik* pThik = nullptr;
  const CClassMatl* pMatl = nullptr;
  const CClassMbtp* pMbtp = nullptr;
  const CClassOffs* pOffs = nullptr;
  const CClassFrls* pFrls = nullptr;
  const CClassSpts* pSpts = nullptr;

  double dTol = 1.0;
  CAnalysisNodeMap nodeMap;
  CAnalysisKeyAlloc nodeKeys;
  CAnalysisKeyAlloc membKeys;
  CAnalysisKeyAlloc elemKeys;
  T_ANALYSIS_MODEL out;
  // Relations by analysis member key (= relation key).
  CPoolMap<UINT, T_PREL_D> relations;
  // Analysis nodes at which frame members' analysis members end: nodes that carry a column, a
  // pedestal, a wall or a support. Steps that make nodes add theirs before members are made.
  std::unordered_set<UINT> boundaryNodes;

  // A member of the model as the steps walk them: its key, type and record.
  struct MembRef {
    UINT nKey;
    int nType;
    const T_MEMB_D* p;
  };
  // The members of the model in key order, read once (empty without a member table).
  const std::vector<MembRef>& GetMembs() const { return m_membs; }

  // Whether the node table holds the model node.
  bool HasPont(UINT nPontK) const { return FindPont(nPontK) != nullptr; }
  // The 3-D position of a model node; false when it cannot be read.
  bool GetPontPos(UINT nPontK, T_POINT3D& pos) const;
  // The analysis node of a model node: made with the node's key (story and position of the
  // model node) unless a node within the tolerance is there already; 0 when the model node
  // cannot be read.
  UINT UsePont(UINT nPontK);
  // The analysis node of a model node already used; 0 when none.
  UINT GetPNodeOfPont(UINT nPontK) const;
  // The analysis node at the position: the one within the tolerance, else a new one with the
  // next new key, in the story that holds the position (nStorK when given).
  UINT FindOrAddNode(const T_POINT3D& pos, UINT nStorK = 0);

  // The key of a member's piece: the member's own key for the first, the next new key after.
  UINT TakePieceKey(UINT nMembK, size_t nIndex) { return nIndex == 0 ? nMembK : membKeys.Take(); }
  void AddRelation(UINT nMembK, UINT nPMembK, UINT nSectK, UINT nMatlK);

  // The failure of the generation: the member and why (a message key of the reason).
  void Fail(UINT nMembK, const std::string& strWhyKey);
  bool IsFailed() const { return m_nFailedMembK != 0 || !m_strWhyKey.empty(); }
  UINT GetFailedMembK() const { return m_nFailedMembK; }
  const std::string& GetFailureKey() const { return m_strWhyKey; }

 private:
  // A model node as the generation reads it: its 3-D position and story.
  struct PontSlot {
    T_POINT3D pos;
    UINT nStorK = 0;
    UINT nNode = 0;  // its analysis node once used
    bool bUsed = false;
  };
  // The model node's slot; null when the table lacks the key.
  const PontSlot* FindPont(UINT nPontK) const;

  const DB_CDataBase& m_db;
  std::vector<MembRef> m_membs;
  // The story of a new node by its height (the bits of z), as the node table answers it.
  std::unordered_map<std::uint64_t, UINT> m_storyAtZ;
  // The model nodes by key, read once: a lookup of a node's story level walks the stories.
  // Empty when the keys are too far apart for a vector; then every read goes to the table.
  std::vector<PontSlot> m_ponts;
  mutable PontSlot m_pontRead;
  // The analysis nodes of used model nodes when the slots above are empty.
  std::unordered_map<UINT, UINT> m_pontToNode;
  UINT m_nFailedMembK = 0;
  std::string m_strWhyKey;
};

// A step of the generation. Every step makes its nodes first, in the sequence's order, so that
// members of every kind are cut at the nodes of all the others; then every step makes its
// members.
class IAnalysisBuildStep {
 public:
  virtual ~IAnalysisBuildStep() = default;
  virtual bool MakeNodes(CAnalysisBuild& build) = 0;
  virtual bool MakeMembers(CAnalysisBuild& build) = 0;
};
