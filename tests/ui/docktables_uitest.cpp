// A docked detail table in the running program: the member detail command shows the member
// table's grid in its pane, the release tab command switches the pane to the end releases, and
// the detail command again hides the pane.
#include <gtest/gtest.h>

#include <string>

#include "src/app/ui/docktablewnd.h"
#include "src/app/ui/gridtablewnd.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

constexpr UINT ID_MEMBER_DETAIL = 32991;
constexpr UINT ID_FRAME_RELEASE_TAB = 34451;  // tab 2 of the member detail table

CDockTablePanel* MemberDetail() { return dynamic_cast<CDockTablePanel*>(CDockTables::GetHost(ID_MEMBER_DETAIL)); }

TEST(DockTablesUi, TheMemberDetailTableShowsItsTabsGridInItsPane) {
  Fixture f;
  RunSteps("calyra-ui-test-docktables",
           {
               [&](CRenderViewWnd*) {
                 f = BuildModel();
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_MEMBER_DETAIL, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CDockTablePanel* p = MemberDetail();
                 if (!p || !p->IsShown() || !p->IsShownOnScreen()) return false;
                 EXPECT_EQ(p->GetTab(), 0);
                 wxGrid* grid = p->GetGridPanel()->GetGridCtrl();
                 EXPECT_TRUE(p->GetGridPanel()->GetRecordGrid());
                 EXPECT_EQ(grid->GetNumberRows(), 1) << "the beam";
                 EXPECT_EQ(grid->GetCellValue(0, 0).ToStdString(), std::to_string(f.nBeam));
                 EXPECT_FALSE(p->GetNote()->IsShown());
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_FRAME_RELEASE_TAB, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CDockTablePanel* p = MemberDetail();
                 if (!p || p->GetTab() != 2) return false;
                 EXPECT_EQ(p->GetTabChoice()->GetStringSelection().ToStdString(), "Frame Release");
                 EXPECT_TRUE(p->GetGridPanel()->GetRecordGrid());
                 // The opening-wall tab has no table yet: no rows and the line that says so.
                 p->SwitchTab(1);
                 EXPECT_FALSE(p->GetGridPanel()->GetRecordGrid());
                 EXPECT_EQ(p->GetGridPanel()->GetGridCtrl()->GetNumberRows(), 0);
                 EXPECT_TRUE(p->GetNote()->IsShown());
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_MEMBER_DETAIL, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CDockTablePanel* p = MemberDetail();
                 return p && !p->IsShown();
               },
           });
}

}  // namespace
