// The model file: our own versioned binary format (docs/model-file.md).
//
// Writing goes to a temporary file beside the target that replaces the target only when every
// byte (the model, then whatever the trailer hook appends) was written and synced. Reading goes
// front to back and checks every length against the bytes left before it allocates (the long
// blocks of tables each on a thread of its own); it reads into the databases it is given, and
// the caller hands fresh databases and swaps them in only on success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/types.h"

class DB_CDataBase;

enum class EModelFileStatus {
  Ok,
  CannotOpen,    // missing, unreadable, not a regular file
  NotModelFile,  // does not begin like a model file
  NewerVersion,  // a format, table or record layout this program does not know
  Damaged,       // truncated, wrong checksum, lengths or counts that do not fit
  WriteFailed,   // saving failed; the target is untouched
  LinkLoop,      // saving: the target is a chain of symbolic links that never reaches a file
};

class CModelFile {
 public:
  // Appends bytes after the end block (the preview picture and its record); false fails the save.
  using TrailerHook = std::function<bool(std::ostream&)>;

  static constexpr unsigned char kMagic[8] = {'C', 'A', 'L', 'Y', 'R', 'A', 'M', 'F'};
  static constexpr std::uint32_t kFormatVersion = 2;
  // The database index of the document-settings block.
  static constexpr std::uint32_t kSettingsBlock = 2;
  static constexpr size_t kHeaderSize = 16;
  static constexpr size_t kBlockHeaderSize = 28;
  static constexpr std::uint32_t kEndBlock = 0xFFFFFFFFu;

  // The model file's bytes for the two databases (no trailer).
  static std::vector<unsigned char> Encode(const DB_CDataBase& db, const DB_CDataBase& dbPost);
  // Reads a model file's bytes into two empty databases; on failure both are emptied again.
  static EModelFileStatus Decode(const unsigned char* data, size_t size, DB_CDataBase& db, DB_CDataBase& dbPost);

  // Saves over target. A symbolic link is followed (through a chain of links) and the file it
  // ends in is replaced; the links stay. Temporary files that killed saves of target left
  // beside it are removed first; one that a running save holds is left alone.
  static EModelFileStatus Write(const std::filesystem::path& target, const DB_CDataBase& db, const DB_CDataBase& dbPost,
                                const TrailerHook& hook = {});
  static EModelFileStatus Read(const std::filesystem::path& file, DB_CDataBase& db, DB_CDataBase& dbPost);
  // Everything Read checks (magic, versions, lengths, counts, checksums, records), one block at
  // a time and without keeping the records: Ok exactly when Read would succeed.
  static EModelFileStatus Check(const std::filesystem::path& file);

  // The start of the names of the temporary files that saves of target make beside it: short,
  // so that a target of the longest name the folder allows saves too.
  static std::string GetTempFilePrefix(const std::filesystem::path& target);

  // The message key of a failure (its text takes the file's path for %s).
  static const char* GetMessageKey(EModelFileStatus status);
};
