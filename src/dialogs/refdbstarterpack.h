// The shipped starter data: tables of our own in CSV under res/referencedb/, one per reference
// file (docs/reference-db.md), packed into reference files of the current format by the build.
#pragma once

#include <filesystem>
#include <string>

class CRefDBStarterPack {
 public:
  // Packs one table into a reference file at target (its extension is the kind's); empty on
  // success, else what was wrong (the file, the line and why).
  static std::string PackFile(const std::filesystem::path& csv, const std::filesystem::path& targetWithoutExt,
                              std::filesystem::path* pWritten = nullptr);
  // Packs every .csv of the folder into the output folder, named after the table; empty on
  // success, else the first failure.
  static std::string PackFolder(const std::filesystem::path& csvFolder, const std::filesystem::path& outFolder);
};
