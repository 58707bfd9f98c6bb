// An office file (a workbook, a Word document) as the zip package it is: every entry read into
// memory on open, changed there, and written back as a whole new package. Saving goes through a
// temporary file beside the target that is renamed over it only when everything was written, so
// an older file is replaced whole or left as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <utility>
#include <vector>

class COoxmlPackage {
 public:
  // Bounds of what is read: a file beyond them is refused.
  static constexpr std::size_t kMaxEntries = 4096;
  static constexpr std::size_t kMaxEntrySize = 64u << 20;
  static constexpr std::size_t kMaxTotalSize = 256u << 20;

  // Reads every entry; false (the package empty) when the file cannot be read, is no zip or
  // passes the bounds.
  bool Load(const std::filesystem::path& path);
  // The package as a zip file at path, "[Content_Types].xml" first, the entries in their order.
  // False with the system's cause in *pErrno (0 when it is not the system's) when it cannot be
  // written; the target is then untouched.
  bool Save(const std::filesystem::path& path, int* pErrno = nullptr) const;

  bool IsEmpty() const { return m_entries.empty(); }
  bool Has(const std::string& name) const { return Find(name) != nullptr; }
  // The entry's bytes, null when there is none.
  const std::string* Find(const std::string& name) const;
  // Replaces an entry, or adds it at the end.
  void Set(const std::string& name, std::string data);
  void Remove(const std::string& name);
  const std::vector<std::pair<std::string, std::string>>& GetEntries() const { return m_entries; }

  // The entry parsed as XML; false when it is missing or no well-formed XML.
  bool ReadXml(const std::string& name, pugi::xml_document& doc) const;
  // The document written back into the entry, with its declaration.
  void WriteXml(const std::string& name, const pugi::xml_document& doc);

  // The zip bytes of the package (what Save writes); empty when they cannot be made.
  std::string ToZipBytes() const;

 private:
  std::vector<std::pair<std::string, std::string>> m_entries;
};
