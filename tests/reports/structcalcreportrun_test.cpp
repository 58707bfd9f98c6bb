// Opening the calculation report's preview: the mark of a produced report in the result database
// (one undoable step of its own), and what follows only a preview that was made.
#include <gtest/gtest.h>

#include <string>

#include "shippedcatalogue.h"
#include "platform/base/msgdll.h"
#include "platform/base/usagecounter.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/results/classprept.h"
#include "platform/db/undoctrl.h"
#include "src/reports/structcalcreportrun.h"

namespace {

// Counts the closings of the figure window.
class CountingDoc : public CDBDoc {
 public:
  // Replaces the base behaviour, so a call here adds one to the counter and does nothing else.
  void CloseFigureQvView() override { ++nFigureClosed; }
  int nFigureClosed = 0;
};

class StructCalcReportRunTest : public ::testing::Test {
 protected:
  // The catalogue is loaded before the string function that reads from it is installed. The
  // document comes last, so OnNewDocument already finds both and a usage counter that starts
  // empty.
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    IUsageCounter::Reset();
    // The document is a member of the fixture and ends with it, so it must not delete itself.
    doc.m_bAutoDelete = false;
    doc.OnNewDocument();
  }
  void TearDown() override {
    IUsageCounter::Reset();
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }
  DB_CDataBase* Post() { return doc.GetMDBCtrl()->GetDBPost(); }
  int Flag() {
    // The -1 seed tells a record that Get left untouched from one that holds 0.
    T_PREPT_D rec;
    rec.bCalcReport = -1;
    Post()->GetTable<CClassPRept>()->Get(rec);
    return rec.bCalcReport;
  }

  CountingDoc doc;
};

TEST_F(StructCalcReportRunTest, OpeningMarksTheReportOnlyAfterThePreviewWasMade) {
  const struct {
    const char* state;
    bool bDoc, bMade;
    BOOL bResult;
    // With no document the builder must not run, so nMakes is 0 although bMade is true. A builder
    // that returns false is called once and leaves the other four numbers at 0.
    int nMakes, nFlag, nSteps, nClosed, nUses;
  } cases[] = {
      {"no result database", false, true, FALSE, 0, 0, 0, 0, 0},
      {"preview not made", true, false, FALSE, 1, 0, 0, 0, 0},
      {"preview made", true, true, TRUE, 1, 1, 1, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    // All rows share one document, so the mark, the undo list and both counters start afresh here.
    // Otherwise the last row's counts would depend on the rows before it.
    doc.OnNewDocument();
    Post()->GetUndoCtrl()->Clear();
    doc.nFigureClosed = 0;
    IUsageCounter::Reset();
    int nMakes = 0;
    int nFlagWhileMaking = -1;
    // The builder reads the mark while it runs, which shows the order: build first, mark
    // afterwards.
    const BOOL bResult = CStructCalcReportRun::OpenPreview(c.bDoc ? &doc : nullptr, [&] {
      ++nMakes;
      nFlagWhileMaking = Flag();
      return c.bMade;
    });
    EXPECT_EQ(bResult, c.bResult);
    EXPECT_EQ(nMakes, c.nMakes);
    if (nMakes) {
      EXPECT_EQ(nFlagWhileMaking, 0) << "marked before the build";
    }
    EXPECT_EQ(Flag(), c.nFlag);
    EXPECT_EQ(Post()->GetUndoCtrl()->GetUndoCount(), c.nSteps);
    EXPECT_EQ(doc.nFigureClosed, c.nClosed);
    EXPECT_EQ(IUsageCounter::GetCount(CStructCalcReportRun::kUsageKey), c.nUses);
  }
}

TEST_F(StructCalcReportRunTest, TheMarkIsOneNamedStepOfTheResultDatabaseThatUndoTakesBack) {
  // The model database has an undo list of its own. Its count is taken first, to show that the
  // mark adds nothing to it.
  const int nModelSteps = doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount();
  ASSERT_TRUE(CStructCalcReportRun::MarkProduced(&doc));
  EXPECT_EQ(Post()->GetUndoCtrl()->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_RESULTS_REPORT_MARK_STEP"));
  EXPECT_EQ(doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->GetUndoCount(), nModelSteps);
  // Marking again changes nothing and leaves no second entry.
  ASSERT_TRUE(CStructCalcReportRun::MarkProduced(&doc));
  EXPECT_EQ(Post()->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_TRUE(CStructCalcReportRun::IsMarkedProduced(&doc));
  ASSERT_TRUE(Post()->GetUndoCtrl()->Undo(1));
  EXPECT_FALSE(CStructCalcReportRun::IsMarkedProduced(&doc));
  // Undo removes the record itself and does not merely set its flag back to 0.
  EXPECT_FALSE(Post()->GetTable<CClassPRept>()->Exist(CClassPRept::kKey));
  ASSERT_TRUE(Post()->GetUndoCtrl()->Redo(1));
  EXPECT_EQ(Flag(), 1);
}

}  // namespace
