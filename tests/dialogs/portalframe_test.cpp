// A one-bay portal frame given everything through the input forms (story, supports, load cases,
// point loads, combinations) over the records a new model starts with, placed with the geometry
// service the creation commands use, and analysed by the linear run: the reactions are the
// closed-form ones of the symmetric frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/db/classmatl.h"
#include "platform/db/classsect.h"
#include "platform/db/classulcm.h"
#include "platform/db/engine/linearstaticengine.h"
#include "platform/db/modeler2.h"
#include "platform/db/newmodeltemplate.h"
#include "platform/db/results/autolcomctrl.h"
#include "platform/db/results/postctrl.h"
#include "platform/db/results/resultmodel.h"
#include "platform/db/results/resultruns.h"
#include "platform/db/viewctrl.h"
#include "src/dialogs/lcomdlg.h"
#include "src/dialogs/loadcasedlg.h"
#include "src/dialogs/planstorydlg.h"
#include "src/dialogs/selectionpages.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;

constexpr double kSpan = 6000, kHeight = 4000;  // mm
constexpr double kP = 100000, kH = 20000;        // N

class PortalFrameTest : public AnalysisFixture {
 protected:
  void SetUp() override {
    AnalysisFixture::SetUp();
    std::string err;
    ASSERT_TRUE(CAutoLcomCtrl::LoadTable(std::filesystem::path(CALYRA_SOURCE_DIR) / CAutoLcomCtrl::kTableFile, &err))
        << err;
    doc.GetRunCtrl()->SetEngine(CRunCtrl::SLOT_ANALYSIS, std::make_shared<CLinearStaticEngine>());
    doc.GetRunCtrl()->SetExecutor(std::make_unique<CRunSyncExecutor>());
  }
  void TearDown() override {
    doc.GetRunCtrl()->CancelAndDiscard();
    AnalysisFixture::TearDown();
  }
  void BuildModel() override {
    doc.OnNewDocument();
    T_DOC_SETTINGS s = CUnitCtrl::GetDocSettings();
    s.nCurForceUnit = T_DOC_SETTINGS::FORCE_N;
    doc.SetDocSettings(s);
    CNewModelTemplate::Apply(Model());
  }
  // The nodes of the story at x.
  UINT NodeAt(UINT nStorK, double x) {
    for (const auto& [k, r] : Model()->GetClassPont()->GetRecords())
      if (r.nStorK == nStorK && std::fabs(r.x - x) < 1) return k;
    return 0;
  }
  void SelectNodes(std::vector<UINT> keys) {
    Model()->GetViewCtrl()->UnselectAll();
    Model()->GetViewCtrl()->Select(nullptr, &keys, nullptr, nullptr, nullptr, 0, 0, TRUE);
  }
  // The reactions of the static case, by x of the supported node.
  std::map<int, T_REAC_D> Reactions(UINT nCaseK) {
    CPostCtrl& post = *doc.GetPostCtrl();
    T_PLCOM_D lc;
    EXPECT_TRUE(post.MakeLoadComb(CASE_KIND_STATIC, nCaseK, lc));
    EXPECT_TRUE(post.SelectLoadComb(lc, 0, 0));
    std::map<int, T_REAC_D> out;
    for (const auto& [k, n] : Post()->GetTable<CClassPNode>()->GetRecords()) {
      T_REAC_D r;
      if (post.GetReac(k, &r, nullptr, nullptr, 0)) out[static_cast<int>(std::lround(n.x))] = r;
    }
    return out;
  }
};

TEST_F(PortalFrameTest, AFrameGivenThroughTheFormsHasTheClosedFormReactions) {
  // The story of the frame above the base story.
  CCmdPlanStoryDlgMain stories(Model());
  ASSERT_EQ(stories.Act("addAbove", -1, {{"name", "1F"}, {"height", "4000"}}), "");
  const UINT k1 = Model()->GetClassStor()->GetKey("1F");
  // Two columns and a beam with the sections and material the new model holds.
  const CClassSect* pSect = Model()->GetTable<CClassSect>();
  T_MODELER2_PARAM_MEMB col;
  col.nViewKind = 1;
  col.nStorK = k1;
  col.nMembType = 101;
  col.nSectK = pSect->GetCurSectK(101);
  col.nMatlK = Model()->GetTable<CClassMatl>()->GetBSectMatlK();
  col.dTopHeight1 = kHeight;
  std::vector<UINT> keys;
  const UINT base = Model()->GetClassStor()->GetBaseStor();
  const double level = Model()->GetClassStor()->GetStorStartLevel(k1);
  for (double x : {0.0, kSpan}) {
    ASSERT_TRUE(CModeler2::Instance().TR_CreateColumnByPos({x, 0, level}, col, keys, 1));
    // The node the column stands on, at the top of the base story.
    T_MODELER2_PARAM_PONT node;
    node.nStorK = base;
    UINT nKey = 0;
    ASSERT_TRUE(CModeler2::Instance().TR_CreatePoint({x, 0, 0}, node, nKey));
  }
  T_MODELER2_PARAM_MEMB beam = col;
  beam.nMembType = 201;
  beam.nSectK = pSect->GetCurSectK(201);
  ASSERT_TRUE(CModeler2::Instance().TR_CreateLineMemberBy2Pos({0, 0, 0}, {kSpan, 0, 0}, beam, 0, nullptr, 0, 0, 0, 0,
                                                              0, &keys));
  const UINT b1 = NodeAt(base, 0), b2 = NodeAt(base, kSpan), t1 = NodeAt(k1, 0), t2 = NodeAt(k1, kSpan);
  ASSERT_TRUE(b1 && b2 && t1 && t2);

  // Fixed bases; a dead case with P down on both column tops; a wind case with H/2 along X on
  // each top (an antisymmetric load); the default combinations.
  SelectNodes({b1, b2});
  ASSERT_EQ(CBndrSupportPage(Model()).Act("apply", -1, {{"fix", "111111"}}), "");
  CCmdLoadCaseDlg cases(Model());
  ASSERT_EQ(cases.Act("add", -1, {{"name", "DL"}, {"kind", "0"}}), "");
  ASSERT_EQ(cases.Act("add", -1, {{"name", "WX"}, {"kind", "2"}}), "");
  const std::vector<UINT> caseKeys = cases.GetRowKeys();
  SelectNodes({t1, t2});
  CPointLoadPage loads(Model());
  ASSERT_EQ(loads.Act("add", -1, {{"case", "0"}, {"fz", std::to_string(-kP)}}), "");
  ASSERT_EQ(loads.Act("add", -1, {{"case", "1"}, {"fx", std::to_string(kH / 2)}}), "");
  CLDLcomDlg combs(Model());
  ASSERT_EQ(combs.Act("defaults", -1, {}), "");

  doc.RunAnalysis();
  CMsgQueue::Pump();
  ASSERT_EQ(doc.GetRunCtrl()->GetState(), ERunState::Done);

  const std::map<int, T_REAC_D> dead = Reactions(caseKeys[0]);
  ASSERT_EQ(dead.size(), 2u);
  for (const auto& [x, r] : dead) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(r.dVal[2], kP, 1e-6 * kP);  // each column carries the load above it
    EXPECT_NEAR(r.dVal[0], 0.0, 1e-6 * kP);
  }
  const std::map<int, T_REAC_D> wind = Reactions(caseKeys[1]);
  ASSERT_EQ(wind.size(), 2u);
  const T_REAC_D& left = wind.at(0);
  const T_REAC_D& right = wind.at(static_cast<int>(kSpan));
  EXPECT_NEAR(left.dVal[0], -kH / 2, 1e-6 * kH);  // equal columns share the shear
  EXPECT_NEAR(right.dVal[0], -kH / 2, 1e-6 * kH);
  EXPECT_NEAR(left.dVal[2], -right.dVal[2], 1e-6 * kH);  // the overturning couple
  EXPECT_GT(right.dVal[2], 0.0);
  // Moments about Y at the left base: the load's H h, the right reaction's −Rz L and the two
  // reaction moments add up to nothing.
  EXPECT_NEAR(kH * kHeight - right.dVal[2] * kSpan + left.dVal[4] + right.dVal[4], 0.0, 1e-6 * kH * kHeight);

  // The user's combinations are those the run wrote.
  const CClassPLcom* pLcom = Post()->GetTable<CClassPLcom>();
  ASSERT_EQ(pLcom->GetCount(), Model()->GetTable<CClassUlcm>()->GetCount());
  EXPECT_EQ(pLcom->GetRecords().begin()->second.strName, "1.4DL");
}

}  // namespace
