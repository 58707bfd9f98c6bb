// The ribbon under a real X server: its nine pages in order, a click on an element reaching the
// command route as WM_COMMAND, an element whose update handler disables it drawn disabled, the
// bar hidden and shown again, and a drop-down's list with its shortcut texts.
#include <gtest/gtest.h>
#include <wx/ribbon/page.h>
#include <wx/timer.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/base/msgdll.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/wxbridge.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/ribbonart.h"
#include "src/frame/ui/ribbonbarwnd.h"
#include "src/frame/ui/ribbonlistpopup.h"
#include "src/frame/ui/ribbonpanelbar.h"
#include "ui/uitestapp.h"

namespace {

constexpr UINT kColumn = 34724;      // Modeling, members: the column button
constexpr UINT kWall = 34725;        // the wall button beside it
constexpr UINT kZoomAll = 32828;     // View, the zoom drop-down and its first item
constexpr UINT kZoomWindow = 33117;  // its second item
constexpr size_t kViewPage = 5;

// The application with handlers that record the commands they get and an update handler that
// disables the wall.
class CRecordingApp : public COvraApp {
 public:
  CRecordingApp() {
    auto record = [this](UINT nID) {
      const CMsgQueue::Msg& msg = CWnd::GetCurrentMessage();
      received.push_back({msg.message, static_cast<UINT>(msg.wParam), nID});
    };
    AddCommandMap({{kColumn, kColumn, record},
                   {kWall, kWall, record},
                   {kZoomAll, kZoomAll, record},
                   {kZoomWindow, kZoomWindow, record}});
    AddUpdateMap({{kWall, kWall, [](CCmdUI* p) { p->Enable(FALSE); }}});
  }
  struct Received {
    UINT message;
    UINT wParam;
    UINT nID;
  };
  std::vector<Received> received;
};

// The look of the program's ribbon, noting the state each caption was last drawn with.
class CRecordingArt : public CRibbonArtProvider {
 public:
  explicit CRecordingArt(std::map<std::string, long>& drawn) : m_drawn(drawn) {}
  void DrawButtonBarButton(wxDC& dc, wxWindow* wnd, const wxRect& rect, wxRibbonButtonKind kind, long state,
                           const wxString& label, const wxBitmap& large, const wxBitmap& small) override {
    m_drawn[FromWx(label)] = state;
    CRibbonArtProvider::DrawButtonBarButton(dc, wnd, rect, kind, state, label, large, small);
  }

 private:
  std::map<std::string, long>& m_drawn;
};

CRibbonBarWnd* Ribbon() {
  CMainFrame* frame = CMainFrame::Get();
  return frame ? CRibbonBarWnd::FromBar(frame->GetRibbonBar()) : nullptr;
}

std::string CaptionOf(UINT nID) {
  int id = 0;
  CRibbonPanelBar* bar = Ribbon() ? Ribbon()->FindElement(nID, &id) : nullptr;
  const T_RIBBON_ELEMENT* e = bar ? bar->GetElement(id) : nullptr;
  return e ? e->caption : std::string();
}

// Presses an element as the kit reports a click on it.
void Click(UINT nID) {
  int id = 0;
  CRibbonPanelBar* bar = Ribbon() ? Ribbon()->FindElement(nID, &id) : nullptr;
  ASSERT_NE(bar, nullptr) << nID;
  wxRibbonButtonBarEvent click(wxEVT_RIBBONBUTTONBAR_CLICKED, id, bar);
  click.SetEventObject(bar);
  bar->ProcessWindowEvent(click);
}

struct RibbonSeen {
  std::vector<std::string> pages;
  bool menuBar = true;
  std::map<std::string, long> drawn;
  bool wallEnabled = true;
  bool columnEnabled = false;
  bool shownWhileHidden = true;
  bool shownAgain = false;
};

TEST(Ribbon, ShowsNinePagesSendsClicksDrawsDisabledElementsAndHides) {
  CUiTestProgram program("calyra-ui-test-ribbon");
  CRecordingApp app;
  ASSERT_TRUE(program.Start());

  RibbonSeen seen;
  std::string column, wall;
  // Each step waits for the one before, however slowly the machine goes.
  wxTimer look;
  wxTimer click;
  wxTimer close;
  // The Modeling page in front, drawn by the recording look.
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CRibbonBarWnd* ribbon = Ribbon();
    if (!ribbon) return;
    look.Stop();
    for (size_t i = 0; i < ribbon->GetPageCount(); ++i)
      seen.pages.push_back(FromWx(ribbon->GetPage(static_cast<int>(i))->GetLabel()));
    seen.menuBar = CMainFrameWnd::Get() && CMainFrameWnd::Get()->GetMenuBar();
    ribbon->SetArtProvider(new CRecordingArt(seen.drawn));
    ribbon->SetActivePage(static_cast<size_t>(1));
    ribbon->Refresh();
    click.Start(250);
  });
  look.Start(1500);
  // Once the update handlers ran: the wall element is disabled then and the column one enabled.
  int nClickTries = 0;
  click.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    int id = 0, wallId = 0;
    CRibbonPanelBar* columnBar = Ribbon() ? Ribbon()->FindElement(kColumn, &id) : nullptr;
    CRibbonPanelBar* wallBar = Ribbon() ? Ribbon()->FindElement(kWall, &wallId) : nullptr;
    const bool bUpdated = columnBar && wallBar && columnBar->GetButtonState(id).bEnabled &&
                          !wallBar->GetButtonState(wallId).bEnabled;
    if (!bUpdated && ++nClickTries < 240) return;
    click.Stop();
    if (CRibbonPanelBar* bar = Ribbon() ? Ribbon()->FindElement(kWall, &id) : nullptr)
      seen.wallEnabled = bar->GetButtonState(id).bEnabled;
    if (CRibbonPanelBar* bar = Ribbon() ? Ribbon()->FindElement(kColumn, &id) : nullptr)
      seen.columnEnabled = bar->GetButtonState(id).bEnabled;
    column = CaptionOf(kColumn);
    wall = CaptionOf(kWall);
    // A disabled element sends nothing.
    Click(kWall);
    Click(kColumn);
    // The bar goes and comes back as the print preview will ask it to.
    COvraRibbonBar& bar = CMainFrame::Get()->GetRibbonBar();
    bar.ShowBar(FALSE);
    seen.shownWhileHidden = Ribbon()->IsShownOnScreen() || bar.IsBarVisible();
    bar.ShowBar(TRUE);
    seen.shownAgain = Ribbon()->IsShownOnScreen() && bar.IsBarVisible();
    close.Start(250);
  });
  // Once the click arrived and the page was drawn again.
  int nCloseTries = 0;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if ((app.received.empty() || !seen.drawn.count(column)) && ++nCloseTries < 240) return;
    close.Stop();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  wxTimer giveUp;
  giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  giveUp.StartOnce(120000);
  EXPECT_EQ(program.RunUntilExit(), 0);

  std::vector<std::string> expected;
  for (const char* key : {"IDS_MAIN_RIBBON_INFOMATION", "IDS_MAIN_RIBBON_MODELING", "IDS_MAIN_RIBBON_STRUCT",
                          "IDS_MAIN_RIBBON_RESULT", "IDS_MAIN_RIBBON_TOOLS_Cate", "IDS_MAIN_RIBBON_VIEW_Cate",
                          "IDS_MAIN_RIBBON_WINDOW_Cate", "IDS_MAIN_RIBBON_HELP_Cate", "IDS_MAIN_RIBBON_PYRN"})
    expected.push_back(CMsgDll::pfuncLoadStr(key));
  EXPECT_EQ(seen.pages, expected);
  EXPECT_FALSE(seen.menuBar);

  ASSERT_EQ(app.received.size(), 1u);
  EXPECT_EQ(app.received[0].message, WM_COMMAND);
  EXPECT_EQ(app.received[0].wParam, kColumn);
  EXPECT_EQ(app.received[0].nID, kColumn);

  EXPECT_FALSE(seen.wallEnabled);
  EXPECT_TRUE(seen.columnEnabled);
  ASSERT_FALSE(wall.empty());
  ASSERT_TRUE(seen.drawn.count(wall));
  ASSERT_TRUE(seen.drawn.count(column));
  EXPECT_TRUE(seen.drawn[wall] & wxRIBBON_BUTTONBAR_BUTTON_DISABLED);
  EXPECT_FALSE(seen.drawn[column] & wxRIBBON_BUTTONBAR_BUTTON_DISABLED);
  EXPECT_FALSE(seen.shownWhileHidden);
  EXPECT_TRUE(seen.shownAgain);
}

struct ListSeen {
  bool opened = false;
  std::vector<std::string> captions;
  std::vector<std::string> shortcuts;
  std::vector<bool> enabled;
};

TEST(Ribbon, ADropDownListsItsItemsWithTheirShortcutsAndSendsTheOneChosen) {
  CUiTestProgram program("calyra-ui-test-ribbonlist");
  CRecordingApp app;
  ASSERT_TRUE(program.Start());

  ListSeen seen;
  std::vector<std::string> itemCaptions;
  wxTimer open;
  wxTimer close;
  open.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CRibbonBarWnd* ribbon = Ribbon();
    if (!ribbon) return;
    ribbon->SetActivePage(kViewPage);
    int id = 0;
    CRibbonPanelBar* bar = ribbon->FindElement(kZoomAll, &id);
    if (!bar) return;
    open.Stop();
    for (const T_RIBBON_ELEMENT& item : bar->GetElement(id)->items) itemCaptions.push_back(item.caption);
    wxRibbonButtonBarEvent drop(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, id, bar);
    drop.SetEventObject(bar);
    bar->ProcessWindowEvent(drop);
    for (wxWindow* child : ribbon->GetChildren()) {
      auto* list = dynamic_cast<CRibbonListPopup*>(child);
      if (!list) continue;
      seen.opened = list->IsShown();
      for (const CRibbonListPopup::Row& row : list->GetRows()) {
        seen.captions.push_back(FromWx(row.caption));
        seen.shortcuts.push_back(FromWx(row.shortcut));
        seen.enabled.push_back(row.bEnabled);
      }
      list->Choose(1);
    }
    close.Start(100);
  });
  open.Start(200);
  // The chosen command arrives through the queue: the window closes once it has, or after
  // ten seconds without it.
  int nWaits = 0;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (app.received.empty() && ++nWaits < 100) return;
    close.Stop();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_TRUE(seen.opened);
  // The rows show the items' own captions and the shortcut texts as they are.
  EXPECT_EQ(seen.captions, itemCaptions);
  EXPECT_EQ(seen.shortcuts,
            (std::vector<std::string>{"Ctrl+Num 0", "Ctrl+Shift+W", "Ctrl+B", "Ctrl+Num +", "Ctrl+Num -"}));
  EXPECT_EQ(seen.enabled, (std::vector<bool>{true, true, false, false, false}));
  ASSERT_EQ(app.received.size(), 1u);
  EXPECT_EQ(app.received[0].message, WM_COMMAND);
  EXPECT_EQ(app.received[0].nID, kZoomWindow);
}

struct PagesSeen {
  std::vector<bool> builtAtStart;
  std::vector<bool> builtAfterFind;
  bool zoomFound = false;
  bool secondBuiltWhenShown = false;
  std::vector<size_t> panels;  // per page, once every page was asked for its bars
  std::vector<size_t> modelPanels;
  int heightAtStart = 0;
  int heightAfter = 0;
  int highestPage = 0;
  int tabRow = 0;
};

std::vector<bool> BuiltPages(const CRibbonBarWnd& ribbon) {
  std::vector<bool> built;
  for (size_t i = 0; i < ribbon.GetPageCount(); ++i) built.push_back(ribbon.IsPageBuilt(i));
  return built;
}

TEST(Ribbon, APageGetsItsPanelsWhenFirstShownOrAskedForAndTheBarKeepsItsHeight) {
  CUiTestProgram program("calyra-ui-test-ribbonpages");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  PagesSeen seen;
  wxTimer ask;
  wxTimer look;
  ask.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CRibbonBarWnd* ribbon = Ribbon();
    if (!ribbon) return;
    seen.builtAtStart = BuiltPages(*ribbon);
    seen.heightAtStart = ribbon->GetSize().y;
    // An element of a page never shown is found, and only its page is made.
    int id = 0;
    seen.zoomFound = ribbon->FindElement(kZoomAll, &id) != nullptr && id > 0;
    seen.builtAfterFind = BuiltPages(*ribbon);
    // A page brought to the front is made before it shows.
    ribbon->SetActivePage(static_cast<size_t>(1));
    seen.secondBuiltWhenShown = ribbon->IsPageBuilt(1);
    for (size_t i = 0; i < ribbon->GetPageCount(); ++i) seen.panels.push_back(ribbon->GetPanelBars(i).size());
    for (const T_RIBBON_CATEGORY& cat : ribbon->GetModel().categories) seen.modelPanels.push_back(cat.panels.size());
    // The bar's height is read a second later, after the layout has had its idle turns.
    look.StartOnce(1000);
  });
  ask.StartOnce(1500);
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CRibbonBarWnd* ribbon = Ribbon()) {
      seen.heightAfter = ribbon->GetSize().y;
      seen.tabRow = ribbon->GetTabRowHeight();
      for (size_t i = 0; i < ribbon->GetPageCount(); ++i)
        seen.highestPage = std::max(seen.highestPage, ribbon->GetPage(static_cast<int>(i))->GetBestSize().y);
    }
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_EQ(seen.builtAtStart.size(), 9u);
  std::vector<bool> expected(9, false);
  expected[0] = true;
  EXPECT_EQ(seen.builtAtStart, expected);
  EXPECT_TRUE(seen.zoomFound);
  expected[kViewPage] = true;
  EXPECT_EQ(seen.builtAfterFind, expected);
  EXPECT_TRUE(seen.secondBuiltWhenShown);
  EXPECT_EQ(seen.panels, seen.modelPanels);
  // The bar was as high as its highest page before any other page was made.
  EXPECT_GT(seen.heightAtStart, 0);
  EXPECT_EQ(seen.heightAfter, seen.heightAtStart);
  EXPECT_LE(seen.highestPage + seen.tabRow, seen.heightAfter);
}

}  // namespace
