// A story graph page in the running program: the story shear command opens its graph in the
// docked dialog bar, which paints a line of each case; "값 표시" off paints again.
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>

#include "platform/db/dbdoc.h"
#include "platform/db/results/resultfixture.h"
#include "platform/ui/mainframewnd.h"
#include "src/graphic/ui/storygraphwnd.h"
#include "tests/graphic/storygraphfixture.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

constexpr UINT ID_RESULT_STORY_SHEAR = 34388;  // opens page 7403

// Pixels of the colour in the picture.
int CountColour(const wxImage& img, unsigned char r, unsigned char g, unsigned char b) {
  int n = 0;
  for (int y = 0; y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth(); ++x)
      n += img.GetRed(x, y) == r && img.GetGreen(x, y) == g && img.GetBlue(x, y) == b;
  return n;
}

TEST(StoryGraphsUi, TheStoryShearPageDrawsALineOfEachCaseInTheDockedBar) {
  int paints = 0;
  RunSteps("calyra-ui-test-storygraphs",
           {
               [&](CRenderViewWnd*) {
                 std::string error;
                 EXPECT_TRUE(CResultFixture::LoadText(storygraphfixture::StoryFixture(), "story.json",
                                                      *CDBDoc::m_pDBDoc->GetMDBCtrl(), error))
                     << error;
                 CDBDoc::m_pDBDoc->SetModePost();
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_RESULT_STORY_SHEAR, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CStoryGraphPanel* page = CStoryGraphPanel::GetShown();
                 if (!page || page->GetPaintCount() == 0) return false;
                 EXPECT_EQ(page->GetGraph().GetMode(), 7403);
                 EXPECT_EQ(page->GetGraph().GetSeries().size(), 2u);
                 EXPECT_TRUE(page->IsShownOnScreen());
                 const wxImage img = page->GetBackBuffer().ConvertToImage();
                 EXPECT_GT(img.GetWidth(), 100);
                 // The lines of DL and WX in their colours.
                 EXPECT_GT(CountColour(img, 0, 70, 200), 10);
                 EXPECT_GT(CountColour(img, 200, 30, 30), 10);
                 paints = page->GetPaintCount();
                 page->GetValuesCheck()->SetValue(false);
                 wxCommandEvent evt(wxEVT_CHECKBOX, page->GetValuesCheck()->GetId());
                 evt.SetEventObject(page->GetValuesCheck());
                 page->GetValuesCheck()->ProcessWindowEvent(evt);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CStoryGraphPanel* page = CStoryGraphPanel::GetShown();
                 return page && page->GetPaintCount() > paints;
               },
           });
}

}  // namespace
