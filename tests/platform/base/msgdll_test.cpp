#include "platform/base/msgdll.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <string>

#include "platform/base/scopedenv.h"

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
    ASSERT_TRUE(CMsgDll::LoadCatalogue(file));
    EXPECT_FALSE(CMsgDll::LoadCatalogue(bad)) << bad;
    EXPECT_EQ(CMsgDll::GetCatalogueSize(), 0u);
    EXPECT_EQ(CMsgDll::LoadFromCatalogue("IDS_A"), "IDS_A");
  }
}

TEST(MsgDll, ShippedCatalogueIsValid) {
  EXPECT_TRUE(CMsgDll::LoadCatalogue(CALYRA_SOURCE_DIR "/res/messages.json"));
  CMsgDll::LoadCatalogue("");
}

TEST(FormatC, FormatsLikePrintfAtAnyLength) {
  EXPECT_EQ(FormatC("%.2f|%g|%d|%s", 1.5, 0.25, -7, "문자"), "1.50|0.25|-7|문자");
  EXPECT_EQ(FormatC("@%g<%g", 3.0, 45.5), "@3<45.5");
  const std::string longText(1000, 'x');
  EXPECT_EQ(FormatC("[%s]", longText.c_str()), "[" + longText + "]");
}

// The decimal separator never follows the user's locale.
TEST(FormatC, UsesAPointUnderADecimalCommaLocale) {
  const std::string old = setlocale(LC_ALL, nullptr);
  const char* commaLocale = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "ru_RU.UTF-8", "de_DE",
                           "fr_FR", "nl_NL.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8"}) {
    if (setlocale(LC_ALL, name) && std::string(localeconv()->decimal_point) == ",") {
      commaLocale = name;
      break;
    }
  }
  if (!commaLocale) {
    setlocale(LC_ALL, old.c_str());
    GTEST_SKIP() << "no decimal-comma locale installed";
  }
  const std::string global = FormatC("%.2f", 1.5);
  // A thread-local locale must not leak in either.
  locale_t loc = newlocale(LC_ALL_MASK, commaLocale, static_cast<locale_t>(0));
  locale_t prev = uselocale(loc);
  const std::string local = FormatC("%.2f %g", 1.5, 2.25);
  uselocale(prev);
  freelocale(loc);
  setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(global, "1.50");
  EXPECT_EQ(local, "1.50 2.25");
}

}  // namespace
