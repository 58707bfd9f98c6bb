// The look's style drawn under a real X server: a docking dialog's panel, labels, edits and
// group captions take the colours of the chosen look and change with it, windows outside docking
// dialogs and colours set by a window's own code keep theirs, the panes' tab groups draw with
// the styled tabs, and the fix-snap button shows the look's pictures.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/dblib.h"
#include "platform/ui/mainframewnd.h"
#include "platform/ui/panewnd.h"
#include "src/app/ovraapp.h"
#include "src/frame/applook.h"
#include "src/frame/mainframe.h"
#include "src/frame/toolbars.h"
#include "src/frame/ui/statusbarwnd.h"
#include "src/frame/ui/stylepainter.h"
#include "ui/uitestapp.h"

namespace {

std::string Rgb(const wxColour& c) {
  return c.IsOk() ? std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," + std::to_string(c.Blue())
                  : "unset";
}

// What one look made of the windows.
struct T_SEEN_LOOK {
  std::string panelBack, innerBack, labelText, disabledLabelText, editBack, readOnlyEditBack, groupText;
  std::string ownLabelText;     // a label whose code chose red
  bool bOutsideKeepsOwn = false;  // a panel outside every docking dialog keeps the toolkit's colour
  std::string activeTabText, inactiveTabText;
  std::vector<int> fixImages;   // normal, checked, disabled
};

// Windows added to the toolbox pane after it was made: the idle-time pass colours them too.
struct T_PROBES {
  wxPanel* inner = nullptr;
  wxStaticText* label = nullptr;
  wxStaticText* disabledLabel = nullptr;
  wxStaticText* ownLabel = nullptr;
  wxTextCtrl* edit = nullptr;
  wxTextCtrl* readOnlyEdit = nullptr;
  wxStaticBox* group = nullptr;
  wxPanel* outside = nullptr;
  CFixSnapButton* fix = nullptr;
};

wxWindow* ToolBoxPanel() {
  CMainFrameWnd* host = CMainFrameWnd::Get();
  if (!host) return nullptr;
  const wxAuiPaneInfo& pane = host->GetAuiManager().GetPane(wxString::Format("pane%u", kToolBoxID));
  return pane.IsOk() ? pane.window : nullptr;
}

T_SEEN_LOOK Read(const T_PROBES& p) {
  T_SEEN_LOOK s;
  s.panelBack = ToolBoxPanel() && ToolBoxPanel()->UseBackgroundColour() ? Rgb(ToolBoxPanel()->GetBackgroundColour())
                                                                       : "unset";
  s.innerBack = Rgb(p.inner->GetBackgroundColour());
  s.labelText = Rgb(p.label->GetForegroundColour());
  s.disabledLabelText = Rgb(p.disabledLabel->GetForegroundColour());
  s.editBack = Rgb(p.edit->GetBackgroundColour());
  s.readOnlyEditBack = Rgb(p.readOnlyEdit->GetBackgroundColour());
  s.groupText = Rgb(p.group->GetForegroundColour());
  s.ownLabelText = Rgb(p.ownLabel->GetForegroundColour());
  ApplyLookToWindow(p.outside);
  s.bOutsideKeepsOwn = !p.outside->UseBackgroundColour();
  s.activeTabText = Rgb(COvraTabArt::GetTextColour(true, false));
  s.inactiveTabText = Rgb(COvraTabArt::GetTextColour(false, false));
  s.fixImages.push_back(p.fix->GetImageIndex());
  p.fix->SetValue(true);
  s.fixImages.push_back(p.fix->GetImageIndex());
  p.fix->Disable();
  s.fixImages.push_back(p.fix->GetImageIndex());
  p.fix->Enable();
  p.fix->SetValue(false);
  return s;
}

}  // namespace

TEST(StyleLooks, DockingDialogsTabsAndTheFixSnapButtonFollowTheChosenLook) {
  CUiTestProgram program("calyra-ui-test-styles");
  COvraApp app;
  CDBLib::SetUseOldSkin(FALSE);
  ASSERT_TRUE(program.Start());

  T_PROBES probes;
  std::vector<T_SEEN_LOOK> seen;
  int nStyledBooks = 0;
  int nBooks = 0;
  // A styled tab group's strip height and a tab's width, as its art measures them with its own
  // fonts and then with larger ones (the measures of texts are kept by font).
  struct T_TAB_MEASURES {
    int nStrip = 0, nBigStrip = 0;
    int nWidth = 0, nBigWidth = 0;
  } tabs;

  wxTimer make;
  make.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxWindow* panel = ToolBoxPanel();
    CMainFrameWnd* host = CMainFrameWnd::Get();
    if (!panel || !host) return;
    probes.inner = new wxPanel(panel, wxID_ANY);
    probes.label = new wxStaticText(probes.inner, wxID_ANY, "label");
    probes.disabledLabel = new wxStaticText(probes.inner, wxID_ANY, "disabled");
    probes.disabledLabel->Disable();
    probes.ownLabel = new wxStaticText(probes.inner, wxID_ANY, "own");
    probes.ownLabel->SetForegroundColour(*wxRED);
    probes.edit = new wxTextCtrl(probes.inner, wxID_ANY, "edit");
    probes.readOnlyEdit = new wxTextCtrl(probes.inner, wxID_ANY, "read only", wxDefaultPosition, wxDefaultSize,
                                         wxTE_READONLY);
    probes.group = new wxStaticBox(probes.inner, wxID_ANY, "group");
    probes.outside = new wxPanel(host, wxID_ANY);
    probes.outside->Hide();
    auto* status = dynamic_cast<CStatusBarWnd*>(host->GetStatusBar());
    probes.fix = new CFixSnapButton(status ? static_cast<wxWindow*>(status->GetDivideSnapSlot()) : host, wxID_ANY);
    // The panes' tab groups (the documents' notebook is not one).
    for (wxWindow* w : host->GetChildren())
      if (auto* book = wxDynamicCast(w, wxAuiNotebook); book && book != host->GetNotebook()) {
        ++nBooks;
        if (!dynamic_cast<COvraTabArt*>(book->GetArtProvider())) continue;
        ++nStyledBooks;
        if (tabs.nStrip) continue;
        std::unique_ptr<wxAuiTabArt> art(book->GetArtProvider()->Clone());
        wxAuiNotebookPageArray pages;
        pages.Add(wxAuiNotebookPage());
        tabs.nStrip = art->GetBestTabCtrlSize(book, pages, wxDefaultSize);
        wxClientDC dc(book);
        int nExtent = 0;
        tabs.nWidth = art->GetTabSize(dc, book, "Members", wxBitmapBundle(), false, 0, &nExtent).x;
        wxFont big = book->GetFont();
        big.SetPointSize(big.GetPointSize() * 3);
        art->SetSelectedFont(big);
        art->SetNormalFont(big);
        tabs.nBigStrip = art->GetBestTabCtrlSize(book, pages, wxDefaultSize);
        tabs.nBigWidth = art->GetTabSize(dc, book, "Members", wxBitmapBundle(), false, 0, &nExtent).x;
      }
  });
  make.StartOnce(1500);

  wxTimer first;
  first.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (!probes.inner) return;
    // The probes take the look at the next idle time: a busy first start may not have had one yet.
    wxTheApp->ProcessIdle();
    seen.push_back(Read(probes));
    // The old skin: the classic manager and its style library.
    CDBLib::SetUseOldSkin(TRUE);
    if (CMainFrame* frame = CMainFrame::Get()) frame->OnApplicationLook(kDefaultAppLook);
    seen.push_back(Read(probes));
    CDBLib::SetUseOldSkin(FALSE);
    if (CMainFrame* frame = CMainFrame::Get()) frame->OnApplicationLook(kDefaultAppLook);
    seen.push_back(Read(probes));
  });
  first.StartOnce(2500);

  wxTimer close;
  close.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
  });
  close.StartOnce(3500);
  EXPECT_EQ(program.RunUntilExit(), 0);
  CDBLib::ResetUseOldSkin();

  ASSERT_EQ(seen.size(), 3u);
  struct Expected {
    const char* name;
    const char* back;
    const char* text;
    const char* disabled;
    const char* readOnly;
    const char* inactiveTab;
  };
  // The standard look's and the classic look's style texts.
  const Expected standard{"standard", "245,246,247", "30,31,36", "159,160,162", "250,250,251", "116,117,120"};
  const Expected classic{"classic", "236,233,216", "0,0,0", "141,139,129", "245,244,235", "94,93,86"};
  const Expected* expected[] = {&standard, &classic, &standard};
  for (size_t i = 0; i < seen.size(); ++i) {
    const T_SEEN_LOOK& s = seen[i];
    const Expected& e = *expected[i];
    SCOPED_TRACE(std::string(e.name) + " " + std::to_string(i));
    EXPECT_EQ(s.panelBack, e.back);
    EXPECT_EQ(s.innerBack, e.back);
    EXPECT_EQ(s.labelText, e.text);
    EXPECT_EQ(s.disabledLabelText, e.disabled);
    EXPECT_EQ(s.editBack, "255,255,255");
    EXPECT_EQ(s.readOnlyEditBack, e.readOnly);
    EXPECT_EQ(s.groupText, e.text);
    EXPECT_EQ(s.ownLabelText, "255,0,0");
    EXPECT_TRUE(s.bOutsideKeepsOwn);
    EXPECT_EQ(s.activeTabText, e.text);
    EXPECT_EQ(s.inactiveTabText, e.inactiveTab);
    EXPECT_EQ(s.fixImages, (std::vector<int>{0, 3, 5}));
  }
  EXPECT_GT(nBooks, 0);
  EXPECT_EQ(nStyledBooks, nBooks);
  EXPECT_GT(tabs.nStrip, 2);
  EXPECT_GT(tabs.nWidth, 0);
  EXPECT_GT(tabs.nBigStrip, tabs.nStrip);
  EXPECT_GT(tabs.nBigWidth, tabs.nWidth);
}
