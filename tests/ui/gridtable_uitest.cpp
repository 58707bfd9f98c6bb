// A table window in the running program: the member table opens by its command as a grid over
// the model's members, a typed angle is one undo step, a value the field cannot hold is refused
// with nothing written, and Undo brings the old value back into the window.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/types.h"
#include "platform/db/classmemb.h"
#include "src/app/ovradoc.h"
#include "src/app/ui/gridtablewnd.h"
#include "src/frame/viewclasses.h"
#include "platform/db/results/resultfixture.h"
#include "tests/graphic/resultdiagramfixture.h"
#include "ui/renderviewfixture.h"

namespace {

using namespace renderviewfixture;

constexpr UINT ID_MEMBER_TABLE = 32861;
constexpr UINT ID_REACTION_TABLE = 32884;

TGridTableWnd<CTablePreView>* FindMemberTable() {
  CFrameWnd* frame = FindTitledViewFrame(CTablePreView::GetThisClass(), CDBDoc::m_pDBDoc, "Member Table");
  return frame ? dynamic_cast<TGridTableWnd<CTablePreView>*>(frame->GetActiveView()) : nullptr;
}

int ColumnOf(const IRecordGrid& g, const std::string& key) {
  for (size_t c = 0; c < g.GetColumns().size(); ++c)
    if (g.GetColumns()[c].strTitleKey == key) return static_cast<int>(c);
  return -1;
}

const T_MEMB_D* Beam(UINT nKey) { return CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB()->GetTable<CClassMemb>()->Find(nKey); }

TEST(GridTableUi, TheMemberTableEditsAnAngleAndUndoRestoresIt) {
  Fixture f;
  int nAngle = -1;
  RunSteps("calyra-ui-test-gridtable",
           {
               [&](CRenderViewWnd*) {
                 f = BuildModel();
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_MEMBER_TABLE, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 TGridTableWnd<CTablePreView>* v = FindMemberTable();
                 if (!v) return false;
                 wxGrid* grid = v->GetPanel()->GetGridCtrl();
                 const IRecordGrid* g = v->GetGrid();
                 EXPECT_TRUE(g);
                 if (!g) return true;
                 EXPECT_EQ(grid->GetNumberRows(), 1);
                 EXPECT_EQ(grid->GetCellValue(0, 0).ToStdString(), std::to_string(f.nBeam));
                 EXPECT_TRUE(grid->IsReadOnly(0, 0)) << "the key";
                 nAngle = ColumnOf(*g, "IDS_RECORDGRID_COL_ANGLE");
                 EXPECT_GE(nAngle, 0);
                 EXPECT_FALSE(grid->IsReadOnly(0, nAngle));
                 EXPECT_EQ(Beam(f.nBeam)->dAngle, 0.0);
                 // Typed into the grid: a text that is no number writes nothing, a number is one step.
                 grid->SetCellValue(0, nAngle, "north");
                 EXPECT_EQ(Beam(f.nBeam)->dAngle, 0.0);
                 grid->SetCellValue(0, nAngle, "30");
                 EXPECT_EQ(Beam(f.nBeam)->dAngle, 30.0);
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 TGridTableWnd<CTablePreView>* v = FindMemberTable();
                 if (!v || Beam(f.nBeam)->dAngle != 0.0) return false;
                 EXPECT_EQ(v->GetPanel()->GetGridCtrl()->GetCellValue(0, nAngle).ToStdString(), "0");
                 return true;
               },
           });
}

// A result table opens by its command as a new window titled with its name and shows the
// reactions of the first case.
TEST(GridTableUi, TheReactionTableShowsTheReactionsOfTheFirstCase) {
  RunSteps("calyra-ui-test-gridtable-results",
           {
               [&](CRenderViewWnd*) {
                 std::string error;
                 EXPECT_TRUE(CResultFixture::LoadText(resultdiagramfixture::DiagramFixture(), "diagram.json",
                                                      *CDBDoc::m_pDBDoc->GetMDBCtrl(), error))
                     << error;
                 CDBDoc::m_pDBDoc->SetModePost();
                 CMainFrameWnd::Get()->GetFrame()->PostMessage(WM_COMMAND, ID_REACTION_TABLE, 0);
                 return true;
               },
               [&](CRenderViewWnd*) {
                 CFrameWnd* frame =
                     FindTitledViewFrame(CTablePostView::GetThisClass(), CDBDoc::m_pDBDoc, "Reactions");
                 auto* v = frame ? dynamic_cast<TGridTableWnd<CTablePostView>*>(frame->GetActiveView()) : nullptr;
                 if (!v) return false;
                 EXPECT_TRUE(v->GetGrid());
                 wxGrid* grid = v->GetPanel()->GetGridCtrl();
                 EXPECT_EQ(grid->GetNumberRows(), 1) << "node 1 carries the reaction";
                 EXPECT_EQ(grid->GetNumberCols(), 7);
                 if (grid->GetNumberRows() == 1) {
                   EXPECT_EQ(grid->GetCellValue(0, 0).ToStdString(), "1");
                 }
                 EXPECT_EQ(v->GetPanel()->GetCaseChoice()->GetStringSelection().ToStdString(), "DL");
                 return true;
               },
           });
}

}  // namespace
