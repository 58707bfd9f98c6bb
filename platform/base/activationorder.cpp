/*
 * Holds one process-wide list of window pointers, which are only compared and never dereferenced.
 */
#include "activationorder.h"

#include <algorithm>

namespace {
// Earliest first.
std::vector<const void*>& Order() {
  static std::vector<const void*> order;
  return order;
}
}  // namespace

void CActivationOrder::NoteActivated(const void* pWnd) {
  if (!pWnd) return;
  // Removed first, so a window activated again moves to the end and is listed once.
  Forget(pWnd);
  Order().push_back(pWnd);
}

void CActivationOrder::Forget(const void* pWnd) {
  auto& order = Order();
  order.erase(std::remove(order.begin(), order.end(), pWnd), order.end());
}

// With A, B, C noted in turn, A gives C, B and C gives nothing.
std::vector<const void*> CActivationOrder::GetActivatedAfter(const void* pWnd) {
  const auto& order = Order();
  auto it = std::find(order.begin(), order.end(), pWnd);
  auto first = it == order.end() ? order.begin() : it + 1;
  return std::vector<const void*>(std::make_reverse_iterator(order.end()), std::make_reverse_iterator(first));
}

void CActivationOrder::Clear() { Order().clear(); }
