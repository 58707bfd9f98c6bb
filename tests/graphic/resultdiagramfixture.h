// A small result for the result pictures: a cantilever along X (nodes 1 to 2, 4 m, fixed at node 1)
// under a 10 kN tip load, and a simply supported beam (nodes 3 to 4, 6 m, at y = 5 m) under 5 kN/m,
// as one static case "DL"; a second case "LL" has no results. The member rows hold the closed-form forces at the stations, in N and m:
// the cantilever's moment about y is P (L - x), its shear along z -P; the simple beam's moment is
// -w x (L - x) / 2, its shear w (x - L/2). The cantilever's tip moves 20 mm down; node 1 carries
// the reaction FZ = P, MY = -P L.
#pragma once

#include <nlohmann/json.hpp>
#include <functional>
#include <string>

#include "platform/db/results/resultvalues.h"

namespace resultdiagramfixture {

inline constexpr double kP = 10000.0, kCantileverL = 4.0;
inline constexpr double kW = 5000.0, kSpanL = 6.0;

inline double CantileverMy(double x) { return kP * (kCantileverL - x); }
inline double SpanMy(double x) { return -kW * x * (kSpanL - x) / 2.0; }
inline double SpanVz(double x) { return kW * (x - kSpanL / 2.0); }

// The 96 values of a beam row whose components come from f(component, x).
inline nlohmann::json BeamRow(double L, const std::function<double(int, double)>& f) {
  nlohmann::json v = nlohmann::json::array();
  for (size_t i = 0; i < T_STRG_D::kCount; ++i) v.push_back(0.0);
  for (size_t seg = 0; seg < T_STRG_D::kSegments; ++seg)
    for (int end = 0; end < 2; ++end)
      for (int c = 1; c <= 6; ++c)
        v[T_STRG_D::Index(seg, end == 1, c)] = f(c, L * static_cast<double>(seg + end) / T_STRG_D::kSegments);
  return v;
}

inline std::string DiagramFixture() {
  using nlohmann::json;
  auto node = [](int k, double x, double y, double z) {
    return json{{"key", k}, {"x", x}, {"y", y}, {"z", z}, {"storyKey", 2}};
  };
  auto elem = [](int k, int a, int b) {
    return json{{"key", k},       {"elemType", 1},  {"materialKey", 1}, {"sectionKey", 1},
                {"nodes", {a, b}}, {"curve", false}, {"curveKey", 0},    {"storyKey", 2},
                {"elemKind", 0},  {"analysisMemberKey", k}, {"memberKey", 10 + k}, {"beta", 0.0}};
  };
  auto memb = [](int k, int a, int b, double L) {
    json m{{"key", k}, {"membType", 201}, {"storyKey", 2}, {"nodes", {a, b}}, {"elems", {k}},
           {"corners", json::array()}, {"length", L}, {"memberKey", 10 + k}, {"materialType", "C"}};
    for (const char* f : {"value", "basement", "cantilever", "roof", "transfer", "basementSupportBeam",
                          "basementAxialBeam", "horiSupportBeam", "coreWall", "basementDir", "twoLine",
                          "groundBeam", "slabOnGround", "tapered", "stepped"})
      m[f] = 0;
    for (const char* f : {"foundation", "transferMember", "pedestal"}) m[f] = false;
    return m;
  };
  json tables{
      {"PSTOR", {{{"key", 2}, {"name", "1F"}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}}}},
      {"PNODE", {node(1, 0, 0, 0), node(2, kCantileverL, 0, 0), node(3, 0, 5, 0), node(4, kSpanL, 5, 0)}},
      {"PELEM", {elem(1, 1, 2), elem(2, 3, 4)}},
      {"PMEMB", {memb(1, 1, 2, kCantileverL), memb(2, 3, 4, kSpanL)}},
      {"PSTLD", {{{"key", 1}, {"type", "D"}, {"name", "DL"}}, {{"key", 2}, {"type", "L"}, {"name", "LL"}}}},
  };
  auto row = [](int k, int entity, json values) {
    return json{{"key", k}, {"setKey", 1}, {"entityKey", entity}, {"values", std::move(values)}};
  };
  const json cantilever = BeamRow(kCantileverL, [](int c, double x) {
    return c == FORCE_MOMENT_Y ? CantileverMy(x) : c == FORCE_SHEAR_Z ? -kP : 0.0;
  });
  const json span = BeamRow(kSpanL, [](int c, double x) {
    return c == FORCE_MOMENT_Y ? SpanMy(x) : c == FORCE_SHEAR_Z ? SpanVz(x) : 0.0;
  });
  json sets = json::array();
  sets.push_back({{"key", 1},
                  {"kind", 1},
                  {"caseKey", 1},
                  {"stage", 0},
                  {"family", "static"},
                  {"values",
                   {{"DISP", {row(1, 2, {0.0, 0.0, -0.02, 0.0, 0.0, 0.0})}},
                    {"REAC", {row(1, 1, {0.0, 0.0, kP, 0.0, -kP * kCantileverL, 0.0})}},
                    {"STRG", {row(1, 1, cantilever), row(2, 2, span)}}}}});
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "test"}, {"state", "done"}, {"families", {"static"}}}},
           {"tables", tables},
           {"sets", sets}};
  return doc.dump();
}

}  // namespace resultdiagramfixture
