// The command table: proved by counts, a sample of rows and the "?" listing.
#include <map>
#include <regex>
#include <set>

#include "command/commandtestfixture.h"

namespace {

// A kind gets an entry only when a row has it, so comparing the whole map also proves that no
// other kind occurs.
std::map<int, int> CountKinds(const std::vector<T_COMMAND_HELP_INFO>& table) {
  std::map<int, int> kinds;
  for (const T_COMMAND_HELP_INFO& row : table) ++kinds[row.nKind];
  return kinds;
}

// The source rows number 149, and six of them need a switch. Without the switches the kinds add up
// to 9 + 7 + 1 + 123 + 3 = 143; with them kind 1 gains one row and kind 2 gains five.
TEST_F(CommandTest, TheTableHas143RowsWithoutTheTestSwitchesAnd149WithThem) {
  ASSERT_EQ(GetCommandTableRows().size(), 149u);
  h->RegisterCommands();
  const auto& table = h->GetTable();
  EXPECT_EQ(table.size(), 143u);
  EXPECT_EQ(CountKinds(table), (std::map<int, int>{{0, 9}, {1, 7}, {2, 1}, {4, 123}, {5, 3}}));
  int nTruss = 0;
  for (const T_COMMAND_HELP_INFO& row : table) nTruss += row.nTruss;
  EXPECT_EQ(nTruss, 10);

  // The reset comes first so that the second registration builds the table anew, and the switches
  // must be set before it because they decide which rows go in.
  h->ResetForTest();
  CTestEnvMgr::Set("ReleaseDebug", "yes");
  CTestEnvMgr::Set("DgnEditCheck", "yes");
  CCommandHelper::SetRegressionTestQuery([] { return true; });
  h->RegisterCommands();
  // The query is static and would outlast this case, so it is taken out as soon as the table is
  // built.
  CCommandHelper::SetRegressionTestQuery(nullptr);
  EXPECT_EQ(h->GetTable().size(), 149u);
  EXPECT_EQ(CountKinds(h->GetTable()), (std::map<int, int>{{0, 9}, {1, 8}, {2, 6}, {4, 123}, {5, 3}}));
  EXPECT_EQ(h->GetTable().back(), (T_COMMAND_HELP_INFO{"CHECKALL", "'All of DgnEdit Data Check'", 2, 10003, 0}));
  EXPECT_EQ(h->AddCommand("NEWROW", "x", 4, 1, 0), -1) << "the table is complete";
  EXPECT_EQ(h->GetTable().size(), 149u);
}

// RegisterCommands is not called here, so the first FindCommand has to find the rows by itself
// after the reset in SetUp. Each sample gives either a catalogue key or a literal name, and the
// whole row is compared, not just the id.
TEST_F(CommandTest, ASampleOfRowsReadsAsTheTableSays) {
  struct Sample {
    const char* keyword;
    const char* nameKey;  // null: literal given
    const char* literal;
    int nKind;
    UINT nID;
    int nTruss;
  };
  const Sample samples[] = {
      {"NEW", "IDS_MAIN_CMD_FILE_NEW", nullptr, 1, 57600, 0},
      {"EXIT", "IDS_MAIN_CMD_FILE_EXIT", nullptr, 1, 57665, 0},
      {"CADLIST", "IDS_MAIN_INFO_CAD_LIST", nullptr, 4, 1104, 0},
      {"CC", "IDS_MAIN_CMD_CREATE_COLUMN", nullptr, 4, 121, 0},
      {"FL", "IDS_MAIN_CMD_CREATE_FOUN_LINE", nullptr, 4, 142, 0},
      {"CPL", "IDS_MAIN_CMD_CREATE_PURLIN", nullptr, 4, 161, 0},
      {"CCH", "IDS_MAIN_CMD_CREATE_TRUSS_BEAM", nullptr, 4, 159, 1},
      {"SECTITEM", nullptr, "SectItemDlg", 5, 191, 0},
      {"GRL", "IDS_MAIN_MODELING_GROUP_LEVEL", nullptr, 4, 1126, 0},
      {"SCO", "IDS_MAIN_CMD_EDIT_STORY_COPY", nullptr, 4, 14, 1},
      {"MG", "IDS_MAIN_CMD_EDIT_MERGE", nullptr, 4, 9, 0},
      {"PILELENGTHREDUCE", nullptr, "파일 영역 조정", 5, 16, 0},
      {"MEMBDIRECTEDIT", nullptr, "부재형상편집", 5, 17, 0},
      {"Z", "IDS_MAIN_CMD_ZOOM_IN_OUT", nullptr, 4, 15, 0},
      {"CUSTOMIZE", "IDS_MAIN_WINDOW_CUSTOMIZE", nullptr, 4, 1137, 0},
      {"HELP", "IDS_MAIN_CMD_MANUAL", nullptr, 4, 1124, 0},
      {"H", "IDS_MAIN_CMD_MANUAL", nullptr, 4, 1124, 0},
      {"?", "IDS_MAIN_CMD_HELP_COMMAND", nullptr, 2, 1, 0},
      {"RAD", "IDS_MAIN_CMD_INIT_ANALMODEL", nullptr, 4, 1160, 0},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.keyword);
    T_COMMAND_HELP_INFO row;
    ASSERT_TRUE(h->FindCommand(row, s.keyword));
    EXPECT_EQ(row, (T_COMMAND_HELP_INFO{s.keyword, s.nameKey ? T(s.nameKey) : s.literal, s.nKind, s.nID, s.nTruss}));
  }
  // Headers share the empty keyword; the map keeps the last one.
  T_COMMAND_HELP_INFO header;
  ASSERT_TRUE(h->FindCommand(header, ""));
  EXPECT_EQ(header, (T_COMMAND_HELP_INFO{"", T("IDS_MAIN_CMD_HELP"), 0, 0, 0}));
}

// The switch is set before the first lookup, since the rows are registered by then. Without it the
// same keyword gives id 9, as the sample above shows.
TEST_F(CommandTest, MergeTakesIdEighteenWithTheOvra210Switch) {
  CTestEnvMgr::Set("Ovra210", "yes");
  T_COMMAND_HELP_INFO row;
  ASSERT_TRUE(h->FindCommand(row, "MG"));
  EXPECT_EQ(row.nID, 18u);
}

TEST_F(CommandTest, EveryDisplayNameKeyHasAKoreanText) {
  std::set<std::string> keys;
  for (const T_COMMAND_TABLE_ROW& row : GetCommandTableRows())
    if (!row.bLiteral) keys.insert(row.name);
  // The set drops repeats, such as HELP and H which share one key, so this is the number of
  // distinct keys and not of rows.
  EXPECT_EQ(keys.size(), 139u);
  for (const std::string& key : keys) {
    const std::string text = T(key.c_str());
    EXPECT_NE(text, key);
    // A byte of 0x80 or more belongs to a non-ASCII character in UTF-8. The cast matters: where
    // char is signed, such bytes are negative and the comparison would fail for each of them.
    EXPECT_TRUE(std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        << key;
  }
}

// The table is filled by hand to keep the expected text short. Keywords come out in capitals,
// right-aligned to 14 places: "new" gets 11 blanks and "CUSTOMIZE12" gets 3. A row of kind 0 opens
// a new block with a heading, and the row of kind 5 is left out.
TEST_F(CommandTest, TheListingMatchesItsFormatByteForByte) {
  h->AddCommand("", "파일", 0, 0, 0);
  h->AddCommand("new", "새 모델", 1, 57600, 0);
  h->AddCommand("PileLengthReduce", "파일 영역 조정", 5, 16, 0);
  h->AddCommand("SAVEAS", "다른 이름으로 저장", 1, 57604, 0);
  h->AddCommand("", "도움말", 0, 0, 0);
  h->AddCommand("?", "명령어 목록", 2, 1, 0);
  h->AddCommand("CUSTOMIZE12", "긴 명령", 4, 1137, 0);
  T_COMMAND_HELP_INFO list{"?", "명령어 목록", 2, 1, 0};
  EXPECT_EQ(h->RunSpecialCommand(list), 1);

  const std::string rule = "====================================================\n";
  const std::string dash = "-------------------------------------------\n";
  std::string expected = "\n" + rule + T("IDS_MAIN_Command_Shorcut") + rule;
  expected += "\n파일\n" + dash;
  expected += "           NEW : 새 모델\n";
  expected += "        SAVEAS : 다른 이름으로 저장\n";
  expected += "\n도움말\n" + dash;
  expected += "             ? : 명령어 목록\n";
  expected += "   CUSTOMIZE12 : 긴 명령\n";
  expected += rule + "\n";
  ASSERT_EQ(frame.printed.size(), 1u);
  EXPECT_EQ(frame.printed[0], (PrintedLine{0, 0, expected}));
}

TEST_F(CommandTest, TheFullListingHasEveryCategoryAndEveryTypableCommand) {
  Type("?");
  ASSERT_EQ(frame.printed.size(), 2u);  // the echo, then the listing as one block
  const std::string& listing = frame.printed[1].text;
  // Two blanks and a field of 12 make up the 14 places. Each match starts at the line break before
  // its row and stops at the colon, so the next row's line break is still there to be matched.
  const std::regex row(R"(\n  [ A-Z?]{12} : )");
  const auto rows = std::distance(std::sregex_iterator(listing.begin(), listing.end(), row), std::sregex_iterator());
  // Headings have no keyword column and kind 5 is not listed, which leaves 143 - 9 - 3 = 131 rows.
  EXPECT_EQ(rows, 143 - 9 - 3);
  EXPECT_EQ(listing.find("SECTITEM"), std::string::npos);
  EXPECT_EQ(listing.find("MEMBDIRECTEDIT"), std::string::npos);
  // The leading blanks are part of the search, so the tail of a longer keyword cannot pass for
  // HELP or H.
  EXPECT_NE(listing.find("        HELP : "), std::string::npos);
  EXPECT_NE(listing.find("           H : "), std::string::npos);
  for (const char* key : {"IDS_MAIN_CMD_FILE", "IDS_MAIN_CMD_HELP"})
    EXPECT_NE(listing.find("\n" + T(key) + "\n---"), std::string::npos) << key;
}

}  // namespace
