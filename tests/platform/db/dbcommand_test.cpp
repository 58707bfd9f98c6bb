// Steps, undo and redo, and record tables of the model database.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

#include "dbtesthelpers.h"
#include "platform/base/msgdll.h"
#include "platform/db/dbdoc.h"
#include "platform/db/modelfile.h"

namespace {

// A database with a small model, and a listener that starts hearing after it was built.
class StepTest : public ::testing::Test {
 protected:
  // The bus is connected from construction, so it also hears the steps that build the model;
  // clearing the list afterwards is what lets a test count from zero. The build leaves one undo
  // entry behind, which is why undo counts in these tests start from 1 and not 0.
  void SetUp() override {
    BuildSmallModel(db);
    base = Snap(db);
    bus.heard.clear();
  }
  DB_CDataBase db;
  // Declared after db because it is constructed with its address. Members are destroyed in reverse
  // order, so the listener goes before the database it is attached to.
  RecordingConnector bus{&db};
  ModelSnapshot base;
};

// Keeps the hint code of an update in order of arrival and drops the sender and the object, so a
// test can compare the whole sequence that reached a view.
struct RecordingView : CView {
  void OnUpdate(CView*, long lHint, CObject*) override { codes.push_back(lHint); }
  std::vector<long> codes;
};

}  // namespace

// Follows one commit along both of its routes: the connector attached to the database gets the
// full record of changes, while a view gets just the code, through the document. Both are attached
// before Begin, and both must hear one notice for the two writes.
TEST(DBStep, TwoWritesCommitAsOneUndoEntryAndOneBroadcastThroughTheDocument) {
  CDBDoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  RecordingView view;
  doc.AddView(&view);
  DB_CDataBase* db = doc.GetMDBCtrl()->GetDB();
  RecordingConnector bus(db);

  CDBCommand cmd(db);
  cmd.SetCmd("Create beam", 0, 0, 0, CClassMemb::UR_MEMB_CMD);
  ASSERT_TRUE(cmd.Begin());
  EXPECT_TRUE(db->GetClassPont()->TR_Add(1, {1, 2, 3}));
  EXPECT_TRUE(db->GetClassMemb()->TR_Add(1, Memb(201, 1, 1, 0, 0, 0, 0)));
  EXPECT_TRUE(bus.heard.empty()) << "nothing is announced before the commit";
  EXPECT_TRUE(cmd.Commit());

  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].code, UPDATE_RECORDS_COMMITTED);
  // The two writes carry different codes, so both codes stay, in the order of writing. The items
  // run in the same order, which puts the new member, key 1, at index 1.
  EXPECT_EQ(bus.heard[0].undoCodes, (std::vector<int>{CClassPont::UR_PONT_ADD, CClassMemb::UR_MEMB_ADD}));
  ASSERT_EQ(bus.heard[0].items.size(), 2u);
  EXPECT_EQ(bus.heard[0].items[1].nKey, 1u);
  EXPECT_FALSE(bus.heard[0].stepOpenDuringBroadcast) << "listeners may begin their own step";
  EXPECT_EQ(view.codes, (std::vector<long>{UPDATE_RECORDS_COMMITTED}));
  EXPECT_EQ(db->GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_EQ(db->GetUndoCtrl()->GetCmdUndo(0), "Create beam");
  EXPECT_TRUE(doc.IsModified());
  // The view was declared after the document and is therefore destroyed first. Detaching it here
  // keeps the document from holding a pointer to a view that is gone.
  doc.RemoveView(&view);
}

// Merging joins neighbours of equal code and does not collect codes over the whole step. The adds
// of 20 and 21 give one code, the modify breaks the run, and the delete gives a third. The items
// are not merged: four writes give four, even though node 20 is both added and deleted within the
// step.
TEST_F(StepTest, RunsOfTheSameUndoCodeAreMergedInTheHint) {
  CDBCommandGuard step(&db, "points");
  db.GetClassPont()->PrivateAdd(20, {});
  db.GetClassPont()->PrivateAdd(21, {});
  db.GetClassMemb()->PrivateModify(1, Memb(101, 1, 2, 0, 0, 1, 0));
  db.GetClassPont()->PrivateDel(20);
  ASSERT_TRUE(step.Commit());
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].undoCodes,
            (std::vector<int>{CClassPont::UR_PONT_ADD, CClassMemb::UR_MEMB_MFD, CClassPont::UR_PONT_DEL}));
  EXPECT_EQ(bus.heard[0].items.size(), 4u);
}

// Key 1 is deleted and then added again as another record, so the order of taking back matters.
// Backwards, the new record 1 is removed first and the old one can return to a free key; forwards,
// the old record would meet a key still in use.
TEST_F(StepTest, CancelRestoresEveryRecordAndBroadcastsNothing) {
  CDBCommand cmd(&db);
  cmd.SetCmd("edit", 0, 0, 0, CClassMemb::UR_MEMB_CMD);
  ASSERT_TRUE(cmd.Begin());
  auto* memb = db.GetClassMemb();
  EXPECT_TRUE(memb->TR_Modify(2, Memb(201, 2, 3, 99, 99, 2, 10.0)));
  EXPECT_TRUE(memb->TR_Del(1));
  EXPECT_TRUE(memb->TR_Add(1, Memb(202, 7, 1, 0, 0, 0, 0)));  // the same key again, other record
  EXPECT_TRUE(db.GetClassStor()->TR_Del(2));
  EXPECT_TRUE(db.GetClassPont()->TR_Modify(7, {}));
  EXPECT_TRUE(cmd.Cancel());

  EXPECT_EQ(Snap(db), base);
  EXPECT_TRUE(bus.heard.empty());
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_FALSE(db.IsCmdOpen());
}

// Two named steps are built on the base model, with a snapshot after either one, so that undo and
// redo can be compared with exact states. The inner braces matter: a guard commits when its scope
// ends, and the snapshot has to be taken after that.
TEST_F(StepTest, UndoAndRedoReplayWholeStepsExactly) {
  auto* memb = db.GetClassMemb();
  {
    CDBCommandGuard step(&db, "second");
    memb->PrivateModify(5, Memb(202, 3, 7, 12, 21, 1, 0.5));
    memb->PrivateDel(2);
    db.GetClassPont()->PrivateAdd(8, {1, 1, 1});
    memb->PrivateAdd(9, Memb(201, 7, 8, 1, 1, 2, 0));
  }
  const ModelSnapshot second = Snap(db);
  {
    CDBCommandGuard step(&db, "third");
    db.GetClassStor()->PrivateModify(1, {3000.0, "B1"});
  }
  const ModelSnapshot third = Snap(db);
  CUndoCtrl* undo = db.GetUndoCtrl();
  ASSERT_EQ(undo->GetUndoCount(), 3);
  EXPECT_EQ(undo->GetCmdUndo(0), "third");
  EXPECT_EQ(undo->GetCmdUndo(1), "second");
  bus.heard.clear();

  // The newest step goes first, so heard[0] belongs to "third" and heard[1] to "second". The
  // latter wrote modify 5, delete 2, add node 8, add member 9; backwards and inverted this reads
  // delete member, delete node, add member, modify member.
  ASSERT_TRUE(undo->Undo(2));
  EXPECT_EQ(Snap(db), base);
  ASSERT_EQ(bus.heard.size(), 2u) << "one broadcast per step";
  // Undoing "second" applies it backwards, each operation reported as its inverse.
  EXPECT_EQ(bus.heard[1].undoCodes, (std::vector<int>{CClassMemb::UR_MEMB_DEL, CClassPont::UR_PONT_DEL,
                                                      CClassMemb::UR_MEMB_ADD, CClassMemb::UR_MEMB_MFD}));
  EXPECT_EQ(undo->GetRedoCount(), 2);
  // Index 0 of the redo list is the step that the next redo applies, here the one undone last.
  // Both lists therefore count outwards from the present state.
  EXPECT_EQ(undo->GetCmdRedo(0), "second");
  EXPECT_EQ(undo->GetCmdRedo(1), "third");

  ASSERT_TRUE(undo->Redo(1));
  EXPECT_EQ(Snap(db), second);
  ASSERT_TRUE(undo->Redo(1));
  EXPECT_EQ(Snap(db), third);
  EXPECT_EQ(bus.heard.size(), 4u);

  // More steps than there are, or none: refused, nothing changes.
  EXPECT_FALSE(undo->Redo(1));
  // Three steps can be undone and four are asked for. The call is refused as a whole and does not
  // undo the three it could, so a caller must not rely on the count being cut down.
  EXPECT_FALSE(undo->Undo(4));
  EXPECT_FALSE(undo->Undo(0));
  EXPECT_EQ(Snap(db), third);
  EXPECT_EQ(undo->GetUndoCount(), 3);

  // A new step after an undo empties the redo list.
  ASSERT_TRUE(undo->Undo(1));
  // After undoing "third" the model stands at "second", where node 8 exists. The delete runs
  // outside a step and so makes its own, named from the delete text and the table's name; "third"
  // can no longer be redone.
  EXPECT_TRUE(db.GetClassPont()->TR_Del(8));
  EXPECT_EQ(undo->GetRedoCount(), 0);
  EXPECT_EQ(undo->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_DB_DELETE") + db.GetClassPont()->GetDataName());
}

// The open step is empty, yet it alone is enough to block the undo, although the entry left by the
// model build could otherwise be undone. The refusal must leave that entry's records as they are.
TEST_F(StepTest, UndoAndRedoAreRefusedWhileAStepIsOpen) {
  CDBCommandGuard step(&db, "open");
  EXPECT_FALSE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(Snap(db), base);
}

TEST_F(StepTest, ATableWriteOutsideAStepMakesAOneOperationStepNamedByTheTable) {
  // Works on a copy of the record: Find gives access to the stored one, and the change has to go
  // through TR_Modify to be recorded for undo and announced.
  T_MEMB_D changed = *db.GetClassMemb()->Find(1);
  changed.nStorK = 2;
  EXPECT_TRUE(db.GetClassMemb()->TR_Modify(1, changed));
  ASSERT_EQ(db.GetUndoCtrl()->GetUndoCount(), 2);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), CMsgDll::pfuncLoadStr("IDS_DB_MODIFY") + db.GetClassMemb()->GetDataName());
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].undoCodes, std::vector<int>{CClassMemb::UR_MEMB_MFD});
  EXPECT_FALSE(db.IsCmdOpen());

  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(Snap(db), base);
}

// The same refused calls run twice, since the two settings can go wrong differently. Outside a
// step, a refused write must not leave a one-operation entry behind; inside one, it must not add
// an operation, or the guard would commit an entry with nothing to undo.
TEST_F(StepTest, RefusedWritesChangeNothingInsideOrOutsideAStep) {
  auto* memb = db.GetClassMemb();
  auto refused = [&] {
    EXPECT_FALSE(memb->TR_Add(1, T_MEMB_D{}));     // existing key
    EXPECT_FALSE(memb->TR_Add(0, T_MEMB_D{}));     // key 0 means "none"
    EXPECT_FALSE(memb->TR_Modify(4, T_MEMB_D{}));  // missing key
    EXPECT_FALSE(memb->TR_Del(4));                 // missing key
    EXPECT_FALSE(memb->PrivateModify(4, T_MEMB_D{}));
  };
  refused();
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  {
    CDBCommandGuard step(&db, "inside");
    refused();
  }
  EXPECT_EQ(Snap(db), base);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1) << "a step of refused writes is empty";
  EXPECT_TRUE(bus.heard.empty());
}

// This is where the two families of writes differ: a TR_ write outside a step opens and commits
// its own, while a Private write returns FALSE. Node 1 exists, so its modify and delete are
// refused for want of a step and not for want of a record.
TEST_F(StepTest, PrivateWritesRequireAnOpenStep) {
  EXPECT_FALSE(db.GetClassPont()->PrivateAdd(50, {}));
  EXPECT_FALSE(db.GetClassPont()->PrivateModify(1, {9, 9, 9}));
  EXPECT_FALSE(db.GetClassPont()->PrivateDel(1));
  EXPECT_EQ(Snap(db), base);
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_TRUE(bus.heard.empty());
}

TEST_F(StepTest, AnEmptyStepCommitsNothing) {
  CDBCommand cmd(&db);
  cmd.SetCmd("nothing", 0, 0, 0, 0);
  ASSERT_TRUE(cmd.Begin());
  // Committing an empty step counts as success, so a caller cannot tell from the return value
  // whether anything was written. It leaves no undo entry and sends no notice.
  EXPECT_TRUE(cmd.Commit());
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 1);
  EXPECT_TRUE(bus.heard.empty());
}

TEST_F(StepTest, NestedStepsJoinTheOuterStep) {
  CDBCommand outer(&db);
  outer.SetCmd("Copy", 0, 0, 0, CClassMemb::UR_MEMB_CMD);
  ASSERT_TRUE(outer.Begin());
  db.GetClassPont()->PrivateAdd(30, {});
  {
    // The inner guard reports itself open but shares the step already running. The end of its
    // scope ends its own part alone: the undo entry and the broadcast wait for the outer commit,
    // and the name "Merge nodes" appears nowhere in the undo list.
    CDBCommandGuard inner(&db, "Merge nodes");
    EXPECT_TRUE(inner.IsOpen());
    db.GetClassMemb()->PrivateDel(5);
  }
  // Outside the inner guard, the outer step is still open and nothing was announced.
  EXPECT_TRUE(db.IsCmdOpen());
  EXPECT_TRUE(bus.heard.empty());
  EXPECT_TRUE(db.GetClassStor()->TR_Del(2));  // joins too
  EXPECT_TRUE(outer.Commit());

  ASSERT_EQ(db.GetUndoCtrl()->GetUndoCount(), 2);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), "Copy");
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].undoCodes,
            (std::vector<int>{CClassPont::UR_PONT_ADD, CClassMemb::UR_MEMB_DEL, CClassStor::UR_STOR_DEL}));
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(Snap(db), base) << "the joined step undoes as one entry";
}

// Uses the database's own begin, commit and rollback calls in place of the command's methods. A
// joined command has to know where its part starts: rollback returns to that point, takes back
// member 1 and node 31, and leaves node 30, written earlier by the outer step, in place.
TEST_F(StepTest, CancellingAnInnerStepTakesBackOnlyItsOwnPart) {
  CDBCommand outer(&db);
  outer.SetCmd("Copy", 2, 0, 1, CClassMemb::UR_MEMB_CMD);
  ASSERT_TRUE(db.BeginCommand(&outer));
  ASSERT_TRUE(db.GetClassPont()->PrivateAdd(30, {}));
  auto afterOuterWrite = Snap(db);
  {
    CDBCommand inner(&db);
    inner.SetCmd("inner", 0, 0, 0, 0);
    ASSERT_TRUE(db.BeginTransaction(&inner));
    EXPECT_TRUE(inner.IsJoined());
    ASSERT_TRUE(db.GetClassMemb()->PrivateDel(1));
    ASSERT_TRUE(db.GetClassPont()->PrivateAdd(31, {}));
    EXPECT_TRUE(db.RollbackTransaction(&inner));
  }
  EXPECT_EQ(Snap(db), afterOuterWrite) << "only the inner part is taken back";
  EXPECT_TRUE(db.IsCmdOpen());
  EXPECT_TRUE(db.GetClassPont()->TR_Add(32, {})) << "the outer step goes on";
  EXPECT_TRUE(db.CommitCommand(&outer));
  EXPECT_FALSE(db.IsCmdOpen());
  ASSERT_EQ(db.GetUndoCtrl()->GetUndoCount(), 2);
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), "Copy");
  ASSERT_EQ(bus.heard.size(), 1u);
  // The commit reports what remains of the step. The rolled back writes must have left the list of
  // operations too, not just the tables, or the listener would hear of node 31 and the later undo
  // would try to remove a node that is not there.
  ASSERT_EQ(bus.heard[0].items.size(), 2u);
  EXPECT_EQ(bus.heard[0].items[0].nKey, 30u);
  EXPECT_EQ(bus.heard[0].items[1].nKey, 32u);
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_EQ(Snap(db), base);
}

TEST_F(StepTest, AFailedListWriteInsideAStepLeavesNothingOfItself) {
  CDBCommandGuard step(&db, "list");
  ASSERT_TRUE(db.GetClassPont()->PrivateAdd(40, {}));
  auto before = Snap(db);
  // The second key exists: nothing of the list is added.
  EXPECT_FALSE(db.GetClassPont()->TR_Add(std::vector<UINT>{41, 1, 42}, std::vector<T_PONT_D>{{}}));
  EXPECT_EQ(Snap(db), before);
  // Both keys name node 40, which exists, but the second could no longer be deleted after the
  // first. The list is refused whole, and the last call shows that 40 is still there to be
  // deleted.
  EXPECT_FALSE(db.GetClassPont()->TR_Del(std::vector<UINT>{40, 40}));
  EXPECT_EQ(Snap(db), before);
  EXPECT_TRUE(db.GetClassPont()->TR_Del(std::vector<UINT>{40, 1}));
}

namespace {
// What a database shows after a write, an undo or a redo: its records, what the listener heard,
// the recently created nodes, the node index by story and the next key.
struct TableWriteState {
  ModelSnapshot snap;
  std::vector<std::tuple<UINT, UINT, int>> items;
  std::vector<int> codes;
  std::vector<UINT> recent;
  std::vector<UINT> perStory;
  // Compared as well because the next key does not follow from the records: a table remembers keys
  // that were used and then undone.
  UINT nNewKey = 0;
  bool operator==(const TableWriteState&) const = default;
};

// Empties the listener after reading it, so a state covers just the notices since the previous
// observation. The items are kept in order, which means two ways of writing compare equal only if
// they announce the same changes in the same sequence.
TableWriteState Observe(DB_CDataBase& db, RecordingConnector& bus) {
  TableWriteState s;
  s.snap = Snap(db);
  for (const HeardUpdate& u : bus.heard) {
    for (const T_DB_CHANGE_ITEM& i : u.items) s.items.emplace_back(i.nClassID, i.nKey, i.nUndoCode);
    s.codes.insert(s.codes.end(), u.undoCodes.begin(), u.undoCodes.end());
  }
  bus.heard.clear();
  s.recent = db.GetRecentPontKeys();
  for (UINT st : {0u, 1u, 2u}) s.perStory.push_back(db.GetClassPont()->CountOfStory(st));
  s.nNewKey = db.GetClassPont()->GetNewKey();
  return s;
}
}  // namespace

// A whole-table write against the same records written one at a time: the same records, the
// same notices, the same undo and redo.
TEST(DBTableWrite, AWholeTableWriteActsAsTheRecordWritesItAmountsTo) {
  DB_CDataBase model;
  BuildSmallModel(model);
  const DBRecordMap<T_PONT_D> base = model.GetClassPont()->GetRecords();
  // Derives a target table from the base records: drop removes keys first, then put adds new keys
  // or overwrites existing ones. With drop {3, 7} and put {2, 9, 12}, records 3 and 7 go, 2
  // changes, 9 and 12 are new, and the rest stay equal.
  auto with = [&base](std::vector<UINT> drop, std::map<UINT, T_PONT_D> put) {
    DBRecordMap<T_PONT_D> r = base;
    for (UINT k : drop) r.erase(k);
    for (const auto& [k, p] : put) r[k] = p;
    return r;
  };
  const T_PONT_D moved{1.0, 2.0, 3.0, 0, 0, 1, 11};
  const struct {
    const char* name;
    DBRecordMap<T_PONT_D> recs;
  } cases[] = {
      {"deletes, an equal record, a modify and adds", with({3, 7}, {{2, moved}, {9, moved}, {12, {}}})},
      {"adds only", with({}, {{20, moved}, {21, moved}})},
      {"every record deleted", {}},
      {"the same records", base},
  };
  for (const auto& c : cases) {
    // Index 0 holds the run that writes record by record, index 1 the whole-table run. Both start
    // from a freshly built database, so key counters, undo lists and recent nodes begin alike and
    // a difference can come only from the way of writing.
    std::vector<TableWriteState> seen[2];
    for (int bulk = 0; bulk < 2; ++bulk) {
      DB_CDataBase db;
      BuildSmallModel(db);
      RecordingConnector bus(&db);
      CClassPont* pont = db.GetClassPont();
      {
        CDBCommandGuard step(&db, "write");
        if (bulk) {
          // PrivateReplaceAll takes over the map it is given, so it gets a copy; the case's own
          // records are still needed for the comparison below and for the other run.
          ASSERT_TRUE(pont->PrivateReplaceAll(DBRecordMap<T_PONT_D>(c.recs)));
        } else {
          // The keys are copied out first because the loop deletes from the table they come from.
          // Deletes come before adds and modifies, and this order is part of what the whole-table
          // write must reproduce in its notices.
          std::vector<UINT> keys;
          pont->GetKeyList(keys);
          for (UINT k : keys) {
            if (!c.recs.count(k)) {
              ASSERT_TRUE(pont->PrivateDel(k));
            }
          }
          for (const auto& [k, r] : c.recs) {
            const T_PONT_D* cur = pont->Find(k);
            // An equal record is skipped and not written as a modify. The whole-table write must
            // likewise stay silent about it, so the case "the same records" must give no notice.
            const BOOL bOk = !cur ? pont->PrivateAdd(k, r) : *cur == r ? TRUE : pont->PrivateModify(k, r);
            ASSERT_TRUE(bOk);
          }
        }
      }
      EXPECT_EQ(pont->GetRecords(), c.recs) << c.name;
      seen[bulk].push_back(Observe(db, bus));
      ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
      seen[bulk].push_back(Observe(db, bus));
      ASSERT_TRUE(db.GetUndoCtrl()->Redo(1));
      seen[bulk].push_back(Observe(db, bus));
    }
    for (size_t i = 0; i < seen[0].size(); ++i)
      EXPECT_TRUE(seen[0][i] == seen[1][i]) << c.name << ", after "
                                            << (i == 0   ? "the write"
                                                : i == 1 ? "undo"
                                                         : "redo");
  }
}

// In a step that leaves no undo entry, as the result database writes; a cancel takes the write
// back, also inside a joined step; refused records change nothing.
TEST_F(StepTest, AWholeTableWriteIsTakenBackByACancelAndRefusesBadRecords) {
  CClassPont* pont = db.GetClassPont();
  EXPECT_FALSE(pont->PrivateDelAll()) << "only inside a step";
  {
    CDBCommandGuard step(&db, "refused");
    // Record 5 is a good one beside the bad key 0. The refusal covers the whole map, so the good
    // record must not get in and the existing ones must not be removed.
    DBRecordMap<T_PONT_D> zero;
    zero[0] = {};
    zero[5] = {};
    EXPECT_FALSE(pont->PrivateReplaceAll(std::move(zero)));
    DBRecordMap<T_PONT_D> nan;
    nan[5] = {std::nan(""), 0.0};
    EXPECT_FALSE(pont->PrivateReplaceAll(std::move(nan)));
    EXPECT_EQ(Snap(db), base);
  }
  {
    CDBCommandGuard step(&db, "outer");
    ASSERT_TRUE(pont->PrivateAdd(30, {}));
    const ModelSnapshot added = Snap(db);
    CDBCommand inner(&db);
    ASSERT_TRUE(inner.Begin());
    ASSERT_TRUE(pont->PrivateDelAll());
    EXPECT_EQ(pont->GetCount(), 0u);
    // The index of nodes by story is kept beside the records, so it is checked separately: it must
    // be empty after the delete and count three nodes again after the cancel. Restoring the
    // records alone would leave it wrong.
    EXPECT_EQ(pont->CountOfStory(2), 0u);
    ASSERT_TRUE(inner.Cancel());
    EXPECT_EQ(Snap(db), added);
    EXPECT_EQ(pont->CountOfStory(2), 3u);
    // The guard would otherwise commit at the end of the scope and leave node 30 in the model.
    ASSERT_TRUE(step.Cancel());
  }
  EXPECT_EQ(Snap(db), base);
  EXPECT_TRUE(bus.heard.empty());

  CDBCommand cmd(&db);
  cmd.SetNoUndoEntry(true);
  ASSERT_TRUE(cmd.Begin());
  ASSERT_TRUE(pont->PrivateDelAll());
  ASSERT_TRUE(cmd.Commit());
  EXPECT_EQ(pont->GetCount(), 0u);
  // The model build had left one entry, so this commit does more than add none: it also empties
  // the undo list. The broadcast still goes out, with one item per deleted record under a single
  // code.
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 0);
  ASSERT_EQ(bus.heard.size(), 1u);
  EXPECT_EQ(bus.heard[0].undoCodes, (std::vector<int>{CClassPont::UR_PONT_DEL}));
  EXPECT_EQ(bus.heard[0].items.size(), base.pont.size());
}

// A whole-table write keeps one set of records, those on its other side: undo and redo trade
// them with the table's, again and again, also with record writes and a second whole-table
// write of the same table after it in the step, and a further step over it.
TEST_F(StepTest, AWholeTableWriteIsUndoneAndRedoneAgainAndAgain) {
  // The first step stacks three operations on one table: replace all, modify node 40, replace all
  // again. Each relies on the state left by the one before, so undo must run through them
  // backwards for the exchanged sets to meet the table they belong to.
  CClassPont* pont = db.GetClassPont();
  DBRecordMap<T_PONT_D> first = base.pont;
  first.erase(first.begin());
  first[40] = {5.0, 6.0, 7.0, 0, 0, 2, 40};
  {
    CDBCommandGuard step(&db, "first");
    ASSERT_TRUE(pont->PrivateReplaceAll(DBRecordMap<T_PONT_D>(first)));
    ASSERT_TRUE(pont->PrivateModify(40, {8.0, 6.0, 7.0, 0, 0, 2, 40}));
    DBRecordMap<T_PONT_D> again = pont->GetRecords();
    again[41] = {};
    ASSERT_TRUE(pont->PrivateReplaceAll(std::move(again)));
  }
  const ModelSnapshot afterFirst = Snap(db);
  {
    CDBCommandGuard step(&db, "second");
    ASSERT_TRUE(pont->PrivateDelAll());
  }
  const ModelSnapshot afterSecond = Snap(db);
  ASSERT_NE(afterFirst, base);
  // Undo and redo exchange record sets, so a set left on the wrong side could pass one trip and
  // show up on the next. Three rounds start and end at the state after "second", where the table
  // is empty.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
    EXPECT_EQ(Snap(db), afterFirst) << "round " << round;
    ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
    EXPECT_EQ(Snap(db), base) << "round " << round;
    EXPECT_EQ(pont->CountOfStory(2), 3u) << "round " << round;
    ASSERT_TRUE(db.GetUndoCtrl()->Redo(2));
    EXPECT_EQ(Snap(db), afterSecond) << "round " << round;
  }
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  // One undo from the empty table leads back to the end of the first step. The value 8.0 comes
  // from the modify between the two replacements, where the first had put 5.0, and node 41 from
  // the second replacement.
  EXPECT_EQ(pont->Find(40)->x, 8.0);
  EXPECT_TRUE(pont->Exist(41));
}

TEST_F(StepTest, KeysNeverComeBackAfterAnUndoOrADelete) {
  auto* pont = db.GetClassPont();
  // With k as the next free key, adding and undoing it moves the next key to k + 1, so k is not
  // handed out twice. Deleting the model's node k - 1 afterwards does not lower it either.
  const UINT k = pont->GetNewKey();
  ASSERT_TRUE(pont->TR_Add(k, {}));
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  EXPECT_FALSE(pont->Exist(k));
  EXPECT_EQ(pont->GetNewKey(), k + 1) << "an undone add keeps its key";
  ASSERT_TRUE(pont->TR_Del(k - 1));
  EXPECT_EQ(pont->GetNewKey(), k + 1);
}

// What is worked out from a table's records holds while their stamp is the same: every change
// of them, through any door, takes a new one; what changes nothing keeps it; a swap carries it.
TEST_F(StepTest, TheContentStampChangesWithTheRecordsAndGoesAlongWithThemInASwap) {
  CClassPont* pont = db.GetClassPont();
  const UINT nFirst = pont->GetRecords().begin()->first;
  std::set<uint64_t> seen{pont->GetContentStamp()};
  // The entries run in order and lean on each other: nFirst is modified before it is deleted, undo
  // takes back that delete, and redo repeats it. Both step entries work out their result before
  // the guard goes, and the stamp is read after it.
  const std::vector<std::pair<std::string, std::function<bool()>>> changes = {
      {"add", [&] { return pont->TR_Add(pont->GetNewKey(), T_PONT_D{1, 2, 3}) != FALSE; }},
      {"modify",
       [&] {
         T_PONT_D p = *pont->Find(nFirst);
         p.x += 1;
         return pont->TR_Modify(nFirst, p) != FALSE;
       }},
      {"delete", [&] { return pont->TR_Del(nFirst) != FALSE; }},
      {"undo", [&] { return db.GetUndoCtrl()->Undo(1) != FALSE; }},
      {"redo", [&] { return db.GetUndoCtrl()->Redo(1) != FALSE; }},
      {"whole table",
       [&] {
         CDBCommandGuard step(&db, "all");
         return pont->PrivateDelAll() != FALSE;
       }},
      {"undo of the whole table", [&] { return db.GetUndoCtrl()->Undo(1) != FALSE; }},
      {"cancel",
       [&] {
         CDBCommandGuard step(&db, "cancelled");
         const BOOL bAdded = pont->PrivateAdd(pont->GetNewKey(), T_PONT_D{4, 5, 6});
         step.Cancel();
         return bAdded != FALSE;
       }},
  };
  for (const auto& [name, change] : changes) {
    ASSERT_TRUE(change()) << name;
    // Insertion fails for any stamp seen before, not just the previous one. An undo therefore has
    // to take a new stamp even though it brings back earlier records, and so does a cancel whose
    // net effect is nil.
    EXPECT_TRUE(seen.insert(pont->GetContentStamp()).second) << name;
  }

  const uint64_t nNow = pont->GetContentStamp();
  EXPECT_FALSE(pont->TR_Add(pont->GetRecords().begin()->first, T_PONT_D{}));
  EXPECT_FALSE(pont->TR_Del(pont->GetNewKey()));
  {
    CDBCommandGuard step(&db, "the same records");
    ASSERT_TRUE(pont->PrivateReplaceAll(DBRecordMap<T_PONT_D>(pont->GetRecords())));
  }
  EXPECT_EQ(pont->GetContentStamp(), nNow);

  DB_CDataBase other, otherPost(DBKIND_POST), post(DBKIND_POST);
  const std::vector<unsigned char> bytes = CModelFile::Encode(db, post);
  ASSERT_EQ(CModelFile::Decode(bytes.data(), bytes.size(), other, otherPost), EModelFileStatus::Ok);
  const uint64_t nRead = other.GetClassPont()->GetContentStamp();
  // The stamp is not a hash of the contents: equal records read from a file into another table get
  // one of their own. After the swap both stamps have changed sides with their records, so results
  // worked out from either set still match.
  EXPECT_TRUE(seen.insert(nRead).second) << "the same records read into another table";
  ASSERT_TRUE(db.SwapContents(other));
  EXPECT_EQ(pont->GetContentStamp(), nRead);
  EXPECT_EQ(other.GetClassPont()->GetContentStamp(), nNow);
  other.ClearContents();
  EXPECT_TRUE(seen.insert(other.GetClassPont()->GetContentStamp()).second) << "clear";
}

TEST_F(StepTest, SelectionLosesDeletedKeysAndLaNamesTheLastCreatingStep) {
  CViewCtrl* sel = db.GetViewCtrl();
  std::vector<UINT> membs{1, 2};
  ASSERT_TRUE(sel->Select(nullptr, nullptr, &membs, nullptr, nullptr, 0, 0, TRUE));
  {
    CDBCommandGuard step(&db, "make");
    ASSERT_TRUE(db.GetClassPont()->PrivateAdd(60, {}));
    ASSERT_TRUE(db.GetClassMemb()->PrivateAdd(61, T_MEMB_D{}));
  }
  EXPECT_EQ(db.GetRecentPontKeys(), std::vector<UINT>{60});
  EXPECT_EQ(db.GetRecentMembKeys(), std::vector<UINT>{61});
  ASSERT_TRUE(db.GetClassMemb()->TR_Del(1));
  std::vector<UINT> now;
  sel->GetAllSelectedMemb(now);
  EXPECT_EQ(now, std::vector<UINT>{2});
  EXPECT_EQ(db.GetRecentMembKeys(), std::vector<UINT>{61}) << "a step that only deletes keeps the recent keys";
  // Undo of the delete gives the member back, but not into the selection.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(1));
  sel->GetAllSelectedMemb(now);
  EXPECT_EQ(now, std::vector<UINT>{2});
  // Clearing remembers the selection for "previous"; keys gone since are dropped.
  sel->UnselectAll(nullptr, TRUE);
  ASSERT_TRUE(db.GetClassMemb()->TR_Del(2));
  // The remembered selection was member 2 alone, which has since been deleted. The caller's
  // function drops it, and with nothing left the restore reports FALSE. The second attempt
  // remembers 61 and 5, which both exist, and returns them in the order they were selected.
  EXPECT_FALSE(sel->RestorePrevSelection([&](int, UINT k) { return db.GetClassMemb()->Exist(k) != FALSE; }));
  std::vector<UINT> two{61, 5};
  sel->Select(nullptr, nullptr, &two, nullptr, nullptr, 0, 0, TRUE);
  sel->UnselectAll(nullptr, TRUE);
  EXPECT_TRUE(sel->RestorePrevSelection([&](int, UINT k) { return db.GetClassMemb()->Exist(k) != FALSE; }));
  sel->GetAllSelectedMemb(now);
  EXPECT_EQ(now, (std::vector<UINT>{61, 5}));
}

// Covers the guard's ways out in turn: an exception cancels, an explicit Cancel is not followed by
// a commit at scope end, and a plain return commits. Node 40 is added in all three, which works
// because the first two leave no trace of it.
TEST_F(StepTest, TheGuardCommitsAtScopeEndAndCancelsOnAnException) {
  try {
    CDBCommandGuard step(&db, "throws");
    db.GetClassMemb()->PrivateDel(1);
    db.GetClassPont()->PrivateAdd(40, {});
    throw std::runtime_error("failed half-way");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(Snap(db), base);
  EXPECT_FALSE(db.IsCmdOpen());
  EXPECT_TRUE(bus.heard.empty());

  {
    CDBCommandGuard step(&db, "cancelled");
    db.GetClassPont()->PrivateAdd(40, {});
    EXPECT_TRUE(step.Cancel());
  }
  EXPECT_EQ(Snap(db), base);
  EXPECT_TRUE(bus.heard.empty());

  auto earlyReturn = [&]() -> bool {
    CDBCommandGuard step(&db, "early");
    if (!db.GetClassPont()->PrivateAdd(40, {})) return false;
    return true;
  };
  ASSERT_TRUE(earlyReturn());
  EXPECT_FALSE(db.IsCmdOpen()) << "an early return never leaves a step open";
  EXPECT_EQ(db.GetUndoCtrl()->GetCmdUndo(0), "early");
  EXPECT_EQ(bus.heard.size(), 1u);
}

// A plain command behaves the opposite way to the guard: if it is destroyed while open, its step
// is cancelled and not committed. Code that uses it must call Commit on the paths that are meant
// to keep their changes.
TEST_F(StepTest, ACommandLeftOpenCancelsWhenItGoes) {
  {
    CDBCommand cmd(&db);
    cmd.SetCmd("forgotten", 0, 0, 0, 0);
    ASSERT_TRUE(cmd.Begin());
    db.GetClassMemb()->PrivateDel(1);
  }
  EXPECT_FALSE(db.IsCmdOpen());
  EXPECT_EQ(Snap(db), base);
}

TEST_F(StepTest, ClearingTheDatabaseDropsTheOpenStepSafely) {
  CDBCommand cmd(&db);
  cmd.SetCmd("open", 0, 0, 0, 0);
  ASSERT_TRUE(cmd.Begin());
  db.GetClassMemb()->PrivateDel(1);
  // The command object outlives the step it opened. Commit has to notice this and return FALSE, as
  // the deleted member it would record belongs to contents that no longer exist. The undo list is
  // emptied along with the tables.
  db.ClearContents();
  EXPECT_TRUE(db.IsEmpty());
  EXPECT_FALSE(cmd.Commit()) << "the command finds its step gone";
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 0);
  EXPECT_TRUE(bus.heard.empty());
}

TEST(DBTable, KeysAreListedAscendingAndNewKeysFollowTheLargest) {
  DB_CDataBase db;
  CClassPont* pont = db.GetClassPont();
  EXPECT_EQ(pont->GetNewKey(), 1u);
  {
    CDBCommandGuard step(&db, "add");
    for (UINT key : {9u, 2u, 5u}) pont->PrivateAdd(key, {double(key), 0, 0});
  }
  std::vector<UINT> keys;
  pont->GetKeyList(keys);
  EXPECT_EQ(keys, (std::vector<UINT>{2, 5, 9}));
  EXPECT_EQ(pont->GetCount(), 3u);
  EXPECT_EQ(pont->GetNewKey(), 10u);
  T_PONT_D rec;
  EXPECT_TRUE(pont->Get(5, rec));
  EXPECT_EQ(rec.x, 5.0);
  EXPECT_FALSE(pont->Get(4, rec));
  EXPECT_TRUE(pont->Exist(9));
  EXPECT_FALSE(pont->Exist(4));
  EXPECT_TRUE(pont->TR_Add(0xFFFFFFFFu, {}));
  // One more than 0xFFFFFFFF does not fit in a UINT, and 0 is refused as a key by the tables. A
  // caller that takes a new key must therefore check for 0 before using it.
  EXPECT_EQ(pont->GetNewKey(), 0u) << "no key is left above the largest";

  EXPECT_EQ(db.GetClass(CClassMemb::m_nClassID), db.GetClassMemb());
  EXPECT_EQ(db.GetClass(999), nullptr);
}

TEST(DBTable, ReplaceAddsOrModifiesAndReverseListsKeysDescending) {
  DB_CDataBase db;
  CClassPont* pont = db.GetClassPont();
  ASSERT_TRUE(pont->TR_Replace(5, T_PONT_D{1, 0, 0}));
  ASSERT_TRUE(pont->TR_Replace(5, T_PONT_D{2, 0, 0}));
  ASSERT_TRUE(pont->TR_Replace(3, T_PONT_D{3, 0, 0}));
  EXPECT_DOUBLE_EQ(pont->Find(5)->x, 2.0);
  std::vector<UINT> keys;
  pont->GetKeyListReverse(keys);
  EXPECT_EQ(keys, (std::vector<UINT>{5, 3}));
  EXPECT_EQ(db.GetUndoCtrl()->GetUndoCount(), 3);
  // The two newest steps are undone: the add of node 3, then the second replace of node 5. The
  // latter gives back x = 1, where an add would have removed the node altogether.
  ASSERT_TRUE(db.GetUndoCtrl()->Undo(2));
  EXPECT_DOUBLE_EQ(pont->Find(5)->x, 1.0) << "the second replace was a modify";
}

// The accepted types are 201, 202 and 206. The refused neighbours 199, 203 and 299 show that a
// check for a range from 200 to 299 would not do.
TEST(DBTable, LineMembersAreTheListedTwoHundredTypesOnly) {
  struct {
    UINT type;
    BOOL line;
  } cases[] = {{100, FALSE}, {101, FALSE}, {102, FALSE}, {199, FALSE}, {201, TRUE},  {202, TRUE},
               {203, FALSE}, {206, TRUE},  {299, FALSE}, {301, FALSE}, {401, FALSE}, {0, FALSE}};
  for (const auto& c : cases) EXPECT_EQ(CClassMemb::IsGeometryLine(c.type), c.line) << c.type;
}
