// Opening a titled graph view of the current model for the libraries.
#include "src/frame/graphviewimpl.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/base/appbase.h"
#include "platform/db/dbdoc.h"
#include "src/frame/viewclasses.h"

namespace {

// Runs OpenGraphView against a template whose frames are made by the test. Each frame carries its
// own view, and the fixture keeps the frames, so their number tells whether a call opened a view
// or reused one. The fixture registers the template and the document first; a test then calls
// OnNewDocument when it needs a model.
struct FakeGraphFrame : CGraphFrame {
  CGraphView view;
};

class GraphViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(IGraphView::GetMySelf(), nullptr) << "made at the static start";
    auto* t = new CDocTemplate(1, RUNTIME_CLASS(CDBDoc), RUNTIME_CLASS(CGraphFrame), RUNTIME_CLASS(CGraphView));
    app.AddDocTemplate(t);
    t->AddDocument(&doc);
    // The document is a member of the fixture, so it must not delete itself.
    doc.m_bAutoDelete = false;
    // Ties frame, view and document together before handing the frame out. The caller gets a
    // borrowed pointer, which stays valid as the vector grows because the frames are held by
    // unique_ptr.
    CDocTemplate::SetFrameFactory([this](CDocTemplate*, CDocument* d) -> CFrameWnd* {
      auto f = std::make_unique<FakeGraphFrame>();
      f->view.SetParentFrame(f.get());
      f->SetActiveView(&f->view);
      d->AddView(&f->view);
      frames.push_back(std::move(f));
      return frames.back().get();
    });
  }
  void TearDown() override { CDocTemplate::SetFrameFactory(nullptr); }

  // Members go in reverse order, so the views in these frames outlive the document that lists
  // them.
  std::vector<std::unique_ptr<FakeGraphFrame>> frames;
  CDBDoc doc;
  CAppBase app;
};

}  // namespace

TEST_F(GraphViewTest, TheStaticStartMakesTheGraphViewCallback) {
  ASSERT_NE(dynamic_cast<CGraphViewImpl*>(IGraphView::GetMySelf()), nullptr);
}

TEST_F(GraphViewTest, WithoutAModelDocumentNoViewOpens) {
  // The template already has the document, but OnNewDocument has not run, so there is no model to
  // show.
  EXPECT_EQ(IGraphView::GetMySelf()->OpenGraphView("Drift"), nullptr);
  EXPECT_TRUE(frames.empty());
}

TEST_F(GraphViewTest, OpensOneTitledShownViewAndReusesIt) {
  doc.OnNewDocument();
  IGraphView& graphs = *IGraphView::GetMySelf();

  CView* first = graphs.OpenGraphView("층간변위");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(first, &frames[0]->view);
  EXPECT_EQ(first->GetWindowTitleName(), "층간변위");
  EXPECT_EQ(frames[0]->m_nShowCmd, SW_SHOW);

  // Overwritten so that the check below proves the second call shows the frame again.
  frames[0]->m_nShowCmd = -1;
  EXPECT_EQ(graphs.OpenGraphView("Drift"), first);
  EXPECT_EQ(frames.size(), 1u);
  EXPECT_EQ(first->GetWindowTitleName(), "Drift");
  EXPECT_EQ(frames[0]->m_nShowCmd, SW_SHOW);
}
