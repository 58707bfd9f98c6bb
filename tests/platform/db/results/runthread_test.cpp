// Runs on a worker thread: the UI thread pumps freely, a second start is refused, closing the
// document cancels and joins, progress and the end travel through the message queue.
#include <gtest/gtest.h>

#include <thread>

#include "runfixture.h"

using namespace runtest;

namespace {

class RunThreadTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    doc.GetRunCtrl()->SetExecutor(std::make_unique<CRunThreadExecutor>());
    analysis->SetAction(CScriptedEngine::EAction::WaitLatch);
  }
  // Pumps until the engine waits on its latch (bounded, so a fault fails instead of hanging).
  bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200000; ++i) {
      CMsgQueue::Pump();
      if (done()) return true;
      std::this_thread::yield();
    }
    return false;
  }
};

TEST_F(RunThreadTest, UiPumpsWhileTheWorkerWaitsThenTheNormalEnd) {
  analysis->SetProgressLines({"step 1", "step 2"});
  doc.RunAnalysis();
  ASSERT_TRUE(PumpUntil([&] { return analysis->GetLatch().HasWaiter(); }));
  EXPECT_TRUE(doc.IsExcuted());
  EXPECT_FALSE(doc.IsAnalStop());
  for (int i = 0; i < 5; ++i) CMsgQueue::Pump();
  EXPECT_TRUE(doc.IsExcuted());

  doc.RunAnalysis();
  EXPECT_EQ(CountPrefix(log, "line [오류] "), 1u) << "a second start is refused";

  analysis->GetLatch().Release();
  ASSERT_TRUE(PumpUntil([&] { return !doc.IsExcuted(); }));
  EXPECT_EQ(Count(log, "line step 1"), 1u);
  EXPECT_LT(IndexOf(log, "line step 2"), IndexOf(log, "code 3 post"));
  EXPECT_LT(IndexOf(log, "code 3 post"), IndexOf(log, "code 8"));
  // The refused start sent its own 10 already; the run's 10 comes after its 21.
  EXPECT_EQ(Count(log, "code 10"), 2u);
  EXPECT_LT(IndexOf(log, "code 21"), log.rend() - std::find(log.rbegin(), log.rend(), "code 10") - 1);
  CMsgQueue::Pump();
  EXPECT_EQ(Count(log, "cmd 34688"), 1u);
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_TRUE(doc.IsAnalStop());
}

TEST_F(RunThreadTest, ClosingTheDocumentCancelsJoinsAndDeliversNothing) {
  const std::vector<unsigned char> before = PostBytes();
  doc.RunAnalysisAndDesign();
  ASSERT_TRUE(PumpUntil([&] { return analysis->GetLatch().HasWaiter(); }));
  log.clear();
  doc.DeleteContents();
  // Joined: the engine's call has returned, seeing the cancel.
  ASSERT_EQ(analysis->GetCalls().size(), 1u);
  EXPECT_TRUE(analysis->GetCalls()[0].bCancelled);
  EXPECT_FALSE(doc.IsExcuted());
  CMsgQueue::Pump();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(PostBytes(), before);
  EXPECT_TRUE(design->GetCalls().empty());
}

// A run the user cancels ends as a failed one does: its end signals, and no result changed.
TEST_F(RunThreadTest, ACancelledRunStillSendsItsEndSignals) {
  const std::vector<unsigned char> before = PostBytes();
  RecRegression reg(log);
  doc.RunAnalysisAndDesign();
  ASSERT_TRUE(PumpUntil([&] { return analysis->GetLatch().HasWaiter(); }));
  doc.GetRunCtrl()->Cancel();
  ASSERT_TRUE(PumpUntil([&] { return !doc.IsExcuted(); }));
  CMsgQueue::Pump();
  EXPECT_EQ(Count(log, "cmd 34689"), 1u);
  EXPECT_EQ(Count(log, "code 36"), 1u);
  EXPECT_EQ(Count(log, "code 10"), 1u);
  EXPECT_EQ(Count(log, "finished 0"), 1u);
  EXPECT_EQ(PostBytes(), before);
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_TRUE(design->GetCalls().empty());
}

TEST(MsgQueueThreads, PostsFromManyThreadsAllArrive) {
  struct Counter : CWndTarget {
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
      ++n;
      return 0;
    }
    int n = 0;
  } target;
  CMsgQueue::Clear();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) PostMessage(target.GetSafeHwnd(), 0x0400);
    });
  for (std::thread& th : threads) th.join();
  CMsgQueue::Pump();
  EXPECT_EQ(target.n, 4000);
}

}  // namespace
