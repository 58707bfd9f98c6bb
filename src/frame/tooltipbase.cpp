/*
 * Keeps the option in an optional, so that a FALSE already read differs from nothing read yet;
 * both resets just empty it.
 */
#include "tooltipbase.h"

#include <optional>

#include "platform/base/registry.h"
#include "src/command/commandinputedit.h"

namespace {

std::optional<BOOL>& Cached() {
  static std::optional<BOOL> value;
  return value;
}

}  // namespace

BOOL CToolTipBase::IsOnToolTip4Menu() {
  if (!Cached())
    Cached() = CRegistry::GetProfileInt(GetAppProfileSection("ENV_VIEW"), "Tooltip_menu", 1) != 0 ? TRUE : FALSE;
  return *Cached();
}

void CToolTipBase::ResetForTest() { Cached().reset(); }

void CToolTipBase::OnOptionsChanged() { Cached().reset(); }
