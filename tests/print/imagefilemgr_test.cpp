// Check notes as blobs in the side file: the framed layout and its length, Korean and other texts
// back unchanged, blobs that are cut, padded or lie about their lengths refused, a picture that is
// not a PNG dropped while the rest decodes, a grown note moved within the file, and a seeded loop
// of damaged blobs.
#include "src/print/imagefilemgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/cairocanvas.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "tests/print/allocationcap.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A PNG of the given size with a diagonal line on white.
Bytes MakePng(const CTempFolder& tmp, int w, int h) {
  // The file name is the same for each call and is overwritten; the bytes have been returned by
  // then.
  const fs::path p = tmp.Path() / "picture.png";
  {
    // The inner block ends the canvas before its file is read back.
    CCairoCanvas canvas(w, h);
    canvas.DrawLine(0, 0, w, h);
    EXPECT_TRUE(canvas.WritePng(p));
  }
  // Binary mode keeps the bytes as they are; a PNG holds line-end bytes that text mode may change
  // on some systems.
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Lowest byte first, whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
void PutU32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
// at() throws for an offset past the end instead of reading there. The top byte is widened to
// unsigned before the shift, since a value of 0x80 or more shifted by 24 does not fit an int.
std::uint32_t GetU32(const Bytes& b, std::size_t off) {
  return b.at(off) | (b.at(off + 1) << 8) | (b.at(off + 2) << 16) | (static_cast<std::uint32_t>(b.at(off + 3)) << 24);
}
// A field framed by its length, with the trailing length given separately when it should lie.
void Frame(Bytes& blob, const Bytes& body, std::uint32_t nLen, std::uint32_t nTrail) {
  // A field is its length, its bytes and its length again, so each one costs 8 bytes beyond its
  // body.
  PutU32(blob, nLen);
  blob.insert(blob.end(), body.begin(), body.end());
  PutU32(blob, nTrail);
}
// The honest form, with both lengths taken from the body.
void Frame(Bytes& blob, const Bytes& body) {
  Frame(blob, body, static_cast<std::uint32_t>(body.size()), static_cast<std::uint32_t>(body.size()));
}
// Writes each value in width bytes, lowest first. The cast to unsigned keeps the two's complement
// of negative values: -12 in four bytes is F4 FF FF FF.
Bytes Le(std::initializer_list<std::int64_t> values, int width) {
  Bytes b;
  for (std::int64_t v : values)
    for (int i = 0; i < width; ++i) b.push_back(static_cast<unsigned char>(static_cast<std::uint64_t>(v) >> (8 * i)));
  return b;
}
// Two bytes for each code unit, low byte first and without a byte order mark or an ending zero.
Bytes Utf16(const std::u16string& s) {
  Bytes b;
  for (char16_t c : s) {
    b.push_back(static_cast<unsigned char>(c & 0xFF));
    b.push_back(static_cast<unsigned char>(c >> 8));
  }
  return b;
}

// Builds notes and blobs from one small PNG. HandMadeBlob spells out the layout without using the
// encoder, so an error made alike in encoding and decoding would still show.
class CheckNoteStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_tmp.Path().empty());
    m_png = MakePng(m_tmp, 4, 3);
    ASSERT_GT(m_png.size(), 8u);
  }

  // A note with every head field filled and no items; the tests add items or change single fields.
  T_CHECK_NOTE_DATA Note() const {
    T_CHECK_NOTE_DATA note;
    note.picture = m_png;
    note.strTitle = "검토노트 제목";
    note.strAuthor = "홍길동";
    note.nTime = 1765843200;
    return note;
  }
  static T_CHECK_NOTE_ITEM Item(int kind, const std::string& text1) {
    T_CHECK_NOTE_ITEM it;
    it.nKind = kind;
    // A negative offset, so the sign has to survive the way through the blob.
    it.nOffsetX = -12;
    it.nOffsetY = 7;
    it.nLeft = 10;
    it.nTop = 20;
    it.nRight = 110;
    it.nBottom = 220;
    it.strText1 = text1;
    return it;
  }
  static void ExpectSame(const T_CHECK_NOTE_DATA& a, const T_CHECK_NOTE_DATA& b) {
    EXPECT_EQ(a.picture, b.picture);
    EXPECT_EQ(a.strTitle, b.strTitle);
    EXPECT_EQ(a.strAuthor, b.strAuthor);
    EXPECT_EQ(a.nTime, b.nTime);
    // Stops the comparison when the counts differ, as the loop would otherwise read past the
    // shorter list.
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
      const T_CHECK_NOTE_ITEM &x = a.items[i], &y = b.items[i];
      EXPECT_EQ(std::tie(x.nKind, x.nOffsetX, x.nOffsetY, x.nLeft, x.nTop, x.nRight, x.nBottom, x.strText1, x.strText2),
                std::tie(y.nKind, y.nOffsetX, y.nOffsetY, y.nLeft, y.nTop, y.nRight, y.nBottom, y.strText1, y.strText2))
          << "item " << i;
    }
  }
  // The blob of Note() with one item, field by field, as the layout has it.
  Bytes HandMadeBlob() const {
    Bytes blob;
    Frame(blob, m_png);
    Frame(blob, Utf16(u"검토노트 제목"));
    Frame(blob, Utf16(u"홍길동"));
    Frame(blob, Le({1765843200}, 8));
    // The item count closes the head; the five frames after it are the one item.
    Frame(blob, Le({1}, 4));
    Frame(blob, Le({1}, 4));
    Frame(blob, Le({-12, 7}, 4));
    Frame(blob, Le({10, 20, 110, 220}, 4));
    Frame(blob, Utf16(u"구름"));
    // The second text is empty but still has its frame, two lengths of 0.
    Frame(blob, {});
    return blob;
  }

  CTempFolder m_tmp;
  Bytes m_png;
};

TEST_F(CheckNoteStore, ANoteWithoutMarkupsIsTheHeadFieldsAlone) {
  Bytes blob;
  ASSERT_TRUE(CImageFileMgr::EncodeNote(Note(), blob));
  // The title has 7 characters and the author 3, at two bytes each.
  const std::size_t P = m_png.size(), T = 14, A = 6;
  // 52 is five frames of 8 bytes, for picture, title, author, time and count, and the 8 bytes of
  // the time and 4 of the count.
  ASSERT_EQ(blob.size(), 52 + P + T + A);
  EXPECT_EQ(CImageFileMgr::GetBlobLength(Note()), blob.size());
  EXPECT_EQ(GetU32(blob, 0), P);
  EXPECT_EQ(Bytes(blob.begin() + 4, blob.begin() + 4 + P), m_png);
  EXPECT_EQ(GetU32(blob, 4 + P), P);
  // The picture's frame takes 8 + P bytes, so the title's leading length comes right after it.
  EXPECT_EQ(GetU32(blob, 8 + P), T);
  EXPECT_EQ(Bytes(blob.begin() + 12 + P, blob.begin() + 14 + P), (Bytes{0x80, 0xAC}));  // 검
  // The last 12 bytes are the count's frame: length 4, the value, length 4.
  EXPECT_EQ(GetU32(blob, blob.size() - 12), 4u);
  EXPECT_EQ(GetU32(blob, blob.size() - 8), 0u);  // no items

  T_CHECK_NOTE_DATA back;
  ASSERT_TRUE(CImageFileMgr::DecodeNote(blob.data(), blob.size(), back));
  ExpectSame(back, Note());
  EXPECT_TRUE(back.items.empty());
}

TEST_F(CheckNoteStore, NotesWithMarkupsReadBackFromTheSideFile) {
  T_CHECK_NOTE_DATA note = Note();
  // The clef lies outside the 16-bit range and needs a surrogate pair in UTF-16. Kind 7 is stored
  // like the others, although the markup view does not show it.
  note.items = {Item(0, "첫 항목의 설명 𝄞"), Item(1, ""), Item(7, "")};
  note.items[2].strText2 = "둘째";
  // A time before 1970 is kept by the store, although the dialog refuses to enter one.
  note.nTime = -86400;

  // The layout written out by hand is what the store writes and reads.
  T_CHECK_NOTE_DATA oneItem = Note();
  oneItem.items = {Item(1, "구름")};
  Bytes blob;
  ASSERT_TRUE(CImageFileMgr::EncodeNote(oneItem, blob));
  EXPECT_EQ(blob, HandMadeBlob());
  // An item without texts is 68 bytes: 12 for the kind, 16 for the offset, 24 for the rectangle
  // and 8 for each empty text. The last 4 are the two characters of its first text.
  EXPECT_EQ(blob.size(), 52 + m_png.size() + 14 + 6 + 68 + 4);

  const fs::path path = m_tmp.Path() / "model.bcn";
  {
    // The inner block closes the store, so the notes below are read by a second one from the file.
    CImageFileMgr store;
    ASSERT_TRUE(store.Open(path));
    ASSERT_TRUE(store.WriteNote(5, note));
    ASSERT_TRUE(store.WriteNote(6, oneItem));
  }
  CImageFileMgr store;
  ASSERT_TRUE(store.Open(path));
  T_CHECK_NOTE_DATA back;
  ASSERT_TRUE(store.ReadNote(5, back));
  ExpectSame(back, note);
  ASSERT_TRUE(store.ReadNote(6, back));
  ExpectSame(back, oneItem);
  // Filled on purpose: a failed read must empty the note it was given, not leave the previous
  // contents.
  back = note;
  EXPECT_FALSE(store.ReadNote(7, back));
  EXPECT_TRUE(back.picture.empty());
  EXPECT_TRUE(back.items.empty());
}

TEST_F(CheckNoteStore, ANoteWithoutAPictureIsNotStored) {
  T_CHECK_NOTE_DATA note = Note();
  note.picture.clear();
  Bytes blob;
  EXPECT_FALSE(CImageFileMgr::EncodeNote(note, blob));
  CImageFileMgr store;
  ASSERT_TRUE(store.Open(m_tmp.Path() / "model.bcn"));
  EXPECT_FALSE(store.WriteNote(1, note));
  T_CHECK_NOTE_DATA back;
  EXPECT_FALSE(store.ReadNote(1, back));
}

// make gets the picture and its own copy of the valid blob, and returns the blob to refuse; a case
// may edit the copy or build a new one.
struct BadBlobCase {
  const char* name;
  std::function<Bytes(const Bytes& png, Bytes blob)> make;
};

TEST_F(CheckNoteStore, BlobsThatDoNotHoldTogetherAreRefused) {
  const std::size_t P = m_png.size();
  // Before the count lie the frames of the picture, 8 + P, the title, 8 + 14, the author, 8 + 6,
  // and the time, 8 + 8. The count's value is 4 bytes further on and the first item's leading
  // length 12 bytes further on.
  const std::size_t nCountAt = 8 + P + 22 + 14 + 16;  // the item count's leading length
  const BadBlobCase cases[] = {
      {"one byte appended", [](const Bytes&, Bytes b) { b.push_back(0); return b; }},
      {"one byte cut off", [](const Bytes&, Bytes b) { b.pop_back(); return b; }},
      {"the last frame cut off", [](const Bytes&, Bytes b) { b.resize(b.size() - 8); return b; }},
      {"three bytes", [](const Bytes&, Bytes) { return Bytes{1, 0, 0}; }},
      {"a picture of no bytes", [=](const Bytes&, Bytes b) {
         Bytes out;
         Frame(out, {});
         // The rest of the blob is taken over from behind the old picture frame, so the empty
         // picture is the one fault.
         out.insert(out.end(), b.begin() + 8 + P, b.end());
         return out;
       }},
      {"a picture longer than the blob", [](const Bytes&, Bytes b) { b[3] = 0x7F; return b; }},
      {"a trailing length that differs", [=](const Bytes&, Bytes b) { b[4 + P] ^= 1; return b; }},
      {"an odd title length", [](const Bytes& png, Bytes) {
         Bytes out;
         Frame(out, png);
         // Three bytes cannot be whole UTF-16 units; both lengths agree, so the frame itself is in
         // order.
         Frame(out, {'a', 0, 'b'});
         Frame(out, {});
         Frame(out, Le({0}, 8));
         Frame(out, Le({0}, 4));
         return out;
       }},
      {"a time of four bytes", [](const Bytes& png, Bytes) {
         Bytes out;
         Frame(out, png);
         Frame(out, {});
         Frame(out, {});
         // The frame is well formed, but a time takes 8 bytes.
         Frame(out, Le({0}, 4));
         Frame(out, Le({0}, 4));
         return out;
       }},
      {"a negative item count", [=](const Bytes&, Bytes b) {
         b[nCountAt + 4] = b[nCountAt + 5] = b[nCountAt + 6] = b[nCountAt + 7] = 0xFF;
         return b;
       }},
      {"an item count of 2^31 - 1", [=](const Bytes&, Bytes b) {
         // 0x7FFFFFFF is positive and so gets past a check of the sign; the blob has room for just
         // one item.
         b[nCountAt + 4] = b[nCountAt + 5] = b[nCountAt + 6] = 0xFF;
         b[nCountAt + 7] = 0x7F;
         return b;
       }},
      {"two items counted, one there", [=](const Bytes&, Bytes b) { b[nCountAt + 4] = 2; return b; }},
      {"a kind of two bytes", [=](const Bytes&, Bytes b) { b[nCountAt + 12] = 2; return b; }},
  };
  const Bytes valid = HandMadeBlob();
  T_CHECK_NOTE_DATA ok;
  // The undamaged blob must decode first, otherwise the refusals below would prove nothing.
  ASSERT_TRUE(CImageFileMgr::DecodeNote(valid.data(), valid.size(), ok));
  ASSERT_EQ(ok.items.size(), 1u);
  for (const BadBlobCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes blob = c.make(m_png, valid);
    T_CHECK_NOTE_DATA note = Note();
    // The note starts out full, so the empty fields after the refusal show that the decoder
    // cleared it.
    note.items = {Item(0, "")};
    // The limit follows the blob's own size, so memory sized by a false length or count is refused
    // and shows up in GetRefused.
    CAllocationCap cap(2 * blob.size() + 1024);
    EXPECT_FALSE(CImageFileMgr::DecodeNote(blob.data(), blob.size(), note));
    EXPECT_EQ(cap.GetRefused(), 0u);
    EXPECT_TRUE(note.picture.empty());
    EXPECT_TRUE(note.strTitle.empty());
    EXPECT_TRUE(note.items.empty());
  }
}

TEST_F(CheckNoteStore, APictureThatIsNotAPngIsDroppedAndTheRestDecodes) {
  Bytes blob;
  const std::string junk = "not a picture";
  // The frame around the junk is correct; it is the content alone that is no PNG, so the layout
  // still holds together.
  Frame(blob, Bytes(junk.begin(), junk.end()));
  const Bytes valid = HandMadeBlob();
  // Everything after the picture frame of the valid blob, whose length is 8 plus the picture.
  blob.insert(blob.end(), valid.begin() + 8 + m_png.size(), valid.end());
  T_CHECK_NOTE_DATA note;
  ASSERT_TRUE(CImageFileMgr::DecodeNote(blob.data(), blob.size(), note));
  EXPECT_TRUE(note.picture.empty());
  EXPECT_EQ(note.strTitle, "검토노트 제목");
  EXPECT_EQ(note.strAuthor, "홍길동");
  ASSERT_EQ(note.items.size(), 1u);
  EXPECT_EQ(note.items[0].nKind, 1);
  EXPECT_EQ(note.items[0].strText1, "구름");
}

TEST_F(CheckNoteStore, ANoteThatGrewIsMovedAndReadsBackUnderItsKey) {
  const fs::path path = m_tmp.Path() / "model.bcn";
  T_CHECK_NOTE_DATA first = Note(), other = Note();
  other.strTitle = "다른 노트";
  {
    CImageFileMgr store;
    ASSERT_TRUE(store.Open(path));
    ASSERT_TRUE(store.WriteNote(3, first));
    ASSERT_TRUE(store.WriteNote(4, other));
  }
  T_CHECK_NOTE_DATA grown = first;
  // A far larger picture makes the blob outgrow the room the note had in the file.
  grown.picture = MakePng(m_tmp, 120, 90);
  grown.items = {Item(0, "설명"), Item(1, "")};
  ASSERT_GT(CImageFileMgr::GetBlobLength(grown), CImageFileMgr::GetBlobLength(first));
  const auto sizeBefore = fs::file_size(path);
  {
    CImageFileMgr store;
    ASSERT_TRUE(store.Open(path));
    ASSERT_TRUE(store.WriteNote(3, grown));
  }
  // The file grows by exactly the new blob: it is added whole at the cost of the old room, which
  // is not given back.
  EXPECT_EQ(fs::file_size(path), sizeBefore + CImageFileMgr::GetBlobLength(grown));
  CImageFileMgr store;
  ASSERT_TRUE(store.Open(path));
  T_CHECK_NOTE_DATA back;
  ASSERT_TRUE(store.ReadNote(3, back));
  ExpectSame(back, grown);
  // The neighbour written after the old note must be unharmed by the move.
  ASSERT_TRUE(store.ReadNote(4, back));
  ExpectSame(back, other);
}

// Damaged copies of a valid blob, made from a fixed seed: each decodes or is refused without a
// crash, and nothing is sized beyond the blob (texts widen by half from UTF-16 to UTF-8).
TEST_F(CheckNoteStore, DamagedBlobsNeverCrashOrOverallocate) {
  T_CHECK_NOTE_DATA note = Note();
  note.items = {Item(0, "설명"), Item(1, ""), Item(0, "")};
  Bytes valid;
  ASSERT_TRUE(CImageFileMgr::EncodeNote(note, valid));
  std::mt19937 rng(79);
  // Written over lengths and counts, these are small sizes that may fit a field and values at the
  // edges of the signed and unsigned 32-bit ranges.
  const std::uint32_t interesting[] = {0, 1, 2, 3, 4, 8, 16, 68, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  int nDecoded = 0, nRefused = 0;
  for (int round = 0; round < 3000; ++round) {
    Bytes b = valid;
    const int nDamages = 1 + static_cast<int>(rng() % 3);
    // A cut at offset 0 empties the blob, and the remainder by a size of 0 is undefined, so the
    // damage stops there.
    for (int d = 0; d < nDamages && !b.empty(); ++d) {
      const std::size_t off = rng() % b.size();
      switch (rng() % 4) {
        case 0: b[off] = static_cast<unsigned char>(rng()); break;
        case 1: b.resize(off); break;
        case 2: b.insert(b.begin() + static_cast<std::ptrdiff_t>(off), static_cast<unsigned char>(rng())); break;
        default: {
          // Written low byte first at a random place, so it may hit a length, straddle two fields
          // or stop short at the end of the blob.
          const std::uint32_t v = interesting[rng() % std::size(interesting)];
          for (int i = 0; i < 4 && off + i < b.size(); ++i) b[off + i] = static_cast<unsigned char>(v >> (8 * i));
        }
      }
    }
    SCOPED_TRACE(round);
    T_CHECK_NOTE_DATA out;
    CAllocationCap cap(2 * b.size() + 1024);
    // Decoding is a fair outcome too: a changed byte inside a text, for instance, leaves all
    // lengths right.
    if (CImageFileMgr::DecodeNote(b.data(), b.size(), out)) {
      ++nDecoded;
      EXPECT_LE(out.picture.size(), b.size());
    } else {
      ++nRefused;
    }
    EXPECT_EQ(cap.GetRefused(), 0u);
  }
  // Both outcomes must be frequent; a loop in which nearly every blob was refused at once would
  // hardly test the decoder.
  EXPECT_GT(nDecoded, 100);
  EXPECT_GT(nRefused, 100);
}

}  // namespace
