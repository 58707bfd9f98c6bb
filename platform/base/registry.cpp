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
#include <optional>
#include <sstream>

#include "msgdll.h"
#include "msgprinter.h"
#include "testenv.h"

// File layout of HKEY_CURRENT_USER.json. Every key, the root included, is an object
//   { "keys": { "<sub-key name>": <key>, ... }, "values": { "<value name>": "text" | 123, ... } }
// so that a sub-key and a value of the same name never collide. Texts are stored as JSON strings,
// numbers (WriteProfileInt) as JSON integers. Names keep the case of their first writer and are
// matched without regard to (ASCII) case, as the registry does.
//
// A key n keys below the root sits 2n + 1 levels deep (the root is level 1, each key adds its own
// object and its "keys" object) and its values one level deeper; values are texts or numbers. So
// no file that this profile writes nests deeper than 2 * kMaxPathKeys + 2 levels, and a file that
// does is refused before it is parsed. Within that limit parsing, copying and writing stay shallow.

namespace {

using json = nlohmann::json;

constexpr const char* kRootName = "HKEY_CURRENT_USER";
constexpr const char* kKeys = "keys";
constexpr const char* kValues = "values";

constexpr size_t kMaxFileNesting = 2 * CRegistry::kMaxPathKeys + 2;
constexpr int kMaxBadNames = 1000;

struct Profile {
  std::mutex mutex;
  bool loaded = false;
  std::filesystem::path file;  // the file the cache was read from
  json root;
  std::string notice;  // a message line to print once the lock is released
};
Profile& P() {
  static Profile p;
  return p;
}

std::filesystem::path ProfileFile() {
  return CProduct::GetConfigFolder() / (std::string(kRootName) + ".json");
}

json EmptyKey() { return json{{kKeys, json::object()}, {kValues, json::object()}}; }

// Whether objects and arrays of a JSON text nest deeper than limit. Brackets inside strings do
// not count; the text need not be valid JSON.
bool NestsDeeperThan(const std::string& text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return true;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    }
  }
  return false;
}

// Moves the file to the first free name of "<file>.bad", "<file>.bad2", ...; the new name, or
// nullopt when the file could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
  for (int n = 1; n <= kMaxBadNames; ++n) {
    std::filesystem::path bad = file;
    bad += n == 1 ? std::string(".bad") : ".bad" + std::to_string(n);
    if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, bad.c_str(), RENAME_NOREPLACE) == 0) return bad;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return std::nullopt;
    // A file system without no-replace renames.
    std::error_code ec;
    if (std::filesystem::exists(bad, ec) || ec) continue;
    if (std::rename(file.c_str(), bad.c_str()) == 0) return bad;
    return std::nullopt;
  }
  return std::nullopt;
}

// The cached root, read on first use and again when the configuration folder changed.
// A missing or unreadable file gives an empty profile; the file itself stays as it is. A file
// nested too deep is set aside and noted.
json& Root(Profile& p) {
  const std::filesystem::path file = ProfileFile();
  if (p.loaded && p.file == file) return p.root;
  p.file = file;
  p.loaded = true;
  p.root = EmptyKey();
  std::ifstream in(file, std::ios::binary);
  if (!in) return p.root;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  in.close();
  const std::string text = std::move(buffer).str();
  if (NestsDeeperThan(text, kMaxFileNesting)) {
    if (const auto bad = SetAside(file))
      p.notice = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_PROFILE_TOO_DEEP_KEPT_s"), {bad->string()});
    else
      p.notice = SubstituteMsgArgs(CMsgDll::pfuncLoadStr("IDS_MAIN_PROFILE_TOO_DEEP_NOT_KEPT_s"), {file.string()});
    return p.root;
  }
  json j = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_object()) p.root = std::move(j);
  return p.root;
}

// Runs fn on the profile under its lock; a notice of the load is printed after the lock is
// released (the message window may read the profile).
template <typename Fn>
auto WithProfile(Fn fn) {
  Profile& p = P();
  std::string notice;
  auto result = [&] {
    std::lock_guard<std::mutex> lock(p.mutex);
    auto r = fn(p);
    notice.swap(p.notice);
    return r;
  }();
  if (!notice.empty()) GMsgOutDeferredNF(notice);
  return result;
}

// What one change did to the tree, so that a failed save takes back that change alone.
class CChange {
 public:
  // Sets the member name of the object obj, keeping what was there.
  json& Set(json& obj, const std::string& name, json value) {
    auto it = obj.find(name);
    if (it != obj.end() && *it == value) return *it;  // already so: nothing to take back or save
    if (it != obj.end()) {
      m_log.push_back({&obj, name, std::move(*it)});
      *it = std::move(value);
      return *it;
    }
    m_log.push_back({&obj, name, std::nullopt});
    return obj[name] = std::move(value);
  }
  // Removes the member name of the object obj, keeping it.
  void Erase(json& obj, const std::string& name) {
    auto it = obj.find(name);
    if (it == obj.end()) return;
    m_log.push_back({&obj, name, std::move(*it)});
    obj.erase(it);
  }
  bool IsEmpty() const { return m_log.empty(); }
  // Takes back every step, the last first.
  void Undo() {
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it) {
      if (it->old)
        (*it->obj)[it->name] = std::move(*it->old);
      else
        it->obj->erase(it->name);
    }
    m_log.clear();
  }

 private:
  struct Step {
    json* obj;
    std::string name;
    std::optional<json> old;  // nullopt: the member was added
  };
  std::vector<Step> m_log;
};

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
// With a change, a missing or malformed child is made.
json* Part(json& key, const char* name, CChange* change) {
  if (!key.is_object()) return nullptr;
  auto it = key.find(name);
  if (it != key.end() && it->is_object()) return &*it;
  if (!change) return nullptr;
  return &change->Set(key, name, json::object());
}

// Walks the path from the root; with a change, missing keys are made.
json* FindKey(json& root, const std::vector<std::string>& parts, CChange* change) {
  json* key = &root;
  for (const std::string& name : parts) {
    json* keys = Part(*key, kKeys, change);
    if (!keys) return nullptr;
    auto it = FindNoCase(*keys, name);
    if (it != keys->end() && it->is_object()) {
      key = &*it;
    } else {
      if (!change) return nullptr;
      // Something that is not a key may sit there: it becomes one, under the name it had.
      key = &change->Set(*keys, it != keys->end() ? it.key() : name, EmptyKey());
    }
  }
  return key;
}

const json* FindValue(json& root, const std::string& keyPath, const std::string& valueName) {
  const std::vector<std::string> parts = SplitPath(keyPath);
  if (parts.size() > CRegistry::kMaxPathKeys) return nullptr;
  json* key = FindKey(root, parts, nullptr);
  json* values = key ? Part(*key, kValues, nullptr) : nullptr;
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

// Applies a change to the profile and saves it; when the file cannot be written, the change is
// taken back.
template <typename Apply>
bool Modify(Apply apply) {
  return WithProfile([&](Profile& p) {
    json& root = Root(p);
    CChange change;
    if (!apply(root, change)) {
      change.Undo();
      return false;
    }
    // A write of what the profile already holds leaves the file alone: each save is written
    // through to the disk, and the program writes back much of what it read when it starts.
    if (change.IsEmpty() || Save(p)) return true;
    change.Undo();
    return false;
  });
}

// Sets each named value of the key (a name matches whatever its case), in one save.
bool WriteValues(const std::string& keyPath, std::vector<std::pair<std::string, json>> named) {
  const std::vector<std::string> parts = SplitPath(keyPath);
  if (parts.size() > CRegistry::kMaxPathKeys) return false;
  return Modify([&](json& root, CChange& change) {
    json* key = FindKey(root, parts, &change);
    json* values = key ? Part(*key, kValues, &change) : nullptr;
    if (!values) return false;
    for (auto& [valueName, value] : named) {
      auto it = FindNoCase(*values, valueName);
      change.Set(*values, it != values->end() ? it.key() : valueName, std::move(value));
    }
    return true;
  });
}

bool WriteValue(const std::string& keyPath, const std::string& valueName, json value) {
  std::vector<std::pair<std::string, json>> named;
  named.emplace_back(valueName, std::move(value));
  return WriteValues(keyPath, std::move(named));
}

}  // namespace

std::string CRegistry::GetProfileStringW(const std::string& keyPath, const std::string& valueName,
                                         const std::string& defaultValue) {
  return WithProfile([&](Profile& p) {
    const json* v = FindValue(Root(p), keyPath, valueName);
    if (!v) return defaultValue;
    if (v->is_string()) return v->get<std::string>();
    if (v->is_number_integer()) return std::to_string(v->get<long long>());
    return defaultValue;
  });
}

bool CRegistry::WriteProfileStringW(const std::string& keyPath, const std::string& valueName,
                                    const std::string& value) {
  return WriteValue(keyPath, valueName, json(value));
}

int CRegistry::GetProfileInt(const std::string& keyPath, const std::string& valueName, int defaultValue) {
  return WithProfile([&](Profile& p) {
    const json* v = FindValue(Root(p), keyPath, valueName);
    // Like the registry, only a number value reads as a number; a text gives the default.
    if (!v || !v->is_number_integer()) return defaultValue;
    const long long n = v->get<long long>();
    if (n < INT_MIN || n > INT_MAX) return static_cast<int>(static_cast<unsigned int>(n));  // DWORD bits
    return static_cast<int>(n);
  });
}

bool CRegistry::WriteProfileStrings(const std::string& keyPath,
                                    const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::pair<std::string, json>> named;
  named.reserve(values.size());
  for (const auto& [name, value] : values) named.emplace_back(name, json(value));
  return WriteValues(keyPath, std::move(named));
}

bool CRegistry::WriteProfileInt(const std::string& keyPath, const std::string& valueName, int value) {
  return WriteValue(keyPath, valueName, json(value));
}

bool CRegistry::GetAllSubKey(const std::string& keyPath, std::vector<std::string>& subKeys) {
  subKeys.clear();
  const bool found = WithProfile([&](Profile& p) {
    json* key = FindKey(Root(p), SplitPath(keyPath), nullptr);
    if (!key) return false;
    if (json* keys = Part(*key, kKeys, nullptr)) {
      for (auto it = keys->begin(); it != keys->end(); ++it)
        if (it->is_object()) subKeys.push_back(it.key());
    }
    return true;
  });
  if (!found) return false;
  std::sort(subKeys.begin(), subKeys.end(), [](const std::string& a, const std::string& b) {
    const int c = strcasecmp(a.c_str(), b.c_str());
    return c != 0 ? c < 0 : a < b;
  });
  return true;
}

bool CRegistry::KeyExists(const std::string& keyPath) {
  return WithProfile([&](Profile& p) { return FindKey(Root(p), SplitPath(keyPath), nullptr) != nullptr; });
}

bool CRegistry::DeleteRegKey(const std::string& keyPath) {
  std::vector<std::string> parts = SplitPath(keyPath);
  if (parts.empty()) return false;  // the root key itself is never deleted
  const std::string name = parts.back();
  parts.pop_back();
  return Modify([&](json& root, CChange& change) {
    json* parent = FindKey(root, parts, nullptr);
    json* keys = parent ? Part(*parent, kKeys, nullptr) : nullptr;
    if (!keys) return false;
    auto it = FindNoCase(*keys, name);
    if (it == keys->end() || !it->is_object()) return false;
    change.Erase(*keys, it.key());
    return true;
  });
}

bool CRegistry::GetAllValueNames(const std::string& keyPath, std::vector<std::string>& valueNames) {
  valueNames.clear();
  return WithProfile([&](Profile& p) {
    json* key = FindKey(Root(p), SplitPath(keyPath), nullptr);
    if (!key) return false;
    if (json* values = Part(*key, kValues, nullptr))
      for (auto it = values->begin(); it != values->end(); ++it) valueNames.push_back(it.key());
    return true;
  });
}

bool CRegistry::DeleteRegValue(const std::string& keyPath, const std::string& valueName) {
  const std::vector<std::string> parts = SplitPath(keyPath);
  return Modify([&](json& root, CChange& change) {
    json* key = FindKey(root, parts, nullptr);
    json* values = key ? Part(*key, kValues, nullptr) : nullptr;
    if (!values) return false;
    auto it = FindNoCase(*values, valueName);
    if (it == values->end()) return false;
    change.Erase(*values, it.key());
    return true;
  });
}

void CRegistry::Reload() {
  Profile& p = P();
  std::lock_guard<std::mutex> lock(p.mutex);
  p.loaded = false;
  p.root = json();
}
