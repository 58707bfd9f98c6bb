// The two-value dialog of the point-grid spacing ("CGridEqualDlg"): the x and the y spacing,
// handed in and back as the request's and the result's values "x" and "y". OK takes only two
// numbers above zero.
#pragma once

#include <string>

// Registers the dialog with the program's modal dialogs.
void RegisterGridEqualDlg();
// TRUE when the text is a number above zero (C locale); the number in v.
bool ParseGridSpacing(const std::string& text, double& v);
