/*
 * A run-time cast finds the frame, so no main window gives null.
 */
#include "commandframe.h"

#include "platform/base/docview.h"

ICommandFrame* ICommandFrame::Get() { return dynamic_cast<ICommandFrame*>(AfxGetMainWnd()); }
