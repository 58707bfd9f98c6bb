// The byte archive: fields through a buffer of any size give the bytes of a plain archive and
// read back alike; failing sinks and sources fail the archive; the checksum is zlib's.
#include "platform/db/dbarchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Fields {
  std::int32_t i = 0;
  std::uint64_t u = 0;
  double d = 0.0;
  bool b = false;
  std::string s;
  std::vector<std::uint32_t> v;
  bool operator==(const Fields&) const = default;

  void Serialize(CDBArchive& ar) {
    ar.Field(i);
    ar.Field(s);
    ar.Field(u);
    ar.Field(b);
    ar.Field(v);
    ar.Field(d);
  }
};

Fields Sample() {
  Fields f;
  f.i = -123456;
  f.u = 0x0102030405060708ull;
  f.d = -0.0;
  f.b = true;
  f.s = "열 개의 바이트보다 긴 글";
  for (std::uint32_t k = 0; k < 40; ++k) f.v.push_back(k * 2654435761u);
  return f;
}

class RecordingSink : public CDBArchiveSink {
 public:
  bool Write(const unsigned char* data, size_t n) override {
    if (writesLeft-- == 0) return false;
    bytes.insert(bytes.end(), data, data + n);
    return true;
  }
  std::vector<unsigned char> bytes;
  int writesLeft = 1 << 30;
};

// Gives bytes in the pieces the archive asks for; fails after readsLeft pieces.
class PieceSource : public CDBArchiveSource {
 public:
  explicit PieceSource(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
  bool Read(unsigned char* buf, size_t n) override {
    if (readsLeft-- == 0 || n > m_bytes.size() - m_pos) return false;
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos), n, buf);
    m_pos += n;
    return true;
  }
  int readsLeft = 1 << 30;

 private:
  const std::vector<unsigned char>& m_bytes;
  size_t m_pos = 0;
};

std::vector<unsigned char> Plain(Fields f) {
  std::vector<unsigned char> out;
  CDBArchive ar(out);
  f.Serialize(ar);
  f.Serialize(ar);
  return out;
}

}  // namespace

TEST(DBArchive, ThroughABufferOfAnySizeTheBytesAndFieldsAreThoseOfAPlainArchive) {
  const Fields f = Sample();
  const std::vector<unsigned char> plain = Plain(f);
  // Sizes below a field, between fields, and above the whole.
  for (size_t size : {1u, 3u, 7u, 16u, 100u, 1000u}) {
    SCOPED_TRACE(size);
    std::vector<unsigned char> buf(size);
    RecordingSink sink;
    CDBArchive out = CDBArchive::ToSink(sink, buf.data(), buf.size());
    Fields w = f;
    w.Serialize(out);
    w.Serialize(out);
    ASSERT_TRUE(out.Flush());
    EXPECT_EQ(sink.bytes, plain);
    EXPECT_EQ(out.GetPos(), plain.size());

    PieceSource source(plain);
    CDBArchive in = CDBArchive::FromSource(source, plain.size(), buf.data(), buf.size());
    Fields r1, r2;
    r1.Serialize(in);
    r2.Serialize(in);
    EXPECT_FALSE(in.IsFailed());
    EXPECT_EQ(r1, f);
    EXPECT_EQ(r2, f);
    EXPECT_EQ(in.GetRemaining(), 0u);
    // Past the end: fails, and the value stays.
    std::uint32_t x = 7;
    in.Field(x);
    EXPECT_TRUE(in.IsFailed());
    EXPECT_EQ(x, 7u);
  }
}

TEST(DBArchive, AFailingSinkOrSourceFailsTheArchive) {
  const std::vector<unsigned char> plain = Plain(Sample());
  std::vector<unsigned char> buf(8);
  for (int ok : {0, 2}) {
    SCOPED_TRACE(ok);
    RecordingSink sink;
    sink.writesLeft = ok;
    CDBArchive out = CDBArchive::ToSink(sink, buf.data(), buf.size());
    Fields f = Sample();
    f.Serialize(out);
    EXPECT_FALSE(out.Flush());
    EXPECT_TRUE(out.IsFailed());

    PieceSource source(plain);
    source.readsLeft = ok;
    CDBArchive in = CDBArchive::FromSource(source, plain.size(), buf.data(), buf.size());
    Fields r;
    r.Serialize(in);
    EXPECT_TRUE(in.IsFailed());
  }
  // A length that claims more than the data holds fails before anything is read for it.
  std::vector<unsigned char> claim = {0xFF, 0xFF, 0xFF, 0x7F};
  PieceSource source(claim);
  CDBArchive in = CDBArchive::FromSource(source, claim.size(), buf.data(), buf.size());
  std::string s = "kept";
  in.Field(s);
  EXPECT_TRUE(in.IsFailed());
  EXPECT_EQ(s, "kept");
}

TEST(DBArchive, Crc32IsTheStandardOneContinuedAndCombined) {
  const std::string a = "123456789";
  const std::string b = "and more bytes after the check string";
  EXPECT_EQ(DBCrc32(a.data(), a.size()), 0xCBF43926u);
  const std::uint32_t whole = DBCrc32((a + b).data(), a.size() + b.size());
  EXPECT_EQ(DBCrc32(b.data(), b.size(), DBCrc32(a.data(), a.size())), whole);
  EXPECT_EQ(DBCrc32Combine(DBCrc32(a.data(), a.size()), DBCrc32(b.data(), b.size()), b.size()), whole);
  EXPECT_EQ(DBCrc32(nullptr, 0, whole), whole);
}
