// The windows of the shared dialogs: value strips, tracing-line strip, open, export and folder
// dialogs.
#pragma once

void RegisterDialogWindows();
