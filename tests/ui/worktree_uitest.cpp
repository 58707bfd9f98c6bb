// The model works tree in the works pane under a real X server: a new model shows its branches,
// a picture is drawn when an item first takes it and every picture the tree gives is drawn in
// either skin (drawn ahead on a worker, the same picture), and a story added in one committed step
// appears under Stories while the tracing drawings keep their expansion; stories are coloured
// by use.
#include <gtest/gtest.h>
#include <wx/bmpbndl.h>
#include <wx/timer.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/testenv.h"
#include "platform/db/classmemb.h"
#include "platform/db/classtrln.h"
#include "platform/db/dbdoc.h"
#include "platform/db/dblib.h"
#include "platform/db/modeltables.h"
#include "platform/ui/editunit.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/dialogs/ui/generalinputwnd.h"
#include "src/frame/mainframe.h"
#include "src/frame/workspacebar.h"
#include "src/worktree/treeworksctrl.h"
#include "src/worktree/ui/treeworkswnd.h"
#include "ui/samepicture.h"
#include "ui/uitestapp.h"

namespace {

struct Seen {
  bool found = false;
  std::vector<UINT> branches;
  bool drawingsExpanded = false;
  std::vector<std::string> storiesAfter;
  bool drawingsStillExpanded = false;
  std::vector<int> blankImages;  // of the new skin, then of the old one
  int nUntaken = -1;             // a picture no item of the new model takes
  bool untakenBlank = false;     // ... is left undrawn
  bool untakenDrawnOnceTaken = false;
};

bool IsBlank(CWxTreeKit* wnd, int nImage) {
  wxImageList* list = wnd->GetImageList();
  const wxImage img = list && nImage < list->GetImageCount() ? list->GetBitmap(nImage).ConvertToImage() : wxImage();
  bool bDrawn = img.IsOk() && !img.HasAlpha();
  for (int y = 0; img.IsOk() && img.HasAlpha() && !bDrawn && y < img.GetHeight(); ++y)
    for (int x = 0; x < img.GetWidth() && !bDrawn; ++x) bDrawn = img.GetAlpha(x, y) > 0;
  return !bDrawn;
}

void CollectImages(const ITreeKit* kit, HTREEITEM h, std::set<int>& images) {
  for (; h; h = kit->GetNextSiblingItem(h)) {
    images.insert(kit->GetItemImage(h));
    CollectImages(kit, kit->GetChildItem(h), images);
  }
}

// An item under the root that takes the picture.
HTREEITEM InsertWithImage(ITreeKit* kit, int nImage) {
  TV_INSERTSTRUCT ins;
  ins.hParent = kit->GetRootItem();
  ins.hInsertAfter = TVI_LAST;
  ins.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  ins.strText = "picture";
  ins.iImage = ins.iSelectedImage = nImage;
  return kit->InsertItem(ins);
}

// The image indices the tree gives whose picture in the control's image list is fully transparent
// once an item takes it.
std::vector<int> BlankImages(CWxTreeKit* wnd) {
  std::vector<int> blank;
  std::vector<HTREEITEM> taking;
  for (int nImage : CTreeWorksCodes::GetUsedImages()) taking.push_back(InsertWithImage(wnd, nImage));
  for (int nImage : CTreeWorksCodes::GetUsedImages())
    if (IsBlank(wnd, nImage)) blank.push_back(nImage);
  for (HTREEITEM h : taking) static_cast<ITreeKit*>(wnd)->DeleteItem(h);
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
  // A picture is drawn from its file when an item first takes it.
  std::set<int> taken;
  CollectImages(kit, kit->GetRootItem(), taken);
  for (int nImage : CTreeWorksCodes::GetUsedImages())
    if (!taken.count(nImage)) {
      seen.nUntaken = nImage;
      break;
    }
  seen.untakenBlank = IsBlank(wnd, seen.nUntaken);
  const HTREEITEM hTaking = InsertWithImage(kit, seen.nUntaken);
  seen.untakenDrawnOnceTaken = !IsBlank(wnd, seen.nUntaken);
  kit->DeleteItem(hTaking);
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

// Runs the started program until it exits: a new model is opened, fn runs once the model's works
// tree is on screen with its items, and the window is then closed without a save question.
int RunOnNewModelsTree(CUiTestProgram& program, const std::function<void(CWxTreeKit*)>& fn) {
  wxTimer newModel;
  NewModelAfter(newModel, 500);
  wxTimer act;
  act.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CWxTreeKit* wnd = FindTree();
    if (!wnd || !wnd->IsShownOnScreen() || !static_cast<ITreeKit*>(wnd)->GetRootItem()) return;
    act.Stop();
    fn(wnd);
    CDBDoc::m_pDBDoc->SetModifiedFlag(false);  // no save question on closing
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  act.Start(200);
  return program.RunUntilExit();
}

TEST(WorksTreeWnd, ANewModelShowsItsBranchesAndACommittedStoryAppears) {
  CUiTestProgram program("calyra-ui-test-worktree");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  EXPECT_EQ(RunOnNewModelsTree(program, [&](CWxTreeKit* kit) { Act(kit, seen); }), 0);
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.branches, (std::vector<UINT>{70, 111, 104, 500, 1010}));
  EXPECT_TRUE(seen.drawingsExpanded);
  EXPECT_EQ(seen.storiesAfter, (std::vector<std::string>{"1F", "Base"}));
  EXPECT_TRUE(seen.drawingsStillExpanded);
  EXPECT_EQ(seen.blankImages, std::vector<int>{});
  ASSERT_GE(seen.nUntaken, 0);
  EXPECT_TRUE(seen.untakenBlank);
  EXPECT_TRUE(seen.untakenDrawnOnceTaken);
}

// When a model named at start is being read, the tree's pictures are drawn on a worker while the
// window is made: each picture an item takes is then the one drawn from its file on the spot.
TEST(WorksTreeWnd, PicturesDrawnAheadAreThoseDrawnFromTheFiles) {
  CUiTestProgram program("calyra-ui-test-worktree-ahead");
  COvraApp app;
  // No such model: the read fails, but only when the program asks for it, which this one never does.
  ASSERT_TRUE(program.Start([] { CDBDoc::ReadModelFileAhead("/nonexistent/calyra-worktree-ahead.tvlq"); }));

  std::vector<std::pair<int, wxImage>> shown;  // image index, picture in the tree's list
  const int rc = RunOnNewModelsTree(program, [&](CWxTreeKit* wnd) {
    for (int nImage : CTreeWorksCodes::GetUsedImages()) {
      const HTREEITEM h = InsertWithImage(wnd, nImage);
      shown.emplace_back(nImage, wnd->GetImageList()->GetBitmap(nImage).ConvertToImage());
      static_cast<ITreeKit*>(wnd)->DeleteItem(h);
    }
  });
  EXPECT_EQ(rc, 0);
  CDBDoc::ForgetCheckedModel();

  const std::vector<std::pair<UINT, int>> cells = CTreeWorksCtrl::GetCellsInUse();
  ASSERT_EQ(shown.size(), cells.size());
  size_t nCompared = 0;
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::filesystem::path file = std::filesystem::path(CProduct::GetProgramPath()) / "res" / "icons" /
                                       CTreeWorksCodes::GetCellFileName(cells[i].first, cells[i].second);
    if (!std::filesystem::is_regular_file(file)) continue;
    const wxSize size(16, 16);
    const wxImage own = wxBitmapBundle::FromSVGFile(file.string(), size).GetBitmap(size).ConvertToImage();
    EXPECT_TRUE(SamePicture(shown[i].second, own)) << shown[i].first;
    ++nCompared;
  }
  EXPECT_GT(nCompared, shown.size() / 2);
}

// The text colours of the items of 1F and 2F, by their captions.
struct StoryColours {
  wxColour cur, empty, emptyAfterMember, text;
};

wxColour StoryColour(CWxTreeKit* wnd, const std::string& name) {
  CTreeWorksCtrl* tree = wnd->GetWorksCtrl();
  const ITreeKit* kit = wnd;
  const HTREEITEM hStories = tree->FindChildItemByCode(tree->GetRootItem(), TreeCode::STORIES);
  for (HTREEITEM h = kit->GetChildItem(hStories); h; h = kit->GetNextSiblingItem(h))
    if (kit->GetItemText(h) == name) return wnd->GetItemTextColour(wxTreeItemId(reinterpret_cast<void*>(h)));
  return wxColour();
}

TEST(WorksTreeWnd, TheCurrentStoryIsRedAndAnEmptyOneGreyUntilItHoldsAMember) {
  CUiTestProgram program("calyra-ui-test-worktree-colours");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  StoryColours seen;
  const int rc = RunOnNewModelsTree(program, [&](CWxTreeKit* wnd) {
    CTreeWorksCtrl* tree = wnd->GetWorksCtrl();
    DB_CDataBase* db = CDBDoc::m_pDBDoc->GetMDBCtrl()->GetDB();
    T_STOR_D story;
    story.dHeight = 3000.0;
    story.strName = "1F";
    db->GetClassStor()->TR_Add(CClassStor::kFirstStoryKey + 1, story);
    story.strName = "2F";
    db->GetClassStor()->TR_Add(CClassStor::kFirstStoryKey + 2, story);
    db->GetClassStor()->SetCurStor(CClassStor::kFirstStoryKey + 1);
    tree->OnUpdate(nullptr, 26, nullptr);
    seen.cur = StoryColour(wnd, "1F");
    seen.empty = StoryColour(wnd, "2F");
    T_MEMB_D memb;
    memb.nMembType = CClassMemb::MEMB_COLUMN;
    memb.nStorK = CClassStor::kFirstStoryKey + 2;
    db->GetClassMemb()->TR_Add(db->GetClassMemb()->GetNewKey(), memb);
    seen.emptyAfterMember = StoryColour(wnd, "2F");
    const DWORD cr = tree->GetTextColor();
    seen.text = wxColour(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(seen.cur, wxColour(255, 36, 0));
  EXPECT_EQ(seen.empty, wxColour(139, 139, 139));
  EXPECT_EQ(seen.emptyAfterMember, seen.text);
}

// Multi-stories on the base story's item: the count strip opens just under the item, and Enter
// with 2 adds two stories.
TEST(WorksTreeWnd, AddingStoriesAsksTheCountJustUnderTheItem) {
  CUiTestProgram program("calyra-ui-test-worktree-stories");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  struct {
    bool shown = false;
    wxPoint strip, under;
    int result = -1;
    std::vector<std::string> stories;
  } seen;
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CGeneralInputWnd* w = CGeneralInputWnd::GetShown();
    if (!w || !w->IsShown()) return;
    answer.Stop();
    seen.shown = true;
    seen.strip = w->GetScreenPosition();
    w->GetEdit(0)->ChangeValue("2");
    wxCommandEvent e(wxEVT_TEXT_ENTER, w->GetEdit(0)->GetId());
    e.SetEventObject(w->GetEdit(0));
    w->GetEdit(0)->ProcessWindowEvent(e);
  });
  const int rc = RunOnNewModelsTree(program, [&](CWxTreeKit* wnd) {
    CTreeWorksCtrl* tree = wnd->GetWorksCtrl();
    ITreeKit* kit = wnd;
    const HTREEITEM hStories = tree->FindChildItemByCode(tree->GetRootItem(), TreeCode::STORIES);
    const HTREEITEM hBase = kit->GetChildItem(hStories);
    kit->DeselectAllItems();
    kit->SelectItem(hBase, true);
    kit->SetCaretItem(hBase);
    int nLeft = 0, nTop = 0, nRight = 0, nBottom = 0;
    if (kit->GetItemScreenRect(hBase, nLeft, nTop, nRight, nBottom)) seen.under = wxPoint(nLeft, nBottom + 1);
    answer.Start(100);
    seen.result = tree->AddStories();
    answer.Stop();
    for (HTREEITEM h = kit->GetChildItem(tree->FindChildItemByCode(tree->GetRootItem(), TreeCode::STORIES)); h;
         h = kit->GetNextSiblingItem(h))
      seen.stories.push_back(kit->GetItemText(h));
  });
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.strip, seen.under);
  EXPECT_NE(seen.result, 0);
  EXPECT_EQ(seen.stories, (std::vector<std::string>{"2F", "1F", "Base"}));
}

}  // namespace
