// A check note as one blob under its key in the side file beside the model: the picture, title,
// author, time and markups. Every field of the blob is framed as a 32-bit length, the bytes and
// the same length again; texts are UTF-16LE in the blob and UTF-8 in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "src/print/recordfilemgr.h"

// One markup drawn over the picture.
struct T_CHECK_NOTE_ITEM {
  int nKind = 0;  // 0 a rectangle, 1 a revision cloud; other kinds are not shown
  int nOffsetX = 0;  // the numbered label, relative to the markup's reference point
  int nOffsetY = 0;
  int nLeft = 0;  // the markup's rectangle in picture pixels
  int nTop = 0;
  int nRight = 0;
  int nBottom = 0;
  std::string strText1;  // the note's comment on the first item, else empty
  std::string strText2;  // always empty
};

// One check note in memory.
struct T_CHECK_NOTE_DATA {
  std::vector<unsigned char> picture;  // the picture as PNG, empty when there is none
  std::string strTitle;
  std::string strAuthor;
  std::int64_t nTime = 0;  // seconds since 1970-01-01 00:00 UTC
  std::vector<T_CHECK_NOTE_ITEM> items;  // in drawing order

  void Clear();
};

class CImageFileMgr {
 public:
  // Opens the side file, creating it when it does not exist; FALSE when it cannot be opened or is
  // not a record file.
  BOOL Open(const std::filesystem::path& path) { return m_file.Open(path); }
  // Fills the note from the blob under the key; FALSE (and an empty note) when there is none or it
  // does not decode.
  BOOL ReadNote(UINT nKey, T_CHECK_NOTE_DATA& note);
  // Stores the note under the key, replacing a note there. FALSE when the note has no picture or
  // the store fails.
  BOOL WriteNote(UINT nKey, const T_CHECK_NOTE_DATA& note);

  // The blob's length for the note: 52 + P + T + A, plus 68 + t1 + t2 for each item; 0 when the
  // note has no picture or does not fit a 32-bit length.
  static std::uint64_t GetBlobLength(const T_CHECK_NOTE_DATA& note);
  static BOOL EncodeNote(const T_CHECK_NOTE_DATA& note, std::vector<unsigned char>& blob);
  // Every frame must lie inside the blob with equal lengths before and after, fixed fields must
  // have their width, and the last frame must end at the blob's end. A picture that is not a PNG
  // leaves the note's picture empty while the rest decodes.
  static BOOL DecodeNote(const unsigned char* pBlob, std::size_t nLen, T_CHECK_NOTE_DATA& note);

 private:
  CRecordFileMgr m_file;
};
