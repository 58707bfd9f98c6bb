// The developer dialog's database summary names only the tables of more than 1000 records.
#include "src/tools/debugdatabaseinfo.h"

#include "edit/edittestfixture.h"
#include "platform/db/classfmat.h"
#include "platform/db/mdbctrl.h"
#include "recorders.h"

namespace {

// Fills one table to just below and just above the limit and compares the whole printed summary
// each time. The fixture puts a recording printer in place of the program's own for the length of
// a test, and must give the old one back before its own printer is destroyed.
class DebugDatabaseInfoTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    prev = CMsgPrinter::GetPrinter();
    CMsgPrinter::SetPrinter(&printer);
  }
  void TearDown() override {
    CMsgPrinter::SetPrinter(prev);
    EditTest::TearDown();
  }
  RecPrinter printer;
  CMsgPrinter* prev = nullptr;
};

TEST_F(DebugDatabaseInfoTest, ATableIsNamedAboveAThousandRecordsOnly) {
  CClassFmat* fmat = DB()->GetTable<CClassFmat>();
  ASSERT_NE(fmat, nullptr);
  const std::string model = "DB: Model, number of class=" + std::to_string(DB()->GetClassList().size());
  const std::string post =
      "DB: Post, number of class=" + std::to_string(doc.GetMDBCtrl()->GetDBPost()->GetClassList().size());
  // Kept outside the loop so that the second round adds record 1001 alone to the 1000 already
  // there.
  UINT next = 1;
  for (const UINT count : {1000u, 1001u}) {
    SCOPED_TRACE(count);
    {
      // The step closes with this block, before the summary is printed.
      CDBCommandGuard step(DB(), "finishes");
      for (; next <= count; ++next) {
        T_FMAT_D rec;
        rec.strName = "F" + std::to_string(next);
        ASSERT_TRUE(fmat->PrivateAdd(next, rec));
      }
    }
    ASSERT_EQ(fmat->GetCount(), count);
    printer.lines.clear();
    CDebugDatabaseInfo::Print(doc.GetMDBCtrl());
    std::vector<std::string> expected{model};
    if (count > 1000) expected.push_back("  Class:FMAT[마감재료], Data=1001");
    expected.push_back(post);
    EXPECT_EQ(printer.lines, expected);
  }
}

}  // namespace
