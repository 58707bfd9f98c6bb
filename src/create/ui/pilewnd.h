// The windows of the area-load, finish, pile-arrangement and pile-area dialogs. The first two
// are forms of labelled fields; the pile windows show their dialog's controls and hand every
// event to the dialog's logic (src/create/pilearrange.h, pilelengthreduce.h), closing when it
// has closed.
#pragma once

// Registers the four windows under their dialogs' class names.
void RegisterAreaPileDialogs();
