// Small file and process helpers of the model library.
#pragma once

#include <string>
#include <vector>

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

  // TRUE when the running product is this modeller (the default); FALSE makes the works tree
  // show the branches of the other products (project, load and analysis information, finishing
  // materials, boundaries, static loads).
  static BOOL IsCalyra();
  static void SetIsCalyra(BOOL bCalyra);
  // TRUE when the old skin's pictures are used: the profile value "UseOldSkin" of the
  // application's "DispOpt-General" (FALSE when absent), unless this process set it.
  static BOOL UseOldSkin();
  static void SetUseOldSkin(BOOL bOld);
  // Forgets the process's setting: the profile decides again.
  static void ResetUseOldSkin();
  static constexpr const char* kOldSkinSection = "DispOpt-General";
  static constexpr const char* kOldSkinValue = "UseOldSkin";
  // The wall and slab rows of the member-type table: names and ids (the type codes) in code
  // order; the option arguments are the callers' (1) and choose nothing else. Their number.
  static int GetWallTypeList(int nOption, std::vector<std::string>& names, std::vector<int>& ids);
  // The load kind of a combination item's type (item type 1, a static case: load kind 1).
  // FALSE, nLoadKind untouched, for a type that names no load case.
  static BOOL GetLoadCaseTypeByLoadCombType(int nItemType, int& nLoadKind);
  static int GetSlabTypeList(int nOption1, int nOption2, std::vector<std::string>& names, std::vector<int>& ids);
};
