// The attribute panel's design-variable edits on a small frame that the analysis-model
// generator takes: columns C1-C3 on the 1F nodes 11-13 over fixed supports, beam 10 from node
// 11 to 13 over C2 (two analysis members), beams around a slab on the nodes 11, 12, 15, 14.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/db/analysis/3dmodelgenerator.h"
#include "platform/db/classdsgnattrs.h"
#include "platform/db/classprel.h"
#include "platform/db/classsdir.h"
#include "src/attr/attrlabels.h"
#include "src/attr/membattrdockdlg.h"
#include "tests/platform/db/analysis/analysisfixture.h"

namespace {

using namespace analysistest;
using namespace attrtext;

constexpr UINT kColSect = 1, kBeamSect = 2, kSlabThik = 1;
// The columns are created in a loop as kC1 + i, so kC2 has to stay kC1 + 1.
constexpr UINT kC1 = 1, kC2 = 2, kBeam = 10, kSlab = 30;

// Uses the real panel class, so a commit here runs the actual edit and the tests can read the
// records and undo steps it leaves.
class AttrDesignEditTest : public AnalysisFixture {
 protected:
  void BuildModel() override {
    m_config = std::filesystem::temp_directory_path() / ("calyra-attrdsgn-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(m_config);
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    CRegistry::Reload();
    CTestEnvMgr::Reset();
    doc.OnNewDocument();
    Edit([&] {
      PutFrameTables({{kColSect, 101}, {kBeamSect, 201}});
      Model()->GetTable<CClassThik>()->PrivateAdd(kSlabThik, {1, "S150", 150.0, 301});
      // Each pass builds one column line: a supported node 1 + i at the base, node 11 + i above it
      // on 1F and the column on that upper node, at X = 0, 6000 and 12000.
      for (UINT i = 0; i < 3; ++i) {
        PutNode(1 + i, 6000.0 * i, 0, kBase, 1 + i);
        PutNode(11 + i, 6000.0 * i, 0, k1F, 11 + i);
        PutMember(kC1 + i, 101, {11 + i}, kColSect, 101 + i, k1F);
        PutFixedSupport(1 + i);
      }
      PutNode(14, 0, 6000, k1F, 14);
      PutNode(15, 6000, 6000, k1F, 15);
      // The beam names just its end nodes. Node 12 with the second column lies at its middle,
      // which is where the generated model splits it.
      PutMember(kBeam, 201, {11, 13}, kBeamSect, 110, k1F);
      PutMember(21, 201, {12, 15}, kBeamSect, 121, k1F);
      PutMember(22, 201, {15, 14}, kBeamSect, 122, k1F);
      PutMember(23, 201, {14, 11}, kBeamSect, 123, k1F);
      PutMember(kSlab, 301, {11, 12, 15, 14}, kSlabThik, 130, k1F);
    });
    // Drops the steps made by building the frame, so the tests can count undo steps from zero.
    Model()->GetUndoCtrl()->Clear();
    // Answers each question without a dialog and keeps its text. The answer is read when the
    // question comes, so a test can cancel first and accept later.
    m_previousModal = SetModalHandler([this](const ModalRequest& req) {
      questions.push_back(req.text);
      ModalResult r;
      r.code = answer;
      return r;
    });
    dlg.SetShowBarFn([](BOOL) {});
    dlg.SetCommandFn([](const std::string&) {});
    dlg.SetMainWindowFn([]() { return true; });
    dlg.OnInitDialog();
  }
  void TearDown() override {
    // The handler captures this fixture, so the previous one goes back before the fixture is
    // destroyed.
    SetModalHandler(m_previousModal);
    CTestEnvMgr::Reset();
    std::filesystem::remove_all(m_config);
    AnalysisFixture::TearDown();
  }

  int Undos() { return Model()->GetUndoCtrl()->GetUndoCount(); }
  std::string Undo(int i) { return Model()->GetUndoCtrl()->GetCmdUndo(i); }
  // Counts the undo steps that carry the generator's title. Subtracting them from the total leaves
  // the steps written by the edits themselves.
  int Generations() {
    int n = 0;
    for (int i = 0; i < Undos(); ++i) n += Undo(i) == CMsgDll::pfuncLoadStr("IDS_GEN_STEP");
    return n;
  }
  std::vector<UINT> PiecesOf(UINT nMembK) {
    std::vector<UINT> keys;
    Model()->GetTable<CClassPrel>()->GetKeyListFromMembK(nMembK, keys);
    return keys;
  }
  void Generate() {
    ASSERT_TRUE(C3DModelGenerator::Get3DModelGenerator()->GenerateDesignModel(&doc, 0, 0));
    ASSERT_TRUE(C3DModelGenerator::IsAutoMembTypeMode(&doc));
  }
  void Select(const std::vector<UINT>& keys) {
    Model()->GetViewCtrl()->Select(nullptr, nullptr, &keys, nullptr, nullptr, 0, 0, TRUE);
  }
  const T_PROP2_ITEM* Row(const std::string& name) {
    const int i = dlg.GetPropList().FindItem(name);
    return i < 0 ? nullptr : &dlg.GetPropList().GetItem(i);
  }
  // Typed text, or an option of a list row.
  void Commit(const std::string& name, const std::string& text) {
    CPropList2& list = dlg.GetPropList();
    const int row = list.FindItem(name);
    ASSERT_GE(row, 0) << name;
    list.SetCurSel(row);
    const T_PROP2_ITEM& item = list.GetItem(row);
    // A read-only list row takes no typed text, so the option is looked up and chosen by its
    // index. Text that is not among the options fails here, before an index is used.
    if (item.nKind == T_PROP2_ITEM::COMBO && item.bReadOnly) {
      const auto it = std::find(item.options.begin(), item.options.end(), text);
      ASSERT_NE(it, item.options.end()) << text;
      list.SelectComboOption(static_cast<int>(it - item.options.begin()));
    } else {
      list.EndEditItem(text);
    }
  }
  template <class TABLE>
  const typename TABLE::RecordMap& Records() {
    return Model()->GetTable<TABLE>()->GetRecords();
  }

  std::filesystem::path m_config;
  CMembAttrDockDlg dlg;
  LinePrinter printer;
  // Accepts by default, so a test that does not set it lets a needed generation go ahead.
  int answer = IDOK;
  std::vector<std::string> questions;
  ModalHandler m_previousModal;
};

TEST_F(AttrDesignEditTest, OutsideAutomaticModeCancelChangesNothingAndOkGeneratesOnceThenWrites) {
  Select({kBeam});
  ASSERT_NE(Row(kMomentRedist), nullptr);
  answer = IDCANCEL;
  Commit(kMomentRedist, "0.3");
  EXPECT_EQ(questions, std::vector<std::string>{kMsgDesignPrepare});
  // Cancelling must leave no trace: neither an undo step nor a design model nor a factor record.
  EXPECT_EQ(Undos(), 0);
  EXPECT_EQ(Model()->GetTable<CClassPrel>()->GetCount(), 0u) << "no design model";
  EXPECT_TRUE(Records<CClassMrft>().empty());

  answer = IDOK;
  Commit(kMomentRedist, "0.3");
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(Generations(), 1);
  // One step for the generation and one for the edit. Index 0 is the newest, so it names the edit.
  ASSERT_EQ(Undos(), 2);
  EXPECT_EQ(Undo(0), CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + "모멘트 재분배계수");
  // Both analysis members of the beam, each naming the beam; the row reads them back.
  const std::vector<UINT> pieces = PiecesOf(kBeam);
  ASSERT_EQ(pieces.size(), 2u);
  // Exactly two records, so neither the other members nor the beam's own key received one.
  ASSERT_EQ(Records<CClassMrft>().size(), 2u);
  for (UINT k : pieces) EXPECT_EQ(Records<CClassMrft>().at(k), (T_MRFT_D{kBeam, 0.3})) << k;
  ASSERT_EQ(Row(kMomentRedist)->nKind, T_PROP2_ITEM::DOUBLE);
  EXPECT_EQ(Row(kMomentRedist)->dValue, 0.3);

}

TEST_F(AttrDesignEditTest, InAutomaticModeNothingIsAskedOrGenerated) {
  Generate();
  // The generation leaves its own steps, which would otherwise be counted with those of the edit.
  Model()->GetUndoCtrl()->Clear();
  Select({kBeam});
  Commit(kMomentRedist, "0.2");
  EXPECT_TRUE(questions.empty());
  ASSERT_EQ(Undos(), 1);
  EXPECT_EQ(Generations(), 0);
  for (UINT k : PiecesOf(kBeam)) EXPECT_EQ(Records<CClassMrft>().at(k).dFactor, 0.2) << k;
}

TEST_F(AttrDesignEditTest, ColumnFactorsAndLimitsTakeTheirCountOfNumbersForEveryColumn) {
  Generate();
  Select({kC1, kC2});
  Model()->GetUndoCtrl()->Clear();
  auto writes = [&] { return Undos() - Generations(); };
  struct Case {
    const char* row;
    const char* text;
  };
  // One or four numbers are refused where two or three are taken, and so are a single factor and
  // text without numbers. None of them may leave an undo step, not even one for a generation.
  for (const Case& c : {Case{kUnbraced, "3000"}, Case{kUnbraced, "1, 2, 3, 4"}, Case{kEffLength, "1.2"},
                        Case{kSlenderLimit, "a b"}}) {
    Commit(c.row, c.text);
    EXPECT_EQ(Undos(), 0) << c.row << " " << c.text;
  }
  EXPECT_TRUE(Records<CClassLeng>().empty());
  EXPECT_TRUE(questions.empty()) << "nothing written, the model is the generated one";

  // Each write leaves the model changed: the next one makes the design model again (answer OK).
  Commit(kUnbraced, "3000, 2500");
  Commit(kEffLength, "1.2, 0.8");
  // Separated by a space where the commits above use commas: both forms are accepted.
  Commit(kSlenderLimit, "200 300");
  EXPECT_EQ(writes(), 3);
  for (UINT k : {kC1, kC2}) {
    // With two lengths typed, the third is stored as 0 and the last field as 1. Each column gets
    // its own record, which also names that column.
    EXPECT_EQ(Records<CClassLeng>().at(k), (T_LENG_D{k, {3000.0, 2500.0, 0.0}, 1})) << k;
    EXPECT_EQ(Records<CClassKfac>().at(k), (T_KFAC_D{k, 1.2, 0.8})) << k;
    EXPECT_EQ(Records<CClassLtsr>().at(k), (T_LTSR_D{k, 200.0, 300.0})) << k;
  }
  EXPECT_EQ(Row(kUnbraced)->strText, "3000, 2500");
  EXPECT_EQ(Row(kEffLength)->strText, "1.2, 0.8");
  // A third length clears the two-value flag.
  Commit(kUnbraced, "3000, 2500, 1000");
  EXPECT_EQ(Records<CClassLeng>().at(kC1), (T_LENG_D{kC1, {3000.0, 2500.0, 1000.0}, 0}));
}

TEST_F(AttrDesignEditTest, SlabsTakeARebarDirectionAndATypeThatDiffersFromTheDefault) {
  Generate();
  Select({kSlab});
  Model()->GetUndoCtrl()->Clear();
  auto writes = [&] { return Undos() - Generations(); };
  Commit(kRebarDir, "30");
  EXPECT_EQ(writes(), 1);
  EXPECT_EQ(Records<CClassSdir>().at(kSlab), (T_SDIR_D{1, 30.0}));
  EXPECT_EQ(Row(kRebarDir)->strText, "30");
  Commit(kRebarDir, "Auto");  // no number
  // Still one write: text without a number leaves the stored 30 degrees alone.
  EXPECT_EQ(writes(), 1);
  // Type A is the design default: choosing it for a slab without a record writes nothing.
  Commit(kSlabRebarType, kRebarTypeA);
  EXPECT_EQ(writes(), 1);
  EXPECT_TRUE(Records<CClassSrtp>().empty());
  Commit(kSlabRebarType, kRebarTypeC);
  // Type C differs from the default, so this choice does create a record, with the type stored as
  // 2.
  EXPECT_EQ(writes(), 2);
  EXPECT_EQ(Records<CClassSrtp>().at(kSlab).nType, 2);
  EXPECT_EQ(Row(kSlabRebarType)->GetValueText(), kRebarTypeC);
}

}  // namespace
