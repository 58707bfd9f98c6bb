// The print run's progress dialog on screen.
#pragma once

// Installs the window maker of the progress dialog.
void RegisterPrintProgressWindow();
