#include "registry.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

#include "testenv.h"

// File layout of HKEY_CURRENT_USER.json. Every key, the root included, is an object
//   { "keys": { "<sub-key name>": <key>, ... }, "values": { "<value name>": "text" | 123, ... } }
// so that a sub-key and a value of the same name never collide. Texts are stored as JSON strings,
// numbers (WriteProfileInt) as JSON integers. Names keep the case of their first writer and are
// matched without regard to (ASCII) case, as the registry does.

namespace {

using json = nlohmann::json;

constexpr const char* kRootName = "HKEY_CURRENT_USER";
constexpr const char* kKeys = "keys";
constexpr const char* kValues = "values";

struct Profile {
  std::mutex mutex;
  bool loaded = false;
  std::filesystem::path file;  // the file the cache was read from
  json root;
};
Profile& P() {
  static Profile p;
  return p;
}

std::filesystem::path ProfileFile() {
  return CProduct::GetConfigFolder() / (std::string(kRootName) + ".json");
}

json EmptyKey() { return json{{kKeys, json::object()}, {kValues, json::object()}}; }

// The cached root, read on first use and again when the configuration folder changed.
// A missing or unreadable file gives an empty profile; the file itself stays as it is.
json& Root(Profile& p) {
  const std::filesystem::path file = ProfileFile();
  if (p.loaded && p.file == file) return p.root;
  p.file = file;
  p.loaded = true;
  p.root = EmptyKey();
  std::ifstream in(file, std::ios::binary);
  if (in) {
    json j = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_object()) p.root = std::move(j);
  }
  return p.root;
}

std::vector<std::string> SplitPath(const std::string& keyPath) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : keyPath) {
    if (c == '\\') {
      if (!part.empty()) parts.push_back(std::move(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  if (!parts.empty() && strcasecmp(parts.front().c_str(), kRootName) == 0) parts.erase(parts.begin());
  return parts;
}

// The member of obj whose name matches name without regard to case; end() when none.
json::iterator FindNoCase(json& obj, const std::string& name) {
  if (auto it = obj.find(name); it != obj.end()) return it;
  for (auto it = obj.begin(); it != obj.end(); ++it)
    if (strcasecmp(it.key().c_str(), name.c_str()) == 0) return it;
  return obj.end();
}

// The named child object (keys or values) of a key; null when the file holds something else.
json* Part(json& key, const char* name, bool create) {
  if (!key.is_object()) return nullptr;
  auto it = key.find(name);
  if (it == key.end() || !it->is_object()) {
    if (!create) return nullptr;
    key[name] = json::object();
    return &key[name];
  }
  return &*it;
}

// Walks the path from the root; creates missing keys when create is set.
json* FindKey(json& root, const std::vector<std::string>& parts, bool create) {
  json* key = &root;
  for (const std::string& name : parts) {
    json* keys = Part(*key, kKeys, create);
    if (!keys) return nullptr;
    auto it = FindNoCase(*keys, name);
    if (it == keys->end() || !it->is_object()) {
      if (!create) return nullptr;
      if (it != keys->end()) {
        *it = EmptyKey();  // something that is not a key sits there: make it one
      } else {
        (*keys)[name] = EmptyKey();
        it = keys->find(name);
      }
    }
    key = &*it;
  }
  return key;
}

const json* FindValue(json& root, const std::string& keyPath, const std::string& valueName) {
  json* key = FindKey(root, SplitPath(keyPath), false);
  json* values = key ? Part(*key, kValues, false) : nullptr;
  if (!values) return nullptr;
  auto it = FindNoCase(*values, valueName);
  return it == values->end() ? nullptr : &*it;
}

// Writes the profile beside its final place and renames it over the old file.
bool Save(const Profile& p) {
  std::error_code ec;
  std::filesystem::create_directories(p.file.parent_path(), ec);
  if (ec) return false;
  const std::string text = p.root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  std::string tmp = p.file.string() + ".XXXXXX";
  const int fd = mkstemp(tmp.data());
  if (fd < 0) return false;
  bool ok = true;
  size_t done = 0;
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(tmp.c_str(), p.file.c_str()) != 0) ok = false;
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// Applies a change to the profile and saves it; the change is undone when the file cannot be written.
template <typename Change>
bool Modify(Change change) {
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  json& root = Root(p);
  if (!root.is_object()) root = EmptyKey();
  json before = root;
  if (!change(root)) return false;
  if (Save(p)) return true;
  root = std::move(before);
  return false;
}

bool WriteValue(const std::string& keyPath, const std::string& valueName, json value) {
  const std::vector<std::string> parts = SplitPath(keyPath);
  return Modify([&](json& root) {
    json* key = FindKey(root, parts, true);
    json* values = key ? Part(*key, kValues, true) : nullptr;
    if (!values) return false;
    auto it = FindNoCase(*values, valueName);
    if (it != values->end())
      *it = std::move(value);
    else
      (*values)[valueName] = std::move(value);
    return true;
  });
}

}  // namespace

std::string CRegistry::GetProfileStringW(const std::string& keyPath, const std::string& valueName,
                                         const std::string& defaultValue) {
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  const json* v = FindValue(Root(p), keyPath, valueName);
  if (!v) return defaultValue;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number_integer()) return std::to_string(v->get<long long>());
  return defaultValue;
}

bool CRegistry::WriteProfileStringW(const std::string& keyPath, const std::string& valueName,
                                    const std::string& value) {
  return WriteValue(keyPath, valueName, json(value));
}

int CRegistry::GetProfileInt(const std::string& keyPath, const std::string& valueName, int defaultValue) {
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  const json* v = FindValue(Root(p), keyPath, valueName);
  // Like the registry, only a number value reads as a number; a text gives the default.
  if (!v || !v->is_number_integer()) return defaultValue;
  const long long n = v->get<long long>();
  if (n < INT_MIN || n > INT_MAX) return static_cast<int>(static_cast<unsigned int>(n));  // DWORD bits
  return static_cast<int>(n);
}

bool CRegistry::WriteProfileInt(const std::string& keyPath, const std::string& valueName, int value) {
  return WriteValue(keyPath, valueName, json(value));
}

bool CRegistry::GetAllSubKey(const std::string& keyPath, std::vector<std::string>& subKeys) {
  subKeys.clear();
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  json* key = FindKey(Root(p), SplitPath(keyPath), false);
  if (!key) return false;
  if (json* keys = Part(*key, kKeys, false)) {
    for (auto it = keys->begin(); it != keys->end(); ++it)
      if (it->is_object()) subKeys.push_back(it.key());
  }
  std::sort(subKeys.begin(), subKeys.end(), [](const std::string& a, const std::string& b) {
    const int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
  });
  return true;
}

bool CRegistry::KeyExists(const std::string& keyPath) {
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  return FindKey(Root(p), SplitPath(keyPath), false) != nullptr;
}

bool CRegistry::DeleteRegKey(const std::string& keyPath) {
  std::vector<std::string> parts = SplitPath(keyPath);
  if (parts.empty()) return false;  // the root key itself is never deleted
  const std::string name = parts.back();
  parts.pop_back();
  return Modify([&](json& root) {
    json* parent = FindKey(root, parts, false);
    json* keys = parent ? Part(*parent, kKeys, false) : nullptr;
    if (!keys) return false;
    auto it = FindNoCase(*keys, name);
    if (it == keys->end() || !it->is_object()) return false;
    keys->erase(it);
    return true;
  });
}

void CRegistry::Reload() {
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.loaded = false;
  p.root = json();
}
