// The start page under a real X server: the offline page lists the pinned and recent models
// with their pictures, and its "new" link makes a model and closes the page.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/timer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/registry.h"
#include "platform/ui/mainframewnd.h"
#include "src/app/imagefileinfo.h"
#include "src/app/ovraapp.h"
#include "src/app/ui/startpagewnd.h"
#include "src/frame/viewclasses.h"
#include "ui/uitestapp.h"

namespace {

namespace fs = std::filesystem;

// Model files, the cache folder and the pins in a folder of the test.
class StartPageFiles {
 public:
  StartPageFiles() : m_root(UiTestFolder("calyra-ui-startpage")) {
    fs::remove_all(m_root);
    fs::create_directories(m_root / "cache");
    if (const char* old = std::getenv("XDG_CACHE_HOME")) m_oldCache = old;
    setenv("XDG_CACHE_HOME", (m_root / "cache").c_str(), 1);
  }
  ~StartPageFiles() {
    if (m_oldCache.empty())
      unsetenv("XDG_CACHE_HOME");
    else
      setenv("XDG_CACHE_HOME", m_oldCache.c_str(), 1);
    fs::remove_all(m_root);
  }

  // A model file with the program's no-preview picture as its own preview when asked.
  std::string Model(const std::string& name, bool withPicture) {
    const fs::path p = m_root / name;
    std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
    file << "model";
    if (withPicture) {
      std::ifstream png(fs::path(CALYRA_BINARY_DIR) / "html" / "images" / "no_preview.png", std::ios::binary);
      std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
      auto old = CImageFileInfo::SetSnapshotSource([bytes] { return bytes; });
      CImageFileInfo::Instance()->AppendPreview(file);
      CImageFileInfo::SetSnapshotSource(std::move(old));
    }
    return p.string();
  }

 private:
  fs::path m_root;
  std::string m_oldCache;
};

// The page's list as the page shows it: path, kind and the loaded picture's width per entry.
// What the last try saw goes to `seen`, for the report when the list never comes.
nlohmann::json ListedEntries(std::string* seen = nullptr) {
  auto* wnd = dynamic_cast<CStartPageWnd*>(g_pStartPageView);
  if (!wnd) {
    if (seen) *seen = "no start page window";
    return nlohmann::json::array();
  }
  std::string out, error;
  const std::string script =
      "JSON.stringify(Array.from(document.querySelectorAll('.entry')).map(function (e) {"
      " var img = e.querySelector('img');"
      " return [e.getAttribute('data-path'), e.getAttribute('data-kind'), img.complete ? img.naturalWidth : -1]; }))";
  const bool ran = wnd->RunScript(script, &out, &error);
  if (seen)
    *seen = "url " + std::string(wnd->GetWebView()->GetCurrentURL().utf8_str()) +
            (wnd->GetWebView()->IsBusy() ? ", loading" : ", loaded") +
            (ran ? ", script gave " + out : ", script failed: " + error);
  if (!ran) return nlohmann::json::array();
  const auto j = nlohmann::json::parse(out, nullptr, false);
  return j.is_array() ? j : nlohmann::json::array();
}

TEST(StartPage, TheOfflinePageListsTwoPinsThenARecentModelWithItsPicture) {
  CUiTestProgram program("calyra-ui-startpage-list");
  StartPageFiles files;
  const std::string pin1 = files.Model("pin one.tvlq", false);
  const std::string pin2 = files.Model("pin'two\".tvlq", false);
  const std::string recent = files.Model("recent.tvlq", true);
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\Fix List", "Fix1", pin1);
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\Fix List", "Fix2", pin2);
  CRegistry::WriteProfileStringW("Software\\VELOR\\Calyra\\Recent File List", "File1", recent);

  COvraApp app;
  ASSERT_TRUE(program.Start());

  nlohmann::json listed = nlohmann::json::array();
  std::string seen;
  wxTimer poll;
  int polls = 0;
  bool busy = false;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // A script waits for its answer in a nested event loop, where this timer fires again: one
    // poll at a time.
    if (busy) return;
    busy = true;
    listed = ListedEntries(&seen);
    const bool done = listed.size() == 3 && listed[2][2].is_number() && listed[2][2].get<int>() > 0;
    // The web view can take long to load its page on a busy machine: up to 80 s.
    if (done || ++polls > 400) {
      poll.Stop();
      if (CMainFrameWnd* w = CMainFrameWnd::Get()) w->Close();
    }
    busy = false;
  });
  poll.Start(200);
  EXPECT_EQ(program.RunUntilExit(90000), 0);

  ASSERT_EQ(listed.size(), 3u) << listed.dump() << " after " << polls << " polls; " << seen;
  EXPECT_EQ(listed[0][0], pin1);
  EXPECT_EQ(listed[0][1], "fix");
  EXPECT_EQ(listed[1][0], pin2);
  EXPECT_EQ(listed[1][1], "fix");
  EXPECT_EQ(listed[2][0], recent);
  EXPECT_EQ(listed[2][1], "nonfix");
  EXPECT_EQ(listed[2][2], 160) << "the recent model's picture is shown";
  EXPECT_EQ(listed[0][2], 160) << "a model without a picture shows the no-preview picture";
}

TEST(StartPage, TheNewLinkMakesAModelAndClosesThePage) {
  CUiTestProgram program("calyra-ui-startpage-new");
  StartPageFiles files;
  COvraApp app;
  ASSERT_TRUE(program.Start());

  bool clicked = false;
  bool pageGone = false;
  size_t pages = 0;
  wxTimer poll;
  int polls = 0;
  int lastClick = -100;
  bool busy = false;
  poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    // A script waits for its answer in a nested event loop, where this timer fires again: one
    // poll at a time.
    if (busy) return;
    busy = true;
    ++polls;
    CMainFrameWnd* w = CMainFrameWnd::Get();
    auto* wnd = dynamic_cast<CStartPageWnd*>(g_pStartPageView);
    if (clicked && !wnd && w && w->GetNotebook()->GetPageCount() >= 2) {
      pageGone = true;
    } else if (wnd && !wnd->GetWebView()->IsBusy() && polls - lastClick > 25) {
      // A click lost to the page being loaded anew is repeated after a while; the click comes
      // after the script that asks for it has returned.
      std::string found;
      if (wnd->RunScript("document.getElementById('new') !== null", &found, nullptr) && found == "true" &&
          wnd->RunScript("setTimeout(function () { document.getElementById('new').click(); }, 500); true", nullptr,
                         nullptr)) {
        clicked = true;
        lastClick = polls;
      }
    }
    if (pageGone || polls > 100) {
      poll.Stop();
      if (w) pages = w->GetNotebook()->GetPageCount();
      if (w) w->Close();
    }
    busy = false;
  });
  poll.Start(200);
  EXPECT_EQ(program.RunUntilExit(), 0);

  EXPECT_TRUE(clicked);
  EXPECT_TRUE(pageGone);
  EXPECT_EQ(pages, 2u);  // the model's two views, no start page
}

}  // namespace
