/*
 * Checks how message keys become texts and how texts take their arguments. A key goes through an
 * installable loader function, which can read from a catalogue loaded from one JSON file or a
 * folder of them; a key without a text comes back unchanged. Loader and catalogue are static state
 * of CMsgDll, shared between the tests, so a test that installs a loader takes it out again. The
 * rest covers argument substitution, a scan of the program's sources for non-literal formats, and
 * number formatting that ignores the locale.
 */
#include "platform/base/msgdll.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/base/scopedenv.h"
#include "shippedcatalogue.h"

namespace {

std::string Upper(const std::string& key) { return "<" + key + ">"; }

TEST(MsgDll, KeyShowsAsItselfUntilALoaderIsInstalled) {
  CMsgDll::SetLoadStrFunc(nullptr);
  EXPECT_EQ(CMsgDll::pfuncLoadStr("IDS_MAIN_Canceled"), "IDS_MAIN_Canceled");
  CMsgDll::SetLoadStrFunc(&Upper);
  EXPECT_EQ(CMsgDll::pfuncLoadStr("IDS_X"), "<IDS_X>");
  CMsgDll::SetLoadStrFunc(nullptr);
}

TEST(MsgDll, RemoveQuoteTakesOffOnlyOneSurroundingPair) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\"abc\"", "abc"}, {"\"\"abc\"\"", "\"abc\""},
      {"\"abc", "\"abc"}, {"abc\"", "abc\""},
      {"\"", "\""},       {"\"\"", ""},
      {"", ""},           {"a\"b", "a\"b"},
  };
  // A quote is dropped only when both ends have one and they are two different characters: a lone
  // quote stays, a pair with nothing between gives an empty text, and a doubled pair loses just
  // its outer layer.
  for (const auto& c : cases) EXPECT_EQ(CMsgDll::RemoveQuote(c.in), c.out) << c.in;
}

TEST(MsgDll, CatalogueGivesTextsAndMissingKeysAsThemselves) {
  CTempFolder tmp;
  const auto file =
      tmp.Write("messages.json", R"({"IDS_A": "취소되었습니다.", "IDS_B": "%d개", "IDS_N": 5})");
  ASSERT_TRUE(CMsgDll::LoadCatalogue(file));
  EXPECT_EQ(CMsgDll::GetCatalogueSize(), 2u);  // only texts are taken
  EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_A"), "취소되었습니다.");
  EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_B"), "%d개");
  EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_N"), "IDS_N");
  EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_MISSING"), "IDS_MISSING");

  CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  EXPECT_EQ(CMsgDll::pfuncLoadStr("IDS_A"), "취소되었습니다.");
  CMsgDll::SetLoadStrFunc(nullptr);

  // A damaged or missing catalogue empties it: every key shows as itself.
  const auto broken = tmp.Write("broken.json", R"({"IDS_A": "x",)");
  for (const auto& bad : {broken, tmp.Path() / "none.json", tmp.Write("array.json", "[1,2]")}) {
    // Loaded afresh in each round, so that the zero size below comes from the failed load and not
    // from the round before.
    ASSERT_TRUE(CMsgDll::LoadCatalogue(file));
    EXPECT_FALSE(CMsgDll::LoadCatalogue(bad)) << bad;
    EXPECT_EQ(CMsgDll::GetCatalogueSize(), 0u);
    EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_A"), "IDS_A");
  }
}

// A folder's files load together; a key defined twice, in one file or in two, is a fault of the
// whole catalogue, named in the error.
TEST(MsgDll, CatalogueFolderLoadsEveryFileAndRefusesAKeyDefinedTwice) {
  CTempFolder tmp;
  tmp.Write("ok/command.json", R"({"IDS_A": "가", "IDS_B": "나"})");
  // The inner IDS_C lies in a nested object, so it neither clashes with the outer one nor counts
  // as a text. With the .txt file passed over, three texts remain: IDS_A, IDS_B and IDS_C.
  tmp.Write("ok/db.json", R"({"IDS_C": "다", "IDS_N": {"IDS_C": 1}})");
  tmp.Write("ok/notes.txt", R"({"IDS_A": "not a catalogue file"})");
  std::string error = "x";
  ASSERT_TRUE(CMsgDll::LoadCatalogue(tmp.Path() / "ok", &error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(CMsgDll::GetCatalogueSize(), 3u);
  EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_A"), "가");
  EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_C"), "다");

  tmp.Write("two/command.json", R"({"IDS_A": "가", "IDS_B": "나"})");
  // IDS_B has the same text in both files and is still refused: the key decides, not the value.
  tmp.Write("two/edit.json", R"({"IDS_E": "라", "IDS_B": "나"})");
  // The nested object between the two IDS_A entries must not hide the repetition.
  tmp.Write("one/create.json", R"({"IDS_A": "가", "IDS_D": {"x": 1}, "IDS_A": "마"})");
  std::filesystem::create_directories(tmp.Path() / "none");
  const struct {
    const char* folder;
    std::string error;
  } cases[] = {
      {"two", (tmp.Path() / "two" / "edit.json").string() + ": IDS_B is defined in command.json too"},
      {"one", (tmp.Path() / "one" / "create.json").string() + ": IDS_A is defined twice"},
      {"none", (tmp.Path() / "none").string() + ": no catalogue file"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(CMsgDll::LoadCatalogue(tmp.Path() / "ok"));
    EXPECT_FALSE(CMsgDll::LoadCatalogue(tmp.Path() / c.folder, &error)) << c.folder;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(CMsgDll::GetCatalogueSize(), 0u);
    EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_A"), "IDS_A");
  }
  CMsgDll::LoadCatalogue("");
}

TEST(MsgDll, ShippedCatalogueIsValid) {
  std::string error;
  EXPECT_TRUE(CMsgDll::LoadCatalogue(std::filesystem::path(CALYRA_SOURCE_DIR) / CMsgDll::kCatalogueFolder, &error))
      << error;
  EXPECT_TRUE(LoadShippedCatalogue());
  CMsgDll::LoadCatalogue("");
}

TEST(SubstituteMsgArgs, OnlyPercentSTakesArgumentsAndNothingIsReadPastThem) {
  const struct {
    const char* text;
    const char* first;
    const char* second;
    const char* out;
  } cases[] = {
      {"'%s' 파일을 열 수 없습니다.", "a.tvlq", "-", "'a.tvlq' 파일을 열 수 없습니다."},
      {"%s, %s, %s", "1", "2", "1, 2, %s"},  // a "%s" past the last argument stays
      {"100%% of %s", "x", "-", "100% of x"},
      {"% %d %x %n %5s %", "x", "y", "% %d %x %n %5s %"},  // stray signs and other conversions stay
      {"%s|%s", "%s %d %x %%", "%", "%s %d %x %%|%"},      // arguments are never read again
      {"", "x", "y", ""},
  };
  // The text is read once from left to right. In "%s|%s" the first argument brings its own "%s"
  // and "%%", which land in the result untouched, while the "%%" of a text itself shrinks to one
  // sign.
  for (const auto& c : cases) EXPECT_EQ(SubstituteMsgArgs(c.text, {c.first, c.second}), c.out) << c.text;
  EXPECT_EQ(SubstituteMsgArgs("%s and %", {}), "%s and %");
}

// Catalogue texts are substituted, never formatted: every printf-style call of the program has a
// literal format.
TEST(SubstituteMsgArgs, NoPrintfStyleCallOfTheProgramTakesANonLiteralFormat) {
  // Group 2 is the first argument, matched only if it opens with neither a space nor a quote.
  // FormatC(text, 1) is caught with "text", FormatC("%d", 1) is passed over.
  const std::regex call(R"(\b(FormatC|GMsgOutFormatNF|SendDebugOutput)\s*\(\s*([^\s"][^,)]*))");
  std::vector<std::string> found;
  for (const char* folder : {"platform", "src"}) {
    const std::filesystem::path root = std::filesystem::path(CALYRA_SOURCE_DIR) / folder;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      const std::string ext = e.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      // The match iterators point into this string, so it needs a name and must outlive the loop.
      const std::string src = text.str();
      for (std::sregex_iterator it(src.begin(), src.end(), call), end; it != end; ++it) {
        const std::string arg = (*it)[2];
        // A search from position 0 backwards can match only at the start, which makes this a
        // prefix test.
        if (arg.rfind("const char*", 0) == 0) continue;  // the declaration itself
        found.push_back(e.path().filename().string() + ": " + it->str());
      }
    }
  }
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

TEST(FormatC, FormatsLikePrintfAtAnyLength) {
  EXPECT_EQ(FormatC("%.2f|%g|%d|%s", 1.5, 0.25, -7, "문자"), "1.50|0.25|-7|문자");
  EXPECT_EQ(FormatC("@%g<%g", 3.0, 45.5), "@3<45.5");
  // With the brackets the result has 1002 characters, so a short fixed buffer would cut it.
  const std::string longText(1000, 'x');
  EXPECT_EQ(FormatC("[%s]", longText.c_str()), "[" + longText + "]");
}

// The decimal separator never follows the user's locale.
TEST(FormatC, UsesAPointUnderADecimalCommaLocale) {
  // Copied at once, because a later setlocale call may overwrite the string it returned.
  const std::string old = setlocale(LC_ALL, nullptr);
  const char* commaLocale = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE",
                           "fr_FR", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
    // A successful setlocale takes effect right away, so the loop leaves with the comma locale
    // active. Names that are not installed return null and are passed over.
    if (setlocale(LC_ALL, name) && std::string(localeconv()->decimal_point) == ",") {
      commaLocale = name;
      break;
    }
  }
  if (!commaLocale) {
    // A candidate without a decimal comma may have been set on the way, so the old locale is put
    // back before skipping too.
    setlocale(LC_ALL, old.c_str());
    GTEST_SKIP() << "no decimal-comma locale installed";
  }
  const std::string global = FormatC("%.2f", 1.5);
  // A thread-local locale must not leak in either.
  locale_t loc = newlocale(LC_ALL_MASK, commaLocale, static_cast<locale_t>(0));
  // From here the thread's own locale overrides the global one. It has to be switched back before
  // freelocale, since a locale in use must not be freed.
  locale_t prev = uselocale(loc);
  const std::string local = FormatC("%.2f %g", 1.5, 2.25);
  uselocale(prev);
  freelocale(loc);
  setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(global, "1.50");
  EXPECT_EQ(local, "1.50 2.25");
}

}  // namespace
