// The figure and design trees on in-memory trees over a new model of three stories above the
// base (the second holding a crane girder) with its figure generator: the message lines, the
// modal requests and the programs started recorded.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/process.h"
#include "platform/base/testenv.h"
#include "platform/base/usagecounter.h"
#include "platform/db/classmemb.h"
#include "platform/db/classstor.h"
#include "platform/db/database.h"
#include "platform/db/dbcommand.h"
#include "platform/db/dbdoc.h"
#include "platform/db/mdbctrl.h"
#include "src/graphic/wqmfigure.h"
#include "src/worktree/treekit.h"
#include "tests/platform/db/results/postresults.h"
#include "tests/recorders.h"
#include "tests/shippedcatalogue.h"

namespace figuretreetest {

// Goes through the loader that SetUp installs and TearDown removes, so call it from a running test
// and not from a static initialiser.
inline std::string T(const char* key) { return CMsgDll::pfuncLoadStr(key); }

// A tree that scrolls back to the top when it is emptied, as the toolkit's does.
class ScrollingTreeKit : public CMemTreeKit {
 public:
  // The reset to row 0 exposes a rebuild that forgets to restore the user's scroll position.
  void DeleteAllItems() override {
    CMemTreeKit::DeleteAllItems();
    SetFirstVisibleRow(0);
  }
};

class FigureTreeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
    ASSERT_TRUE(doc.OnNewDocument());
    db = doc.GetMDBCtrl()->GetDB();
    {
      // The guard covers all the adds, and its block closes the command before a test begins its
      // own.
      CDBCommandGuard step(db, "fixture");
      // The stories are added out of key order, so code that relies on the order of insertion
      // shows up.
      AddStory(200003, "3F", 1);
      AddStory(200001, "1F", 1);
      AddStory(200002, "2F", 1);
      T_MEMB_D girder;
      girder.nMembType = 231;
      // Ties the girder to the story 2F through its key, so the two numbers must stay equal.
      girder.nStorK = 200002;
      db->GetClassMemb()->PrivateAdd(1, girder);
    }
    CMsgPrinter::SetPrinter(&printer);
    IUsageCounter::Reset();
    // The handler captures this fixture, so TearDown has to put the old one back before the
    // fixture goes.
    m_old = SetModalHandler([this](const ModalRequest& req) {
      requests.push_back(req);
      // Without a queued answer a request counts as cancelled. A test that needs another result
      // must push it before the call that asks.
      if (answers.empty()) return ModalResult{IDCANCEL, {}, {}};
      ModalResult r = answers.front();
      answers.pop_front();
      return r;
    });
    // Reports success without starting anything. The argument list is kept for the test to check.
    calyra::SetProcessStarterForTest([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    calyra::SetProcessStarterForTest(nullptr);
    SetModalHandler(m_old);
    CMsgPrinter::SetPrinter(nullptr);
    CTestEnvMgr::Reset();
    // This is static state that outlives the fixture, so it is emptied to keep one test's stories
    // out of the next.
    CWQMFigure::StoryIndex = {};
    CMsgDll::SetLoadStrFunc(nullptr);
    CMsgDll::LoadCatalogue("");
  }
  void AddStory(UINT nKey, const std::string& name, double dHeight) {
    T_STOR_D s;
    s.strName = name;
    s.dHeight = dHeight;
    db->GetClassStor()->PrivateAdd(nKey, s);
  }
  // A failed ASSERT here leaves only this helper. The calling test goes on, with the failure
  // recorded.
  void GiveResults() { ASSERT_TRUE(postresults::GiveStaticResults(doc.GetMDBCtrl()->GetDBPost())); }

  // Walks the whole tree in item order and returns the first match, so a second item with the same
  // text is not reached. Returns 0 when nothing matches.
  HTREEITEM Find(const std::string& text) const {
    for (HTREEITEM h = kit.GetRootItem(); h; h = kit.GetNextItemInOrder(h))
      if (kit.GetItemText(h) == text) return h;
    return 0;
  }
  // Selection and caret are set separately. Deselecting first makes h the only selected item.
  void Select(HTREEITEM h) {
    kit.DeselectAllItems();
    kit.SelectItem(h, true);
    kit.SetCaretItem(h);
  }
  // The direct children's texts of an item.
  std::vector<std::string> Children(HTREEITEM hParent) const {
    std::vector<std::string> out;
    for (HTREEITEM h = kit.GetChildItem(hParent); h; h = kit.GetNextSiblingItem(h)) out.push_back(kit.GetItemText(h));
    return out;
  }

  CDBDoc doc;
  // Points into doc, and is null until SetUp has opened the new document.
  DB_CDataBase* db = nullptr;
  CWQMFigure figure;
  ScrollingTreeKit kit;
  RecPrinter printer;
  std::vector<ModalRequest> requests;
  std::deque<ModalResult> answers;
  std::vector<std::vector<std::string>> started;
  ModalHandler m_old;
};

using Strings = std::vector<std::string>;

}  // namespace figuretreetest
