// The service agency "main": each request code's action and answer.
#include "src/app/serviceagencymain.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/modal.h"
#include "platform/db/dbdoc.h"
#include "src/app/imagefileinfo.h"
#include "src/foundation/vzqdbconverter.h"

namespace {

// The handler returns answer as it stands when a dialog runs, so a test sets it before asking. It
// is removed in TearDown because it captures this fixture.
class ServiceAgencyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CServiceAgencyMain::Register();
    SetModalHandler([this](const ModalRequest& r) {
      modal.push_back(r);
      return answer;
    });
  }
  void TearDown() override { SetModalHandler(nullptr); }

  // The request is untyped and its meaning hangs on the code: a pick record for 2 and 6, a stream
  // for 3 and 4, an int for 7, and nothing for 5. A wrong pairing would not be caught by the
  // compiler.
  int Ask(int code, void* request) { return CServiceHeadOffice::Instance()->Request("main", code, request, nullptr); }

  std::vector<ModalRequest> modal;
  ModalResult answer;
};

}  // namespace

TEST_F(ServiceAgencyTest, CodesOutsideTheTableAnswerMinusTwoAndCodeOneZero) {
  int dummy = 0;
  EXPECT_EQ(Ask(1, &dummy), 0);
  for (int code : {0, 8, 99, -1}) EXPECT_EQ(Ask(code, &dummy), -2) << code;
  EXPECT_TRUE(modal.empty());
}

// The record goes in as {5, -9}: 5 reaches the dialog as its member parameter, and -9 marks an
// output not yet written. OK with "picked" = "17" gives result 1 and out 17; a cancel gives 0 and
// must leave -9 in place.
TEST_F(ServiceAgencyTest, PickingDialogsRunModallyAndHandBackThePick) {
  struct Case {
    int code;
    int answer;
    const char* mode;  // nullptr: no mode parameter
    int result;
    int out;
  };
  const Case cases[] = {
      {2, IDOK, nullptr, 1, 17},
      {2, IDCANCEL, nullptr, 0, -9},
      {6, IDOK, "target-wall", 1, 17},
      {6, IDCANCEL, "target-wall", 0, -9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << "/" << c.answer);
    modal.clear();
    answer = {};
    answer.code = c.answer;
    answer.values["picked"] = "17";
    T_SERVICE_PICK pick{5, -9};
    EXPECT_EQ(Ask(c.code, &pick), c.result);
    EXPECT_EQ(pick.out, c.out);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].kind, "CMainRefMembDlg");
    EXPECT_EQ(modal[0].params.at("member"), "5");
    if (c.mode)
      EXPECT_EQ(modal[0].params.at("mode"), c.mode);
    else
      EXPECT_EQ(modal[0].params.count("mode"), 0u);
  }

  for (int code : {IDOK, IDCANCEL}) {
    modal.clear();
    answer = {};
    answer.code = code;
    EXPECT_EQ(Ask(5, nullptr), code == IDOK ? 1 : 0);
    ASSERT_EQ(modal.size(), 1u);
    EXPECT_EQ(modal[0].kind, "CMainSlabEdgePosDlg");
  }

  modal.clear();
  // Without a record the request is refused before a dialog opens, so the user is not asked for a
  // pick that nobody could receive.
  EXPECT_EQ(Ask(2, nullptr), 0) << "no record to answer in";
  EXPECT_TRUE(modal.empty());
}

TEST_F(ServiceAgencyTest, PreviewRequestsAnswerOneWhateverTheFile) {
  // Opened at its end, so the preview is added behind the 30 bytes already there: 30 + 56 = 86.
  std::ostringstream out(std::string(30, 'm'), std::ios::binary | std::ios::ate);
  // Converted to the base type before it becomes a void pointer, since the receiver gets a bare
  // address and has to cast back to exactly the type that was passed.
  std::ostream* pOut = &out;
  EXPECT_EQ(Ask(3, pOut), 1);
  EXPECT_EQ(out.str().size(), 30u + 56) << "no picture source: a record alone";

  std::istringstream withPreview(out.str(), std::ios::binary);
  std::istream* pIn = &withPreview;
  EXPECT_EQ(Ask(4, pIn), 1);
  // 200 bytes without a preview: the answer is still 1, as it is for a null stream, so 1 does not
  // tell that a preview was found.
  std::istringstream without(std::string(200, 'x'), std::ios::binary);
  pIn = &without;
  EXPECT_EQ(Ask(4, pIn), 1);
  EXPECT_EQ(Ask(4, nullptr), 1);
}

// The build count is shared by the whole process, so it is compared with its value at the start.
// Once the inner block ends, the document is gone; the same request then answers 0 and builds
// nothing.
TEST_F(ServiceAgencyTest, FoundationTablesAreBuiltOnTheOpenModel) {
  const int before = CVZQ_DBConverter::GetBuildCallCount();
  int allStories = 1;
  {
    CDBDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(Ask(7, &allStories), 1);
    EXPECT_EQ(CVZQ_DBConverter::GetBuildCallCount(), before + 1);
    EXPECT_EQ(CVZQ_DBConverter::GetLastAllStories(), 1);
  }
  EXPECT_EQ(Ask(7, &allStories), 0) << "no model open";
  EXPECT_EQ(CVZQ_DBConverter::GetBuildCallCount(), before + 1);
}
