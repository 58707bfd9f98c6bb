// The main frame's keyboard shortcuts (accelerator table 104) as the toolkit's accelerators of
// the frame window: a shortcut sends its command like a menu choice (calyra::ui::WxIdFor).
#pragma once

#include <wx/accel.h>

#include <vector>

#include "src/frame/acceltable.h"

class wxWindow;

// The toolkit's entry of a table entry; false for a key the toolkit has no code for.
bool MakeFrameAccelEntry(const T_ACCEL_ENTRY& entry, wxAcceleratorEntry& out);
// Every entry of the main frame's table, in table order.
std::vector<wxAcceleratorEntry> MakeFrameAccelEntries();
// Gives the window the table.
void InstallFrameAccelerators(wxWindow& frame);
