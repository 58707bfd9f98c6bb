// The command interpreter's menu-path tool as the guided workflow reaches it: the interpreter
// (src/command) implements it and registers a maker at start-up, so that the workflow, which
// lies below the interpreter, never includes it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/types.h"
#include "src/common/menunode.h"

class IMenuPathTool {
 public:
  virtual ~IMenuPathTool();

  // The menu to resolve in (indexes its top level).
  virtual BOOL SetMenu(const std::shared_ptr<const CMenuNode>& pMenu) = 0;
  // Walks a path of item texts joined by ">": 2 a command was reached (*pID its id), 1 the path
  // ended on a sub-menu, -1 a part was not found (or no menu), 0 the path had no part.
  virtual int FindCommandId(const std::string& path, void* pReserved, UINT* pID) = 0;
  // Back to the top level after a lookup.
  virtual int RefreshMenuIndex() = 0;

  using Maker = std::function<std::unique_ptr<IMenuPathTool>()>;
  // The maker the interpreter registers; an empty maker unregisters it.
  static void SetMaker(Maker maker);
  // A new tool, or null while no maker is registered.
  static std::unique_ptr<IMenuPathTool> Create();
};
