/*
 * Looks up message texts by key and fills in or formats their arguments. LoadCatalogue reads JSON
 * files into one process-wide map guarded by a mutex, and LoadFromCatalogue reads from that map.
 * pfuncLoadStr goes through an installable function instead, so it reaches the catalogue only if
 * that function does. SubstituteMsgArgs and the FormatC pair use none of this state.
 */
#include "msgdll.h"

#include <locale.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

namespace {

std::atomic<CMsgDll::LoadStrFunc>& LoadFunc() {
  static std::atomic<CMsgDll::LoadStrFunc> fn{nullptr};
  return fn;
}

struct Catalogue {
  std::mutex mutex;
  std::unordered_map<std::string, std::string> texts;
};
Catalogue& Cat() {
  static Catalogue c;
  return c;
}

// The "C" locale object, made once; null only when the C library cannot make it.
locale_t CLocale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}

// Makes the calling thread format in the C locale for the lifetime of the guard.
class CLocaleGuard {
 public:
  CLocaleGuard() {
    // uselocale changes the calling thread only, so other threads keep their locale. If the C
    // locale could not be made, m_old stays null and the destructor restores nothing.
    if (CLocale() != static_cast<locale_t>(0)) m_old = uselocale(CLocale());
  }
  ~CLocaleGuard() {
    if (m_old != static_cast<locale_t>(0)) uselocale(m_old);
  }
  CLocaleGuard(const CLocaleGuard&) = delete;
  CLocaleGuard& operator=(const CLocaleGuard&) = delete;

 private:
  locale_t m_old = static_cast<locale_t>(0);
};

}  // namespace

void CMsgDll::SetLoadStrFunc(LoadStrFunc fn) { LoadFunc().store(fn); }

std::string CMsgDll::pfuncLoadStr(const std::string& key) {
  // Loaded once into a local, so the test and the call use the same pointer even if another thread
  // replaces it. Without a function the key itself is the text.
  LoadStrFunc fn = LoadFunc().load();
  return fn ? fn(key) : key;
}

std::string CMsgDll::RemoveQuote(const std::string& text) {
  // The size test keeps a lone quote from counting as both ends. Just one pair is removed, so two
  // quote characters alone become an empty text.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
  return text;
}

std::string CMsgDll::LoadFromCatalogue(const std::string& key) {
  Catalogue& c = Cat();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.texts.find(key);
  // The text is copied out while the lock is held, because a later load replaces the whole map.
  return it == c.texts.end() ? key : it->second;
}

namespace {

using CatalogueTexts = std::unordered_map<std::string, std::string>;

// Adds the texts of one catalogue file; false with strError when the file cannot be read, is not
// one object, or defines a key that this file or an earlier one (origins: key -> file) defined.
bool ReadCatalogueFile(const std::filesystem::path& file, CatalogueTexts& texts,
                       std::unordered_map<std::string, std::string>& origins, std::string& strError) {
  const std::string name = file.filename().string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    strError = file.string() + ": cannot be read";
    return false;
  }
  // The parser keeps the last of two equal keys; the callback sees every key of the top object.
  std::string duplicate;
  std::unordered_map<std::string, bool> seen;
  const nlohmann::json::parser_callback_t cb = [&](int depth, nlohmann::json::parse_event_t event,
                                                   nlohmann::json& parsed) {
    // Depth 1 limits the check to keys of the top object, so nested objects may repeat them. Only
    // the first duplicate is kept for the message.
    if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string() &&
        !seen.emplace(parsed.get<std::string>(), true).second && duplicate.empty())
      duplicate = parsed.get<std::string>();
    return true;
  };
  // With exceptions off, malformed input gives a discarded value, which fails the object test
  // below like any other non-object.
  const nlohmann::json j = nlohmann::json::parse(in, cb, /*allow_exceptions=*/false);
  if (!j.is_object()) {
    strError = file.string() + ": not a JSON object";
    return false;
  }
  if (!duplicate.empty()) {
    strError = file.string() + ": " + duplicate + " is defined twice";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    // The key is claimed before its value's type is looked at, so an entry that is not a string
    // still clashes with the same key in another file.
    auto [at, bNew] = origins.emplace(it.key(), name);
    if (!bNew) {
      strError = file.string() + ": " + it.key() + " is defined in " + at->second + " too";
      return false;
    }
    // Only texts belong in the catalogue; anything else is left out, so the key shows.
    if (it.value().is_string()) texts.emplace(it.key(), it.value().get<std::string>());
  }
  return true;
}

}  // namespace

// Replaces the whole catalogue with the texts of one file, or of the .json files directly inside a
// folder. Parsing fills local maps, and the lock is taken only for the final swap, so lookups do
// not wait for file reading.
bool CMsgDll::LoadCatalogue(const std::filesystem::path& path, std::string* strError) {
  CatalogueTexts texts;
  std::unordered_map<std::string, std::string> origins;
  std::string error;
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(path, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(path, ec))
      if (e.is_regular_file(ec) && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified; sorting makes it repeatable which file is named as the
    // earlier one in a clash.
    std::sort(files.begin(), files.end());
    if (files.empty()) error = path.string() + ": no catalogue file";
  } else {
    // A path that does not exist lands here too and is then reported as a file that cannot be
    // read.
    files.push_back(path);
  }
  for (const auto& file : files)
    if (error.empty()) ReadCatalogueFile(file, texts, origins, error);
  // One bad file discards everything, and the empty map still replaces the old one below, so after
  // a failed load lookups return their keys.
  if (!error.empty()) texts.clear();
  if (strError) *strError = error;
  Catalogue& c = Cat();
  std::lock_guard<std::mutex> lock(c.mutex);
  c.texts = std::move(texts);
  return error.empty();
}

size_t CMsgDll::GetCatalogueSize() {
  Catalogue& c = Cat();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.texts.size();
}

// Replaces each "%s" with the next argument and "%%" with one percent sign. "%s of %s, 5%%" with
// "3" and "7" gives "3 of 7, 5%". Inserted text is not scanned again, so a percent sign inside an
// argument stays as it is.
std::string SubstituteMsgArgs(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size());
  auto next = args.begin();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size()) {
      if (text[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      // Once the arguments run out a "%s" is copied unchanged: "%s/%s" with "3" alone gives
      // "3/%s". Surplus arguments are ignored.
      if (text[i + 1] == 's' && next != args.end()) {
        out += *next++;
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string FormatCV(const char* fmt, va_list args) {
  if (!fmt) return std::string();
  // Keeps the decimal separator a point whatever locale the thread is using.
  CLocaleGuard cLocale;
  char small[256];
  va_list copy;
  // vsnprintf uses up the list it is given, so each pass works on its own copy and args stays
  // fresh for the second.
  va_copy(copy, args);
  const int n = std::vsnprintf(small, sizeof(small), fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  // n excludes the terminating zero: 255 characters still fit the buffer, while 256 need the
  // second pass with 257 bytes.
  if (static_cast<size_t>(n) < sizeof(small)) return std::string(small, static_cast<size_t>(n));
  std::vector<char> big(static_cast<size_t>(n) + 1);
  va_copy(copy, args);
  std::vsnprintf(big.data(), big.size(), fmt, copy);
  va_end(copy);
  return std::string(big.data(), static_cast<size_t>(n));
}

std::string FormatC(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = FormatCV(fmt, args);
  va_end(args);
  return s;
}
