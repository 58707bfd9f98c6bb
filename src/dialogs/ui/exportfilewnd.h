// The windows of the export save dialog (CMainExportFileDlg: the toolkit's save dialog with the
// check box under its standard controls) and of the folder dialog (CFolderDialog).
#pragma once

class wxCheckBox;

void RegisterExportFileWindows();
// The check box of the export dialog that is up, or null (for tests).
wxCheckBox* GetShownExportCheckBox();
