/*
 * Checks a vector that holds a few elements inline by comparing it with std::vector or with a
 * known source. One test runs a fixed list of edits, each building on the last, and one a long
 * random mix; both apply every edit to the two vectors and compare at once. The third copies,
 * moves and swaps contents of a size below and above the inline capacity.
 */
#include "platform/base/smallvec.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

struct P3 {
  double x = 0, y = 0, z = 0;
  bool operator==(const P3&) const = default;
};

// Compares three ways: size, the mixed operator== and a conversion to std::vector. The ASSERT
// leaves only this helper, so the caller goes on with the next step.
template <class SV>
void ExpectSame(const SV& sv, const std::vector<typename SV::value_type>& v, const char* step) {
  ASSERT_EQ(sv.size(), v.size()) << step;
  EXPECT_TRUE(sv == v) << step;
  EXPECT_EQ(std::vector<typename SV::value_type>(sv), v) << step;
}

}  // namespace

// Every edit a record's node list sees, on both sides of the inline capacity, against a vector.
TEST(SmallVec, EditsMatchAVectorAcrossTheInlineCapacity) {
  using SV = CSmallVec<unsigned, 2>;
  struct Step {
    const char* what;
    std::function<void(SV&)> sv;
    std::function<void(std::vector<unsigned>&)> v;
  };
  // The order matters, as each step edits what the last one left. From {1}, pushing 2 and 3 passes
  // the inline capacity of 2, and pushing the first element again gives {1, 2, 3, 1}. Steps that
  // insert or assign from the container itself go through a copy on the std::vector side, which
  // does not allow its own range as a source.
  const std::vector<Step> steps = {
      {"push inline", [](SV& a) { a.push_back(1); }, [](auto& a) { a.push_back(1); }},
      {"push to heap", [](SV& a) { a.push_back(2), a.push_back(3); }, [](auto& a) { a.push_back(2), a.push_back(3); }},
      {"push own element", [](SV& a) { a.push_back(a[0]); }, [](auto& a) { a.push_back(a[0]); }},
      {"insert front", [](SV& a) { a.insert(a.begin(), 9u); }, [](auto& a) { a.insert(a.begin(), 9u); }},
      {"insert own element", [](SV& a) { a.insert(a.begin() + 1, a.back()); }, [](auto& a) { a.insert(a.begin() + 1, a.back()); }},
      {"insert range", [](SV& a) { const unsigned r[] = {5, 6, 7}; a.insert(a.end() - 1, r, r + 3); },
       [](auto& a) { const unsigned r[] = {5, 6, 7}; a.insert(a.end() - 1, r, r + 3); }},
      {"insert own range", [](SV& a) { a.insert(a.begin(), a.begin() + 2, a.begin() + 5); },
       [](auto& a) { std::vector<unsigned> t(a.begin() + 2, a.begin() + 5); a.insert(a.begin(), t.begin(), t.end()); }},
      {"erase one", [](SV& a) { a.erase(a.begin() + 3); }, [](auto& a) { a.erase(a.begin() + 3); }},
      {"erase range", [](SV& a) { a.erase(a.begin() + 1, a.begin() + 4); }, [](auto& a) { a.erase(a.begin() + 1, a.begin() + 4); }},
      {"assign own tail", [](SV& a) { a.assign(a.begin() + 1, a.end()); },
       [](auto& a) { std::vector<unsigned> t(a.begin() + 1, a.end()); a = t; }},
      {"resize up", [](SV& a) { a.resize(7, 4u); }, [](auto& a) { a.resize(7, 4u); }},
      {"resize down", [](SV& a) { a.resize(1); }, [](auto& a) { a.resize(1); }},
      {"pop", [](SV& a) { a.pop_back(); }, [](auto& a) { a.pop_back(); }},
      {"from vector", [](SV& a) { a = std::vector<unsigned>{4, 5, 6, 7, 8}; }, [](auto& a) { a = {4, 5, 6, 7, 8}; }},
      {"clear", [](SV& a) { a.clear(); }, [](auto& a) { a.clear(); }},
  };
  SV sv;
  std::vector<unsigned> v;
  for (const Step& s : steps) {
    s.sv(sv);
    s.v(v);
    ExpectSame(sv, v, s.what);
  }
}

TEST(SmallVec, CopiesMovesAndSwapsKeepTheirValuesInlineOrNot) {
  using SV = CSmallVec<P3, 2>;
  // One element fits the inline capacity of 2, and five do not, so the loop covers both kinds of
  // storage.
  const SV small = {{1, 2, 3}};
  const SV big = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}};
  for (const SV* src : {&small, &big}) {
    SV copy(*src);
    EXPECT_TRUE(copy == *src);
    SV moved(std::move(copy));
    EXPECT_TRUE(moved == *src);
    // More than the standard asks of a moved-from object in general: the source must be empty,
    // whichever storage it used.
    EXPECT_TRUE(copy.empty());
    copy.push_back({7, 7, 7});  // a moved-from vector is usable
    EXPECT_EQ(copy.size(), 1u);
    // With the small source this swaps five elements with one, so the two sides lie on different
    // sides of the capacity.
    SV other = big;
    other.swap(moved);
    EXPECT_TRUE(other == *src);
    EXPECT_TRUE(moved == big);
    other = other;  // NOLINT: assignment to itself keeps the values
    EXPECT_TRUE(other == *src);
  }
}

// A seeded mix of edits, compared with a vector after each.
TEST(SmallVec, RandomEditsMatchAVector) {
  // A fixed seed gives the same edits in each run, so a failing edit number can be reproduced.
  std::mt19937 rng(7);
  CSmallVec<unsigned, 4> sv;
  std::vector<unsigned> v;
  for (int i = 0; i < 3000; ++i) {
    const unsigned op = rng() % 4, val = rng() % 100;
    // An empty vector gets a push whatever was drawn, so the erase below has an element to remove.
    if (op == 0 || v.empty()) {
      sv.push_back(val);
      v.push_back(val);
    } else if (op == 1) {
      // The range includes size() itself, an insert at the end. The erase below draws from
      // existing elements only.
      const size_t at = rng() % (v.size() + 1);
      sv.insert(sv.begin() + at, val);
      v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), val);
    } else if (op == 2) {
      const size_t at = rng() % v.size();
      sv.erase(sv.begin() + at);
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(at));
    } else if (v.size() > 40) {
      // Cuts a vector of more than 40 elements back to 3, below the inline capacity of 4, so that
      // later edits grow past it again. With 40 or fewer this draw changes nothing.
      sv.resize(3);
      v.resize(3);
    }
    ASSERT_TRUE(sv == v) << "edit " << i;
  }
}
