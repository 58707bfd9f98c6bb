// The profile: what the registry held, one JSON file per root key under the configuration
// folder (HKEY_CURRENT_USER.json). Key paths use backslashes as they always did, e.g.
// "Software\\VELOR\\Calyra\\Recent File List"; value names are unchanged.
// Every write is saved at once through a temporary file.
//
// A key path has at most kMaxPathKeys keys below the root: a write to a deeper path fails. A file
// nested deeper than such paths can make is refused when it is read: it is kept beside the profile
// as "HKEY_CURRENT_USER.json.bad" (.bad2, .bad3, ... when taken), the profile starts empty, and one
// line in the message window says so.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class CRegistry {
 public:
  static constexpr size_t kMaxPathKeys = 32;

  // Paths below are relative to HKEY_CURRENT_USER; a leading "HKEY_CURRENT_USER\\" is accepted.
  static std::string GetProfileStringW(const std::string& keyPath, const std::string& valueName,
                                       const std::string& defaultValue = "");
  static bool WriteProfileStringW(const std::string& keyPath, const std::string& valueName,
                                  const std::string& value);
  // Writes several text values of one key as one change of the file: all or none.
  static bool WriteProfileStrings(const std::string& keyPath,
                                  const std::vector<std::pair<std::string, std::string>>& values);
  static int GetProfileInt(const std::string& keyPath, const std::string& valueName, int defaultValue);
  static bool WriteProfileInt(const std::string& keyPath, const std::string& valueName, int value);
  // Names of the direct sub-keys, in sorted order; false when the key does not exist.
  static bool GetAllSubKey(const std::string& keyPath, std::vector<std::string>& subKeys);
  static bool KeyExists(const std::string& keyPath);
  // Deletes the key with everything under it; false when it did not exist.
  static bool DeleteRegKey(const std::string& keyPath);
  // Names of the values of a key, in byte order of the names; false when the key does not exist.
  static bool GetAllValueNames(const std::string& keyPath, std::vector<std::string>& valueNames);
  // Deletes one value of a key; false when it did not exist.
  static bool DeleteRegValue(const std::string& keyPath, const std::string& valueName);
  // Drops what was read, so the next call reads the file again (tests change XDG_CONFIG_HOME).
  static void Reload();
};
