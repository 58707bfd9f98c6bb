// The model's input forms under the keys the document's commands open them by (stories,
// plans, units, load cases, load combinations): each opens the form's window on the open
// model.
#pragma once

void RegisterDocFormWindows();
