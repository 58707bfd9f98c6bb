// The model digest: what changes it, what does not, and when the document's cache is renewed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/classdsgnattrs.h"
#include "platform/db/classmgrp.h"
#include "platform/db/classprel.h"
#include "runfixture.h"

using namespace runtest;

namespace {

// The first test computes the digest straight from the database; the second reads it through the
// document's run controller, where it is cached.
class ModelDigestTest : public RunFixture {};

TEST_F(ModelDigestTest, OnlyAnalysisRelevantTablesCount) {
  struct Case {
    const char* name;
    std::function<void(DB_CDataBase*)> change;
    bool bChanges;
  };
  // What counts is decided by field as well as by table: a new section in T_MEMB_D changes the
  // digest, a new name in the same record does not.
  const Case cases[] = {
      {"member section", [](DB_CDataBase* db) {
         // Works on a copy of the stored record and hands it back through PrivateModify, so that
         // the change belongs to the open step and can be undone.
         T_MEMB_D m = *db->GetClassMemb()->Find(1);
         m.nSectK = 9;
         db->GetClassMemb()->PrivateModify(1, m);
       }, true},
      {"new member", [](DB_CDataBase* db) { db->GetClassMemb()->PrivateAdd(2, T_MEMB_D{}); }, true},
      {"member group", [](DB_CDataBase* db) {
         T_MGRP_D g;
         g.strName = "G";
         db->GetTable<CClassMgrp>()->PrivateAdd(1, g);
       }, false},
      {"user group", [](DB_CDataBase* db) {
         T_UGRP_D g;
         g.strName = "U";
         db->GetTable<CClassUgrp>()->PrivateAdd(1, g);
       }, false},
      {"relation", [](DB_CDataBase* db) { db->GetTable<CClassPrel>()->PrivateAdd(1, T_PREL_D{}); }, false},
      {"member name", [](DB_CDataBase* db) {
         T_MEMB_D m = *db->GetClassMemb()->Find(1);
         m.strName = "B1";
         db->GetClassMemb()->PrivateModify(1, m);
       }, false},
      {"design variable", [](DB_CDataBase* db) { db->GetTable<CClassMrft>()->PrivateAdd(1, T_MRFT_D{1, 0.3}); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
    const std::uint64_t before = CModelDigest::Compute(*db);
    {
      // The inner scope ends the step before the digest is computed and Undo is called.
      CDBCommandGuard step(db, c.name);
      c.change(db);
    }
    EXPECT_EQ(CModelDigest::Compute(*db) != before, c.bChanges);
    // Besides checking that the digest returns to its old value, this restores the model for the
    // next row.
    ASSERT_TRUE(db->GetUndoCtrl()->Undo());
    EXPECT_EQ(CModelDigest::Compute(*db), before);
  }
}

TEST_F(ModelDigestTest, DocumentCacheRenewsOnCommitUndoAndRedo) {
  CModelDigest& d = doc.GetRunCtrl()->GetDigest();
  const std::string first = d.GetText();
  EXPECT_EQ(first.size(), 16u);
  ChangeMember(5);
  // The same object is asked each time and is never told of a change. Redo has to give this very
  // text again, so the digest follows the content and not the number of edits.
  const std::string changed = d.GetText();
  EXPECT_NE(changed, first);
  doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->Undo();
  EXPECT_EQ(d.GetText(), first);
  doc.GetMDBCtrl()->GetDB()->GetUndoCtrl()->Redo();
  EXPECT_EQ(d.GetText(), changed);
}

}  // namespace
