/*
 * Pins the member-type table to lists of codes written out by hand. The predicates and filters go
 * through ExpectFamily, which sweeps a range of codes and compares every answer with a set, so a
 * code wrongly accepted fails just like one wrongly left out. The other tests walk the rows, look
 * them up by code and compare the type maps with the same sets. Those sets are constants and the
 * table is reached through static calls, so the tests share no setup.
 */
#include "platform/db/membtype.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Codes = std::set<UINT>;

// The union of kPoint, kLine and kArea: 6 + 23 + 9 = 38 codes. A new type has to go in here, in
// one geometry set and in every family it belongs to, or a test below fails.
const Codes kAllTypes = {100, 101, 102, 103, 104, 105, 200, 201, 202, 205, 206, 214, 215, 216, 217, 218, 219,
                         224, 228, 231, 232, 233, 249, 250, 251, 252, 261, 262, 263, 301, 302, 306, 310, 312,
                         313, 314, 315, 316};
const Codes kPoint = {100, 101, 102, 103, 104, 105};
const Codes kLine = {200, 201, 202, 205, 206, 214, 215, 216, 217, 218, 219, 224, 228,
                     231, 232, 233, 249, 250, 251, 252, 261, 262, 263};
const Codes kArea = {301, 302, 306, 310, 312, 313, 314, 315, 316};
const Codes kBeams = {201, 205, 214, 228, 231, 232, 249, 250, 251, 261, 262, 263};
const Codes kWalls = {202, 216, 217, 218, 219};
const Codes kSlabs = {301, 306, 314, 315, 316};

// Every code from 0 to 499, so that codes outside the table (0, 203, 204, 300, 401, ...) are
// checked as well.
template <typename Pred>
void ExpectFamily(const char* what, Pred pred, const Codes& expected) {
  // Comparing with TRUE instead of testing for nonzero makes a predicate that returns, say, 2 fail
  // too. EXPECT_EQ lets the sweep go on, so one run lists every wrong code.
  for (UINT t = 0; t < 500; ++t) EXPECT_EQ(pred(t), expected.count(t) ? TRUE : FALSE) << what << " " << t;
}

TEST(MembTypeTable, EveryPredicateHoldsExactlyForItsFamily) {
  using T = CMembTypeTable;
  // IsColumn and IsBeam take a second argument, which the lambdas fix at 0.
  ExpectFamily("IsColumn", [](UINT t) { return T::IsColumn(t, 0); }, {101});
  ExpectFamily("IsBeam", [](UINT t) { return T::IsBeam(t, 0); }, kBeams);
  ExpectFamily("IsBrace", T::IsBrace, {206, 233});
  ExpectFamily("IsWall", T::IsWall, kWalls);
  ExpectFamily("IsSlab", T::IsSlab, kSlabs);
  ExpectFamily("IsSlabType_Modeling", T::IsSlabType_Modeling, kArea);
  ExpectFamily("IsMat", T::IsMat, {310});
  ExpectFamily("IsFoundation", T::IsFoundation, {103, 104, 105, 215, 224, 310});
  ExpectFamily("IsNonStructural", T::IsNonStructural, {216, 217, 218, 219, 261, 262, 314, 316});
  ExpectFamily("IsPurlinGirth", T::IsPurlinGirth, {261, 262});
  ExpectFamily("IsTruss", T::IsTruss, {251, 252});
  ExpectFamily("IsTrussBeam", T::IsTrussBeam, {251});
  ExpectFamily("IsTrussBrtr", T::IsTrussBrtr, {252});
  // This set and the thickness set below have no code in common, and 100, 200, 302, 312 and 313
  // are in neither.
  ExpectFamily("IsSectionType", T::IsSectionType,
               {101, 102, 103, 104, 105, 201, 205, 206, 214, 215, 224, 228, 231, 232, 233, 249, 250, 251, 252,
                261, 262, 263});
  ExpectFamily("IsThicknessType", T::IsThicknessType, {202, 216, 217, 218, 219, 301, 306, 310, 314, 315, 316});
  ExpectFamily("IsGeometryPoint", T::IsGeometryPoint, kPoint);
  ExpectFamily("IsGeometryLine", T::IsGeometryLine, kLine);
  ExpectFamily("IsGeometryArea", T::IsGeometryArea, kArea);
}

TEST(MembTypeTable, HoldsEveryCodeOnceInOrderWithItsName) {
  Codes seen;
  // Starting at 0 with a strict comparison rejects a code 0 as well as a repeated or misplaced
  // one.
  UINT previous = 0;
  std::set<std::string> names;
  for (const T_MEMB_TYPE_INFO& r : CMembTypeTable::GetAll()) {
    EXPECT_GT(r.nType, previous);
    previous = r.nType;
    seen.insert(r.nType);
    // Compares addresses: Find must return the very row that GetAll exposes, so the loop variable
    // has to stay a reference.
    EXPECT_EQ(CMembTypeTable::Find(r.nType), &r);
    EXPECT_FALSE(std::string(r.szName).empty()) << r.nType;
    EXPECT_TRUE(names.insert(r.szName).second) << "two types named " << r.szName;
  }
  EXPECT_EQ(seen, kAllTypes);

  const std::pair<UINT, const char*> named[] = {{100, "절점"}, {101, "기둥"}, {201, "보"},  {202, "벽"},
                                                {205, "작은보"}, {206, "가새"}, {301, "슬래브"}, {310, "매트기초"}};
  for (auto [type, name] : named) EXPECT_EQ(CMembTypeTable::GetMembTypeName(type), name);
  // 0 lies below the first code, 999 above the last, and 203 and 300 in gaps between valid codes.
  for (UINT t : {0u, 203u, 300u, 999u}) {
    EXPECT_EQ(CMembTypeTable::Find(t), nullptr) << t;
    EXPECT_EQ(CMembTypeTable::GetMembTypeName(t), "") << t;
  }
}

TEST(MembTypeTable, TypeMapsListTheirFamilies) {
  auto keys = [](const std::map<int, int>& m) {
    Codes c;
    for (auto [k, v] : m) {
      EXPECT_EQ(k, v);
      c.insert(static_cast<UINT>(k));
    }
    return c;
  };
  EXPECT_EQ(keys(CMembTypeTable::GetBeamTypeMap()), kBeams);
  EXPECT_EQ(keys(CMembTypeTable::GetWallTypeMap()), kWalls);
  EXPECT_EQ(keys(CMembTypeTable::GetSlabTypeMap()), kSlabs);
}

TEST(MembTypeTable, ColumnBeamAndWallFiltersAreDisjoint) {
  ExpectFamily("filter 41", [](UINT t) { return CMembTypeTable::IsInFilter(41, t); }, {101});
  ExpectFamily("filter 42", [](UINT t) { return CMembTypeTable::IsInFilter(42, t); }, kBeams);
  ExpectFamily("filter 44", [](UINT t) { return CMembTypeTable::IsInFilter(44, t); }, kWalls);
  for (UINT t = 0; t < 500; ++t) {
    // The results are added as numbers, so two filters accepting one code give 2. Code 201 gives 0
    // + 1 + 0, and 301 gives 0, which is allowed.
    const int passed = CMembTypeTable::IsInFilter(41, t) + CMembTypeTable::IsInFilter(42, t) +
                       CMembTypeTable::IsInFilter(44, t);
    EXPECT_LE(passed, 1) << t;
  }
}

TEST(MembTypeTable, FilterOfTypesWithoutSectionNotice) {
  ExpectFamily("filter 46", [](UINT t) { return CMembTypeTable::IsInFilter(46, t); }, {100, 200, 312, 313});
  for (int f : {41, 42, 44, 46}) EXPECT_TRUE(CMembTypeTable::IsFilterType(f)) << f;
  // An unknown filter must reject even 101, which filter 41 accepts.
  for (int f : {0, 40, 43, 45, 47}) {
    EXPECT_FALSE(CMembTypeTable::IsFilterType(f)) << f;
    EXPECT_FALSE(CMembTypeTable::IsInFilter(f, 101)) << f;
  }
}

}  // namespace
