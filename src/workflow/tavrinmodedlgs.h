// Whether one of the workflow's project or review dialogs is open: the main frame's workflow
// command opens nothing meanwhile.
#pragma once

#include "platform/base/types.h"

BOOL IsTavrinModeDlgOpen();
