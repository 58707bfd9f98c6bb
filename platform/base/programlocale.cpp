#include "programlocale.h"

#include <langinfo.h>
#include <strings.h>

#include <clocale>

namespace calyra {

bool SetUpProgramLocale() {
  // The user's locale serves when it can be set and its texts are UTF-8.
  const bool takesUser = std::setlocale(LC_ALL, "") && strcasecmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!takesUser && !std::setlocale(LC_ALL, "C.UTF-8")) std::setlocale(LC_ALL, "C");
  std::setlocale(LC_NUMERIC, "C");
  return takesUser;
}

}  // namespace calyra
