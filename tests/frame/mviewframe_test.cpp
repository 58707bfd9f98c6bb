// The model view's frame and the print-preview host: File > Print Preview hands the host this
// frame and a picture that the view draws; turning the preview off leaves it only when it is
// this frame's; a frame without a render view or a host that cannot preview change nothing,
// the latter with a message.
#include "src/frame/mviewframe.h"

#include <gtest/gtest.h>

#include "platform/base/modal.h"
#include "platform/base/printpreview.h"
#include "platform/base/recordingcanvas.h"
#include "platform/db/dbdoc.h"
#include "src/common/commandids.h"
#include "src/graphic/kvwview.h"
#include "tests/command/commandline_fakes.h"
#include "tests/graphic/scenefixture.h"

namespace {

// The drawing calls of a canvas: kind, points and text of each.
std::vector<std::string> Calls(const CRecordingCanvas& dc) {
  std::vector<std::string> calls;
  for (const CCanvasRecord& r : dc.GetRecords()) {
    std::string call = std::to_string(static_cast<int>(r.kind)) + " " + r.text;
    for (const CCanvasPoint& p : r.points) call += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    calls.push_back(call);
  }
  return calls;
}

class RecordingPreviewHost : public IPrintPreviewHost {
 public:
  bool EnterPrintPreview(CFrameWnd* pFrame, T_PRINT_PICTURE picture) override {
    ++nEnters;
    if (!bCanPreview) return false;
    m_pFrame = pFrame;
    shown = std::move(picture);
    return true;
  }
  void LeavePrintPreview() override {
    ++nLeaves;
    m_pFrame = nullptr;
  }
  CFrameWnd* GetPrintPreviewFrame() const override { return m_pFrame; }

  bool bCanPreview = true;
  int nEnters = 0, nLeaves = 0;
  T_PRINT_PICTURE shown;
  CFrameWnd* m_pFrame = nullptr;
};

class MViewFramePreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenefixture::BuildModel(*doc.GetMDBCtrl()->GetDB());
    doc.AddView(&view);
    frame.SetActiveView(&view);
    SetPrintPreviewHost(&host);
    previousModal = SetModalHandler([this](const ModalRequest& req) {
      asked.push_back(req.text);
      return ModalResult{};
    });
  }
  void TearDown() override {
    SetModalHandler(previousModal);
    SetPrintPreviewHost(nullptr);
    frame.SetActiveView(nullptr);
    doc.RemoveView(&view);
  }

  CTempProfile profile;
  CDBDoc doc;
  GKVWView view;
  CMViewFrame frame;
  RecordingPreviewHost host;
  ModalHandler previousModal;
  std::vector<std::string> asked;
};

TEST_F(MViewFramePreviewTest, PrintPreviewCommandShowsTheViewsPictureAndOffLeavesOnlyItsOwn) {
  view.SetClientSize(scenefixture::kSize, scenefixture::kSize);
  EXPECT_TRUE(frame.OnCmdMsg(ID_FILE_PRINT_PREVIEW, CN_COMMAND, nullptr));
  ASSERT_EQ(host.GetPrintPreviewFrame(), &frame);
  EXPECT_TRUE(frame.IsPreviewMode());
  ASSERT_TRUE(host.shown.draw);
  // The page's picture is the view's own drawing at the page's size.
  CRecordingCanvas page(300, 400), own(300, 400);
  host.shown.draw(page);
  view.RenderPicture(own, false);
  EXPECT_FALSE(Calls(page).empty());
  EXPECT_EQ(Calls(page), Calls(own));
  // Asked again while shown: nothing new.
  EXPECT_TRUE(frame.OnSetPreviewMode(TRUE));
  EXPECT_EQ(host.nEnters, 1);

  // Another frame's "off" does not end this frame's preview.
  CMViewFrame other;
  EXPECT_TRUE(other.OnSetPreviewMode(FALSE));
  EXPECT_EQ(host.nLeaves, 0);
  EXPECT_TRUE(frame.OnSetPreviewMode(FALSE));
  EXPECT_EQ(host.nLeaves, 1);
  EXPECT_FALSE(frame.IsPreviewMode());
  EXPECT_TRUE(asked.empty());
}

TEST_F(MViewFramePreviewTest, NoPreviewWithoutAViewOrAHostAndAFailedOneIsReported) {
  CMViewFrame empty;
  EXPECT_FALSE(empty.OnSetPreviewMode(TRUE));
  EXPECT_EQ(host.nEnters, 0);

  host.bCanPreview = false;
  EXPECT_FALSE(frame.OnSetPreviewMode(TRUE));
  EXPECT_EQ(host.nEnters, 1);
  EXPECT_FALSE(frame.IsPreviewMode());
  EXPECT_EQ(asked.size(), 1u);

  SetPrintPreviewHost(nullptr);
  EXPECT_FALSE(frame.OnSetPreviewMode(TRUE));
  EXPECT_EQ(host.nEnters, 1);
}

}  // namespace
