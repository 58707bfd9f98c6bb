// The toolbars, the toolbox and the status bar under a real X server: toolbar panes in their rows
// with the visible ones shown, the status bar's fields with a hidden gauge and six toggles, a
// toggle's click reaching the command route, and the ribbon's hiding taking toolbars and status
// bar with it.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/timer.h>

#include <algorithm>
#include <map>
#include <vector>

#include <wx/bmpbndl.h>

#include "platform/db/dbdoc.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/mainframe.h"
#include "src/frame/ui/ribbonicons.h"
#include "src/frame/ui/statusbarwnd.h"
#include "src/frame/ui/toolbarwnd.h"
#include "ui/samepicture.h"
#include "ui/uitestapp.h"

namespace {

constexpr UINT kGridSnap = 33054;

class CSnapRecordingApp : public COvraApp {
 public:
  CSnapRecordingApp() {
    AddCommandMap({{kGridSnap, kGridSnap, [this](UINT nID) { received.push_back(nID); }}});
  }
  std::vector<UINT> received;
};

struct Seen {
  std::map<int, std::pair<int, int>> rowPos;  // toolbar number -> (row, position)
  std::map<int, bool> shown;
  bool statusBar = false;
  bool gaugeShown = true;
  std::vector<std::string> toggles;
  std::string coordinate = "?";
  bool toolboxPane = false;
  bool hiddenStatus = false;
  bool anyToolbarShownAfterHide = true;
};

}  // namespace

TEST(ToolBars, PanesInTheirRowsStatusBarTogglesAndHidingWithTheRibbon) {
  CUiTestProgram program("calyra-ui-test-toolbars");
  CSnapRecordingApp app;
  ASSERT_TRUE(program.Start());

  Seen seen;
  // Each step waits for the one before, however slowly the machine goes.
  wxTimer look;
  wxTimer hide;
  wxTimer close;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* host = CMainFrameWnd::Get();
    CMainFrame* frame = CMainFrame::Get();
    if (!host || !frame || !dynamic_cast<CStatusBarWnd*>(host->GetStatusBar())) return;
    look.Stop();
    wxAuiManager& aui = host->GetAuiManager();
    for (const auto& bar : frame->GetToolBars().GetAll()) {
      if (bar->IsToolBox()) continue;
      const wxAuiPaneInfo& pane = aui.GetPane(wxString::Format("toolbar%d", bar->GetID()));
      if (!pane.IsOk()) continue;
      seen.rowPos[bar->GetNumber()] = {pane.dock_row, pane.dock_pos};
      seen.shown[bar->GetNumber()] = pane.IsShown();
    }
    seen.toolboxPane = aui.GetPane(wxString::Format("pane%u", kToolBoxID)).IsOk();
    auto* status = dynamic_cast<CStatusBarWnd*>(host->GetStatusBar());
    seen.statusBar = status != nullptr;
    if (!status) return;
    seen.gaugeShown = status->GetProgress()->IsShown();
    for (size_t i = 0; i < GetStatusSnapButtons().size(); ++i)
      seen.toggles.push_back(status->GetSnapButton(i)->GetLabel().utf8_string());
    status->GetBar().UpdateStates();
    seen.coordinate = status->GetCoordinatePane()->GetLabel().utf8_string();
    // A click on the grid-snap toggle.
    wxCommandEvent click(wxEVT_TOGGLEBUTTON, static_cast<int>(kGridSnap));
    click.SetEventObject(status->GetSnapButton(0));
    status->GetSnapButton(0)->ProcessWindowEvent(click);
    hide.StartOnce(1000);
  });
  look.Start(1500);
  hide.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrameWnd* host = CMainFrameWnd::Get();
    CMainFrame* frame = CMainFrame::Get();
    if (!host || !frame) return;
    frame->ShowStatusBar(FALSE);
    seen.hiddenStatus = host->GetStatusBar() && !host->GetStatusBar()->IsShown();
    frame->ShowStatusBar(TRUE);
    seen.anyToolbarShownAfterHide = false;
    for (const auto& bar : frame->GetToolBars().GetAll())
      if (!bar->IsToolBox() &&
          host->GetAuiManager().GetPane(wxString::Format("toolbar%d", bar->GetID())).IsShown())
        seen.anyToolbarShownAfterHide = true;
    close.Start(250);
  });
  // Once the toggle's command arrived.
  int nCloseTries = 0;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (app.received.empty() && ++nCloseTries < 240) return;
    close.Stop();
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  wxTimer giveUp;
  giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  giveUp.StartOnce(120000);
  EXPECT_EQ(program.RunUntilExit(), 0);

  const std::vector<std::vector<int>> rows = {{15, 11, 14, 8, 1, 4, 13, 6, 9, 2, 10, 5}, {12, 18, 17, 7, 16, 3}};
  // Every toolbar sits in its row; the shown ones of a row stand in the row's order (a hidden
  // pane has no place on screen).
  for (size_t r = 0; r < rows.size(); ++r) {
    int nPrevShown = 0;
    for (size_t i = 0; i < rows[r].size(); ++i) {
      const int n = rows[r][i];
      ASSERT_TRUE(seen.rowPos.count(n)) << n;
      EXPECT_EQ(seen.rowPos[n].first, static_cast<int>(r)) << n;
      if (!seen.shown[n]) continue;
      if (nPrevShown) {
        EXPECT_LT(seen.rowPos[nPrevShown].second, seen.rowPos[n].second) << n;
      }
      nPrevShown = n;
    }
  }
  for (int n : {1, 4, 6, 8, 9, 11, 13, 14, 15}) EXPECT_TRUE(seen.shown[n]) << n;
  for (int n : {2, 3, 5, 7, 10, 12, 16, 17, 18}) EXPECT_FALSE(seen.shown[n]) << n;
  EXPECT_TRUE(seen.toolboxPane);
  ASSERT_TRUE(seen.statusBar);
  EXPECT_FALSE(seen.gaugeShown);
  EXPECT_EQ(seen.toggles, (std::vector<std::string>{"그리드스냅", "그리드표시", "직교모드", "도면스냅", "부재스냅", "3D스냅"}));
  // The start page is in front: no handler of 8002, no coordinate text.
  EXPECT_EQ(seen.coordinate, "");
  EXPECT_EQ(app.received, std::vector<UINT>{kGridSnap});
  EXPECT_TRUE(seen.hiddenStatus);
  EXPECT_FALSE(seen.anyToolbarShownAfterHide);
}

namespace {

// A picture with at least one pixel that is not fully transparent.
bool ShowsSomething(const wxBitmap& bmp) {
  if (!bmp.IsOk()) return false;
  const wxImage img = bmp.ConvertToImage();
  if (!img.HasAlpha()) return true;
  const unsigned char* a = img.GetAlpha();
  return std::any_of(a, a + static_cast<size_t>(img.GetWidth()) * static_cast<size_t>(img.GetHeight()),
                     [](unsigned char v) { return v != 0; });
}

// The toolbox's buttons in their order; the hidden toolbox makes them when asked for them.
std::vector<wxButton*> ToolboxButtons() {
  std::vector<wxButton*> buttons;
  CMainFrameWnd* host = CMainFrameWnd::Get();
  CMainFrame* frame = CMainFrame::Get();
  if (!host || !frame) return buttons;
  const wxAuiPaneInfo& pane = host->GetAuiManager().GetPane(wxString::Format("pane%u", kToolBoxID));
  if (!pane.IsOk()) return buttons;
  frame->GetToolBox()->EnsureContent();
  for (wxWindow* w : pane.window->GetChildren())
    if (auto* button = wxDynamicCast(w, wxButton); button && buttons.size() < GetToolBoxButtons().size())
      buttons.push_back(button);
  return buttons;
}

}  // namespace

TEST(ToolBars, ToolboxButtonsShowTheirPicturesAndLabels) {
  CUiTestProgram program("calyra-ui-test-toolbox");
  COvraApp app;
  ASSERT_TRUE(program.Start());

  std::vector<std::string> labels;
  std::vector<UINT> withPicture;
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const std::vector<wxButton*> buttons = ToolboxButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
      labels.push_back(buttons[i]->GetLabel().utf8_string());
      if (ShowsSomething(buttons[i]->GetBitmap())) withPicture.push_back(GetToolBoxButtons()[i]);
    }
  });
  look.StartOnce(1500);
  wxTimer close;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  close.StartOnce(2500);
  EXPECT_EQ(program.RunUntilExit(), 0);

  ASSERT_EQ(labels.size(), GetToolBoxButtons().size());
  for (size_t i = 0; i < labels.size(); ++i) EXPECT_FALSE(labels[i].empty()) << GetToolBoxButtons()[i];
  EXPECT_EQ(labels[3], "전처리 모드");
  EXPECT_EQ(labels[4], "후처리 모드");
  // Every button on a ribbon element shows the element's picture; the two mode buttons, on none,
  // show their names.
  EXPECT_EQ(withPicture,
            (std::vector<UINT>{34824, 33652, 33654, 33060, 33061, 33034, 33042, 33030, 33036, 33037, 33157}));
}

// A start that reads a model ahead makes the toolbox's pictures on a worker while the window is
// made: the buttons show the same pictures, pixel for pixel, as pictures made when asked for.
TEST(ToolBars, ToolboxPicturesMadeAheadAreThoseMadeWhenAskedFor) {
  CUiTestProgram program("calyra-ui-test-toolbox-ahead");
  COvraApp app;
  // No such model: the read fails, but only when the program asks for it, which this one never does.
  ASSERT_TRUE(program.Start([] { CDBDoc::ReadModelFileAhead("/nonexistent/calyra-toolbox-ahead.tvlq"); }));

  std::vector<std::pair<UINT, wxImage>> shown;  // command, picture
  std::map<UINT, T_TOOLBAR_BUTTON_LOOK> looks;
  bool bAhead = false;
  wxTimer look;
  look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CMainFrame* frame = CMainFrame::Get();
    if (!frame) return;
    bAhead = CDBDoc::IsReadingModelAhead();
    for (UINT nID : GetToolBoxButtons())
      if (T_TOOLBAR_BUTTON_LOOK l; FindToolBarButtonLook(frame->GetRibbonBar().GetModel(), nID, l)) looks[nID] = l;
    const std::vector<wxButton*> buttons = ToolboxButtons();
    for (size_t i = 0; i < buttons.size(); ++i)
      shown.emplace_back(GetToolBoxButtons()[i], buttons[i]->GetBitmap().ConvertToImage());
  });
  look.StartOnce(1500);
  wxTimer close;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  close.StartOnce(2500);
  EXPECT_EQ(program.RunUntilExit(), 0);
  CDBDoc::ForgetCheckedModel();

  EXPECT_TRUE(bAhead);
  ASSERT_EQ(shown.size(), GetToolBoxButtons().size());
  size_t nCompared = 0;
  for (const auto& [nID, img] : shown) {
    const auto it = looks.find(nID);
    if (it == looks.end() || it->second.nSmallImage < 0) continue;
    const wxSize size(CRibbonIcons::kSmall, CRibbonIcons::kSmall);
    const wxImage own = wxBitmapBundle::FromSVGFile(
                            CRibbonIcons::GetIconFile(it->second.nSmallStrip, it->second.nSmallImage).string(), size)
                            .GetBitmap(size)
                            .ConvertToImage();
    EXPECT_TRUE(SamePicture(img, own)) << nID;
    ++nCompared;
  }
  EXPECT_EQ(nCompared, 11u);
}
