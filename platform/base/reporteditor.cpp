/*
 * Keeps one document in a function-local static and hands out, by name, the functions that edit
 * it. A caller looks up a name, casts the pointer back to its signature, then loads, fills
 * bookmarks and saves. The document and the last save's errno are shared without a lock, so calls
 * must not overlap.
 */
#include "reporteditor.h"

#include <cstring>
#include <memory>

#include "desktopfile.h"
#include "docxdocument.h"

namespace calyra::reporteditor {

namespace {

std::unique_ptr<CDocxDocument>& Document() {
  static std::unique_ptr<CDocxDocument> doc;
  return doc;
}

int& LastSaveErrno() {
  static int n = 0;
  return n;
}

int EditorCreate(int, const char*, const char*, const char*, const char*) {
  Document().reset();
  return 1;
}

int EditorLoad(int, const char* path, int) {
  auto doc = std::make_unique<CDocxDocument>();
  if (!path || !doc->Load(path)) {
    // A failed load also closes the document opened before, so later edits and saves return 0
    // instead of working on the previous report.
    Document().reset();
    return 0;
  }
  Document() = std::move(doc);
  return 1;
}

int EditorInsertText2BookMark(const char* bookmark, const char* text) {
  auto& doc = Document();
  return doc && bookmark && text && doc->InsertText(bookmark, text) ? 1 : 0;
}

int EditorChangeText2BookMark(const char* bookmark, int nMark, int) {
  auto& doc = Document();
  return doc && bookmark && doc->MarkBookmark(bookmark, nMark != 0) ? 1 : 0;
}

int EditorSave(const char* path) {
  // Cleared first, so a save refused for a missing document or empty path leaves 0, not an earlier
  // failure's errno.
  LastSaveErrno() = 0;
  auto& doc = Document();
  if (!doc || !path || !*path) return 0;
  int nErrno = 0;
  if (doc->Save(path, &nErrno)) return 1;
  LastSaveErrno() = nErrno;
  return 0;
}

void EditorQuit() { Document().reset(); }

int ExecuteWord(const char* path) { return path && OpenFileWithDesktop(path) ? 1 : 0; }

}  // namespace

void* FindReportEditorEntry(const char* name) {
  if (!name) return nullptr;
  struct Entry {
    const char* name;
    // The type is lost here, so each function must keep matching its alias in the header.
    void* fn;
  };
  static const Entry kEntries[] = {
      {"EditorCreate", reinterpret_cast<void*>(&EditorCreate)},
      {"EditorLoad", reinterpret_cast<void*>(&EditorLoad)},
      {"EditorInsertText2BookMark", reinterpret_cast<void*>(&EditorInsertText2BookMark)},
      {"EditorChangeText2BookMark", reinterpret_cast<void*>(&EditorChangeText2BookMark)},
      {"EditorSave", reinterpret_cast<void*>(&EditorSave)},
      {"EditorQuit", reinterpret_cast<void*>(&EditorQuit)},
      {"ExecuteWord", reinterpret_cast<void*>(&ExecuteWord)},
  };
  for (const Entry& e : kEntries)
    if (std::strcmp(e.name, name) == 0) return e.fn;
  return nullptr;
}

int GetLastSaveErrno() { return LastSaveErrno(); }

}  // namespace calyra::reporteditor
