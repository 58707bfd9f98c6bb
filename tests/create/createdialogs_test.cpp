// The least section, thickness, material and crane dialogs the creation options and the works
// tree open by class name: OK stores the record in one step and makes it current; fields that
// do not hold refuse; a dialog for a key edits that record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "outlinetestfixture.h"
#include "platform/db/classclwz.h"
#include "platform/db/classmatl.h"
#include "src/create/sectdlg.h"

namespace {

using CreateDialogsTest = OutlineTest;

TEST_F(CreateDialogsTest, OkStoresTheRecordInOneStepAndMakesItCurrent) {
  AnswerOK({{"name", "F2"}, {"size1", "800"}, {"size2", "2000"}});
  EXPECT_EQ(RunModelPropDialog("CCMSectFounDlg", 103), IDOK);
  const UINT nFooting = Sections()->GetCurSectK(103);
  EXPECT_EQ(Sect(nFooting).strName, "F2");
  EXPECT_EQ(Sect(nFooting).dSize[0], 800);

  AnswerOK({{"name", "S200"}, {"thickness", "200"}});
  EXPECT_EQ(RunModelPropDialog("CModelPropThikDlg", 301), IDOK);
  EXPECT_EQ(DB()->GetTable<CClassThik>()->GetThickness(DB()->GetTable<CClassThik>()->GetCurThikK(301)), 200);

  AnswerOK({{"name", "CR10"}, {"capacity", "10"}, {"wheelLoads", "55, 60"}});
  EXPECT_EQ(RunModelPropDialog("CCraneGirderDlg", 0), IDOK);
  T_CLWZ_D crane;
  ASSERT_TRUE(DB()->GetTable<CClassClwz>()->Get(DB()->GetTable<CClassClwz>()->GetCurClwzK(), crane));
  EXPECT_EQ(crane.wheelLoads, (std::vector<double>{55, 60}));
  EXPECT_EQ(Undos(), 3);

  // Option N of a column command runs the section dialog by name.
  AnswerOK({{"name", "C9"}, {"size1", "700"}, {"size2", "700"}});
  TypeAll({"CC", "N"});
  EXPECT_EQ(Sect(Sections()->GetCurSectK(101)).strName, "C9");
}

TEST_F(CreateDialogsTest, FieldsThatDoNotHoldStoreNothing) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> values;
  };
  const Case cases[] = {
      {"CCMSectFounDlg", {{"name", ""}}},
      {"CCMSectFounDlg", {{"name", "F"}, {"size1", "0"}}},
      {"CCMSectFounDlg", {{"name", "F"}, {"size1", "8OO"}}},
      {"CModelPropThikDlg", {{"name", "T"}, {"thickness", "-5"}}},
      {"CCraneGirderDlg", {{"name", "CR"}, {"capacity", "10"}, {"wheelLoads", "5,,6"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests.clear();
    AnswerOK(c.values);
    EXPECT_EQ(RunModelPropDialog(c.name, c.name == std::string("CModelPropThikDlg") ? 301 : 103), IDCANCEL);
    EXPECT_EQ(MessageBoxes().size(), 1u);
  }
  EXPECT_EQ(Undos(), 0);
}

TEST_F(CreateDialogsTest, ADialogForAKeyEditsThatRecordAndAMaterialNeedsItsKind) {
  auto* pMatl = DB()->GetTable<CClassMatl>();
  auto* pThik = DB()->GetTable<CClassThik>();
  ASSERT_TRUE(pMatl->TR_Add(7, T_MATL_D{"C24", "C", 25000, 0.2, 24}));
  ASSERT_TRUE(pThik->TR_Add(9, T_THIK_D{4, "W200", 200.0, 210}));
  const int nUndos = Undos();

  // The material under its key: its fields shown, the answer written back under the key.
  AnswerOK({{"name", "C35"}, {"elastic", "28000"}});
  EXPECT_EQ(RunModelPropDialogForKey("CModelPropMatlDlg", 7, 0), IDOK);
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(GetModalParam(requests.back(), "kind"), "C");
  EXPECT_EQ(GetModalParam(requests.back(), "key"), "7");
  EXPECT_EQ(*pMatl->Find(7), (T_MATL_D{"C35", "C", 28000, 0.2, 24}));
  EXPECT_EQ(pMatl->GetCount(), 2u);

  // A wall-beam thickness opened as a wall keeps its own member type.
  AnswerOK({{"name", "W250"}, {"thickness", "250"}});
  EXPECT_EQ(RunModelPropDialogForKey("CModelPropThikDlg", 9, 202), IDOK);
  EXPECT_EQ(GetModalParam(requests.back(), "membType"), "202");
  EXPECT_EQ(*pThik->Find(9), (T_THIK_D{4, "W250", 250.0, 210}));
  EXPECT_EQ(Undos(), nUndos + 2);

  // A new material: a kind other than concrete or steel is refused.
  AnswerOK({{"name", "X"}, {"kind", "W"}, {"elastic", "10"}, {"poisson", "0.3"}, {"unitWeight", "5"}});
  EXPECT_EQ(RunModelPropDialogForKey("CModelPropMatlDlg", 0, 0), IDCANCEL);
  AnswerOK({{"name", "SS275"}, {"kind", "S"}, {"elastic", "210000"}, {"poisson", "0.3"}, {"unitWeight", "77"}});
  EXPECT_EQ(RunModelPropDialogForKey("CModelPropMatlDlg", 0, 0), IDOK);
  EXPECT_EQ(pMatl->GetCount(), 3u);
  EXPECT_EQ(Undos(), nUndos + 3);
}

TEST_F(CreateDialogsTest, TheSizeFieldsAreNamedByTheChosenShape) {
  const std::map<std::string, std::vector<std::string>> cases = {
      {"SB", {"춤", "폭", "(사용 안 함)", "(사용 안 함)"}},
      {"SR", {"지름", "(사용 안 함)", "(사용 안 함)", "(사용 안 함)"}},
      {"H", {"춤", "폭", "웨브 두께", "플랜지 두께"}},
      {"CC", {"춤", "폭", "립 길이", "두께"}},
  };
  EXPECT_EQ(CSectFormDlg::GetShapeList(), (std::vector<std::string>{"SB", "SR", "H", "CC"}));
  for (const auto& [shape, labels] : cases) EXPECT_EQ(CSectFormDlg::GetSizeLabels(shape), labels) << shape;
}

}  // namespace
