// The model works tree in the works pane under a real X server: a new model shows its branches,
// every picture the tree gives is drawn in either skin, and a story added in one committed step
// appears under Stories while the tracing drawings keep their expansion.
#include <gtest/gtest.h>
#include <wx/timer.h>

#include <string>
#include <vector>

#include "platform/db/classtrln.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/workspacebar.h"
#include "src/worktree/treeworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/uitestapp.h"

namespace {

struct Seen {
  bool found = false;
  std::vector<UINT> branches;
  bool drawingsExpanded = false;
  std::vector<std::string> storiesAfter;
  bool drawingsStillExpanded = false;
  std::vector<int> blankImages;  // of the new skin, then of the old one
};

// The image indices the tree gives whose picture in the control's image list is fully transparent.
std::vector<int> BlankImages(CWxTreeKit* wnd) {
  std::vector<int> blank;
  wxImageList* list = wnd->GetImageList();
  for (int nImage : CTreeWorksCodes::GetUsedImages()) {
    const wxImage img = list && nImage < list->GetImageCount() ? list->GetBitmap(nImage).ConvertToImage() : wxImage();
    bool bDrawn = img.IsOk() && !img.HasAlpha();
    for (int y = 0; img.IsOk() && img.HasAlpha() && !bDrawn && y < img.GetHeight(); ++y)
      for (int x = 0; x < img.GetWidth() && !bDrawn; ++x) bDrawn = img.GetAlpha(x, y) > 0;
    if (!bDrawn) blank.push_back(nImage);
  }
  return blank;
}

std::vector<UINT> RootCodes(const ITreeKit* kit) {
  std::vector<UINT> codes;
  for (HTREEITEM h = kit->GetChildItem(kit->GetRootItem()); h; h = kit->GetNextSiblingItem(h))
    codes.push_back(kit->GetItemData(h));
  return codes;
}

CWxTreeKit* FindTree() {
  CMainFrame* frame = CMainFrame::Get();
  if (!frame || !CDBDoc::m_pDBDoc) return nullptr;
  auto* ctrl = dynamic_cast<CTreeWorksCtrl*>(frame->GetWorkSpaceBar()->GetHostedCtrl());
  return ctrl ? dynamic_cast<CWxTreeKit*>(ctrl->GetTreeKit()) : nullptr;
}

void Act(CWxTreeKit* wnd, Seen& seen) {
  CTreeWorksCtrl* tree = wnd->GetWorksCtrl();
  ITreeKit* kit = wnd;
  seen.found = wnd->IsShownOnScreen();
  seen.branches = RootCodes(kit);
  for (BOOL bOld : {TRUE, FALSE}) {
    CDBLib::SetUseOldSkin(bOld);
    tree->InitColorsAndImages();
    const std::vector<int> blank = BlankImages(wnd);
    seen.blankImages.insert(seen.blankImages.end(), blank.begin(), blank.end());
  }
  CDBLib::ResetUseOldSkin();
  DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
  T_TRLN_D drawing;
  drawing.strName = "A";
  db->GetTable<CClassTrln>()->TR_Add(1, drawing);
  const HTREEITEM hDrawings = tree->FindChildItemByCode(tree->GetRootItem(), TreeCode::TRLNS);
  seen.drawingsExpanded = kit->IsExpanded(hDrawings);

  T_STOR_D story;
  story.dHeight = 3000.0;
  story.strName = "1F";
  db->GetClassStor()->TR_Add(CClassStor::kFirstStoryKey + 1, story);
  const HTREEITEM hStories = tree->FindChildItemByCode(tree->GetRootItem(), TreeCode::STORIES);
  for (HTREEITEM h = kit->GetChildItem(hStories); h; h = kit->GetNextSiblingItem(h))
    seen.storiesAfter.push_back(kit->GetItemText(h));
  seen.drawingsStillExpanded = kit->IsExpanded(tree->FindChildItemByCode(tree->GetRootItem(), TreeCode::TRLNS));
}

TEST(WorksTreeWnd, ANewModelShowsItsBranchesAndACommittedStoryAppears) {
  CUiTestProgram program("calyra-ui-test-worktree");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CWxTreeKit* kit = FindTree();
    if (!kit || !kit->IsShownOnScreen() || !static_cast<ITreeKit*>(kit)->GetRootItem()) return;
    act.Stop();
    Act(kit, seen);
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);  // no save question on closing
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  const int rc = program.RunUntilExit();

  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.branches, (std::vector<UINT>{70, 111, 104, 500, 1010}));
  EXPECT_TRUE(seen.drawingsExpanded);
  EXPECT_EQ(seen.storiesAfter, (std::vector<std::string>{"1F", "Base"}));
  EXPECT_TRUE(seen.drawingsStillExpanded);
  EXPECT_EQ(seen.blankImages, std::vector<int>{});
}

}  // namespace
