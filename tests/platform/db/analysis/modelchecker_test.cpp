// The analysis-model check over a small portal written straight into both databases: two
// columns on 1F over the base story, a beam of 6000 between their tops, fixed supports at both
// bases. Members and nodes carry numbers unlike their keys, so a line that shows a key instead
// of the model's number fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/updatebus.h"
#include "platform/base/wndmsg.h"
#include "platform/db/analysis/modelchecker.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classprel.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbarchive.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultcopies.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/results/resultwriter.h"
#include "platform/db/unitctrl.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

using Lines = std::vector<std::string>;

// Keys of the portal: nodes 1, 2 (base story) and 3, 4 (1F tops); columns 1, 2; beam 3.
constexpr UINT kBeam = 3;

std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
std::string Err(const char* key, std::initializer_list<std::string_view> args = {}) {
  return "[오류] " + SubstituteMsgArgs(T(key), args);
}
std::string Warn(const char* key, std::initializer_list<std::string_view> args = {}) {
  return "[경고] " + SubstituteMsgArgs(T(key), args);
}

// Also notes whether the document was running a check at each line.
struct Printer : LinePrinter {
  explicit Printer(CDBDoc& d) : doc(d) {}
  void PrintMessage(const std::string& text, int nType) override {
    LinePrinter::PrintMessage(text, nType);
    excutedWhilePrinting.push_back(doc.IsExcuted() != FALSE);
  }
  CDBDoc& doc;
  std::vector<bool> excutedWhilePrinting;
};

using Codes = UpdateCodes;

struct Frame : CWndTarget {
  Frame() { AfxSetMainWndHandle(GetSafeHwnd()); }
  ~Frame() override { AfxSetMainWndHandle(0); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM) override {
    if (message == WM_COMMAND) commands.push_back(static_cast<UINT>(wParam));
    return 0;
  }
  std::vector<UINT> commands;
};

// The analysis model as the fixture writes it into the result database.
struct AnalysisModel {
  DBRecordMap<T_PSTOR_D> stor;
  DBRecordMap<T_PNODE_D> nodes;
  DBRecordMap<T_PELEM_D> elems;
  DBRecordMap<T_PMEMB_D> membs;
  DBRecordMap<T_PSECT_D> sects;
  DBRecordMap<T_PTHIK_D> thiks;
  DBRecordMap<T_PMATL_D> matls;
  DBRecordMap<T_PCONS_D> cons;
  DBRecordMap<T_PELNK_D> links;
};

class ModelCheckTest : public AnalysisFixture {
 public:  // the fault tables change the model through these
  void BuildModel() override { BuildPortal(); }

  // The portal in both databases, its analysis model current, no undo history.
  void BuildPortal() {
    doc.OnNewDocument();
    a = AnalysisModel{};
    {
      CDBCommandGuard step(Model(), "portal");
      PutPortalTables();
    }
    if (HasFatalFailure()) return;
    AddNode(1, 0, 0, kBase);
    AddNode(2, 6000, 0, kBase);
    AddNode(3, 0, 0, k1F);
    AddNode(4, 6000, 0, k1F);
    AddColumn(1, 3, 1);
    AddColumn(2, 4, 2);
    AddBeam(kBeam, 3, 4, 2);
    SetSupport(1, true);
    SetSupport(2, true);
    for (const auto& [k, s] : Model()->GetTable<CClassSect>()->GetRecords()) a.sects[k] = T_PSECT_D::FromModel(s);
    for (const auto& [k, t] : Model()->GetTable<CClassThik>()->GetRecords()) a.thiks[k] = T_PTHIK_D::FromModel(t);
    for (const auto& [k, m] : Model()->GetTable<CClassMatl>()->GetRecords()) a.matls[k] = T_PMATL_D::FromModel(m);
    a.stor[kBase] = {"Base", 1, 0.0, 1000.0};
    a.stor[k1F] = {"1F", 1, 1000.0, 3000.0};
    Publish();
    Model()->GetUndoCtrl()->Clear();
  }

  // Node key k (number k + 100) at the top of story s, in both databases.
  void AddNode(UINT k, double x, double y, UINT s) {
    {
      CDBCommandGuard step(Model(), "node");
      PutNode(k, x, y, s, k + 100);
    }
    T_POINT3D pos;
    Model()->GetClassPont()->Get3DPos(k, pos);
    a.nodes[k] = {pos.x, pos.y, pos.z, s};
  }
  // A modelling member (number k + 10) without its analysis member.
  void AddModelMember(UINT k, int type, std::vector<UINT> nodes, UINT sect) {
    CDBCommandGuard step(Model(), "member");
    PutMember(k, type, nodes, sect, k + 10, k1F);
  }
  // An analysis member k of modelling member k, one element k over the nodes.
  void AddAnalysisMember(UINT k, int type, std::vector<UINT> nodes, UINT sect) {
    T_PELEM_D e;
    e.nElemType = nodes.size() > 2 ? 201 : T_PELEM_D::TYPE_FRAME;
    e.nMatlK = 1;
    e.nSectK = sect;
    e.nodes = nodes;
    e.nStorK = k1F;
    e.nPMembK = k;
    e.nMembK = k;
    a.elems[k] = e;
    T_PMEMB_D pm;
    pm.nMembType = type;
    pm.nStorK = k1F;
    pm.nodes = nodes;
    pm.elems = {k};
    pm.nMembK = k;
    pm.strMatlType = "C";
    a.membs[k] = pm;
  }
  // Column k on top node n over base node b.
  void AddColumn(UINT k, UINT n, UINT b) {
    AddModelMember(k, 101, {n}, 1);
    AddAnalysisMember(k, 101, {b, n}, 1);
  }
  void AddBeam(UINT k, UINT i, UINT j, UINT sect) {
    AddModelMember(k, 201, {i, j}, sect);
    AddAnalysisMember(k, 201, {i, j}, sect);
  }
  void SetSupport(UINT node, bool bFixed) {
    CDBCommandGuard step(Model(), "support");
    if (bFixed) {
      PutFixedSupport(node);
      T_PCONS_D c;
      c.strCons = "111111";
      a.cons[node] = c;
    } else {
      Model()->GetTable<CClassSpts>()->PrivateDel(node);
      a.cons.erase(node);
    }
  }
  void DeleteMember(UINT k) {
    CDBCommandGuard step(Model(), "delete");
    Model()->GetClassMemb()->PrivateDel(k);
    a.membs.erase(k);
    a.elems.erase(k);
  }

  // Writes the analysis model as a generation of the model as it is now, with a relation per
  // analysis member, so that the check finds it current and regenerates nothing.
  void Publish() {
    {
      CDBCommandGuard step(Model(), "relations");
      CClassPrel* pPrel = Model()->GetTable<CClassPrel>();
      std::vector<UINT> keys;
      pPrel->GetKeyList(keys);
      for (UINT k : keys) pPrel->PrivateDel(k);
      for (const auto& [k, pm] : a.membs) {
        T_PREL_D r;
        r.nMembK = pm.nMembK;
        r.nPMembK = k;
        pPrel->PrivateAdd(k, r);
      }
    }
    T_PRUN_D run;
    run.nRunKind = RUN_KIND_GENERATION;
    run.strModelDigest = doc.GetRunCtrl()->GetDigest().GetText();
    // The generator stamps its relations as well: FNV-1a over their records.
    std::vector<unsigned char> bytes;
    CDBArchive ar(bytes);
    Model()->GetTable<CClassPrel>()->WriteRecords(ar);
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ULL;
    run.strEngineVersion = CModelDigest::ToText(h);
    CResultWriter w(Post());
    ASSERT_TRUE(w.Begin(run));
    ASSERT_TRUE(w.ReplaceTable<CClassPStor>(a.stor));
    ASSERT_TRUE(w.ReplaceTable<CClassPNode>(a.nodes));
    ASSERT_TRUE(w.ReplaceTable<CClassPElem>(a.elems));
    ASSERT_TRUE(w.ReplaceTable<CClassPMemb>(a.membs));
    ASSERT_TRUE(w.ReplaceTable<CClassPSect>(a.sects));
    ASSERT_TRUE(w.ReplaceTable<CClassPThik>(a.thiks));
    ASSERT_TRUE(w.ReplaceTable<CClassPMatl>(a.matls));
    ASSERT_TRUE(w.ReplaceTable<CClassPCons>(a.cons));
    ASSERT_TRUE(w.ReplaceTable<CClassPElnk>(a.links));
    ASSERT_TRUE(w.Commit());
  }

  std::vector<UINT> Selected(int nKind) {
    std::vector<UINT> keys;
    doc.GetViewCtrl()->GetSelected(nKind, keys);
    return keys;
  }

  AnalysisModel a;
};

TEST_F(ModelCheckTest, ThePortalChecksCleanWithoutSignalsAndLeavesSelectionModeAndHistoryAlone) {
  doc.GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, kBeam);
  Frame frame;
  Codes codes;
  Printer printer(doc);
  const int nUndo = Model()->GetUndoCtrl()->GetUndoCount();
  const std::vector<unsigned char> before = CModelFile::Encode(*Model(), *Post());

  EXPECT_TRUE(doc.CheckAnalysisModel());
  EXPECT_EQ(printer.lines, Lines{Summary(0, 0)});
  EXPECT_EQ(printer.excutedWhilePrinting, std::vector<bool>{true}) << "Undo stays disabled while it runs";
  EXPECT_FALSE(doc.IsExcuted());
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_EQ(Selected(CViewCtrl::SEL_MEMB), std::vector<UINT>{kBeam});
  EXPECT_TRUE(Selected(CViewCtrl::SEL_PONT).empty());
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), nUndo);
  EXPECT_EQ(CModelFile::Encode(*Model(), *Post()), before) << "a current analysis model is not regenerated";
  CMsgQueue::Pump();
  EXPECT_TRUE(frame.commands.empty());
  EXPECT_TRUE(codes.codes.empty()) << "no code 10, and no code 6 for an unchanged selection";
}

// Each fault is a small change of the portal; the check gives exactly its line and selection.
TEST_F(ModelCheckTest, EachFaultOfThePortalGivesItsLineAndSelectsWhatItNames) {
  struct Case {
    const char* name;
    std::function<void(ModelCheckTest&)> fault;
    std::function<Lines()> lines;
    std::vector<UINT> membs;
    std::vector<UINT> ponts;
  };
  const Case cases[] = {
      {"both supports removed",
       [](ModelCheckTest& t) {
         t.SetSupport(1, false);
         t.SetSupport(2, false);
       },
       [] { return Lines{Err("IDS_MODELCHECK_NO_SUPPORT")}; },
       {kBeam},  // nothing named: the selection stays
       {}},
      {"a second beam on two new nodes far away",
       [](ModelCheckTest& t) {
         t.AddNode(5, 20000, 0, k1F);
         t.AddNode(6, 26000, 0, k1F);
         t.AddBeam(4, 5, 6, 2);
       },
       [] { return Lines{Err("IDS_MODELCHECK_UNSUPPORTED_PART_s", {"14"})}; },
       {4},
       {}},
      {"the beam's section key 0",
       [](ModelCheckTest& t) {
         t.DeleteMember(kBeam);
         t.AddBeam(kBeam, 3, 4, 0);
       },
       [] { return Lines{Err("IDS_MODELCHECK_MEMB_PROPERTY_s", {"13"})}; },
       {kBeam},
       {}},
      {"a beam whose two nodes coincide (left out of the analysis model)",
       [](ModelCheckTest& t) {
         t.AddNode(5, 0, 0.5, k1F);
         t.AddModelMember(4, 201, {3, 5}, 2);
         t.a.nodes.erase(5);
       },
       [] { return Lines{Err("IDS_MODELCHECK_MEMB_ENDS_ON_ONE_NODE_s", {"14"})}; },
       {4},
       {}},
      {"a node with no member",
       [](ModelCheckTest& t) { t.AddNode(5, 3000, 3000, k1F); },
       [] { return Lines{Warn("IDS_MODELCHECK_FREE_NODE_s", {"105"})}; },
       {},
       {5}},
      {"a second beam on the same two nodes",
       [](ModelCheckTest& t) { t.AddBeam(4, 3, 4, 2); },
       [] { return Lines{Warn("IDS_MODELCHECK_DUPLICATE_MEMB_ss", {"14", "13"})}; },
       {4, kBeam},
       {}},
      {"a slab over the bay without its edge beams",
       [](ModelCheckTest& t) {
         t.DeleteMember(kBeam);
         t.AddNode(5, 6000, 6000, k1F);
         t.AddNode(6, 0, 6000, k1F);
         t.AddModelMember(4, 301, {3, 4, 5, 6}, 1);
         t.AddAnalysisMember(4, 301, {3, 4, 5, 6}, 1);
       },
       [] { return Lines{Err("IDS_MODELCHECK_SLAB_NOT_CARRIED_s", {"14"})}; },
       {4},
       {}},
      {"one support removed and the column base left unconnected",
       [](ModelCheckTest& t) { t.SetSupport(2, false); },
       [] { return Lines{Warn("IDS_MODELCHECK_FREE_BASE_s", {"12"})}; },
       {2},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildPortal();
    c.fault(*this);
    Publish();
    doc.GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, kBeam);
    Lines expected = c.lines();
    const bool bError = expected.front().rfind("[오류] ", 0) == 0;
    expected.push_back(Summary(bError ? 1 : 0, bError ? 0 : 1));
    Printer printer(doc);
    EXPECT_EQ(doc.CheckAnalysisModel() != FALSE, !bError) << "FALSE exactly when an error was found";
    EXPECT_EQ(printer.lines, expected);
    EXPECT_EQ(Selected(CViewCtrl::SEL_MEMB), c.membs);
    EXPECT_EQ(Selected(CViewCtrl::SEL_PONT), c.ponts);
  }
}

TEST_F(ModelCheckTest, SeveralFindingsKeepTheTableOrderErrorsFirstAndTheSummaryCountsBoth) {
  // Added in the opposite order: a free node (warning 7), a far beam (error 5), the beam
  // without section (error 2).
  AddNode(7, 3000, 3000, k1F);
  AddNode(5, 20000, 0, k1F);
  AddNode(6, 26000, 0, k1F);
  AddBeam(4, 5, 6, 2);
  DeleteMember(kBeam);
  AddBeam(kBeam, 3, 4, 0);
  Publish();
  Codes codes;
  Printer printer(doc);
  EXPECT_FALSE(doc.CheckAnalysisModel());
  EXPECT_EQ(printer.lines, (Lines{Err("IDS_MODELCHECK_MEMB_PROPERTY_s", {"13"}),
                                  Err("IDS_MODELCHECK_UNSUPPORTED_PART_s", {"14"}),
                                  Warn("IDS_MODELCHECK_FREE_NODE_s", {"107"}), Summary(2, 1)}));
  EXPECT_EQ(Selected(CViewCtrl::SEL_MEMB), (std::vector<UINT>{kBeam, 4}));
  EXPECT_EQ(Selected(CViewCtrl::SEL_PONT), std::vector<UINT>{7});
  EXPECT_EQ(codes.codes, std::vector<long>{UPDATE_SELECTION_CHANGED});
}

// The checks that read only the analysis model, on faults the portal's modelling side does not
// show: an element shorter than ten merge tolerances, a part held only by an elastic link, a
// plate without thickness record, a model without any analysis member.
TEST_F(ModelCheckTest, AnalysisOnlyFaultsAreFoundInTheResultTables) {
  struct Case {
    const char* name;
    std::function<void(ModelCheckTest&)> fault;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"an element of 9 mm (tolerance 1 mm)",
       [](ModelCheckTest& t) {
         t.AddNode(5, 6009, 0, k1F);
         t.AddBeam(4, 4, 5, 2);
       },
       {9}},
      {"an element of exactly ten tolerances is long enough",
       [](ModelCheckTest& t) {
         t.AddNode(5, 6010, 0, k1F);
         t.AddBeam(4, 4, 5, 2);
       },
       {}},
      {"a plate whose thickness record is missing",
       [](ModelCheckTest& t) {
         t.AddNode(5, 6000, 6000, k1F);
         t.AddNode(6, 0, 6000, k1F);
         t.AddModelMember(4, 301, {3, 4, 5, 6}, 1);
         t.AddAnalysisMember(4, 301, {3, 4, 5, 6}, 9);
       },
       {2}},
      {"a material without elastic modulus",
       [](ModelCheckTest& t) { t.a.matls[1].dElastic = 0.0; },
       {2, 2, 2}},
      {"no analysis member at all",
       [](ModelCheckTest& t) {
         for (UINT k : {1u, 2u, kBeam}) t.DeleteMember(k);
       },
       {1, 7, 7, 7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildPortal();
    c.fault(*this);
    Publish();
    CAnalysisModelChecker checker(Model(), Post());
    std::vector<int> ids;
    for (const T_CHECK_FINDING& f : checker.Run()) ids.push_back(f.nCheckId);
    EXPECT_EQ(ids, c.ids);
  }

  // A far beam held by an elastic link to the portal is part of the supported structure.
  BuildPortal();
  AddNode(5, 20000, 0, k1F);
  AddNode(6, 26000, 0, k1F);
  AddBeam(4, 5, 6, 2);
  Publish();
  CAnalysisModelChecker checker(Model(), Post());
  ASSERT_EQ(checker.Run().size(), 1u);
  EXPECT_EQ(checker.GetFindings()[0].nCheckId, 5);
  T_PELNK_D link;
  link.nType = 1;
  link.nNodeI = 4;
  link.nNodeJ = 5;
  a.links[1] = link;
  Publish();
  EXPECT_TRUE(checker.Run().empty());
}

TEST_F(ModelCheckTest, EveryCheckHasItsTextInTheCatalogue) {
  for (const auto& c : CAnalysisModelChecker::GetChecks()) EXPECT_NE(T(c.szTextKey), c.szTextKey) << c.nId;
  EXPECT_NE(T("IDS_MODELCHECK_SUMMARY_ss"), "IDS_MODELCHECK_SUMMARY_ss");
}

}  // namespace
