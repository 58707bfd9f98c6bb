// The preview picture at the end of a model file: a PNG snapshot of the model view, followed by
// a 56-byte record whose last 16 bytes are a marker.
//
//   model data | picture (length bytes, absent when 0) | record (56 bytes, the file's last bytes)
//
// Record, every field a 32-bit little-endian signed integer, offsets from the record's start:
//    0: 2     4: 0x01000000     8, 12: 0     16: picture offset     20: picture length
//   24, 28: 0     32: 256     36: record offset     40..55: the ASCII bytes "#?VELOR-IMAGE!@#"
// Offsets are file positions (their low 32 bits). Readers use only the marker, the picture
// offset and the picture length, and accept a record only when it describes exactly the bytes
// before it: the record is the file's last 56 bytes, the picture ends where the record starts,
// and the picture is at most kMaxPictureLength bytes. Nothing is sized from a field before
// that holds.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <vector>

#include "platform/base/types.h"

class CPreviewTrailer {
 public:
  static constexpr size_t kRecordSize = 56;
  static constexpr size_t kMarkerSize = 16;
  static constexpr char kMarker[kMarkerSize + 1] = "#?VELOR-IMAGE!@#";
  // The largest picture a reader accepts (and a writer appends).
  static constexpr std::int64_t kMaxPictureLength = 16 * 1024 * 1024;

  using Record = std::array<unsigned char, kRecordSize>;

  // The record of a picture of `length` bytes at `pictureOffset`, followed by the record at
  // `recordOffset`.
  static Record MakeRecord(std::int64_t pictureOffset, std::int32_t length, std::int64_t recordOffset);

  // The size of a stream, or -1.
  static std::int64_t StreamSize(std::istream& file);
  // TRUE when the stream's last 16 bytes are the marker.
  static bool EndsWithMarker(std::istream& file);
  // Reads the last 56 bytes of the stream; TRUE when all of them were read.
  static BOOL ReadTrailerRecord(std::istream& file, Record& record);
  // The picture of a stream with a sound record. A sound record without a picture answers true
  // with an empty png.
  static bool ReadPreviewBytes(std::istream& file, std::vector<unsigned char>& png);
  // The same for a file by its path; false for a missing file or a folder.
  static bool ReadPreviewFile(const std::filesystem::path& path, std::vector<unsigned char>& png);
};
