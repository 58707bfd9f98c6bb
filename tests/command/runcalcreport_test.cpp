// The calculation report command: what it checks before a run (the document, result mode, member
// groups, the fixed-report switch, sections changed since the design model was made) and the order
// of the run's windows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/process.h"
#include "platform/base/testenv.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "src/command/commandhelper.h"
#include "src/reports/structcalcreportrun.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

// Key of the single beam; the member group, the section change and the changed-section query all
// refer to it.
constexpr UINT kBeam = 21;

// Replaces the modal boxes, the process starter and the two report windows with recorders that
// write into one shared log, so a test can compare the order of events across all of them.
class RunCalcReportTest : public AnalysisFixture {
 protected:
  // Called again for every case of the test, so it begins from a new document instead of adding to
  // the old one.
  void BuildModel() override {
    doc.OnNewDocument();
    {
      // The step lives in its own block so that it ends before the design model is generated from
      // the tables.
      CDBCommandGuard step(Model(), "portal");
      PutPortalTables();
      // No member below is created with key 3; it is there so that ChangeBeamSection has a
      // calculated section to switch to.
      T_SECT_D beam2 = SolidSection(3, "B2", 201, 700, 400);
      ASSERT_TRUE(CSectUtil::CalcSectData(beam2));
      Model()->GetTable<CClassSect>()->PrivateAdd(3, beam2);
      // For i = 0 this makes nodes 1 and 11 with column 31, for i = 1 nodes 2 and 12 with column
      // 32, 6000 apart.
      for (UINT i = 0; i < 2; ++i) {
        PutNode(1 + i, 6000.0 * i, 0, kBase, 1 + i);
        PutNode(11 + i, 6000.0 * i, 0, k1F, 11 + i);
        PutMember(31 + i, 101, {11 + i}, 1, 31 + i, k1F);
        PutFixedSupport(1 + i);
      }
      // Joins the upper nodes 11 and 12, which the loop has to create first.
      PutMember(kBeam, 201, {11, 12}, 2, kBeam, k1F);
    }
    // Fixes the state that later edits are compared with: a section changed after this call counts
    // as changed.
    ASSERT_TRUE(C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0));
    // Only message boxes are logged with their text. The answer is read when a box opens, so a
    // test may set it after this handler is installed.
    SetModalHandler([this](const ModalRequest& r) {
      log.push_back(r.kind == "MessageBox" ? "box " + r.text : r.kind);
      return ModalResult{answer, {}, {}};
    });
    // Returning true reports a successful start although nothing is launched.
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      std::string line = "start";
      for (const std::string& a : argv) line += " " + a;
      log.push_back(line);
      return true;
    });
    CStructCalcReportRun::T_WINDOWS windows;
    windows.destroyPreview = [this] { log.push_back("destroy preview"); };
    windows.runProgress = [this](CDBDoc* pDoc, int nMode) {
      log.push_back("progress " + std::to_string(nMode) + (pDoc == &doc ? " of the document" : " of another"));
    };
    CStructCalcReportRun::SetWindows(windows);
  }
  // The recorders capture this fixture, so they have to be removed before it is destroyed.
  void TearDown() override {
    CStructCalcReportRun::SetWindows({});
    calyra::SetProcessStarterForTest(nullptr);
    SetModalHandler(nullptr);
    CTestEnvMgr::Reset();
    CProduct::SetProgramPathForTest("");
    AnalysisFixture::TearDown();
  }
  static std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }
  void ResultMode(bool bOn) {
    doc.SetMode(bOn ? CDBDoc::MODE_POST : CDBDoc::MODE_PRE);
    doc.SetPost3DMode(bOn);
  }
  // A group holding only the beam is enough to pass the group check.
  void AddGroup() {
    T_MGRP_D g;
    g.strName = "B1";
    g.nType = 271;
    g.membs = {kBeam};
    ASSERT_TRUE(Model()->GetTable<CClassMgrp>()->TR_Add(1, g));
  }
  // Edits a copy and hands it to TR_Modify, so the change goes through the member table and can be
  // noticed there.
  void ChangeBeamSection() {
    T_MEMB_D m = *Model()->GetClassMemb()->Find(kBeam);
    m.nSectK = 3;
    ASSERT_TRUE(Model()->GetClassMemb()->TR_Modify(kBeam, m));
  }
  bool Changed() { return Model()->GetTable<CClassPrel>()->Exist_ChangedSection(kBeam) != FALSE; }

  std::vector<std::string> log;
  int answer = IDOK;
};

// The fixed-report row also has a changed section, yet it expects no box and the change still
// recorded: that branch comes before the section check.
TEST_F(RunCalcReportTest, EachCheckStopsTheRunWithItsAnswer) {
  const std::string pdf = (std::filesystem::path("/opt/calyra") / "Report" / "Untitled.pdf").string();
  CProduct::SetProgramPathForTest("/opt/calyra/");
  // A result of 1 does not mean that a report ran. Modelling mode, a cancelled box and a section
  // update return 1 as well, so only the log tells these rows apart.
  const struct {
    const char* state;
    bool bDoc, bResult, bGroup, bLink, bChanged;
    int nAnswer, nMode, nResult;
    std::vector<std::string> log;
    bool bChangedAfter;
  } cases[] = {
      {"no document", false, true, true, false, false, IDOK, 0, 0, {}, false},
      {"modelling mode", true, false, true, false, false, IDOK, 0, 1, {"box 후처리 모드에서만 지원가능 합니다."}, false},
      {"no member group", true, true, false, false, false, IDOK, 0, 0, {"box " + T("IDS_MAIN_NEED_GROUP_DESIGN")}, false},
      {"fixed report", true, true, true, true, true, IDOK, 0, 1, {"start xdg-open " + pdf}, true},
      {"changed section, cancelled", true, true, true, false, true, IDCANCEL, 0, 1,
       {"box " + T("IDS_MAIN_NEED_SECTION_UPDATE")}, true},
      {"changed section, updated", true, true, true, false, true, IDOK, 0, 1,
       {"box " + T("IDS_MAIN_NEED_SECTION_UPDATE")}, false},
      {"report", true, true, true, false, false, IDOK, 0, 1, {"destroy preview", "progress 0 of the document"}, false},
      {"report with the group results", true, true, true, false, false, IDOK, 1, 1,
       {"destroy preview", "progress 1 of the document"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    doc.OnNewDocument();
    BuildModel();
    if (c.bGroup) AddGroup();
    // Has to follow BuildModel, which generates the design model with the old section.
    if (c.bChanged) ChangeBeamSection();
    ResultMode(c.bResult);
    // Set in both directions, so the switch of one row does not carry over into the next.
    CTestEnvMgr::Set("OvraReportLink", c.bLink ? "yes" : "");
    answer = c.nAnswer;
    log.clear();
    // The pointer is null only during the call; it is put back before the model is queried again.
    CDBDoc::m_pDBDoc = c.bDoc ? &doc : nullptr;
    EXPECT_EQ(CCommandHelper::GetInstance()->RunCalcReport(c.nMode), c.nResult);
    CDBDoc::m_pDBDoc = &doc;
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(Changed(), c.bChangedAfter);
  }
}

}  // namespace
