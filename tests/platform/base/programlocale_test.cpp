#include "platform/base/programlocale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/base/scopedenv.h"

namespace {

// The locale category's name after the set-up.
std::string Category(int category) { return std::setlocale(category, nullptr); }

// The user's locale is taken for everything but numbers; a locale that cannot be set or is not
// UTF-8 gives C.UTF-8. Numbers are written and read with a '.' whatever the user's locale is.
// (scripts/setup generates de_DE.UTF-8 and ko_KR.UTF-8.)
TEST(ProgramLocale, UserLocaleForAllButNumbers) {
  using Env = std::optional<std::string>;
  const struct {
    Env lcAll, lang, lcCtype, lcNumeric;
    bool user;
    const char* messages;  // LC_MESSAGES afterwards
  } cases[] = {
      {"ko_KR.UTF-8", {}, {}, {}, true, "ko_KR.UTF-8"},
      {{}, "de_DE.UTF-8", {}, {}, true, "de_DE.UTF-8"},
      {{}, "ko_KR.UTF-8", {}, "de_DE.UTF-8", true, "ko_KR.UTF-8"},  // a comma locale for numbers too
      {"C.UTF-8", {}, {}, {}, true, "C.UTF-8"},
      {"C", {}, {}, {}, false, "C.UTF-8"},  // not UTF-8
      {{}, {}, {}, {}, false, "C.UTF-8"},
      {"POSIX", {}, {}, {}, false, "C.UTF-8"},
      {"xx_NO.UTF-8", {}, {}, {}, false, "C.UTF-8"},   // cannot be set
      {{}, "ko_KR.UTF-8", "C", {}, false, "C.UTF-8"},  // text not in UTF-8
  };
  const std::string old = Category(LC_ALL);
  for (const auto& c : cases) {
    const std::string what = c.lcAll.value_or("-") + " " + c.lang.value_or("-") + " " + c.lcCtype.value_or("-") + " " +
                             c.lcNumeric.value_or("-");
    CScopedEnv all("LC_ALL", c.lcAll), lang("LANG", c.lang), ctype("LC_CTYPE", c.lcCtype),
        numeric("LC_NUMERIC", c.lcNumeric), messages("LC_MESSAGES", std::nullopt), language("LANGUAGE", std::nullopt);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(calyra::SetUpProgramLocale(), c.user) << what;
    EXPECT_EQ(Category(LC_MESSAGES), c.messages) << what;
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8") << what;
    EXPECT_EQ(Category(LC_NUMERIC), "C") << what;
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f %g", 1.5, 0.25);
    EXPECT_STREQ(text, "1.50 0.25") << what;
    EXPECT_EQ(std::strtod("2.5", nullptr), 2.5) << what;
  }
  std::setlocale(LC_ALL, old.c_str());
}

}  // namespace
