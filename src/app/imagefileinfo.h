// The preview picture at the end of a model file (its layout and the checks of a reader are in
// platform/db/previewtrailer.h): the snapshot the save appends and the picture the open reads.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/db/previewtrailer.h"

class CImageFileInfo {
 public:
  static constexpr size_t kRecordSize = CPreviewTrailer::kRecordSize;
  static constexpr size_t kMarkerSize = CPreviewTrailer::kMarkerSize;
  static constexpr const char* kMarker = CPreviewTrailer::kMarker;
  // The largest picture a reader accepts (and a writer appends).
  static constexpr std::int64_t kMaxPictureLength = CPreviewTrailer::kMaxPictureLength;

  using Record = CPreviewTrailer::Record;
  // Draws the model view into a PNG file's bytes; empty when there is nothing to draw.
  using SnapshotSource = std::function<std::vector<unsigned char>()>;

  // The one object of the process, made on first use.
  static CImageFileInfo* Instance();

  // The model view installs what draws the snapshot; returns the previous source.
  static SnapshotSource SetSnapshotSource(SnapshotSource fn);

  // A PNG snapshot of the model view, or null with *size 0 when there is no view to draw (no
  // source, an empty picture, one larger than kMaxPictureLength, or a source that failed).
  std::unique_ptr<unsigned char[]> MakeSnapshot(int* size);

  // Appends the picture and its record at the stream's position (the end of what was written
  // so far). A stream that can seek is moved to its end first. Always answers 1; a failed
  // write shows in the stream's state.
  int AppendPreview(std::ostream& file);

  // Reads the picture of a model file; on TRUE it is held in this object. A file without a
  // sound trailer answers FALSE and the picture held before stays as it was.
  BOOL ReadPreview(std::istream& file);

  // The picture read last followed by a zero byte (null until one was read); *length receives
  // its byte count without the zero.
  const unsigned char* GetPicture(int* length) const;

  // Reads the last 56 bytes of the file; TRUE when all of them were read.
  static BOOL ReadTrailerRecord(std::istream& file, Record& record);

  // The picture of a stream (the same checks as ReadPreview, nothing held). An accepted record
  // without a picture answers true with an empty png.
  static bool ReadPreviewBytes(std::istream& file, std::vector<unsigned char>& png);
  // The same for a file by its path (the open dialog, the start page's recent files).
  static bool ReadPreviewFile(const std::filesystem::path& path, std::vector<unsigned char>& png);

  // Makes the model file's save call service request 3 (append the preview) and its open
  // request 4 (read the preview), both of the agency "main".
  static void InstallModelFileHooks();

 private:
  CImageFileInfo() = default;

  std::vector<unsigned char> m_picture;  // the picture and a zero byte; empty: none held
  int m_nLength = 0;
};
