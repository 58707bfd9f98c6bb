/*
 * Constructor and destructor keep a function-local static list of the live objects, built on first
 * use, which CloseDockViewAll walks to hide each one.
 */
#include "dockviewbase.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CDockViewBase*>& Views() {
  static std::vector<CDockViewBase*> v;
  return v;
}
}  // namespace

CDockViewBase::CDockViewBase() { Views().push_back(this); }

CDockViewBase::~CDockViewBase() { Views().erase(std::remove(Views().begin(), Views().end(), this), Views().end()); }

void CDockViewBase::CloseDockViewAll() {
  for (CDockViewBase* v : Views()) v->ShowControlBar(false, false, false);
}
