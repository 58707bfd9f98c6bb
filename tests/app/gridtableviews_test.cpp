// The document's table views: the kinds that have a grid are named (the name titles and finds
// their window) and get a grid over the model's table or the results; every other kind
// has no name, so its command says that it is not available.
#include "src/app/gridtableviews.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/db/dbdoc.h"
#include "platform/db/storyresultgrid.h"

namespace {

TEST(GridTableViews, NamedKindsHaveGridsAndOthersNeither) {
  CDBDoc doc;
  CGridTableViews views;
  struct Case {
    ETableFamily family;
    int nKind;
    bool bReadOnly;
  };
  const Case named[] = {
      {ETableFamily::Pre, 1, false},    {ETableFamily::Pre, 3, false},  {ETableFamily::Pre, 6, false},
      {ETableFamily::Pre, 11, false},   {ETableFamily::Pre, 33, false}, {ETableFamily::Pre, 160, false},
      {ETableFamily::Prop, 1, false},   {ETableFamily::Prop, 2, false}, {ETableFamily::Prop, 3, false},
      {ETableFamily::Post, 15, true},   {ETableFamily::Post, 25, true}, {ETableFamily::Post, 45, true},
      {ETableFamily::Post, 33, true},   {ETableFamily::Post, 30, true}, {ETableFamily::Post, 3, true},
      {ETableFamily::Post, 48, true},   {ETableFamily::Post, 10, true},
  };
  std::set<std::string> keys;
  for (const Case& c : named) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.family)) + " kind " + std::to_string(c.nKind));
    const char* key = CGridTableViews::GetTableNameKey(c.family, c.nKind);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(keys.insert(key).second) << "one name per kind";
    std::unique_ptr<IRecordGrid> g = CGridTableViews::MakeGrid(&doc, c.family, c.nKind);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->IsReadOnly(), c.bReadOnly);
    EXPECT_EQ(dynamic_cast<IGridCaseChoice*>(g.get()) != nullptr, c.family == ETableFamily::Post);
  }
  // The group windows' members, pushover results, rebar and hinge tables have no window yet.
  const Case unnamed[] = {{ETableFamily::Pre, 140, false}, {ETableFamily::Pre, 121, false},
                          {ETableFamily::Post, 72, true},   {ETableFamily::Rebar, 7, true},
                          {ETableFamily::Prop, 4, false}};
  for (const Case& c : unnamed) {
    SCOPED_TRACE(c.nKind);
    EXPECT_EQ(views.GetTableName(c.family, c.nKind), "");
    EXPECT_FALSE(CGridTableViews::MakeGrid(&doc, c.family, c.nKind));
  }
}

}  // namespace
