// The analysis-model check through the real generator: the portal of two columns on 1F over the
// base story and a beam of 6000 is built in the modelling database only; the check generates
// its analysis model first whenever it is older than the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/base/msgprinter.h"
#include "platform/base/wndmsg.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/analysis/modelchecker.h"
#include "platform/db/classmatl.h"
#include "platform/db/classmemb.h"
#include "platform/db/classpont.h"
#include "platform/db/classsect.h"
#include "platform/db/classspts.h"
#include "platform/db/classstor.h"
#include "platform/db/classthik.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/unitctrl.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

using Lines = std::vector<std::string>;

constexpr UINT kBeam = 3;

std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

using Printer = LinePrinter;

class GeneratedModelCheckTest : public AnalysisFixture {
 protected:
  void BuildModel() override {
    doc.OnNewDocument();
    CDBCommandGuard step(Model(), "portal");
    PutPortalTables();
    if (HasFatalFailure()) return;
    Node(1, 0, 0, kBase);
    Node(2, 6000, 0, kBase);
    Node(3, 0, 0, k1F);
    Node(4, 6000, 0, k1F);
    Member(1, 101, {3}, 1);
    Member(2, 101, {4}, 1);
    Member(kBeam, 201, {3, 4}, 2);
    PutFixedSupport(1);
    PutFixedSupport(2);
    step.Commit();
    Model()->GetUndoCtrl()->Clear();
  }

  // Inside the caller's step: node k (number k + 100) at the top of story s.
  void Node(UINT k, double x, double y, UINT s) { PutNode(k, x, y, s, k + 100); }
  // Inside the caller's step: member k (number k + 10) on 1F.
  void Member(UINT k, int type, std::vector<UINT> nodes, UINT sect) { PutMember(k, type, nodes, sect, k + 10, k1F); }
};

TEST_F(GeneratedModelCheckTest, ThePortalGeneratesOnceAndChecksClean) {
  ASSERT_FALSE(C3DModelGenerator::IsAutoMembTypeMode(&doc));
  Printer printer;
  EXPECT_TRUE(doc.CheckAnalysisModel());
  EXPECT_EQ(printer.lines, Lines{Summary(0, 0)}) << "the generation is silent";
  EXPECT_TRUE(C3DModelGenerator::IsAutoMembTypeMode(&doc));
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1) << "the generation's own step";
  EXPECT_EQ(doc.GetMDBCtrl()->GetDBPost()->GetTable<CClassPMemb>()->GetCount(), 3u);

  // A second check finds the analysis model current and writes nothing.
  EXPECT_TRUE(doc.CheckAnalysisModel());
  EXPECT_EQ(Model()->GetUndoCtrl()->GetUndoCount(), 1);
}

TEST_F(GeneratedModelCheckTest, AStaleModelIsRegeneratedFirstAndItsFindingsDescribeTheMovedBeam) {
  ASSERT_TRUE(doc.CheckAnalysisModel());
  // The beam's end moved to a node 5 from its start: one element shorter than ten merge
  // tolerances, which only the regenerated model shows.
  {
    CDBCommandGuard step(Model(), "move the beam's end");
    Node(5, 5, 0, k1F);
    T_MEMB_D m = *Model()->GetClassMemb()->Find(kBeam);
    m.nodes = {3, 5};
    Model()->GetClassMemb()->UpdateCoords(m);
    Model()->GetClassMemb()->PrivateModify(kBeam, m);
  }
  ASSERT_FALSE(C3DModelGenerator::IsAutoMembTypeMode(&doc));
  const int nUndo = Model()->GetUndoCtrl()->GetUndoCount();
  Printer printer;
  EXPECT_TRUE(doc.CheckAnalysisModel()) << "a warning is no error";
  EXPECT_EQ(printer.lines, (Lines{"[경고] " + SubstituteMsgArgs(T("IDS_MODELCHECK_SHORT_ELEMENT_ss"), {"13", "5"}),
                                  Summary(0, 1)}));
  EXPECT_TRUE(C3DModelGenerator::IsAutoMembTypeMode(&doc));
  // The relations did not change, so the generation needed no step of its own here.
  EXPECT_LE(Model()->GetUndoCtrl()->GetUndoCount(), nUndo + 1) << "no undo entry beyond the generation's step";
  std::vector<UINT> membs;
  doc.GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, membs);
  EXPECT_EQ(membs, std::vector<UINT>{kBeam});
}

TEST_F(GeneratedModelCheckTest, ASlabWithoutEdgeBeamsIsCarriedByNothing) {
  // A slab over the bay without its edge beams: meshed by the generator, carried by nothing.
  {
    CDBCommandGuard step(Model(), "slab without beams");
    Model()->GetClassMemb()->PrivateDel(kBeam);
    Node(5, 6000, 6000, k1F);
    Node(6, 0, 6000, k1F);
    Member(4, 301, {3, 4, 5, 6}, 1);
  }
  {
    Printer printer;
    EXPECT_FALSE(doc.CheckAnalysisModel());
    EXPECT_EQ(printer.lines, (Lines{"[오류] " + SubstituteMsgArgs(T("IDS_MODELCHECK_SLAB_NOT_CARRIED_s"), {"14"}),
                                    Summary(1, 0)}));
  }
}

// What the generator leaves without a length or without a section is still generated around,
// and the check names it.
TEST_F(GeneratedModelCheckTest, ABeamWithCoincidingEndsOrNoSectionIsNamedByTheCheck) {
  {
    CDBCommandGuard step(Model(), "coinciding ends");
    Node(7, 0, 0.5, k1F);  // within the merge tolerance of node 3
    Member(8, 201, {3, 7}, 2);
  }
  {
    Printer printer;
    EXPECT_FALSE(doc.CheckAnalysisModel());
    EXPECT_EQ(printer.lines, (Lines{"[오류] " + SubstituteMsgArgs(T("IDS_MODELCHECK_MEMB_ENDS_ON_ONE_NODE_s"), {"18"}),
                                    Summary(1, 0)}));
    EXPECT_TRUE(C3DModelGenerator::IsAutoMembTypeMode(&doc)) << "the rest of the model was generated";
    std::vector<UINT> membs;
    doc.GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, membs);
    EXPECT_EQ(membs, std::vector<UINT>{8});
  }

  {
    CDBCommandGuard step(Model(), "no section");
    T_MEMB_D m = *Model()->GetClassMemb()->Find(kBeam);
    m.nSectK = 0;
    Model()->GetClassMemb()->PrivateModify(kBeam, m);
  }
  Printer printer;
  EXPECT_FALSE(doc.CheckAnalysisModel());
  EXPECT_EQ(printer.lines, (Lines{"[오류] " + SubstituteMsgArgs(T("IDS_MODELCHECK_MEMB_PROPERTY_s"), {"13"}),
                                  "[오류] " + SubstituteMsgArgs(T("IDS_MODELCHECK_MEMB_ENDS_ON_ONE_NODE_s"), {"18"}),
                                  Summary(2, 0)}));
  std::vector<UINT> membs;
  doc.GetViewCtrl()->GetSelected(CViewCtrl::SEL_MEMB, membs);
  EXPECT_EQ(membs, (std::vector<UINT>{kBeam, 8}));
}

}  // namespace
