// What the program tells the libraries about itself.
#include "src/app/productinfoimpl.h"

#include <gtest/gtest.h>

#include "src/common/regmsgs.h"

TEST(ProductInfo, TheProgramsObjectAnswersTheLibrariesQuestions) {
  ASSERT_FALSE(GetProgramMessageNames().empty());  // the static start is part of the program
  IProductInfo* info = IProductInfo::m_pInstance;
  ASSERT_NE(dynamic_cast<CProductInfoImpl*>(info), nullptr) << "made at the static start";

  // Pairs of the answer given and the text wanted. The filters follow the file dialog's format: a
  // description and a pattern, each ended by |, with one more | to close the list.
  const std::pair<std::string, std::string> texts[] = {
      {info->GetModelFileFilter(), "velor CALYRA Files(*.tvlq)|*.tvlq|All File(*.*)|*.*||"},
      {info->GetTextModelFileFilter(), "Text Files(*.kxf)|*.kxf|All File(*.*)|*.*||"},
      {info->GetModelFileExt(), ".tvlq"},
      {info->GetTextModelFileExt(), ".kxf"},
      {info->GetProductFullName(), "velor CALYRA"},
      {info->GetProductPrefix2(), "OV"},
      {info->GetStartPageFile(), "default_Ovra.htm"},
      {info->GetProductCode(), "CLYR"},
  };
  for (const auto& [got, want] : texts) EXPECT_EQ(got, want);
  // 0x01000000 is 16 * 1,048,576 = 16,777,216.
  EXPECT_EQ(info->GetNumber16M(), 0x01000000);
  EXPECT_EQ(info->GetNumber104(), 104);

  SIZE size;
  EXPECT_EQ(info->GetSplashImage(&size), "Splash_Ovra_KR.gif");
  EXPECT_EQ(size.cx, 480);
  EXPECT_EQ(size.cy, 280);
}

// The constructor makes the new object the instance, and the destructor sets the pointer to null
// instead of going back to the earlier object. The program's own pointer is therefore saved first
// and restored at the end, or later tests in this process would find none.
TEST(ProductInfo, TheInstancePointerFollowsTheObjectsLife) {
  IProductInfo* const program = IProductInfo::m_pInstance;
  {
    CProductInfoImpl other;
    EXPECT_EQ(IProductInfo::m_pInstance, &other);
  }
  EXPECT_EQ(IProductInfo::m_pInstance, nullptr);
  IProductInfo::m_pInstance = program;
}
