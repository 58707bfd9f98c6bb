// Runs a truss generator on a record and reads its maps back in key order.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/msgdll.h"
#include "shippedcatalogue.h"
#include "src/truss/trussmaker.h"

struct TrussRun {
  BOOL bMade = FALSE;
  std::string strError;
  CTrussNodeMap nodes;
  CTrussElemMap elems;

  std::vector<UINT> NodeKeys() const {
    std::vector<UINT> keys;
    nodes.GetSortedKeys(keys);
    return keys;
  }
  std::vector<UINT> ElemKeys() const {
    std::vector<UINT> keys;
    elems.GetSortedKeys(keys);
    return keys;
  }
  TW_NODE_D Node(UINT key) const {
    const TW_NODE_D* node = nodes.PLookup(key);
    EXPECT_NE(node, nullptr) << "node " << key;
    return node ? *node : TW_NODE_D{};
  }
  TW_ELEM_D Elem(UINT key) const {
    const TW_ELEM_D* elem = elems.PLookup(key);
    EXPECT_NE(elem, nullptr) << "member " << key;
    return elem ? *elem : TW_ELEM_D{};
  }
  // The number of members of each kind.
  std::map<int, int> KindCounts() const {
    std::map<int, int> counts;
    elems.ForEach([&](UINT, const TW_ELEM_D& e) { ++counts[e.nKind]; });
    return counts;
  }
  // Member key -> (node I, node J), for the members of one kind.
  std::map<UINT, std::pair<UINT, UINT>> Members(int nKind) const {
    std::map<UINT, std::pair<UINT, UINT>> out;
    elems.ForEach([&](UINT key, const TW_ELEM_D& e) {
      if (e.nKind == nKind) out[key] = {e.nNodeI, e.nNodeJ};
    });
    return out;
  }
};

inline TrussRun RunTruss(const TW_PARAM_D& param) {
  TrussRun run;
  std::unique_ptr<CTrussMaker> maker(CreateTrussMaker(param.nTrussType, param.nPattern));
  EXPECT_NE(maker, nullptr);
  if (!maker) return run;
  run.bMade = maker->Make(param, run.nodes, run.elems);
  run.strError = maker->m_strError;
  return run;
}

// Expects the node at (x, y, z) within 1e-9 of the truss size.
inline void ExpectNodeAt(const TrussRun& run, UINT key, double x, double y, double z, double size) {
  const TW_NODE_D n = run.Node(key);
  const double tol = 1e-9 * size;
  EXPECT_NEAR(n.dX, x, tol) << "node " << key;
  EXPECT_NEAR(n.dY, y, tol) << "node " << key;
  EXPECT_NEAR(n.dZ, z, tol) << "node " << key;
}

inline void ExpectNodeAtPolar(const TrussRun& run, UINT key, double r, double degrees, double z, double size) {
  const double phi = degrees * kTrussPi / 180;
  ExpectNodeAt(run, key, r * std::cos(phi), r * std::sin(phi), z, size);
}

// Every member joins two existing, distinct points, and no two members join the same pair.
inline void ExpectSoundMembers(const TrussRun& run, double size) {
  std::set<std::pair<UINT, UINT>> pairs;
  run.elems.ForEach([&](UINT key, const TW_ELEM_D& e) {
    const TW_NODE_D* a = run.nodes.PLookup(e.nNodeI);
    const TW_NODE_D* b = run.nodes.PLookup(e.nNodeJ);
    ASSERT_TRUE(a && b) << "member " << key << " has a missing end";
    EXPECT_GT(std::hypot(a->dX - b->dX, a->dY - b->dY, a->dZ - b->dZ), 1e-9 * size) << "member " << key;
    EXPECT_TRUE(pairs.insert(std::minmax(e.nNodeI, e.nNodeJ)).second) << "member " << key << " repeats";
  });
}

// Installs the shipped catalogue so that refusals carry their texts.
class TrussCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadShippedCatalogue());
    CMsgDll::SetLoadStrFunc(&CMsgDll::LoadFromCatalogue);
  }
  void TearDown() override { CMsgDll::SetLoadStrFunc(nullptr); }
  // The catalogue's text of a key; a key without text fails the test.
  static std::string Text(const std::string& key) {
    const std::string text = CMsgDll::pfuncLoadStr(key);
    EXPECT_NE(text, key) << key << " has no text";
    return text;
  }
};

// Records that every type accepts, one per type: the sizes the tests below work with.
inline TW_PARAM_D RectParam(int nPattern, std::vector<double> x, std::vector<double> y, double h = 1) {
  TW_PARAM_D p;
  p.nTrussType = 1;
  p.nPattern = nPattern;
  p.aRectSpaceX = std::move(x);
  p.aRectSpaceY = std::move(y);
  p.dRectHeight = h;
  return p;
}
inline TW_PARAM_D CircleParam(int nPattern, double D, double d, int m, int n, double h = 1) {
  TW_PARAM_D p;
  p.nTrussType = 2;
  p.nPattern = nPattern;
  p.dCircleOuterD = D;
  p.dCircleInnerD = d;
  p.nCircleDivM = m;
  p.nCircleDivN = n;
  p.dCircleHeight = h;
  return p;
}
inline TW_PARAM_D SphereParam(int nPattern, double D, double d, double f, int m, int n) {
  TW_PARAM_D p;
  p.nTrussType = 3;
  p.nPattern = nPattern;
  p.dSphereOuterD = D;
  p.dSphereInnerD = d;
  p.dSphereRise = f;
  p.nSphereDivM = m;
  p.nSphereDivN = n;
  return p;
}
inline TW_PARAM_D ColFaceParam(int nPattern, double X = 6, double Y = 10, double f = 3, int nX = 3, int nY = 4,
                               double h = 1) {
  TW_PARAM_D p;
  p.nTrussType = 4;
  p.nPattern = nPattern;
  p.dColFaceLenX = X;
  p.dColFaceLenY = Y;
  p.dColFaceRise = f;
  p.nColFaceDivX = nX;
  p.nColFaceDivY = nY;
  p.dColFaceHeight = h;
  return p;
}
inline TW_PARAM_D PlaneParam(int nPattern, int b = 4, double D = 0) {
  TW_PARAM_D p;
  p.nTrussType = 5;
  p.nPattern = nPattern;
  p.nPlanePanels = b;
  p.dPlaneLength = 8;
  p.dPlaneH1 = 2;
  p.dPlaneH2 = 3;
  p.dPlaneD = D;
  return p;
}
