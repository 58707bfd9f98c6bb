// The windows of the modelling dialogs: the work plane box (748), grouping precision (7377),
// preliminary design (937 with its two pages 938) and grid and snap (924). Each shows one
// round of its dialog's fields with the dialog's controls and gives them back as edited; the
// dialog (src/create) stores them and shows the window again while it stays open.
#pragma once

void RegisterModelDialogWindows();
