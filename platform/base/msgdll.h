// Message texts by key. The catalogue is the folder res/messages beside the program: one JSON file
// for each folder of the code (command.json, db.json, db-results.json ...), each one object of
// key -> text, loaded together. A key missing from the catalogue gives the key itself.
#pragma once

#include <cstdarg>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

class CMsgDll {
 public:
  using LoadStrFunc = std::string (*)(const std::string& key);

  // Installs the loader once at start-up; before that, every key gives itself.
  static void SetLoadStrFunc(LoadStrFunc fn);
  // The text of a key through the installed loader.
  static std::string pfuncLoadStr(const std::string& key);
  // Removes one pair of surrounding double quotes, if present.
  static std::string RemoveQuote(const std::string& text);

  // The catalogue loader that the program installs, and how it finds its file.
  static std::string LoadFromCatalogue(const std::string& key);
  // The catalogue folder, relative to the program's folder (and to the source tree).
  static constexpr const char* kCatalogueFolder = "res/messages";
  // Loads (or reloads) the catalogue: every *.json of a folder, in name order, or one JSON file.
  // False, with strError naming the file and what is wrong, when a file cannot be read or is not
  // one object, or when a key is defined twice (in one file or in two); the catalogue is then
  // empty, so every key shows as itself.
  static bool LoadCatalogue(const std::filesystem::path& path, std::string* strError = nullptr);
  static size_t GetCatalogueSize();
};

// A catalogue text with its arguments: each "%s" takes the next argument, "%%" gives "%", and
// everything else (a stray '%', "%d", a "%s" past the last argument) stays as it is. Catalogue
// texts go through this and never through printf.
std::string SubstituteMsgArgs(std::string_view text, std::initializer_list<std::string_view> args);

// printf-style formatting in the C locale, whatever the user's locale. The format is always a
// literal of the program, never a catalogue text.
std::string FormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same with a va_list, for other printf-style entry points.
std::string FormatCV(const char* fmt, va_list args);
