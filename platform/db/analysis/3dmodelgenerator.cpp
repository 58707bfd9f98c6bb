#include "3dmodelgenerator.h"

#include <cstdint>
#include <ctime>
#include <vector>

#include "platform/base/heaprelease.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/db/analysis/analysisbuild.h"
#include "platform/db/analysis/analysiscopies.h"
#include "platform/db/analysis/framemembers.h"
#include "platform/db/analysis/platemembers.h"
#include "platform/db/analysis/relationwriter.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/database.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/flagctrl.h"
#include "platform/db/results/modeldigest.h"
#include "platform/db/results/resultwriter.h"

namespace {
// The update code that tells the member groups changed.
constexpr long kGroupsChanged = 45;
// The engine id of the generation's run record.
constexpr const char* kEngineId = "generator";

std::string Text(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// FNV-1a over the relation records as the model file writes them: the generation's run record
// keeps it, so an undone or removed generation no longer counts as current.
std::string RelationDigest(const CClassPrel& prel) {
  std::vector<unsigned char> bytes;
  CDBArchive ar(bytes);
  prel.WriteRecords(ar);
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return CModelDigest::ToText(h);
}

// The latest generation record of the result database; null when there is none.
const T_PRUN_D* LatestGeneration(const DB_CDataBase& post) {
  const CClassPRun* pRuns = post.GetTable<CClassPRun>();
  if (!pRuns) return nullptr;
  const auto& recs = pRuns->GetRecords();
  for (auto it = recs.rbegin(); it != recs.rend(); ++it)
    if (it->second.nRunKind == RUN_KIND_GENERATION) return &it->second;
  return nullptr;
}

// The model's digest; inside an open step the document's cached one may predate the step's
// changes, so it is computed afresh.
std::string CurrentDigest(CDBDoc* pDoc) {
  const DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  if (pDB->IsCmdOpen()) return CModelDigest::ToText(CModelDigest::Compute(*pDB));
  return pDoc->GetRunCtrl()->GetDigest().GetText();
}

void MakeStories(CAnalysisBuild& b) {
  for (const auto& [k, s] : b.pStor->GetRecords())
    b.out.stories[k] = T_PSTOR_D{s.strName, s.nMdulK, b.pStor->GetStorStartLevel(k), s.dHeight};
  if (b.pMdul)
    for (const auto& [k, m] : b.pMdul->GetRecords()) b.out.modules[k] = T_PMDUL_D{m.strName, m.dStartLevel};
}

// Supported nodes are analysis nodes, and frame members' analysis members end there.
void MakeSupportNodes(CAnalysisBuild& b) {
  if (!b.pSpts) return;
  for (const auto& [k, s] : b.pSpts->GetRecords())
    if (const UINT n = b.UsePont(k)) b.boundaryNodes.insert(n);
}

void MakeSupports(CAnalysisBuild& b) {
  if (!b.pSpts) return;
  for (const auto& [k, s] : b.pSpts->GetRecords()) {
    const UINT n = b.GetPNodeOfPont(k);
    if (!n || !s.IsValid()) continue;
    T_PCONS_D c;
    c.strCons = s.strFix;
    c.dSpring = s.dSpring;
    c.nDirX = s.nDir[0];
    c.nDirY = s.nDir[1];
    c.nDirZ = s.nDir[2];
    b.out.cons[n] = c;
  }
}

void CopyProperties(CAnalysisBuild& b) {
  if (b.pSect)
    for (const auto& [k, s] : b.pSect->GetRecords()) {
      T_SECT_D copy = s;
      CSectUtil::CalcSectData(copy);
      b.out.sects[k] = T_PSECT_D::FromModel(copy);
    }
  if (b.pThik)
    for (const auto& [k, t] : b.pThik->GetRecords()) b.out.thiks[k] = T_PTHIK_D::FromModel(t);
  if (b.pMatl)
    for (const auto& [k, m] : b.pMatl->GetRecords()) b.out.matls[k] = T_PMATL_D::FromModel(m);
}

// Hands a table of the model over to the result database, which takes its records without a
// copy.
template <class TABLE>
bool WriteTable(CResultWriter& w, typename TABLE::RecordMap& recs) {
  return w.ReplaceTable<TABLE>(std::move(recs)) != FALSE;
}

// Writes the model's tables; the records are gone from o afterwards.
bool WriteModel(CResultWriter& w, T_ANALYSIS_MODEL& o) {
  return WriteTable<CClassPStor>(w, o.stories) && WriteTable<CClassPMdul>(w, o.modules) &&
         WriteTable<CClassPNode>(w, o.nodes) && WriteTable<CClassPElem>(w, o.elems) &&
         WriteTable<CClassPMemb>(w, o.membs) && WriteTable<CClassPSect>(w, o.sects) &&
         WriteTable<CClassPThik>(w, o.thiks) && WriteTable<CClassPMatl>(w, o.matls) &&
         WriteTable<CClassPCons>(w, o.cons) && WriteTable<CClassPFrls>(w, o.frls) &&
         WriteTable<CClassPOffs>(w, o.offs) && WriteTable<CClassPPofs>(w, o.pofs) &&
         WriteTable<CClassPCurv>(w, o.curvs) && WriteTable<CClassPWall>(w, o.walls);
}

void PrintFailure(const CAnalysisBuild& b) {
  const UINT nNo = b.pMemb ? b.pMemb->GetMembNoByKey(b.GetFailedMembK()) : 0;
  GMsgOutError(SubstituteMsgArgs(Text("IDS_GEN_FAILED_ss"),
                                 {std::to_string(nNo ? nNo : b.GetFailedMembK()), Text(b.GetFailureKey().c_str())}));
}
}  // namespace

C3DModelGenerator* C3DModelGenerator::Get3DModelGenerator() {
  static C3DModelGenerator generator;
  return &generator;
}

bool C3DModelGenerator::Build(CAnalysisBuild& b) {
  if (!b.pMemb || !b.pPont || !b.pStor) {
    b.Fail(0, "IDS_GEN_WHY_TABLES");
    return false;
  }
  MakeStories(b);
  MakeSupportNodes(b);

  // Frame members, then walls, then area members (slabs, stairs, mats), then foundations.
  CAnalysisFrameStep frames;
  CAnalysisWallStep walls;
  CAnalysisAreaStep areas;
  CAnalysisFoundationStep foundations;
  std::vector<IAnalysisBuildStep*> steps{&frames, &walls, &areas, &foundations};

  for (IAnalysisBuildStep* s : steps)
    if (!s->MakeNodes(b) || b.IsFailed()) return false;
  for (IAnalysisBuildStep* s : steps)
    if (!s->MakeMembers(b) || b.IsFailed()) return false;

  MakeSupports(b);
  CopyProperties(b);
  return !b.IsFailed();
}

BOOL C3DModelGenerator::IsAutoMembTypeMode(CDBDoc* pDoc) {
  if (!pDoc) return FALSE;
  const DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  const CClassPrel* pPrel = pDB ? pDB->GetTable<CClassPrel>() : nullptr;
  if (!pPrel || pPrel->GetCount() == 0) return FALSE;
  const T_PRUN_D* pRun = LatestGeneration(*pDoc->GetMDBCtrl()->GetDBPost());
  if (!pRun || pRun->strModelDigest != CurrentDigest(pDoc)) return FALSE;
  return pRun->strEngineVersion == RelationDigest(*pPrel) ? TRUE : FALSE;
}

BOOL C3DModelGenerator::GenerateDesignModel(int nReserved, int nVerbose) {
  return GenerateDesignModel(CDBDoc::m_pDBDoc, nReserved, nVerbose);
}

namespace {
// The generation and its write; what it worked with is freed when it returns.
BOOL GenerateAndWrite(CDBDoc* pDoc, int nVerbose) {
  if (!pDoc) return FALSE;
  if (C3DModelGenerator::IsAutoMembTypeMode(pDoc)) return TRUE;
  DB_CDataBase* pDB = pDoc->GetMDBCtrl()->GetDB();
  DB_CDataBase* pPost = pDoc->GetMDBCtrl()->GetDBPost();
  CClassPrel* pPrel = pDB ? pDB->GetTable<CClassPrel>() : nullptr;
  if (!pPrel || !pPost) return FALSE;

  CAnalysisBuild build(*pDB, CFlagCtrl::GetMergeToleranceCurrentUnit());
  if (!C3DModelGenerator::Build(build)) {
    PrintFailure(build);
    return FALSE;
  }

  // The modelling database's part joins the caller's open step, else it is a step of its own.
  // In a step of its own only the relation tables change, which the model's digest leaves
  // out: the digest before the step is the model's.
  const bool bOwnStep = !pDB->IsCmdOpen();
  const std::string strDigest = bOwnStep ? CurrentDigest(pDoc) : std::string();
  CDBCommand cmd(pDB);
  if (bOwnStep) cmd.SetCmd(Text("IDS_GEN_STEP"), 2, 0, 1, pPrel->GetUndoCode(DBOP_CMD));
  if (!cmd.Begin()) return FALSE;
  CAnalysisRelationWriter relations(pDB);
  CResultWriter w(pPost);
  T_PRUN_D run;
  run.nRunKind = RUN_KIND_GENERATION;
  run.strEngineId = kEngineId;
  run.dStartTime = run.dEndTime = static_cast<double>(std::time(nullptr));
  run.nState = RUN_STATE_DONE;
  bool bOk = relations.Write(build) != FALSE;
  size_t nNodes = 0, nElems = 0, nMembs = 0;
  if (bOk) {
    run.strModelDigest = bOwnStep ? strDigest : CurrentDigest(pDoc);
    run.strEngineVersion = RelationDigest(*pPrel);
    // Load cases, stiffness factors, elastic links and member groups, over the analysis members
    // of each member in order along it (the relations are the table's now).
    T_PMEMB_PIECES pieces;
    if (CAnalysisCopies::NeedsPieces(*pDB))
      for (const auto& [nPMembK, rel] : pPrel->GetRecords()) pieces[rel.nMembK].push_back(nPMembK);
    T_ANALYSIS_COPIES copies;
    CAnalysisCopies::Build(
        *pDB, pieces, [&build](UINT p) { return build.GetPNodeOfPont(p); }, copies);
    nNodes = build.out.nodes.size();
    nElems = build.out.elems.size();
    nMembs = build.out.membs.size();
    bOk = w.Begin(run) && WriteModel(w, build.out) && CAnalysisCopies::Write(w, copies) && w.Commit();
  }
  if (!bOk) {
    w.Abort();
    cmd.Cancel();
    GMsgOutError(Text("IDS_GEN_WRITE_FAILED"));
    return FALSE;
  }
  if (!cmd.Commit()) return FALSE;
  if (relations.IsGroupChanged()) pDoc->UpdateAllViews(nullptr, kGroupsChanged);
  if (nVerbose == 1)
    GMsgOutNF(SubstituteMsgArgs(Text("IDS_GEN_SUMMARY_sss"),
                                {std::to_string(nNodes), std::to_string(nElems), std::to_string(nMembs)}));
  return TRUE;
}
}  // namespace

BOOL C3DModelGenerator::GenerateDesignModel(CDBDoc* pDoc, int /*nReserved*/, int nVerbose) {
  const BOOL bOk = GenerateAndWrite(pDoc, nVerbose);
  // The generation's working memory (the model in memory before the result database took its
  // tables, the node map, the digests' bytes) is freed; the heap would keep its pages.
  ReturnFreeHeapMemory();
  return bOk;
}
