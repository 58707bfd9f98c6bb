// Field tables: a record with every kind of field goes through the archive and back, its
// description lists the fields in order, and single values are read and written by index
// with the checks the table promises.
#include "platform/db/results/resultfields.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The order of the table in Fields() sets both the byte order in the archive and the indexes 0 (n)
// to 8 (tail) that the tests pass. A field put in the middle shifts the expected sizes, offsets
// and indexes below.
struct T_ALL_D {
  int n = 0;
  UINT u = 0;
  double d = 0.0;
  bool b = false;
  std::string s;
  std::vector<UINT> keys;
  std::vector<double> vals;
  std::array<double, 3> f{};
  // Stands after the fixed array, so an earlier field that takes too few or too many bytes shows
  // up as a wrong value here.
  int tail = 0;

  static const CFieldTable<T_ALL_D>& Fields() {
    static const CFieldTable<T_ALL_D> t{
        {"n", &T_ALL_D::n},       {"u", &T_ALL_D::u},       {"d", &T_ALL_D::d},
        {"b", &T_ALL_D::b},       {"s", &T_ALL_D::s},       {"keys", &T_ALL_D::keys},
        {"vals", &T_ALL_D::vals}, {"f", &T_ALL_D::f},       {"tail", &T_ALL_D::tail},
    };
    return t;
  }
  // One function for both directions: an archive built on a vector writes, one built on a pointer
  // and a size reads.
  void Serialize(CDBArchive& ar) { Fields().Serialize(*this, ar); }
  bool operator==(const T_ALL_D&) const = default;
};

// u and the last key lie above the largest int (2147483647), so a detour through a signed int
// would change them.
T_ALL_D Sample() {
  T_ALL_D r;
  r.n = -7;
  r.u = 0xFFFFFFF0u;
  r.d = -1.25e-3;
  r.b = true;
  r.s = "기둥 C1";
  r.keys = {3, 1, 4000000000u};
  r.vals = {0.5, -2.0};
  r.f = {1.0, -0.0, 3.5};
  r.tail = 99;
  return r;
}

// Takes the record by value because Serialize, which also reads, is not const.
std::vector<unsigned char> Bytes(T_ALL_D r) {
  std::vector<unsigned char> out;
  CDBArchive ar(out);
  r.Serialize(ar);
  return out;
}

TEST(ResultFields, RoundTripThroughArchiveKeepsEveryField) {
  const T_ALL_D src = Sample();
  const std::vector<unsigned char> bytes = Bytes(src);
  // int, UINT, double, bool, text (4 + 9), 3 keys, 2 reals, 3 reals, int.
  EXPECT_EQ(bytes.size(), 4u + 4 + 8 + 1 + (4 + 9) + (4 + 12) + (4 + 16) + 24 + 4);

  T_ALL_D back;
  CDBArchive in(bytes.data(), bytes.size());
  back.Serialize(in);
  EXPECT_FALSE(in.IsFailed());
  EXPECT_EQ(in.GetRemaining(), 0u);
  EXPECT_EQ(back, src);
  // -0.0 == 0.0 holds, so the comparison of the records cannot notice a lost sign.
  EXPECT_TRUE(std::signbit(back.f[1]));

  // An empty record goes back empty too (lists of length 0).
  const std::vector<unsigned char> empty = Bytes(T_ALL_D{});
  // Starts from a filled record, so reading has to clear the text and the lists rather than leave
  // them as they were.
  T_ALL_D e = src;
  CDBArchive in2(empty.data(), empty.size());
  e.Serialize(in2);
  EXPECT_FALSE(in2.IsFailed());
  EXPECT_EQ(e, T_ALL_D{});
}

TEST(ResultFields, ShortOrOversizedDataFailsTheArchive) {
  const std::vector<unsigned char> bytes = Bytes(Sample());
  // Of 94 bytes, 3 ends inside n, 20 inside the length of s (bytes 17 to 20), 64 inside the second
  // real of vals and 93 one byte short of the end of tail.
  for (size_t cut : {size_t{3}, size_t{20}, bytes.size() - 30, bytes.size() - 1}) {
    T_ALL_D r;
    CDBArchive in(bytes.data(), cut);
    r.Serialize(in);
    EXPECT_TRUE(in.IsFailed()) << cut;
  }
  // A real list claiming more values than the data holds fails without allocating them.
  std::vector<unsigned char> bad = bytes;
  // 50, the offset of the length of vals. The four bytes FF FF FF 7F, low byte first, claim
  // 2147483647 reals, about 16 GiB.
  const size_t posVals = 4 + 4 + 8 + 1 + (4 + 9) + (4 + 12);
  bad[posVals] = 0xFF;
  bad[posVals + 1] = 0xFF;
  bad[posVals + 2] = 0xFF;
  bad[posVals + 3] = 0x7F;
  T_ALL_D r;
  CDBArchive in(bad.data(), bad.size());
  r.Serialize(in);
  EXPECT_TRUE(in.IsFailed());
  EXPECT_TRUE(r.vals.empty());
}

TEST(ResultFields, DescribeListsNamesTypesAndCountsInOrder) {
  const auto& t = T_ALL_D::Fields();
  // A list has count 0 because its length belongs to the record, not to the table; the fixed array
  // states its 3.
  const std::vector<T_FIELD_DESC> want = {
      {"n", EFieldType::Int, 1},          {"u", EFieldType::UInt, 1},
      {"d", EFieldType::Real, 1},         {"b", EFieldType::Bool, 1},
      {"s", EFieldType::Text, 1},         {"keys", EFieldType::UIntList, 0},
      {"vals", EFieldType::RealList, 0},  {"f", EFieldType::RealArray, 3},
      {"tail", EFieldType::Int, 1},
  };
  EXPECT_EQ(t.Describe(), want);
  EXPECT_EQ(t.GetFieldCount(), want.size());
  EXPECT_EQ(t.FindField("vals"), 6u);
  EXPECT_EQ(t.FindField("none"), (CFieldTable<T_ALL_D>::npos));
}

TEST(ResultFields, GetAndSetRealByIndex) {
  const auto& t = T_ALL_D::Fields();
  T_ALL_D r = Sample();
  double d = 0.0;
  struct Case {
    size_t i, j;
    double want;
  };
  // Index 4 is left out because a text has no real value. A bool reads as 1.0, and a UINT must not
  // turn negative.
  for (const Case& c : {Case{0, 0, -7.0}, Case{1, 0, 4294967280.0}, Case{2, 0, -1.25e-3}, Case{3, 0, 1.0},
                        Case{5, 2, 4000000000.0}, Case{6, 1, -2.0}, Case{7, 2, 3.5}, Case{8, 0, 99.0}}) {
    ASSERT_TRUE(t.GetReal(r, c.i, c.j, d)) << c.i;
    EXPECT_EQ(d, c.want) << c.i;
  }
  // Out of range, or text.
  EXPECT_FALSE(t.GetReal(r, 4, 0, d));
  EXPECT_FALSE(t.GetReal(r, 0, 1, d));
  EXPECT_FALSE(t.GetReal(r, 5, 3, d));
  EXPECT_FALSE(t.GetReal(r, 7, 3, d));
  EXPECT_FALSE(t.GetReal(r, 9, 0, d));

  EXPECT_TRUE(t.SetReal(r, 0, 0, -12.0));
  EXPECT_TRUE(t.SetReal(r, 1, 0, 5.0));
  EXPECT_TRUE(t.SetReal(r, 2, 0, 0.125));
  EXPECT_TRUE(t.SetReal(r, 3, 0, 0.0));
  EXPECT_TRUE(t.SetReal(r, 5, 0, 8.0));
  EXPECT_TRUE(t.SetReal(r, 6, 0, 2.5));
  EXPECT_TRUE(t.SetReal(r, 7, 1, -4.0));
  EXPECT_EQ(r.n, -12);
  EXPECT_EQ(r.u, 5u);
  EXPECT_EQ(r.d, 0.125);
  EXPECT_FALSE(r.b);
  EXPECT_EQ(r.keys[0], 8u);
  EXPECT_EQ(r.vals[0], 2.5);
  EXPECT_EQ(r.f[1], -4.0);

  // Values the field cannot hold change nothing.
  const T_ALL_D before = r;
  // In turn: a fraction, a number above the int range, a negative for a UINT, a bool other than 0
  // or 1, NaN for a key, a text field, and two positions one past the end.
  EXPECT_FALSE(t.SetReal(r, 0, 0, 1.5));
  EXPECT_FALSE(t.SetReal(r, 0, 0, 3e9));
  EXPECT_FALSE(t.SetReal(r, 1, 0, -1.0));
  EXPECT_FALSE(t.SetReal(r, 3, 0, 2.0));
  EXPECT_FALSE(t.SetReal(r, 5, 0, std::nan("")));
  EXPECT_FALSE(t.SetReal(r, 4, 0, 1.0));
  EXPECT_FALSE(t.SetReal(r, 6, 2, 1.0));
  EXPECT_FALSE(t.SetReal(r, 7, 3, 1.0));
  EXPECT_EQ(r, before);
}

TEST(ResultFields, CountsAndTexts) {
  const auto& t = T_ALL_D::Fields();
  T_ALL_D r = Sample();
  EXPECT_EQ(t.GetCount(r, 0), 1u);
  EXPECT_EQ(t.GetCount(r, 5), 3u);
  EXPECT_EQ(t.GetCount(r, 7), 3u);
  // Growing a list from 2 to 4 keeps its values and fills up with zeros. A fixed array and a
  // single value refuse a count other than their own.
  EXPECT_TRUE(t.SetCount(r, 6, 4));
  EXPECT_EQ(r.vals, (std::vector<double>{0.5, -2.0, 0.0, 0.0}));
  EXPECT_FALSE(t.SetCount(r, 7, 4));
  EXPECT_FALSE(t.SetCount(r, 0, 2));

  std::string s;
  ASSERT_TRUE(t.GetText(r, 4, s));
  EXPECT_EQ(s, "기둥 C1");
  EXPECT_TRUE(t.SetText(r, 4, "벽 W2"));
  EXPECT_EQ(r.s, "벽 W2");
  // Text access does not convert: an int is not read as text, nor a real written from it.
  EXPECT_FALSE(t.GetText(r, 0, s));
  EXPECT_FALSE(t.SetText(r, 2, "x"));
}

}  // namespace
