// The model document base, its controllers and the library helpers.
#include "platform/db/dbdoc.h"

#include <gtest/gtest.h>

#include "dbtesthelpers.h"
#include "platform/db/dblib.h"
#include "platform/db/results/postresults.h"

namespace {
// Drives a document and its controllers through their public calls and checks the state they leave
// behind. The current document is one process-wide pointer and the restart flag is static too, so
// tests that touch them must leave them as they found them. Selection and dialog tests look at
// what the registries hold, and at what their callbacks hear, after each change. RecordingView
// keeps the hint codes it is sent, so a test can tell a view that was skipped from one that was
// told.
struct RecordingView : CView {
  void OnUpdate(CView*, long lHint, CObject*) override { codes.push_back(lHint); }
  std::vector<long> codes;
};
}  // namespace

TEST(DBDoc, TheCurrentDocumentIsSetByNewAndClearedWhenItGoes) {
  {
    CDBDoc first;
    EXPECT_NE(CDBDoc::m_pDBDoc, &first) << "made is not yet current";
    ASSERT_TRUE(first.OnNewDocument());
    EXPECT_EQ(CDBDoc::m_pDBDoc, &first);
    {
      CDBDoc second;
      ASSERT_TRUE(second.OnNewDocument());
      EXPECT_EQ(CDBDoc::m_pDBDoc, &second);
    }
    // The pointer does not fall back to the first document, although that one is still alive; only
    // another OnNewDocument makes it current again.
    EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
    ASSERT_TRUE(first.OnNewDocument());
  }
  EXPECT_EQ(CDBDoc::m_pDBDoc, nullptr);
}

TEST(DBDoc, UpdateAllViewsReachesTheViewsButTheSenderAndEveryConnector) {
  CDBDoc doc;
  RecordingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  RecordingConnector bus;
  T_UPDATE_UNDOCODES hint;
  // View a is the sender and is left out. The connector was never handed to the document:
  // constructing it is enough for it to hear the broadcast.
  doc.UpdateAllViews(&a, UPDATE_DISPLAY_OPTIONS, &hint);
  EXPECT_TRUE(a.codes.empty());
  EXPECT_EQ(b.codes, std::vector<long>{UPDATE_DISPLAY_OPTIONS});
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].code, UPDATE_DISPLAY_OPTIONS);
  // The views are declared after the document and so are destroyed before it; they are taken out
  // while they still exist.
  doc.RemoveView(&a);
  doc.RemoveView(&b);
}

TEST(DBDoc, ANewDocumentHoldsOnlyTheBaseOfAModelInModellingMode) {
  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  BuildSmallModel(*db);
  // Records, selection, results and mode are all changed first, since the checks after the second
  // OnNewDocument would prove nothing on a fresh document.
  doc.GetViewCtrl()->Select(CViewCtrl::SEL_MEMB, 2);
  ASSERT_TRUE(postresults::GiveStaticResults(doc.GetMDBCtrl()->GetDBPost()));
  ASSERT_TRUE(doc.GetPostCtrl()->IsPostEnable());
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));

  ASSERT_TRUE(doc.OnNewDocument());
  // The database pointer was taken before the second OnNewDocument: the same object is emptied,
  // not replaced.
  EXPECT_EQ(db->GetClassPont()->GetCount(), 0u);
  EXPECT_EQ(db->GetClassMemb()->GetCount(), 0u);
  // Module 1, plan 1 and the base story, which is current.
  EXPECT_TRUE(db->GetTable<CClassMdul>()->Exist(1));
  EXPECT_TRUE(db->GetTable<CClassPlan>()->Exist(1));
  std::vector<UINT> stories;
  db->GetClassStor()->GetKeyList(stories);
  EXPECT_EQ(stories, std::vector<UINT>{CClassStor::kFirstStoryKey});
  EXPECT_EQ(db->GetClassStor()->GetCurStor(), CClassStor::kFirstStoryKey);
  EXPECT_EQ(db->GetUndoCtrl()->GetUndoCount(), 0);
  EXPECT_TRUE(doc.GetViewCtrl()->IsEmpty());
  EXPECT_FALSE(doc.GetPostCtrl()->IsPostEnable());
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_TRUE(doc.GetMDBCtrl()->IsDBMain());
  EXPECT_FALSE(doc.IsModified());
}

TEST(DBDoc, TheModeChoosesTheCurrentDatabase) {
  CDBDoc doc;
  CMDBCtrl* mdb = doc.GetMDBCtrl();
  EXPECT_TRUE(doc.IsPreMode());
  EXPECT_EQ(mdb->GetCurrentDB(), mdb->GetDB());
  ASSERT_TRUE(doc.SetMode(CDBDoc::MODE_POST));
  EXPECT_TRUE(doc.IsPostMode());
  EXPECT_FALSE(doc.IsPreMode());
  EXPECT_EQ(mdb->GetCurrentDB(), mdb->GetDBPost());
  EXPECT_FALSE(mdb->IsDBMain());
  // A refused mode returns FALSE and leaves the earlier mode in force.
  EXPECT_FALSE(doc.SetMode(15));
  EXPECT_TRUE(doc.IsPostMode());
  // A database that is neither of the controller's own is refused, and the current one stays.
  DB_CDataBase stranger;
  EXPECT_FALSE(mdb->SetCurrentDB(&stranger));
  EXPECT_EQ(mdb->GetCurrentDB(), mdb->GetDBPost());
}

TEST(DBDoc, SelectionKeepsSelectionOrderAndTellsWhenItIsEmptied) {
  CViewCtrl sel;
  std::vector<std::pair<CView*, BOOL>> told;
  sel.SetChangedHandler([&](CView* v, BOOL redraw) { told.emplace_back(v, redraw); });
  EXPECT_TRUE(sel.Select(CViewCtrl::SEL_MEMB, 9));
  EXPECT_TRUE(sel.Select(CViewCtrl::SEL_MEMB, 3));
  // Select answers whether the selection changed, so a key selected twice gives FALSE and keeps
  // its first place.
  EXPECT_FALSE(sel.Select(CViewCtrl::SEL_MEMB, 9)) << "already selected";
  EXPECT_TRUE(sel.Select(CViewCtrl::SEL_PONT, 3));
  std::vector<UINT> keys;
  sel.GetAllSelectedMemb(keys);
  EXPECT_EQ(keys, (std::vector<UINT>{9, 3}));
  EXPECT_TRUE(sel.IsSelected(CViewCtrl::SEL_PONT, 3));
  EXPECT_FALSE(sel.IsSelected(CViewCtrl::SEL_PONT, 9));
  // With FALSE as third argument Select takes the key out; 9, 3 becomes 3.
  EXPECT_TRUE(sel.Select(CViewCtrl::SEL_MEMB, 9, FALSE));
  sel.GetAllSelectedMemb(keys);
  EXPECT_EQ(keys, std::vector<UINT>{3});

  RecordingView view;
  told.clear();
  sel.UnselectAll(&view, FALSE);
  EXPECT_TRUE(sel.IsEmpty());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, &view);
  EXPECT_EQ(told[0].second, FALSE);
  sel.UnselectAll(nullptr, TRUE);
  EXPECT_EQ(told.size(), 1u) << "nothing to empty, nothing to tell";
}

TEST(DBDoc, ModelessDialogsAreFoundByIdWhileRegistered) {
  CDBDoc doc;
  CDlgModelessMgr* dlgs = doc.GetDlgCtrl();
  int dialog = 0;
  EXPECT_EQ(dlgs->GetDlg(16262), nullptr);
  dlgs->Register(16262, &dialog);
  EXPECT_EQ(dlgs->GetDlg(16262), &dialog);
  dlgs->Remove(16262);
  EXPECT_EQ(dlgs->GetDlg(16262), nullptr);
}

TEST(DBDoc, DestroyingAllModelessDialogsClosesEachOnceAndKeepsOneThatRegistersAgain) {
  CDBDoc doc;
  CDlgModelessMgr* dlgs = doc.GetDlgCtrl();
  int a = 0, b = 0, c = 0;
  std::vector<UINT> closed;
  dlgs->Register(709, &a, [&] { closed.push_back(709); });
  // This handler changes the registry while it is being emptied, which must neither skip a dialog
  // nor close one twice.
  dlgs->Register(759, &b, [&] {
    closed.push_back(759);
    dlgs->Remove(759);  // a dialog that leaves the registry as it closes
  });
  dlgs->Register(430, &c);  // registered without a way to close it
  dlgs->DestroyAllModelessDlg();
  EXPECT_EQ(closed, (std::vector<UINT>{709, 759}));
  EXPECT_EQ(dlgs->GetCount(), 0u);

  // A dialog registered by a handler must outlive the call, so the registry cannot simply be
  // cleared after the handlers have run.
  dlgs->Register(709, &a, [&] { dlgs->Register(14156, &c); });
  dlgs->DestroyAllModelessDlg();
  EXPECT_EQ(dlgs->GetDlg(14156), &c);
  EXPECT_EQ(dlgs->GetCount(), 1u);
}

TEST(DBLib, MakeFileNameWithNewExtReplacesOnlyTheLastExtension) {
  struct {
    const char* path;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"/m/model.tvlq", "hqv", "/m/model.hqv"},
      {"/m/model.tvlq", ".hqv", "/m/model.hqv"},
      {"/m/model", "hqv", "/m/model.hqv"},
      {"/m/a.b.tvlq", "bak", "/m/a.b.bak"},
      {"/m.v1/model", ".hqv", "/m.v1/model.hqv"},
      {"/m/.model", "hqv", "/m/.model.hqv"},
      {"model.tvlq", "", "model"},
      {"모델.tvlq", "vqz", "모델.vqz"},
  };
  // A dot in a folder name or at the start of the file name begins no extension, and an empty
  // extension removes the dot as well.
  for (const auto& c : cases) EXPECT_EQ(CDBLib::MakeFileNameWithNewExt(c.path, c.ext), c.expected) << c.path;
}

TEST(DBLib, ARestartRequestIsKeptUntilChanged) {
  EXPECT_EQ(CDBLib::Restart(), 0);
  CDBLib::SetRestart(1);
  EXPECT_EQ(CDBLib::Restart(), 1);
  // The flag outlives the test, so it is put back to 0.
  CDBLib::SetRestart(0);
  std::string version = "1.0";
  CDBLib::GetProdVersionText(version);
  EXPECT_EQ(version, "1.0");
}
