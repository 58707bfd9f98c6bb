// Turns a menu path of the workflow's content ("Member>Create Member>Column") into the command id
// of that item of the workflow's menu (676). One finder serves the process, held by the module
// manager under its key. Levels are compared after the interpreter's menu-text normalisation
// (case, "&" marks, dots and shortcut texts after a tab do not matter); every lookup starts at the
// top level. A failed lookup, an empty path or one that ends on a sub-menu gives 0; levels after
// a command item are ignored.
#pragma once

#include <memory>
#include <string>

#include "platform/base/appbase.h"
#include "src/common/menunode.h"
#include "src/workflow/menupathtool.h"

class CMenuFinderByPath : public CDynModule {
 public:
  static constexpr const char* kModuleKey = "6F2C81A4_3D5B_4E07_9A1C_5B8E2D40";
  static constexpr UINT kMenuID = 676;

  // The finder over a menu (null: none, every lookup gives 0); it keeps the menu.
  explicit CMenuFinderByPath(std::shared_ptr<const CMenuNode> pMenu);
  ~CMenuFinderByPath() override;

  // The process's finder: made and registered on the first call, with menu 676 when it loads
  // (also when it does not: it then answers 0).
  static CMenuFinderByPath* GetInstance();

  int FindMenuId(const std::string& path);

 private:
  std::shared_ptr<const CMenuNode> m_pMenu;
  std::unique_ptr<IMenuPathTool> m_pTool;
};
