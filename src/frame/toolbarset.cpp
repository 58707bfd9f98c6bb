/*
 * Keeps the registered pointer in a function-local static, null at first, and never deletes it.
 */
#include "toolbarset.h"

namespace {

IToolBarSet*& MainSet() {
  static IToolBarSet* pSet = nullptr;
  return pSet;
}

}  // namespace

IToolBarSet* GetMainToolBarSet() { return MainSet(); }

void SetMainToolBarSet(IToolBarSet* pSet) { MainSet() = pSet; }
