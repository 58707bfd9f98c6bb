// The preview picture at the end of a model file: the bytes written, the records refused, the
// picture held, and the way through saving and opening a model.
#include "src/app/imagefileinfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "platform/base/modal.h"
#include "platform/base/msgdll.h"
#include "platform/base/scopedenv.h"  // tests/platform/base
#include "platform/db/dbdoc.h"
#include "platform/db/dbtesthelpers.h"  // tests/platform/db
#include "src/app/ovradoc.h"
#include "src/app/serviceagencymain.h"

namespace {

using Bytes = std::vector<unsigned char>;

std::string Str(const Bytes& b) { return std::string(b.begin(), b.end()); }
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Overwrites four bytes in place, lowest byte first, so s must already reach at + 4. The cast to
// unsigned keeps the shifts well defined for negative values: -1 is written as FF FF FF FF, 100 as
// 64 00 00 00.
void PutLE(std::string& s, size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (size_t i = 0; i < 4; ++i) s[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// The snapshot source answers `picture` while the test runs.
class ImageFileInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda reads the member on each call, so a test changes the next snapshot just by
    // assigning picture. The source is shared by the whole process, hence the old one is kept.
    oldSource = CImageFileInfo::SetSnapshotSource([this] { return picture; });
  }
  // The installed lambda holds a pointer to this fixture, so it has to go before the fixture does.
  void TearDown() override { CImageFileInfo::SetSnapshotSource(std::move(oldSource)); }

  // A model of n bytes followed by the trailer of the current picture.
  std::string FileWithPreview(size_t n, char fill = 'm') {
    // Opened without ios::ate, the stream has its write position at 0: an append that did not seek
    // to the end would overwrite the model's bytes.
    std::stringstream file(std::string(n, fill), std::ios::in | std::ios::out | std::ios::binary);
    EXPECT_EQ(CImageFileInfo::Instance()->AppendPreview(file), 1);
    return file.str();
  }

  bool Read(const std::string& content) {
    std::istringstream in(content, std::ios::binary);
    return CImageFileInfo::Instance()->ReadPreview(in) != FALSE;
  }

  // The length does not count the closing zero byte. The text is built from pointer and length, so
  // a zero inside a picture does not cut it short, and "<null>" keeps "nothing held" apart from an
  // empty picture.
  std::string Held() {
    int length = -1;
    const unsigned char* p = CImageFileInfo::Instance()->GetPicture(&length);
    if (!p) return "<null>";
    EXPECT_EQ(p[length], 0) << "the held picture ends in a zero byte";
    return std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(length));
  }

  // 14 bytes: the 8-byte PNG signature and six more characters. The signature contains CR LF and a
  // lone LF, so a line-end conversion on the way would change it.
  Bytes picture = ToBytes("\x89PNG\r\n\x1a\n-seven");
  CImageFileInfo::SnapshotSource oldSource;
};

}  // namespace

TEST_F(ImageFileInfoTest, AppendingWritesThePictureThenItsRecordAtTheEnd) {
  const size_t n = 100;
  const size_t l = picture.size();  // 14
  // The stream stands at its start: the trailer still goes after the model.
  const std::string file = FileWithPreview(n);
  ASSERT_EQ(file.size(), n + l + 56);
  EXPECT_EQ(file.substr(0, n), std::string(n, 'm'));
  EXPECT_EQ(file.substr(n, l), Str(picture));

  // Numbers are little-endian. With n = 100 and l = 14 the picture's offset 100 stands at byte 16,
  // its length 14 at byte 20, and the record's own offset 100 + 14 = 114 at byte 36; the
  // 16-character marker fills bytes 40 to 55.
  const unsigned char expected[56] = {
      2,    0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,  //
      100,  0, 0, 0, 14, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
      0,    1, 0, 0, 114, 0, 0, 0,                         //
      '#',  '?', 'V', 'E', 'L', 'O', 'R', '-', 'I', 'M', 'A', 'G', 'E', '!', '@', '#'};
  EXPECT_EQ(file.substr(n + l), std::string(reinterpret_cast<const char*>(expected), 56));

  // Without a picture the record still comes, with length 0 and both offsets at the end.
  picture.clear();
  const std::string bare = FileWithPreview(n);
  ASSERT_EQ(bare.size(), n + 56);
  std::string record = std::string(reinterpret_cast<const char*>(expected), 56);
  PutLE(record, 20, 0);
  PutLE(record, 36, 100);
  EXPECT_EQ(bare.substr(n), record);
  // Starts at -1 so that the 0 checked below must have been written by the call.
  int size = -1;
  EXPECT_EQ(CImageFileInfo::Instance()->MakeSnapshot(&size), nullptr);
  EXPECT_EQ(size, 0);
}

// Covers an empty function, a source that throws and a picture one byte over the limit.
// FileWithPreview also expects a result of 1, so a missing picture does not count as a failed
// append, and the exception must not leave it.
TEST_F(ImageFileInfoTest, ASnapshotThatCannotBeMadeLeavesARecordWithoutPicture) {
  CImageFileInfo::SetSnapshotSource({});
  EXPECT_EQ(FileWithPreview(10).size(), 10u + 56);
  CImageFileInfo::SetSnapshotSource([]() -> Bytes { throw std::runtime_error("no view"); });
  EXPECT_EQ(FileWithPreview(10).size(), 10u + 56);
  CImageFileInfo::SetSnapshotSource([] { return Bytes(CImageFileInfo::kMaxPictureLength + 1, 'x'); });
  EXPECT_EQ(FileWithPreview(10).size(), 10u + 56) << "a picture no reader would take is not written";
}

TEST_F(ImageFileInfoTest, ReadsReplaceTheHeldPictureAndAFailedReadKeepsIt) {
  picture = ToBytes("AAA");
  const std::string a = FileWithPreview(40);
  picture = ToBytes("BBBBB");
  // Differs from the first file in model length, fill byte and picture length (7 + 5 + 56 bytes
  // against 40 + 3 + 56), so nothing remembered from reading a can pass for b.
  const std::string b = FileWithPreview(7, '\0');

  ASSERT_TRUE(Read(a));
  EXPECT_EQ(Held(), "AAA");
  ASSERT_TRUE(Read(b));
  EXPECT_EQ(Held(), "BBBBB");
  EXPECT_FALSE(Read("not a model at all"));
  EXPECT_EQ(Held(), "BBBBB");

  std::vector<unsigned char> png;
  std::istringstream in(a, std::ios::binary);
  EXPECT_TRUE(CImageFileInfo::ReadPreviewBytes(in, png));
  EXPECT_EQ(Str(png), "AAA");
  EXPECT_EQ(Held(), "BBBBB") << "reading bytes alone holds nothing";
}

TEST_F(ImageFileInfoTest, ReadingRefusesARecordThatDoesNotDescribeTheFile) {
  const size_t n = 64;
  const std::string good = FileWithPreview(n);
  const std::int32_t l = static_cast<std::int32_t>(picture.size());
  // The record's place: 64 + 14 = 78 in a file of 134 bytes. The cases below are variations on
  // these numbers.
  const size_t rec = good.size() - 56;
  ASSERT_TRUE(Read(good));
  const std::string before = Held();

  struct Case {
    const char* what;
    std::string content;
  };
  // Changes one field in a copy of the good file, so each refusal has a single cause.
  auto with = [&](size_t field, std::int32_t v) {
    std::string s = good;
    PutLE(s, rec + field, v);
    return s;
  };
  std::string noMarker = good;
  noMarker.back() = '$';
  // A file consistent in all but size: the picture bytes are really there, its offset is still 64
  // and the record's offset is moved to match. Only the length limit is left to refuse it.
  std::string huge(n, 'm');
  huge += std::string(CImageFileInfo::kMaxPictureLength + 1, 'p');
  huge += good.substr(rec);
  PutLE(huge, huge.size() - 56 + 20, static_cast<std::int32_t>(CImageFileInfo::kMaxPictureLength + 1));
  PutLE(huge, huge.size() - 56 + 36, static_cast<std::int32_t>(huge.size() - 56));

  // The near misses matter most: 55 bytes is one short of a record; l + 8 ends the picture at 64 +
  // 22 = 86, past the record's start at 78; l - 1 ends it at 77, one byte before; and a record
  // offset of 77 disagrees with the real place by one.
  const Case cases[] = {
      {"an empty file", ""},
      {"no marker", noMarker},
      {"the marker alone", good.substr(good.size() - 16)},
      {"shorter than the record", good.substr(good.size() - 55)},
      {"picture beyond the end", with(16, static_cast<std::int32_t>(good.size()))},
      {"picture longer than the file", with(20, 100000)},
      {"negative offset", with(16, -1)},
      {"negative length", with(20, -5)},
      {"length over 16 MiB", huge},
      {"picture overlapping the record", with(20, l + 8)},
      {"gap before the record", with(20, l - 1)},
      {"record offset not the record's place", with(36, static_cast<std::int32_t>(rec - 1))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(Read(c.content));
    EXPECT_EQ(Held(), before);
    // Filled beforehand, to show that a refused read leaves the caller's buffer as it was instead
    // of clearing it.
    std::vector<unsigned char> png = {1, 2};
    std::istringstream in(c.content, std::ios::binary);
    EXPECT_FALSE(CImageFileInfo::ReadPreviewBytes(in, png));
    EXPECT_EQ(png, (std::vector<unsigned char>{1, 2}));
  }
}

TEST_F(ImageFileInfoTest, TheTrailerRecordIsTheLast56Bytes) {
  const std::string file = FileWithPreview(20);
  CImageFileInfo::Record record{};
  std::istringstream in(file, std::ios::binary);
  ASSERT_TRUE(CImageFileInfo::ReadTrailerRecord(in, record));
  EXPECT_EQ(std::string(record.begin(), record.end()), file.substr(file.size() - 56));
  std::istringstream shortFile(file.substr(file.size() - 55), std::ios::binary);
  EXPECT_FALSE(CImageFileInfo::ReadTrailerRecord(shortFile, record));
}

TEST_F(ImageFileInfoTest, ASavedModelCarriesItsPictureAndStillOpens) {
  CTempFolder tmp;
  RecordingModal modal;
  CServiceAgencyMain::Register();
  // From here the test calls neither AppendPreview nor ReadPreview for the saved file: the picture
  // has to travel through the ordinary save and open of the document.
  CImageFileInfo::InstallModelFileHooks();

  COvraDoc saved;
  // The document is a local variable, so it must not delete itself when it closes.
  saved.m_bAutoDelete = false;
  ASSERT_TRUE(saved.OnNewDocument());
  BuildSmallModel(*saved.GetMDBCtrl()->GetDB());
  const std::filesystem::path path = tmp.Path() / "model.tvlq";
  ASSERT_TRUE(saved.OnSaveDocument(path.string()));

  const std::string bytes = ReadWholeFile(path);
  // Encoding the same databases again gives the bytes expected before the trailer, which shows
  // that the added picture leaves the model part unchanged.
  const std::vector<unsigned char> model =
      CModelFile::Encode(*saved.GetMDBCtrl()->GetDB(), *saved.GetMDBCtrl()->GetDBPost());
  ASSERT_EQ(bytes.size(), model.size() + picture.size() + 56);
  EXPECT_EQ(bytes.substr(0, model.size()), Str(model));

  std::vector<unsigned char> png;
  ASSERT_TRUE(CImageFileInfo::ReadPreviewFile(path, png));
  EXPECT_EQ(png, picture);
  EXPECT_FALSE(CImageFileInfo::ReadPreviewFile(tmp.Path() / "missing.tvlq", png));
  // A folder instead of a file has to fail like a missing file.
  EXPECT_FALSE(CImageFileInfo::ReadPreviewFile(tmp.Path(), png));

  // Opening reads the model and, through the agency, the picture.
  picture = ToBytes("older");
  // Puts another picture in the holder and in the snapshot source. The final check can then pass
  // only if opening took the picture out of the saved file.
  const std::string other = FileWithPreview(3);
  ASSERT_TRUE(Read(other));
  COvraDoc opened;
  opened.m_bAutoDelete = false;
  ASSERT_TRUE(opened.OnOpenDocument(path.string()));
  EXPECT_EQ(Snap(*opened.GetMDBCtrl()->GetDB()), Snap(*saved.GetMDBCtrl()->GetDB()));
  EXPECT_EQ(Held(), "\x89PNG\r\n\x1a\n-seven");
  EXPECT_TRUE(modal.requests.empty());
}
