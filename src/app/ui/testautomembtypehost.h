// The developer dialog in the program: its window behind the document's Debug command, and what
// its actions reach above the tools (the library dialogs by class name, the render view's
// window).
#pragma once

void RegisterTestAutoMembTypeWindow();
