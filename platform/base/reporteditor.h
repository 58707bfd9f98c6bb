// The report editor: the named entry points through which the reports fill a Word template
// ("EditorCreate", "EditorLoad", "EditorInsertText2BookMark", "EditorChangeText2BookMark",
// "EditorSave", "EditorQuit", "ExecuteWord"). They work on one document of the process at a
// time with CDocxDocument; texts and paths are UTF-8. The report-editor library holder binds them
// by name (FindReportEditorEntry).
#pragma once

#include <string>

namespace calyra::reporteditor {

// (kind, program folder, product, working folder, language): starts a new editor session and
// drops any document still open; 1.
using EditorCreateFn = int (*)(int, const char*, const char*, const char*, const char*);
// (kind, template path, read-only template): opens the template; 1, or 0 when it cannot be read.
using EditorLoadFn = int (*)(int, const char*, int);
// (bookmark, text): 1, or 0 without the document or the bookmark.
using EditorInsertText2BookMarkFn = int (*)(const char*, const char*);
// (bookmark, mark, count): mark 1 fills the box of the bookmark, 0 empties it; count is not
// used. 1, or 0 without the document or the bookmark.
using EditorChangeText2BookMarkFn = int (*)(const char*, int, int);
// (output path): writes the document (a temporary file renamed over the path); 1, or 0 when
// nothing is open or the file cannot be written.
using EditorSaveFn = int (*)(const char*);
// Closes the document without saving.
using EditorQuitFn = void (*)();
// (file path): opens the file with the desktop's application; 1 when it was started.
using ExecuteWordFn = int (*)(const char*);

// The entry point of that name, null for any other name.
void* FindReportEditorEntry(const char* name);
// The system's cause of the last failed EditorSave (errno), 0 when it is not the system's.
int GetLastSaveErrno();

}  // namespace calyra::reporteditor
