// The colour table of the model pictures: the shipped data file, damaged files, missing entries
// and the profile's colours.
#include "src/graphic/dispoptmgr.h"

#include <gtest/gtest.h>

#include "platform/base/registry.h"
#include "platform/base/scopedenv.h"

namespace {

// Each test loads text, a file or profile values into a CDispOptMgr and compares it with a newly
// constructed one, which already holds the built-in table. That second object is the yardstick for
// both success and refusal: good input changes just the entries it names, while refused input must
// leave the table equal to a new one. Lookups go by entry number, and profile values are found by
// the entry's name. An entry that does not exist reads as kMissingColor.
const std::filesystem::path kShippedFile = std::filesystem::path(CALYRA_SOURCE_DIR) / CDispOptMgr::kDataFile;

TEST(DispOptMgr, ShippedFileReadsAndAgreesWithTheBuiltInTable) {
  const CDispOptMgr builtIn;
  // SetColor makes each entry exist with alpha 1, while colours read from a file get alpha 255. An
  // entry the file leaves out therefore keeps {1,1,1,1} and fails the colour comparison below,
  // although the list of entries would still match.
  CDispOptMgr fromFile;
  // Start from nothing the file does not set: every entry must come from the file.
  for (int n : builtIn.GetColorEntries()) fromFile.SetColor(n, CCanvasColor{1, 1, 1, 1});
  ASSERT_TRUE(fromFile.LoadFile(kShippedFile));
  // Catches the opposite mistake: an entry that is in the file but not in the built-in table.
  EXPECT_EQ(fromFile.GetColorEntries(), builtIn.GetColorEntries());
  for (int n : builtIn.GetColorEntries()) {
    EXPECT_EQ(fromFile.GetColor(n), builtIn.GetColor(n)) << "entry " << n;
    EXPECT_EQ(fromFile.GetColorName(n), builtIn.GetColorName(n)) << "entry " << n;
  }
  for (int f : {0, 1}) {
    EXPECT_EQ(fromFile.GetFont(f).strFaceName, builtIn.GetFont(f).strFaceName);
    EXPECT_EQ(fromFile.GetFont(f).color, builtIn.GetFont(f).color);
  }
}

TEST(DispOptMgr, TheDrawingsEntriesAndFontsExistAndAnUnknownEntryIsMagenta) {
  const CDispOptMgr opt;
  for (int n : {0,  1,  2,  4,  6,  7,  9,  12, 14, 16, 18, 20, 22, 41, 44, 45,  46,  47,  48,
                49, 51, 52, 53, 55, 58, 59, 61, 63, 67, 69, 71, 73, 75, 77, 162, 163, 164, 165}) {
    EXPECT_TRUE(opt.HasColor(n)) << "entry " << n;
    // GetColor answers kMissingColor for an absent entry, so a real entry of that same colour
    // could not be told from a missing one.
    EXPECT_NE(opt.GetColor(n), CDispOptMgr::kMissingColor) << "entry " << n;
    EXPECT_FALSE(opt.GetColorName(n).empty()) << "entry " << n;
  }
  EXPECT_TRUE(opt.HasFont(0));
  EXPECT_TRUE(opt.HasFont(1));
  // The selection and the beam must stand apart from each other and from the background.
  EXPECT_NE(opt.GetColor(4), opt.GetColor(12));
  EXPECT_NE(opt.GetColor(12), opt.GetColor(0));
  EXPECT_NE(opt.GetColor(12), opt.GetColor(1));

  // Entry 3 is a gap between used numbers, -1 lies below the range and 100000 above it. Reading is
  // harmless in all three cases, whereas SetColor reports a number outside 0 to kMaxEntry by
  // returning false.
  EXPECT_FALSE(opt.HasColor(3));
  EXPECT_EQ(opt.GetColor(3), CDispOptMgr::kMissingColor);
  EXPECT_EQ(opt.GetColor(-1), CDispOptMgr::kMissingColor);
  EXPECT_EQ(opt.GetColor(100000), CDispOptMgr::kMissingColor);
  EXPECT_EQ(opt.GetColorName(3), "");
  EXPECT_FALSE(CDispOptMgr().SetColor(-1, CCanvasColor{}));
  EXPECT_FALSE(CDispOptMgr().SetColor(CDispOptMgr::kMaxEntry + 1, CCanvasColor{}));
}

TEST(DispOptMgr, AGoodFileSetsColoursNamesAndFonts) {
  // The text mixes a comment, an empty line, leading blanks and a CR line end. In the C++ literal
  // \\t is a backslash and a t in the file, which the loader turns into a real tab, and the blanks
  // after the name are cut off.
  CDispOptMgr opt;
  ASSERT_TRUE(
      opt.LoadText("# comment\n\n  color 12 #0A0B0C Member\\tMy Beam  \r\n"
                   "color 300 #FFFFFF\n"
                   "font 1 11 #102030 700 Nanum Myeongjo\n"));
  // The hex pairs 0A, 0B and 0C give 10, 11 and 12; the file has no alpha, so 255 is filled in.
  EXPECT_EQ(opt.GetColor(12), (CCanvasColor{10, 11, 12, 255}));
  EXPECT_EQ(opt.GetColorName(12), "Member\tMy Beam");
  // A colour line may end after its value, without a name. A font line may not: the damaged texts
  // in the next test include one without a face name.
  EXPECT_TRUE(opt.HasColor(300));
  EXPECT_EQ(opt.GetColor(4), CDispOptMgr().GetColor(4));  // entries the file leaves keep theirs
  // A font line gives index, size, colour, weight and then the face name, which runs to the end of
  // the line and may contain blanks.
  const T_DISP_OPT_FONT f = opt.GetFont(1);
  EXPECT_EQ(f.strFaceName, "Nanum Myeongjo");
  EXPECT_EQ(f.nSize, 11);
  EXPECT_EQ(f.nWeight, 700);
  EXPECT_EQ(f.color, (CCanvasColor{16, 32, 48, 255}));
}

TEST(DispOptMgr, ADamagedFileLeavesTheTableAsItWas) {
  // Every text begins with a good line for entry 12 and goes wrong in the second line. A loader
  // that stored lines as it read them would already have changed entry 12 when it met the damage.
  const char* const damaged[] = {
      "color 12 #0A0B0C ok\ncolor 4 #GG0000 bad hex",
      "color 12 #0A0B0C ok\ncolour 4 #FF0000 unknown word",
      "color 12 #0A0B0C ok\ncolor 4 FF0000 no hash",
      "color 12 #0A0B0C ok\ncolor 4 #FF00 short",
      "color 12 #0A0B0C ok\ncolor 99999 #FF0000 entry too large",
      "color 12 #0A0B0C ok\ncolor -4 #FF0000 negative",
      "color 12 #0A0B0C ok\ncolor",
      "color 12 #0A0B0C ok\nfont 0 9 #FFFFFF 400",
      "color 12 #0A0B0C ok\nfont 0 0 #FFFFFF 400 Face",
      "color 12 #0A0B0C ok\nfont 0 9 #FFFFFF 50 Face",
      "color 12 #0A0B0C ok\nfont 0 nine #FFFFFF 400 Face",
  };
  for (const char* text : damaged) {
    CDispOptMgr opt;
    EXPECT_FALSE(opt.LoadText(text)) << text;
    EXPECT_EQ(opt.GetColor(12), CDispOptMgr().GetColor(12)) << text;
    EXPECT_EQ(opt.GetColor(4), CDispOptMgr().GetColor(4)) << text;
  }
  // A NUL inside the text is damage too.
  CDispOptMgr opt;
  // The explicit length of 21 takes in the NUL after the 20 good characters. Without it the string
  // would end before the NUL and the text would be valid.
  EXPECT_FALSE(opt.LoadText(std::string("color 12 #0A0B0C ok\n\0", 21)));
  EXPECT_EQ(opt.GetColor(12), CDispOptMgr().GetColor(12));
}

TEST(DispOptMgr, AMissingOrOversizedFileGivesTheBuiltInTable) {
  CTempFolder tmp;
  CDispOptMgr opt;
  EXPECT_FALSE(opt.LoadFile(tmp.Path() / "none.txt"));
  EXPECT_FALSE(opt.LoadFile(tmp.Path()));  // a folder
  // The padding is a single long comment line, so the content is well formed and size alone is the
  // reason for refusal: the first line puts the file 19 bytes over kMaxFileSize.
  const auto big = tmp.Write("big.txt", "color 12 #0A0B0C x\n" + std::string(CDispOptMgr::kMaxFileSize, '#'));
  EXPECT_FALSE(opt.LoadFile(big));
  EXPECT_EQ(opt.GetColor(12), CDispOptMgr().GetColor(12));
}

TEST(DispOptMgr, TheProfileOverridesColoursByNameAndPassesOverBadValues) {
  CTempFolder tmp;
  // The variable must be set before Reload, so that the registry reads and writes in the temporary
  // folder.
  CScopedEnv env("XDG_CONFIG_HOME", tmp.Path().string());
  CRegistry::Reload();
  const std::string key = CDispOptMgr::GetProfileKey();
  EXPECT_EQ(key, "Software\\VELOR\\Calyra\\DispOpt-Color");
  const CDispOptMgr builtIn;
  // The number holds red in its lowest byte: 1 + 2*256 + 3*65536 = 197121.
  ASSERT_TRUE(CRegistry::WriteProfileStringW(key, builtIn.GetColorName(12) + ":Value", "197121"));  // 1, 2, 3
  ASSERT_TRUE(CRegistry::WriteProfileInt(key, builtIn.GetColorName(4) + ":Value", 255));            // red
  // In turn: no number, a negative one, 2^24 (one more than three bytes can hold), a number with a
  // trailing letter, and an empty text.
  for (const auto& [entry, text] :
       std::vector<std::pair<int, std::string>>{{7, "abc"}, {9, "-5"}, {14, "16777216"}, {16, "12x"}, {18, ""}})
    ASSERT_TRUE(CRegistry::WriteProfileStringW(key, builtIn.GetColorName(entry) + ":Value", text));

  CDispOptMgr opt;
  // The result counts the colours taken over: two of the seven values written.
  EXPECT_EQ(opt.ApplyProfile(), 2);
  EXPECT_EQ(opt.GetColor(12), (CCanvasColor{1, 2, 3, 255}));
  EXPECT_EQ(opt.GetColor(4), (CCanvasColor{255, 0, 0, 255}));
  for (int entry : {7, 9, 14, 16, 18}) EXPECT_EQ(opt.GetColor(entry), builtIn.GetColor(entry)) << entry;

  CRegistry::Reload();
}

}  // namespace
