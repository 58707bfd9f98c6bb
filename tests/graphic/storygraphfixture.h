// The story results of a two-story fixture for the story graphs' tests.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace storygraphfixture {

using nlohmann::json;

// Stories 1F (key 3) and 2F (key 2): the graph orders them by level, not by key.
// DL: shears and drifts of both stories. WX: shears of both, a drift row of 2F only. LL: none.
inline std::string StoryFixture() {
  auto sfr = [](int k, int set, int story, double shear, double frame) {
    return json{{"key", k},          {"setKey", set},          {"entityKey", story}, {"moduleKey", 1},
                {"frameRatio", frame}, {"wallRatio", 1.0 - frame}, {"shear", shear}};
  };
  auto dft = [](int k, int set, int story, double drift, double ratio) {
    return json{{"key", k},        {"setKey", set},          {"entityKey", story},  {"moduleKey", 1},
                {"height", 3.0},   {"drifts", {0.0, 0.0, drift}}, {"pairDrift1", drift}, {"pairRatio1", ratio},
                {"pairDrift2", 0.0}, {"pairRatio2", 0.0},    {"exceed", 0}};
  };
  json tables{
      {"PSTOR",
       {{{"key", 2}, {"name", "2F"}, {"moduleKey", 1}, {"startLevel", 3.0}, {"height", 3.0}},
        {{"key", 3}, {"name", "1F"}, {"moduleKey", 1}, {"startLevel", 0.0}, {"height", 3.0}}}},
      {"PSTLD",
       {{{"key", 1}, {"type", "D"}, {"name", "DL"}},
        {{"key", 2}, {"type", "W"}, {"name", "WX"}},
        {{"key", 3}, {"type", "L"}, {"name", "LL"}}}},
  };
  json sets = json::array();
  sets.push_back({{"key", 1},
                  {"kind", 1},
                  {"caseKey", 1},
                  {"stage", 0},
                  {"family", "static"},
                  {"values",
                   {{"PSSFR", {sfr(1, 1, 3, 20000.0, 0.6), sfr(2, 1, 2, 10000.0, 0.8)}},
                    {"PDFT", {dft(1, 1, 3, 0.003, 0.001), dft(2, 1, 2, 0.0015, 0.0005)}}}}});
  sets.push_back({{"key", 2},
                  {"kind", 1},
                  {"caseKey", 2},
                  {"stage", 0},
                  {"family", "static"},
                  {"values",
                   {{"PSSFR", {sfr(3, 2, 3, -5000.0, 1.0), sfr(4, 2, 2, -2000.0, 1.0)}},
                    {"PDFT", {dft(3, 2, 2, -0.002, -0.0007)}}}}});
  json doc{{"format", "calyra-results"},
           {"version", 1},
           {"units", {{"force", "N"}, {"length", "m"}}},
           {"run", {{"engineId", "test"}, {"state", "done"}, {"families", {"static"}}}},
           {"tables", tables},
           {"sets", sets}};
  return doc.dump();
}

}  // namespace storygraphfixture
