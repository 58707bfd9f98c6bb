// The building neutral file as the writer of its export command.
#pragma once

// Makes the neutral-file document the writer of the export command, and the plain save dialog
// its file dialog while none with the start-the-program check box is registered.
void RegisterNeutralFileExport();
