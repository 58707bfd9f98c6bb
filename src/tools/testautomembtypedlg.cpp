/*
 * Carries out the buttons and combo actions of the developer dialog on the open document. OnGo
 * takes the chosen number to RunAction, which offers it to the profiler actions first and then
 * picks a handler, a model check or edit, or a command sent to the main window. Handlers reach the
 * data through ModelDB for the model and PostDB for the results, and these give null when there is
 * no document. Dialogs and the render view are reached through callbacks in one host record shared
 * by all instances, so SetHost has to come before the actions that need them.
 */
#include "testautomembtypedlg.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "debugdatabaseinfo.h"
#include "debugmodelchecks.h"
#include "debugmodeledits.h"
#include "drawingdataexport.h"
#include "platform/base/docview.h"
#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/profilemgr.h"
#include "platform/base/waitcursor.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classfunc.h"
#include "platform/db/classmemb.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/geomctrl.h"
#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultcases.h"
#include "platform/db/results/resultmodel.h"
#include "profileprinters.h"
#include "testautomembtypeactions.h"

namespace {

using A = CTestAutoMembTypeActions;

// The record is built on the first call, so SetHost can be used at any moment of start-up. Before
// that its callbacks are unset, and the users here test each one before calling it.
CTestAutoMembTypeDlg::T_HOST& Host() {
  static CTestAutoMembTypeDlg::T_HOST host;
  return host;
}

void NotAvailable(const std::string& name) {
  GMsgOutNF(SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_COMMAND_NOT_AVAILABLE_YET_s"), {name}));
}

// SendMessage returns after the command has been handled, so the action ends when the command's
// handler does. Without a main window nothing happens.
void SendToMainWindow(UINT nID) {
  if (CFrameWnd* pMain = AfxGetMainWnd()) pMain->SendMessage(WM_COMMAND, nID, 0);
}

// Reads the leading number of the text: "12abc" gives 12. Empty text, text without a leading
// number and a number beyond int make stoi throw and give 0, so callers cannot tell these from a
// typed 0.
int ReadInt(const std::string& text) {
  try {
    return std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// Result-model member kinds of the continuous chains.
bool IsChainKind(int nType, bool bBeam) {
  return bBeam ? CClassMemb::IsBeam(static_cast<UINT>(nType)) != FALSE
               : CClassMemb::IsColumn(static_cast<UINT>(nType)) != FALSE;
}

// On false, for a null table or an unknown node, p is left as it was.
bool NodePos(const CClassPNode* pNode, UINT nKey, double p[3]) {
  const T_PNODE_D* n = pNode ? pNode->Find(nKey) : nullptr;
  if (!n) return false;
  p[0] = n->x;
  p[1] = n->y;
  p[2] = n->z;
  return true;
}

// The unit direction of a member from its first to its last node; false for a member without
// two distinct end nodes.
bool Direction(const CClassPNode* pNode, const T_PMEMB_D& m, double d[3]) {
  if (m.nodes.size() < 2) return false;
  double a[3], b[3];
  if (!NodePos(pNode, m.nodes.front(), a) || !NodePos(pNode, m.nodes.back(), b)) return false;
  double len = 0.0;
  for (int i = 0; i < 3; ++i) {
    d[i] = b[i] - a[i];
    len += d[i] * d[i];
  }
  len = std::sqrt(len);
  // Coincident end nodes give length 0 and would make the division below yield no usable
  // direction. For ends (0,0,0) and (3,4,0) the length is 5 and the result is (0.6, 0.8, 0). On
  // this early return d already holds the raw differences, so it must not be used after false.
  if (len <= 0.0) return false;
  for (int i = 0; i < 3; ++i) d[i] /= len;
  return true;
}

// Both vectors must have unit length, as Direction leaves them. The inner fabs lets opposite
// directions count as parallel, since a member may be drawn from either end. The tolerance is on
// the cosine and allows about 0.08 degrees.
bool Parallel(const double a[3], const double b[3]) {
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return std::fabs(std::fabs(dot) - 1.0) < 1e-6;
}

}  // namespace

void CTestAutoMembTypeDlg::SetHost(T_HOST host) { Host() = std::move(host); }
CTestAutoMembTypeDlg::T_HOST& CTestAutoMembTypeDlg::GetHost() { return Host(); }

// A document set on the dialog goes before the program's current one; the result is null when
// neither exists.
CDBDoc* CTestAutoMembTypeDlg::GetDocument() const { return m_pDoc ? m_pDoc : CDBDoc::m_pDBDoc; }

DB_CDataBase* CTestAutoMembTypeDlg::ModelDB() const {
  CDBDoc* pDoc = GetDocument();
  return pDoc ? pDoc->GetMDBCtrl()->GetDB() : nullptr;
}

DB_CDataBase* CTestAutoMembTypeDlg::PostDB() const {
  CDBDoc* pDoc = GetDocument();
  return pDoc ? pDoc->GetMDBCtrl()->GetDBPost() : nullptr;
}

bool CTestAutoMembTypeDlg::IsResultMode() const {
  CDBDoc* pDoc = GetDocument();
  return pDoc && pDoc->IsPostMode();
}

void CTestAutoMembTypeDlg::OpenLibDialog(const std::string& key, bool bModeless, int nArg) {
  const T_HOST& host = Host();
  // A missing callback and a callback that answers false end the same way, with the not-available
  // message naming the key.
  if (!host.openLibDialog || !host.openLibDialog(key, bModeless, nArg)) NotAvailable(key);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CTestAutoMembTypeDlg::OnRemoveSegmentData() {
  if (DB_CDataBase* pDB = ModelDB()) CDebugModelEdits::RemoveSegmentData(pDB);
}

void CTestAutoMembTypeDlg::OnChangeTableColor() { OpenLibDialog("CTBGridColorDlg", false); }

void CTestAutoMembTypeDlg::OnDebugTable() { OpenLibDialog("CDebugDBTableDlg", true); }

void CTestAutoMembTypeDlg::OnTemporaryTest() {
  // The number in the box is the member the design edit dialog opens on.
  OpenLibDialog("CMembDgnEditTabDlg", false, ReadInt(Input()));
}

void CTestAutoMembTypeDlg::OnCheckDbData() {
  const DB_CDataBase* pDB = ModelDB();
  if (!pDB) return;
  // The cursor object lives to the end of the method and so covers both checks.
  CWaitCursor wait;
  CDebugModelChecks::CheckPlanIds(pDB);
  CDebugModelChecks::CheckSegments(pDB);
}

void CTestAutoMembTypeDlg::OnCheckPlanId() {
  if (const DB_CDataBase* pDB = ModelDB()) CDebugModelChecks::CheckPlanIds(pDB);
}

void CTestAutoMembTypeDlg::OnDesignReport() {
  if (!GetDocument()) return;
  if (!IsResultMode()) {
    AfxMessageBox("Run in Post Mode.");
    return;
  }
  OpenLibDialog("CDgnReportDlg", false);
}

void CTestAutoMembTypeDlg::OnCountTeamRecords() {
  if (!GetDocument()) return;
  // The model keeps no table of that name.
  NotAvailable("DB 추가");
}

void CTestAutoMembTypeDlg::OnGo() {
  // A missing callback counts as no choice. Action 0 is a real entry, so the test below must let 0
  // through.
  const int nAction = m_wnd.getChosenAction ? m_wnd.getChosenAction() : -1;
  if (nAction >= 0) RunAction(nAction);
}

// ---------------------------------------------------------------------------------------------
// Actions

void CTestAutoMembTypeDlg::RunAction(int nAction) {
  // This call must come first: the switch has no cases for the profiler numbers 6 to 9 and 15 to
  // 18, which would fall to the default and do nothing.
  if (A::RunProfilerAction(nAction)) return;
  switch (nAction) {
    case A::ACT_KXF_SHELL:
      OpenLibDialog("CKxfShellDlg", true);
      break;
    case A::ACT_PRINT_CMD_LIST:
      PrintCmdList();
      break;
    case A::ACT_WALL_HINGE_SELECT:
      WallHingeSelect();
      break;
    case A::ACT_CHECK_SLAB_OVERLAP:
      CDebugModelChecks::CheckSlabs(ModelDB(), CDebugModelChecks::SLAB_OVERLAP);
      break;
    case A::ACT_CHECK_SLAB_INNER:
      CDebugModelChecks::CheckSlabs(ModelDB(), CDebugModelChecks::SLAB_INNER);
      break;
    case A::ACT_PERFORMANCE_TEST:
      PerformanceTest();
      break;
    case A::ACT_CONTINUOUS_BEAM:
      SelectContinuousMembers(true);
      break;
    case A::ACT_CONTINUOUS_COLUMN:
      SelectContinuousMembers(false);
      break;
    case A::ACT_STATIC_LOAD_LABEL:
      ShowPostStaticLoadLabel();
      break;
    case A::ACT_GENERATE_SIMPLE_MODEL:
      if (DB_CDataBase* pDB = ModelDB()) CDebugModelEdits::GenerateSimpleModel(pDB);
      break;
    case A::ACT_PRINT_WUPS:
      PrintWallStoryCounts();
      break;
    case A::ACT_PRINT_DATABASE_INFO:
      if (CDBDoc* pDoc = GetDocument()) CDebugDatabaseInfo::Print(pDoc->GetMDBCtrl());
      break;
    case A::ACT_VIEW_STATE_TEST:
      TestViewState();
      break;
    case A::ACT_VIEW_ANALYSIS_MODEL:
      SendToMainWindow(ID_CHECK_ANALYSIS_MODEL);
      break;
    case A::ACT_DEFAULT_FINISHES:
      if (DB_CDataBase* pDB = ModelDB()) CDebugModelEdits::AddDefaultFinishes(pDB);
      break;
    case A::ACT_RUN_DESIGN_ONLY:
      SendToMainWindow(ID_RUN_DESIGN);
      break;
    case A::ACT_RUN_ANALYSIS_ONLY:
      SendToMainWindow(ID_RUN_ANALYSIS);
      break;
    case A::ACT_EXPORT_DRAWING_DATA:
      if (GetDocument()) ExportDrawingDataText(this);
      break;
    case A::ACT_IMPORT_IFC:
      SendToMainWindow(ID_IMPORT_IFC);
      break;
    case A::ACT_STORY_COMPARE:
      StoryCompare();
      break;
    case A::ACT_GROUP_COMPARE:
      GroupCompare();
      break;
    default:  // the education export has no action
      break;
  }
}

void CTestAutoMembTypeDlg::PrintCmdList() {
  const DB_CDataBase* pDB = ModelDB();
  if (!pDB) return;
  std::vector<std::pair<int, std::string>> list;
  CClassFunc::GetCmdList(pDB, list);
  const std::string fmt = CMsgDll::pfuncLoadStr("IDS_MAIN_3DDLG_No_3D_S");
  for (const auto& [code, name] : list) {
    // The catalogue text takes the code where it says "%d" and the name where it says "%s".
    std::string line = fmt;
    // The code goes in before SubstituteMsgArgs handles the name. The change is made on a fresh
    // copy of the text for each command; on the shared text the first code would stay in for all
    // later lines.
    if (const size_t at = line.find("%d"); at != std::string::npos) line.replace(at, 2, std::to_string(code));
    GMsgOutNF(SubstituteMsgArgs(line, {name}));
  }
}

void CTestAutoMembTypeDlg::WallHingeSelect() {
  if (!GetDocument()) return;
  if (!IsResultMode()) {
    AfxMessageBox("Set Post Mode and Try Again!");
    return;
  }
  DB_CDataBase* pPost = PostDB();
  std::vector<UINT> selected;
  pPost->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, selected);
  const CClassPMemb* pPMemb = pPost->GetTable<CClassPMemb>();
  // Find is tried only for a selection of exactly one member. None, several, an unknown key or a
  // missing table all leave m null and end in the same message as a member that is not a wall.
  const T_PMEMB_D* m = selected.size() == 1 && pPMemb ? pPMemb->Find(selected.front()) : nullptr;
  // Our analysis walls keep the modelling wall types.
  const bool bWall = m && (m->nMembType == kWallTypeA || m->nMembType == kWallTypeB ||
                           CClassMemb::IsWall(static_cast<UINT>(m->nMembType)));
  if (!bWall) {
    AfxMessageBox("Select Only 1 Wall Element!");
    return;
  }
  ModalRequest req;
  req.kind = "CMainRefMembDlg";
  req.params["member"] = std::to_string(selected.front());
  req.params["mode"] = "target-wall";
  RunModal(req);
}

// Measures how long building the member shapes takes, one kind after another, and prints the
// result. The shapes themselves are dropped and the model is read through a const pointer.
// Profiling is stopped before printing, so a profiling run already started from the combo is
// stopped by this too.
void CTestAutoMembTypeDlg::PerformanceTest() {
  const DB_CDataBase* pDB = ModelDB();
  const CClassMemb* pMemb = pDB ? pDB->GetClassMemb() : nullptr;
  if (!pMemb) return;
  CProfileMgr::StartProfilingST();
  struct Kind {
    int nType;
    const char* label;
  };
  const Kind kinds[] = {{101, "Column"}, {201, "Beam"}, {202, "Wall"}, {301, "Slab"}};
  for (const Kind& k : kinds) {
    std::vector<UINT> keys;
    for (const auto& [key, rec] : pMemb->GetRecords())
      if (rec.nMembType == k.nType) keys.push_back(key);
    // Declared after the keys are gathered and inside the loop body, so its lifetime spans the
    // shape calls of one kind and leaves out the search through the records.
    CProfiler scope(k.label);
    for (UINT key : keys) {
      int nPolys = 0;
      std::vector<int> counts, indices, visible;
      std::vector<double> coords;
      CGeomCtrl::MakeShapeMember(pDB, key, 1, 0, 0, nPolys, counts, indices, visible, coords, 0, 0.0);
    }
  }
  CProfileMgr::StopProfilingST();
  CMyProfilePrinter printer;
  CProfileMgr::PrintST(printer);
}

// Finds the straight run of beams or columns through one result member. It indexes the members of
// the same kind and direction by end node, walks outward from both ends of the start member and
// joins the two halves around it. keys stays empty when the start member is unknown, of the other
// kind or without a direction; otherwise it holds at least the start member.
void CTestAutoMembTypeDlg::GetContinuousMembers(const DB_CDataBase* pPost, UINT nPMembK, bool bBeam,
                                                std::vector<UINT>& keys) {
  keys.clear();
  const CClassPMemb* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  const CClassPNode* pNode = pPost ? pPost->GetTable<CClassPNode>() : nullptr;
  const T_PMEMB_D* start = pPMemb ? pPMemb->Find(nPMembK) : nullptr;
  double dir[3];
  if (!start || !IsChainKind(start->nMembType, bBeam) || !Direction(pNode, *start, dir)) return;
  // The members of the kind at each end node, lying on the same line direction.
  std::multimap<UINT, UINT> atNode;
  for (const auto& [key, rec] : pPMemb->GetRecords()) {
    double d[3];
    if (!IsChainKind(rec.nMembType, bBeam) || !Direction(pNode, rec, d) || !Parallel(d, dir)) continue;
    // Each member is entered under both end nodes, so a walk can meet it from either side. With
    // member 1 on nodes 10-11 and member 2 on 11-12, node 11 lists both, and a walk leaving member
    // 1 there finds member 2.
    atNode.emplace(rec.nodes.front(), key);
    atNode.emplace(rec.nodes.back(), key);
  }
  // Walks from a member through its far node while exactly one other member continues there.
  std::set<UINT> seen{nPMembK};
  // Returns the members in the order met, going outward, without the start member. nNode is the
  // node through which the walk leaves nFrom.
  auto walk = [&](UINT nFrom, UINT nNode) {
    std::vector<UINT> out;
    for (;;) {
      UINT next = 0;
      int n = 0;
      for (auto [it, end] = atNode.equal_range(nNode); it != end; ++it)
        if (it->second != nFrom) {
          next = it->second;
          ++n;
        }
      // A count of 0 is the free end of the run, and 2 or more is a fork where no single
      // continuation exists. The set is shared by both walks and holds the start member from the
      // outset. Without it, two members on the same pair of nodes would send the walk back and
      // forth without end.
      if (n != 1 || !seen.insert(next).second) break;
      out.push_back(next);
      const T_PMEMB_D* m = pPMemb->Find(next);
      // Moves on to the end opposite the one by which the member was entered, whichever way it was
      // drawn.
      nNode = m->nodes.front() == nNode ? m->nodes.back() : m->nodes.front();
      nFrom = next;
    }
    return out;
  };
  std::vector<UINT> before = walk(nPMembK, start->nodes.front());
  const std::vector<UINT> after = walk(nPMembK, start->nodes.back());
  // The first walk runs away from the start member, so its list is turned round to make the whole
  // read in one direction. If it met 3 and then 2 from member 4, and the other walk met 5, the
  // keys become 2, 3, 4, 5.
  keys.assign(before.rbegin(), before.rend());
  keys.push_back(nPMembK);
  keys.insert(keys.end(), after.begin(), after.end());
  // The chain reads from its lower end: along x, else y, else z.
  const double* lead = std::find_if(dir, dir + 3, [](double d) { return std::fabs(d) > 1e-9; });
  // The keys so far run from the first-node side of the start member to its last-node side, the
  // way dir points. A column drawn downward has dir (0, 0, -1), so its leading component is
  // negative and the list is reversed to read from the bottom up. Components up to 1e-9 are passed
  // over as zero, so rounding noise in x does not decide the order of a run along y.
  if (lead != dir + 3 && *lead < 0.0) std::reverse(keys.begin(), keys.end());
}

void CTestAutoMembTypeDlg::SelectContinuousMembers(bool bBeam) {
  DB_CDataBase* pPost = PostDB();
  if (!pPost) return;
  std::vector<UINT> selected;
  pPost->GetViewCtrl()->GetSelected(CViewCtrl::SEL_RESULT_MEMB, selected);
  if (selected.empty()) {
    AfxMessageBox("No Selected PMemb...!!");
    return;
  }
  if (!pPost->GetTable<CClassPMemb>() || !pPost->GetTable<CClassPNode>() || !pPost->GetTable<CClassPElem>()) return;
  // Each selected member gets its own line, so two members of one run print the same chain twice.
  // A member of the other kind gives an empty chain, and its line has no keys.
  for (UINT key : selected) {
    std::vector<UINT> chain;
    GetContinuousMembers(pPost, key, bBeam, chain);
    std::string joined;
    for (UINT k : chain) joined += ", " + std::to_string(k);
    if (bBeam)
      GMsgOutFormatNF("연속된 보 : %s", joined.c_str());
    else
      GMsgOutFormatNF("연속된 기둥 : %s", joined.c_str());
  }
}

void CTestAutoMembTypeDlg::ShowPostStaticLoadLabel() {
  const DB_CDataBase* pPost = PostDB();
  const CClassPStld* pStld = pPost ? pPost->GetTable<CClassPStld>() : nullptr;
  if (!pStld) return;
  std::string list;
  for (const auto& [key, rec] : pStld->GetRecords())
    list += FormatC("%s : %d\n", rec.strName.c_str(), static_cast<int>(key));
  const int nKey = ReadInt(Input());
  // The sign is tested before the cast, because a negative number would turn into a large unsigned
  // key. Empty or non-numeric input reads as 0 and leads to the list below, where the user can
  // look up a key.
  if (nKey > 0 && pStld->Exist(static_cast<UINT>(nKey))) {
    // The display settings keep no static-load label of a result case.
    NotAvailable("Show Post Static Load Label");
    return;
  }
  AfxMessageBox(list);
}

void CTestAutoMembTypeDlg::PrintWallStoryCounts() {
  // The stories each analysis wall spans: those of all analysis walls of its modelling wall.
  const DB_CDataBase* pPost = PostDB();
  const CClassPMemb* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pPMemb) return;
  std::map<UINT, std::set<UINT>> storiesOfWall;
  std::vector<UINT> walls;
  for (const auto& [key, rec] : pPMemb->GetRecords()) {
    if (!CClassMemb::IsWall(static_cast<UINT>(rec.nMembType))) continue;
    walls.push_back(key);
    // The set counts a story once however many analysis walls of the modelling wall lie in it. If
    // modelling wall 5 has analysis walls 11 in story 1 and 12 and 13 in story 2, the set is {1,
    // 2} and all three print a count of 2. This is why printing waits until every record has been
    // gathered.
    storiesOfWall[rec.nMembK].insert(rec.nStorK);
  }
  if (walls.empty()) return;
  GMsgOutNF("");
  GMsgOutNF(" the count of story on the wall [WUPS] ===========================");
  GMsgOutNF("");
  for (UINT key : walls)
    GMsgOutFormatNF("(PMembK, CountOfStory) = (%d, %d)", static_cast<int>(key),
                    static_cast<int>(storiesOfWall[pPMemb->Find(key)->nMembK].size()));
  GMsgOutNF("");
  GMsgOutNF("End of the count of story on the wall [WUPS] ===========================");
  GMsgOutNF("");
}

void CTestAutoMembTypeDlg::TestViewState() {
  T_VIEW_WINDOW wnd;
  // The callback fills wnd and answers whether a render view exists; wnd is read only after it has
  // answered true.
  if (!Host().getRenderViewWindow || !Host().getRenderViewWindow(wnd)) {
    AfxMessageBox("Have no I_Model!");
    return;
  }
  GMsgOutFormatNF("Owner Wnd of I_Model : %lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(wnd.pOwner)));
  GMsgOutFormatNF("The size of Owner Wnd : (%d, %d, %d, %d)", wnd.left, wnd.top, wnd.right, wnd.bottom);
  // Either side below 10 is enough. A window from left 100 to right 108 is 8 wide and is reported,
  // whatever its height.
  if (wnd.right - wnd.left < 10 || wnd.bottom - wnd.top < 10) {
    GMsgOutNF("Bingo..!! : Owner Wnd Client rect size.");
    GMsgOutNF("Look at the render view's drawing of its scene (it has no room to draw).");
  }
}

// True when each story of the results has a model story under the same key, with the same name and
// start level. The loop goes over the result stories, so a model story that has no result record
// does not change the answer. An empty result table is refused up front, since the loop would
// otherwise pass with nothing compared.
bool CTestAutoMembTypeDlg::CompareStories(const DB_CDataBase* pModel, const DB_CDataBase* pPost) {
  const CClassStor* pStor = pModel ? pModel->GetClassStor() : nullptr;
  const CClassPStor* pPStor = pPost ? pPost->GetTable<CClassPStor>() : nullptr;
  if (!pStor || !pPStor || pPStor->GetCount() == 0) return false;
  for (const auto& [key, rec] : pPStor->GetRecords()) {
    const T_STOR_D* s = pStor->Find(key);
    if (!s || s->strName != rec.strName) return false;
    // Levels are floating-point values from two tables, so they are compared with a small
    // tolerance instead of for equality.
    if (std::fabs(pStor->GetStorStartLevel(key) - rec.dStartLevel) > 1e-6) return false;
  }
  return true;
}

// True when each member listed in a model group still exists and has at least one analysis member
// in the results. The link table is read first to collect the model members whose analysis member
// exists, and the groups are then checked against that set. A model without groups passes, while a
// missing table gives false.
bool CTestAutoMembTypeDlg::CompareGroups(const DB_CDataBase* pModel, const DB_CDataBase* pPost) {
  const CClassMgrp* pMgrp = pModel ? pModel->GetTable<CClassMgrp>() : nullptr;
  const CClassMemb* pMemb = pModel ? pModel->GetClassMemb() : nullptr;
  const CClassPrel* pPrel = pModel ? pModel->GetTable<CClassPrel>() : nullptr;
  const CClassPMemb* pPMemb = pPost ? pPost->GetTable<CClassPMemb>() : nullptr;
  if (!pMgrp || !pMemb || !pPrel || !pPMemb) return false;
  std::set<UINT> analysed;
  for (const auto& [key, rec] : pPrel->GetRecords())
    if (pPMemb->Exist(rec.nPMembK)) analysed.insert(rec.nMembK);
  for (const auto& [key, grp] : pMgrp->GetRecords())
    for (UINT m : grp.membs)
      if (!pMemb->Exist(m) || !analysed.count(m)) return false;
  return true;
}

void CTestAutoMembTypeDlg::StoryCompare() {
  // Outside result mode the method ends without a message, so a failure text means that a
  // comparison was made or a table it needs was missing or empty.
  if (!ModelDB() || !IsResultMode()) return;
  AfxMessageBox(CompareStories(ModelDB(), PostDB()) ? "층비교가 성공 하였습니다." : "층비교가 실패 하였습니다.");
}

void CTestAutoMembTypeDlg::GroupCompare() {
  // The same conditions as in StoryCompare apply, again without a message.
  if (!ModelDB() || !IsResultMode()) return;
  AfxMessageBox(CompareGroups(ModelDB(), PostDB()) ? "그룹비교가 성공 하였습니다." : "그룹비교가 실패 하였습니다.");
}
