// The command map as data: its families and classes by count, sample rows, the keywords it
// hands over, the tabbed groups of the model-data tables, and a document that binds every id.
#include "src/app/doccommandmap.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/base/msgdll.h"
#include "shippedcatalogue.h"
#include "src/app/ovradoc.h"
#include "src/command/commandhelper.h"

namespace {

std::map<EDocFamily, int> CountByFamily() {
  // Reading a family that has no rows gives 0, because operator[] adds the entry.
  std::map<EDocFamily, int> n;
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) ++n[row.family];
  return n;
}

TEST(DocCommandMap, FamiliesAndDispatcherClassesHaveTheirCountsAndEveryIdIsBoundOnce) {
  std::set<UINT> ids;
  std::map<char, int> classes;
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) {
    // insert reports false for an id already seen, which names the duplicate itself; the size
    // check at the end would only show that the sum is off.
    EXPECT_TRUE(ids.insert(row.nID).second) << row.nID;
    if (row.family == EDocFamily::General) ++classes[GetDispatcherClass(row)];
  }
  // The class counts add up to 259, the number of General rows. The maps are compared whole, so a
  // row in a new class fails even if the total stays the same.
  const std::map<char, int> expectedClasses = {{'A', 59}, {'B', 140}, {'C', 12}, {'D', 10},
                                               {'E', 11}, {'G', 5},   {'H', 2},  {'I', 20}};
  EXPECT_EQ(classes, expectedClasses);

  auto n = CountByFamily();
  using F = EDocFamily;
  EXPECT_EQ(n[F::General], 259);
  EXPECT_EQ(n[F::Keyword], 98);
  // The sums cover small families without a count of their own. Info and SingleKeyword share 107 -
  // 98 = 9 rows, and the four small table families share 192 - 91 - 82 = 19. A row moved between
  // two of them goes unnoticed here.
  EXPECT_EQ(n[F::Keyword] + n[F::Info] + n[F::SingleKeyword], 107);
  EXPECT_EQ(n[F::ModelTable], 91);
  EXPECT_EQ(n[F::ResultTable], 82);
  EXPECT_EQ(n[F::ModelTable] + n[F::ResultTable] + n[F::MemberControlTable] + n[F::MaterialMemberTable] +
                n[F::RebarTable] + n[F::PropertyTable],
            192);
  EXPECT_EQ(n[F::StructureDetail], 42);
  EXPECT_EQ(n[F::MemberEdit], 29);
  EXPECT_EQ(n[F::CreateMember], 15);
  EXPECT_EQ(n[F::DockTable], 26);
  EXPECT_EQ(n[F::StructureDetail] + n[F::MemberEdit] + n[F::CreateMember] + n[F::CreateMemberDialog] +
                n[F::PropertyDialog] + n[F::PlanStoryDialog] + n[F::DockTable] + n[F::UndoRedo],
            123);
  EXPECT_EQ(n[F::Empty], 10);
  EXPECT_EQ(n[F::ColumnMound], 1);
  // The groups add up to 692 different ids. A row of a family that none of the sums names would
  // push the size above that.
  EXPECT_EQ(ids.size(), 259u + 107u + 192u + 123u + 10u + 1u);
}

TEST(DocCommandMap, SampleRowsResolveToTheirActions) {
  const T_DOC_COMMAND_ROW* story = FindDocCommand(34190);
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(story->family, EDocFamily::General);
  EXPECT_EQ(story->action.kind, EDocAction::LibDialog);
  EXPECT_EQ(story->action.lib, EDlgLibrary::Cmd);
  EXPECT_EQ(story->action.call, EDlgCall::DoModal);
  EXPECT_STREQ(story->action.key, "CCmdPlanStoryDlgMain");
  EXPECT_EQ(story->action.p1, 2);

  // This row is what the handler test sees as "mode 1307 sub 0"; 34184 below becomes "mode 1124
  // change 1".
  const T_DOC_COMMAND_ROW* offset = FindDocCommand(34202);
  ASSERT_NE(offset, nullptr);
  EXPECT_EQ(offset->action.kind, EDocAction::DlgBarMode);
  EXPECT_EQ(offset->action.nMode, 1307);
  EXPECT_EQ(offset->action.nSubKind, 0);

  const T_DOC_COMMAND_ROW* section = FindDocCommand(34184);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->family, EDocFamily::MemberEdit);
  EXPECT_EQ(section->action.kind, EDocAction::ChangeMemb);
  EXPECT_EQ(section->action.nMode, 1124);
  EXPECT_EQ(section->action.nValue, 1);

  // The document does answer 33122, but through its display commands, so the map must not hold it
  // as well.
  EXPECT_EQ(FindDocCommand(33122), nullptr);
}

TEST(DocCommandMap, EveryKeywordHandedOverIsACommandOfTheTableButTheTwoWithout) {
  std::set<std::string> table;
  for (const T_COMMAND_TABLE_ROW& row : GetCommandTableRows()) {
    // Table keywords can end in blanks, which are cut off; otherwise they would not match the bare
    // keywords of the map.
    std::string k = row.keyword;
    while (!k.empty() && k.back() == ' ') k.pop_back();
    table.insert(k);
  }
  // A set names each keyword once, however many rows hand it over. The exact comparison also fails
  // when one of the two gains a command, so the list cannot go stale.
  std::set<std::string> missing;
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows())
    if (row.action.kind == EDocAction::Keyword && row.action.key && !table.count(row.action.key))
      missing.insert(row.action.key);
  EXPECT_EQ(missing, (std::set<std::string>{"CDB", "PL"}));
}

TEST(DocCommandMap, BoundaryTablesNameModelDataRows) {
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows())
    if (row.action.kind == EDocAction::ModelTable && row.family != EDocFamily::ModelTable) {
      // nTarget is itself a command id, so it is looked up in the same map. The ASSERT stops the
      // test before a null row is read.
      const T_DOC_COMMAND_ROW* target = FindDocCommand(row.action.nTarget);
      ASSERT_NE(target, nullptr) << row.nID;
      EXPECT_EQ(target->family, EDocFamily::ModelTable) << row.nID;
    }
}

TEST(DocCommandMap, ModelDataKindsShareTheirGroupsWindowWithATabEach) {
  // The tab is the distance from the first kind of the group: kind 28 gives tab 3, so its group
  // starts at 25. The group number is separate from that start, as with 24 here. Kind 145 stands
  // alone between grouped kinds, yet 148 still counts from 140 and gets tab 8.
  struct {
    int kind;
    BOOL grouped;
    int group, tab;
  } cases[] = {{24, FALSE, 0, 0}, {25, TRUE, 24, 0},   {28, TRUE, 24, 3},   {46, TRUE, 47, 10}, {48, TRUE, 52, 0},
               {51, FALSE, 0, 0}, {55, TRUE, 57, 2},   {62, TRUE, 65, 0},   {68, TRUE, 69, 2},  {80, TRUE, 79, 0},
               {83, TRUE, 79, 3}, {140, TRUE, 160, 0}, {143, TRUE, 160, 3}, {145, FALSE, 0, 0}, {148, TRUE, 160, 8}};
  for (const auto& c : cases) {
    int group = 0, first = 0;
    EXPECT_EQ(GetModelTableGroup(c.kind, group, first), c.grouped) << c.kind;
    // For a kind without a group the two outputs carry no meaning and are not compared.
    if (c.grouped) {
      EXPECT_EQ(group, c.group) << c.kind;
      EXPECT_EQ(c.kind - first, c.tab) << c.kind;
    }
  }
}

TEST(DocCommandMap, ACommandIsNamedByItsRibbonCaptionElseByItsNumber) {
  ASSERT_TRUE(LoadShippedCatalogue());
  // Captions come through this static loader, so the catalogue must be loaded and the loader set
  // before a name is asked for. 8001 has no caption and comes back as its digits.
  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  EXPECT_EQ(GetDocCommandName(34724), "기둥");
  EXPECT_EQ(GetDocCommandName(8001), "8001");
  CMsgDll::SetLoadStrFunc(nullptr);
  CMsgDll::LoadCatalogue("");
}

TEST(DocCommandMap, TheDocumentBindsEveryIdOfTheMap) {
  // A bare document is enough, since the handlers are only looked up and not run.
  COvraDoc doc;
  for (const T_DOC_COMMAND_ROW& row : GetDocCommandRows()) EXPECT_TRUE(doc.HasCommandHandler(row.nID)) << row.nID;
  // An id of no family of the document (33122 was one until the Help menu's tools came).
  EXPECT_FALSE(doc.HasCommandHandler(1));
}

}  // namespace
