// The start page's bridge to the program, without the toolkit.
//
// The page asks the program for things by navigating to command addresses
// ("...cmd=<command>&<name>=<value>") or to model files; the view asks OnBeforeNavigate whether
// to cancel each navigation. The program fills the page's list by calling the page's script
// functions "addRecentFile" (path, picture, time, kind) and "clearRecentFile".
//
// Only the program's own page may command it: while any other page is shown, command addresses
// and model links are cancelled and nothing runs.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/types.h"

// Decodes every "%XX" escape (two hexadecimal digits) to its byte; the text is UTF-8 before and
// after. A "%" not followed by two hexadecimal digits stays as it is.
std::string DecodeUrlText(const std::string& url);

// Splits "key=value" at the first "="; both are trimmed of white space. Without "=" both are
// empty.
void SplitKeyValue(const std::string& text, std::string& key, std::string& value);

// Whether the text names a model file: it ends in ".zwel", ".zwela" or ".zwelw" (any case).
bool IsModelFileLink(const std::string& text);

// A text as a script string literal (JSON), safe inside any script: quotes, backslashes,
// control characters, "<", ">", "&" and the line separators U+2028 and U+2029 are escaped.
std::string EncodeScriptString(const std::string& text);
// Whether the name is a plain script identifier (letters, digits, "_" and "$", no leading digit).
bool IsScriptIdentifier(const std::string& name);
// "name(arg1,arg2,...)" with each argument a string literal.
std::string BuildScriptCall(const std::string& function, const std::vector<std::string>& args);
// The script that answers "true" exactly when the page defines the function.
std::string BuildScriptFunctionTest(const std::string& function);

// Runs scripts in the page that a view shows.
class IScriptRunner {
 public:
  virtual ~IScriptRunner() = default;
  // Runs the script; on success *result (when given) receives the script's value as text, on
  // failure *error (when given) says why.
  virtual bool RunScript(const std::string& script, std::string* result, std::string* error) = 0;
};

// The page object through which the program calls a page's script functions. Failures are
// recorded as the last error text and never shown.
class CWebPage {
 public:
  // TRUE when the page can run scripts; a null page records "NULL pointer".
  BOOL AttachDocument(IScriptRunner* pDocument);
  // Calls the function with the texts as its arguments, in the order given.
  BOOL InvokeScript(const std::string& function, const std::vector<std::string>& args);
  BOOL InvokeScript(const std::string& function, const std::string& t1, const std::string& t2, const std::string& t3,
                    const std::string& t4);
  BOOL InvokeScript(const std::string& function);
  // The last error text becomes "JSCall Error:\n" followed by the message; answers 0.
  int RecordError(const std::string& message);
  const std::string& GetLastError() const { return m_strError; }

 private:
  IScriptRunner* m_pDocument = nullptr;
  std::string m_strError;
};

// Whether the page defines a script function of that name (false without a page).
bool PageHasScriptFunction(IScriptRunner* pPage, const std::string& function);

// The pinned models: values "Fix1", "Fix2", ... of the profile key "<application key>\Fix List",
// one path each. Every "Fix<number>" value is read, in numeric order, whatever gaps lie between
// the numbers; each change rewrites them as Fix1 to Fix(n) without gaps.
class CStartPagePins {
 public:
  explicit CStartPagePins(std::string keyPath) : m_strKeyPath(std::move(keyPath)) {}
  const std::string& GetKeyPath() const { return m_strKeyPath; }

  std::vector<std::string> Read() const;
  // Rewrites the pins as Fix1 to Fix(n) and removes every other "Fix<number>" value.
  void Write(const std::vector<std::string>& pins) const;
  // Unpins a pinned path (exact comparison), else pins it after the others.
  void Toggle(const std::string& path) const;
  // Unpins the path; false when it was not pinned.
  bool Unpin(const std::string& path) const;

 private:
  std::string m_strKeyPath;
};

// One entry of the page's list.
struct T_START_PAGE_ENTRY {
  std::string path;
  std::string image;  // the cached preview picture, or the no-preview picture
  std::string time;   // last modified, local time "%Y-%m-%d %H:%M:%S"
  std::string kind;   // "fix" for a pin, "nonfix" for a recent file

  bool operator==(const T_START_PAGE_ENTRY&) const = default;
};

// What the list refresh asks of the files.
struct T_START_PAGE_FILE_OPS {
  // The file's last-modified time; nullopt when its status cannot be read.
  std::function<std::optional<std::time_t>(const std::string&)> fnModifiedTime;
  // Saves the file's preview picture into the cache: its path, or empty without a picture.
  // Throws when the file cannot be read.
  std::function<std::string(const std::string&)> fnSavePreview;
};

// The time in local time as "%Y-%m-%d %H:%M:%S".
std::string FormatLocalTime(std::time_t t);

// The entries of one refresh: the pins first (at most limit of them), then every recent file
// that is not among them. A file whose status cannot be read is left out; one that cannot be
// read gets the no-preview picture, and the entries after it still follow.
std::vector<T_START_PAGE_ENTRY> CollectStartPageEntries(const std::vector<std::string>& pins,
                                                        const std::vector<std::string>& recent, int limit,
                                                        const std::string& noPreviewPath,
                                                        const T_START_PAGE_FILE_OPS& ops);

// What the bridge needs of the view and the application.
class IStartPageHost {
 public:
  virtual ~IStartPageHost() = default;
  // Post "UM_ADD_RECENT_FILES" and "UM_RESET_RECENT_FILES" to the view.
  virtual void PostAddRecentFiles() = 0;
  virtual void PostResetRecentFiles() = 0;
  // Posts WM_COMMAND with the id to the main window.
  virtual void PostMainCommand(UINT nID) = 0;
  // The application's open-document operation.
  virtual void OpenDocument(const std::string& path) = 0;
  // A message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // The application's recent-file list, most recent first, and its remove-by-index.
  virtual std::vector<std::string> GetRecentFiles() = 0;
  virtual void RemoveRecentFile(size_t index) = 0;
  // The page shown now, null without one.
  virtual IScriptRunner* GetPage() = 0;
};

// The navigation decision, the page commands, the pins and the list refresh.
class CStartPageBridge {
 public:
  static constexpr const char* kPathListPrefix = "velorpathlistpre:";

  CStartPageBridge(IStartPageHost& host, std::string pinKeyPath, std::string noPreviewPath, int listLimit);

  // Decides a navigation to url: true to cancel it. bOwnPage tells whether the program's own
  // page is shown; otherwise command addresses and model links are cancelled and run nothing.
  bool OnBeforeNavigate(const std::string& url, bool bOwnPage);
  // Runs the command of a text that begins with "cmd="; true when it was handled.
  bool RunPageCommand(const std::string& text);

  void TogglePinnedFile(const std::string& path);
  // Unpins the path when pinned and takes its first exact match off the recent-file list.
  void RemoveListedFile(const std::string& path);

  // "UM_ADD_RECENT_FILES": empties the picture cache, collects the entries and hands each to
  // the page's "addRecentFile".
  void OnAddRecentFiles();
  // "UM_RESET_RECENT_FILES": "clearRecentFile", then a refresh is posted.
  void OnResetRecentFiles();

  // Calls the page's function when the page defines it.
  void CallPageFunction(const std::string& function, const std::vector<std::string>& args = {});

  // What the refresh asks of the files and the cache folder it empties (tests point them
  // elsewhere); the defaults read the files and use GetRecentImageFolder.
  void SetFileOps(T_START_PAGE_FILE_OPS ops) { m_ops = std::move(ops); }
  void SetCacheFolder(std::string folder) { m_strCacheFolder = std::move(folder); }

  const CStartPagePins& GetPins() const { return m_pins; }
  int GetListLimit() const { return m_nListLimit; }
  int GetShownCount() const { return m_nShownCount; }
  const std::string& GetNoPreviewPath() const { return m_strNoPreviewPath; }
  // The script errors of the last call, empty when it went well.
  const std::string& GetLastScriptError() const { return m_strScriptError; }

 private:
  IStartPageHost& m_host;
  CStartPagePins m_pins;
  std::string m_strNoPreviewPath;
  int m_nListLimit;
  int m_nShownCount = 0;
  std::string m_strCacheFolder;
  T_START_PAGE_FILE_OPS m_ops;
  std::string m_strScriptError;
};
