/*
 * Connects the start page to the program: links clicked on the page become program commands, and
 * the pinned and recent files become rows added by script. OnBeforeNavigate decodes an address and
 * either passes a "cmd=" text to RunPageCommand, opens a model file or leaves the address alone.
 * Commands that change the list post a reset; OnResetRecentFiles clears the page and posts the
 * refill, and OnAddRecentFiles collects the entries and sends them. Pins are kept as numbered
 * registry values, and values sent to the page are quoted by EncodeScriptString.
 */
#include "startpage.h"

#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/base/msgprinter.h"
#include "platform/base/process.h"
#include "platform/base/registry.h"
#include "platform/base/textutil.h"
#include "src/app/startpageimages.h"

namespace {

// Gives 0 to 15, or -1 for a character that is not a hex digit, which DecodeUrlText uses as its
// test.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool EndsWithNoCase(const std::string& text, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// Position of needle in text ignoring ASCII case; npos when absent.
size_t FindNoCase(const std::string& text, const std::string& needle) {
  if (needle.size() > text.size()) return std::string::npos;
  for (size_t i = 0; i + needle.size() <= text.size(); ++i)
    if (strncasecmp(text.c_str() + i, needle.c_str(), needle.size()) == 0) return i;
  return std::string::npos;
}

// A model link given as a file address ("file:///path" or "file://localhost/path") names its path.
std::string PathOfFileUrl(const std::string& text) {
  if (strncasecmp(text.c_str(), "file://", 7) != 0) return text;
  std::string rest = text.substr(7);
  if (strncasecmp(rest.c_str(), "localhost/", 10) == 0) rest.erase(0, 9);
  return rest;
}

// The number of a value named "Fix<digits>" (any case), or -1.
long FixNumber(const std::string& name) {
  // The length limits allow one to nine digits, so the number is at most 999999999 and cannot
  // overflow even a 32-bit long.
  if (name.size() < 4 || strncasecmp(name.c_str(), "Fix", 3) != 0 || name.size() > 12) return -1;
  long n = 0;
  // Leading zeros are accepted, so "Fix007" gives 7 although FixName(7) is "Fix7"; Write has to
  // compare the exact name for this reason.
  for (size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

std::string FixName(size_t number) { return "Fix" + std::to_string(number); }

}  // namespace

// Decodes in a single pass: "%41" becomes "A", and "%2520" becomes "%20", not a space. A plus sign
// stays a plus sign.
std::string DecodeUrlText(const std::string& url) {
  std::string out;
  out.reserve(url.size());
  for (size_t i = 0; i < url.size(); ++i) {
    // A percent sign without two hex digits after it, as in "50%" or "%zz", is copied as it
    // stands.
    if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
      i += 2;
    } else {
      out += url[i];
    }
  }
  return out;
}

// Splits at the first equals sign, so a value may contain more of them: "file=a=b" gives "file"
// and "a=b". Without an equals sign both results are emptied, so no old content remains.
void SplitKeyValue(const std::string& text, std::string& key, std::string& value) {
  const size_t eq = text.find('=');
  if (eq == std::string::npos) {
    key.clear();
    value.clear();
    return;
  }
  key = calyra::Trim(text.substr(0, eq));
  value = calyra::Trim(text.substr(eq + 1));
}

// Judges by the ending alone, ignoring case; whether the file exists is not checked.
bool IsModelFileLink(const std::string& text) {
  return EndsWithNoCase(text, ".zwel") || EndsWithNoCase(text, ".zwela") || EndsWithNoCase(text, ".zwelw");
}

// Builds a double-quoted JavaScript literal, so that text such as a file path cannot end the
// string early or be run as script.
std::string EncodeScriptString(const std::string& text) {
  std::string out = "\"";
  for (size_t i = 0; i < text.size(); ++i) {
    // Taken as unsigned, because the bytes of UTF-8 text above 0x7F may be negative as plain char
    // and would pass the test for control characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      // Angle brackets and the ampersand are escaped so the literal also holds inside HTML, where
      // "</script>" would otherwise end the script block.
      case '<':
        out += "\\u003c";
        break;
      case '>':
        out += "\\u003e";
        break;
      case '&':
        out += "\\u0026";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                    static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
          // E2 80 A8 and E2 80 A9 are the UTF-8 forms of U+2028 and U+2029, which older JavaScript
          // engines treat as line ends and reject inside a string literal.
          out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
          // Skips the two remaining bytes of the character; the loop steps over the first.
          i += 2;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
  return out;
}

// Function names go into the script unquoted, so just ASCII letters, digits, underscore and dollar
// pass, with no digit in front. A dotted name such as "a.b" is refused.
bool IsScriptIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  });
}

// For function f with arguments a and b the result is f("a","b"). The name is inserted as it is,
// so the caller has to check it with IsScriptIdentifier first.
std::string BuildScriptCall(const std::string& function, const std::vector<std::string>& args) {
  std::string script = function + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) script += ',';
    script += EncodeScriptString(args[i]);
  }
  return script + ")";
}

// In JavaScript typeof on an undeclared name gives 'undefined' instead of throwing, so the test
// can run on any page.
std::string BuildScriptFunctionTest(const std::string& function) { return "typeof " + function + " === 'function'"; }

// Null is refused and leaves an earlier attached document in place.
BOOL CWebPage::AttachDocument(IScriptRunner* pDocument) {
  if (!pDocument) {
    RecordError("NULL pointer");
    return FALSE;
  }
  m_pDocument = pDocument;
  return TRUE;
}

BOOL CWebPage::InvokeScript(const std::string& function, const std::vector<std::string>& args) {
  if (!m_pDocument) {
    RecordError("NULL pointer");
    RecordError("Cannot GetScript");
    return FALSE;
  }
  // The name is checked before any script text is built from it.
  if (!IsScriptIdentifier(function)) {
    RecordError("Unknown name");
    return FALSE;
  }
  std::string error;
  if (!m_pDocument->RunScript(BuildScriptCall(function, args), nullptr, &error)) {
    RecordError(error);
    return FALSE;
  }
  return TRUE;
}

BOOL CWebPage::InvokeScript(const std::string& function, const std::string& t1, const std::string& t2,
                            const std::string& t3, const std::string& t4) {
  return InvokeScript(function, std::vector<std::string>{t1, t2, t3, t4});
}

BOOL CWebPage::InvokeScript(const std::string& function) { return InvokeScript(function, std::vector<std::string>{}); }

// Holds one message at a time: a new one replaces the last, so after a call without a document
// "Cannot GetScript" is what remains.
int CWebPage::RecordError(const std::string& message) {
  m_strError = "JSCall Error:\n" + message;
  return 0;
}

bool PageHasScriptFunction(IScriptRunner* pPage, const std::string& function) {
  if (!pPage || !IsScriptIdentifier(function)) return false;
  std::string result;
  // The answer is compared as text, so a failed run or any result other than "true" counts as no
  // such function.
  return pPage->RunScript(BuildScriptFunctionTest(function), &result, nullptr) && result == "true";
}

// Returns the pins in the order of their numbers, not of the registry: Fix2 comes before Fix10.
// The multimap keeps both values when two names give the same number, such as "Fix1" and "Fix01".
// Empty values are dropped, so a pin's position in the result need not match its number.
std::vector<std::string> CStartPagePins::Read() const {
  std::vector<std::string> names;
  CRegistry::GetAllValueNames(m_strKeyPath, names);
  std::multimap<long, std::string> numbered;
  for (const std::string& name : names)
    if (const long n = FixNumber(name); n >= 0) numbered.emplace(n, name);
  std::vector<std::string> pins;
  for (const auto& [n, name] : numbered) {
    std::string path = CRegistry::GetProfileStringW(m_strKeyPath, name, "");
    if (!path.empty()) pins.push_back(std::move(path));
  }
  return pins;
}

// Makes the key hold exactly Fix1 to Fix(n) for n pins and leaves values with other names alone.
// With two pins, an existing Fix3 or Fix01 is deleted, then Fix1 and Fix2 are written.
void CStartPagePins::Write(const std::vector<std::string>& pins) const {
  std::vector<std::string> names;
  CRegistry::GetAllValueNames(m_strKeyPath, names);
  for (const std::string& name : names) {
    const long n = FixNumber(name);
    if (n < 0) continue;
    // A value keeps its place only when it is one of Fix1..Fix(n) under exactly that name.
    if (n >= 1 && static_cast<size_t>(n) <= pins.size() && name == FixName(static_cast<size_t>(n))) continue;
    CRegistry::DeleteRegValue(m_strKeyPath, name);
  }
  // Writing follows the deletions, so removing a variant such as "fix1" cannot take away a new
  // "Fix1" where value names ignore case. Numbers start at 1.
  for (size_t i = 0; i < pins.size(); ++i) CRegistry::WriteProfileStringW(m_strKeyPath, FixName(i + 1), pins[i]);
}

// Compares the path exactly, case included, and removes the first match. When nothing matches, the
// registry is not written.
bool CStartPagePins::Unpin(const std::string& path) const {
  std::vector<std::string> pins = Read();
  auto it = std::find(pins.begin(), pins.end(), path);
  if (it == pins.end()) return false;
  pins.erase(it);
  Write(pins);
  return true;
}

void CStartPagePins::Toggle(const std::string& path) const {
  // Unpin doubles as the test: it answers true when the path was pinned, and then the toggle is
  // complete. Otherwise the path joins the end of the list.
  if (Unpin(path)) return;
  std::vector<std::string> pins = Read();
  pins.push_back(path);
  Write(pins);
}

std::string FormatLocalTime(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[128];
  // When strftime returns 0 the buffer content is undefined, so an empty text is returned instead.
  if (std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local) == 0) return {};
  return buf;
}

// Lists the pins first, as "fix", then the recent files not yet listed, as "nonfix". The limit
// counts the pins alone. With limit 2, pins a, b, c where a is missing, and recent files c, d, the
// result is b and c as "fix" and d as "nonfix".
std::vector<T_START_PAGE_ENTRY> CollectStartPageEntries(const std::vector<std::string>& pins,
                                                        const std::vector<std::string>& recent, int limit,
                                                        const std::string& noPreviewPath,
                                                        const T_START_PAGE_FILE_OPS& ops) {
  std::vector<T_START_PAGE_ENTRY> entries;
  auto add = [&](const std::string& path, const char* kind) {
    const std::optional<std::time_t> modified = ops.fnModifiedTime(path);
    // A file without a modification time, for instance one that was deleted, gets no row.
    if (!modified) return;
    std::string image;
    try {
      image = ops.fnSavePreview(path);
    } catch (const std::exception&) {
      image.clear();  // a file that cannot be read is listed without its picture
    }
    entries.push_back({path, image.empty() ? noPreviewPath : image, FormatLocalTime(*modified), kind});
  };
  int shown = 0;
  for (const std::string& pin : pins) {
    if (shown >= limit) break;
    if (pin.empty()) continue;
    const size_t before = entries.size();
    add(pin, "fix");
    // Just pins that produced a row count, so a missing file does not use up a place.
    if (entries.size() > before) ++shown;
  }
  for (const std::string& file : recent) {
    if (file.empty()) continue;
    // Checks the rows made so far, which also drops a recent file that appears twice.
    if (std::any_of(entries.begin(), entries.end(), [&](const T_START_PAGE_ENTRY& e) { return e.path == file; }))
      continue;
    add(file, "nonfix");
  }
  return entries;
}

CStartPageBridge::CStartPageBridge(IStartPageHost& host, std::string pinKeyPath, std::string noPreviewPath,
                                   int listLimit)
    : m_host(host),
      m_pins(std::move(pinKeyPath)),
      m_strNoPreviewPath(std::move(noPreviewPath)),
      m_nListLimit(listLimit),
      m_strCacheFolder(GetRecentImageFolder().string()) {
  m_ops.fnModifiedTime = [](const std::string& path) -> std::optional<std::time_t> {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return st.st_mtime;
  };
  // The lambda keeps this bridge's address, so m_ops must not be used after the bridge is gone or
  // from a copy of it.
  m_ops.fnSavePreview = [this](const std::string& path) { return SavePreviewImage(path, m_strCacheFolder); };
}

// Answers true when the address was dealt with or refused here, and false when it is left to load
// as an ordinary page.
bool CStartPageBridge::OnBeforeNavigate(const std::string& url, bool bOwnPage) {
  const std::string decoded = DecodeUrlText(url);
  const size_t cmd = decoded.find("cmd=");
  // Searched without regard to case, while "cmd=" must be lower case.
  const size_t prefix = FindNoCase(decoded, kPathListPrefix);
  const std::string path = PathOfFileUrl(decoded);

  if (!bOwnPage) {
    // Another page may not command the program.
    return cmd != std::string::npos || prefix != std::string::npos || IsModelFileLink(path);
  }
  // Commands take precedence over path lists and model files. Whatever stands before "cmd=" is cut
  // off.
  if (cmd != std::string::npos) return RunPageCommand(decoded.substr(cmd));
  if (prefix == std::string::npos) {
    if (!IsModelFileLink(path)) return false;
    m_host.OpenDocument(path);
    return true;
  }
  // The path counts only when the prefix opens the address; a prefix further in is swallowed and
  // opens nothing.
  if (prefix == 0) {
    std::string rest = decoded.substr(std::char_traits<char>::length(kPathListPrefix));
    // The address has been decoded once, so a "%20" still here was encoded twice; it is turned
    // into a space now.
    for (size_t at = rest.find("%20"); at != std::string::npos; at = rest.find("%20", at + 1)) rest.replace(at, 3, " ");
    m_host.OpenDocument(rest);
  }
  return true;
}

// Expects "cmd=<command>&<name>=<value>" and splits at the first ampersand, so the value may
// contain others: "cmd=open&file=/a&b.zwel" opens "/a&b.zwel". A command that needs no value still
// needs the ampersand, as in "cmd=new&".
bool CStartPageBridge::RunPageCommand(const std::string& text) {
  const size_t amp = text.find('&');
  if (amp == std::string::npos) return false;
  std::string key, command, name, value;
  SplitKeyValue(text.substr(0, amp), key, command);
  // The key is compared without case, but the command names below must match exactly: "Delete"
  // works, "delete" is unknown.
  std::string lowerKey = key;
  std::transform(lowerKey.begin(), lowerKey.end(), lowerKey.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lowerKey != "cmd") return false;
  SplitKeyValue(text.substr(amp + 1), name, value);

  if (command == "openWebPage") {
    // Only web addresses, opened by the desktop's handler; never a program or a local file.
    if (!calyra::IsOpenableWebAddress(value) || !calyra::StartProcess({"xdg-open", value}))
      GMsgOutError("Web open Failed.");
  } else if (command == "addRecentFiles") {
    m_host.PostAddRecentFiles();
  } else if (command == "new") {
    m_host.PostMainCommand(ID_FILE_NEW);
  } else if (command == "open") {
    m_host.OpenDocument(value);
  } else if (command == "fix") {
    TogglePinnedFile(value);
    // The page is cleared and filled again once the navigation is over: a web engine runs no
    // script of the page while it waits for the navigation's decision.
    m_host.PostResetRecentFiles();
  } else if (command == "Delete") {
    // Nothing counts as shown until OnAddRecentFiles has filled the list again.
    m_nShownCount = 0;
    RemoveListedFile(value);
    m_host.PostResetRecentFiles();
  } else if (command == "folderOpen") {
    // For "/a/b.zwel" this is "/a". A bare file name has no parent, and then no folder is opened.
    const std::string folder = std::filesystem::path(value).parent_path().string();
    if (!folder.empty()) calyra::StartProcess({"xdg-open", folder});
    m_host.PostResetRecentFiles();
  } else {
    m_host.ShowMessage("Unknown command!\ncmd=" + command + "\n" + name + "=" + value);
    return false;
  }
  return true;
}

void CStartPageBridge::TogglePinnedFile(const std::string& path) { m_pins.Toggle(path); }

// A file may be both pinned and recent, so it is taken out of both lists; left in one, it would
// return with the next refill.
void CStartPageBridge::RemoveListedFile(const std::string& path) {
  m_pins.Unpin(path);
  const std::vector<std::string> recent = m_host.GetRecentFiles();
  auto it = std::find(recent.begin(), recent.end(), path);
  // The host removes by position, so the index must come from the list just read.
  if (it != recent.end()) m_host.RemoveRecentFile(static_cast<size_t>(it - recent.begin()));
}

void CStartPageBridge::OnAddRecentFiles() {
  // Old pictures go before the entries are collected, because collecting saves the new ones in the
  // same folder.
  DeleteCachedImages(m_strCacheFolder);
  m_nShownCount = 0;
  const std::vector<T_START_PAGE_ENTRY> entries =
      CollectStartPageEntries(m_pins.Read(), m_host.GetRecentFiles(), m_nListLimit, m_strNoPreviewPath, m_ops);
  // Counts the collected entries, even when the page turns out to have no addRecentFile function.
  m_nShownCount = static_cast<int>(entries.size());
  if (!PageHasScriptFunction(m_host.GetPage(), "addRecentFile")) return;
  CWebPage page;
  page.AttachDocument(m_host.GetPage());
  // A row that fails does not stop the others; the error of the last failing row is kept.
  m_strScriptError.clear();
  for (const T_START_PAGE_ENTRY& e : entries)
    if (!page.InvokeScript("addRecentFile", e.path, e.image, e.time, e.kind)) m_strScriptError = page.GetLastError();
}

// The old rows are cleared before the refill is requested, otherwise the new ones would be added
// below them.
void CStartPageBridge::OnResetRecentFiles() {
  CallPageFunction("clearRecentFile");
  m_host.PostAddRecentFiles();
}

void CStartPageBridge::CallPageFunction(const std::string& function, const std::vector<std::string>& args) {
  // Cleared first, so a page without the function leaves no error from an earlier call.
  m_strScriptError.clear();
  IScriptRunner* pPage = m_host.GetPage();
  if (!PageHasScriptFunction(pPage, function)) return;
  CWebPage page;
  page.AttachDocument(pPage);
  if (!page.InvokeScript(function, args)) m_strScriptError = page.GetLastError();
}
