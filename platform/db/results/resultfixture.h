// JSON result fixtures: analysis-model records, cases and result sets in a text file, loaded into
// the open model or saved from it, so that the result-reading code can be built and tested
// without the engines.
//
//   {
//     "format": "calyra-results", "version": 1,
//     "units": {"force": "N", "length": "m"},
//     "run": {"engineId": "linear", "state": "done", "families": ["static"]},
//     "tables": {"PNODE": [{"key": 7, "x": 0, "y": 0, "z": 3000, "storyKey": 2}], ...},
//     "sets": [{"key": 1, "kind": 1, "caseKey": 1, "stage": 0, "family": "static",
//               "values": {"DISP": [{"key": 1, "setKey": 1, "entityKey": 7,
//                                    "values": [0.001, 0, 0, 0, 0, 0]}]}}]
//   }
//
// Records carry "key" and their fields by the names of their field tables. "tables" may hold the
// tables of either database that have field tables, but not the run, set and value tables, which
// only the writer fills; value rows sit in their set. Loading checks the whole file first and
// changes nothing when anything is wrong; a sound file writes the modelling tables in one
// undoable step and the result tables through the result writer (a fixture run).
#pragma once

#include <cstdint>
#include <string>

class CMDBCtrl;

class CResultFixture {
 public:
  static constexpr std::uintmax_t kMaxFileSize = std::uintmax_t{256} << 20;
  static constexpr const char* kFormat = "calyra-results";
  static constexpr int kVersion = 1;
  // The engine id of the run record a load adds; the file's own engine id becomes its version.
  static constexpr const char* kEngineId = "fixture";
  // The name of the undoable step that writes the modelling tables.
  static constexpr const char* kStepName = "Load Result Fixture";

  // Loads the file into mdb's databases. FALSE, with strError naming the file and the JSON path of
  // the fault ("model.json: tables.PNODE[3].x: missing field") and nothing changed, when the file
  // cannot be read or anything in it is wrong.
  static bool Load(const std::string& path, CMDBCtrl& mdb, std::string& strError);
  // The same for the text of a file; strName names it in the message.
  static bool LoadText(const std::string& text, const std::string& strName, CMDBCtrl& mdb, std::string& strError);

  // The fixture of mdb's result tables, sets and relations (C-locale numbers that read back equal).
  static std::string SaveText(CMDBCtrl& mdb);
  // Writes SaveText to the file; FALSE with strError when it cannot be written.
  static bool Save(const std::string& path, CMDBCtrl& mdb, std::string& strError);

  // The family bit of a name ("static", "rcBeam" ...), 0 for an unknown name; and back.
  static unsigned FamilyFromName(const std::string& name);
  static std::string FamilyName(unsigned nFamily);
};
