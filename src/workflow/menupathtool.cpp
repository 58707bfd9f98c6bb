/*
 * Keeps one maker for the process and calls it for each new tool.
 */
#include "menupathtool.h"

namespace {
IMenuPathTool::Maker& TheMaker() {
  // Built on first use, so registration works even during static initialisation.
  static IMenuPathTool::Maker maker;
  return maker;
}
}  // namespace

IMenuPathTool::~IMenuPathTool() = default;

void IMenuPathTool::SetMaker(Maker maker) { TheMaker() = std::move(maker); }

std::unique_ptr<IMenuPathTool> IMenuPathTool::Create() { return TheMaker() ? TheMaker()() : nullptr; }
