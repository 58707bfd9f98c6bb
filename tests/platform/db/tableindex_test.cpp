// The indices of the node and member tables after a model is read: built when first asked,
// they answer as those of the model that was saved, and edits made before any question keep
// them whole.
#include <gtest/gtest.h>

#include <vector>

#include "modelerfixture.h"
#include "platform/db/modelfile.h"

namespace {

struct Answers {
  std::vector<std::vector<UINT>> membsOfNode, nodesAtPos, lineMembs;
  std::vector<std::vector<UINT>> membsOfStory, pontsOfStory;
  std::vector<UINT> countOfStory, keyOfNo;
  UINT newMembNo = 0, newPontNo = 0;
  bool operator==(const Answers&) const = default;
};

Answers Ask(const DB_CDataBase& db) {
  Answers a;
  const CClassPont* pont = db.GetClassPont();
  const CClassMemb* memb = db.GetClassMemb();
  std::vector<UINT> keys;
  pont->GetKeyList(keys);
  for (UINT k : keys) {
    std::vector<UINT> v;
    memb->GetMembsOfNode(k, v);
    a.membsOfNode.push_back(v);
    T_POINT3D p;
    pont->Get3DPos(k, p);
    pont->GetAllByPos(p, pont->GetStorK(k), 1.0, v);
    a.nodesAtPos.push_back(v);
  }
  db.GetClassStor()->GetKeyList(keys);
  for (UINT s : keys) {
    std::vector<UINT> v;
    memb->GetLineMembsInRect(s, -1e5, -1e5, 1e5, 1e5, v);
    a.lineMembs.push_back(v);
    a.countOfStory.push_back(pont->CountOfStory(s));
    memb->GetKeyListOfStory(s, v);
    a.membsOfStory.push_back(v);
    pont->GetKeyListOfStory(s, v);
    a.pontsOfStory.push_back(v);
  }
  memb->GetKeyList(keys);
  for (UINT k : keys) a.keyOfNo.push_back(memb->GetMembKeyByNo(memb->GetMembNoByKey(k)));
  a.newMembNo = memb->GetNewNo();
  a.newPontNo = pont->GetNewNo();
  return a;
}

class TableIndexTest : public ModelerFixture {
 protected:
  void SetUp() override {
    ModelerFixture::SetUp();
    // A grid of crossing beams on two stories and a column.
    CModeler2& m = CModeler2::Instance();
    for (UINT s : {k1F, k2F}) {
      T_MODELER2_PARAM_MEMB p = Param(CClassMemb::MEMB_BEAM);
      p.nStorK = s;
      for (double x : {0.0, 6000.0}) m.TR_CreateLineMemberBy2Pos({x, -1000, 0}, {x, 7000, 0}, p, 1);
      for (double y : {0.0, 6000.0}) m.TR_CreateLineMemberBy2Pos({-1000, y, 0}, {7000, y, 0}, p, 1);
    }
    std::vector<UINT> cols;
    m.TR_CreateColumnByPos({6000, 6000, 0}, Param(CClassMemb::MEMB_COLUMN), cols, 0);
    ASSERT_GT(db.GetClassMemb()->GetCount(), 16u);
    const std::vector<unsigned char> bytes = CModelFile::Encode(db, post);
    ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), read, readPost), EModelFileStatus::Ok);
  }
  DB_CDataBase post{DBKIND_POST}, read, readPost{DBKIND_POST};
};

}  // namespace

TEST_F(TableIndexTest, AReadModelAnswersAsTheSavedOne) { EXPECT_EQ(Ask(read), Ask(db)); }

// Adds, changes and deletes before any question, then the same in the saved model.
TEST_F(TableIndexTest, EditsBeforeTheFirstQuestionKeepTheIndicesWhole) {
  for (DB_CDataBase* d : {&read, &db}) {
    std::vector<UINT> membs, ponts;
    d->GetClassMemb()->GetKeyList(membs);
    d->GetClassPont()->GetKeyList(ponts);
    CDBCommandGuard step(d, "edits");
    T_MEMB_D m = *d->GetClassMemb()->Find(membs[0]);
    ASSERT_TRUE(d->GetClassMemb()->PrivateDel(membs[0]));
    m.nNo = 777;
    ASSERT_TRUE(d->GetClassMemb()->PrivateAdd(d->GetClassMemb()->GetNewKey(), m));
    T_PONT_D p = *d->GetClassPont()->Find(ponts[1]);
    p.x += 1.0;
    ASSERT_TRUE(d->GetClassPont()->PrivateModify(ponts[1], p));
  }
  EXPECT_EQ(Ask(read), Ask(db));
  EXPECT_EQ(read.GetClassMemb()->GetNewNo(), 778u);
}

// The story key lists of both tables against a walk of the tables, through every kind of change.
TEST_F(TableIndexTest, StoryKeyListsFollowEveryChange) {
  auto walk = [](const auto* table, UINT story) {
    std::vector<UINT> keys;
    for (const auto& [k, r] : table->GetRecords())
      if (r.nStorK == story) keys.push_back(k);
    return keys;
  };
  auto check = [&](const DB_CDataBase& d, const char* when) {
    for (UINT s : {kBase, k1F, k2F, 0u}) {
      std::vector<UINT> v;
      d.GetClassMemb()->GetKeyListOfStory(s, v);
      EXPECT_EQ(v, walk(d.GetClassMemb(), s)) << when << ", members of " << s;
      d.GetClassPont()->GetKeyListOfStory(s, v);
      EXPECT_EQ(v, walk(d.GetClassPont(), s)) << when << ", nodes of " << s;
    }
  };
  check(db, "built");
  check(read, "read");
  // One member and one node move to another story, one of each is deleted, one of each added.
  std::vector<UINT> membs, ponts;
  db.GetClassMemb()->GetKeyList(membs);
  db.GetClassPont()->GetKeyList(ponts);
  {
    CDBCommandGuard step(&db, "edits");
    T_MEMB_D m = *db.GetClassMemb()->Find(membs[0]);
    m.nStorK = k2F;
    ASSERT_TRUE(db.GetClassMemb()->PrivateModify(membs[0], m));
    T_PONT_D p = *db.GetClassPont()->Find(ponts[0]);
    p.nStorK = kBase;
    ASSERT_TRUE(db.GetClassPont()->PrivateModify(ponts[0], p));
    ASSERT_TRUE(db.GetClassMemb()->PrivateDel(membs[1]));
    ASSERT_TRUE(db.GetClassPont()->PrivateDel(ponts.back()));
    m.nStorK = kBase;
    ASSERT_TRUE(db.GetClassMemb()->PrivateAdd(db.GetClassMemb()->GetNewKey(), m));
    ASSERT_TRUE(db.GetClassPont()->PrivateAdd(db.GetClassPont()->GetNewKey(), p));
  }
  check(db, "edited");
  ASSERT_TRUE(db.GetUndoCtrl()->Undo());
  check(db, "undone");
  ASSERT_TRUE(db.GetUndoCtrl()->Redo());
  check(db, "redone");
  // A swap hands each database the other's records.
  ASSERT_TRUE(db.GetClassMemb()->SwapRecords(*read.GetClassMemb()));
  ASSERT_TRUE(db.GetClassPont()->SwapRecords(*read.GetClassPont()));
  check(db, "swapped");
  check(read, "swapped away");
}
