// The model-check tree on an in-memory tree over a new model whose check settings switch on
// items 28, 29, 39, 71 and 72: checker results (a result fixture with static results) where 28
// passed, 29 failed, 71 and 135 passed and 72 has no results. The main window's commands, the
// message boxes, the requests to show the bar and the HTML dialogs' windows are recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/registry.h"
#include "platform/base/testenv.h"
#include "platform/base/wndmsg.h"
#include "platform/db/classchek.h"
#include "platform/db/database.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/trees/checkerworksctrl.h"
#include "src/trees/chkhtmlresultdlg.h"
#include "tests/platform/db/results/fixturetext.h"
#include "tests/shippedcatalogue.h"
#include "tests/trees/grouptreefixture.h"

namespace checktreetest {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The results of the fixture's checker run.
inline const char* kCheckerResults = R"({"PCHKR": [
    {"key": 28, "available": true, "noGood": false},
    {"key": 29, "available": true, "noGood": true},
    {"key": 71, "available": true, "noGood": false},
    {"key": 72, "available": false, "noGood": false},
    {"key": 135, "available": true, "noGood": false}]})";

// A window of an HTML dialog: the addresses it showed.
struct FakeHtmlWnd : IChkHTMLResultWnd {
  std::vector<std::string>* pLog;
  explicit FakeHtmlWnd(std::vector<std::string>* log) : pLog(log) {}
  void ShowAddress(const std::string& strURL, int) override { pLog->push_back(strURL); }
};

class CheckTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("calyra-checktree-test-" + std::to_string(getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir / "config");
    setenv("XDG_CONFIG_HOME", (m_dir / "config").c_str(), 1);
    CRegistry::Reload();
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    CProduct::SetProgramPathForTest(fs::path(CALYRA_SOURCE_DIR) / "templates");
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    T_CHEK_D settings;
    for (UINT nCode : {28u, 29u, 39u, 71u, 72u}) settings.SetSwitch(nCode, 1);
    ASSERT_TRUE(db->GetTable<CClassChek>()->TR_Add(CClassChek::kRecordKey, settings));
    app.m_pMainWnd = &frame;
    CMsgQueue::Clear();
    CCheckerWorksCtrl::SetShowCheckerBarHandler([this](BOOL bShow, BOOL bForce) {
      bars.push_back(std::to_string(bShow) + "," + std::to_string(bForce));
    });
    m_oldModal = SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      if (answers.empty()) return ModalResult{IDCANCEL, {}, {}};
      const int code = answers.front();
      answers.pop_front();
      return ModalResult{code, {}, {}};
    });
    CChkHTMLResultDlg::SetWindowMaker([this](CChkHTMLResultDlg& dlg) -> std::unique_ptr<IChkHTMLResultWnd> {
      dialogs.push_back(&dlg);
      shown.emplace_back(std::make_unique<std::vector<std::string>>());
      return std::make_unique<FakeHtmlWnd>(shown.back().get());
    });
    tree.SetTreeKit(&kit);
    tree.AttachDocument(1);
    tree.OnCreate();
  }
  void TearDown() override {
    tree.SetTreeKit(nullptr);
    CChkHTMLResultDlg::SetWindowMaker(nullptr);
    SetModalHandler(m_oldModal);
    CCheckerWorksCtrl::SetShowCheckerBarHandler(nullptr);
    CMsgQueue::Clear();
    app.m_pMainWnd = nullptr;
    CProduct::SetProgramPathForTest({});
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
    fs::remove_all(m_dir);
  }

  // Loads the checker results (with static results) and reloads the tree.
  void LoadResults() {
    fixturetext::Load(*doc.GetMDBCtrl(), fixturetext::Fixture(R"(["static", "checker"])", kCheckerResults));
    Reload();
  }
  void Reload() { tree.OnUpdate(nullptr, UPDATE_FULL_RELOAD, nullptr); }
  // The categories with their items: "1202: 28 29".
  Strings Outline() const {
    Strings out;
    const HTREEITEM hRoot = kit.GetRootItem();
    for (HTREEITEM hCat = kit.GetChildItem(hRoot); hCat; hCat = kit.GetNextSiblingItem(hCat)) {
      std::string line = std::to_string(kit.GetItemData(hCat)) + ":";
      for (HTREEITEM h = kit.GetChildItem(hCat); h; h = kit.GetNextSiblingItem(h))
        line += " " + std::to_string(kit.GetItemData(h));
      out.push_back(line);
    }
    return out;
  }
  HTREEITEM FindCode(UINT nCode) const {
    const HTREEITEM hRoot = kit.GetRootItem();
    if (nCode == CheckCode::ROOT) return hRoot;
    for (HTREEITEM h = kit.GetChildItem(hRoot); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemData(h) == nCode) return h;
    return 0;
  }
  void Select(UINT nCode) {
    kit.DeselectAllItems();
    if (HTREEITEM h = FindCode(nCode)) kit.SelectItem(h, true);
  }
  // A double-click on the item, and the posts it made delivered.
  void DoubleClick(UINT nCode) {
    Select(nCode);
    tree.OnDblclk();
    CMsgQueue::Pump();
  }
  // Saves the model as <folder>/<name>.tvlq.
  std::string SaveAs(const fs::path& folder, const std::string& name) {
    fs::create_directories(folder);
    const std::string path = (folder / (name + ".tvlq")).string();
    EXPECT_TRUE(doc.OnSaveDocument(path));
    doc.SetPathName(path, false);
    return path;
  }
  // The addresses every dialog window showed, one list per window.
  std::vector<Strings> Shown() const {
    std::vector<Strings> out;
    for (const auto& p : shown) out.push_back(*p);
    return out;
  }

  fs::path m_dir;
  CDBDoc doc;
  DB_CDataBase* db = nullptr;
  CMemTreeKit kit;
  CCheckerWorksCtrl tree;
  CWinApp app;
  grouptreetest::CommandFrame frame;
  Strings bars;  // "show,force" of each request to show or hide the bar
  std::vector<ModalRequest> requests;
  std::deque<int> answers;
  std::vector<CChkHTMLResultDlg*> dialogs;  // the dialog of each window made, in order
  std::vector<std::unique_ptr<std::vector<std::string>>> shown;
  ModalHandler m_oldModal;
};

}  // namespace checktreetest
