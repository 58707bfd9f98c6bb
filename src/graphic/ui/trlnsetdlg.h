// The chooser of the line grid's tracing drawing ("CTrlnSetDlg"): the request lists the
// drawings ("count", "key<i>", "name<i>") and the one shown ("cur"); OK gives the chosen key as
// the value "key".
#pragma once

// Registers the dialog with the program's modal dialogs.
void RegisterTrlnSetDlg();
