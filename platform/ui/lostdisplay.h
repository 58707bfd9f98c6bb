// The display going away. The toolkit ends the process from its X I/O error handler; the
// program's last words (a restore copy of the open model) run first.
#pragma once

#include <functional>

namespace calyra::ui {

// Puts a handler in front of the toolkit's X I/O error handler: it runs fn once, then hands
// over to the toolkit's handler, which ends the process (or ends it with status 1 itself when
// there was none). fn must not use the display. Call it once the toolkit opened its display; a
// later call replaces fn.
void InstallLostDisplayHandler(std::function<void()> fn);

}  // namespace calyra::ui
