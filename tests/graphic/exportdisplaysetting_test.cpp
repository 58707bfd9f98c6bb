// The display settings of the model views: member colours by type, and the record handled whole.
#include "src/graphic/exportdisplaysetting.h"

#include <gtest/gtest.h>

#include "platform/base/updatebus.h"
#include "src/graphic/dispoptmgr.h"

namespace {

// Compares the colours given for member types with the entries of the current display option
// table, then takes the settings record through a full GET, change and SET. The settings in force
// are shared by the whole process, so the second test saves them first and puts them back last.
// This connector collects the hint of each update it receives, which shows what SET sends to the
// views.
struct CodeCounter : CDBUpdateConnector {
  std::vector<long> codes;
  void OnUpdate(CView*, long lHint, CObject*) override { codes.push_back(lHint); }
};

TEST(ExportDisplaySetting, MemberColoursByTypeComeFromThePenAndFillEntries) {
  // The expected colours come from the current table and not from a new one, so the comparison
  // also holds when that table differs from the built-in colours.
  const CDispOptMgr& opt = CDispOptMgr::GetCur();
  struct Case {
    int type, edge, fill;
  };
  // Fill -1: the type has no translucent fill and takes its edge colour.
  for (const Case& c : std::vector<Case>{{101, 9, -1},
                                         {200, 41, -1},
                                         {201, 12, -1},
                                         {242, 12, -1},
                                         {202, 14, -1},
                                         {263, 51, -1},
                                         {301, 45, 44},
                                         {306, 49, 48},
                                         {314, 59, 58},
                                         {315, 55, 44},
                                         {316, 53, 52},
                                         {317, 46, 47},
                                         {400, 67, -1}}) {
    EXPECT_EQ(ExportDisplaySetting::GetMembEdgeColorByMembType(c.type), opt.GetColor(c.edge)) << c.type;
    // Type 301 is expected to have edge entry 45 and fill entry 44, while 101 has no fill of its
    // own and answers entry 9 both times.
    EXPECT_EQ(ExportDisplaySetting::GetMembFillColorByMembType(c.type), opt.GetColor(c.fill >= 0 ? c.fill : c.edge))
        << c.type;
  }
  // These types have no row: the lookup gives null, and the colour function turns that into the
  // missing colour.
  for (int t : {0, 100, 207, 401, 999}) {
    EXPECT_EQ(ExportDisplaySetting::FindMembPenRow(t), nullptr) << t;
    EXPECT_EQ(ExportDisplaySetting::GetMembEdgeColorByMembType(t), CDispOptMgr::kMissingColor) << t;
  }
  // 315's pen is its own, its fill pair the slab's; 302 is outlined with its diagonals.
  const T_MEMB_PEN_ROW* deck = ExportDisplaySetting::FindMembPenRow(315);
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(deck->nColor, 55);
  // 45 is the edge entry of type 301, whose fill entry 44 type 315 shares as well. Its own pen
  // entry, 55, is kept apart in nColor.
  EXPECT_EQ(deck->nFillEdge, 45);
  EXPECT_EQ(ExportDisplaySetting::FindMembPenRow(302)->mode, T_MEMB_PEN_ROW::MODE_OUTLINE);
  EXPECT_EQ(ExportDisplaySetting::FindMembPenRow(200)->style, ECanvasPenStyle::Dot);
  EXPECT_EQ(ExportDisplaySetting::FindMembPenRow(300)->mode, T_MEMB_PEN_ROW::MODE_AREA);
}

TEST(ExportDisplaySetting, SetPutsTheWholeRecordInForceAndTellsTheViews) {
  GDisplaySetting before;
  ExportDisplaySetting::GET(before);

  GDisplaySetting s;
  ExportDisplaySetting::GET(s);
  s.m_membFillColors[301] = CCanvasColor{1, 2, 3, 255};
  s.m_membEdgeColors[201] = CCanvasColor{4, 5, 6, 255};
  // Constructing the counter is enough to connect it. It must exist before SET, or the update
  // would be missed.
  CodeCounter counter;
  ExportDisplaySetting::SET(s);
  // Comparing the whole list also proves that SET sends one update, not one per changed colour.
  EXPECT_EQ(counter.codes, std::vector<long>{UPDATE_DISPLAY_OPTIONS});

  GDisplaySetting after;
  ExportDisplaySetting::GET(after);
  EXPECT_EQ(after, s);
  EXPECT_EQ(after.GetMembFillColor(301), (CCanvasColor{1, 2, 3, 255}));
  EXPECT_EQ(after.GetMembEdgeColor(201), (CCanvasColor{4, 5, 6, 255}));
  // A type the record lacks takes its default.
  after.m_membEdgeColors.erase(205);
  EXPECT_EQ(after.GetMembEdgeColor(205), ExportDisplaySetting::GetMembEdgeColorByMembType(205));
  after.SetDefaultMembColors();
  // By now the record has two changed colours and one erased, and the defaults must mend all
  // three. The comparison takes in the rest of the record too, so it relies on the settings in
  // force having been those of a new record.
  EXPECT_EQ(after, GDisplaySetting());

  ExportDisplaySetting::SET(before);
}

}  // namespace
