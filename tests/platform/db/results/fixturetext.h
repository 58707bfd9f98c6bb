// Test helpers: the text of a result fixture from its parts, and loading it into databases.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/db/mdbctrl.h"
#include "platform/db/results/resultfixture.h"

namespace fixturetext {

// A fixture with the run's families (a JSON list) and state, and the "tables" and "sets" texts.
inline std::string Fixture(const std::string& families, const std::string& tables = "{}",
                           const std::string& sets = "[]", const std::string& state = "done") {
  return R"({"format": "calyra-results", "version": 1, "units": {"force": "N", "length": "m"},
  "run": {"engineId": "test", "state": ")" +
         state + R"(", "families": )" + families + R"(},
  "tables": )" + tables +
         R"(, "sets": )" + sets + "}";
}

// The records of n modes numbered from 1 (a JSON list for "PEIGV"), mode m of frequency m Hz.
inline std::string ModeRecords(int n) {
  std::string s = "[";
  for (int m = 1; m <= n; ++m) {
    const std::string k = std::to_string(m);
    s += (m > 1 ? ", " : "") + std::string(R"({"key": )") + k + R"(, "circularFrequency": 0, "frequency": )" + k +
         R"(, "period": 0, "tolerance": 0, "massRatio": [0, 0, 0, 0, 0, 0], "massRatioSum": [0, 0, 0, 0, 0, 0]})";
  }
  return s + "]";
}

// Loads the text; the test fails with the message when it is refused.
inline void Load(CMDBCtrl& mdb, const std::string& text) {
  std::string error;
  EXPECT_TRUE(CResultFixture::LoadText(text, "test.json", mdb, error)) << error;
}

inline std::string ReadFixtureFile(const std::string& name) {
  std::ifstream in(std::string(CALYRA_FIXTURES_DIR) + "/results/" + name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace fixturetext
