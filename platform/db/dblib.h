// Small file and process helpers of the model library.
#pragma once

#include <string>

#include "platform/base/types.h"

class CDBLib {
 public:
  // The path with the extension of its last component replaced by newExt, given with or
  // without its dot ("tvlq" and ".tvlq" are the same); a path without an extension gets it
  // appended; an empty newExt removes the extension. Folders' dots are left alone, and a
  // name that only begins with a dot (".model") has no extension.
  static std::string MakeFileNameWithNewExt(const std::string& path, const std::string& newExt);

  // The restart request that the program honours at exit: 0 none.
  static int Restart();
  static void SetRestart(int nRestart);

  // May replace the product's version text; this library leaves it as it is.
  static void GetProdVersionText(std::string& text);
};
