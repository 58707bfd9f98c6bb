/*
 * Holds the program-wide pointer to the group bar without owning it.
 */
#include "groupbar.h"

namespace {

IGroupBar*& GroupBarSlot() {
  static IGroupBar* p = nullptr;
  return p;
}

}  // namespace

IGroupBar* IGroupBar::Get() { return GroupBarSlot(); }
void IGroupBar::Set(IGroupBar* pBar) { GroupBarSlot() = pBar; }
