// The least section, thickness and crane dialogs the creation options open by class name:
// OK stores the record in one step and makes it current; fields that do not hold refuse.
#include <gtest/gtest.h>

#include "outlinetestfixture.h"
#include "platform/db/classclwz.h"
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

}  // namespace
